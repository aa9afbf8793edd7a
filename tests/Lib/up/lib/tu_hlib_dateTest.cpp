/*
 * Checks the date and time functions of tu_hlib.h, which work on TDateTime, a floating-point count
 * of days with the time of day as its fraction. The helper D builds most dates on both sides of
 * the comparisons, so the first test pins the scale to plain numbers before the others lean on it.
 * Tables of cases then cover stamps, Unix and tachograph seconds, weeks, durations and local time.
 * The two clock tests read the running system, so they check ranges instead of fixed values.
 */
#include "TestSupport.h"
#include "tu_hlib.h"

#include <QByteArray>
#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Builds a TDateTime from calendar parts and fails the calling test if the parts are no real date,
// so a mistyped expectation can't pass unnoticed. EXPECT is needed here: the ASSERT macros return
// without a value and don't compile in a function that returns one.
TDateTime D(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0)
{
    bool ok = false;
    const TDateTime v = EncodeDateTime(y, m, d, h, n, s, z, &ok);
    EXPECT_TRUE(ok) << y << "-" << m << "-" << d;
    return v;
}

} // namespace

TEST(tuHlibDate, UsesTheDaysSince1899Scale)
{
    EXPECT_DOUBLE_EQ(D(1970, 1, 1), 25569.0);
    EXPECT_DOUBLE_EQ(D(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(D(1899, 12, 30, 12), 0.5);
    // The whole part picks the day and the fraction is added as time without its sign: -1.25 is
    // day -1 (29 December) at 0.25 of a day, 06:00. Plain arithmetic would give 28 December,
    // 18:00.
    EXPECT_DOUBLE_EQ(D(1899, 12, 29, 6), -1.25); // before the zero day the time counts forward
    int y, m, d, h, n, s, z;
    // The parts have no initial values, so the test must stop here if decoding fails.
    ASSERT_TRUE(DecodeDateTime(-1.25, y, m, d, h, n, s, z));
    EXPECT_EQ(QString::asprintf("%04d-%02d-%02d %02d:%02d", y, m, d, h, n),
              QStringLiteral("1899-12-29 06:00"));
    EXPECT_FALSE(DecodeDateTime(1e9, y, m, d, h, n, s, z));
    // Starts as true, so the check below passes only if the call itself writes false.
    bool ok = true;
    EncodeDateTime(2023, 2, 29, 0, 0, 0, 0, &ok);
    EXPECT_FALSE(ok);
}

TEST(tuHlibDate, WritesAndReadsStamps)
{
    EXPECT_EQ(DateToStampStr(D(2002, 5, 7)), QStringLiteral("20020507"));
    EXPECT_EQ(DateTimeToStampStr(D(2002, 5, 7, 14, 30, 5)), QStringLiteral("20020507143005"));
    // Milliseconds are dropped, never rounded up into the next second.
    EXPECT_EQ(DateTimeToStampStr(D(2002, 5, 7, 23, 59, 59, 999)), QStringLiteral("20020507235959"));
    // The default -7 is a date that no readable stamp here yields, which tells "default used" from
    // "parsed". Parts that are missing or no number are filled from 1899-12-31, while a number out
    // of range rejects the whole stamp.
    const struct
    {
        const char *stamp;
        TDateTime expected;
    } cases[] = {
        {"20020507143005", D(2002, 5, 7, 14, 30, 5)},
        {"20020507", D(2002, 5, 7)},
        {"20021307143005", -7},      // month 13: the default
        {"2002050725", -7},          // hour 25
        {"xxxx0507", D(1899, 5, 7)}, // a part that is no number: 1899
        {"", D(1899, 12, 31)},       // every part missing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stamp);
        EXPECT_DOUBLE_EQ(StampStrToDateTime(QString::fromLatin1(c.stamp), -7), c.expected);
    }
    // Two-digit years turn at 80: 79 becomes 2079, while 80 and 81 become 1980 and 1981.
    EXPECT_DOUBLE_EQ(ParseDateDMY(QStringLiteral("05.03.79")), D(2079, 3, 5));
    EXPECT_DOUBLE_EQ(ParseDateDMY(QStringLiteral("05.03.81")), D(1981, 3, 5));
    EXPECT_DOUBLE_EQ(ParseDateDMY(QStringLiteral("05.03.80")), D(1980, 3, 5));
    // A day that can't be read becomes the 31st in this March date, where ParseDateDMY below
    // answers an impossible day with 0.
    EXPECT_DOUBLE_EQ(TextToDatum(QStringLiteral("xx.03.2026")), D(2026, 3, 31));
    EXPECT_DOUBLE_EQ(ParseDateDMY(QStringLiteral("05.03.2026")), D(2026, 3, 5));
    // The error value 0 is also the date 1899-12-30, so a caller can't tell the two apart.
    EXPECT_DOUBLE_EQ(ParseDateDMY(QStringLiteral("31.02.2026")), 0);
    // The result lies on day zero, so it is a bare fraction. In the next check the hour 25 is
    // refused and the default steps in, but only with its time: 2020-01-01 08:15 gives 08:15 on
    // day zero.
    EXPECT_DOUBLE_EQ(ParseTimeHM(QStringLiteral("13:45"), 0), D(1899, 12, 30, 13, 45));
    EXPECT_DOUBLE_EQ(ParseTimeHM(QStringLiteral("25:00"), D(2020, 1, 1, 8, 15)),
                     D(1899, 12, 30, 8, 15));
}

TEST(tuHlibDate, ConvertsTachographTime)
{
    // 0x80000000 is the first value beyond a signed 32-bit integer and must not turn negative.
    // From TimeRealMax upwards the seconds no longer count; they give one far date, 3999-12-31
    // 23:59, that stands for "no end".
    const struct
    {
        TTimeReal value;
        TDateTime expected;
    } toDate[] = {
        {0, 0},
        {1, D(1970, 1, 1, 0, 0, 1)},
        {86399, D(1970, 1, 1, 23, 59, 59)},
        {86400, D(1970, 1, 2)},
        {1600000000, D(2020, 9, 13, 12, 26, 40)},
        {0x80000000u, D(2038, 1, 19, 3, 14, 8)},
        {TimeRealMax - 1, D(2106, 2, 6, 23, 58, 59)},
        {TimeRealMax, D(3999, 12, 31, 23, 59)},
        {0xFFFFFFFFu, D(3999, 12, 31, 23, 59)},
    };
    for (const auto &c : toDate) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(TimeRealToDateTime(c.value), c.expected);
    }
    // The way back is clamped at both ends: dates before 1970 give 0 and dates from 2106-02-06
    // 23:59 on give TimeRealMax. Milliseconds are cut, so 1.999 seconds count as 1.
    const struct
    {
        TDateTime value;
        TTimeReal expected;
    } toReal[] = {
        {D(1969, 12, 31), 0},
        {D(1969, 12, 31, 23, 59, 59, 999), 0},
        {D(1970, 1, 1), 0},
        {D(1970, 1, 1, 0, 0, 1), 1},
        {D(1970, 1, 1, 0, 0, 1, 999), 1},
        {D(2038, 1, 19, 3, 14, 8), 0x80000000u},
        {D(2106, 2, 6, 23, 59), TimeRealMax},
        {D(2200, 1, 1), TimeRealMax},
        {D(3999, 12, 31, 23, 59), TimeRealMax},
    };
    for (const auto &c : toReal) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DateTimeToTimeReal(c.value), c.expected);
    }
    // Every second converts back to itself.
    for (TTimeReal t : {1u, 59u, 86399u, 1000000007u, 0x7FFFFFFFu, TimeRealMax - 1}) {
        SCOPED_TRACE(t);
        // A second is about 0.0000116 of a day and has no exact binary fraction. Cutting without
        // allowing for that error could lose a second on the way back.
        EXPECT_EQ(DateTimeToTimeReal(TimeRealToDateTime(t)), t);
        EXPECT_EQ(DateTimeToUnix(UnixToDateTime(t)), std::int64_t(t));
    }
    // Unlike DateTimeToTimeReal, which stops at 0, this count goes below zero before 1970.
    EXPECT_EQ(DateTimeToUnix(D(1969, 12, 31, 23, 59, 59)), -1);
}

TEST(tuHlibDate, NumbersWeeksAndWeekdays)
{
    // Days in early January may belong to week 53 of the old year, as 2021-01-03 does. In the
    // other direction the number stays 53: Monday 2024-12-30 is expected as 53, although ISO 8601
    // counts it in week 1 of 2025.
    const struct
    {
        TDateTime date;
        int week;
    } weeks[] = {
        {D(2021, 1, 1), 53},   {D(2021, 1, 3), 53},   {D(2021, 1, 4), 1},
        {D(2024, 12, 30), 53}, {D(2024, 12, 31), 53}, {D(2020, 1, 1), 1},
        {D(2026, 1, 1), 1},    {D(2026, 12, 31), 53}, {D(2027, 1, 1), 53},
        {D(2027, 1, 4), 1},    {D(2025, 12, 29), 53}, {D(2015, 12, 31, 23, 59), 53},
        {D(2026, 12, 17), 51},
    };
    for (const auto &c : weeks) {
        SCOPED_TRACE(DateToStampStr(c.date).toStdString());
        EXPECT_EQ(WeekOfYearISO(c.date), c.week);
    }
    // DayOfWeekISO runs from Monday 1 to Sunday 7, DayOfWeek from Sunday 1 to Saturday 7, so the
    // same Sunday is 7 in one and 1 in the other.
    EXPECT_EQ(DayOfWeekISO(D(2026, 12, 7)), 1);
    EXPECT_EQ(DayOfWeekISO(D(2026, 12, 13)), 7);
    EXPECT_EQ(DayOfWeek(D(2026, 12, 13)), 1);
    EXPECT_EQ(DayOfWeek(D(1899, 12, 30)), 7);
    // The start day is left out and the end day counts: from Monday the 7th to Monday the 14th
    // gives 1. Reversed limits give 0, not a negative count.
    EXPECT_EQ(CountMondaysAfter(D(2026, 12, 7), D(2026, 12, 14)), 1);
    EXPECT_EQ(CountMondaysAfter(D(2026, 12, 6), D(2026, 12, 21, 12)), 3);
    EXPECT_EQ(CountMondaysAfter(D(2026, 12, 14), D(2026, 12, 7)), 0);
    // Only the day moves; the time of day is kept, and a date already on the wanted weekday stays
    // as it is.
    EXPECT_DOUBLE_EQ(MondayOnOrBefore(D(2026, 12, 13, 8, 30)), D(2026, 12, 7, 8, 30));
    EXPECT_DOUBLE_EQ(MondayOnOrBefore(D(2026, 12, 7, 8)), D(2026, 12, 7, 8));
    EXPECT_DOUBLE_EQ(SundayOnOrAfter(D(2026, 12, 7, 8)), D(2026, 12, 13, 8));
}

TEST(tuHlibDate, WalksMonths)
{
    // The arguments are months, a flag for going back, extra days and the date. A day the target
    // month lacks becomes its last day, so 31 January 2024 gives 29 February.
    EXPECT_DOUBLE_EQ(ShiftMonths(1, 0, 0, D(2024, 1, 31)), D(2024, 2, 29));
    EXPECT_DOUBLE_EQ(ShiftMonths(1, 1, 0, D(2023, 3, 31)), D(2023, 2, 28));
    // 15 December 2023 plus 13 months is 15 January 2025, plus 2 days the 17th. The time 10:00 is
    // dropped, even with a shift of zero as in the next check.
    EXPECT_DOUBLE_EQ(ShiftMonths(13, 0, 2, D(2023, 12, 15, 10)), D(2025, 1, 17));
    EXPECT_DOUBLE_EQ(ShiftMonths(0, 0, 0, D(2023, 12, 15, 10)), D(2023, 12, 15));
    EXPECT_EQ(DaysOfMonth(13, 2026, 0), -1);
    EXPECT_EQ(DaysOfMonth(2, 2024, 0), 29);
    EXPECT_EQ(DaysOfMonth(2, 1900, 0), 28);
    EXPECT_EQ(DaysOfMonth(2, 2000, 0), 29);
    // Month and year 0 mean that both are taken from the date.
    EXPECT_EQ(DaysOfMonth(0, 0, D(2026, 4, 3)), 30);
    // Both end months count: November, December, January and February make 4.
    EXPECT_EQ(MonthsBetween(202611, 202702), 4);
    EXPECT_EQ(YearMonthNumber(D(2026, 12, 17)), 202612);
    EXPECT_DOUBLE_EQ(FirstDayOfMonth(D(2026, 12, 17, 9)), D(2026, 12, 1));
    EXPECT_DOUBLE_EQ(LastDayOfMonth(D(2024, 2, 3), true), D(2024, 2, 29, 23, 59, 59, 999));
    EXPECT_DOUBLE_EQ(LastDayOfMonth(4, 2026, false, 0), D(2026, 4, 30));
    EXPECT_DOUBLE_EQ(EndOfDayTime(), D(1899, 12, 30, 23, 59, 59, 999));
    EXPECT_DOUBLE_EQ(EasterSunday(2024), D(2024, 3, 31));
    EXPECT_DOUBLE_EQ(EasterSunday(2025), D(2025, 4, 20));
    EXPECT_DOUBLE_EQ(EasterSunday(2026), D(2026, 4, 5));
    EXPECT_DOUBLE_EQ(EasterSunday(2019), D(2019, 4, 21));
    // A value too large to decode gives year 0.
    EXPECT_EQ(YearOfDate(1e12), 0);
}

TEST(tuHlibDate, CutsAndFormatsTimes)
{
    EXPECT_DOUBLE_EQ(TruncToMinute(false, D(2026, 12, 17, 10, 11, 12, 500)),
                     D(2026, 12, 17, 10, 11));
    // A negative duration is cut toward zero: -10:11:12 becomes -10:11, not -10:12.
    EXPECT_DOUBLE_EQ(TruncToMinute(true, -D(1899, 12, 30, 10, 11, 12)), -D(1899, 12, 30, 10, 11));
    EXPECT_DOUBLE_EQ(TruncToSecond(D(2026, 12, 17, 10, 11, 12, 500)), D(2026, 12, 17, 10, 11, 12));
    EXPECT_EQ(DateTimeToMinutes(D(1899, 12, 31, 2, 5)), 1440 + 125);
    EXPECT_EQ(DateTimeToMinutes(-0.5), -720);
    EXPECT_DOUBLE_EQ(MinutesToDateTime(90), 90.0 / 1440.0);
    // Seconds are cut from each value before adding: 23:30 plus 1:00 is 00:30 on the next day.
    // Cutting only the sum, 24:31:58, would give 00:31.
    EXPECT_DOUBLE_EQ(AddTimes(D(1899, 12, 31, 23, 30, 59), D(1899, 12, 30, 1, 0, 59)),
                     D(1900, 1, 1, 0, 30));
    // The time comes from the first argument and the date from the second.
    EXPECT_DOUBLE_EQ(CombineDateAndTime(D(2000, 1, 1, 7, 30), D(2026, 12, 17, 22)),
                     D(2026, 12, 17, 7, 30));
    // Zero seconds still give one second, so the result is never 0 here.
    EXPECT_DOUBLE_EQ(SecondsToTime(0), D(1899, 12, 30, 0, 0, 1));
    EXPECT_DOUBLE_EQ(SecondsToTime(61), D(1899, 12, 30, 0, 1, 1));
    EXPECT_DOUBLE_EQ(SecondsToTime(3599), D(1899, 12, 30, 0, 59, 59));
    EXPECT_DOUBLE_EQ(SecondsToTime(7200), D(1899, 12, 30, 0, 59, 0)); // minutes capped at 59

    const TDateTime d27h5m9s = 1 + D(1899, 12, 30, 3, 5, 9);
    EXPECT_EQ(FormatDurationHMS(QStringLiteral("%.2d:%2.2d:%2.2d"), d27h5m9s),
              QStringLiteral("27:05:09"));
    // Fewer placeholders than values are allowed, and the blanks around the result are trimmed.
    EXPECT_EQ(FormatDurationHMS(QStringLiteral(" %d "), d27h5m9s), QStringLiteral("27"));
    EXPECT_EQ(FormatDurationHMS(QStringLiteral("%d %d %d %d"), d27h5m9s),
              QString()); // too few values
    EXPECT_EQ(FormatDurationHMS(QStringLiteral("%s"), d27h5m9s), QString());
    // The sign is written first and the hours are then padded to two places, hence the blank
    // between them.
    EXPECT_EQ(FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), -D(1899, 12, 30, 5, 7)),
              QStringLiteral("- 5:07"));
    EXPECT_EQ(FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), 2 + D(1899, 12, 30, 0, 30)),
              QStringLiteral("48:30"));
    EXPECT_EQ(FormatDurationLong(QStringLiteral("%d:%.2d:%.2d"), 100000.0),
              QStringLiteral("2400000:00:00"));
    // Half a second rounds to the even neighbour.
    EXPECT_EQ(FormatDurationHMS(QStringLiteral("%d:%d:%d"), 0.5 / 86400), QStringLiteral("0:0:0"));
    EXPECT_EQ(FormatDurationHMS(QStringLiteral("%d:%d:%d"), 1.5 / 86400), QStringLiteral("0:0:2"));

    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second. Mode 0 starts at the first unit that
    // isn't zero, modes 1 to 3 stop after days, hours or minutes, and mode 4 writes all units.
    const struct
    {
        std::uint32_t seconds;
        int mode;
        const char *expected;
    } dhms[] = {
        {90061, 0, "1d 01h01'01\""}, {59, 0, "59\""},  {3600, 3, "01h00'"},     {61, 0, "01'01\""},
        {3661, 0, "01h01'01\""},     {90061, 1, "1d"}, {90061, 2, "1d 01h"},    {3600, 2, "01h"},
        {90061, 3, "1d 01h01'"},     {59, 3, "00'"},   {5, 4, "0d 00h00'05\""},
    };
    for (const auto &c : dhms) {
        SCOPED_TRACE(testing::Message() << c.seconds << " " << c.mode);
        EXPECT_EQ(FormatSecondsDHMS(c.seconds, c.mode), QString::fromUtf8(c.expected));
    }
}

TEST(tuHlibDate, ConvertsLocalTimeByTheCentralEuropeanRule)
{
    // The result -2 marks an hour skipped in March and -1 an hour that occurs twice in October
    // with no choice given. For 02:30 on 25 October, Summer subtracts two hours and Winter one.
    const struct
    {
        TDateTime local;
        TDstChoice choice;
        TDateTime expected;
    } cases[] = {
        {D(2026, 3, 29, 2, 30), TDstChoice::None, -2},
        {D(2026, 3, 29, 1, 59), TDstChoice::None, D(2026, 3, 29, 0, 59)},
        {D(2026, 3, 29, 3, 0), TDstChoice::None, D(2026, 3, 29, 1, 0)},
        {D(2026, 10, 25, 2, 30), TDstChoice::None, -1},
        {D(2026, 10, 25, 2, 30), TDstChoice::Summer, D(2026, 10, 25, 0, 30)},
        {D(2026, 10, 25, 2, 30), TDstChoice::Winter, D(2026, 10, 25, 1, 30)},
        {D(2026, 10, 25, 3, 0), TDstChoice::None, D(2026, 10, 25, 2, 0)},
        {D(2026, 7, 1, 12), TDstChoice::None, D(2026, 7, 1, 10)},
        {D(2026, 1, 15, 12), TDstChoice::None, D(2026, 1, 15, 11)},
        {D(2026, 12, 24, 18), TDstChoice::None, D(2026, 12, 24, 17)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(DateTimeToStampStr(c.local).toStdString());
        // The tolerance is about 0.09 milliseconds, room for rounding when an offset in parts of a
        // day is subtracted.
        EXPECT_NEAR(LocalTimeToUTCCentralEurope(c.local, c.choice), c.expected, 1e-9);
    }
}

TEST(tuHlibDate, ConvertsLocalTimeByTheSystemZone)
{
    const TestSupport::TimeZoneGuard berlin("Europe/Berlin");
    const struct
    {
        TDateTime local;
        TDateTime expected;
    } cases[] = {
        {D(2026, 3, 29, 2, 30), -2}, // does not exist
        {D(2026, 3, 29, 2, 0), -2},
        {D(2026, 3, 29, 1, 59, 59), D(2026, 3, 29, 0, 59, 59)},
        {D(2026, 3, 29, 3, 0), D(2026, 3, 29, 1, 0)},
        {D(2026, 10, 25, 2, 30), -1}, // occurs twice
        {D(2026, 10, 25, 1, 59), D(2026, 10, 24, 23, 59)},
        {D(2026, 10, 25, 3, 0), D(2026, 10, 25, 2, 0)},
        {D(2026, 7, 1, 12), D(2026, 7, 1, 10)},
        {D(2026, 1, 15, 12), D(2026, 1, 15, 11)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(DateTimeToStampStr(c.local).toStdString());
        EXPECT_NEAR(LocalTimeToUTC(c.local), c.expected, 1e-9);
    }
    EXPECT_NEAR(UTCToLocalTime(D(2026, 7, 1, 10)), D(2026, 7, 1, 12), 1e-9);
    // Two UTC instants an hour apart show the same local 02:30, which is why the way back can't be
    // decided.
    EXPECT_NEAR(UTCToLocalTime(D(2026, 10, 25, 0, 30)), D(2026, 10, 25, 2, 30), 1e-9);
    EXPECT_NEAR(UTCToLocalTime(D(2026, 10, 25, 1, 30)), D(2026, 10, 25, 2, 30), 1e-9);
    EXPECT_NEAR(GetUTCOffset(true, D(2026, 1, 1)), 1.0 / 24, 1e-9);
    EXPECT_DOUBLE_EQ(GetUTCOffset(false, D(2026, 1, 1)), 0);

    // The rules must come from the zone now in force: New York is four hours behind in July and
    // skips 02:30 on 8 March, not on 29 March.
    const TestSupport::TimeZoneGuard newYork("America/New_York");
    EXPECT_NEAR(LocalTimeToUTC(D(2026, 7, 1, 12)), D(2026, 7, 1, 16), 1e-9);
    EXPECT_NEAR(LocalTimeToUTC(D(2026, 3, 8, 2, 30)), -2, 1e-9);
}

TEST(tuHlibDate, ReadsTheUtcClock)
{
    // The clock under test is read between two Qt readings and must lie between them, give or take
    // 1e-6 days, about 0.09 seconds.
    const TDateTime before = QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
    const TDateTime now = GetUTCDateTime(false);
    const TDateTime after = QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
    EXPECT_GE(now, before - 1e-6);
    EXPECT_LE(now, after + 1e-6);
    const TDateTime timeOnly = GetUTCDateTime(true);
    EXPECT_GE(timeOnly, 0);
    EXPECT_LT(timeOnly, 1);
    EXPECT_NEAR(GetUTCNow(), now, 1.0 / 1440);
}

TEST(tuHlibDate, ReadsTheLocalClock)
{
    // Twice, so that the second reading comes from the remembered offset of the zone.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TDateTime before = QDateTimeToDateTime(QDateTime::currentDateTime());
        const TDateTime now = Now();
        const TDateTime after = QDateTimeToDateTime(QDateTime::currentDateTime());
        EXPECT_GE(now, before - 1e-6);
        EXPECT_LE(now, after + 1e-6);
    }
}
