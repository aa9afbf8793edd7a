/*
 * Prints the rows of a grid grouped by card, with card number and name in the column header band
 * and a page break where the card number changes. NeedData moves to the next row and puts its card
 * into the header, the detail hook compares that card with the previous one and sets the break,
 * and fill copies the six data cells into the detail band. DoOutput fills the band again for the
 * current row and restarts the page's line count. Neighbouring rows are compared, so the rows of a
 * card have to stand together in the grid.
 */
#include "qr_DTCOKontrollkartenDruck.h"

#include "c1030c.h"
#include "customreport_p.h"

using namespace customreport;

namespace {

const char *const kDetail[] = {"edDatum", "edKartenNr",    "edKennzeichen",
                               "edDaten", "edZeitraumVon", "edZeitraumBis"};

} // namespace

void TqrDTCOKontrollkartenDruck::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Kontrollkarten  [05081]"),
             TranslateText("DRO|VANA Kontrollkarten"));
    qbTitel->FrameBottom = qbTitel->FrameLeft = qbTitel->FrameRight = true;
    const QFont font = ReportFont(8);
    label(qbTitel, QStringLiteral("laAuswahl"), 6, 2, 200, 16, TranslateText("Auswahl"),
          ReportFont(8, true));
    label(qbTitel, QStringLiteral("laZeitdarstellung"), 400, 2, 310, 16, {}, font,
          Qt::AlignRight | Qt::AlignVCenter);
    AddAuswahlZeile("laCaptionSortierung", "laAuswahlSortierung", 1);
    AddAuswahlZeile("laCaptionKartennummer", "laAuswahlKartennummer", 3);
    AddAuswahlZeile("laCaptionDatum", "laAuswahlDatum", 14);
    // The design captions; the report sets the printed ones at run time.
    AddSpalte({kDetail[0], 2, 2, 96, 0}, TranslateText("Datum"));
    AddSpalte({kDetail[1], 3, 100, 120, 0}, TranslateText("Kartennummer"));
    AddSpalte({kDetail[2], 4, 222, 90, 0}, TranslateText("Kennzeichen"));
    AddSpalte({kDetail[3], 5, 314, 200, 0}, TranslateText("Text"));
    AddSpalte({kDetail[4], 6, 516, 100, 0}, TranslateText("Zeitraum von"));
    AddSpalte({kDetail[5], 7, 618, 100, 0}, TranslateText("Zeitraum bis"));
    // This has to come before the card labels are added: it moves the column captions down to 40,
    // while the labels created afterwards keep their places at 2 and 20.
    for (ReportItem &item : qbSpalten->Items()) {
        item.rect.moveTop(40);
        item.font = ReportFont(8, true);
    }
    for (ReportItem &item : qbDetail->Items())
        item.font = font;
    const QFont bold = ReportFont(8, true);
    label(qbSpalten, QStringLiteral("laKontrollkarteCaption"), 2, 2, 90, 16,
          TranslateText("Kontrollkarte"), bold);
    label(qbSpalten, QStringLiteral("laKontrollkarte"), 94, 2, 200, 16, {}, font);
    label(qbSpalten, QStringLiteral("laNameCaption"), 2, 20, 90, 16, TranslateText("Name"), bold);
    label(qbSpalten, QStringLiteral("laName"), 94, 20, 400, 16, {}, font);
    qbSpalten->Height = 60;
    qbDetail->Height = 16;
}

void TqrDTCOKontrollkartenDruck::SetZeitdarstellung(int index)
{
    m_zeitdarstellung = index;
    setItemText(*qbTitel, "laZeitdarstellung", Fahrerprotokoll::ZeitdarstellungText(index));
}

void TqrDTCOKontrollkartenDruck::InitReport()
{
    TqrListBasis::InitReport();
    Engine().BeforeReport = [this] {
        // Passing the same grid again clears the previous card and both counters, so a second run
        // starts like the first.
        SetGrid(m_grid);
        // The first page's column header is laid out before the first line: it already
        // carries the printed captions and the first control card.
        setColumns();
        const bool zeilen = m_grid && m_grid->RowCount() > 1;
        setItemText(*qbSpalten, "laKontrollkarte", zeilen ? m_grid->Cells(0, 1) : QString());
        setItemText(*qbSpalten, "laName", zeilen ? m_grid->Cells(1, 1) : QString());
    };
    Engine().NeedData = [this] {
        ++m_row;
        ++m_seitenZeilen;
        if (!m_grid || m_row >= m_grid->RowCount())
            return false;
        for (const char *name : kDetail)
            setItemText(*qbDetail, name, QString());
        setItemText(*qbSpalten, "laKontrollkarte", m_grid->Cells(0, m_row));
        setItemText(*qbSpalten, "laName", m_grid->Cells(1, m_row));
        return true;
    };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &) {
        clearItems(band);
        setColumns();
        ++m_bandZaehler;
        band.Color = zebra(m_bandZaehler);
        const QString karte = m_grid->Cells(0, m_row);
        // m_vorigeKarte is empty at the start, so rows with the cards A, A, B set this to true,
        // false, true.
        band.ForceNewPage = karte != m_vorigeKarte;
        if (band.ForceNewPage) {
            setItemText(*qbSpalten, "laKontrollkarte", karte);
            setItemText(*qbSpalten, "laName", m_grid->Cells(1, m_row));
            m_vorigeKarte = karte;
        }
        band.FrameBottom = false;
        band.FrameTop = m_seitenZeilen > 0; // a dotted separator above every line
        band.FrameStyle = Qt::DotLine;
        fill();
    };
}

void TqrDTCOKontrollkartenDruck::setColumns()
{
    static const char *const captions[] = {"Kontrolldatum",       "Karte",        "Kennzeichen",
                                           "Kontrollaktivitäten", "Zeitraum von", "Zeitraum bis"};
    // A header item is named like its detail field with "la" in front, such as "laedDatum". The
    // captions are matched by position and have to keep the order of kDetail.
    for (std::size_t i = 0; i < std::size(kDetail); ++i)
        setItemText(*qbSpalten, (QByteArrayLiteral("la") + kDetail[i]).constData(),
                    TranslateText(captions[i]));
}

void TqrDTCOKontrollkartenDruck::SetGrid(THStringGrid *grid)
{
    TqrListBasis::SetGrid(grid);
    m_vorigeKarte.clear();
    m_seitenZeilen = 0;
    m_bandZaehler = 0;
}

void TqrDTCOKontrollkartenDruck::fill()
{
    // Once NeedData has run out of rows, m_row equals RowCount; the check keeps a call from
    // DoOutput in that state from reading past the grid.
    if (!m_grid || m_row >= m_grid->RowCount())
        return;
    // Columns 0 and 1 hold the card number and name shown in the header, so field i reads column i
    // + 2: "edDatum" column 2, "edZeitraumBis" column 7.
    for (std::size_t i = 0; i < std::size(kDetail); ++i)
        setItemText(*qbDetail, kDetail[i], m_grid->Cells(int(i) + 2, m_row));
}

void TqrDTCOKontrollkartenDruck::DoOutput()
{
    fill();
    m_seitenZeilen = 0;
}
