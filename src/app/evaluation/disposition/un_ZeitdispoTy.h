#pragma once

// The records the driving and rest time disposition exchanges with its callers and its display.

#include "tu_hlibTy.h"

#include <QString>

#include <array>
#include <vector>

/** One weekly rest found by the disposition (a rest of at least 24 hours). */
struct TObjWRZ
{
    std::uint8_t Valid = 1;
    TDateTime Begin = 0;
    TDateTime End = 0;
    TDateTime Duration = 0;
    TDateTime Compensation = 0; // 45:00 minus the duration when reduced, else 0
    TDateTime Deadline = 0;     // end plus 21 days when reduced, else 0
    std::uint8_t Merged = 0;    // removed by the pruning of the list
    std::uint8_t Reduced = 0;   // shorter than 45:00
};

/** One violation met by the disposition. */
struct TRecVerstoss
{
    int Code = 0;
    TDateTime Begin = 0;
    TDateTime End = 0;
    TDateTime At = 0;
    TDateTime Soll = 0;
    TDateTime Ist = 0;
    QString Text;
};

using TVerstossArray = std::vector<TRecVerstoss>;

/** The driver a disposition is shown for. */
struct TRecFahrerInfo
{
    QString KartenNr;
    QString Nachname;
    QString Vorname;
    QString Anzeigename;
};

/** Number of slots of the limits record. */
inline constexpr int ZeitdispoSlotCount = 26;

/**
 * The limits record: durations (days) except the two counts. The slot order is the order of the
 * rule parameters 1000, 1010, 1020, 1100, 1110, 2000, 2010, 2020, 2022, 3000, 3030, 3020, 2030,
 * 3010, 3040, 3050, 3060, 3070, 9000, 4000, 4010, 4030, 5000, 5010, 5100, 5110.
 */
struct TRecUAWerte
{
    std::array<double, ZeitdispoSlotCount> Werte{};
};

/** Indexes of the limits record (zero based). */
enum ZeitdispoSlot : int {
    SlotDailyDriving = 0,     // 1000
    SlotExtendedDailyDriving, // 1010
    SlotExtensionsAllowed,    // 1020 (count)
    SlotUnused1100,           // 1100
    SlotUnused1110,           // 1110
    SlotBlockDriving,         // 2000
    SlotSplitBreakFirst,      // 2010
    SlotBreak,                // 2020
    SlotSplitBreakSecond,     // 2022
    SlotDailyRest,            // 3000
    SlotReducedDailyRest,     // 3030
    SlotUnused3020,           // 3020
    SlotSplitDailyRestFirst,  // 2030
    SlotSplitDailyRestSecond, // 3010
    SlotReductionsAllowed,    // 3040 (count)
    SlotUnused3050,           // 3050
    SlotReferencePeriod,      // 3060
    SlotReferencePeriodTeam,  // 3070
    SlotTeamSingleTolerance,  // 9000
    SlotWeeklyRest,           // 4000
    SlotReducedWeeklyRest,    // 4010
    SlotWeeklyRestLatest,     // 4030
    SlotWeeklyDriving,        // 5000
    SlotTwoWeekDriving,       // 5010
    SlotUnused5100,           // 5100
    SlotUnused5110            // 5110
};

/** The rule parameter number of each slot, in slot order. */
inline constexpr std::array<int, ZeitdispoSlotCount> ZeitdispoSlotParameters = {
    1000, 1010, 1020, 1100, 1110, 2000, 2010, 2020, 2022, 3000, 3030, 3020, 2030,
    3010, 3040, 3050, 3060, 3070, 9000, 4000, 4010, 4030, 5000, 5010, 5100, 5110};
