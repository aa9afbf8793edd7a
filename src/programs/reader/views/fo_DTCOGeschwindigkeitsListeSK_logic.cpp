/*
 * Decides what the reduced reader's speed list contains and where its buttons lead, without
 * touching a window. Filling and searching are passed to the main program's speed list, with a
 * filter by day in place of a range. Navigation is a pure function of button, row and row count.
 */
#include "fo_DTCOGeschwindigkeitsListeSK_logic.h"

#include "c1030c.h"
#include "fo_DTCOGeschwindigkeitsListe_logic.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <cmath>

QString SpeedListStateSK::fill(THStringGrid &grid)
{
    // The same grid as the main program's speed list, filtered by day instead of by range.
    return SpeedListState::fillWith(
        grid, Laeufe, Geschwindigkeitsgrenze, NurUeberschreitungen,
        [this](const TGeschwObj &lauf) {
            // The whole part of a date value is the day: with a start day of 45000, an entry at
            // 45000.75 is listed and one at 45001.0 is not.
            return Starttag == 0 || std::floor(lauf.Start) == std::floor(Starttag);
        },
        Ueberschreitungen, EintraegeTag);
}

int SpeedListStateSK::ErsteZeile(const THStringGrid &grid) const
{
    return SpeedListState::ErsteZeileAb(grid, Starttag);
}

int SpeedListStateSK::NaechsteUeberschreitung(const THStringGrid &grid, int zeile)
{
    return SpeedListState::NaechsteUeberschreitung(grid, zeile);
}

SpeedListStateSK::Zustand SpeedListStateSK::Navigation(Knopf knopf, int zeile, int zeilen)
{
    Zustand z;
    // Row 0 is the heading, so with 5 rows the entries are rows 1 to 4.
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
