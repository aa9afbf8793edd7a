#pragma once

// What the expense protocol window decides and computes without a window: its 34 columns, the
// holiday rule, the day values built from the day pieces, the grid rows with their sums and
// the duration texts in hours and hundredths.

#include "customer_day_rows.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "un_DruckTypes.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class THStringGrid;
struct TRecUniEreignis;

/** The 34 columns of the expense protocol's grid. */
const std::vector<TRecGridColumn> &BrackwellSpalten();

/**
 * A duration as hours and hundredths of an hour, "%2.1d:%2.2d": 8 h 30 min gives " 8:50",
 * 45 min " 0:75" (the minutes times 1.66665, rounded half up to two places, fraction dropped).
 */
QString FormatIndustrieDauer(TDateTime dauer);

/**
 * The duration of grid column 8..31 of an expense day value (span, rest, the night, Sunday and
 * holiday amounts, totals and supplements in column order); 0 for other columns.
 */
TDateTime BrackwellWert(const TRecSpesenTageswert &wert, int spalte);

/** Whether grid column `spalte` shows its value only above zero (Sunday and holiday amounts). */
bool BrackwellNurPositiv(int spalte);

/** The holiday options of the selection. */
struct BrackwellFeiertage
{
    bool RegionGewaehlt = false; ///< "Feiertagsregion" ticked: its region for every driver
    int Region = 0;
    int Bayern = 0;  ///< region "D_BAYERN": drivers of group 1 "1"
    int Sachsen = 0; ///< region "D_SACHSEN": drivers of group 1 "2"
};

/**
 * The expense protocol's day values: the pieces of one driver and day are gathered into a
 * day value; a change of card number or day writes the finished one as a grid row.
 */
class BrackwellProtocol final : public CustomerDayRows<TObjSpesenTageswert>
{
public:
    BrackwellFeiertage Feiertage;
    /** Whether a day is a holiday of a region (the window's holiday calendar). */
    std::function<bool(int region, TDateTime tag)> IsFeiertag;

    /** Builds the grid's header row and columns (an empty grid of two rows). */
    static void InitGrid(THStringGrid &grid);
    /** Takes one day piece (public for the tests of the rules). */
    void AddTageswertTeil(const TRecUniEreignis &piece, THStringGrid *grid) override;
    /** Starts a new run: no rows, no pending day value, the previous-kind state -1. */
    void Clear() override;

protected:
    void initGrid(THStringGrid &grid) override { InitGrid(grid); }
    void AddZeile(THStringGrid *grid) override;

private:
    bool holiday(const TRecUniEreignis &piece) const;

    int m_vorherigeArt = -1;
};
