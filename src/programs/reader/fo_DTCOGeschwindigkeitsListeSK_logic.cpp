#include "fo_DTCOGeschwindigkeitsListeSK_logic.h"

#include "c1030c.h"
#include "fo_DTCOGeschwindigkeitsListe_logic.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <cmath>

QString SpeedListStateSK::fill(THStringGrid &grid)
{
    // The same grid as the main program's speed list, filtered by day instead of by range.
    SpeedListState leer;
    leer.fill(grid);
    Ueberschreitungen = 0;
    EintraegeTag = 0;
    if (!Laeufe)
        return QStringLiteral(">> 0/0");
    int zeile = 0;
    for (const auto &[key, lauf] : *Laeufe) {
        if (Starttag != 0 && std::floor(lauf.Start) != std::floor(Starttag))
            continue;
        ++EintraegeTag;
        const bool ueber = lauf.Wert > Geschwindigkeitsgrenze;
        if (NurUeberschreitungen && !ueber)
            continue;
        ++zeile;
        grid.SetRowCount(std::max(2, zeile + 1));
        if (ueber)
            ++Ueberschreitungen;
        THColumnInfo *symbol = grid.GetCell(0, zeile);
        symbol->Tag = ueber ? SpeedListState::UeberschreitungSymbol : -1;
        symbol->PictureIndex = ueber ? SpeedListState::UeberschreitungSymbol : -1;
        grid.SetCells(1, zeile, FormatDateTimePattern(GetDatumZeitSekFormat(), lauf.Start));
        grid.SetCells(2, zeile, FormatDateTimePattern(GetZeitSekFormat(), lauf.Dauer));
        grid.SetCells(3, zeile, QString::number(std::int64_t(lauf.Wert)));
        grid.GetCell(2, zeile)->Alignment = 2;
        grid.GetCell(3, zeile)->Alignment = 1;
        grid.SetRowObject(zeile, const_cast<TGeschwObj *>(&lauf));
    }
    return QStringLiteral(">> %1/%2").arg(Ueberschreitungen).arg(EintraegeTag);
}

int SpeedListStateSK::ErsteZeile(const THStringGrid &grid) const
{
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (const auto *l = grid.RowObject<TGeschwObj>(r); l && l->Start >= Starttag)
            return r;
    }
    return 1;
}

int SpeedListStateSK::NaechsteUeberschreitung(const THStringGrid &grid, int zeile)
{
    return SpeedListState::NaechsteUeberschreitung(grid, zeile);
}

SpeedListStateSK::Zustand SpeedListStateSK::Navigation(Knopf knopf, int zeile, int zeilen)
{
    Zustand z;
    const int letzte = zeilen - 1;
    switch (knopf) {
    case Knopf::Anfang:
        z.Zeile = 1;
        z.AnfangZurueck = false;
        z.WeiterEnde = zeilen > 2;
        break;
    case Knopf::Zurueck:
        z.Zeile = zeile > 1 ? zeile - 1 : zeile;
        z.AnfangZurueck = z.Zeile > 0;
        z.WeiterEnde = zeilen > 2;
        break;
    case Knopf::Weiter:
        z.Zeile = zeile < letzte ? zeile + 1 : zeile;
        z.AnfangZurueck = zeilen > 1;
        z.WeiterEnde = z.Zeile < letzte;
        break;
    case Knopf::Ende:
        z.Zeile = letzte;
        z.AnfangZurueck = true;
        z.WeiterEnde = false;
        break;
    case Knopf::Klick:
        z.Zeile = zeile;
        z.AnfangZurueck = zeile > 1;
        z.WeiterEnde = zeile < letzte;
        break;
    }
    return z;
}
