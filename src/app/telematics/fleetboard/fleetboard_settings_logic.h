#pragma once

// The checks and the saving of the FleetBoard account settings, without a window: the inputs
// are a record of the table plus the two password repetitions; the window fills and shows them.

#include "fleetboard_soap.h"
#include "tu_Mandant.h"

#include <QString>

#include <functional>
#include <vector>

struct TSoapNamespaces;
class THvbConnection;

/** One finding of the check: its text and the control it belongs to (by object name). */
struct FleetboardEingabeFehler
{
    QString Text;
    QString Control;
};

/** What the settings window edits. */
struct FleetboardEingaben
{
    TRecMandantFleetboard Rec;
    int ID = 0;
    int EditMode = 0; ///< 0 a stored fleet, 1 a new or copied one
    QString PasswortWiederholung;
    QString ProxyPasswortWiederholung;
};

/** The connection parameters the settings name (passwords in plain text). */
FBConnectionParam FleetboardVerbindung(const TRecMandantFleetboard &rec, int timeoutMs);

/**
 * The connection test of a fleet: login and logout. 0 or the session's error code; `text` gets
 * the failure text (for a transport number without a text: the text of that number).
 */
int TesteVerbindung(const TRecMandantFleetboard &rec, const TSoapNamespaces &namespaces,
                    int timeoutMs, QString &text);

/**
 * The check of the inputs (PruefeEingaben): an empty fleet name (359), a new fleet whose name
 * exists for the tenant (360), passwords that differ from their repetition (362, 363) and, only
 * without other findings, with `mitTest` and an active fleet, the connection test (364).
 */
std::vector<FleetboardEingabeFehler>
PruefeEingaben(THvbConnection *connection, const FleetboardEingaben &e, bool mitTest,
               const std::function<int(const TRecMandantFleetboard &, QString &)> &test);

/**
 * Saves the fleet: a new one (edit mode 1) is inserted with its creation stamp, a stored one
 * updated with its change stamp; the passwords are always stored protected. The row ID, or 0
 * with the error text "(%d) %s" of the table.
 */
int saveFleetboard(THvbConnection *connection, FleetboardEingaben &e, const QString &benutzer,
                   TDateTime jetzt, QString &fehler);
