/*
 * Shows the speed list of one day or of all days and moves through it. The window keeps its own
 * copy of the list state, fills the grid from it when shown and then goes to the start day.
 * Buttons and clicks ask the navigation function for the new row and the button states, then apply
 * both. Two positions are kept: the selected row, and the row from which the overspeed search goes
 * on.
 */
#include "fo_DTCOGeschwindigkeitsListeSK.h"

#include "c1030c.h"
#include "c1030c_view.h"

#include <QToolButton>

TfoDTCOGeschwindigkeitslisteSK::TfoDTCOGeschwindigkeitslisteSK(const SpeedListStateSK &daten,
                                                               const TEinstellungen &e,
                                                               QWidget *parent)
    : TfoSpeedListWindow(WindowSession(), parent, {26, 103, 51, 34}), m_daten(daten),
      m_einstellungen(e)
{
    setObjectName(QStringLiteral("foDTCOGeschwindigkeitslisteSK"));
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
    setWindowTitle(ErsetzeEditionsname(
        m_einstellungen.Edition, QStringLiteral("DRO|VANA-WebClient Geschwindigkeiten [02051]")));
    SetFehlerlisteAutoHide(true);
}

TfoDTCOGeschwindigkeitslisteSK::~TfoDTCOGeschwindigkeitslisteSK() = default;

void TfoDTCOGeschwindigkeitslisteSK::showEvent(QShowEvent *event)
{
    // The grid has to be filled before the start row is sought, because that search reads the
    // grid's rows.
    TfoSpeedListWindow::showEvent(event);
    FuelleListe();
    GeheZuStartdatum();
}

void TfoDTCOGeschwindigkeitslisteSK::FuelleListe()
{
    // The filter is read from the menu at each filling, so refilling the list is enough to apply a
    // change.
    m_daten.NurUeberschreitungen = pmListeNurKmH->isChecked();
    SetStatusText(m_daten.fill(*m_grid), 1);
    // The grid's content was replaced behind the view, so the view is reset to forget its old rows
    // and selection.
    sgDaten->reset();
}

void TfoDTCOGeschwindigkeitslisteSK::GeheZuStartdatum()
{
    waehle(m_daten.ErsteZeile(*m_grid), true);
    // The buttons follow from the selected row, so this comes after the selection.
    knoepfe(SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Klick, m_auswahl,
                                         m_grid->RowCount()));
}

// With `aktuell` false just the selection moves. The navigation buttons use that, so the overspeed
// search still starts from the row last clicked, found or set at the start.
void TfoDTCOGeschwindigkeitslisteSK::waehle(int zeile, bool aktuell)
{
    // A grid holding just its heading has a row count of 1, so no row passes and the selection
    // stays as it was.
    if (zeile < 1 || zeile >= m_grid->RowCount())
        return;
    m_auswahl = zeile;
    if (aktuell)
        m_zeile = zeile;
    sgDaten->selectRow(zeile);
    sgDaten->scrollTo(m_grid->index(zeile, 1), QAbstractItemView::PositionAtTop);
}

void TfoDTCOGeschwindigkeitslisteSK::knoepfe(const SpeedListStateSK::Zustand &z)
{
    sbAnfang->setEnabled(z.AnfangZurueck);
    sbZurueck->setEnabled(z.AnfangZurueck);
    sbWeiter->setEnabled(z.WeiterEnde);
    sbEnde->setEnabled(z.WeiterEnde);
}

void TfoDTCOGeschwindigkeitslisteSK::sbAnfangClick()
{
    const auto z = SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Anfang, m_auswahl,
                                                m_grid->RowCount());
    waehle(z.Zeile, false);
    knoepfe(z);
}

void TfoDTCOGeschwindigkeitslisteSK::sbZurueckClick()
{
    const auto z = SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Zurueck, m_auswahl,
                                                m_grid->RowCount());
    waehle(z.Zeile, false);
    knoepfe(z);
}

void TfoDTCOGeschwindigkeitslisteSK::sbWeiterClick()
{
    const auto z = SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Weiter, m_auswahl,
                                                m_grid->RowCount());
    waehle(z.Zeile, false);
    knoepfe(z);
}

void TfoDTCOGeschwindigkeitslisteSK::sbEndeClick()
{
    // With 5 rows this selects row 4; with the heading alone the result is row 0, which `waehle`
    // refuses.
    const auto z =
        SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Ende, m_auswahl, m_grid->RowCount());
    waehle(z.Zeile, false);
    knoepfe(z);
}

void TfoDTCOGeschwindigkeitslisteSK::sgDatenClick(int zeile)
{
    const auto z =
        SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Klick, zeile, m_grid->RowCount());
    // A click also sets the starting point of the overspeed search.
    waehle(z.Zeile, true);
    knoepfe(z);
}

void TfoDTCOGeschwindigkeitslisteSK::sbSearchKMHClick()
{
    const int r = SpeedListStateSK::NaechsteUeberschreitung(*m_grid, m_zeile);
    // -1 means that no row is over the limit; the selection then stays where it is.
    if (r > 0)
        waehle(r, true);
}

void TfoDTCOGeschwindigkeitslisteSK::FormResize()
{
    TfoSpeedListWindow::FormResize();
}
