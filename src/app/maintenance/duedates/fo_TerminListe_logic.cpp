/*
 * Collects the due dates of one tenant as a sorted list and turns each entry into text and colour.
 * Berechne clears the list, fixes today's date and, depending on Seite, reads cards and vehicles
 * or the driving licence data; each reader adds entries with an area (Bereich) and a kind (Art).
 * Those two numbers index the text tables and choose the colours, so readers, tables and switches
 * must agree. The period Von to Bis decides what is listed and must be set before Berechne, for
 * which Zeitraum supplies the limits.
 */
#include "fo_TerminListe_logic.h"

#include "HvbMain.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_NationTexte.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace {

// One line per Art, found by its position: a new kind goes at the end, and the limit 14 in
// TerminArtText has to grow with it. The two spellings are kept apart because a corrected key
// would no longer be found in the language files.
struct ArtText
{
    const char *Deutsch;
    const char *Schluessel;
};

// The texts shown in German and the keys of the language files (which spell "Kalibierung").
const ArtText ArtTexte[] = {
    {"unbekannt", "unbekannt"},
    {"Archivierung ist fällig", "Archivierung ist fällig"},
    {"Karte läuft am %s ab", "Karte läuft am %s ab"},
    {"Karte läuft ab", "Karte läuft ab"},
    {"Kalibrierung ist am %s fällig", "Kalibierung ist am %s fällig"},
    {"Kalibrierung ist fällig", "Kalibierung ist fällig"},
    {"Archivierung bald fällig", "Archivierung bald fällig"},
    {"Führerschein %s läuft in %d Monaten ab", "Führerschein %s läuft in %d Monaten ab"},
    {"Führerschein %s läuft in %d Tagen ab", "Führerschein %s läuft in %d Tagen ab"},
    {"Führerschein %s ist abgelaufen", "Führerschein %s ist abgelaufen"},
    {"ADR-Bescheinigung läuft in %d Monaten ab", "ADR-Bescheinigung läuft in %d Monaten ab"},
    {"ADR-Bescheinigung läuft in %d Tagen ab", "ADR-Bescheinigung läuft in %d Tagen ab"},
    {"ADR-Bescheinigung ist abgelaufen", "ADR-Bescheinigung ist abgelaufen"},
    {"Sichtkontrolle ist am %s fällig", "Sichtkontrolle ist am %s fällig"},
    {"Sichtkontrolle ist fällig", "Sichtkontrolle ist fällig"},
};

// Indexed by Bereich, 0 to 6; the readers below store these numbers, so the order is fixed.
const char *const BereichTexte[] = {"unbekannt",       "Fahrerkarte",  "Werkstattkarte",
                                    "Fahrzeugeinheit", "Führerschein", "ADR-Bescheinigung",
                                    "Sichtkontrolle"};

const QColor Weiss(255, 255, 255), Orange(255, 100, 0), Rot(255, 0, 0), Gelb(255, 255, 0),
    Fuchsia(255, 0, 255), Lime(0, 255, 0);

// Up to 6 months is red, 7 to 12 yellow, more than that white.
QColor monatsFarbe(int anzahl)
{
    if (anzahl <= 6)
        return Rot;
    return anzahl <= 12 ? Gelb : Weiss;
}

// Drops day and time of day: 17 March, 14:00 becomes 1 March, 0:00.
double ersterDesMonats(double x)
{
    const QDate d = DateTimeToQDateTime(x).date();
    return EncodeDateTime(d.year(), d.month(), 1);
}

// Takes the length of the month from the calendar, so February ends on the 28th or 29th, and adds
// EndOfDayTime() so that the last day belongs to the period.
double letzterDesMonats(double x)
{
    const QDate d = DateTimeToQDateTime(x).date();
    return EncodeDateTime(d.year(), d.month(), d.daysInMonth()) + EndOfDayTime();
}

/** The latest of the dates before now, 0 when none. */
double letztes(std::initializer_list<double> werte, double jetzt)
{
    // A value of 0 or less means no date, and dates from now on are passed over, so a wrong future
    // date cannot push the next due date back. With the values 0, 100 and 250 and now = 200 the
    // result is 100.
    double out = 0;
    for (double w : werte)
        if (w > 0 && w < jetzt)
            out = std::max(out, w);
    return out;
}

} // namespace

QString TerminBereichText(int bereich)
{
    // A number outside the table becomes 0, "unbekannt", instead of reading past its end.
    if (bereich < 0 || bereich > 6)
        bereich = 0;
    return TranslateText(BereichTexte[bereich]);
}

QString TerminArtText(const TObjTermin &t, bool deutsch)
{
    const int art = t.Art <= 14 ? t.Art : 0;
    QString text = deutsch ? QString::fromUtf8(ArtTexte[art].Deutsch)
                           : TranslateText(ArtTexte[art].Schluessel);
    switch (art) {
    case 2:
    case 4:
        // For the warnings, Datum is the day the warning begins; the day of expiry or calibration
        // the text speaks of is in FaelligDatum.
        text.replace(QStringLiteral("%s"), DatumToStr(t.FaelligDatum));
        break;
    case 13:
        // The entry of the visual check carries its day in Datum, while its FaelligDatum is still
        // today's date.
        text.replace(QStringLiteral("%s"), DatumToStr(t.Datum));
        break;
    case 7:
    case 8:
        text.replace(QStringLiteral("%s"), t.Zusatz)
            .replace(QStringLiteral("%d"), QString::number(t.Anzahl));
        break;
    case 9:
        text.replace(QStringLiteral("%s"), t.Zusatz);
        break;
    case 10:
    case 11:
        text.replace(QStringLiteral("%d"), QString::number(t.Anzahl));
        break;
    default:
        break;
    }
    return text;
}

QColor TerminArtFarbe(const TObjTermin &t, double heute)
{
    switch (t.Art) {
    case 1:
        // Kind 1 is given from five days before the due day on: with due day 103 it is orange on
        // days 98 to 102 and red from 103 on.
        return std::floor(heute) < t.Datum ? Orange : Rot;
    case 2:
    case 4:
        return Gelb;
    case 3:
    case 5:
        return Fuchsia;
    case 6:
        return Lime;
    case 7:
    case 10:
        return monatsFarbe(t.Anzahl);
    case 8:
    case 9:
    case 11:
    case 12:
        return Rot;
    default:
        return Weiss;
    }
}

// Breaks the text into pieces of at most n characters, preferably at a blank, and joins them with
// "~". With n = 4, "abcd efgh" has its blank at position 5, is cut after 4 and gives "abcd~efgh".
// A limit of 0 or less, or a text that fits, returns it unchanged.
QString TerminUmbruch(const QString &text, int n)
{
    if (n <= 0 || text.size() <= n)
        return text;
    QStringList zeilen;
    QString rest = text;
    while (rest.size() > n) {
        // Positions count from 1 as in the description of the wrap.
        const auto blank = [&rest](int pos) {
            return pos >= 1 && pos <= rest.size() && rest.at(pos - 1) == QLatin1Char(' ');
        };
        int schnitt = 0;
        if (blank(n) || blank(n + 1)) {
            // A blank at n stays at the end of the line, one at n + 1 is removed below; either way
            // the full width is used.
            schnitt = n;
        } else {
            // Looks back over at most 19 positions and cuts behind the first blank it meets, which
            // therefore stays at the end of the line. With n = 30 these are positions 29 down to
            // 11.
            for (int p = n - 1; p > n - 20 && p >= 1; --p)
                if (blank(p)) {
                    schnitt = p;
                    break;
                }
            // The cut must be at least 1, or the loop would not end; for n = 20 the difference is
            // 0, so n itself is taken.
            if (schnitt == 0)
                schnitt = n - 20 >= 1 ? n - 20 : n; // a column of at most 20 is cut hard
        }
        zeilen << rest.left(schnitt);
        rest = rest.mid(schnitt);
        // Removes the blank at which the line was broken, so the next line does not begin with it.
        // After a cut further back that blank is already in the line before.
        if (rest.startsWith(QLatin1Char(' ')) && schnitt == n)
            rest.remove(0, 1);
    }
    if (!rest.isEmpty())
        zeilen << rest;
    return zeilen.join(QLatin1Char('~'));
}

QString TerminSortierschluessel(const TObjTermin &t)
{
    // Orders by day, then area, then kind. The parts are compared as text, which works because
    // Bereich has one digit and the kinds used within one area have the same number of digits: 7
    // to 9 for licences, 10 to 12 for the ADR certificate.
    return FormatDateTimePattern(QStringLiteral("yyyymmdd"), t.Datum) + QString::number(t.Bereich) +
           QString::number(t.Art);
}

DueDateList::DueDateList(THvbConnection *connection) : m_connection(connection) {}

double DueDateList::now() const
{
    // A Now function that has been set replaces the system clock, so the list can be calculated
    // for a fixed moment.
    return Now ? Now() : QDateTimeToDateTime(QDateTime::currentDateTime());
}

// With autostart both limits come from the settings; otherwise the values passed in are kept and
// only repaired where they are unusable. With now = 15 June and von = bis = 0, von becomes 1 May
// (30 days back is 16 May) and bis 31 August (120 days after 1 May is 29 August).
void DueDateList::Zeitraum(double now, bool autostart, const TRecEinstellungenTerminliste &werte,
                           double &von, double &bis)
{
    if (autostart) {
        von = std::floor(now - werte.TageZurueck);
        bis = std::floor(now + werte.TageVoraus);
        if (werte.GanzeMonate) {
            von = ersterDesMonats(von);
            bis = letzterDesMonats(bis);
        }
    }
    if (von < 1)
        von = ersterDesMonats(now - 30);
    // Has to follow the repair of von, since the new end is counted from it.
    if (von > bis)
        bis = letzterDesMonats(von + 120);
}

bool DueDateList::inZeitraum(double x) const
{
    // Both limits count as whole days: a time of day in Von does not cut off the first day, and
    // the last day belongs to the period up to its end.
    return std::floor(Von) <= x && x <= std::floor(Bis) + EndOfDayTime();
}

bool DueDateList::fenster(double x, double vorlauf) const
{
    const double start = x - vorlauf;
    return (Von <= start && start <= Bis) || (start < Von && x > Bis);
}

void DueDateList::events()
{
    if (!ProcessEvents)
        return;
    const qint64 t = QDateTime::currentMSecsSinceEpoch();
    // Called for each row, but lets events through at most every 250 ms, so that long lists keep
    // the window alive without being slowed down by it.
    if (t - m_lastEvents >= 250) {
        m_lastEvents = t;
        ProcessEvents();
    }
}

void DueDateList::add(const TObjTermin &t)
{
    m_eintraege.push_back(t);
}

// Replaces the earlier list and returns the number of entries. Scope, access list, tenant and
// period are read during the run and have to be set before it.
int DueDateList::Berechne()
{
    m_eintraege.clear();
    // Fixed once, so that the entries are measured against the same day even when the run passes
    // midnight.
    m_heute = std::floor(now());
    if (Seite == 0) {
        karten();
        fahrzeuge();
    } else {
        fuehrerscheine();
    }
    // Each key once: the comparisons would otherwise format the dates again and again.
    std::vector<std::pair<QString, std::size_t>> keys;
    keys.reserve(m_eintraege.size());
    for (std::size_t i = 0; i < m_eintraege.size(); ++i)
        keys.emplace_back(TerminSortierschluessel(m_eintraege[i]), i);
    // The sort is stable, so entries with the same key stay in the order in which the queries
    // delivered them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TObjTermin> sorted;
    sorted.reserve(m_eintraege.size());
    // Each index occurs once in the keys, so no entry is moved from twice; the emptied vector is
    // replaced right after.
    for (const auto &k : keys)
        sorted.push_back(std::move(m_eintraege[k.second]));
    m_eintraege = std::move(sorted);
    return int(m_eintraege.size());
}

namespace {

// Shared by karten and fuehrerscheine. It passes through AccessList.Cards before it is run, which
// gets the text with its two marks in braces. Public cards are selected regardless of their
// tenant.
const char *const KartenSelect =
    "Select ID, Kartentyp, Mitgliedsstaat, Kartennummer, Name, Adresse, Nachname, Vorname, "
    "Matchcode, LtzAuslesedatum_FK, LtzAuslesedatum_FE, LtzAktivitaet_FK, LtzAktivitaet_FE, "
    "ErfDatum, GueltigBis, FSShowTerminliste, FSShowTerminlisteMonate, FSADRBescheinigung, "
    "FSADRGueltigBis, FSSKShowTerminliste, FSSKTage, FSSKDatum, FSSKRFID from KARTEN {FROMACL} "
    "where ( PublicKarte = 1 or Mandant = :Mandant ) and ArchivKarte = 1 and Kartentyp between 1 "
    "and 2 {WHEREACL} order by Kartentyp, Mitgliedsstaat, Kartennummer";

/** The columns of a card row by name, found once per select. */
struct KartenSpalten
{
    explicit KartenSpalten(const THvbRow &row)
    {
        for (const char *n : {"ID",
                              "Kartentyp",
                              "Kartennummer",
                              "Name",
                              "Adresse",
                              "Nachname",
                              "Vorname",
                              "Matchcode",
                              "LtzAuslesedatum_FK",
                              "LtzAuslesedatum_FE",
                              "LtzAktivitaet_FK",
                              "LtzAktivitaet_FE",
                              "ErfDatum",
                              "GueltigBis",
                              "FSShowTerminliste",
                              "FSShowTerminlisteMonate",
                              "FSADRBescheinigung",
                              "FSADRGueltigBis",
                              "FSSKShowTerminliste",
                              "FSSKTage",
                              "FSSKDatum"})
            index.push_back(row.Index(QString::fromLatin1(n)));
    }
    // Positions follow the list of names above, not the select: entry 2 is Kartennummer, although
    // Mitgliedsstaat comes before it in the select. The numbers in karten depend on this order.
    std::vector<int> index;
};

QString bezeichnung(const QString &a, const QString &b)
{
    // Joins two parts with a comma and leaves the comma out when the second is blank: "A" and " "
    // give "A".
    return b.trimmed().isEmpty() ? a.trimmed() : a.trimmed() + QStringLiteral(", ") + b.trimmed();
}

} // namespace

// Makes up to three entries per card: one for the next read-out, one for the warning before expiry
// and one for the expiry itself. The read-out counts from the latest past read-out or activity,
// plus the tenant's interval.
void DueDateList::karten()
{
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(AccessList.Cards(QString::fromLatin1(KartenSelect)));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant.Mandant);
    const double jetzt = now();
    std::unique_ptr<KartenSpalten> s;
    q.ForEachRow([&](const THvbRow &row) {
        // The column positions are the same for all rows of a select, so they are looked up at the
        // first row and reused.
        if (!s)
            s = std::make_unique<KartenSpalten>(row);
        const auto f = [&](int i) { return row.Field(s->index[std::size_t(i)]); };
        double last = letztes(
            {f(8).AsDateTime(), f(9).AsDateTime(), f(10).AsDateTime(), f(11).AsDateTime()}, jetzt);
        // A card with no past read-out or activity counts from the day it was recorded.
        if (last == 0)
            last = letztes({f(12).AsDateTime()}, jetzt);
        const double due = std::floor(last + Mandant.IntervalFK);
        const double expiry = std::floor(f(13).AsDateTime());
        const double warn = std::floor(expiry - Mandant.VorlaufKartenablauf);
        TObjTermin t;
        // Template for the entries of this card; each branch copies it, so a date set for one
        // entry does not leak into the next.
        t.Datum = t.FaelligDatum = m_heute;
        t.Bereich = f(1).AsInteger() == 2 ? 2 : 1;
        t.ID = f(0).AsInteger();
        t.Kennung = f(2).AsString().trimmed();
        t.Bezeichnung = f(5).AsString().trimmed().isEmpty()
                            ? bezeichnung(f(3).AsString(), f(4).AsString())
                            : bezeichnung(f(5).AsString(), f(6).AsString());
        t.Matchcode = f(7).AsString().trimmed();
        // Umfang 0 lists everything on this page, 1 the cards, 2 their read-outs, 3 their expiry
        // and 7 the read-outs of cards and vehicles.
        if ((Umfang == 0 || Umfang == 1 || Umfang == 2 || Umfang == 7) && inZeitraum(due)) {
            TObjTermin e = t;
            e.Datum = due;
            // With the last read-out on day 45000 and an interval of 28, due is 45028. On day
            // 45024 the sum 45029 reaches it and the kind is 1, due; on day 45020 it is 45025 and
            // the kind is 6, due soon.
            e.Art = m_heute + 5 >= due ? 1 : 6;
            add(e);
        }
        if ((Umfang == 0 || Umfang == 1 || Umfang == 3) && inZeitraum(warn)) {
            // With a lead time of 0 both days coincide, and the expiry entry alone is enough.
            if (warn < expiry) {
                TObjTermin e = t;
                e.Datum = warn;
                e.FaelligDatum = expiry;
                e.Art = 2;
                add(e);
            }
            TObjTermin e = t;
            e.Datum = expiry;
            e.Art = 3;
            add(e);
        }
        events();
        return true;
    });
}

// Follows the scheme of karten, with the calibration in place of the expiry: kinds 4 and 5 instead
// of 2 and 3. Umfang 4 lists the vehicles, 5 their read-outs and 6 their calibrations.
void DueDateList::fahrzeuge()
{
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(AccessList.Vehicles(QStringLiteral(
        "Select ID, VIN, RegLand, RegNr, Matchcode, LtzAuslesedatum, LtzAktivitaet, NextKalDatum, "
        "ErfDatum from FAHRZEUGE {FROMACL} where Mandant = :Mandant and ArchivFahrzeug = 1 and "
        "KontrollgeraeteTyp = 0 and KfzStatus = 0 {WHEREACL} order by VIN")));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant.Mandant);
    const double jetzt = now();
    std::vector<int> ix;
    q.ForEachRow([&](const THvbRow &row) {
        // Filled from the first row; the numbers passed to f below count along this list of names.
        if (ix.empty())
            for (const char *n : {"ID", "VIN", "RegLand", "RegNr", "Matchcode", "LtzAuslesedatum",
                                  "LtzAktivitaet", "NextKalDatum", "ErfDatum"})
                ix.push_back(row.Index(QString::fromLatin1(n)));
        const auto f = [&](int i) { return row.Field(ix[std::size_t(i)]); };
        double last = letztes({f(5).AsDateTime(), f(6).AsDateTime()}, jetzt);
        if (last == 0)
            last = letztes({f(8).AsDateTime()}, jetzt);
        const double due = std::floor(last + Mandant.IntervalFE);
        // A calibration date of 0 puts the warning day at 0 or before, outside a period that
        // starts at 1 or later, so the vehicle gets no calibration entry.
        const double kal = std::floor(f(7).AsDateTime());
        const double warn = std::floor(kal - Mandant.VorlaufNeukalibrierung);
        TObjTermin t;
        t.Datum = t.FaelligDatum = m_heute;
        t.Bereich = 3;
        t.ID = f(0).AsInteger();
        t.Kennung = f(1).AsString().trimmed();
        t.Bezeichnung = GetNationText(f(2).AsInteger()).trimmed() + QStringLiteral(" / ") +
                        f(3).AsString().trimmed();
        t.Matchcode = f(4).AsString().trimmed();
        if ((Umfang == 0 || Umfang == 4 || Umfang == 5 || Umfang == 7) && inZeitraum(due)) {
            TObjTermin e = t;
            e.Datum = due;
            e.Art = m_heute + 5 >= due ? 1 : 6;
            add(e);
        }
        if ((Umfang == 0 || Umfang == 4 || Umfang == 6) && inZeitraum(warn)) {
            if (warn < kal) {
                TObjTermin e = t;
                e.Datum = warn;
                e.FaelligDatum = kal;
                e.Art = 4;
                add(e);
            }
            TObjTermin e = t;
            e.Datum = kal;
            e.Art = 5;
            add(e);
        }
        events();
        return true;
    });
}

// Goes through the cards with an open cursor and runs a second query for the licence classes of
// each card. UmfangFS 0 lists the classes and the visual check, 1 the ADR certificate and 2 the
// visual check.
void DueDateList::fuehrerscheine()
{
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(AccessList.Cards(QString::fromLatin1(KartenSelect)));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant.Mandant);
    if (!q.Open())
        return;
    THvbQuery klassen;
    klassen.SetConnection(m_connection);
    klassen.SetSQL(QStringLiteral(
        "Select EDITFSDETAILDATEN.FSKlasse, EDITFSDETAILDATEN.FSGueltigBis from EDITFSDETAILDATEN "
        "inner join KARTEN on EDITFSDETAILDATEN.ID_Karte = KARTEN.ID where "
        "EDITFSDETAILDATEN.ID_Karte = :ID_Karte order by EDITFSDETAILDATEN.FSKlasse, "
        "EDITFSDETAILDATEN.FSGueltigBis"));
    // Whole days from today to the reference day, never negative: 0 once the day has been reached.
    const auto restTage = [this](double referenz) {
        return m_heute < referenz ? int(std::trunc(referenz - m_heute)) : 0;
    };
    for (q.First(); !q.Eof(); q.Next()) {
        const auto f = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
        // This switch of the card governs all its entries here, the ADR certificate and the visual
        // check included.
        if (f("FSShowTerminliste").AsInteger() != 1)
            continue;
        TObjTermin t;
        t.Datum = t.FaelligDatum = m_heute;
        t.ID = f("ID").AsInteger();
        t.Kennung = f("Kartennummer").AsString().trimmed();
        t.Bezeichnung = f("Nachname").AsString().trimmed().isEmpty()
                            ? bezeichnung(f("Name").AsString(), f("Adresse").AsString())
                            : bezeichnung(f("Nachname").AsString(), f("Vorname").AsString());
        t.Matchcode = f("Matchcode").AsString().trimmed();
        const int monate = f("FSShowTerminlisteMonate").AsInteger();
        // Shared by licence classes and ADR certificate. artMonate is the first of three
        // consecutive kinds: months left, days left, expired; 7 thus leads to 7, 8 or 9 and 10 to
        // 10, 11 or 12.
        const auto ablauf = [&](double bis, int artMonate, std::uint8_t bereich,
                                const QString &zusatz) {
            if (!fenster(bis, monate * 30.0))
                return;
            // Takes half a day off per month of lead time; dividing by 2.0 keeps the half for odd
            // numbers. With 6 months and an expiry 100 days ahead, 97 days remain, which gives the
            // month kind with 97 / 31 = 3.
            const int rest = restTage(bis - monate / 2.0);
            TObjTermin e = t;
            e.Bereich = bereich;
            e.Datum = bis;
            e.Zusatz = zusatz;
            if (rest > 31) {
                e.Art = std::uint8_t(artMonate);
                e.Anzahl = rest / 31;
            } else if (rest >= 2) {
                e.Art = std::uint8_t(artMonate + 1);
                e.Anzahl = rest;
            } else {
                e.Art = std::uint8_t(artMonate + 2);
            }
            add(e);
        };
        if (UmfangFS == 0) {
            // The query is reused for each card: closed, given the new card number and opened
            // again, so its text is set only once.
            klassen.Close();
            klassen.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(t.ID);
            if (klassen.Open())
                for (klassen.First(); !klassen.Eof(); klassen.Next())
                    ablauf(klassen.FieldByName(QStringLiteral("FSGueltigBis")).AsDateTime(), 7, 4,
                           klassen.FieldByName(QStringLiteral("FSKlasse")).AsString().trimmed());
        }
        if (UmfangFS == 1 && f("FSADRBescheinigung").AsInteger() == 1)
            ablauf(f("FSADRGueltigBis").AsDateTime(), 10, 5, QString());
        if ((UmfangFS == 0 || UmfangFS == 2) && f("FSSKShowTerminliste").AsInteger() == 1) {
            const double sk = f("FSSKDatum").AsDateTime();
            const int tage = f("FSSKTage").AsInteger();
            // Here the lead time is stored in days, whereas the licence and ADR entries convert
            // months at 30 days each.
            if (fenster(sk, tage)) {
                TObjTermin e = t;
                e.Bereich = 6;
                e.Datum = sk;
                // Measured against the start of the lead time, not the day of the check: with sk =
                // 45100 and 10 days, day 45050 leaves 40 and gives the dated text 13, while day
                // 45090 leaves 0 and gives 14.
                e.Art = restTage(sk - tage) > 1 ? 13 : 14;
                add(e);
            }
        }
        events();
    }
}
