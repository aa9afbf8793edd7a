// The accident diagram without a window: distances by the trapezoid rule (36 km/h = 10 m/s),
// standstill left out, the interpolation ramp, the distance scale, the zero position and zoom.
#include "upcrashviewer_core.h"

#include "tu_hlib.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace crashviewer;

namespace {

constexpr TDateTime Sec = 1.0 / 86400;
const TDateTime T0 = EncodeDateTime(2022, 8, 29, 10, 0, 0);

std::int64_t TotalCm(CrashViewerCore &core)
{
    return core.Segments().empty() ? 0 : core.Segments().front().DistStart;
}

} // namespace

TEST(THCrashViewerClass, DistanceAndDrivingTimeByTheTrapezoidRule)
{
    const struct
    {
        const char *why;
        int next;
        std::int64_t cm;
        std::int32_t time;
        std::size_t segments;
    } cases[] = {
        {"followed by 36 km/h: 100 m in 10 s", 36, 10000, 1000, 2},
        {"followed by 0 km/h: 90 m held, 5 m ramp", 0, 9500, 1000, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        CrashViewerCore core;
        core.AddInterpolated(36, c.next, T0, T0 + 10 * Sec, Sec);
        EXPECT_EQ(core.Segments().size(), c.segments);
        EXPECT_EQ(TotalCm(core), c.cm);
        EXPECT_EQ(core.Segments().front().TimeStart, c.time);
    }
    // The ramp of 36 -> 0 km/h in one second decelerates at 10 m/s².
    CrashViewerCore ramp;
    ramp.AddInterpolated(36, 0, T0, T0 + 10 * Sec, Sec);
    EXPECT_DOUBLE_EQ(ramp.Segments().back().Acceleration, -10.0);
}

TEST(THCrashViewerClass, StandstillAddsNeitherDistanceNorTime)
{
    CrashViewerCore core;
    core.AddSegment(36, 36, T0, T0 + 10 * Sec);
    core.AddSegment(0, 0, T0 + 10 * Sec, T0 + 70 * Sec);
    core.AddSegment(255, 255, T0 + 70 * Sec, T0 + 80 * Sec); // no value counts as 0
    core.AddSegment(36, 36, T0 + 80 * Sec, T0 + 90 * Sec);
    ASSERT_EQ(core.Segments().size(), 2u);
    EXPECT_EQ(TotalCm(core), 20000);
    EXPECT_EQ(core.Segments().front().TimeStart, 2000);
    // The second drive ends the data: its end is distance 0, its begin 100 m.
    EXPECT_EQ(core.Segments().back().DistEnd, 0);
    EXPECT_EQ(core.Segments().back().DistStart, 10000);
    EXPECT_EQ(core.Segments().front().DistEnd, 10000);
    EXPECT_EQ(TimeAt(core.Segments(), 15000), 1500);
}

TEST(THCrashViewerClass, QuarterSecondIntervalSplitsASecond)
{
    CrashViewerCore core;
    core.AddInterpolated(72, 36, T0, T0 + Sec, 0.25 * Sec);
    const auto &s = core.Segments();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR((s[0].Ende - s[0].Start) / Sec, 0.75, 1e-6);
    EXPECT_NEAR((s[1].Ende - s[1].Start) / Sec, 0.25, 1e-6);
    EXPECT_EQ(s[1].SpeedStart, 72);
    EXPECT_EQ(s[1].SpeedEnd, 36);
    // 20 m/s for 0.75 s, then the mean of 20 and 10 m/s for 0.25 s: 15 m + 3.75 m.
    EXPECT_EQ(s[0].Distance, 1500);
    EXPECT_EQ(s[1].Distance, 375);
    // A single segment no longer than 1.5 intervals stays whole.
    CrashViewerCore whole;
    whole.AddInterpolated(36, 0, T0, T0 + 0.25 * Sec, 0.25 * Sec);
    EXPECT_EQ(whole.Segments().size(), 1u);
}

TEST(THCrashViewerClass, DistanceScaleStepsAndCaptions)
{
    const auto width = [](const QString &t) { return 7 * int(t.size()); };
    const struct
    {
        const char *why;
        std::int64_t min, max, zero;
        int plotWidth;
        std::int64_t step;
        QString unit;
        QString rightmost;
    } cases[] = {
        {"40 m on a wide plot: every metre", 0, 4000, 0, 1200, 100, "m", "0"},
        {"3 km: 500 m steps", 0, 300000, 0, 250, 50000, "500m", "0"},
        {"30 km: km", 0, 3000000, 0, 250, 500000, "5km", "0"},
        {"zero in the middle runs negative to the right", 0, 4000, 2000, 1200, 100, "m", "-20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const auto s = MakeDistanceScale(c.min, c.max, c.zero, 50, 50 + c.plotWidth, width);
        EXPECT_EQ(s.Step, c.step);
        EXPECT_EQ(s.Unit, c.unit);
        ASSERT_FALSE(s.Ticks.empty());
        EXPECT_EQ(s.Ticks.front().X, 50 + c.plotWidth);
        EXPECT_EQ(s.Ticks.front().Text, c.rightmost);
    }
    const auto m40 = MakeDistanceScale(0, 4000, 0, 50, 1250, width);
    EXPECT_EQ(m40.Ticks.size(), 41u);
    EXPECT_EQ(m40.Ticks[17].Text, QStringLiteral("17"));
    const auto km3 = MakeDistanceScale(0, 300000, 0, 50, 300, width);
    QStringList km;
    for (const auto &t : km3.Ticks)
        if (!t.KmText.isEmpty())
            km << QString::number(t.Value / 100) + QLatin1Char('=') + t.KmText;
    EXPECT_TRUE(km.contains(QStringLiteral("1000=1")));
    EXPECT_TRUE(km.contains(QStringLiteral("2000=2")));
    EXPECT_EQ(km3.Ticks[1].Text, QStringLiteral("500"));
    // A plot too narrow for any label still ends.
    EXPECT_GT(MakeDistanceScale(0, 300000, 0, 50, 51, width).Step, 300000);
}

TEST(THCrashViewerClass, ZeroPositionInTheMiddleMakesTheCurveFallToZeroThere)
{
    CrashViewerCore core;
    core.Resize(QRect(0, 0, 1091, 400));         // plot 50..1050: 1000 columns
    core.AddSegment(36, 36, T0, T0 + 100 * Sec); // 1000 m in 100 s
    core.ShowAll();
    EXPECT_EQ(core.ViewMin(), 0);
    EXPECT_EQ(core.ViewMax(), 100000);
    std::vector<TCrashViewerInfo> infos;
    core.OnInfo = [&](const TCrashViewerInfo &i) { infos.push_back(i); };
    core.SetMouseMode(3);
    core.MouseDown(550, 100);
    core.MouseMove(550, 100);
    core.MouseUp(550, 100);
    EXPECT_EQ(core.ZeroDistance(), 50000);
    EXPECT_EQ(core.ZeroTime(), 5000);
    const auto &cols = core.Columns();
    ASSERT_EQ(cols.size(), 1000u);
    EXPECT_LE(cols[500], 10u);
    EXPECT_GE(cols[0], 4990u);
    EXPECT_GE(cols[999], 4990u);
    // Hover at column 250 (750 m before the end): 250 m from the zero, 25 s after the begin.
    infos.clear();
    core.MouseMove(300, 100);
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back().Kind, 1);
    EXPECT_EQ(infos.back().Distance, 250);
    EXPECT_EQ(infos.back().Speed, 36);
    EXPECT_NEAR((infos.back().Time - T0) / Sec, 25, 1e-3);
    // The image has a red curve that touches the axis line at the zero column.
    QImage img(1091, 400, QImage::Format_RGB32);
    QPainter p(&img);
    core.Paint(p, Qt::white);
    p.end();
    // The curve touches the axis line at the zero column (within a pixel) and rises to the
    // top at both edges.
    const int bottom = core.Plot().bottom();
    bool touches = false;
    for (int x = 549; x <= 551; ++x)
        for (int y = bottom - 2; y <= bottom - 1; ++y)
            touches = touches || img.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(touches);
    EXPECT_NE(img.pixel(550, core.Plot().top() + 50), qRgb(255, 0, 0));
    bool leftHigh = false;
    for (int y = core.Plot().top(); y < core.Plot().top() + 5; ++y)
        leftHigh = leftHigh || img.pixel(51, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(leftHigh);
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back().Kind, 0);
    EXPECT_EQ(infos.back().RangeTo, 1000);
}

TEST(THCrashViewerClass, NarrowZoomSelectionsChangeNothing)
{
    CrashViewerCore core;
    core.Resize(QRect(0, 0, 1091, 400));
    core.AddSegment(36, 36, T0, T0 + 100 * Sec);
    core.ShowAll();
    core.MouseDown(300, 100);
    core.MouseMove(301, 100);
    core.MouseUp(301, 100);
    EXPECT_EQ(core.ZoomDepth(), 0u);
    core.MouseDown(300, 100);
    core.MouseMove(800, 100);
    core.MouseUp(800, 100);
    EXPECT_EQ(core.ZoomDepth(), 1u);
    // Columns 250..750 of 1000 m: 250 m to 750 m before the end.
    EXPECT_EQ(core.ViewMin(), 25000);
    EXPECT_EQ(core.ViewMax(), 75000);
    // Zoomed to 3 cm per 1000 columns, a selection cannot get longer than 3 cm.
    core.SetRange(10000, 10003);
    core.MouseDown(60, 100);
    core.MouseMove(1000, 100);
    core.MouseUp(1000, 100);
    EXPECT_EQ(core.ViewMax() - core.ViewMin(), 3);
    core.ZoomBack();
    EXPECT_EQ(core.ViewMin(), 0);
}

TEST(THCrashViewerClass, ZoomToTimesPutsTheZeroAtTheEnd)
{
    CrashViewerCore core;
    core.Resize(QRect(0, 0, 1091, 400));
    core.AddSegment(36, 36, T0, T0 + 100 * Sec);
    core.ShowAll();
    core.ZoomToTimes(T0 + 20 * Sec, T0 + 60 * Sec);
    // 20 s after the begin lies 800 m before the end, 60 s after it 400 m (the distances are
    // truncated from a day fraction, so they may lie 1 cm short).
    EXPECT_NEAR(core.ViewMax(), 80000, 1);
    EXPECT_NEAR(core.ViewMin(), 40000, 1);
    EXPECT_EQ(core.ZeroDistance(), core.ViewMin());
    EXPECT_NEAR(core.ZeroTime(), 4000, 1);
}
