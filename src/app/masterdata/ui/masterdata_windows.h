#pragma once

class TfoAbsBasis;
class THvbConnection;
class WindowRegistry;

/**
 * Registers the windows of the master data and makes the record selection the driver chooser
 * of every driver selection box. Among them "foShowSonstigeZeiten", which the archive views
 * open: the other times of a card's day (card ID and day of the preset's selection); the
 * preset's OnChanged is told after a copy run; the result is the window's (1 after
 * "Übernehmen").
 */
void RegisterMasterdataWindows(WindowRegistry &registry);

/**
 * The text modules of the driver information for editing, modal over the opener with its
 * session; registered as "foBausteinUebersicht" (over the preset's opener).
 */
void OpenTextModules(TfoAbsBasis &opener, THvbConnection *connection);

/**
 * Makes the vehicles and the cards overview the pickers of the assignment edit window (the
 * registration does it; a program that opens the assignments without it calls this).
 */
void InstallAssignmentPickers();
