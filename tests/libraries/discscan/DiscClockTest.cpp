// The clock of the time strip and the rounding of activity times, with values worked out by
// hand from the strip's scale (2.5 columns a minute, 12:00 at 0 degrees).
#include "discclock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DiscEval;

namespace {

double T(int h, int m, int s = 0)
{
    return EncodeTime(h, m, s);
}

constexpr double Second = 1.0 / 86400.0;

} // namespace

TEST(DiscClock, ColumnsAndTimesConvert)
{
    EXPECT_NEAR(ColumnToTime(0), 0.0, 1e-12);
    EXPECT_NEAR(ColumnToTime(1), T(0, 0, 24), 1e-12);
    EXPECT_NEAR(ColumnToTime(3599), T(23, 59, 36), 1e-12);
    EXPECT_NEAR(ColumnToTime(1800), T(12, 0), 1e-12);
    const struct
    {
        double time;
        int column;
    } cases[] = {
        {T(0, 1), 2},   {T(0, 3), 8},     {T(0, 5), 12}, // 2.5, 7.5, 12.5: halves to even
        {T(6, 0), 900}, {T(0, 0, 31), 2}, {T(0, 0, 30), 0}, {1.0, 3600}, {1.0 + T(2, 0), 3900},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(TimeToColumn(c.time), c.column);
    }
}

TEST(DiscClock, AnglesAndTimesConvert)
{
    const struct
    {
        double time;
        double degrees;
    } cases[] = {
        {T(12, 0), 0.0}, {T(18, 0), 90.0}, {T(0, 0), 180.0}, {T(6, 0), 270.0}, {T(13, 0), 15.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(AngleFromTime(c.time), c.degrees * M_PI / 180.0, 1e-12);
        EXPECT_NEAR(TimeFromAngle(c.degrees * M_PI / 180.0), c.time, Second);
    }
    EXPECT_NEAR(TimeFromAngle(-M_PI / 2.0), T(6, 0), Second); // -90 degrees is 270
    EXPECT_EQ(TimeFromAngle(std::nan("")), 0.0);
}

TEST(DiscClock, DayOffsetOnlyForSectionsPastMidnight)
{
    const double d = 46000.0;
    const std::vector<Section> night{{1, d + T(22, 0), d + 1.0 + T(2, 0)}};
    const std::vector<Section> day{{1, d + T(6, 0), d + T(18, 0)}};
    EXPECT_EQ(DayOffset({}, d, T(1, 0)), 0.0);
    EXPECT_EQ(DayOffset(night, d, T(1, 0)), 1.0);
    EXPECT_EQ(DayOffset(night, d, T(23, 0)), 0.0);
    EXPECT_EQ(DayOffset(day, d, T(1, 0)), 0.0);
}

TEST(DiscClock, RoundToGridRoundsTheSecondThenTheMinuteThenCuts)
{
    const struct
    {
        int g;
        double x;
        double expected;
    } cases[] = {
        {1, T(6, 41, 29) + 0.499 * Second / 1.0, T(6, 41)},
        {1, T(6, 41, 29) + 0.5 * Second, T(6, 42)}, // 29.5 s is 30 s
        {1, T(23, 59, 36), 1.0},
        {5, T(7, 24, 0), T(7, 20)},
        {5, T(7, 24, 30), T(7, 25)},
        {10, 1.0 + T(0, 19, 59), 1.0 + T(0, 20)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_NEAR(RoundToGrid(c.g, c.x), c.expected, 1e-9);
    }
}

TEST(DiscClock, RoundActivityTimesKeepsRowsContiguousAndDropsEmptyOnes)
{
    // Rounding to 5 minutes by hand: the rest's end 06:41:12 plus its carry of 24 s is 06:41:36,
    // 06:42, cut to 06:40; the driving joins it and ends 07:21:12, cut to 07:20; the
    // availability of 2 min 48 s joins at 07:20 and ends 07:24, cut to 07:20: gone; the last
    // rest ends 23:59:36 + 72 s, 00:00:48, 00:01, cut to midnight.
    std::vector<Activity> rows{
        {QStringLiteral("PA"), T(0, 0, 24), T(6, 41, 12), 0},
        {QStringLiteral("LZ"), T(6, 41, 12), T(7, 21, 12), 40},
        {QStringLiteral("BZ"), T(7, 21, 12), T(7, 24), 0},
        {QStringLiteral("PA"), T(7, 24), T(23, 59, 36), 0},
    };
    RoundActivityTimes(rows, 5);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].fldType, QStringLiteral("PA"));
    EXPECT_NEAR(rows[0].fldStartTime, 0.0, 1e-9);
    EXPECT_NEAR(rows[0].fldEndTime, T(6, 40), 1e-9);
    EXPECT_NEAR(rows[1].fldStartTime, T(6, 40), 1e-9);
    EXPECT_NEAR(rows[1].fldEndTime, T(7, 20), 1e-9);
    EXPECT_EQ(rows[1].fldKM, 40);
    EXPECT_NEAR(rows[2].fldStartTime, T(7, 20), 1e-9);
    EXPECT_NEAR(rows[2].fldEndTime, 1.0, 1e-9);
    // Without rounding nothing moves, but rows of no length still go.
    std::vector<Activity> plain{{QStringLiteral("PA"), T(1, 0), T(1, 0), 0},
                                {QStringLiteral("LZ"), T(1, 0), T(1, 0, 24), 0}};
    RoundActivityTimes(plain, 0);
    ASSERT_EQ(plain.size(), 1U);
    EXPECT_NEAR(plain[0].fldEndTime, T(1, 0, 24), 1e-12);
}
