/*
 * Holds the decisions behind automatic functions: which FleetBoard rows are due, which clients and
 * log period they cover, and whether two start-up checks apply. For FleetBoard, a list of client
 * numbers is built first, readFleetboardLines loads the active rows of one mode for it, and
 * BewerteFleetboardZeilen picks the due ones and derives the next timer interval. The functions
 * share no state; connection and current time come in as arguments. Failed queries end in an
 * empty, zero or fallback result instead of an error.
 */
#include "auto_functions.h"

#include "HvbMain.h"

#include <algorithm>
#include <cmath>

namespace {

/** Milliseconds of the time of day of a date-time, rounded to the millisecond. */
qint64 ZeitDesTagesMs(TDateTime wert)
{
    const double teil = wert - std::floor(wert);
    // Rounding can reach a full day: a value just short of midnight gives 86400000, which the
    // remainder turns into 0.
    return static_cast<qint64>(std::llround(teil * 86400000.0)) % 86400000;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// FleetBoard
// ---------------------------------------------------------------------------------------------

bool FleetboardZeileFaellig(int modus, TDateTime modusZeit, TDateTime jetzt)
{
    // Mode 2 is due on every call, mode 1 within a window after its time of day, and any other
    // mode never.
    if (modus == 2)
        return true;
    if (modus != 1)
        return false;
    constexpr qint64 Tag = 86400000;
    constexpr qint64 Fenster = 15 * 60 * 1000;
    // Adding a day before the remainder carries the distance over midnight: 23:55 planned and
    // 00:05 now give 300000 - 86100000 + 86400000 = 600000, ten minutes, so due. One minute too
    // early gives 86340000 and is not due.
    const qint64 abstand = (ZeitDesTagesMs(jetzt) - ZeitDesTagesMs(modusZeit) + Tag) % Tag;
    // The limit is inclusive: exactly 15 minutes late still counts.
    return abstand <= Fenster;
}

QString FleetboardMandantenliste(THvbConnection *connection, int benutzerId, int mandant)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral(
        "Select Mandant.Mandant from BENUTZERMANDREF BenutzerMandRef, MANDANT Mandant Where "
        "BenutzerMandRef.ID_Mandant = "
        "Mandant.ID and BenutzerMandRef.ID_Benutzer = :Benutzer Order By Mandant.Mandant "));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsInteger(benutzerId);
    QStringList liste;
    if (q.Open()) {
        while (!q.Eof()) {
            // Numbers only: the list becomes part of a statement.
            liste << QString::number(q.FieldByName(QStringLiteral("Mandant")).AsInteger());
            q.Next();
        }
    }
    // Also covers a query that failed to open. The list is therefore never empty, and the caller's
    // own client is the fallback.
    if (liste.isEmpty())
        liste << QString::number(mandant);
    return liste.join(QStringLiteral(", "));
}

namespace {

/** True when the list is numbers joined by ", " (it is put into a statement as it is). */
bool IstZahlenliste(const QString &liste)
{
    // An empty list would produce "in ()", which is not valid SQL.
    if (liste.isEmpty())
        return false;
    for (const QString &teil : liste.split(QLatin1Char(','))) {
        bool ok = false;
        // Spaces around a number are fine, so "1, 2" passes. "1,,2" fails on its empty part, as
        // does a number too large for int.
        teil.trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// An empty result can mean a refused list, a failed query or no matching rows; the caller cannot
// tell these apart.
std::vector<TFleetboardZeile> readFleetboardLines(THvbConnection *connection, int modus,
                                                  const QString &mandantenliste)
{
    std::vector<TFleetboardZeile> zeilen;
    if (!IstZahlenliste(mandantenliste))
        return zeilen;
    THvbQuery q;
    q.SetConnection(connection);
    // A list of values cannot be bound as one parameter, so it is joined into the text. That makes
    // the check above a precondition of this statement.
    q.SetSQL(QStringLiteral("Select * from MANDANTFLEETBOARD Where Aktiv = 1 and   Modus = :Modus "
                            "and   Mandant in (") +
             mandantenliste + QStringLiteral(")") + QStringLiteral("Order By Flottenname "));
    q.ParamByName(QStringLiteral("Modus")).SetAsInteger(modus);
    if (!q.Open())
        return zeilen;
    while (!q.Eof()) {
        TFleetboardZeile z;
        z.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        z.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
        z.Benutzer = q.FieldByName(QStringLiteral("Benutzer")).AsString().trimmed();
        z.Flottenname = q.FieldByName(QStringLiteral("Flottenname")).AsString().trimmed();
        z.Modus = q.FieldByName(QStringLiteral("Modus")).AsInteger();
        z.ModusZeit = q.FieldByName(QStringLiteral("ModusZeit")).AsDateTime();
        z.ModusAutoSek = q.FieldByName(QStringLiteral("ModusAutoSek")).AsInteger();
        zeilen.push_back(z);
        q.Next();
    }
    return zeilen;
}

TFleetboardDurchlauf BewerteFleetboardZeilen(int modus, const std::vector<TFleetboardZeile> &zeilen,
                                             TDateTime jetzt)
{
    TFleetboardDurchlauf d;
    d.Gelaufen = true;
    for (const TFleetboardZeile &z : zeilen) {
        // Counts the rows looked at, including those skipped below.
        ++d.Zeilen;
        if (z.Modus <= 0)
            continue;
        if (!FleetboardZeileFaellig(modus, z.ModusZeit, jetzt))
            continue;
        // Time mode waits a full day after a hit. Otherwise the row's seconds become milliseconds
        // between one second and one day: 0 gives 1000, 90000 gives 86400000. Widening to qint64
        // comes before the multiplication, which would overflow an int from 2147484 seconds on.
        // With several due rows the last one sets the interval; with none it keeps its initial
        // value.
        if (modus == 1)
            d.NeuesZeitIntervall = 86400000;
        else
            d.NeuesAutoIntervall =
                static_cast<int>(std::clamp<qint64>(qint64(z.ModusAutoSek) * 1000, 1000, 86400000));
        d.Faellig.push_back(z);
    }
    return d;
}

void FleetboardLogbuchZeitraum(TDateTime jetzt, TDateTime &von, TDateTime &bis)
{
    const TDateTime heute = DateOnly(jetzt);
    // On a Monday the period starts on Friday at midnight, so the weekend is included; on other
    // days it starts yesterday at midnight.
    von = DayOfWeekISO(heute) == 1 ? heute - 3 : heute - 1;
    bis = jetzt;
}

int FleetboardLogbuchAnzahl(THvbConnection *connection, const QString &benutzer,
                            const QString &mandantenliste, TDateTime von, TDateTime bis)
{
    if (!IstZahlenliste(mandantenliste))
        return 0;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(
        QStringLiteral("Select count(*) Anzahl from MANDANTFLEETBOARD Where Benutzer = :Benutzer"));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(benutzer);
    // A user without any FleetBoard row is answered here, which spares the join with the log.
    if (!q.Open() || q.FieldByName(QStringLiteral("Anzahl")).AsInteger() <= 0)
        return 0;
    // The same query object takes the second statement, so the first result is closed before its
    // text is replaced.
    q.Close();
    q.SetSQL(
        QStringLiteral("Select count(*) Anzahl  from MANDANTFLEETBOARD MandantFleetboard, LOGBUCH "
                       "Logbuch  Where "
                       "MandantFleetboard.Mandant  = Logbuch.Mandant   and   "
                       "MandantFleetboard.Benutzer = Logbuch.Benutzer  and   "
                       "Logbuch.Bereich            = :Bereich  and   "
                       "MandantFleetboard.Benutzer = :Benutzer  and   "
                       "MandantFleetboard.Aktiv    = :Aktiv  and   Logbuch.DatumZeit between "
                       ":DatumZeitVon and :DatumZeitBis  and   MandantFleetboard.Mandant  in (") +
        mandantenliste + QStringLiteral(")"));
    q.ParamByName(QStringLiteral("Bereich")).SetAsString(QStringLiteral("FLEETBOARD"));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(benutzer);
    q.ParamByName(QStringLiteral("Aktiv")).SetAsInteger(1);
    // "between" includes both ends, so entries stamped exactly with von or bis count.
    q.ParamByName(QStringLiteral("DatumZeitVon")).SetAsDateTime(von);
    q.ParamByName(QStringLiteral("DatumZeitBis")).SetAsDateTime(bis);
    if (!q.Open())
        return 0;
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
}

// ---------------------------------------------------------------------------------------------
// Start-up checks
// ---------------------------------------------------------------------------------------------

bool CheckLogbuchContainerNoetig(int stufe, bool dialogModus)
{
    // Whole levels from 9000 upwards qualify, and only in dialog mode.
    return stufe > 8999 && dialogModus;
}

std::optional<int> CheckWhitelistBereich(THvbConnection *connection, bool strukturverwaltung,
                                         bool dialogModus, int methode, int stufe)
{
    // All conditions must hold before the database is asked; 5000 is the lowest level that gets
    // through.
    if (strukturverwaltung || !dialogModus || methode != 2 || stufe <= 4999)
        return std::nullopt;
    THvbQuery q;
    q.SetConnection(connection);
    // An aggregate without grouping returns one row even for an empty table, so the count and not
    // Eof tells whether entries exist.
    q.SetSQL(QStringLiteral("Select Min(Bereich) MinBereich, count(*) Anzahl from "
                            "WHITELISTAUTOIMPORT Where Mandant = 0 "));
    if (!q.Open() || q.FieldByName(QStringLiteral("Anzahl")).AsInteger() <= 0)
        return std::nullopt;
    const int bereich = q.FieldByName(QStringLiteral("MinBereich")).AsInteger();
    // The minimum decides for mixed entries: 0 and 1 together give 0. A minimum such as 2 or -1
    // yields no result.
    if (bereich != 0 && bereich != 1)
        return std::nullopt;
    return bereich;
}
