// The activity trace evaluation on hand-painted time strips: a thin rest line, bands of a known
// height above the baseline for the other activities. Expected rows are worked out by hand from
// the strip's scale (24 s a column) and the height classes.
#include "disctrace.h"
#include "discclock.h"
#include "discdistance.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DiscEval;

namespace {

double T(int h, int m, int s = 0)
{
    return EncodeTime(h, m, s);
}

// The baseline row of the strips: five rows above the bottom of the trace window of r0 = 105.
constexpr int Base = 135;
constexpr int Driving = 25; // dark rows above the baseline: 21 .. 30 is driving
constexpr int Availability = 8;
constexpr int Rest = 1;

struct Band
{
    int from; // first column
    int to;   // column after the last
    int height;
};

// A white strip with a thin rest line all day, a driving band at column 0 (which only places the
// baseline: column 0 is never stored) and the given bands.
QImage PaintStrip(const std::vector<Band> &bands)
{
    QImage strip(Columns, 250, QImage::Format_Grayscale8);
    strip.fill(255);
    const auto paint = [&](int from, int to, int height) {
        for (int y = Base - height; y <= Base; ++y)
            for (int x = from; x < to; ++x)
                strip.scanLine(y)[x] = 0;
    };
    paint(0, Columns, Rest);
    paint(0, 1, Driving);
    for (const Band &b : bands)
        paint(b.from, b.to, b.height);
    return strip;
}

struct Expected
{
    const char *type;
    double begin;
    double end;
};

void ExpectRows(const std::vector<Activity> &rows, const std::vector<Expected> &expected)
{
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].fldType, QString::fromLatin1(expected[i].type));
        EXPECT_NEAR(rows[i].fldStartTime, expected[i].begin, 1e-9);
        EXPECT_NEAR(rows[i].fldEndTime, expected[i].end, 1e-9);
    }
}

} // namespace

TEST(TraceTester, ThinLineAndDarkBands)
{
    QImage strip(Columns, 250, QImage::Format_Grayscale8);
    strip.fill(255);
    for (int x = 0; x < Columns; ++x)
        strip.scanLine(50)[x] = 0; // a line one row high all day
    for (int y = 100; y < 109; ++y)
        strip.scanLine(y)[10] = 0; // a band nine rows high at column 10
    for (int y = 150; y < 155; ++y)
        strip.scanLine(y)[20] = 0; // five rows: dark at +-2, bright at +-3
    const TraceTester tester(strip, 195);
    EXPECT_TRUE(tester.TraceLine(500, 50, 14));
    EXPECT_FALSE(tester.TraceLine(500, 60, 14));
    EXPECT_TRUE(tester.TraceLine(10, 104, 14));
    EXPECT_FALSE(tester.TraceLine(20, 152, 14));
    EXPECT_TRUE(tester.TraceDark(10, 104, -4, 4));
    EXPECT_FALSE(tester.TraceDark(10, 104, -5, 4));
    EXPECT_FALSE(tester.TraceDark(10, 249, 0, 1)); // beyond the last row
}

TEST(EvaluateStrip, ShortRunsRestInsideDrivingGoesDrivingBetweenRestsStays)
{
    // Driving 06:40 - 07:20 (columns 1000 .. 1099) with column 1050 at rest, and column 2000
    // (13:20:00 - 13:20:24) driving alone; no rounding.
    QImage strip =
        PaintStrip({{1000, 1050, Driving}, {1051, 1100, Driving}, {2000, 2001, Driving}});
    TraceParameters p;
    p.MinimalDuration = 0;
    std::vector<Section> sections;
    ColumnState state;
    ExpectRows(EvaluateStrip(strip, p, sections, state), {{"PA", T(0, 0, 24), T(6, 40)},
                                                          {"LZ", T(6, 40), T(7, 20)},
                                                          {"PA", T(7, 20), T(13, 20)},
                                                          {"LZ", T(13, 20), T(13, 20, 24)},
                                                          {"PA", T(13, 20, 24), T(23, 59, 36)}});
}

TEST(EvaluateStrip, ScaledHeightsBetweenTheClassesGoToTheClassTheyReached)
{
    // A gap-type disc's bands are measured 1.45 times their height: 21 rows read 30.45 (driving
    // up to 30), 14 rows 20.3 (other work up to 20), 5 rows 7.25 and 8 rows 11.6 (availability
    // up to 11, other work from 12), the rest line 1.45. Driving 06:40 - 07:20, other work to
    // 08:00, availability to 09:20; no rounding.
    QImage strip =
        PaintStrip({{1000, 1100, 21}, {1100, 1200, 14}, {1200, 1300, 5}, {1300, 1400, 8}});
    TraceParameters p;
    p.ScaleFactor = 1.45;
    p.MinimalDuration = 0;
    std::vector<Section> sections;
    ColumnState state;
    ExpectRows(EvaluateStrip(strip, p, sections, state), {{"PA", T(0, 0, 24), T(6, 40)},
                                                          {"LZ", T(6, 40), T(7, 20)},
                                                          {"SO", T(7, 20), T(8, 0)},
                                                          {"BZ", T(8, 0), T(9, 20)},
                                                          {"PA", T(9, 20), T(23, 59, 36)}});
}

TEST(EvaluateStrip, MinimalDurationFivePutsBoundsOnTheGrid)
{
    // Driving from column 1003 (06:41:12) to 1103 (07:21:12), then availability to 1110
    // (07:24:00): rounded to 5 minutes as worked out in the clock's test.
    QImage strip = PaintStrip({{1003, 1103, Driving}, {1103, 1110, Availability}});
    TraceParameters p;
    p.MinimalDuration = 5;
    std::vector<Section> sections;
    ColumnState state;
    const std::vector<Activity> rows = EvaluateStrip(strip, p, sections, state);
    ExpectRows(rows, {{"PA", 0.0, T(6, 40)}, {"LZ", T(6, 40), T(7, 20)}, {"PA", T(7, 20), 1.0}});
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].fldStartTime, rows[i - 1].fldEndTime);
}

TEST(EvaluateStrip, LimitRestrictsWithoutLeavingASection)
{
    const double date = 46000.0;
    QImage strip = PaintStrip({{100, 200, Driving}});
    TraceParameters p;
    p.DiscDate = date;
    p.LimitBegin = T(6, 0);
    p.LimitEnd = T(18, 0);
    std::vector<Section> sections;
    ColumnState state;
    ExpectRows(EvaluateStrip(strip, p, sections, state), {{"PA", T(6, 0), T(18, 0)}});
    EXPECT_TRUE(sections.empty());
}

TEST(EvaluateStrip, SectionPastMidnightStoresTheNextDay)
{
    // Section 22:00 - 02:00 of the next day; driving 00:30 - 01:00 (columns 75 .. 149).
    const double date = 46000.0;
    QImage strip = PaintStrip({{75, 150, Driving}});
    TraceParameters p;
    p.DiscDate = date;
    std::vector<Section> sections{{1, date + T(22, 0), date + 1.0 + T(2, 0)}};
    ColumnState state;
    ExpectRows(EvaluateStrip(strip, p, sections, state), {{"PA", T(22, 0), 1.0 + T(0, 30)},
                                                          {"LZ", 1.0 + T(0, 30), 1.0 + T(1, 0)},
                                                          {"PA", 1.0 + T(1, 0), 1.0 + T(2, 0)}});
    EXPECT_EQ(sections.size(), 1U);
}

TEST(EvaluateStrip, AllWhiteIsOneRestAndBadStartRowsAreClamped)
{
    for (const int r0 : {105, -40, 400}) {
        SCOPED_TRACE(r0);
        QImage strip(Columns, 250, QImage::Format_Grayscale8);
        strip.fill(255);
        TraceParameters p;
        p.r0 = r0;
        std::vector<Section> sections;
        ColumnState state;
        ExpectRows(EvaluateStrip(strip, p, sections, state), {{"PA", 0.0, 1.0}});
        p.MinimalDuration = 0;
        p.FilterTooShortActions = false;
        strip.fill(255);
        ExpectRows(EvaluateStrip(strip, p, sections, state), {{"PA", T(0, 0, 24), T(23, 59, 36)}});
    }
}

TEST(EvaluateStrip, LimitsBeyondTheDayAreHeldAtItsBounds)
{
    const double nan = std::nan("");
    const struct
    {
        double begin;
        double end;
    } cases[] = {{nan, nan}, {-5.0, 1e35}, {0.00046, 2.3e35}, {-1e300, 7.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.begin << " .. " << c.end);
        QImage strip(Columns, 250, QImage::Format_Grayscale8);
        strip.fill(255);
        TraceParameters p;
        p.DiscDate = 46000.0;
        p.LimitBegin = c.begin;
        p.LimitEnd = c.end;
        std::vector<Section> sections;
        ColumnState state;
        const std::vector<Activity> rows = EvaluateStrip(strip, p, sections, state);
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_LE(rows[0].fldStartTime, rows[0].fldEndTime);
        EXPECT_LE(rows[0].fldEndTime, 1.0);
        EXPECT_TRUE(sections.empty());
    }
}

TEST(EvaluateStrip, PreciseRowsNeverEndBeforeTheyBegin)
{
    // Availability every 85 minutes and a limit of no length: the day section or the limit
    // changes the day offset inside a run.
    std::vector<Band> bands;
    for (int from = 10; from + 20 < Columns; from += 212)
        bands.push_back({from, from + 20, Availability});
    const struct
    {
        const char *why;
        std::vector<Band> bands;
        double limitEnd;
    } cases[] = {{"white", {}, 1.0}, {"bands", bands, 1.0}, {"bands, empty limit", bands, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QImage strip =
            c.bands.empty() ? QImage(Columns, 250, QImage::Format_Grayscale8) : PaintStrip(c.bands);
        if (c.bands.empty())
            strip.fill(255);
        TraceParameters p;
        p.DiscDate = 46000.0;
        p.LimitEnd = c.limitEnd;
        p.Precise = true;
        std::vector<Section> sections;
        ColumnState state;
        for (const Activity &row : EvaluateStrip(strip, p, sections, state)) {
            EXPECT_LE(row.fldStartTime, row.fldEndTime);
            EXPECT_LE(row.fldEndTime, 2.0);
        }
    }
}
