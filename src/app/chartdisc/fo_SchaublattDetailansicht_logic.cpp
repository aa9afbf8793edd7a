/*
 * Turns stored disc rows into what a detail view shows and writes its corrections back through SQL
 * and the header table object. The rows readEvents delivers in order of begin and end are what
 * UeberlappendeZeilen needs as input, and EintragText gives the text that LoescheEreignisse takes
 * with an ID for the logbook. Both work on times as stored, whereas readDisc can convert them to
 * local time for display. No state is kept between calls: the caller hands in connection, IDs and
 * user, and failures come back as return values or in TLoeschErgebnis.
 */
#include "fo_SchaublattDetailansicht_logic.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "transaction_guard.h"
#include "tu_SBKopf.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_SBTypes.h"

#include <cmath>

namespace SBDetail {

namespace {

// A null connection leaves the query on whatever connection it was constructed with, so callers
// may pass null through.
void Verbinde(THvbQuery &q, THvbConnection *connection)
{
    if (connection)
        q.SetConnection(connection);
}

} // namespace

// A failed step back (tag 2) means the first disc is already shown, so it gives the same state as
// the jump to the first; a failed step forward (tag 3) likewise matches the jump to the last. The
// jumps ignore the result: tag 1 with any result leaves just next and last enabled.
std::array<bool, 4> BlaetternKnoepfe(int tag, int ergebnis)
{
    const std::array<bool, 4> vorne{false, false, true, true};
    const std::array<bool, 4> hinten{true, true, false, false};
    const std::array<bool, 4> alle{true, true, true, true};
    switch (tag) {
    case 1:
        return vorne;
    case 2:
        return ergebnis == 0 ? alle : vorne;
    case 3:
        return ergebnis == 0 ? alle : hinten;
    case 4:
        return hinten;
    default:
        return alle;
    }
}

// With a non-empty language code the text is left untouched, so the caller must look at the return
// value before using it. The search for the marker is case-sensitive.
bool RepariertHinweis(const QString &sprachcode, const QString &dateiname, QString &text)
{
    if (!sprachcode.isEmpty())
        return false;
    text = dateiname.contains(QStringLiteral("_REP"))
               ? TranslateText(QStringLiteral("Datei nicht EU-konform !"))
               : QString();
    return true;
}

QString DauerText(double dauer)
{
    return FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), dauer);
}

QString TypText(int typ)
{
    switch (typ) {
    case 0:
        return TranslateText(QStringLiteral("Pause"));
    case 1:
        return TranslateText(QStringLiteral("Bereit"));
    case 2:
        return TranslateText(QStringLiteral("Arbeit"));
    case 3:
        return TranslateText(QStringLiteral("Fahrt"));
    default:
        return QString();
    }
}

std::vector<int> UeberlappendeZeilen(const std::vector<TSBZeile> &zeilen)
{
    std::vector<int> ergebnis;
    // 0 stands for "no end yet", so the first row cannot count as an overlap.
    double vorherigesEnde = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const TSBZeile &z = zeilen[i];
        // Comparing stamp texts instead of the doubles keeps fractions below a second from making
        // two adjoining rows overlap. Equal stamps pass: after 08:00-10:00, a row beginning at
        // 10:00 is kept.
        if (vorherigesEnde != 0 &&
            DateTimeToStampStr(z.Beginn) < DateTimeToStampStr(vorherigesEnde)) {
            ergebnis.push_back(int(i));
            // Skips the update of the end, so a flagged row cannot flag others. With 08:00-10:00,
            // 09:00-11:00 and 10:30-12:00 just index 1 is returned; had its end been taken over,
            // index 2 would be flagged too.
            continue;
        }
        vorherigesEnde = z.Ende;
    }
    return ergebnis;
}

QString EintragText(const TSBZeile &zeile)
{
    const QString format = GetDatumZeitFormat();
    // The negative width pads on the right to 16 characters, which lines up the columns; longer
    // texts are not cut.
    return QStringLiteral("%1 - %2 %3")
        .arg(FormatDateTimePattern(format, zeile.Beginn), -16)
        .arg(FormatDateTimePattern(format, zeile.Ende), -16)
        .arg(TypText(zeile.Typ));
}

bool readEvents(THvbConnection *connection, int idKopf, std::vector<TSBZeile> &zeilen,
                QString *fehler)
{
    // Emptied before the query runs, so a failed read leaves no rows of an earlier disc behind.
    zeilen.clear();
    THvbQuery q;
    Verbinde(q, connection);
    q.SetSQL(QStringLiteral(
        "Select * from SBEREIGNISSE Where ID_SBKopf=:ID_SBKopf Order By Beginn, Ende "));
    q.ParamByName(QStringLiteral("ID_SBKopf")).SetAsInteger(idKopf);
    if (!q.Open()) {
        if (fehler)
            *fehler = q.LastErrorText();
        return false;
    }
    for (; !q.Eof(); q.Next()) {
        TSBZeile z;
        z.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        z.Beginn = q.FieldByName(QStringLiteral("Beginn")).AsDateTime();
        z.Ende = q.FieldByName(QStringLiteral("Ende")).AsDateTime();
        z.Typ = q.FieldByName(QStringLiteral("Typ")).AsInteger();
        zeilen.push_back(z);
    }
    q.Close();
    return true;
}

TLoeschErgebnis LoescheEreignisse(THvbConnection *connection, int idKopf,
                                  const std::vector<std::pair<int, QString>> &eintraege,
                                  const QString &bereich, int mandant, const QString &benutzer)
{
    TLoeschErgebnis r;
    TransactionGuard transaktion(connection);
    // Shared exit for errors inside the transaction: the count goes back to 0 because the rollback
    // also undoes the rows deleted so far.
    const auto fehlschlag = [&](const QString &text) {
        transaktion.rollback();
        r.Geloescht = 0;
        r.Fehler = true;
        r.Fehlertext = text;
        return r;
    };
    THvbQuery q;
    Verbinde(q, connection);
    // Deletes by row ID alone; idKopf serves just to recalculate the header, so the entries must
    // belong to that disc.
    q.SetSQL(QStringLiteral("Delete from SBEREIGNISSE Where ID = :ID"));
    for (const auto &[id, text] : eintraege) {
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        if (!q.ExecSQL())
            return fehlschlag(q.LastErrorText());
        if (q.RowsAffected() > 0) {
            // The log row is written on the same connection as the delete, and a failure to write
            // it rolls everything back, so that no deletion stays without its log entry.
            if (!WriteLogbuchEintrag(mandant, benutzer, 10,
                                     QStringLiteral("SB %1: %2").arg(id).arg(text), bereich,
                                     connection))
                return fehlschlag(TranslateText(QStringLiteral("Logbuch")));
            ++r.Geloescht;
        }
    }
    if (r.Geloescht > 0) {
        THvbQuery grenzen;
        Verbinde(grenzen, connection);
        grenzen.SetSQL(QStringLiteral("Select Min(Beginn) as MinBeginn, Max(Ende) as MaxEnde "
                                      "from SBEREIGNISSE Where ID_SBKopf = :ID_SBKopf "));
        grenzen.ParamByName(QStringLiteral("ID_SBKopf")).SetAsInteger(idKopf);
        if (!grenzen.Open())
            return fehlschlag(grenzen.LastErrorText());
        // An aggregate select without grouping returns one row even when no activities remain; the
        // null minimum is what tells that case apart.
        const bool vorhanden =
            !grenzen.Eof() && !grenzen.FieldByName(QStringLiteral("MinBeginn")).IsNull();
        if (vorhanden) {
            const double beginn = grenzen.FieldByName(QStringLiteral("MinBeginn")).AsDateTime();
            const double ende = grenzen.FieldByName(QStringLiteral("MaxEnde")).AsDateTime();
            grenzen.Close();
            const double lokal = UTCToLocalWenn(true, beginn);
            THvbQuery kopf;
            Verbinde(kopf, connection);
            kopf.SetSQL(QStringLiteral("Update SBKOPF Set Datum = :Datum, Beginn = :Beginn, "
                                       "Ende = :Ende, Dauer = :Dauer Where ID = :ID"));
            // The date is the local day while begin and end stay in UTC: a begin of 23:30 UTC at
            // two hours ahead is 01:30 local, so the date is the following day. A negative
            // conversion result falls back to the day of the stored begin.
            kopf.ParamByName(QStringLiteral("Datum"))
                .SetAsDateTime(std::floor(lokal >= 0 ? lokal : beginn));
            kopf.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(beginn);
            kopf.ParamByName(QStringLiteral("Ende")).SetAsDateTime(ende);
            // Kept from going negative if the latest end lies before the earliest begin.
            kopf.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(std::max(0.0, ende - beginn));
            kopf.ParamByName(QStringLiteral("ID")).SetAsInteger(idKopf);
            if (!kopf.ExecSQL())
                return fehlschlag(kopf.LastErrorText());
        }
    }
    // A failed commit is reported like a failed statement, with the count reset, as the deletions
    // did not take effect.
    if (!transaktion.commit()) {
        r.Geloescht = 0;
        r.Fehler = true;
        r.Fehlertext = transaktion.errorText();
    }
    return r;
}

bool readDisc(THvbConnection *connection, int id, bool lokal, TObjSchaublatt &sb)
{
    THvbQuery q;
    Verbinde(q, connection);
    // Inner joins: a header whose card or vehicle row is missing yields no row and counts as not
    // found.
    q.SetSQL(QStringLiteral(
        "Select SBKOPF.*, KARTEN.Kartennummer, KARTEN.Nachname, KARTEN.Vorname, "
        "KARTEN.GebDatum, FAHRZEUGE.VIN, FAHRZEUGE.RegLand, FAHRZEUGE.RegNr from SBKOPF "
        "join KARTEN on KARTEN.ID = SBKOPF.ID_Karte "
        "join FAHRZEUGE on FAHRZEUGE.ID = SBKOPF.ID_Fahrzeug where SBKOPF.ID = :ID "));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    if (!q.Open() || q.Eof())
        return false;
    const auto f = [&q](const char *name) { return q.FieldByName(QLatin1String(name)); };
    // Used for begin and end of the disc and its activities; birth date and the entry and change
    // stamps are taken over as stored.
    const auto zeit = [lokal](double t) { return UTCToLocalWenn(lokal, t); };
    // Cleared after the row was found, which keeps the caller's object intact when the read fails.
    sb.Clear();
    TRecSBHeader &h = sb.Header;
    h.ID = f("ID").AsInteger();
    h.Beginn = zeit(f("Beginn").AsDateTime());
    h.Ende = zeit(f("Ende").AsDateTime());
    // Derived from the begin just set, not from the stored date column, so the day matches the
    // displayed begin with or without conversion. It must follow the assignment of the begin.
    h.Datum = std::floor(h.Beginn);
    h.ID_Karte = f("ID_Karte").AsInteger();
    h.Kartennummer = f("Kartennummer").AsString();
    h.Name = f("Nachname").AsString();
    h.Vorname = f("Vorname").AsString();
    h.Geburtsdatum = f("GebDatum").AsDateTime();
    h.ID_Fahrzeug = f("ID_Fahrzeug").AsInteger();
    h.VIN = f("VIN").AsString();
    h.Kennzeichen = f("RegNr").AsString();
    h.Dauer = f("Dauer").AsDateTime();
    h.KMBeginn = f("KMBeginn").AsInteger();
    h.KMEnde = f("KMEnde").AsInteger();
    h.GefKM = f("GefKM").AsInteger();
    h.AusgewKM = f("AusgewKM").AsInteger();
    h.Team = f("Team").AsInteger() != 0;
    h.Bemerkung1.clear();
    h.Bemerkung2.clear();
    h.ErfDatum = f("ErfDatum").AsDateTime();
    h.ErfBenutzer = f("ErfBenutzer").AsString();
    h.UpdDatum = f("UpdDatum").AsDateTime();
    h.UpdBenutzer = f("UpdBenutzer").AsString();
    sb.GetBildStream() = f("Bild").AsBytes();
    q.Close();

    THvbQuery e;
    Verbinde(e, connection);
    e.SetSQL(
        QStringLiteral("Select * from SBEREIGNISSE where ID_SBKopf = :ID_SBKopf order by Beginn "));
    e.ParamByName(QStringLiteral("ID_SBKopf")).SetAsInteger(id);
    if (!e.Open())
        return true;
    for (; !e.Eof(); e.Next()) {
        TRecSBTaetigkeit t;
        t.Typ = e.FieldByName(QStringLiteral("Typ")).AsInteger();
        t.Beginn = zeit(e.FieldByName(QStringLiteral("Beginn")).AsDateTime());
        t.Ende = zeit(e.FieldByName(QStringLiteral("Ende")).AsDateTime());
        t.Dauer = e.FieldByName(QStringLiteral("Dauer")).AsDateTime();
        t.GefKM = e.FieldByName(QStringLiteral("GefKM")).AsInteger();
        sb.AddTaetigkeit(t);
    }
    return true;
}

bool saveKmAndCrew(THvbConnection *connection, int id, int kmBeginn, int kmEnde, bool team,
                   const QString &benutzer, double &updDatum)
{
    tuSBKopf kopf(connection);
    kopf.KonvertiereUTC = false; // the row's stored times are written back as they are
    kopf.ID = id;
    // Loads the full record first, so that the update writes back the existing values of the
    // fields not changed below.
    kopf.ReadSatz();
    if (kopf.GetFehlercode() != 0)
        return false;
    kopf.Rec.KMBeginn = kmBeginn;
    kopf.Rec.KMEnde = kmEnde;
    // The driven distance follows from the two readings: 120000 and 120450 give 450.
    kopf.Rec.GefKM = kmEnde - kmBeginn;
    kopf.Rec.Team = team ? 1 : 0;
    kopf.Rec.UpdDatum = Now();
    kopf.Rec.UpdBenutzer = benutzer;
    for (int *e : {&kopf.Rec.Export1, &kopf.Rec.Export2, &kopf.Rec.Export3, &kopf.Rec.Export4,
                   &kopf.Rec.Export5, &kopf.Rec.Export6, &kopf.Rec.Export7, &kopf.Rec.Export8,
                   &kopf.Rec.Export9, &kopf.Rec.Export10, &kopf.Rec.Export11, &kopf.Rec.Export12,
                   &kopf.Rec.Export13, &kopf.Rec.Export14, &kopf.Rec.Export15})
        *e = 0;
    kopf.UpdateSatz();
    if (kopf.GetFehlercode() != 0)
        return false;
    // Handed out after a successful update, so on failure the caller keeps its old stamp.
    updDatum = kopf.Rec.UpdDatum;
    return true;
}

// Needs just the ID; the record is not read beforehand, and success is judged by the error code of
// the table object.
bool deleteDisc(THvbConnection *connection, int id)
{
    tuSBKopf kopf(connection);
    kopf.ID = id;
    kopf.DeleteSatz();
    return kopf.GetFehlercode() == 0;
}

} // namespace SBDetail
