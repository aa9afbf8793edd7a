/*
 * Brings the entered begin and end of other times to whole minutes, checks them against the list
 * in memory and the stored periods, and copies a list of entries to further days. checkOtherTime
 * and makeOtherTime use the same begin and end rules, so the period that was checked is the one
 * that goes into the record. Entered times are local and are turned into UTC only for the overlap
 * queries. copyOtherTimes leaves out days that HatTageseintrag reports as taken.
 */
#include "fo_SonstigeZeiten_logic.h"

#include "HvbMain.h"
#include "tu_Tage.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_SonstigeZeiten.h"

TDateTime SonstigeZeitBeginn(TDateTime beginn)
{
    return TruncToMinute(false, ZeitAnteil(beginn));
}

TDateTime SonstigeZeitEnde(TDateTime ende)
{
    // An end of 00:00 means the end of the day, not its start; 00:00 to 00:00 would otherwise have
    // no length. The substitute is cut to the minute as well.
    TDateTime zeit = TruncToMinute(false, ZeitAnteil(ende));
    if (DateTimeToMinutes(zeit) == 0)
        zeit = EndOfDayTime();
    return TruncToMinute(false, zeit);
}

// Works with the end as entered, without the end-of-day rule: 08:00 to 09:30 gives 570 - 480 = 90
// minutes, 00:00 to 00:00 gives 0, and 08:00 to 00:00 gives -1 because the end lies before the
// begin.
TDateTime SonstigeZeitDauer(TDateTime beginn, TDateTime ende)
{
    const TDateTime b = SonstigeZeitBeginn(beginn);
    const TDateTime e = TruncToMinute(false, ZeitAnteil(ende));
    if (DateTimeToMinutes(e) < DateTimeToMinutes(b))
        return -1;
    return MinutesToDateTime(DateTimeToMinutes(e) - DateTimeToMinutes(b));
}

namespace {

TDateTime TagAus(QDate d)
{
    return EncodeDateTime(d.year(), d.month(), d.day());
}

// The statement must use all four parameters and name its count Anzahl. The result -1 tells a
// count that could not be read apart from a real 0.
int Zaehle(THvbConnection *connection, const QString &sql, int mandant, int karte, TDateTime von,
           TDateTime bis)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(karte);
    q.ParamByName(QStringLiteral("Von")).SetAsDateTime(von);
    q.ParamByName(QStringLiteral("Bis")).SetAsDateTime(bis);
    if (!q.Open() || q.Eof())
        return -1;
    const int n = q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
    q.Close();
    return n;
}

} // namespace

// Both comparisons are strict, so periods that merely touch do not overlap: a row beginning at
// 10:00 does not collide with an entry ending at 10:00.
bool SonstigeZeitUeberSchaublatt(THvbConnection *connection, int mandant, int karte,
                                 TDateTime vonUtc, TDateTime bisUtc)
{
    return Zaehle(connection,
                  QStringLiteral("Select count(*) Anzahl from SBKOPF where Mandant = :Mandant and "
                                 "ID_Karte = :ID_Karte and Beginn < :Bis and Ende > :Von"),
                  mandant, karte, vonUtc, bisUtc) > 0;
}

// Compares as strictly as the SBKOPF check, but rows of Satzart 400 are not counted and so do not
// block an entry.
bool SonstigeZeitUeberTage(THvbConnection *connection, int mandant, int karte, TDateTime vonUtc,
                           TDateTime bisUtc)
{
    return Zaehle(connection,
                  QStringLiteral("Select count(*) Anzahl from TAGE where Mandant = :Mandant and "
                                 "ID_Karte = :ID_Karte and Satzart <> 400 and Beginn < :Bis and "
                                 "Ende > :Von"),
                  mandant, karte, vonUtc, bisUtc) > 0;
}

// Returns at most one message for the times and one for the time group; an empty result means no
// objection. Without a connection only the list in memory is checked for overlaps.
std::vector<SonstigeZeitMeldung> checkOtherTime(THvbConnection *connection,
                                                const TObjSonstigeZeiten &liste, int index,
                                                int mandant, int karte,
                                                const SonstigeZeitEingabe &eingabe)
{
    std::vector<SonstigeZeitMeldung> meldungen;
    const auto melde = [&](int nummer, const char *feld) {
        meldungen.push_back({nummer, MessageText(nummer), QString::fromLatin1(feld)});
    };
    // As entered: 08:00 to 00:00 is refused, 00:00 to 00:00 is the whole day.
    if (DateTimeToMinutes(SonstigeZeitBeginn(eingabe.Beginn)) >
        DateTimeToMinutes(TruncToMinute(false, ZeitAnteil(eingabe.Ende)))) {
        melde(84, "edBeginn");
    } else {
        const TDateTime beginn = SonstigeZeitBeginn(eingabe.Beginn);
        const TDateTime ende = SonstigeZeitEnde(eingabe.Ende);
        const TDateTime tag = DateOnly(eingabe.Tag);
        bool ueber = liste.Ueberschneidung(index, beginn, ende);
        if (!ueber && connection) {
            // The day is added before the conversion because the offset between local time and UTC
            // can depend on the date.
            const TDateTime von = LocalTimeToUTC(tag + beginn);
            const TDateTime bis = LocalTimeToUTC(tag + ende);
            ueber = SonstigeZeitUeberSchaublatt(connection, mandant, karte, von, bis) ||
                    SonstigeZeitUeberTage(connection, mandant, karte, von, bis);
        }
        if (ueber)
            melde(157, "edBeginn");
    }
    if (eingabe.Zeitgruppe < 0)
        melde(156, "cbZeitgruppe");
    return meldungen;
}

// Starts from basis, so fields not set here keep their values. An end of 00:00 stays on the same
// day through SonstigeZeitEnde.
TRecSonstigeZeiten makeOtherTime(const TRecSonstigeZeiten &basis,
                                 const SonstigeZeitEingabe &eingabe, const QString &benutzer)
{
    TRecSonstigeZeiten rec = basis;
    const TDateTime tag = DateOnly(eingabe.Tag);
    rec.Datum = tag;
    rec.Beginn = tag + SonstigeZeitBeginn(eingabe.Beginn);
    rec.Ende = tag + SonstigeZeitEnde(eingabe.Ende);
    rec.Zeitgruppe = eingabe.Zeitgruppe;
    rec.Bemerkung1 = eingabe.Bemerkung1;
    rec.Bemerkung2 = eingabe.Bemerkung2;
    rec.ErfBenutzer = benutzer;
    rec.ErfDatum = Now();
    return rec;
}

bool HatTageseintrag(THvbConnection *connection, int karte, QDate tag, bool *fehler)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral(
        "Select count(*) Anzahl from TAGE where ID_Karte = :ID_Karte and Datum = :Datum"));
    // Every row of the card on that date counts, whatever its Satzart.
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(karte);
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(TagAus(tag));
    const bool ok = q.Open() && !q.Eof();
    if (fehler)
        *fehler = !ok;
    // A day whose rows cannot be counted is treated as taken: nothing is written over it.
    return !ok || q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
}

// Both end dates are included, and a failed day does not stop the loop. From Friday to Monday
// without weekends, with Monday already taken, the result is one day written and one skipped;
// Saturday and Sunday appear in no counter.
SonstigeZeitenKopie copyOtherTimes(THvbConnection *connection, TObjSonstigeZeiten &liste, QDate von,
                                   QDate bis, bool mitSamstag, bool mitSonntag,
                                   TDateTime originalTag)
{
    SonstigeZeitenKopie ergebnis;
    for (QDate d = von; d.isValid() && d <= bis; d = d.addDays(1)) {
        const int wochentag = d.dayOfWeek();
        if ((wochentag == Qt::Saturday && !mitSamstag) || (wochentag == Qt::Sunday && !mitSonntag))
            continue;
        bool fehler = false;
        if (HatTageseintrag(connection, liste.ID_Karte, d, &fehler)) {
            if (fehler) {
                ++ergebnis.Fehlgeschlagen;
                // Only the first error text is kept, while the counter goes on for later days.
                if (ergebnis.Fehler.isEmpty())
                    ergebnis.Fehler = QStringLiteral("days of %1 not readable").arg(d.toString());
            } else {
                ++ergebnis.Uebersprungen;
            }
            continue;
        }
        // The list is saved under its current Datum, so the target day is set before each save.
        liste.Datum = TagAus(d);
        if (liste.Speichern()) {
            ++ergebnis.Geschrieben;
        } else {
            ++ergebnis.Fehlgeschlagen;
            if (ergebnis.Fehler.isEmpty())
                ergebnis.Fehler = liste.Fehler();
        }
    }
    // The loop leaves the last target day in the list, so the caller's day is put back, after
    // failures too.
    liste.Datum = originalTag;
    return ergebnis;
}
