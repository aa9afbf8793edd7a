#pragma once

// The work the main window does by itself while it is open: the FleetBoard download rules and
// the decisions of the start-up checks. Nothing here opens a window, so the rules run under test
// without one.

#include "tu_hlib.h"

#include <QString>

#include <optional>
#include <vector>

class THvbConnection;

// ---------------------------------------------------------------------------------------------
// FleetBoard
// ---------------------------------------------------------------------------------------------

/** One row of the tenants' FleetBoard download settings. */
struct TFleetboardZeile
{
    int ID = 0;
    int Mandant = 0;
    QString Benutzer;
    QString Flottenname;
    int Modus = 0; ///< 1 time of day, 2 interval
    TDateTime ModusZeit = 0;
    int ModusAutoSek = 0;
};

/**
 * Whether a row is due now: mode 1 when the time of day of now lies between the row's time T
 * and T + 15 minutes, both ends included (the window may run over midnight); mode 2 always;
 * other modes never.
 */
bool FleetboardZeileFaellig(int modus, TDateTime modusZeit, TDateTime jetzt);

/**
 * The user's tenants (by the user's record id) as "1, 2, 5"; the current tenant alone when the
 * user has none.
 */
QString FleetboardMandantenliste(THvbConnection *connection, int benutzerId, int mandant);

/** The active rows of a mode for the tenants of the list, by fleet name. */
std::vector<TFleetboardZeile> readFleetboardLines(THvbConnection *connection, int modus,
                                                  const QString &mandantenliste);

/** What one FleetBoard pass decided. */
struct TFleetboardDurchlauf
{
    bool Gelaufen = false; ///< false: re-entered or waiting for another window
    std::vector<TFleetboardZeile> Faellig;
    int Zeilen = 0;             ///< rows read
    int NeuesZeitIntervall = 0; ///< ms, 0 unchanged
    int NeuesAutoIntervall = 0; ///< ms, 0 unchanged
};

/**
 * One FleetBoard pass over the rows read: the due rows, and the new timer intervals (mode 1
 * switches to one day after a due row; mode 2 takes the interval of the last due row).
 */
TFleetboardDurchlauf BewerteFleetboardZeilen(int modus, const std::vector<TFleetboardZeile> &zeilen,
                                             TDateTime jetzt);

/**
 * The period the FleetBoard logbook check covers: from yesterday 00:00 (on a Monday from the
 * Friday before) to now.
 */
void FleetboardLogbuchZeitraum(TDateTime jetzt, TDateTime &von, TDateTime &bis);

/**
 * The logbook rows of area "FLEETBOARD" of the user's active FleetBoard tenants in the period;
 * 0 when the user has no FleetBoard rows or a query fails.
 */
int FleetboardLogbuchAnzahl(THvbConnection *connection, const QString &benutzer,
                            const QString &mandantenliste, TDateTime von, TDateTime bis);

// ---------------------------------------------------------------------------------------------
// Start-up checks
// ---------------------------------------------------------------------------------------------

/** Whether the container logbook is to be checked: administrators in dialog mode. */
bool CheckLogbuchContainerNoetig(int stufe, bool dialogModus);

/**
 * The whitelist area to open at start-up (0 cards, 1 vehicles), or nullopt: runs only without
 * structure administration, in dialog mode, with archiving method 2 and for a main user or
 * above (level > 4999), and only when tenant 0 holds whitelist rows.
 */
std::optional<int> CheckWhitelistBereich(THvbConnection *connection, bool strukturverwaltung,
                                         bool dialogModus, int methode, int stufe);
