// The speed diagram without a window: scale, columns, time axis, hit test, last stop, zoom and
// pan, and pixels of the curve and the limit line in a QImage. Expected values are worked out
// by hand from the drawing rules (plot margins 5/30/40/20, scale to the next multiple of 10).
#include "upspeedviewer_core.h"

#include "tu_hlib.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace speedviewer;

namespace {

constexpr TDateTime Sec = 1.0 / 86400;
// 15 March 2022, 14:00:00.
const TDateTime T0 = EncodeDateTime(2022, 3, 15, 14, 0, 0);

Segments Seg(std::initializer_list<std::tuple<int, int, int>> list)
{
    // (speed, begin second after T0, end second after T0)
    Segments s;
    for (const auto &[v, a, b] : list)
        s.push_back({T0 + a * Sec, T0 + b * Sec, v});
    return s;
}

int CountColour(const QImage &img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

} // namespace

TEST(THSpeedViewerClass, ScaleEndsAtTheNextTenAboveSpeedAndLimit)
{
    const struct
    {
        const char *why;
        int highest;
        int limit;
        int expected;
    } cases[] = {
        {"87 under limit 90", 87, 90, 100},
        {"exactly 90 with limit 90", 90, 90, 100},
        {"above the limit", 123, 90, 130},
        {"250 is cut at 255", 250, 90, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        auto s = Seg({{c.highest, 0, 10}, {255, 10, 20}});
        EXPECT_EQ(ScaleMax(s, std::uint8_t(c.limit)), c.expected);
    }
}

TEST(THSpeedViewerClass, ColumnsTakeTheHighestSpeedAndNoDataWins)
{
    // 100 columns over 100 s: one column per second (a boundary may fall into either
    // neighbouring column, so the probes keep one column away from them).
    std::vector<std::uint8_t> cols;
    Rasterise(Seg({{50, 0, 40}, {80, 40, 60}, {255, 59, 61}, {30, 70, 200}}), T0, T0 + 100 * Sec,
              100, cols);
    ASSERT_EQ(cols.size(), 100u);
    EXPECT_EQ(cols[0], 50);
    EXPECT_EQ(cols[38], 50);
    EXPECT_EQ(cols[40], 80); // touched by 50 and 80
    EXPECT_EQ(cols[57], 80);
    EXPECT_EQ(cols[60], 255); // touched by 80 and by no-data
    EXPECT_EQ(cols[63], 255); // no segment
    EXPECT_EQ(cols[71], 30);
    EXPECT_EQ(cols[99], 30); // runs past the range end
    EXPECT_EQ(ColumnHeight(255, 200, 100), 0);
    EXPECT_EQ(ColumnHeight(50, 200, 100), 100);
}

TEST(THSpeedViewerClass, ColumnsAreAsWideAsThePlotAndEmptyRangesDrawNothing)
{
    std::vector<std::uint8_t> cols;
    // A printer plot far wider than any fixed buffer.
    Rasterise(Seg({{60, 0, 100}}), T0, T0 + 100 * Sec, 20000, cols);
    ASSERT_EQ(cols.size(), 20000u);
    EXPECT_EQ(cols.back(), 60);
    // A range of no length must not divide by zero.
    Rasterise(Seg({{60, 0, 100}}), T0, T0, 500, cols);
    EXPECT_EQ(std::count(cols.begin(), cols.end(), 255), 500);
    Rasterise({}, T0, T0 + Sec, 0, cols);
    EXPECT_TRUE(cols.empty());
}

TEST(THSpeedViewerClass, TimeAxisLabelsFollowTheSpan)
{
    const struct
    {
        const char *why;
        int from; // seconds after T0
        int seconds;
        TSpeedViewerClass_SkalaTypen level;
        QString row1;
        QString row0;
    } cases[] = {
        // 23:00 on 15.03 to 01:00 on 16.03.
        {"2 hours: day above, hours", 9 * 3600, 7200, TSpeedViewerClass_SkalaTypen::Std, "16.03",
         "00"},
        {"20 minutes: day and hour above, minutes", -600, 1200, TSpeedViewerClass_SkalaTypen::Min,
         "15.03 14h", "05"},
        {"30 seconds: seconds", 10, 30, TSpeedViewerClass_SkalaTypen::Sek, "", "10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TimeLevel(c.seconds * Sec), c.level);
        const auto ticks = TimeTicks(T0 + c.from * Sec, T0 + (c.from + c.seconds) * Sec, 40, 900);
        QStringList row0;
        QStringList row1;
        for (const auto &t : ticks) {
            EXPECT_GE(t.X, 40);
            EXPECT_LE(t.X, 940);
            if (t.Row == 0)
                row0 << t.Text;
            if (t.Row == 1)
                row1 << t.Text;
        }
        EXPECT_TRUE(row0.contains(c.row0)) << row0.join(QLatin1Char(',')).toStdString();
        if (!c.row1.isEmpty()) {
            EXPECT_TRUE(row1.contains(c.row1)) << row1.join(QLatin1Char(',')).toStdString();
        }
    }
    // 30 s: the row above reads day, hour and minute.
    const auto ticks = TimeTicks(T0 + 10 * Sec, T0 + 40 * Sec, 40, 900);
    for (const auto &t : ticks)
        EXPECT_NE(t.Row, 1); // no minute boundary inside
    const auto across = TimeTicks(T0 - 10 * Sec, T0 + 20 * Sec, 40, 900);
    QStringList above;
    for (const auto &t : across)
        if (t.Row == 1)
            above << t.Text;
    EXPECT_EQ(above, QStringList{QStringLiteral("15.03 14h0'")});
}

TEST(THSpeedViewerClass, HitTestGivesSegmentAndSurroundingRun)
{
    const auto s = Seg({{40, 0, 10}, {60, 10, 20}, {70, 20, 30}, {50, 30, 40}, {60, 40, 50}});
    const auto hit = HitTest(s, T0 + 15 * Sec);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Speed, 60);
    EXPECT_NEAR(hit->SegmentDuration / Sec, 10, 1e-6);
    // 60 and 70 never fall below 60; 50 ends the run.
    EXPECT_NEAR(hit->RunDuration / Sec, 20, 1e-6);
    EXPECT_FALSE(HitTest(s, T0 + 60 * Sec));
}

TEST(THSpeedViewerClass, LastStopShowsFortyFiveSecondsBeforeAndFiveAfter)
{
    // 10 min of driving, then 30 s standing.
    const auto s = Seg({{70, 0, 600}, {0, 600, 630}});
    const auto r = LastStopRange(s, -1);
    ASSERT_TRUE(r);
    EXPECT_NEAR((r->first - T0) / Sec, 555, 1e-3);
    EXPECT_NEAR((r->second - T0) / Sec, 605, 1e-3);
    // No standstill: nothing.
    EXPECT_FALSE(LastStopRange(Seg({{70, 0, 600}, {50, 600, 630}}), -1));

    SpeedViewerCore core;
    core.Resize(QRect(0, 0, 800, 300));
    for (const auto &x : Seg({{70, 0, 600}, {50, 600, 630}}))
        core.AddSample(x.Speed, x.Start, x.Ende);
    core.ShowAll();
    const TDateTime before = core.GetViewStart();
    core.ShowLastStop(-1);
    EXPECT_EQ(core.GetViewStart(), before);
}

TEST(THSpeedViewerClass, ZoomBackUndoesThreeZoomsAndAFourthDoesNothing)
{
    SpeedViewerCore core;
    core.Resize(QRect(0, 0, 1061, 300)); // plot 40..1040: 1000 columns
    core.AddSample(60, T0, T0 + 1000 * Sec);
    core.ShowAll();
    std::vector<std::pair<TDateTime, TDateTime>> seen{{core.GetViewStart(), core.GetViewEnd()}};
    for (int i = 0; i < 3; ++i) {
        core.MouseDown(240, 100);
        core.MouseMove(740, 100);
        core.MouseUp(740, 100);
        seen.emplace_back(core.GetViewStart(), core.GetViewEnd());
    }
    EXPECT_EQ(core.ZoomDepth(), 3u);
    // The first zoom takes columns 200..700 of 1000 s.
    EXPECT_NEAR((seen[1].first - T0) / Sec, 200, 1e-3);
    EXPECT_NEAR((seen[1].second - T0) / Sec, 700, 1e-3);
    for (int i = 2; i >= 0; --i) {
        core.ZoomBack();
        EXPECT_DOUBLE_EQ(core.GetViewStart(), seen[std::size_t(i)].first);
        EXPECT_DOUBLE_EQ(core.GetViewEnd(), seen[std::size_t(i)].second);
    }
    core.ZoomBack();
    EXPECT_DOUBLE_EQ(core.GetViewStart(), seen[0].first);
    // A selection of one pixel changes nothing.
    core.MouseDown(300, 100);
    core.MouseMove(301, 100);
    core.MouseUp(301, 100);
    EXPECT_EQ(core.ZoomDepth(), 0u);
    EXPECT_DOUBLE_EQ(core.GetViewStart(), seen[0].first);
}

TEST(THSpeedViewerClass, PanningStopsAtTheFirstSegmentAndKeepsTheSpan)
{
    SpeedViewerCore core;
    core.Resize(QRect(0, 0, 1061, 300));
    core.AddSample(60, T0, T0 + 1000 * Sec);
    core.SetRange(T0 + 100 * Sec, T0 + 300 * Sec);
    core.SetMouseMode(0);
    core.MouseDown(100, 100);
    core.MouseMove(1040, 100); // drag right by 940 columns: 188 s back, beyond the begin
    core.MouseUp(1040, 100);
    EXPECT_NEAR((core.GetViewStart() - T0) / Sec, 0, 1e-3);
    EXPECT_NEAR((core.GetViewEnd() - core.GetViewStart()) / Sec, 200, 1e-3);
    EXPECT_EQ(core.ZoomDepth(), 0u);
    // Dragging left moves forward, and the end of the data stops it too.
    for (int i = 0; i < 6; ++i) {
        core.MouseDown(1000, 100);
        core.MouseMove(41, 100);
        core.MouseUp(41, 100);
    }
    EXPECT_NEAR((core.GetViewEnd() - T0) / Sec, 1000, 1e-3);
    EXPECT_NEAR((core.GetViewEnd() - core.GetViewStart()) / Sec, 200, 1e-3);
}

TEST(THSpeedViewerClass, HoverReportsSpeedAndTime)
{
    SpeedViewerCore core;
    core.Resize(QRect(0, 0, 1061, 300));
    for (const auto &x : Seg({{40, 0, 500}, {75, 500, 1000}}))
        core.AddSample(x.Speed, x.Start, x.Ende);
    core.ShowAll();
    std::vector<TSpeedViewerInfo> infos;
    core.OnInfo = [&](const TSpeedViewerInfo &i) { infos.push_back(i); };
    core.MouseMove(40 + 750, 100);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].Kind, 1);
    EXPECT_EQ(infos[0].Speed, 75);
    EXPECT_NEAR((infos[0].Value3 - T0) / Sec, 750, 1e-3);
    EXPECT_NEAR(infos[0].Value2 / Sec, 500, 1e-3);
    // Outside the plot: nothing.
    core.MouseMove(5, 100);
    EXPECT_EQ(infos.size(), 1u);
}

TEST(THSpeedViewerClass, ImageShowsRedCurveAndBlueLimitLine)
{
    SpeedViewerCore core;
    core.Resize(QRect(0, 0, 660, 335)); // plot 40..639 x 5..304: 599 x 299
    core.AddSample(50, T0, T0 + 300 * Sec);
    core.AddSample(100, T0 + 300 * Sec, T0 + 600 * Sec);
    core.SetSpeedLimit(90);
    core.ShowAll(); // scale 110
    std::vector<TSpeedViewerInfo> infos;
    core.OnInfo = [&](const TSpeedViewerInfo &i) { infos.push_back(i); };
    QImage img(660, 335, QImage::Format_RGB32);
    QPainter p(&img);
    core.Paint(p, Qt::white);
    p.end();
    EXPECT_EQ(core.GetScaleMax(), 110);
    // Limit line at 304 - 299*90/110 = 304 - 244 = 60.
    EXPECT_EQ(img.pixel(300, 60), qRgb(0, 0, 255));
    // Curve at 50 km/h: 304 - 135 - 1 = 168 in the left half; 100 km/h: 304 - 271 - 1 = 32.
    EXPECT_EQ(img.pixel(150, 168), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(500, 32), qRgb(255, 0, 0));
    EXPECT_NE(img.pixel(150, 32), qRgb(255, 0, 0));
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back().Kind, 0);
    EXPECT_DOUBLE_EQ(infos.back().Value1, T0);
    // Nothing is drawn without a range.
    SpeedViewerCore empty;
    empty.Resize(QRect(0, 0, 660, 335));
    QImage blank(660, 335, QImage::Format_RGB32);
    QPainter q(&blank);
    empty.Paint(q, Qt::white);
    q.end();
    EXPECT_EQ(CountColour(blank, qRgb(255, 255, 255)), 660 * 335);
}
