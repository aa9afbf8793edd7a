#pragma once

// The rules of the chart-disc detail view and its two corrections without widgets: who may
// edit and correct, the kilometre colour, the paging buttons, the repaired-file marker, the
// overlap rule of the automatic correction, and the stored-row work: reading a disc, listing
// and deleting its activities with their logbook rows, and the header times kept in line.

#include <QString>

#include <array>
#include <memory>
#include <vector>

class THvbConnection;
class TObjSchaublatt;

namespace SBDetail {

/** An administrator: level 9000 or more. */
inline bool IstAdministrator(int stufe)
{
    return stufe >= 9000;
}
/** Manual and automatic correction are offered: administrator, stored disc, mode 0. */
inline bool KorrekturAngeboten(int stufe, bool digital, int modus)
{
    return IstAdministrator(stufe) && !digital && modus == 0;
}
/** Kilometres and team are editable: as the corrections, and the opener allows it. */
inline bool KMEditierbar(int stufe, bool digital, int modus, bool kmBearbeitbar)
{
    return KorrekturAngeboten(stufe, digital, modus) && kmBearbeitbar;
}
/** The delete button is shown: mode 1 and a stored disc. */
inline bool LoeschenSichtbar(int modus, int id)
{
    return modus == 1 && id >= 0;
}
/** "ausgew. KM" red: both above 0 and the evaluated more than 2 km off the driven. */
inline bool AusgewKMRot(int gefKM, int ausgewKM)
{
    return gefKM > 0 && ausgewKM > 0 && (ausgewKM < gefKM - 2 || ausgewKM > gefKM + 2);
}
/**
 * The enabled state of first, previous, next and last after the paging handler answered for
 * the button's tag (1 to 4) with its result (0 moved).
 */
std::array<bool, 4> BlaetternKnoepfe(int tag, int ergebnis);
/**
 * The repaired-file marker of status panel 2: false (panel unchanged) outside the default
 * language; else true with the translated "Datei nicht EU-konform !" for a file name holding
 * "_REP", empty otherwise.
 */
bool RepariertHinweis(const QString &sprachcode, const QString &dateiname, QString &text);
/** A duration as total hours and minutes ("%2.1d:%2.2d"). */
QString DauerText(double dauer);
/** "Pause", "Bereit", "Arbeit", "Fahrt" (translated) for 0 to 3, empty otherwise. */
QString TypText(int typ);

/** One stored activity of a disc. */
struct TSBZeile
{
    int ID = 0;
    double Beginn = 0; ///< as stored (UTC)
    double Ende = 0;
    int Typ = 0;
};

/**
 * The overlaps of activities in order of begin and end: an activity overlaps when an earlier
 * one that did not overlap ends later (compared to the second); an overlap leaves that end as
 * it was. Indices in the order given.
 */
std::vector<int> UeberlappendeZeilen(const std::vector<TSBZeile> &zeilen);

/** The entry text of a listed activity: "%-16s - %-16s %s" (begin, end, type text). */
QString EintragText(const TSBZeile &zeile);

/** The stored activities of a disc in order of begin and end; false on a read error. */
bool readEvents(THvbConnection *connection, int idKopf, std::vector<TSBZeile> &zeilen,
                QString *fehler = nullptr);

/** What deleting activities did. */
struct TLoeschErgebnis
{
    int Geloescht = 0;   ///< rows deleted (and logged)
    bool Fehler = false; ///< the transaction failed and was rolled back (nothing deleted)
    QString Fehlertext;
};

/**
 * Deletes the listed activities (ID and entry text) of a disc in one transaction, writing one
 * logbook row "SB <ID>: <text>" of level 10 in the area for every row deleted; a row that is
 * gone already counts nothing. When rows were deleted, the header's begin, end, date and
 * duration are taken anew from the remaining rows (earliest begin, latest end; date the day of
 * the local begin, as the header table writes it); without remaining rows they stay.
 */
TLoeschErgebnis LoescheEreignisse(THvbConnection *connection, int idKopf,
                                  const std::vector<std::pair<int, QString>> &eintraege,
                                  const QString &bereich, int mandant, const QString &benutzer);

/**
 * The stored disc with its card, vehicle and activities, times converted to local time when
 * `lokal`. False (disc untouched) when there is no such row with card and vehicle.
 */
bool readDisc(THvbConnection *connection, int id, bool lokal, TObjSchaublatt &sb);

/** Kilometres and team of a stored disc saved with the change stamp; export marks reset. */
bool saveKmAndCrew(THvbConnection *connection, int id, int kmBeginn, int kmEnde, bool team,
                   const QString &benutzer, double &updDatum);

/** Deletes a stored disc with its activities; false when that failed. */
bool deleteDisc(THvbConnection *connection, int id);

} // namespace SBDetail
