/*
 * Turns the sorted driver events into rows for one month, one per driver and day, with rest days
 * filling the gaps. BuildZeilen cuts the events at midnight and collects the pieces of a day in a
 * Laufend; when card, day or personnel number changes, schreibeTag closes that day. Both real and
 * empty days enter the list through addZeile, which adds column values and, for real days, night
 * hours and overlap lines. The day counter and the last end time are shared by these steps and
 * restart with each driver, so events must arrive grouped by driver and in time order.
 */
#include "fo_TagesprotokollFahrerMarvenna_month.h"

#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QDate>

#include <cmath>

namespace {

// The added 1e-9 of a day, under a tenth of a millisecond, lifts a value stored a hair below
// midnight onto the day it means; a plain floor would give the day before.
TDateTime tagVon(TDateTime t)
{
    return std::floor(t + 1e-9);
}

// Drops the seconds, so 10 minutes 59 seconds become 10 minutes. Pieces are cut down one by one
// before they are summed.
TDateTime minutenGenau(TDateTime t)
{
    return MarvennaMinuten(t) / 1440.0;
}

QString zeit(TDateTime t)
{
    const int m = MarvennaMinuten(t - tagVon(t));
    return QDate(1899, 12, 30).addDays(qint64(tagVon(t))).toString(QStringLiteral("dd.MM.yyyy")) +
           QString::asprintf(" %02d:%02d", m / 60, m % 60);
}

bool hatSatz(const TRecUniEreignis &e)
{
    return e.Zaehler[0] + e.Zaehler[1] + e.Zaehler[2] > 0;
}

} // namespace

// The day being collected. It stays open until a piece of another day, card or personnel number
// arrives, or the walk ends.
struct MarvennaMonat::Laufend
{
    bool Aktiv = false;
    MarvennaZeile Zeile;
    bool Uebertragen = false;
    int ArbeitLenkStuecke = 0;
};

void MarvennaMonat::neuerTag(Laufend &l, const TRecUniEreignis &p)
{
    l = Laufend();
    l.Aktiv = true;
    MarvennaZeile &z = l.Zeile;
    z.Nachname = p.Nachname;
    z.Vorname = p.Vorname;
    z.Kartennummer = p.Kartennummer;
    z.PersonalNr = p.PersonalNr;
    z.Basisgehalt = p.Basisgehalt;
    z.Streckenkosten = p.StreckenkostenKZ == 1;
    z.Bonus = p.BonusKZ == 1;
    z.FahrerZuschlag = p.FahrerZuschlagKZ == 1;
    z.Tourismus = p.TourismusfahrtenKZ == 1;
    z.Wert.Datum = tagVon(p.Beginn);
    z.Wert.Beginn = p.Beginn;
    z.Wert.Ende = p.Beginn;
    z.Wert.Tagesart = p.Typ;
    z.Wert.Code = p.Text1;
    // Keeps only the time of day; whole days in the stored value drop out.
    z.Wert.StundenProTag = p.ArbeitsstundenTag - std::floor(p.ArbeitsstundenTag);
    if (p.Typ == 5 && p.Zahl2 >= 0 && p.Zahl2 <= 3)
        z.Wert.SonstigeKlasse = p.Zahl2;
    z.Kennzeichen = p.Herkunft == 2 ? p.Text2 : p.RegNr;
    z.Schaublatt = p.Herkunft == 2;
}

void MarvennaMonat::addStueck(Laufend &l, const TRecUniEreignis &p)
{
    const TRecEinstellungenMarvenna &e = Einstellungen;
    MarvennaTageswert &w = l.Zeile.Wert;
    const bool feiertag = IstFeiertag && IstFeiertag(w.Datum);
    const TDateTime dauer = minutenGenau(p.Ende - p.Beginn);
    // 4 means no valid class, so none of the class tests below can match.
    const int klasse = p.Zahl2 >= 0 && p.Zahl2 <= 3 ? p.Zahl2 : 4;
    bool ausgenommen = false;
    if (p.Typ == 5) {
        const QString &c = p.Text1;
        // A sick, rest or vacation piece sets the day's code but skips the work block below: it
        // adds no work, leaves end and span alone and counts only as other time.
        if (c == e.KuerzelKrank || c == e.KuerzelRuhe || c == e.KuerzelUrlaub1 ||
            c == e.KuerzelUrlaub2) {
            w.Code = c;
            ausgenommen = true;
        } else if (klasse == 2 || klasse == 3) {
            if (!l.Uebertragen)
                w.Tagesart = 5;
            w.SonstigeKlasse = klasse;
            if (!feiertag && hatSatz(p))
                w.Code = e.KuerzelNormal;
        }
    } else if (!feiertag && hatSatz(p)) {
        w.Code = e.KuerzelNormal;
    } else if (!p.Text1.isEmpty()) {
        w.Code = p.Text1;
    }
    TDateTime behalten = dauer;
    if (!ausgenommen) {
        TDateTime zurArbeit = 0;
        if (p.Team && ((p.Typ == 1 && dauer > 0) || (p.Typ == 5 && klasse == 1))) {
            // A third of team availability becomes work: of 100 minutes, 33 go over and 67 stay.
            // This test comes before the half-hour rule, so 20 minutes are split 6 to 14 instead
            // of becoming work as a whole.
            zurArbeit = minutenGenau(dauer / 3);
            behalten = dauer - zurArbeit;
        } else if ((p.Typ == 0 || p.Typ == 1) && MarvennaMinuten(dauer) < 30) {
            // A break under half an hour is work.
            zurArbeit = dauer;
            // Must be 0, or the switch below would count the same minutes again as pause or
            // availability.
            behalten = 0;
        } else if (p.Typ == 5 && klasse == 2) {
            zurArbeit = dauer;
            behalten = 0;
        }
        w.Arbeit += zurArbeit;
        if ((p.Typ >= 0 && p.Typ <= 3) || p.Typ == 5) {
            if (!l.Uebertragen)
                w.Tagesart = p.Typ;
            // The span includes gaps: pieces from 06:00 to 08:00 and from 10:00 to 14:00 give
            // 8:00, not 6:00.
            w.Ende = p.Ende;
            w.Spanne = minutenGenau(w.Ende - w.Beginn);
        }
        if (p.Typ == 2 || p.Typ == 3)
            ++l.ArbeitLenkStuecke;
        // Reads the kind and span just updated, so it has to come after them; it can replace a
        // code set further up.
        if (w.Tagesart < 4 && MarvennaMinuten(w.Spanne) > 0 &&
            (w.Tagesart == 2 || l.ArbeitLenkStuecke > 0))
            w.Code = e.KuerzelNormal;
    }
    switch (p.Typ) {
    case 0:
        w.Pause += behalten;
        break;
    case 1:
        w.Bereitschaft += behalten;
        break;
    case 2:
        w.Arbeit += behalten;
        break;
    case 3:
        w.Lenk += behalten;
        break;
    case 5:
        // Class 2 went to the work time above; every other class stays an other time.
        w.Sonstige += ausgenommen || klasse != 2 ? dauer : 0;
        break;
    default:
        w.Unbekannt += behalten;
        break;
    }
}

void MarvennaMonat::addZeile(MarvennaZeile z)
{
    const bool feiertag = IstFeiertag && IstFeiertag(z.Wert.Datum);
    z.Spalten = MarvennaMonatsZeile(Einstellungen, z.Wert, feiertag);
    if (!z.Leertag) {
        const auto bereich = m_kartenBereich.value(z.Kartennummer);
        // These are the events as passed in, not shifted to local time, which is why Lokal goes
        // along with them below.
        const std::span<const TRecUniEreignis> karte(m_ereignisse->data() + bereich.first,
                                                     bereich.second - bereich.first);
        const qint64 tag = qint64(tagVon(z.Wert.Datum));
        auto fenster = m_nachtfenster.find(tag);
        if (fenster == m_nachtfenster.end())
            fenster = m_nachtfenster.insert(tag, MarvennaNachtfensterUTC(Einstellungen, tag));
        for (const int klasse : {1, 2, 3, 5})
            z.Nacht += MarvennaNachtstunden(Einstellungen, karte, z.Kartennummer, z.Wert, klasse,
                                            Lokal, &*fenster);
    }
    // An overlap with the driver's previous day goes to the protocol.
    if (!z.ErsterDesFahrers && MarvennaMinuten(z.Wert.Beginn) > 0 && m_letztesEnde > 0 &&
        z.Wert.Beginn < m_letztesEnde - 1e-9 && !z.Leertag) {
        if (m_ueberschneidungen.isEmpty()) {
            m_ueberschneidungen << QStringLiteral("  ") + QString(160, QLatin1Char('='))
                                << QString::asprintf(
                                       "     %-25s %-25s %-16s %-16s %-16s %-15s %-12s %s",
                                       qPrintable(TranslateText("Nachname")),
                                       qPrintable(TranslateText("Vorname")),
                                       qPrintable(TranslateText("Kartennummer")),
                                       qPrintable(TranslateText("Beginn")),
                                       qPrintable(TranslateText("Ende")),
                                       qPrintable(TranslateText("Kennzeichen")),
                                       qPrintable(TranslateText("Schaublatt")),
                                       qPrintable(TranslateText("Hinweis")))
                                << QStringLiteral("  ") + QString(160, QLatin1Char('-'));
        }
        m_ueberschneidungen << QString::asprintf(
            "  => %-25s %-25s %-16s %-16s %-16s %-15s %-12s %s", qPrintable(z.Nachname),
            qPrintable(z.Vorname), qPrintable(z.Kartennummer), qPrintable(zeit(z.Wert.Beginn)),
            qPrintable(zeit(z.Wert.Ende)), qPrintable(z.Kennzeichen),
            qPrintable(TranslateText(z.Schaublatt ? "Ja" : "Nein")),
            qPrintable(TranslateText("Zeitüberschneidung !")));
    }
    // Updated only after the comparison above. An empty day leaves it alone, so the next day with
    // data is still compared with the last real end.
    if (!z.Leertag)
        m_letztesEnde = z.Wert.Ende;
    m_zeilen.push_back(std::move(z));
}

void MarvennaMonat::schreibeLeertag(const MarvennaZeile &vorlage, TDateTime tag)
{
    MarvennaZeile z;
    // The driver's own master data, also for the days before his first day of data.
    z.Nachname = vorlage.Nachname;
    z.Vorname = vorlage.Vorname;
    z.Kartennummer = vorlage.Kartennummer;
    z.PersonalNr = vorlage.PersonalNr;
    z.Basisgehalt = vorlage.Basisgehalt;
    z.Streckenkosten = vorlage.Streckenkosten;
    z.Bonus = vorlage.Bonus;
    z.FahrerZuschlag = vorlage.FahrerZuschlag;
    z.Tourismus = vorlage.Tourismus;
    z.Wert.StundenProTag = vorlage.Wert.StundenProTag;
    z.Wert.Datum = tag;
    z.Wert.Code = Einstellungen.KuerzelRuhe;
    // Has to be set before addZeile, which then skips the night hours and the overlap check.
    z.Leertag = true;
    z.ErsterDesFahrers = vorlage.ErsterDesFahrers;
    addZeile(std::move(z));
}

void MarvennaMonat::schreibeMonatsrest()
{
    if (m_zeilen.empty())
        return;
    // A copy, not a reference: schreibeLeertag appends to m_zeilen, which may move its rows in
    // memory.
    const MarvennaZeile vorlage = [this] {
        MarvennaZeile z = m_zeilen.back();
        z.ErsterDesFahrers = false;
        return z;
    }();
    const QDate erster(Jahr, Monat, 1);
    const int tage = erster.daysInMonth();
    // With the counter at 28 in a month of 31 days, this adds the 29th, 30th and 31st.
    for (; m_tagZaehler < tage; ++m_tagZaehler)
        schreibeLeertag(vorlage, EncodeDateTime(Jahr, Monat, m_tagZaehler + 1));
}

void MarvennaMonat::schreibeTag(const Laufend &l)
{
    MarvennaZeile z = l.Zeile;
    z.Uebertragen = l.Uebertragen;
    // A day outside the month leaves no row, but BuildZeilen can still hand its kind on to the
    // first of the month.
    const QDate datum = QDate(1899, 12, 30).addDays(qint64(z.Wert.Datum));
    if (datum.year() != Jahr || datum.month() != Monat)
        return; // the extra day a local-time run reads
    if (z.Wert.Tagesart == 4 || z.Wert.Code.isEmpty())
        z.Wert.Code = Einstellungen.KuerzelNormal;
    const bool neuerFahrer = m_zeilen.empty() || m_zeilen.back().Kartennummer != z.Kartennummer ||
                             m_zeilen.back().Nachname != z.Nachname ||
                             m_zeilen.back().Vorname != z.Vorname;
    if (neuerFahrer) {
        // The previous driver's remaining days must be written while the counter is still his;
        // only then may it return to 0.
        schreibeMonatsrest();
        m_tagZaehler = 0;
        m_letztesEnde = 0;
    }
    MarvennaZeile vorlage = z;
    vorlage.ErsterDesFahrers = neuerFahrer;
    // Fills the gap before this day: after a row for the 3rd, data on the 6th first writes the 4th
    // and 5th, and the counter stops at 6. For a new driver the first row written, empty or not,
    // carries the ErsterDesFahrers flag.
    for (++m_tagZaehler; m_tagZaehler < datum.day(); ++m_tagZaehler) {
        schreibeLeertag(vorlage, EncodeDateTime(Jahr, Monat, m_tagZaehler));
        vorlage.ErsterDesFahrers = false;
    }
    z.ErsterDesFahrers = vorlage.ErsterDesFahrers;
    addZeile(std::move(z));
}

bool MarvennaMonat::BuildZeilen(const std::vector<TRecUniEreignis> &ereignisse)
{
    m_zeilen.clear();
    m_ueberschneidungen.clear();
    m_tagZaehler = 0;
    m_letztesEnde = 0;
    // Only the address is kept, for the night hours in addZeile; the caller's list must stay
    // unchanged during the walk.
    m_ereignisse = &ereignisse;
    m_kartenBereich.clear();
    m_nachtfenster.clear();
    for (std::size_t i = 0; i < ereignisse.size(); ++i) {
        auto it = m_kartenBereich.find(ereignisse[i].Kartennummer);
        // Ranges are half open: a card with events at 0, 1 and 5 ends up with {0, 6}.
        if (it == m_kartenBereich.end())
            m_kartenBereich.insert(ereignisse[i].Kartennummer, {i, i + 1});
        else // a card whose events do not follow each other keeps the whole stretch
            *it = {std::min(it->first, i), i + 1};
    }
    Laufend l;
    for (const TRecUniEreignis &ev : ereignisse) {
        // Stopping leaves the rows written so far in the list, without the day still open.
        if (Abbruch && Abbruch())
            return false;
        TRecUniEreignis e = ev;
        // Shifted before the cut, so that the pieces end at local midnight.
        if (Lokal && e.Herkunft != 9) {
            e.Beginn = UTCToLocalTime(e.Beginn);
            e.Ende = UTCToLocalTime(e.Ende);
        }
        // Cut at each midnight: a piece ends at the next 00:00 (exclusive), so an event of any
        // kind over midnight counts once, split between its days.
        for (TDateTime b = e.Beginn; b < e.Ende - 1e-9;) {
            // An event from 22:00 to 06:00 gives one piece up to 24:00 and one from 00:00. An
            // event without length never enters the loop and leaves no trace.
            const TDateTime ende = std::min<TDateTime>(e.Ende, tagVon(b) + 1);
            TRecUniEreignis p = e;
            p.Beginn = b;
            p.Ende = ende;
            p.Datum = tagVon(b);
            b = ende;
            if (!l.Aktiv) {
                neuerTag(l, p);
            } else if (p.Kartennummer != l.Zeile.Kartennummer ||
                       tagVon(p.Beginn) != l.Zeile.Wert.Datum ||
                       p.PersonalNr != l.Zeile.PersonalNr) {
                // The old day is written and its kind read before neuerTag wipes it.
                schreibeTag(l);
                const bool ueber =
                    GehtUeberMitternacht(l.Zeile.Wert) && p.Kartennummer == l.Zeile.Kartennummer;
                const int art = l.Zeile.Wert.Tagesart;
                neuerTag(l, p);
                if (ueber) {
                    // Replaces the kind neuerTag took from the piece; the flag then keeps
                    // addStueck from overwriting it.
                    l.Zeile.Wert.Tagesart = art;
                    l.Uebertragen = true;
                }
            }
            addStueck(l, p);
        }
    }
    if (l.Aktiv)
        schreibeTag(l);
    // No further driver follows to trigger this in schreibeTag, so the last one's month is filled
    // up here.
    schreibeMonatsrest();
    return true;
}
