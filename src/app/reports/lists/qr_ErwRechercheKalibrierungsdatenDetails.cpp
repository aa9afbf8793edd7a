/*
 * Prints a three-column grid of number, description and value, one line per row and without a
 * title row to skip. NeedData copies the current row into m_texte and moves on, and the detail
 * hook prints from that copy. InitReport attaches both hooks, and SetGrid empties the copy
 * together with restarting the walk.
 */
#include "qr_ErwRechercheKalibrierungsdatenDetails.h"

#include "c1030c.h"
#include "customreport_p.h"

using namespace customreport;

void TqrErwRechercheKalibrierungsdatenDetails::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Erweiterte Recherche Kalibrierungsdatendetails [03027]"),
             TranslateText("DRO|VANA Erweiterte Recherche Kalibrierungsdaten"));
    qbTitel->FrameTop = qbTitel->FrameBottom = qbTitel->FrameLeft = qbTitel->FrameRight = true;
    label(qbTitel, QStringLiteral("laDetaildaten"), 6, 2, 200, 16, TranslateText("Detaildaten"),
          ReportFont(8, true));
    label(qbTitel, QStringLiteral("laZeitdarstellung"), 400, 2, 310, 16, {}, ReportFont(8),
          Qt::AlignRight | Qt::AlignVCenter);
    AddSpalte({"edLfdNr", 0, 2, 40, 0}, TranslateText("Nr."));
    AddSpalte({"edBezeichnung", 1, 50, 300, 0}, TranslateText("Bezeichnung"));
    AddSpalte({"edDaten", 2, 360, 350, 0}, TranslateText("Daten"));
    // Caption and numbers are both right-aligned, so the numbers line up by their last digit under
    // the caption.
    qbSpalten->Item(QStringLiteral("laedLfdNr"))->alignment = Qt::AlignRight | Qt::AlignVCenter;
    qbDetail->Item(QStringLiteral("edLfdNr"))->alignment = Qt::AlignRight | Qt::AlignTop;
    for (ReportItem &item : qbDetail->Items())
        item.font = ReportFont(8);
    qbDetail->Height = 16;
}

void TqrErwRechercheKalibrierungsdatenDetails::SetZeitdarstellung(int index)
{
    setItemText(*qbTitel, "laZeitdarstellung", Fahrerprotokoll::ZeitdarstellungText(index));
}

void TqrErwRechercheKalibrierungsdatenDetails::SetGrid(THStringGrid *grid)
{
    TqrListBasis::SetGrid(grid);
    for (QString &text : m_texte)
        text.clear();
}

void TqrErwRechercheKalibrierungsdatenDetails::InitReport()
{
    TqrListBasis::InitReport();
    Engine().BeforeReport = [this] {
        // Setting the same grid again drops the texts left from an earlier run.
        SetGrid(m_grid);
        m_bandZaehler = 0;
    };
    Engine().NeedData = [this] {
        // Every row from row 0 on prints.
        if (!m_grid || m_row >= m_grid->RowCount()) {
            for (QString &text : m_texte)
                text.clear();
            return false;
        }
        // The texts have to be copied before m_row moves on: when the band prints, m_row already
        // points to the following row.
        for (int c = 0; c < 3; ++c)
            m_texte[c] = m_grid->Cells(c, m_row);
        ++m_row;
        return true;
    };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &) {
        clearItems(band);
        ++m_bandZaehler;
        band.Color = zebra(m_bandZaehler);
        // A row without a number prints none of its texts, even if the other two cells are filled.
        // It has already been counted, so the shading goes on alternating after it.
        if (m_texte[0].isEmpty())
            return; // an empty shaded or white line
        band.Height = m_designHoehe;
        band.FrameTop = band.FrameBottom = false;
        setItemText(band, "edLfdNr", m_texte[0]);
        setItemText(band, "edBezeichnung", m_texte[1]);
        setItemText(band, "edDaten", m_texte[2]);
    };
}
