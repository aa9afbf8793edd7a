/*
 * Converts between day fractions, strip columns and disc angles, and rounds activity times to a
 * grid of minutes. Most conversions take a time apart with Split or put one together with
 * EncodeTime, so the rounding to milliseconds happens in one place. TimeToColumn and RoundToGrid
 * carry whole days along, whereas AngleFromTime looks at the time of day alone. The functions
 * share no state, but RoundActivityTimes needs its rows in time order, because a row may take over
 * the rounded end of the row before it.
 */
#include "discclock.h"

#include <algorithm>
#include <cmath>

namespace DiscEval {

namespace {

constexpr double MillisecondsADay = 86400000.0;
constexpr double OneMinute = 1.0 / 1440.0;

} // namespace

double EncodeTime(int hours, int minutes, int seconds, int milliseconds)
{
    return (((hours * 60.0 + minutes) * 60.0 + seconds) * 1000.0 + milliseconds) / MillisecondsADay;
}

// Flooring keeps the time of day non-negative for negative values too: -0.25 gives day -1 and
// 18:00. A value that is not finite gives zeros throughout.
SplitTime Split(double value)
{
    SplitTime t;
    // Far beyond any disc's day (a damaged record) the value is held at 100000 days.
    if (!std::isfinite(value))
        return t;
    value = std::clamp(value, -1.0e5, 1.0e5);
    double days = std::floor(value);
    long long ms = std::llround((value - days) * MillisecondsADay);
    if (ms >= static_cast<long long>(MillisecondsADay)) { // rounded up to the next midnight
        ms -= static_cast<long long>(MillisecondsADay);
        days += 1.0;
    }
    t.Days = static_cast<long long>(days);
    t.Hours = static_cast<int>(ms / 3600000);
    t.Minutes = static_cast<int>(ms / 60000 % 60);
    t.Seconds = static_cast<int>(ms / 1000 % 60);
    t.Milliseconds = static_cast<int>(ms % 1000);
    return t;
}

// Column 1 is 0.4 minutes, so 00:00:24; column 3600 reaches hour 24 and wraps to 00:00. No more
// than one day is taken off.
double ColumnToTime(double column)
{
    const float minutes = static_cast<float>(column) / 2.5F;
    const long whole = static_cast<long>(std::floor(minutes));
    long h = whole / 60;
    if (h >= 24)
        h -= 24;
    const long m = whole % 60;
    const double fraction = static_cast<double>(minutes) - static_cast<double>(whole);
    long s = std::lrint(fraction * 60.0);
    if (s > 59)
        s = 59;
    return EncodeTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s));
}

int TimeToColumn(double value)
{
    const SplitTime t = Split(value);
    long long minutes = t.Days * 1440 + t.Hours * 60 + t.Minutes;
    if (t.Seconds > 30)
        ++minutes;
    // 00:01 is 2.5 columns and gives 2, while 00:03 is 7.5 columns and gives 8.
    return static_cast<int>(std::lrint(2.5 * static_cast<double>(minutes))); // halves to even
}

double AngleFromTime(double time)
{
    const SplitTime t = Split(time);
    // Morning hours count as the second half of the turn, which keeps the angle from going
    // negative: 06:00 gives (360 - 720 + 1440) / 4 = 270 degrees.
    const double degrees =
        (t.Hours * 60 + t.Minutes - 720 + t.Seconds / 60.0 + (t.Hours < 12 ? 1440 : 0)) / 4.0;
    return degrees * M_PI / 180.0;
}

double TimeFromAngle(double radians)
{
    if (!std::isfinite(radians))
        return 0.0;
    float degrees = static_cast<float>(radians * 180.0 / M_PI);
    // A single turn is added, so an angle still negative after it, or one of 360 degrees and more,
    // falls into the midnight case below.
    if (degrees < 0.0F)
        degrees += 360.0F;
    const float minutes = degrees * 4.0F;
    if (!(minutes >= 0.0F) || minutes >= 1440.0F)
        return 0.0; // a conversion error gives midnight
    const long whole = static_cast<long>(std::floor(minutes));
    long h = whole / 60;
    h = h < 12 ? h + 12 : h - 12;
    const long m = whole % 60;
    long s = std::lrint((static_cast<double>(minutes) - static_cast<double>(whole)) * 60.0);
    if (s > 59)
        s = 59;
    return EncodeTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s));
}

double DayOffset(const std::vector<Section> &sections, double discDate, double x)
{
    if (sections.empty())
        return 0.0;
    const double a = sections.front().startTime - discDate;
    const double c = sections.back().endTime - discDate;
    // With sections from 20:00 to 04:00, x = 02:00 lies before the first begin and gives 1, x =
    // 22:00 gives 0.
    return (c < a || c > 1.0) && a > x ? 1.0 : 0.0;
}

double RoundToGrid(int g, double x)
{
    const SplitTime t = Split(x);
    long long days = t.Days;
    int h = t.Hours;
    int m = t.Minutes;
    int s = t.Seconds;
    // 12:59:59.6 becomes second 60, then minute 60, then 13:00. Seconds are dropped from the
    // result, so 60 needs no carry of its own.
    if (t.Milliseconds >= 500)
        ++s;
    if (s >= 30)
        ++m;
    if (m >= 60) {
        m -= 60;
        ++h;
    }
    if (h >= 24) {
        h -= 24;
        ++days;
    }
    if (g > 0)
        m -= m % g;
    return static_cast<double>(days) + EncodeTime(h, m, 0);
}

namespace {

int CarrySlot(const QString &code)
{
    const QString upper = code.toUpper();
    if (upper == QLatin1String("LZ"))
        return 0;
    if (upper == QLatin1String("BZ"))
        return 1;
    if (upper == QLatin1String("SO"))
        return 2;
    if (upper == QLatin1String("PA"))
        return 3;
    return 4;
}

} // namespace

void RoundActivityTimes(std::vector<Activity> &rows, int g)
{
    if (g > 0) {
        double carry[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
        double previousEnd = 0.0;
        double previousRoundedEnd = 0.0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Activity &row = rows[i];
            const double b = row.fldStartTime;
            const double e = row.fldEndTime;
            double &c = carry[CarrySlot(row.fldType)];
            double begin = 0.0;
            // A begin within a minute of the previous end joins it, so rows stay contiguous.
            if (i > 0 && std::fabs(previousEnd - b) <= OneMinute) {
                begin = previousRoundedEnd;
            } else {
                begin = RoundToGrid(g, b);
                c += b - begin;
            }
            double end = RoundToGrid(g, e + c);
            if (begin > end)
                end = begin;
            // The carry is what rounding took from this code so far. With g = 5, 08:00 to 08:07
            // ends at 08:05 and leaves 2 minutes; a later row of the same code from 08:20 to 08:24
            // is then rounded from 08:26 and ends at 08:25.
            c = e - end;
            row.fldStartTime = begin;
            row.fldEndTime = end;
            previousEnd = e;
            previousRoundedEnd = end;
        }
    }
    std::erase_if(rows, [](const Activity &row) { return row.fldEndTime == row.fldStartTime; });
}

} // namespace DiscEval
