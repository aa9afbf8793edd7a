#pragma once

// Date-times (days since 30 Dec 1899) as whole milliseconds, for cutting events at midnight
// and comparing them to the minute without rounding drift.

#include "tu_hlibTy.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>

namespace DayClock {

constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kMsPerMinute = 60000;

/** The date-time as whole milliseconds since the start of the calendar. */
inline std::int64_t toMs(TDateTime value)
{
    return std::llround(value * double(kMsPerDay));
}

inline TDateTime fromMs(std::int64_t ms)
{
    return double(ms) / double(kMsPerDay);
}

/** a / b rounded towards minus infinity (b > 0). */
inline std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

/** The day of a date-time (its whole days, also before the start of the calendar). */
inline int dayNumber(TDateTime value)
{
    return int(floorDiv(toMs(value), kMsPerDay));
}

} // namespace DayClock

/** Appends "yyyymmddhhnn" of a date-time, computed without a calendar object (per event). */
void AppendMinuteStamp(QByteArray &key, TDateTime value);
/** The whole minutes of a time since the start of the calendar, as the minute stamp counts. */
std::int64_t MinuteOf(TDateTime value);
