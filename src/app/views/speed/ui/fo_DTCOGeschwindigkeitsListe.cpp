/*
 * Shows the segments of the opener's range as rows to step through, to filter and to search for
 * overspeeds. SpeedListState fills the grid and works out target rows and button states, while the
 * window adds the symbols and the selection. Every navigation method ends in choose, which keeps
 * m_zeile, the selected row and the buttons in step.
 */
#include "fo_DTCOGeschwindigkeitsListe.h"

#include "C2000C_paint.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "tu_hcomplib_text.h"

#include <QPainter>
#include <QToolButton>

namespace {

/**
 * The window's strip of seven event symbols, 16 pixels each; the list shows the seventh, the
 * overspeed symbol, in column 0 of an overspeed row.
 */
const QImage &imEventBmp()
{
    // Built once on first use and never destroyed before the program ends, so grid cells may keep
    // its address. The symbol is drawn at x = 6 * 16 = 96; the six places before it stay
    // transparent.
    static const QImage strip = [] {
        QImage bild(7 * 16, 16, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.drawImage(QRect(SpeedListState::UeberschreitungSymbol * 16, 0, 16, 16),
                    SymbolImage(QStringLiteral("SPEEDVIOLATION")));
        return bild;
    }();
    return strip;
}

} // namespace

TfoDTCOGeschwindigkeitsliste::TfoDTCOGeschwindigkeitsliste(const WindowSession &session,
                                                           const SpeedListState &daten,
                                                           QWidget *parent)
    : TfoSpeedListWindow(session, parent), m_daten(daten)
{
    setObjectName(QStringLiteral("foDTCOGeschwindigkeitsliste"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Geschwindigkeiten")) +
                   QStringLiteral(" [02051]"));
}

TfoDTCOGeschwindigkeitsliste::~TfoDTCOGeschwindigkeitsliste() = default;

void TfoDTCOGeschwindigkeitsliste::FuelleListe()
{
    m_daten.NurUeberschreitungen = pmListeNurKmH->isChecked();
    SetStatusText(m_daten.fill(*m_grid), 1);
    // Turns the tag that fill left in column 0 into a picture. The other rows are reset
    // explicitly, so no symbol of an earlier filling remains on them.
    for (int r = 1; r < m_grid->RowCount(); ++r) {
        THColumnInfo *symbol = m_grid->GetCell(0, r);
        const bool ueber = symbol->Tag == SpeedListState::UeberschreitungSymbol;
        symbol->Graphic = ueber ? &imEventBmp() : nullptr;
        symbol->PictureCount = ueber ? 7 : 0;
    }
    m_grid->Repaint();
}

void TfoDTCOGeschwindigkeitsliste::showEvent(QShowEvent *event)
{
    // The list is filled before the first row is chosen, because ErsteZeile searches the rows of
    // the grid.
    TfoSpeedListWindow::showEvent(event);
    FuelleListe();
    choose(m_daten.ErsteZeile(*m_grid));
}

// Ignores the header row and anything past the last row, leaving selection and buttons as they
// were. Callers can therefore pass a computed row unchecked.
void TfoDTCOGeschwindigkeitsliste::choose(int zeile)
{
    if (zeile < 1 || zeile >= m_grid->RowCount())
        return;
    m_zeile = zeile;
    sgDaten->selectRow(zeile);
    sgDaten->scrollTo(m_grid->index(zeile, 1), QAbstractItemView::PositionAtTop);
    const auto b = SpeedListState::Navigation(zeile, m_grid->RowCount());
    sbAnfang->setEnabled(b.Anfang);
    sbZurueck->setEnabled(b.Zurueck);
    sbWeiter->setEnabled(b.Weiter);
    sbEnde->setEnabled(b.Ende);
}

void TfoDTCOGeschwindigkeitsliste::sbAnfangClick()
{
    choose(1);
}

void TfoDTCOGeschwindigkeitsliste::sbZurueckClick()
{
    if (m_zeile > 1)
        choose(m_zeile - 1);
}

void TfoDTCOGeschwindigkeitsliste::sbWeiterClick()
{
    // On the last row this passes RowCount, which choose rejects.
    choose(m_zeile + 1);
}

void TfoDTCOGeschwindigkeitsliste::sbEndeClick()
{
    choose(m_grid->RowCount() - 1);
}

void TfoDTCOGeschwindigkeitsliste::sbSearchKMHClick()
{
    // Without any overspeed the result is -1 and the selection stays.
    const int r = SpeedListState::NaechsteUeberschreitung(*m_grid, m_zeile);
    if (r > 0)
        choose(r);
}

void TfoDTCOGeschwindigkeitsliste::sgDatenClick(int zeile)
{
    choose(zeile);
}
