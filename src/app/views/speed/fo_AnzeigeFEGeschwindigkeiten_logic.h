#pragma once

// What the speed data window shows, without the window: the available and the chosen period,
// the period checks, runs of constant speed of the detailed speed with the driver of the driver
// slot, and the 11 columns of the grid that the export dialog writes.

#include "tu_hlibTy.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class THStringGrid;
class TObjDTCO;
class TObjGeschwindigkeitsEreignis;

/** A period check's finding: the message number and whether it concerns the "to" field. */
struct SpeedDataFehler
{
    int Nummer = 0;
    bool Bis = false;
};

class SpeedDataState
{
public:
    SpeedDataState();
    ~SpeedDataState();
    void SetDTCO(TObjDTCO *dtco);
    /** The available period of the detailed speed and the default selection (last 15 min). */
    TDateTime VerfuegbarVon = 0;
    TDateTime VerfuegbarBis = 0;
    TDateTime Von = 0;
    TDateTime Bis = 0;

    /** Messages 174, 175 and 172 in this order; empty when the period is fine. */
    std::vector<SpeedDataFehler> CheckPlausibilitaet() const;
    /** Collects the runs of [Von, Bis]. */
    void SammleLaeufe();
    const std::vector<std::unique_ptr<TObjGeschwindigkeitsEreignis>> &Laeufe() const
    {
        return m_laeufe;
    }
    /** The 11 columns: header in row 0, one row per run. */
    void FuelleGrid(THStringGrid &grid) const;
    /** Column captions, widths in letters "M", alignments and cell kinds. */
    struct Spalte
    {
        const char *Caption;
        int Breite;
        std::uint8_t Ausrichtung;
        std::uint8_t Art;
    };
    static const Spalte Spalten[11];

private:
    void Fahrer(TObjGeschwindigkeitsEreignis &lauf) const;

    TObjDTCO *m_dtco = nullptr;
    std::vector<std::unique_ptr<TObjGeschwindigkeitsEreignis>> m_laeufe;
};
