#pragma once

// The master record selection without a window: the selection text of record IDs, the entries
// of drivers or vehicles a tenant may choose from, and the take-over check.

#include <QList>
#include <QString>

#include <vector>

class AccessListFilter;
class THvbConnection;

/** One entry of the selection list: the row's ID and its two texts. */
struct TObjDatensatz
{
    int ID = 0;
    QString Text1;
    QString Text2;
};

/** The kinds of record the selection lists. */
enum StammsatzTyp : int {
    StammsatzFahrer = 0,
    StammsatzFahrzeuge = 1,
};

/** True when the selection text (";17;4;") holds the ID as a whole entry. */
bool IstAusgewaehlt(const QString &auswahl, int id);

/** The text of an entry: the trimmed first text, " (", the trimmed second text and ")". */
QString DatensatzText(const TObjDatensatz &satz);

/**
 * The selection text of the marked IDs in list order (";" followed by each ID and ";"); empty
 * when every one of the `anzahl` entries is marked, also for an empty list.
 */
QString AuswahlText(const QList<int> &markiert, int anzahl);

/**
 * The entries of a kind for a tenant: driver cards of the tenant and public ones of every
 * tenant ("Nachname, Vorname" and card number) ordered by name, or the tenant's vehicles
 * (plate and VIN) ordered by plate; both narrowed by the access lists of the organisation
 * structure. Any other kind gives none. False (with the engine's text) when the query failed.
 */
bool readRecords(THvbConnection *connection, int typ, int mandant, const AccessListFilter &acl,
                 std::vector<TObjDatensatz> &liste, QString *fehler = nullptr);
