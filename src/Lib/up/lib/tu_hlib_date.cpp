// Dates, calendar, tachograph time, durations and UTC/local time of the general helper unit.
#include "tu_hlib.h"
#include "tu_hlib_p.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace {

// Two scales of whole milliseconds are in use below: one counted from serial 0 (30 December 1899),
// which ToInstantMs and FromInstantMs work on, and the Unix one counted from 1970. UnixEpochMs is
// the distance between them, and a value has to be moved across before it meets a value of the
// other scale.
constexpr std::int64_t MsPerDay = 86400000;
constexpr std::int64_t JulianDayOfZero = 2415019; // 30 December 1899
// The limits match the years 1 to 9999 that EncodeDateTime accepts; SplitDate and DaySerial refuse
// days outside them.
constexpr std::int64_t FirstSerial = -693593;     // 1 January 0001
constexpr std::int64_t LastSerial = 2958465;      // 31 December 9999
constexpr std::int64_t UnixEpochMs = 25569 * MsPerDay;

// Rounds the quotient down, where the language rounds towards zero. For a = -1 and b = 86400000
// the plain quotient is 0, here it is -1, so an instant just before serial 0 falls on the day
// before it and the rest a - q * b stays between 0 and b - 1 for a positive b.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Splits a value into calendar date and milliseconds since midnight, 0 to 86399999. On a false
// return for an unusable value or a day out of range, date and msOfDay keep what they held.
bool SplitDate(TDateTime value, QDate &date, std::int64_t &msOfDay)
{
    std::int64_t ms = 0;
    if (!hlib::ToInstantMs(value, ms))
        return false;
    const std::int64_t serial = FloorDiv(ms, MsPerDay);
    if (serial < FirstSerial || serial > LastSerial)
        return false;
    date = QDate::fromJulianDay(serial + JulianDayOfZero);
    msOfDay = ms - serial * MsPerDay;
    return date.isValid();
}

// Whole-day serial of a date-time (the day it falls on), or false.
bool DaySerial(TDateTime value, std::int64_t &serial)
{
    std::int64_t ms = 0;
    if (!hlib::ToInstantMs(value, ms))
        return false;
    // serial is written even when the day is out of range and false is returned, so callers have
    // to test the result before using it.
    serial = FloorDiv(ms, MsPerDay);
    return serial >= FirstSerial && serial <= LastSerial;
}

// An empty part and one that is no number both give the default. A negative number passes, so
// range checks are left to the caller.
int NumberOrDefault(const QString &part, int def)
{
    if (part.isEmpty())
        return def;
    bool ok = false;
    const int v = part.toInt(&ok);
    return ok ? v : def;
}

} // namespace

namespace hlib {

// Turns a date-time into a linear count of milliseconds from serial 0. In a negative value the
// fraction still counts forward from midnight: -1.25 is day -1 at 06:00, so total is -108000000,
// day -1, time 21600000 and ms -64800000. Date arithmetic has to go through this count, because
// adding to a negative double directly would move its time of day the wrong way.
bool ToInstantMs(TDateTime value, std::int64_t &ms)
{
    // The bound lies a little above the last serial 2958465 and keeps the product below far inside
    // 64 bits; NaN and infinity are refused before llround sees them.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return false;
    const std::int64_t total = std::llround(value * double(MsPerDay));
    const std::int64_t day = total / MsPerDay; // truncated, like the class library
    const std::int64_t time = (total < 0 ? -total : total) % MsPerDay;
    ms = day * MsPerDay + time;
    return true;
}

// The inverse of ToInstantMs. For -64800000 the floored day is -1 and the time 21600000, a quarter
// of a day, which is subtracted for negative days and gives -1.25 again.
TDateTime FromInstantMs(std::int64_t ms)
{
    const std::int64_t day = FloorDiv(ms, MsPerDay);
    const std::int64_t time = ms - day * MsPerDay;
    const double t = double(time) / double(MsPerDay);
    return day >= 0 ? double(day) + t : double(day) - t;
}

} // namespace hlib

// Returns 0 for impossible parts, which is also the valid value of 30 December 1899 00:00; a
// caller that must tell the two apart has to pass ok.
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec,
                         bool *ok)
{
    const QDate d(year, month, day);
    const bool valid = year >= 1 && year <= 9999 && d.isValid() && hour >= 0 && hour < 24 &&
                       minute >= 0 && minute < 60 && second >= 0 && second < 60 && msec >= 0 &&
                       msec < 1000;
    if (ok)
        *ok = valid;
    if (!valid)
        return 0;
    const std::int64_t serial = d.toJulianDay() - JulianDayOfZero;
    const std::int64_t time = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    return hlib::FromInstantMs(serial * MsPerDay + time);
}

// Returns false for a value without a calendar date and then leaves the output arguments as they
// were, so they must not be read after a failure.
bool DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &minute,
                    int &second, int &msec)
{
    QDate d;
    std::int64_t t = 0;
    if (!SplitDate(value, d, t))
        return false;
    year = d.year();
    month = d.month();
    day = d.day();
    hour = int(t / 3600000);
    minute = int(t / 60000 % 60);
    second = int(t / 1000 % 60);
    msec = int(t % 1000);
    return true;
}

// Takes over the date and clock reading as the QDateTime shows them, in whatever zone it carries,
// without converting; an invalid one gives 0.
TDateTime QDateTimeToDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return 0;
    const QDate d = value.date();
    const QTime t = value.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

// The reading is handed over unchanged as local time, and a value outside the years 1 to 9999
// gives an invalid QDateTime.
QDateTime DateTimeToQDateTime(TDateTime value)
{
    QDate d;
    std::int64_t t = 0;
    if (!SplitDate(value, d, t))
        return QDateTime();
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(t)));
}

TDateTime Now()
{
    // The local zone's offset is asked once per minute of UTC: a zone changes its offset only
    // at a whole minute, and every question costs a look at the zone file. Per thread, so that
    // threads share nothing.
    thread_local std::int64_t minute = std::numeric_limits<std::int64_t>::min();
    thread_local std::int64_t offsetMs = 0;
    const std::int64_t utc = QDateTime::currentMSecsSinceEpoch();
    const std::int64_t thisMinute = FloorDiv(utc, 60000);
    // The initial value of minute equals no real minute, so the first call in each thread fetches
    // the offset. Comparing for inequality also refreshes it when the system clock is set back.
    if (thisMinute != minute) {
        offsetMs = std::int64_t(QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc()) * 1000;
        minute = thisMinute;
    }
    return hlib::FromInstantMs(UnixEpochMs + utc + offsetMs);
}

// ---------------------------------------------------------------------------------------------

QString DateTimeToStampStr(TDateTime value)
{
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(value, y, m, d, h, n, s, z))
        return QString();
    // Milliseconds are cut off, not rounded, so 23:59:59.900 stays on its second and its day.
    return QString::asprintf("%04d%02d%02d%02d%02d%02d", y, m, d, h, n, s);
}

QString DateToStampStr(TDateTime value)
{
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(value, y, m, d, h, n, s, z))
        return QString();
    return QString::asprintf("%04d%02d%02d", y, m, d);
}

// Reads YYYYMMDDhhmmss by position. A missing or unreadable part takes its own default: "202403"
// becomes 31 March 2024, and an empty stamp becomes 31 December 1899, not def. def is returned
// when the parts together form no valid date, as with "202404", which asks for 31 April.
TDateTime StampStrToDateTime(const QString &stamp, TDateTime def)
{
    const int y = NumberOrDefault(stamp.mid(0, 4), 1899);
    const int m = NumberOrDefault(stamp.mid(4, 2), 12);
    const int d = NumberOrDefault(stamp.mid(6, 2), 31);
    const int h = NumberOrDefault(stamp.mid(8, 2), 0);
    const int n = NumberOrDefault(stamp.mid(10, 2), 0);
    const int s = NumberOrDefault(stamp.mid(12, 2), 0);
    bool ok = false;
    const TDateTime v = EncodeDateTime(y, m, d, h, n, s, 0, &ok);
    return ok ? v : def;
}

// Reads day, month and year at fixed positions, whatever the separators are. Missing parts default
// to 31, 12 and 1899; an impossible date gives 0.
TDateTime ParseDateDMY(const QString &text)
{
    const int d = NumberOrDefault(text.mid(0, 2), 31);
    const int m = NumberOrDefault(text.mid(3, 2), 12);
    int y = NumberOrDefault(text.mid(6, 4), 1899);
    // Two-digit years turn at 80: 79 becomes 2079 and 80 becomes 1980. Years from 100 on are taken
    // as written.
    if (y >= 0 && y < 80)
        y += 2000;
    else if (y >= 80 && y <= 99)
        y += 1900;
    bool ok = false;
    const TDateTime v = EncodeDateTime(y, m, d, 0, 0, 0, 0, &ok);
    return ok ? v : 0;
}

// Returns a fraction of a day: "06:30" gives 390 / 1440. An unreadable part counts as 0, so empty
// text means midnight; def comes into play when hour or minute is out of range.
TDateTime ParseTimeHM(const QString &text, TDateTime def)
{
    const int h = NumberOrDefault(text.mid(0, 2), 0);
    const int n = NumberOrDefault(text.mid(3, 2), 0);
    if (h >= 0 && h < 24 && n >= 0 && n < 60)
        return double(h * 60 + n) / 1440.0;
    std::int64_t ms = 0;
    if (!hlib::ToInstantMs(def, ms))
        return 0;
    // Of def only the time of day is used, and the floored day keeps that part between 0 and 1 for
    // negative values too.
    return double(ms - FloorDiv(ms, MsPerDay) * MsPerDay) / double(MsPerDay);
}

// ---------------------------------------------------------------------------------------------

TDateTime TimeRealToDateTime(TTimeReal value)
{
    if (value == 0)
        return 0;
    // An open end becomes 31 December 3999 23:59. DateTimeToTimeReal maps that date back to
    // TimeRealMax, as it lies beyond the 32-bit range, and 0 likewise survives the way there and
    // back.
    if (value >= TimeRealMax)
        return EncodeDateTime(3999, 12, 31, 23, 59, 0, 0);
    // FromInstantMs(UnixEpochMs + value * 1000) with the day and the time of day taken from
    // the seconds: the same operands and quotient, without a 64-bit division (file loading
    // converts tens of thousands of these).
    const std::int64_t tag = UnixEpochMs / MsPerDay + value / 86400;
    const std::int64_t zeit = std::int64_t(value % 86400) * 1000;
    return double(tag) + double(zeit) / double(MsPerDay);
}

TTimeReal DateTimeToTimeReal(TDateTime value)
{
    std::int64_t ms = 0;
    if (!hlib::ToInstantMs(value, ms)) // beyond any date: after the bound when positive
        return std::isfinite(value) && value > 0 ? TimeRealMax : 0;
    // Everything before 1970 becomes 0, the mark for no time, since the type has no negative
    // values.
    if (ms < UnixEpochMs)
        return 0;
    const std::int64_t seconds = (ms - UnixEpochMs) / 1000;
    // The comparison is done in 64 bits before narrowing; a late date cast directly would wrap
    // round to a small, plausible time.
    return seconds >= std::int64_t(TimeRealMax) ? TimeRealMax : TTimeReal(seconds);
}

// Unlike TimeRealToDateTime this gives no value a special meaning: 0 is 1 January 1970 and the
// largest number is an ordinary instant in 2106.
TDateTime UnixToDateTime(std::uint32_t seconds)
{
    return hlib::FromInstantMs(UnixEpochMs + std::int64_t(seconds) * 1000);
}

// An unusable value gives 0, the same as 1 January 1970, and so does an instant less than a second
// before it.
std::int64_t DateTimeToUnix(TDateTime value)
{
    std::int64_t ms = 0;
    if (!hlib::ToInstantMs(value, ms))
        return 0;
    return (ms - UnixEpochMs) / 1000; // truncated towards zero
}

// ---------------------------------------------------------------------------------------------

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Sunday is 1 and Saturday 7; 0 means the value has no date. The second addition of 7 in the
// formula lifts the negative remainder that days before 1899 would produce.
int DayOfWeek(TDateTime date)
{
    std::int64_t serial = 0;
    if (!DaySerial(date, serial))
        return 0;
    // Serial 0 (30 December 1899) was a Saturday (7).
    return int(((serial + 6) % 7 + 7) % 7) + 1;
}

// Renumbers to Monday 1 up to Sunday 7 and passes the 0 for no date through.
int DayOfWeekISO(TDateTime date)
{
    const int d = DayOfWeek(date);
    return d == 0 ? 0 : (d == 1 ? 7 : d - 1);
}

int WeekOfYearISO(TDateTime date)
{
    std::int64_t serial = 0;
    if (!DaySerial(date, serial))
        return 0;
    // Each pass counts weeks from the Monday on or before 1 January and adds one when 1 January is
    // a Monday to Thursday. For 1 January 2021, a Friday, w is (4 + 0) / 7 = 0, so the day before
    // is tried: in 2020, which began on a Wednesday, (2 + 365) / 7 = 52, plus one gives 53. At
    // most three steps back are needed, well within the guard.
    for (int guard = 0; guard < 14; ++guard) {
        const QDate d = QDate::fromJulianDay(serial + JulianDayOfZero);
        const std::int64_t jan1 = QDate(d.year(), 1, 1).toJulianDay() - JulianDayOfZero;
        const int dow = DayOfWeekISO(double(jan1));
        int w = int((dow - 1 + (serial - jan1)) / 7);
        if (dow < 5)
            ++w;
        if (w > 0)
            return w;
        --serial; // a day before week 1 belongs to the last week of the previous year
    }
    return 0;
}

// Counts the Mondays after first up to and including last. From serial 2 to serial 9, both
// Mondays, the result is 1 - 0 = 1: the first day itself is not counted. Equal or reversed days
// give 0.
int CountMondaysAfter(TDateTime first, TDateTime last)
{
    std::int64_t f = 0, l = 0;
    if (!DaySerial(first, f) || !DaySerial(last, l) || f >= l)
        return 0;
    // Mondays are the serials congruent 2 modulo 7.
    return int(FloorDiv(l - 2, 7) - FloorDiv(f - 2, 7));
}

namespace {
// Goes through milliseconds so that the time of day survives crossing serial 0: -1.25 moved by 2
// days gives 1.25, 06:00 again, where a plain addition would give 0.75.
TDateTime MoveDays(TDateTime value, int days)
{
    std::int64_t ms = 0;
    if (!hlib::ToInstantMs(value, ms))
        return 0;
    return hlib::FromInstantMs(ms + std::int64_t(days) * MsPerDay);
}
} // namespace

// A Monday stays where it is. The time of day is kept, so callers that want midnight have to apply
// DateOnly; 0 means no date.
TDateTime MondayOnOrBefore(TDateTime value)
{
    const int d = DayOfWeekISO(value);
    return d == 0 ? 0 : MoveDays(value, -(d - 1));
}

TDateTime SundayOnOrAfter(TDateTime value)
{
    const int d = DayOfWeekISO(value);
    return d == 0 ? 0 : MoveDays(value, 7 - d);
}

TDateTime DateOnly(TDateTime value)
{
    std::int64_t serial = 0;
    return DaySerial(value, serial) ? double(serial) : 0;
}

int YearOfDate(TDateTime value)
{
    QDate d;
    std::int64_t t = 0;
    return SplitDate(value, d, t) ? d.year() : 0;
}

int MonthOfDate(TDateTime value)
{
    QDate d;
    std::int64_t t = 0;
    return SplitDate(value, d, t) ? d.month() : 0;
}

int DayOfDate(TDateTime value)
{
    QDate d;
    std::int64_t t = 0;
    return SplitDate(value, d, t) ? d.day() : 0;
}

// Packs year and month into one number, March 2024 as 202403, the form the yearMonth functions
// below take apart.
int YearMonthNumber(TDateTime value)
{
    QDate d;
    std::int64_t t = 0;
    return SplitDate(value, d, t) ? d.year() * 100 + d.month() : 0;
}

int YearOfYearMonth(int yearMonth)
{
    return yearMonth / 100;
}

int MonthOfYearMonth(int yearMonth)
{
    return yearMonth % 100;
}

// Numbers months without a gap at the turn of the year: 202312 gives 24288 and 202401 gives 24289,
// so differences are true month counts.
int MonthIndex(int yearMonth)
{
    return YearOfYearMonth(yearMonth) * 12 + MonthOfYearMonth(yearMonth);
}

// Both ends count: the same month gives 1, and 202311 to 202402 gives 4.
int MonthsBetween(int firstYearMonth, int lastYearMonth)
{
    return MonthIndex(lastYearMonth) - MonthIndex(firstYearMonth) + 1;
}

TDateTime FirstDayOfMonth(int month, int year, TDateTime date)
{
    // A zero in either argument makes both come from date, so month and year are never mixed from
    // two sources.
    if (month == 0 || year == 0) {
        month = MonthOfDate(date);
        year = YearOfDate(date);
    }
    return EncodeDateTime(year, month, 1);
}

TDateTime FirstDayOfMonth(TDateTime date)
{
    return FirstDayOfMonth(0, 0, date);
}

TDateTime LastDayOfMonth(int month, int year, bool withTime, TDateTime date)
{
    if (month == 0 || year == 0) {
        month = MonthOfDate(date);
        year = YearOfDate(date);
    }
    // Checked before daysInMonth is used; this also catches the month and year 0 that a date
    // without a calendar day yields.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return 0;
    const int last = first.daysInMonth();
    // With time, the end is the last millisecond of the month, so a comparison with <= takes in
    // the whole last day.
    return withTime ? EncodeDateTime(year, month, last, 23, 59, 59, 999)
                    : EncodeDateTime(year, month, last);
}

TDateTime LastDayOfMonth(TDateTime date, bool withTime)
{
    return LastDayOfMonth(0, 0, withTime, date);
}

int DaysOfMonth(int month, int year, TDateTime date)
{
    if (month <= 0 || year <= 0) {
        // A date before 1800 counts as not given and is replaced by today. A date beyond the
        // calendar is not replaced: its month becomes 0 and the result -1.
        if (date < EncodeDateTime(1800, 1, 1))
            date = DateOnly(Now());
        month = MonthOfDate(date);
        year = YearOfDate(date);
    }
    if (month < 1 || month > 12)
        return -1;
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

// Moves count months forward for direction 0 and back for any other value, then adds daysToAdd
// days. The time of day is dropped, and a count of 0 or less moves no month.
TDateTime ShiftMonths(int count, int direction, int daysToAdd, TDateTime date)
{
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(date, y, m, d, h, n, s, z))
        return 0;
    for (int i = 0; i < count; ++i) {
        if (direction == 0) {
            if (++m > 12) {
                m = 1;
                ++y;
            }
        } else if (--m < 1) {
            m = 12;
            --y;
        }
    }
    const QDate first(y, m, 1);
    if (!first.isValid())
        return 0;
    // The day is shortened once, after all the steps: 31 January plus one month gives the last of
    // February, but plus two gives 31 March, not 28.
    d = std::min(d, first.daysInMonth());
    bool ok = false;
    const TDateTime v = EncodeDateTime(y, m, d, 0, 0, 0, 0, &ok);
    return ok ? v + daysToAdd : 0;
}

TDateTime EndOfDayTime()
{
    return double(MsPerDay - 1) / double(MsPerDay);
}

// Gregorian computus: e is the age of the moon, n the day of the full moon counted in March, at
// least 21, and then the Sunday after it. For 2024: g 11, c 21, x 3, k 1, d 2517, e 19, n 25, and
// 25 + 7 - 1 = 31, so 31 March.
TDateTime EasterSunday(int year)
{
    const int g = year % 19 + 1;
    const int c = year / 100 + 1;
    const int x = (3 * c) / 4 - 12;
    const int k = (8 * c + 5) / 25 - 5;
    const int d = (5 * year) / 4 - x - 10;
    int e = (11 * g + 20 + k - x) % 30;
    if (e < 0)
        e += 30;
    // The exceptions of the calendar rule for the moon's age; without them Easter would fall on
    // the wrong Sunday in some years.
    if ((e == 25 && g > 11) || e == 24)
        ++e;
    int n = 44 - e;
    if (n < 21)
        n += 30;
    // Adds 1 to 7 days, so a full moon on a Sunday moves Easter to the next one. Above 31 the
    // count runs on into April: 51 in 2025 means 20 April.
    n = n + 7 - ((d + n) % 7);
    bool ok = false;
    const TDateTime v = n > 31 ? EncodeDateTime(year, 4, n - 31, 0, 0, 0, 0, &ok)
                               : EncodeDateTime(year, 3, n, 0, 0, 0, 0, &ok);
    return ok ? v : 0;
}

// ---------------------------------------------------------------------------------------------

namespace {
// Whole days (truncated) and the time of day in milliseconds, the class library's way.
void SplitDays(TDateTime value, double &days, std::int64_t &timeMs)
{
    const std::int64_t total = std::isfinite(value) ? std::llround(value * double(MsPerDay)) : 0;
    days = double(total / MsPerDay);
    timeMs = (total < 0 ? -total : total) % MsPerDay;
}
} // namespace

TDateTime AddTimes(TDateTime a, TDateTime b)
{
    double da = 0, db = 0;
    std::int64_t ta = 0, tb = 0;
    SplitDays(a, da, ta);
    SplitDays(b, db, tb);
    // Seconds are dropped from each time before adding, so 40 seconds plus 40 seconds add nothing.
    // A sum of 1440 minutes or more carries into the days through the division below.
    const std::int64_t minutes = ta / 60000 + tb / 60000;
    return da + db + double(minutes) / 1440.0;
}

TDateTime CombineDateAndTime(TDateTime timeSource, TDateTime dateSource)
{
    double dt = 0, dd = 0;
    std::int64_t tt = 0, td = 0;
    SplitDays(timeSource, dt, tt);
    SplitDays(dateSource, dd, td);
    // Only the time of the first value and the whole days of the second are used.
    return dd + double(tt) / double(MsPerDay);
}

TDateTime TruncToMinute(bool signFlag, TDateTime value)
{
    // Working on the absolute value cuts a negative duration towards zero: minus 90 seconds
    // becomes minus one minute.
    if (signFlag && value < 0)
        return -TruncToMinute(false, -value);
    double days = 0;
    std::int64_t t = 0;
    SplitDays(value, days, t);
    return days + double(t - t % 60000) / double(MsPerDay);
}

TDateTime TruncToSecond(TDateTime value)
{
    double days = 0;
    std::int64_t t = 0;
    SplitDays(value, days, t);
    const double time = double(t - t % 1000) / double(MsPerDay);
    // SplitDays returns the time without a sign. Between -1 and 0 the whole days are 0 and cannot
    // carry it either, so value itself is asked.
    return days < 0 || (days == 0 && value < 0) ? days - time : days + time;
}

std::int32_t DateTimeToMinutes(TDateTime value)
{
    // A negative duration gives the negative number of minutes.
    if (value < 0)
        return -DateTimeToMinutes(-value);
    double days = 0;
    std::int64_t t = 0;
    SplitDays(value, days, t);
    return std::int32_t(days * 1440 + double(t / 60000));
}

TDateTime MinutesToDateTime(std::int32_t minutes)
{
    return double(minutes) / 1440.0;
}

// Yields at least one second and no hour part: from one hour on the minutes stay at 59 while the
// seconds run on, so 3725 gives 0:59:05.
TDateTime SecondsToTime(std::int32_t seconds)
{
    if (seconds <= 0)
        return 1.0 / 86400.0;
    // Integer arithmetic: a float remainder would lose a second now and then (61 s, 1:00).
    const int minutes = std::min(seconds / 60, 59);
    const int secs = seconds % 60;
    return EncodeDateTime(1899, 12, 30, 0, minutes, secs);
}

namespace {
// Rounds a duration in days to whole seconds, halves to the even neighbour.
bool DurationSeconds(TDateTime duration, std::int64_t &s)
{
    const double v = std::nearbyint(duration * 86400.0);
    // Below 9.0e15 a double still holds every whole number exactly; the test also catches NaN and
    // infinity before the cast.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return false;
    s = std::int64_t(v);
    return true;
}
} // namespace

QString FormatDurationHMS(const QString &format, TDateTime duration)
{
    std::int64_t s = 0;
    if (!DurationSeconds(duration, s) || s < INT32_MIN || s > INT32_MAX)
        return QString();
    // Days are folded into the hours, so 90061 seconds give 25, 1 and 1. For a negative duration
    // division and remainder both keep the sign: -3661 gives -1, -1 and -1.
    const std::int64_t h = (s % 86400) / 3600 + (s / 86400) * 24;
    const std::int64_t m = (s % 3600) / 60;
    const std::int64_t sec = s % 60;
    bool ok = false;
    const QString r = hlib::FormatInts(format, {h, m, sec}, ok);
    return ok ? TrimCtl(r) : QString();
}

QString FormatTimeSpan(const QString &format, TDateTime duration)
{
    return FormatDurationHMS(format, duration);
}

QString FormatDurationHM(const QString &format, TDateTime duration)
{
    std::int64_t s = 0;
    // Rounding to whole seconds comes before the seconds are dropped, so 59.6 seconds show as one
    // minute.
    if (!DurationSeconds(std::fabs(duration), s) || s > INT32_MAX)
        return QString();
    const std::int64_t h = (s % 86400) / 3600 + (s / 86400) * 24;
    const std::int64_t m = (s % 3600) / 60;
    bool ok = false;
    const QString r = hlib::FormatInts(format, {h, m}, ok);
    if (!ok)
        return QString();
    // The sign goes in front as text, because a duration of less than an hour has 0 hours and the
    // number could not show it.
    return duration < 0 ? QStringLiteral("-") + r : r;
}

// As FormatDurationHMS, but without the 32-bit limit on the seconds and without TrimCtl on the
// result.
QString FormatDurationLong(const QString &format, TDateTime duration)
{
    std::int64_t s = 0;
    if (!DurationSeconds(duration, s))
        return QString();
    const std::int64_t h = (s % 86400) / 3600 + (s / 86400) * 24;
    const std::int64_t m = (s % 3600) / 60;
    const std::int64_t sec = s % 60;
    bool ok = false;
    const QString r = hlib::FormatInts(format, {h, m, sec}, ok);
    return ok ? r : QString();
}

// Smaller units are cut off, not rounded. For 93784 seconds mode 0 gives 1d 02h03'04", mode 1
// gives 1d, mode 2 gives 1d 02h and mode 3 gives 1d 02h03'. Modes 0, 2 and 3 leave out leading
// units that are zero; an unlisted mode writes all four.
QString FormatSecondsDHMS(std::uint32_t seconds, int mode)
{
    const std::uint32_t d = seconds / 86400;
    const std::uint32_t h = (seconds / 3600) % 24;
    const std::uint32_t m = (seconds / 60) % 60;
    const std::uint32_t s = seconds % 60;
    switch (mode) {
    case 0:
        if (d > 0)
            return QString::asprintf("%ud %2.2uh%2.2u'%2.2u\"", d, h, m, s);
        if (h > 0)
            return QString::asprintf("%2.2uh%2.2u'%2.2u\"", h, m, s);
        if (m > 0)
            return QString::asprintf("%2.2u'%2.2u\"", m, s);
        return QString::asprintf("%2.2u\"", s);
    case 1:
        return QString::asprintf("%ud", d);
    case 2:
        return d > 0 ? QString::asprintf("%ud %2.2uh", d, h) : QString::asprintf("%2.2uh", h);
    case 3:
        if (d > 0)
            return QString::asprintf("%ud %2.2uh%2.2u'", d, h, m);
        if (h > 0)
            return QString::asprintf("%2.2uh%2.2u'", h, m);
        return QString::asprintf("%2.2u'", m);
    default:
        return QString::asprintf("%ud %2.2uh%2.2u'%2.2u\"", d, h, m, s);
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

TDateTime UtcNowValue()
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    return hlib::FromInstantMs(UnixEpochMs + ms);
}

// Offset of local time from UTC, in seconds, at a UTC instant given as ms since 1970. Uses the
// C library's zone (TZ), like every local-time conversion of the program.
int LocalOffsetAt(std::int64_t utcMsSince1970)
{
    return QDateTime::fromMSecsSinceEpoch(utcMsSince1970, Qt::LocalTime).offsetFromUtc();
}

} // namespace

TDateTime GetUTCDateTime(bool timeOnly)
{
    const TDateTime now = UtcNowValue();
    return timeOnly ? now - std::floor(now) : now;
}

TDateTime GetUTCDateTime2(bool timeOnly)
{
    return GetUTCDateTime(timeOnly);
}

TDateTime GetUTCNow()
{
    return UtcNowValue();
}

// Adds the offset in force at that very instant. -1 reports failure, so the value -1.0 itself, 29
// December 1899 00:00, cannot be told from an error.
TDateTime UTCToLocalTimeChecked(TDateTime utc)
{
    std::int64_t ms = 0;
    if (!hlib::ToInstantMs(utc, ms))
        return -1;
    const std::int64_t since1970 = ms - UnixEpochMs;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(since1970, Qt::LocalTime);
    if (!local.isValid())
        return -1;
    return hlib::FromInstantMs(ms + std::int64_t(local.offsetFromUtc()) * 1000);
}

TDateTime UTCToLocalTime(TDateTime utc)
{
    return UTCToLocalTimeChecked(utc);
}

TDateTime GetUTCOffset(bool flag, TDateTime utc)
{
    if (!flag)
        return 0;
    const TDateTime local = UTCToLocalTime(utc);
    if (local == -1)
        return 0;
    // Subtracting two large day numbers leaves noise in the last digits; rounding to whole minutes
    // gives exactly 60 / 1440 for an offset of one hour.
    return std::round((local - utc) * 1440.0) / 1440.0;
}

// Tries each offset as a guess and keeps the UTC instants at which the zone really has that
// offset. In Central Europe 02:30 on 31 March 2024 fits neither one nor two hours and gives -2;
// 02:30 on 27 October 2024 fits both, as 00:30 and 01:30 UTC, and gives -1.
TDateTime LocalTimeToUTC(TDateTime local)
{
    std::int64_t ms = 0;
    if (!hlib::ToInstantMs(local, ms))
        return -1;
    const std::int64_t wall = ms - UnixEpochMs; // the wall-clock reading as if it were UTC
    // The offsets in force around that reading; a zone changes at most once within a day.
    int offsets[3] = {LocalOffsetAt(wall - MsPerDay), LocalOffsetAt(wall),
                      LocalOffsetAt(wall + MsPerDay)};
    std::int64_t found[3] = {};
    int count = 0;
    for (const int o : offsets) {
        const std::int64_t utc = wall - std::int64_t(o) * 1000;
        if (LocalOffsetAt(utc) != o)
            continue;
        // Away from a change all three offsets agree and give the same instant; counted more than
        // once it would look ambiguous.
        bool known = false;
        for (int i = 0; i < count; ++i)
            known = known || found[i] == utc;
        if (!known)
            found[count++] = utc;
    }
    if (count == 0)
        return -2; // the hour skipped when summer time begins
    if (count > 1)
        return -1; // the hour that occurs twice: no choice given
    return hlib::FromInstantMs(found[0] + UnixEpochMs);
}

// Uses a fixed rule for every year, whatever zone the machine is set to: one hour ahead of UTC,
// two between the last Sundays of March and October.
TDateTime LocalTimeToUTCCentralEurope(TDateTime local, TDstChoice choice)
{
    std::int64_t l = 0;
    if (!hlib::ToInstantMs(local, l))
        return -1;
    const std::int64_t hour = 3600000;
    auto lastSunday = [](int year, int month) -> std::int64_t {
        const TDateTime d31 = EncodeDateTime(year, month, 31);
        // Works because March and October both have 31 days: a Sunday (1) on the 31st gives 31, a
        // Thursday (5), as in October 2024, gives 27.
        const int day = 31 - DayOfWeek(d31) + 1;
        return std::int64_t(EncodeDateTime(year, month, day)) * MsPerDay;
    };
    int year = 0, month = 0;
    {
        QDate d;
        std::int64_t t = 0;
        if (!SplitDate(local, d, t))
            return -1;
        year = d.year();
        month = d.month();
    }
    bool october = false;
    if (month <= 3) {
        october = false;
    } else if (month <= 10) {
        october = true;
    } else {
        october = false;
        ++year;
    }
    if (year > 9999)
        return -1;
    // sw is the next switch as the clock shows it just before the change, 03:00 in October and
    // 02:00 in March, in the same milliseconds from serial 0 as l. The month gives the first
    // guess; the loop moves on while the reading is already past it.
    std::int64_t sw = october ? lastSunday(year, 10) + 3 * hour : lastSunday(year, 3) + 2 * hour;
    while (l >= sw) {
        if (october) {
            ++year;
            if (year > 9999)
                return -1;
            october = false;
            sw = lastSunday(year, 3) + 2 * hour;
        } else {
            // Readings from 02:00:00 to 02:59:58 on the March Sunday give -2, the result for the
            // skipped hour.
            if (l < sw + 59 * 60000 + 59 * 1000)
                return -2;
            october = true;
            sw = lastSunday(year, 10) + 3 * hour;
        }
    }
    // The hour before the October switch occurs twice, so choice decides: 02:30 on 27 October 2024
    // is 00:30 UTC as summer time and 01:30 UTC as winter time.
    if (october && l >= sw - hour) {
        switch (choice) {
        case TDstChoice::Summer:
            return hlib::FromInstantMs(l - 2 * hour);
        case TDstChoice::Winter:
            return hlib::FromInstantMs(l - hour);
        case TDstChoice::None:
            return -1;
        }
    }
    // If the next switch is the October one, summer time is in force and two hours come off,
    // otherwise one.
    return hlib::FromInstantMs(l - (october ? 2 * hour : hour));
}
