/*
 * Prints one line per shift, a sum after each driver and a grand total at the end. InitReport
 * builds the bands; from then on needData moves to the next thing to print and beforePrint fills
 * the detail band. They share m_state: 0 for shift rows, 1 for a driver sum, 2 for the grand
 * total. A change of driver is noticed in beforePrint, so the band fetched for the new driver's
 * row carries the old driver's sum instead. schichtzeile adds each shift to both sums; summenzeile
 * prints a sum and empties it.
 */
#include "qr_SchaublattprotokollFahrer.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

using namespace Fahrerprotokoll;

namespace {

const std::vector<AuswahlZeile> &auswahlZeilen()
{
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid.
    static const std::vector<AuswahlZeile> zeilen = FahrerAuswahlZeilen({
        {"laCaptionKennzeichen", "laAuswahlKennzeichen", 4},
        {"laCaptionDatum", "laAuswahlDatum", 14},
    });
    return zeilen;
}

struct Spalte
{
    const char *name;
    const char *kopf;
    double left, width;
    bool rechts;
};

// Each entry gives both a caption and the value label below it, so the two stay aligned.
// Neighbours leave a gap of at least 2 units: laTag ends at 2 + 24 = 26 and laBeginn starts at 28.
const Spalte kSpalten[] = {
    {"laTag", "Tag", 2, 24, false},
    {"laBeginn", "von Datum", 28, 86, false},
    {"laEnde", "bis Datum", 116, 86, false},
    {"laDauer", "Dauer", 204, 44, true},
    {"laKMBeginn", "KM Beginn", 252, 56, true},
    {"laKMEnde", "KM Ende", 310, 56, true},
    {"laGefKM", "Gef. KM", 368, 44, true},
    {"laRegNr", "Kennzeichen", 418, 84, false},
    {"laSchichtbeginn", "Schichtbeginn in", 504, 106, false},
    {"laSchichtende", "Schichtende in", 612, 106, false},
};

} // namespace

void TqrSchaublattprotokollFahrer::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Schichtprotokoll Fahrer [04042]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Schichtprotokoll Fahrer");
    qbTitle = Engine().AddBand(QStringLiteral("qbTitle"), ReportBand::Title, 20);
    buildSelectionBand(*qbTitle, auswahlZeilen());
    qbTitle->AfterPrint = [this](ReportBand &) { Engine().NewPage(); };

    // Name, card number and the column captions under the page header from page 2 on.
    qbSpalten = Engine().AddBand(QStringLiteral("qbSpalten"), ReportBand::ColumnHeader, 42);
    qbSpalten->FrameBottom = true;
    addDriverCaptions(*qbSpalten);
    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 16);
    // The caption's name comes from the value label's by dropping "la": laTag gives laKopfTag.
    for (const Spalte &s : kSpalten) {
        const int align = (s.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        qbSpalten
            ->AddItem(QStringLiteral("laKopf") + QString::fromLatin1(s.name).mid(2),
                      QRectF(s.left, 22, s.width, 16), TranslateText(s.kopf), ReportFont(8, true))
            .alignment = align;
        qbDetail
            ->AddItem(QString::fromLatin1(s.name), QRectF(s.left, 1, s.width, 14), {},
                      ReportFont(8))
            .alignment = align;
    }
    // Used by driver sums. It reaches from 2 to 114 and so covers laTag and laBeginn, which is why
    // summenzeile moves its caption to 116.
    qbDetail->AddItem(QStringLiteral("laName"), QRectF(2, 1, 112, 14), {}, ReportFont(8, true));
    qbSpalten->BeforePrint = [this](ReportBand &, bool &print) {
        print = Engine().PageNumber() > 1;
    };
    connectWalk();
}

const std::vector<AuswahlZeile> &TqrSchaublattprotokollFahrer::selectionLines() const
{
    return auswahlZeilen();
}

void TqrSchaublattprotokollFahrer::reset()
{
    resetWalk();
    m_card.clear();
    m_fahrer = m_gesamt = TSumme();
    m_state = 0;
    m_summeGedruckt = false;
    m_newPagePending = false;
    m_schichtzeile = false;
}

// When the rows run out, state 1 follows once more, because no further change of driver would
// bring out the last driver's sum.
bool TqrSchaublattprotokollFahrer::needData()
{
    switch (m_state) {
    case 0:
        m_newPagePending = false;
        if (nextDriverRow(*qbSpalten))
            return true;
        m_state = 1;
        m_summeGedruckt = false;
        return true;
    case 1:
        // afterSum may set m_state back to 0; the rows then go on and the page request is dropped.
        afterSum(m_state, m_summeGedruckt, 2);
        if (m_state == 0)
            m_newPagePending = false;
        return true;
    default:
        // The total gets one band. beforePrint sets the flag even if the sum was empty and nothing
        // was printed, which ends the report.
        return !m_summeGedruckt;
    }
}

void TqrSchaublattprotokollFahrer::beforePrint(ReportBand &band, bool &print)
{
    startBand(band);
    // Undoes what summenzeile leaves behind: bold laBeginn and laDauer, and laBeginn moved to 116.
    // Without this a shift line after a sum would inherit both.
    for (ReportItem &item : band.Items())
        item.font.setBold(item.name == QStringLiteral("laName"));
    m_schichtzeile = false;
    qbDetail->Item(QStringLiteral("laBeginn"))->rect.moveLeft(28);
    if (m_state == 1 || m_state == 2) {
        print = summenzeile(m_state);
        m_summeGedruckt = true;
        // After a driver's sum the next driver's first shift begins a new page.
        if (m_state == 1 && m_newPagePending)
            Engine().NewPage();
        return;
    }
    if (!m_wert) {
        print = false;
        return;
    }
    if (otherDriver(m_card)) {
        m_state = 1;
        // The header still names the driver of this sum.
        nameDriver(*qbSpalten, m_fahrer.Wert);
        // Has to come after nameDriver, since summenzeile empties m_fahrer and with it the name
        // the header needs. As the sum is now empty, a further band in state 1 prints nothing and
        // just starts the new page.
        print = summenzeile(1);
        m_card = m_wert->Rec.Kartennummer;
        m_summeGedruckt = false;
        m_newPagePending = true;
        return;
    }
    schichtzeile();
    print = !m_newPagePending;
}

void TqrSchaublattprotokollFahrer::schichtzeile()
{
    const TRecFahrerTageswert &w = m_wert->Rec;
    m_schichtzeile = true;
    // Takes back the 10 extra units that a sum line gives the band.
    qbDetail->Height = m_lineHeight;
    nameDriver(*qbSpalten, w);
    auto set = [this](const char *name, const QString &text) {
        qbDetail->Item(QString::fromLatin1(name))->text = text;
    };
    set("laTag", TagKurz(w.Datum));
    set("laBeginn", DatumZeitToStr(w.Beginn));
    set("laEnde", DatumZeitToStr(w.Ende));
    set("laDauer", DauerText(w.Spanne));
    set("laKMBeginn", QString::number(w.Werte[0]));
    set("laKMEnde", QString::number(w.Werte[1]));
    set("laGefKM", QString::number(w.Werte[2]));
    set("laRegNr", w.Zusatztext1);
    set("laSchichtbeginn", w.Zusatztexte4[0]);
    set("laSchichtende", w.Zusatztexte4[1]);
    sumRow(w, {&m_fahrer, &m_gesamt});
}

bool TqrSchaublattprotokollFahrer::summenzeile(int state)
{
    TSumme &s = state == 1 ? m_fahrer : m_gesamt;
    // With nothing added since the last clearing there is no line; the caller passes the result on
    // as print.
    if (s.Anzahl == 0)
        return false;
    qbDetail->Height = m_lineHeight + 10;
    qbDetail->FrameTop = qbDetail->FrameBottom = true;
    ReportItem &beginn = *qbDetail->Item(QStringLiteral("laBeginn"));
    beginn.font.setBold(true);
    ReportItem &dauer = *qbDetail->Item(QStringLiteral("laDauer"));
    dauer.font.setBold(true);
    if (state == 1) {
        qbDetail->Item(QStringLiteral("laName"))->text = s.Wert.Name;
        beginn.text = TranslateText("Fahrersumme");
    } else {
        beginn.text = TranslateText("Gesamtsumme");
    }
    // The name stands over the first columns; the caption moves to the column after it.
    beginn.rect.moveLeft(116);
    dauer.text = DauerText(s.Wert.Spanne);
    // Starts the next driver at zero.
    s = TSumme();
    return true;
}

void TqrSchaublattprotokollFahrer::DoOutput()
{
    // Fills a shift line again from the current row. Sum lines are left alone, because their
    // values are already cleared.
    if (m_schichtzeile && m_wert)
        schichtzeile();
}
