#pragma once

// What the reduced reader's speed list lists and how it moves, without the window: the entries
// of one day (or of all days), the overspeed marks and their filter, the first row of the start
// day, the overspeed search and the navigation buttons.

#include "fr_FEDateiLesen_logic.h"

#include <QString>

#include <cstdint>

class THStringGrid;

/** The speed list of the reduced reader. */
class SpeedListStateSK
{
public:
    const TGeschwLaufListe *Laeufe = nullptr;
    std::int32_t Geschwindigkeitsgrenze = 90;
    /** 0 for all days, else the day listed. */
    TDateTime Starttag = 0;
    bool NurUeberschreitungen = false;

    int Ueberschreitungen = 0;
    int EintraegeTag = 0;

    /** Fills the grid; returns the status text ">> overspeeds/entries of the day". */
    QString fill(THStringGrid &grid);
    /** The first row whose entry begins at or after the start day; 1 when none. */
    int ErsteZeile(const THStringGrid &grid) const;
    /** The next overspeed row after `zeile`, once more from the first; -1 when none. */
    static int NaechsteUeberschreitung(const THStringGrid &grid, int zeile);

    enum class Knopf { Anfang, Zurueck, Weiter, Ende, Klick };
    struct Zustand
    {
        int Zeile = 1;
        bool AnfangZurueck = false;
        bool WeiterEnde = false;
    };
    /** The row selected after a button (or a click on `zeile`) and the enabled buttons. */
    static Zustand Navigation(Knopf knopf, int zeile, int zeilen);
};
