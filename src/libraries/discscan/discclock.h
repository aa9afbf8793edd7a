#pragma once

#include <QString>

#include <vector>

/**
 * The clock of the time strip: the 3600 columns of the day (24 seconds a column, column 0 at
 * 00:00), the angle of a time on the disc (12:00 at 0 degrees, 18:00 at 90), the day offset of
 * times after midnight of a section that crosses it, and the rounding of activity times to the
 * minimal activity duration. Times are day fractions; activity times are offsets from the
 * disc's date (time of day, plus 1 on the following day).
 */
namespace DiscEval {

/** Columns of the time strip. */
constexpr int Columns = 3600;

/** A time of day from hours, minutes, seconds and milliseconds, as a day fraction. */
double EncodeTime(int hours, int minutes, int seconds, int milliseconds = 0);

/** Splits a date-time into whole days and the time of day (milliseconds rounded). */
struct SplitTime
{
    long long Days = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    int Milliseconds = 0;
};
SplitTime Split(double value);

/** Time of day of a (fractional) column: minutes = column / 2.5 in single precision. */
double ColumnToTime(double column);

/** Column of a time: whole minutes (plus one above 30 s) times 2.5, halves to even; 1.0 gives
 * 3600. */
int TimeToColumn(double value);

/** Angle of a time of day on the disc, radians: 12:00 at 0, 18:00 at pi/2, 00:00 at pi. */
double AngleFromTime(double time);

/** Time of day of a disc angle (radians); not a number gives 0. */
double TimeFromAngle(double radians);

/** One evaluation section: absolute begin and end (disc date + time of day, + 1 past midnight). */
struct Section
{
    int index = 0;
    double startTime = 0.0;
    double endTime = 0.0;
    bool hasEnd = true; ///< false while the section is being created
};

/**
 * 1.0 when time of day x lies on the day after the disc's date: the sections end after
 * midnight (last end before the first begin, or beyond 1) and x lies before the first begin;
 * else 0. Without sections 0.
 */
double DayOffset(const std::vector<Section> &sections, double discDate, double x);

/** Rounds x to the second, then the minute, then cuts the minutes to a multiple of g. */
double RoundToGrid(int g, double x);

/** One activity of the evaluation table. */
struct Activity
{
    QString fldType;
    double fldStartTime = 0.0;
    double fldEndTime = 0.0;
    int fldKM = 0;
};

/**
 * Rounds begins and ends to the minimal activity duration g (minutes; nothing when 0), keeping
 * neighbouring rows contiguous and carrying each code's rounding error on; then deletes every
 * row of zero length (also when g is 0).
 */
void RoundActivityTimes(std::vector<Activity> &rows, int g);

} // namespace DiscEval
