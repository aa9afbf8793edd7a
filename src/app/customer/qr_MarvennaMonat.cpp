/*
 * Turns a grid of day values into day lines, week sums and month sums, and fills the landscape
 * monthly list from them. naechsteDaten and detail form a state machine over m_phase: 0 handles
 * the current row, 1 a week sum, 2 a month sum. When detail meets a new week or driver it prints a
 * sum instead of the row, and naechsteDaten then holds m_row until the row has had its turn. Days
 * collect in m_woche and m_monat, which printSum empties after use. The contents of lines and sums
 * are left to the virtual fillDay, addUp and fillSum.
 */
#include "qr_MarvennaMonat.h"

#include "c1030c.h"
#include "customreport_p.h"

using namespace customreport;

namespace {

using D = TObjFahrerTageswertMarvenna;

// Returns a reference into the record, so it must not outlive r. The overload below is the
// writable one, through which the sums are stored.
const TDateTime &dauer(const TRecFahrerTageswert &r, D::MarvennaDauer index)
{
    return r.Zusatzdauern[std::size_t(index)];
}

TDateTime &dauer(TRecFahrerTageswert &r, D::MarvennaDauer index)
{
    return r.Zusatzdauern[std::size_t(index)];
}

int unterCode(const TRecFahrerTageswert &r)
{
    return r.Zusatzwerte2[1];
}

int tagesart(const TRecFahrerTageswert &r)
{
    return r.Zusatzwerte2[2];
}

const QString &arbeitstyp(const TRecFahrerTageswert &r)
{
    return r.Zusatztext2;
}

bool feiertag(const TRecFahrerTageswert &r)
{
    return r.Zusatzwert4 != 0;
}

TDateTime arbeit(const TRecFahrerTageswert &r)
{
    return r.Summe[2].Dauer;
}

// Serves only to test whether the day had activity; the driving time that is printed and summed
// comes from the Lenkzeit slot of Zusatzdauern.
TDateTime lenken(const TRecFahrerTageswert &r)
{
    return r.Summe[3].Dauer;
}

/** Time of day of a duration's absolute value ("hh:nn"). */
QString zeit(TDateTime value)
{
    return ZeitToStr(std::fabs(value));
}

} // namespace

// --- the walk shared by the monthly list and the driver list ----------------------------------

bool MarvennaTagesliste::IstTagesart52(const TRecFahrerTageswert &r)
{
    return tagesart(r) == 5 && (unterCode(r) == 2 || unterCode(r) == 3);
}

bool MarvennaTagesliste::ZeigtZeiten(const TRecFahrerTageswert &r) const
{
    const bool aktiv = arbeit(r) > 0 || lenken(r) > 0 || IstTagesart52(r);
    // The rest code is tested before the holiday flag, so a rest day that is also flagged as a
    // holiday follows the rest rule. Day kinds 2 and 3 show their times here even without any
    // activity.
    if (arbeitstyp(r) == m_einstellungen.KuerzelRuhe)
        return tagesart(r) == 2 || tagesart(r) == 3 || aktiv;
    // On a flagged holiday, work or driving time alone is not enough: there must be an amplitude,
    // or day kind 5 with sub-code 2 or 3.
    if (feiertag(r))
        return dauer(r, D::Amplitude) > 0 || IstTagesart52(r);
    return aktiv;
}

bool MarvennaTagesliste::ErwMehrzeit(const TRecFahrerTageswert &r, QString &text,
                                     TDateTime &value) const
{
    const TRecEinstellungenMarvenna &e = m_einstellungen;
    const QString &typ = arbeitstyp(r);
    const TDateTime tageswert = dauer(r, D::ErwMehrzeitAmplitude);
    text.clear();
    value = 0;
    // KeineErwMehrzeit is a marker and not a duration, so it has to be caught before the value can
    // reach a sum. It also overrides the fixed hours below: a vacation day with the marker shows
    // nothing and adds nothing.
    if (tageswert == D::KeineErwMehrzeit) {
        if (typ == e.KuerzelNormal || (typ == e.KuerzelRuhe && r.Spanne > 0))
            text = QStringLiteral("*");
        return false;
    }
    if (typ == e.KuerzelRuhe)
        return false;
    // Vacation and sickness take their hours from the settings, whatever the day itself holds. A
    // holiday does so too, unless IstTagesart52 applies; then the day's own value counts. Other
    // types count only with a value above zero.
    if (typ == e.KuerzelUrlaub1 || typ == e.KuerzelUrlaub2)
        value = e.StundenUrlaub;
    else if (typ == e.KuerzelFeiertag)
        value = IstTagesart52(r) ? tageswert : e.StundenFeiertag;
    else if (typ == e.KuerzelKrank)
        value = e.StundenKrank;
    else if (tageswert > 0)
        value = tageswert;
    else
        return false;
    text = zeit(value);
    return true;
}

void MarvennaTagesliste::addUpShared(TSumme &summe, const TRecFahrerTageswert &r) const
{
    // Tage also tells printSum whether the sum is empty, so each added day has to pass through
    // here.
    ++summe.Tage;
    const int tag = datum(r.Datum).day();
    if (summe.Tage == 1)
        summe.ErsterTag = tag;
    summe.LetzterTag = tag;
    // Day, name and average amplitude are overwritten and not added, so they end up as those of
    // the last day. This relies on the rows of a driver arriving in date order.
    summe.Wert.Datum = r.Datum;
    summe.Wert.Name = r.Name;
    summe.Arbeitstage += r.Festwerte[0];
    summe.TatsaechlicheArbeitstage += r.Festwerte[1];
    dauer(summe.Wert, D::DurchschnittAmplitude) = dauer(r, D::DurchschnittAmplitude);
    TDateTime erw = 0;
    QString text;
    if (ErwMehrzeit(r, text, erw))
        dauer(summe.Wert, D::ErwMehrzeitAmplitude) =
            addMinutes(dauer(summe.Wert, D::ErwMehrzeitAmplitude), erw);
    // Added for each day, even where ZeigtZeiten keeps the amplitude out of the line.
    dauer(summe.Wert, D::Amplitude) =
        addMinutes(dauer(summe.Wert, D::Amplitude), dauer(r, D::Amplitude));
}

QString MarvennaTagesliste::WochenText(const TSumme &summe)
{
    // Only the month of the last day is known here: a week from 28 March to 3 April gives
    // "28.-03.04.".
    return QString::asprintf("%2.2d.-%2.2d.%2.2d.", summe.ErsterTag, summe.LetzterTag,
                             datum(summe.Wert.Datum).month());
}

void MarvennaTagesliste::setDriver(const TRecFahrerTageswert &r)
{
    setItemText(*qbSpalten, "laName", r.Name);
    setItemText(*qbSpalten, "laKartennummer", r.Kartennummer);
}

void MarvennaTagesliste::FuelleAuswahl()
{
    setItemText(*qbSpalten, "laZeitraum", m_auswahl.Kriterium(14).Wert);
}

void MarvennaTagesliste::GestalteAuswahl()
{
    AddFahrerAuswahlZeilen();
    AddAuswahlZeile("laCaptionDatum", "laAuswahlDatum", 14);
    AddAuswahlZeile("laCaptionFeiertagsregion", "laAuswahlFeiertagsregion", 25);
}

void MarvennaTagesliste::GestalteKopf()
{
    // Moves all items the band holds so far, so the columns must have been added before. The
    // labels for name, card number and period come after the loop, or they would be moved to 44 as
    // well.
    for (ReportItem &item : qbSpalten->Items()) {
        item.rect.moveTop(44);
        item.rect.setHeight(26);
    }
    const QFont bold = ReportFont(8, true);
    const QFont normal = ReportFont(8);
    label(qbSpalten, QStringLiteral("laNameCaption"), 2, 2, 90, 18, TranslateText("Name"), bold);
    label(qbSpalten, QStringLiteral("laName"), 94, 2, 300, 18, {}, normal);
    label(qbSpalten, QStringLiteral("laKartennummerCaption"), 400, 2, 90, 18,
          TranslateText("Kartennummer"), bold);
    label(qbSpalten, QStringLiteral("laKartennummer"), 492, 2, 200, 18, {}, normal);
    label(qbSpalten, QStringLiteral("laZeitraumCaption"), 2, 22, 90, 18, TranslateText("Zeitraum"),
          bold);
    label(qbSpalten, QStringLiteral("laZeitraum"), 94, 22, 400, 18, {}, normal);
    qbSpalten->Height = 72;
}

void MarvennaTagesliste::InitReport()
{
    TqrKundenliste::InitReport();
    // Together with the zero height set in beforeRun, this keeps the title band with its selection
    // lines off the paper.
    qbTitel->BeforePrint = [](ReportBand &band, bool &print) { print = band.Height > 0; };
}

void MarvennaTagesliste::beforeRun()
{
    qbTitel->Height = 0;
    // The first page's column header is laid out before the first line: it names the driver
    // of the first row.
    for (int row = 1; m_grid && row < m_grid->RowCount(); ++row) {
        if (const auto *obj = m_grid->RowObject<TObjFahrerTageswertMarvenna>(row)) {
            setDriver(obj->DruckRec);
            break;
        }
    }
}

void MarvennaTagesliste::resetWalk()
{
    // Empty card number and week 0 mean that no driver and no week has been seen yet; detail
    // relies on both. The row and phase counters are inherited and are not touched here.
    m_woche = TSumme();
    m_monat = TSumme();
    m_karte.clear();
    m_vorwoche = 0;
    m_obj = nullptr;
}

// Returns whether detail gets another turn; m_row advances only in phase 0. After the last row
// there are two more turns: phase 1 for the last week, then phase 2 for the last month. The call
// after that finds the sum printed and m_row past the end, and stops.
bool MarvennaTagesliste::naechsteDaten()
{
    const int rows = m_grid ? m_grid->RowCount() : 0;
    switch (m_phase) {
    case 0:
        // Cleared with each new row, so the month sum at the end of the grid asks for no further
        // page.
        m_fahrerwechsel = false;
        ++m_row;
        if (m_row < rows) {
            m_obj = m_grid->RowObject<TObjFahrerTageswertMarvenna>(m_row);
        } else {
            m_obj = nullptr;
            m_phase = 1; // the final week sum
        }
        return true;
    case 1:
        if (m_row < rows) {
            m_phase = 0; // the row that opened the new week comes next
        } else {
            m_phase = 2;
            m_summeGedruckt = false;
        }
        return true;
    default:
        // After a driver change detail has set phase 2 with the month sum still due, so this call
        // passes without a change. The next one finds it printed and returns to phase 0 without
        // advancing, as the new driver's first row is still waiting.
        if (!m_summeGedruckt)
            return true;
        if (m_row >= rows)
            return false;
        m_phase = 0;
        m_fahrerwechsel = false;
        return true;
    }
}

void MarvennaTagesliste::printSum(ReportBand &band, bool &print, TSumme &summe, bool monat)
{
    clearItems(band);
    band.FrameTop = band.FrameBottom = false;
    // Happens at the start of the walk, where the first driver triggers a change before any day
    // has been added.
    if (summe.Tage == 0) {
        print = false; // a sum without a day prints nothing
    } else {
        ++m_bandZaehler;
        band.Color = monat ? GetGrauFarbe() : zebra(m_bandZaehler);
        fillSum(band, summe, monat);
        for (ReportItem &item : band.Items())
            item.font.setBold(true);
        band.FrameTop = band.FrameBottom = true;
    }
    // Starts the next group from zero. Callers that need something from the sum have to read it
    // before calling.
    summe = TSumme();
}

void MarvennaTagesliste::detail(ReportBand &band, bool &print)
{
    // The band is shared with the sums, which set their items bold.
    for (ReportItem &item : band.Items())
        item.font.setBold(false);
    switch (m_phase) {
    case 0: {
        if (!m_obj) {
            print = false;
            return;
        }
        const TRecFahrerTageswert &r = m_obj->DruckRec;
        // The week sum goes out first and the month sum in the next turn. Card number and week are
        // updated before leaving, so when the same row comes back it no longer counts as a change
        // and prints as a day line.
        if (r.Kartennummer != m_karte) {
            printSum(band, print, m_woche, false);
            m_phase = 2;
            m_karte = r.Kartennummer;
            m_vorwoche = 0;
            m_summeGedruckt = false;
            m_fahrerwechsel = true;
            return;
        }
        const int woche = isoWoche(r.Datum);
        // The first day of a driver sets the week and therefore never triggers a week sum.
        if (m_vorwoche == 0)
            m_vorwoche = woche;
        if (woche != m_vorwoche) {
            printSum(band, print, m_woche, false);
            // Must be stored before leaving: the row returns after this sum and would otherwise be
            // taken for a new week again.
            m_vorwoche = woche;
            m_phase = 1;
            m_summeGedruckt = true;
            return;
        }
        clearItems(band);
        ++m_bandZaehler;
        band.Color = zebra(m_bandZaehler);
        // Set for each day line, because a preceding sum may have left the band higher.
        band.Height = m_zeilenHoehe;
        band.FrameTop = band.FrameBottom = false;
        setDriver(r);
        fillDay(band, r);
        // m_summiert is the last row already added. If detail runs again for the same row, the
        // line is filled again but the day is not counted twice.
        if (m_row > m_summiert) {
            m_summiert = m_row;
            addUp(m_woche, r);
            addUp(m_monat, r);
        }
        m_vorwoche = woche;
        return;
    }
    case 1:
        printSum(band, print, m_woche, false);
        return;
    default: {
        // Read before printSum, which empties m_monat. Without it the empty sum ahead of the first
        // driver would ask for a new page.
        const bool hatteTage = m_monat.Tage > 0;
        printSum(band, print, m_monat, true);
        m_summeGedruckt = true;
        m_neueSeite = m_fahrerwechsel && hatteTage;
        return;
    }
    }
}

// --- the monthly list -------------------------------------------------------------------------

void TqrMarvennaMonat::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Monatsprotokoll [04047-1]"),
             TranslateText("DRO|VANA Monatsprotokoll"));
    SetLandscape(true);
    GestalteAuswahl();

    AddTextspalten({
        {"edDatum", 2, 62, "Datum"},
        {"edTag", 66, 28, "Tag"},
        {"edArbeitstyp", 96, 50, "Arbeitstyp"},
        {"edBeginn", 148, 40, "Beginn"},
        {"edEnde", 190, 40, "Ende"},
        {"edAmplitude", 232, 56, "Amplitude"},
        {"edLenkzeit", 290, 56, "Lenkzeit"},
        {"edArbeitszeit", 348, 60, "Arbeitszeit"},
        {"edBereitschaft", 410, 80, "Bereitschaftszeit"},
        {"edKorrektur", 492, 66, "Korrekturzeit"},
        {"edNacht", 560, 56, "Nachtstd."},
        {"edArbeitsstd", 618, 60, "Arbeitsstd."},
        {"edUeberstunden", 680, 66, "Überstunden"},
        {"edMehrzeit", 748, 62, "Mehrzeit\nAmplitude"},
        {"edErwMehrzeit", 812, 96, "Erw. Mehrzeit Ampl."},
        {"edRO", 910, 30, "R/O"},
    });
    // Needs the columns above to exist, since it moves their captions below the driver's name and
    // the period.
    GestalteKopf();

    // The second line of the month sum.
    const QFont detail = ReportFont(7);
    // These items lie at 17, below the day line of height 14, and have room only when fillSum sets
    // the band to 32 for the month.
    label(qbDetail, QStringLiteral("laSonntagCaption"), 2, 17, 90, 12, {}, detail);
    label(qbDetail, QStringLiteral("edSonntag"), 94, 17, 50, 12, {}, detail);
    label(qbDetail, QStringLiteral("laFeiertagCaption"), 150, 17, 90, 12, {}, detail);
    label(qbDetail, QStringLiteral("edFeiertag"), 242, 17, 50, 12, {}, detail);
    label(qbDetail, QStringLiteral("laArbeitstageCaption"), 300, 17, 100, 12, {}, detail);
    label(qbDetail, QStringLiteral("edArbeitstage"), 402, 17, 40, 12, {}, detail);
    label(qbDetail, QStringLiteral("laDurchschnittCaption"), 450, 17, 150, 12, {}, detail);
    label(qbDetail, QStringLiteral("edDurchschnitt"), 602, 17, 60, 12, {}, detail);
    qbDetail->Height = 14;
    m_zeilenHoehe = 14;
}

void TqrMarvennaMonat::fillDay(ReportBand &band, const TRecFahrerTageswert &r)
{
    const TRecEinstellungenMarvenna &e = EinstellungenMarvenna();
    const QString &typ = arbeitstyp(r);
    setItemText(band, "edDatum", FormatDateTimePattern(QStringLiteral("dd.mm."), r.Datum));
    setItemText(band, "edTag", Fahrerprotokoll::TagKurz(r.Datum));
    setItemText(band, "edArbeitstyp", typ);
    if (ZeigtZeiten(r)) {
        setItemText(band, "edBeginn", ZeitToStr(r.Beginn));
        setItemText(band, "edEnde", ZeitToStr(r.Ende));
        setItemText(band, "edAmplitude", zeit(dauer(r, D::Amplitude)));
    }
    // Without an amplitude the cells in this block stay blank, even if the day carries other
    // durations.
    if (dauer(r, D::Amplitude) > 0) {
        if (feiertag(r) || arbeit(r) > 0 || lenken(r) > 0 || tagesart(r) == 2 || tagesart(r) == 3 ||
            typ == e.KuerzelNormal || IstTagesart52(r)) {
            setItemText(band, "edLenkzeit", zeit(dauer(r, D::Lenkzeit)));
            setItemText(band, "edArbeitszeit", zeit(arbeit(r)));
            setItemText(band, "edBereitschaft", zeit(r.Summe[1].Dauer));
            setItemText(band, "edKorrektur", zeit(r.Summe[4].Dauer));
            setItemText(band, "edNacht", zeit(dauer(r, D::Nachtstunden)));
        }
        // Rest and vacation days leave this cell blank, but addUp does not look at the type when
        // it adds Monatsdauern[1].
        if (typ != e.KuerzelRuhe && typ != e.KuerzelUrlaub1 && typ != e.KuerzelUrlaub2)
            setItemText(band, "edArbeitsstd", zeit(r.Monatsdauern[1]));
        // One column serves both directions, and overtime takes precedence. Since zeit drops the
        // sign, the minus is put in front by hand: -1:30 prints as "-01:30".
        if (dauer(r, D::Ueberstunden) > 0)
            setItemText(band, "edUeberstunden", zeit(dauer(r, D::Ueberstunden)));
        else if (dauer(r, D::Unterstunden) < 0)
            setItemText(band, "edUeberstunden",
                        QStringLiteral("-") + zeit(dauer(r, D::Unterstunden)));
    }
    if (dauer(r, D::MehrzeitAmplitude) > 0)
        setItemText(band, "edMehrzeit", zeit(dauer(r, D::MehrzeitAmplitude)));
    QString erw;
    TDateTime erwWert = 0;
    ErwMehrzeit(r, erw, erwWert);
    setItemText(band, "edErwMehrzeit", erw);
    setItemText(band, "edRO", r.Zusatztext3);
}

void TqrMarvennaMonat::addUp(TSumme &summe, const TRecFahrerTageswert &r) const
{
    // Already adds amplitude and extended additional time; listing them again below would count
    // them twice.
    addUpShared(summe, r);
    TRecFahrerTageswert &s = summe.Wert;
    auto add = [&](D::MarvennaDauer index) {
        dauer(s, index) = addMinutes(dauer(s, index), dauer(r, index));
    };
    // A flagged holiday can show driving and work times in its line, yet they stay out of the sums
    // unless IstTagesart52 applies. The durations in the loop further down are added for each day
    // regardless.
    if (!feiertag(r) || IstTagesart52(r)) {
        add(D::Lenkzeit);
        for (int slot : {1, 2, 4})
            s.Summe[std::size_t(slot)].Dauer =
                addMinutes(s.Summe[std::size_t(slot)].Dauer, r.Summe[std::size_t(slot)].Dauer);
        s.Monatsdauern[1] = addMinutes(s.Monatsdauern[1], r.Monatsdauern[1]);
    }
    for (auto index : {D::Nachtstunden, D::Ueberstunden, D::Unterstunden, D::MehrzeitAmplitude,
                       D::Sonntagsstunden, D::Feiertagsstunden})
        add(index);
}

void TqrMarvennaMonat::fillSum(ReportBand &band, const TSumme &summe, bool monat)
{
    const TRecFahrerTageswert &s = summe.Wert;
    if (monat) {
        band.Height = 32;
        setItemText(band, "edDatum", TranslateText("Total"));
        setItemText(band, "laSonntagCaption", TranslateText("Sonntagsstunden"));
        setItemText(band, "edSonntag", summeHM(dauer(s, D::Sonntagsstunden)));
        setItemText(band, "laFeiertagCaption", TranslateText("Feiertagsstunden"));
        setItemText(band, "edFeiertag", summeHM(dauer(s, D::Feiertagsstunden)));
        setItemText(band, "laArbeitstageCaption", TranslateText("Arbeitstage/Monat"));
        setItemText(band, "edArbeitstage", QString::number(summe.Arbeitstage));
        setItemText(band, "laDurchschnittCaption", TranslateText("Durchschnittliche Amplitude"));
        // The average of the last added day, not a total.
        setItemText(band, "edDurchschnitt", summeHM(dauer(s, D::DurchschnittAmplitude)));
    } else {
        band.Height = m_zeilenHoehe;
        setItemText(band, "edDatum", WochenText(summe));
    }
    setItemText(band, "edAmplitude", summeHM(dauer(s, D::Amplitude)));
    setItemText(band, "edLenkzeit", summeHM(dauer(s, D::Lenkzeit)));
    setItemText(band, "edArbeitszeit", summeHM(s.Summe[2].Dauer));
    setItemText(band, "edBereitschaft", summeHM(s.Summe[1].Dauer));
    setItemText(band, "edKorrektur", summeHM(s.Summe[4].Dauer));
    setItemText(band, "edNacht", summeHM(dauer(s, D::Nachtstunden)));
    setItemText(band, "edArbeitsstd", summeHM(s.Monatsdauern[1]));
    setItemText(band, "edMehrzeit", summeHM(dauer(s, D::MehrzeitAmplitude)));
    setItemText(band, "edErwMehrzeit", summeHM(dauer(s, D::ErwMehrzeitAmplitude)));
    // Unterstunden is kept as a negative figure, so adding gives the balance: 3:00 over and -1:00
    // under print as 2:00.
    setItemText(band, "edUeberstunden",
                summeHM(addMinutes(dauer(s, D::Ueberstunden), dauer(s, D::Unterstunden))));
}
