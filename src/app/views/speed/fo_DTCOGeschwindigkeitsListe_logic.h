#pragma once

// What the speed list window lists and how it moves, without the window: the segments of a run
// list inside the diagram's range, the overspeed marks, the counts of the status text, the
// first row shown, the search for the next overspeed and the enabled navigation buttons.

#include "fr_FEDateiLesen_logic.h"

#include <QString>

#include <cstdint>
#include <functional>

class THStringGrid;

/** The speed list of the segments a speed diagram shows. */
class SpeedListState
{
public:
    /** Handed over by the opener. */
    const TGeschwLaufListe *Laeufe = nullptr;
    std::int32_t Geschwindigkeitsgrenze = 90;
    TDateTime Von = 0;
    TDateTime Bis = 0;
    /** "nur Geschwindigkeitsüberschreitungen" ticked. */
    bool NurUeberschreitungen = false;

    /** The rows listed by the last fill that are overspeeds, and the segments in range. */
    int Ueberschreitungen = 0;
    int ImBereich = 0;
    /** The grid's tag of an overspeed row in column 0 (the seventh event symbol). */
    static constexpr int UeberschreitungSymbol = 6;

    /** Fills the grid (headers in row 0, rows from 1); returns the status text ">> n/m". */
    QString fill(THStringGrid &grid);
    /**
     * Fills the grid with the segments of `laeufe` that `passt` lets through: each one counted
     * in `gezeigt`, listed unless only overspeeds are asked for and it is none; `ueberschreitungen`
     * counts the overspeeds listed. Returns the status text ">> overspeeds/segments let through".
     */
    static QString fillWith(THStringGrid &grid, const TGeschwLaufListe *laeufe, std::int32_t grenze,
                            bool nurUeberschreitungen,
                            const std::function<bool(const TGeschwObj &)> &passt,
                            int &ueberschreitungen, int &gezeigt);
    /** The first row whose segment begins at or after the range begin; 1 when none. */
    int ErsteZeile(const THStringGrid &grid) const;
    /** The first row whose segment begins at or after `ab`; 1 when none. */
    static int ErsteZeileAb(const THStringGrid &grid, TDateTime ab);
    /** The next overspeed row after `zeile`, starting once more at row 1; -1 when none. */
    static int NaechsteUeberschreitung(const THStringGrid &grid, int zeile);
    /** Which navigation buttons are enabled with the row selected. */
    struct Buttons
    {
        bool Anfang = false;
        bool Zurueck = false;
        bool Weiter = false;
        bool Ende = false;
    };
    static Buttons Navigation(int zeile, int zeilen);
};
