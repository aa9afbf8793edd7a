#pragma once

class TfoAbsBasis;
class THvbConnection;
class WindowRegistry;

/**
 * Registers the windows of the master data and makes the record selection the driver chooser
 * of every driver selection box. Among them "foShowSonstigeZeiten", which the archive views
 * open: the other times of a card's day (card ID and day of the preset's selection); the
 * preset's OnChanged is told after a copy run; the result is the window's (1 after
 * "Übernehmen"). Also the pickers other areas open by name: "foAdressenUebersicht", the address
 * book over the preset's opener (result: the chosen address's ID, 0 for none), and
 * "foStammsatzauswahl", the record selection of drivers (preset mode 0) or vehicles (1) on the
 * IDs of the preset's selection text, all marked when it names none (result 1 when taken, the
 * new IDs told to the preset's OnChosen). The overviews as pickers over the preset's opener, each
 * giving the chosen row's ID (0 for none): "foFahrzeugUebersicht", the tenant's vehicles
 * (searching in the column whose search-field caption is the preset's selection text:
 * "Kennzeichen", "Fahrzeugkennung" or "Suchfeld"); "foMandantUebersicht", every tenant;
 * "foKfzStatusUebersicht", the vehicle status texts; "foKartenUebersicht", the tenant's cards of
 * the kind of the preset's mode; "foKartenAuswahl", the card picker of the selections (kind: the
 * preset's mode, a second kind: its selection's ID, the search field: its text).
 * "foBenutzerAuswahl", the users overview as picker: result 1 when a user was taken, his name told
 * to the preset's OnChosen.
 */
void RegisterMasterdataWindows(WindowRegistry &registry);

/**
 * The text modules of the driver information for editing, modal over the opener with its
 * session; registered as "foBausteinUebersicht" (over the preset's opener).
 */
void OpenTextModules(TfoAbsBasis &opener, THvbConnection *connection);
