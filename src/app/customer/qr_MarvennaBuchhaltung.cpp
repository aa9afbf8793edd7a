/*
 * Prints one line per grid row that carries a TObjFahrerBuchhaltungMarvenna, with pay, hours,
 * expenses and a mark for the premium reached. Gestalten lays out the bands and needs no data.
 * During a run, BeforeReport puts m_row just above the first line, NeedData steps it forward and
 * zeile fills the detail band from the row it points at, so these steps depend on the same m_row
 * and m_grid. The settings reach the output twice: as captions of the premium columns and as
 * thresholds in zeile.
 */
#include "qr_MarvennaBuchhaltung.h"

#include "c1030c.h"
#include "customreport_p.h"
#include "un_DruckTypes.h"

using namespace customreport;

namespace {

/** The first row of the lines: rows 0 to 2 are header rows. */
constexpr int kErsteZeile = 3;

} // namespace

void TqrMarvennaBuchhaltung::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Monatsprotokoll Buchhaltung [04047-3]"),
             TranslateText("DRO|VANA Monatsprotokoll Buchhaltung"));
    AddFahrerAuswahlZeilen();
    AddAuswahlZeile("laCaptionDatum", "laAuswahlDatum", 14);
    AddAuswahlZeile("laCaptionFeiertagsregion", "laAuswahlFeiertagsregion", 25);
    AddTextspalten({
        {"edName", 2, 120, "Name"},
        {"edBasisgehalt", 124, 52, "Basis-\ngehalt"},
        {"edRuhezeit", 178, 46, "Ruhe-\nzeit"},
        {"edUrlaub", 226, 46, "Urlaub"},
        {"edUeberstunden", 274, 46, "Über-\nstunden"},
        {"edFehlstunden", 322, 46, "Fehl-\nstunden"},
        {"edNachtstunden", 370, 46, "Nacht-\nstunden"},
        {"edSonntagsstunden", 418, 50, "Sonntags-\nstunden"},
        {"edFeiertagsstunden", 470, 50, "Feiertags-\nstunden"},
        {"edStreckenkosten", 522, 50, "Strecken-\nkosten"},
        {"edAmplitude", 574, 50, "Amplitude"},
        {"edPraemie1", 626, 44, ""},
        {"edPraemie2", 672, 44, ""},
    });
    // The name column starts at 2 and stays left aligned; the columns further right are right
    // aligned so that their figures line up.
    for (const Spalte &c : m_spalten)
        qbDetail->Item(QString::fromLatin1(c.name))->alignment =
            c.left > 2 ? int(Qt::AlignRight | Qt::AlignTop) : int(Qt::AlignLeft | Qt::AlignTop);
    // Frees the strip above the captions for the period. This must run before the label calls
    // below: it moves whatever the band already holds and would drag laPraemie and laZeitraum
    // along.
    for (ReportItem &item : qbSpalten->Items()) {
        item.rect.moveTop(40);
        item.rect.setHeight(30);
    }
    // The premium columns: "Prämie" above two captions of threshold and amount.
    qbSpalten->Item(QStringLiteral("laedPraemie1"))->rect.setTop(54);
    qbSpalten->Item(QStringLiteral("laedPraemie2"))->rect.setTop(54);
    const QFont bold = ReportFont(7, true);
    label(qbSpalten, QStringLiteral("laPraemie"), 626, 40, 90, 14, TranslateText("Prämie"), bold,
          Qt::AlignHCenter | Qt::AlignVCenter);
    label(qbSpalten, QStringLiteral("laZeitraumCaption"), 2, 4, 80, 18, TranslateText("Zeitraum"),
          ReportFont(8, true));
    label(qbSpalten, QStringLiteral("laZeitraum"), 84, 4, 400, 18, {}, ReportFont(8));
    qbSpalten->Height = 72;
    qbDetail->Height = 16;
    // Gives the premium columns captions from default settings, which needs the laedPraemie items
    // to exist. It also overwrites m_einstellungen, so the real settings have to be set after this
    // method has run.
    SetEinstellungenMarvenna(TRecEinstellungenMarvenna());
}

void TqrMarvennaBuchhaltung::FuelleAuswahl()
{
    setItemText(*qbSpalten, "laZeitraum", m_auswahl.Kriterium(14).Wert);
}

void TqrMarvennaBuchhaltung::SetEinstellungenMarvenna(const TRecEinstellungenMarvenna &e)
{
    m_einstellungen = e;
    // The part hour is cut off and the hours are padded to two digits: 630 minutes give "10hrs",
    // 480 give "08hrs". The amount follows on a second line.
    auto caption = [](TDateTime ab, double betragWert) {
        return QString::asprintf("%2.2d", int(minuten(ab) / 60)) + QStringLiteral("hrs\n") +
               betrag(betragWert);
    };
    setItemText(*qbSpalten, "laedPraemie1", caption(e.Bonus1Ab, e.Bonus1));
    setItemText(*qbSpalten, "laedPraemie2", caption(e.Bonus2Ab, e.Bonus2));
}

void TqrMarvennaBuchhaltung::InitReport()
{
    TqrListBasis::InitReport();
    // Rewinds the row and the stripe counter, so the same report can run again over the same grid.
    Engine().BeforeReport = [this] {
        SetGrid(m_grid);
        m_bandZaehler = 0;
    };
    // The step comes before the test: SetGrid leaves m_row at 2, so the first call lands on row 3.
    // With a RowCount of 5, rows 3 and 4 are offered and the third call ends the report.
    Engine().NeedData = [this] {
        ++m_row;
        return m_grid && m_row < m_grid->RowCount();
    };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) { zeile(band, print); };
}

void TqrMarvennaBuchhaltung::SetGrid(THStringGrid *grid)
{
    TqrListBasis::SetGrid(grid);
    m_row = kErsteZeile - 1;
}

void TqrMarvennaBuchhaltung::zeile(ReportBand &band, bool &print)
{
    // Several cells below are set only under a condition; without clearing they would keep the
    // text of the previous line.
    clearItems(band);
    const auto *b = m_grid->RowObject<TObjFahrerBuchhaltungMarvenna>(m_row);
    // A row without an object is dropped before the counter moves, so it does not disturb the
    // striping.
    if (!b) {
        print = false;
        return;
    }
    ++m_bandZaehler;
    band.Color = zebra(m_bandZaehler);
    band.Height = m_designHoehe;
    band.FrameTop = band.FrameBottom = false;
    setItemText(band, "edName", QStringLiteral("%1, %2").arg(b->Nachname, b->Vorname));
    setItemText(band, "edBasisgehalt", betrag(b->Basisgehalt));
    setItemText(band, "edRuhezeit", summeHM(b->Ruhezeit));
    setItemText(band, "edUrlaub", summeHM(b->Urlaub));
    setItemText(band, "edNachtstunden", summeHM(b->Nachtstunden));
    setItemText(band, "edSonntagsstunden", summeHM(b->Sonntagsstunden));
    setItemText(band, "edFeiertagsstunden", summeHM(b->Feiertagsstunden));
    setItemText(band, "edAmplitude", summeHM(b->Amplitude));
    // Fehlstunden counts as a negative figure, so adding nets the two. +5:00 and -2:00 print 3:00
    // as overtime and zero as missing hours; +1:00 and -3:00 put the balance of -2:00 under
    // missing hours. A balance of exactly zero leaves both cells blank.
    const TDateTime saldo = addMinutes(b->Ueberstunden, b->Fehlstunden);
    if (b->Ueberstunden > 0 && saldo > 0) {
        setItemText(band, "edUeberstunden", summeHM(saldo));
        setItemText(band, "edFehlstunden", summeHM(0));
    } else if (b->Fehlstunden < 0 && saldo < 0) {
        setItemText(band, "edUeberstunden", ZeitToStr(0));
        setItemText(band, "edFehlstunden", summeHM(saldo));
    }
    if (b->StreckenkostenKZ == 1)
        setItemText(band, "edStreckenkosten", betrag(b->Streckenkosten));
    // At most one premium is marked. Bonus2Ab is tested first and so has to be the larger
    // threshold, or the first column would never be reached. The comparison is strict and in
    // minutes: with thresholds of 200 and 220 hours, 220:00 still marks the first premium and
    // 220:01 the second.
    if (b->BonusKZ == 1) {
        if (minuten(b->Amplitude) > minuten(m_einstellungen.Bonus2Ab))
            setItemText(band, "edPraemie2", QStringLiteral("x"));
        else if (minuten(b->Amplitude) > minuten(m_einstellungen.Bonus1Ab))
            setItemText(band, "edPraemie1", QStringLiteral("x"));
    }
}
