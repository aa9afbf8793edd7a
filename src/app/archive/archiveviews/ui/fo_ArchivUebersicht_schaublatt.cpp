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

TfoSchaublattDetailansicht &TfoArchivUebersicht::Detailansicht()
{
    if (!m_detail)
        m_detail = TfoSchaublattDetailansicht::ForArchiveWindow(
            m_connection, *this, m_lokal,
            [this](int richtung, double datum) { return Navigiere(richtung, datum); });
    return *m_detail;
}

void TfoArchivUebersicht::ZeigeSchaublatt(int id, int modus, bool anzeigen)
{
    if (ShowStoredDisc([this]() -> TfoSchaublattDetailansicht & { return Detailansicht(); },
                       m_connection, m_lokal, id, modus, anzeigen, m_schaublatt))
        Auffrischen();
}

void TfoArchivUebersicht::ZeigeDateiAlsSB(int herkunft, const QString &pfad, bool anzeigen,
                                          double datum)
{
    if (pfad.isEmpty())
        return;
    ShowFileAsDisc(Detailansicht(), *this, m_lokal, herkunft, pfad, anzeigen, datum);
}

int TfoArchivUebersicht::Navigiere(int richtung, double datum)
{
    try {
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
        const ArchivAnzeige::TNavigation n =
            ArchivAnzeige::Navigiere(tage, 2, spalte, richtung, m_bereich == 0);
        if (n.Ergebnis == 0) {
            sgArchiv->setCurrentIndex(sgArchiv->model()->index(i.row(), n.Spalte));
            if (n.SchaublattID > 0)
                ZeigeSchaublatt(n.SchaublattID, 0, false);
            else if (!n.Datei.isEmpty())
                ZeigeDateiAlsSB(n.Herkunft, n.Datei, false, m_gitter->DatumVonSpalte(n.Spalte));
        }
        return n.Ergebnis;
    } catch (const std::exception &) {
        return -2;
    }
}
