#pragma once

class WindowHost;
class WindowRegistry;
struct TRecVorgabenListenauswahl;

/**
 * Registers the windows of the master data and makes the record selection the driver chooser
 * of every driver selection box.
 */
void RegisterMasterdataWindows(WindowRegistry &registry);

/** The other times of a card's day (card ID and day of the selection), from the archive views. */
void OpenSonstigeZeiten(WindowHost &host, const TRecVorgabenListenauswahl &selection);
