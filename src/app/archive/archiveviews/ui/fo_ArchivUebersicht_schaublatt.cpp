// The archive overview's chart-disc entries: stored discs and downloaded days shown in the
// detail view, which pages along the overview's current row.

#include "fo_ArchivUebersicht.h"

#include "archive_day_actions.h"
#include "archivtaggrid.h"
#include "fo_ArchivUebersicht_logic.h"
#include "fo_SchaublattDetailansicht.h"
#include "fo_SchaublattDetailansicht_logic.h"
#include "un_SBTypes.h"

#include <QTableView>

int TfoArchivUebersicht::navigate(int richtung, double datum)
{
    const QModelIndex i = sgArchiv->currentIndex();
    const int daten = i.isValid() ? i.row() - 1 : -1;
    const int spalte = m_gitter->SpalteVonDatum(datum);
    if (daten < 0 || daten >= int(m_gitter->Zeilen.size()) || spalte < 2 ||
        spalte >= m_gitter->Spalten())
        return 0;
    const TUebersichtZeile &zeile = m_gitter->Zeilen[std::size_t(daten)];
    std::vector<const TObjTag *> tage(std::size_t(m_gitter->Spalten()), nullptr);
    for (int c = 2; c < m_gitter->Spalten() && c < int(zeile.Zellen.size()); ++c)
        tage[std::size_t(c)] = zeile.Zellen[std::size_t(c)].Tag.get();
    return navigateRow(tage, i.row(), spalte, richtung,
                       [this](int c) { return m_gitter->DatumVonSpalte(c); });
}
