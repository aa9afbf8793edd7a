// The drawing of the time-bar areas and the disc, probed pixel by pixel.

#include "C2000C_core.h"
#include "C2000C_paint.h"

#include "tu_hlib.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Times are doubles counted in days, so an hour is 1/24 and six hours are 0.25.
constexpr double Hour = 1.0 / 24.0;
constexpr double Ms = 1.0 / 86400000.0;
const double Monday = EncodeDateTime(2024, 1, 1); // a Monday

// Fixture that holds one core and paints any of its areas off screen. By default one day is spread
// over a 500 by 300 bar, so an hour takes at most about 21 pixel columns. Events are added to the
// core directly and get painted by the next call of Area.
struct Bar
{
    TimeBarCore core;
    QFont font{QStringLiteral("Arial")};
    explicit Bar(double from = Monday, double to = Monday + 1, int width = 500, int height = 300)
    {
        core.SetSize(width, height);
        core.AddStandardAreas();
        core.SetDisplayRange(from, to);
    }
    /** The area of that kind as shown, with all its layers. */
    QImage Area(tTBAreaTyp kind)
    {
        // The view is recalculated on each call, so events, mouse input or zoom changed since the
        // last picture show up in this one. The index is looked up afresh too, because tests add
        // and remove areas.
        core.RecalcView();
        const int index = core.IndexOfArea(kind);
        TAreaPicture picture;
        PaintArea(core, index, picture, font);
        return ComposeArea(core, index, picture);
    }
    // Rounds down to the column that contains the time, which gives a valid pixel index for a time
    // inside the display range.
    int X(double t) const { return int(std::floor(core.TimeToX(t, core.Width()))); }
};

// Thresholds instead of an exact colour let blended edge pixels pass. White fails because its
// green and blue are 255, far above 120.
bool IsReddish(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 120 && qBlue(c) < 120;
}

// The lower bound of 120 still admits a dark green such as (0, 128, 0).
bool IsGreenish(QRgb c)
{
    return qGreen(c) > 120 && qRed(c) < 90 && qBlue(c) < 90;
}

bool IsWhite(QRgb c)
{
    return qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250;
}

} // namespace

TEST(TimeBarPaint, BarsReachTheHeightOfTheirActivity)
{
    Bar bar;
    bar.core.AddEvent(0, 3, Monday + 6 * Hour, Monday + 12 * Hour);
    bar.core.AddEvent(0, 0, Monday + 12 * Hour, Monday + 18 * Hour);
    const QImage graph = bar.Area(ttbGraph);
    // The row numbers below hold for this height alone: 10 % of 122 is 12.2, so driving starts in
    // row 12, and 70 % is 85.4, so rest starts in row 85.
    ASSERT_EQ(graph.height(), 122);
    // Both probes sit in the middle of their period, hours away from the shared edge at 12:00.
    const int driving = bar.X(Monday + 9 * Hour);
    const int rest = bar.X(Monday + 15 * Hour);
    // Driving reaches 90 % of the height (top row 12), rest 30 % (top row 85).
    EXPECT_TRUE(IsWhite(graph.pixel(driving, 11)));
    EXPECT_TRUE(IsReddish(graph.pixel(driving, 12)));
    EXPECT_TRUE(IsReddish(graph.pixel(driving, 100)));
    EXPECT_TRUE(IsWhite(graph.pixel(rest, 84)));
    EXPECT_LT(qGray(graph.pixel(rest, 85)), 100);
    EXPECT_LT(qGray(graph.pixel(rest, 110)), 100);
}

TEST(TimeBarPaint, TouchingPeriodsDrawOneBarAndAGapSplitsThem)
{
    // One pixel column stands for at least 172 seconds, so a gap of 1 ms has no width of its own.
    // The seam must come from drawing two bars, not from an empty column between them.
    const struct
    {
        const char *why;
        double gap;
        bool seam;
    } cases[] = {{"touching", 0, false}, {"1 ms apart", Ms, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Bar bar;
        bar.core.AddEvent(0, 3, Monday + 6 * Hour, Monday + 9.1 * Hour);
        bar.core.AddEvent(0, 3, Monday + 9.1 * Hour + c.gap, Monday + 12 * Hour);
        const QImage graph = bar.Area(ttbGraph);
        const int y = 60;
        // The colour at 07:00, well inside the first bar, is the reference that the whole row is
        // compared with.
        const QRgb interior = graph.pixel(bar.X(Monday + 7 * Hour), y);
        bool seam = false;
        // Three columns at either end are left out, so the outer edges of the bar don't count as a
        // seam.
        for (int x = bar.X(Monday + 6 * Hour) + 3; x <= bar.X(Monday + 12 * Hour) - 3; ++x)
            seam = seam || graph.pixel(x, y) != interior;
        EXPECT_EQ(seam, c.seam);
    }
}

TEST(TimeBarPaint, HatchesD8PeriodsEightPixelsApart)
{
    Bar bar;
    // The default-like arguments in between are spelled out just to reach the last one, which
    // carries the flag.
    bar.core.AddEvent(0, 0, Monday + 6 * Hour, Monday + 9 * Hour, 0, nullptr, nullptr, nullptr,
                      false, {}, 0, {}, -1, 0, TBFlagD8);
    bar.core.AddEvent(0, 0, Monday + 9 * Hour, Monday + 12 * Hour, 0, nullptr, nullptr, nullptr,
                      false, {}, 0, {}, -1, 0, TBFlagD8);
    bar.core.AddEvent(0, 0, Monday + 12 * Hour, Monday + 14 * Hour);
    const QImage graph = bar.Area(ttbGraph);
    // Rest bars begin at row 85, so in row 50 any pixel that isn't white belongs to the hatching.
    const int y = 50; // above the rest bars, below the speed line
    std::vector<int> dark;
    for (int x = bar.X(Monday + 6 * Hour) + 2; x < bar.X(Monday + 12 * Hour) - 1; ++x)
        if (!IsWhite(graph.pixel(x, y)))
            dark.push_back(x);
    // Without a minimum the loop below would pass on an empty list.
    ASSERT_GT(dark.size(), 10u);
    // The step of 8 must also hold across 09:00, where the two marked periods meet, so the pattern
    // may not restart with each period. A hatch line two columns wide would fail as well, with a
    // step of 1.
    for (std::size_t i = 1; i < dark.size(); ++i)
        EXPECT_EQ(dark[i] - dark[i - 1], 8);
    // The unmarked period is not hatched.
    for (int x = bar.X(Monday + 12 * Hour) + 2; x < bar.X(Monday + 14 * Hour); ++x)
        EXPECT_TRUE(IsWhite(graph.pixel(x, y))) << x;
}

TEST(TimeBarPaint, DrawsTheSpeedLabelOnlyWithAReferenceLine)
{
    for (double line : {100.0, 0.0}) {
        SCOPED_TRACE(line);
        Bar bar;
        bar.core.Params().GraphSpeedLine = line;
        // The event ends at 03:00, far left of the probed columns 420 to 489, so its bar can't add
        // to the count.
        bar.core.AddEvent(0, 3, Monday, Monday + 3 * Hour, 150); // the layer needs events
        const QImage graph = bar.Area(ttbGraph);
        int marked = 0;
        for (int x = 420; x < 490; ++x)
            for (int y = 10; y < 31; ++y)
                marked += !IsWhite(graph.pixel(x, y));
        if (line > 0)
            EXPECT_GT(marked, 50);
        else
            EXPECT_EQ(marked, 0);
    }
}

TEST(TimeBarPaint, ShadesTheMarkedWeekday)
{
    // Seven days from a Monday: day 5 is Saturday and day 6 is Sunday.
    Bar bar(Monday, Monday + 7);
    // The shading depends on this default; if Sunday were not marked, the colour checks below
    // would have nothing to find.
    ASSERT_TRUE(bar.core.Params().ShiftAreaMarkedDays.Has(ttb_Sunday));
    const QImage strip = bar.Area(ttbShift);
    const int y = strip.height() / 2;
    // Probes each day at noon, half a day from its borders.
    const auto at = [&](int day) { return strip.pixel(bar.X(Monday + day + 0.5), y); };
    EXPECT_NE(at(6), at(5)); // Sunday differs from Saturday
    for (int day = 0; day < 6; ++day)
        EXPECT_EQ(at(day), at(0)) << day;
    // Exactly the Sunday: the shade begins at its first pixel column.
    const int sunday = int(std::lround(bar.core.TimeToX(Monday + 6, 500)));
    // The columns on both sides of the rounded border are compared; the border column itself is
    // left out because rounding decides which day it shows.
    EXPECT_EQ(strip.pixel(sunday - 1, y), at(0));
    EXPECT_NE(strip.pixel(sunday + 1, y), at(0));
}

TEST(TimeBarPaint, AlternatesOverlappingFullDays)
{
    Bar bar(Monday, Monday + 3);
    // The periods cover hours 0 to 18, 12 to 30 and 24 to 42. Each overlaps just its direct
    // neighbour, so two rows are enough to keep them apart.
    bar.core.AddEvent(15, 0, Monday, Monday + 18 * Hour);
    bar.core.AddEvent(15, 0, Monday + 12 * Hour, Monday + 30 * Hour);
    bar.core.AddEvent(15, 0, Monday + 24 * Hour, Monday + 42 * Hour);
    const QImage strip = bar.Area(ttb24h);
    ASSERT_EQ(strip.height(), 14);
    const QRgb purple = qRgb(128, 0, 128);
    // In a strip 14 pixels high, row 3 lies in the upper half and row 10 in the lower one.
    const auto upper = [&](double t) { return strip.pixel(bar.X(t), 3) == purple; };
    const auto lower = [&](double t) { return strip.pixel(bar.X(t), 10) == purple; };
    EXPECT_TRUE(upper(Monday + 3 * Hour));
    EXPECT_FALSE(lower(Monday + 3 * Hour));
    EXPECT_TRUE(lower(Monday + 27 * Hour)); // the second period lies below
    EXPECT_TRUE(upper(Monday + 36 * Hour)); // the third above again
    EXPECT_FALSE(lower(Monday + 36 * Hour));
    // Hour 60 lies after the last period, which ends at hour 42.
    EXPECT_FALSE(upper(Monday + 60 * Hour));
}

TEST(TimeBarPaint, ShowsOutOfScopeSymbols)
{
    // Counts red and green pixels in a window of 29 columns around the given time. Counting over
    // the full strip height keeps the test independent of the exact shape of the symbols.
    const auto colours = [](Bar &bar, double at) {
        const QImage strip = bar.Area(ttbFerryTrainScope);
        int red = 0, green = 0;
        const int x0 = bar.X(at);
        for (int x = x0 - 14; x <= x0 + 14; ++x)
            for (int y = 0; y < strip.height(); ++y) {
                red += IsReddish(strip.pixel(x, y));
                green += IsGreenish(strip.pixel(x, y));
            }
        return std::make_pair(red, green);
    };
    {
        Bar bar;
        bar.core.AddEvent(2, 0, Monday + 12 * Hour, Monday + 12 * Hour); // point, "OUTEND"
        const auto [red, green] = colours(bar, Monday + 12 * Hour);
        EXPECT_GT(red, 10);
        EXPECT_EQ(green, 0);
    }
    {
        Bar bar;
        // The period puts green at its begin and red at its end. Twelve hours lie between them, so
        // neither window reaches the other symbol.
        bar.core.AddEvent(1, 0, Monday + 6 * Hour, Monday + 18 * Hour); // period: both symbols
        EXPECT_GT(colours(bar, Monday + 6 * Hour).second, 10);
        EXPECT_EQ(colours(bar, Monday + 6 * Hour).first, 0);
        EXPECT_GT(colours(bar, Monday + 18 * Hour).first, 10);
    }
}

TEST(TimeBarPaint, SummaryViolationsAreHalfTransparent)
{
    Bar bar;
    // Added here so that the single-number strip can be looked up by its kind later on.
    bar.core.AddArea(ttbViolation1003);
    bar.core.AddEvent(1003, 0, Monday + 6 * Hour, Monday + 18 * Hour);
    const int x = bar.X(Monday + 12 * Hour);
    const QImage summary = bar.Area(ttbViolation);
    const QRgb half = summary.pixel(x, summary.height() / 2);
    // Red at half opacity over white keeps red at 255 and brings green to 255 / 2, about 127; the
    // tolerance of 2 absorbs rounding.
    EXPECT_EQ(qRed(half), 255);
    EXPECT_NEAR(qGreen(half), 127, 2);
    const QImage single = bar.Area(ttbViolation1003);
    EXPECT_EQ(single.pixel(x, single.height() / 2), qRgb(255, 0, 0));
    // Another number is not drawn in the single-number strip.
    bar.core.ClearEvents();
    // Same hours as before, so the column x would show this event if the strip didn't filter by
    // number.
    bar.core.AddEvent(2120, 0, Monday + 6 * Hour, Monday + 18 * Hour);
    const QImage other = bar.Area(ttbViolation1003);
    EXPECT_TRUE(IsWhite(other.pixel(x, other.height() / 2)));
}

TEST(TimeBarPaint, DrawsTheCursorAndTheZoomSelection)
{
    Bar bar;
    const int graph = bar.core.IndexOfArea(ttbGraph);
    // The pointer enters the area before it moves there, as it would on screen. No button is held,
    // so the move places the cursor line at x = 200.
    bar.core.AreaMouseEnter(graph);
    bar.core.AreaMouseMove(graph, 0, false, 200, 40);
    QImage image = bar.Area(ttbGraph);
    EXPECT_LT(qGray(image.pixel(200, 40)), 200);
    // Ten columns further on the background is untouched, which shows that the dark pixel belongs
    // to a narrow line.
    EXPECT_TRUE(IsWhite(image.pixel(210, 40)));
    // A right-button drag shows the yellow selection in every time area.
    bar.core.AreaMouseDown(graph, TBButtonRight, false, 100, 40);
    bar.core.AreaMouseMove(graph, TBButtonRight, false, 150, 40);
    image = bar.Area(ttbShift);
    // Column 125 is the middle of the drag from 100 to 150, probed in a different area from the
    // one dragged in. Yellow has little blue, hence the distance between red and blue.
    const QRgb selected = image.pixel(125, 5);
    EXPECT_GT(qRed(selected), qBlue(selected) + 40);
    // Releasing the button turns the selection into a zoom, so the selection has to be painted
    // before this call.
    bar.core.AreaMouseUp(graph, TBButtonRight, false, 150, 40);
    EXPECT_GT(bar.core.Params().DisplayZoom, 1);

    // Ctrl hides the cursor line in every area.
    bar.core.ResetZoom();
    // Completes the pending update of the reset, so the cursor check starts from the unzoomed
    // view.
    bar.core.FlushPendingUpdate();
    bar.core.AreaMouseMove(graph, 0, true, 200, 40);
    EXPECT_TRUE(IsWhite(bar.Area(ttbGraph).pixel(200, 40)));

    // Without zoom permission a right-button drag neither marks nor zooms.
    bar.core.RemoveAreasOfKind(ttbZoomAndPan, true);
    ASSERT_FALSE(bar.core.Params().ZoomEnabled);
    bar.core.AreaMouseDown(graph, TBButtonRight, false, 100, 40);
    bar.core.AreaMouseMove(graph, TBButtonRight, false, 150, 40);
    image = bar.Area(ttbShift);
    // Equal red and blue mean a neutral grey or white, so no yellow lies over the strip.
    EXPECT_EQ(qRed(image.pixel(125, 5)), qBlue(image.pixel(125, 5)));
    bar.core.AreaMouseUp(graph, TBButtonRight, false, 150, 40);
    EXPECT_EQ(bar.core.Params().DisplayZoom, 1);
}

TEST(TimeCirclePaint, PutsTheHoursAroundTheDisc)
{
    TimeCircleCore circle;
    circle.SetSize(700, 700);
    circle.SetLegendAreaWidth(0);
    const double day = Monday + 5;
    circle.SetDisplayFrom(day);
    // Each event lasts one hour: 00:00 to 01:00, 05:30 to 06:30, 11:30 to 12:30 and 23:30 to
    // 00:30, the last one running past midnight.
    for (double h : {0.0, 5.5, 11.5, 23.5})
        circle.AddEvent(0, 3, day + h * Hour, day + (h + 1) * Hour);
    circle.RecalcView();
    TAreaPicture picture;
    PaintArea(circle, 0, picture, QFont(QStringLiteral("Arial")));
    const QImage disc = ComposeArea(circle, 0, picture);
    const auto &p = circle.Params();
    // Takes an hour of the day, not a full date, and probes at 55 % of the radius, inside the
    // sectors.
    const auto at = [&](double hour) {
        double x = 0, y = 0;
        circle.TimeToPoint(hour * Hour, 0.55 * p.CircleRadius, x, y);
        return disc.pixel(int(x), int(y));
    };
    EXPECT_TRUE(IsReddish(at(0.1))); // 00:00 at the left
    EXPECT_TRUE(IsReddish(at(6)));   // 06:00 at the top
    EXPECT_TRUE(IsReddish(at(12)));  // 12:00 at the right
    EXPECT_FALSE(IsReddish(at(9)));
    EXPECT_FALSE(IsReddish(at(18)));
    // The sectors lie where PosToTime finds them.
    double x = 0, y = 0;
    circle.TimeToPoint(6 * Hour, 0.55 * p.CircleRadius, x, y);
    EXPECT_LT(x - p.CircleCenterX, 1);
    // Rows count downwards, so a smaller y than the centre means the upper half of the disc.
    EXPECT_LT(y, p.CircleCenterY - 100);
}

TEST(TimeBarPaint, SkipsWhatCannotBeDrawn)
{
    Bar bar;
    // An end before its begin is not drawn; a speed far beyond the area leaves its points out.
    bar.core.AddEvent(0, 3, Monday + 10 * Hour, Monday + 8 * Hour);
    bar.core.AddEvent(0, 3, Monday + 14 * Hour, Monday + 15 * Hour, 1.0e12);
    bar.core.AddEvent(0, 0, Monday + 15 * Hour, Monday + 16 * Hour, -1.0e12);
    // A begin that is not a number is refused, and the returned 0 tells the caller that no event
    // was added.
    EXPECT_EQ(bar.core.AddEvent(0, 3, std::nan(""), Monday), 0u);
    const QImage graph = bar.Area(ttbGraph);
    EXPECT_TRUE(IsWhite(graph.pixel(bar.X(Monday + 9 * Hour), 60)));
    // The extreme speed affects its own points; the bar of the same event is still painted.
    EXPECT_TRUE(IsReddish(graph.pixel(bar.X(Monday + 14.5 * Hour), 60)));

    // 100,000 events on a bar zoomed to the limit: drawn without fail.
    Bar dense(Monday, Monday + 100);
    for (int i = 0; i < 100000; ++i)
        dense.core.AddEvent(0, i % 5, Monday + i * 0.001, Monday + (i + 1) * 0.001, 0.01);
    // At this zoom about 264 seconds are visible, roughly three events of 86.4 seconds, while the
    // rest lie far outside the picture.
    dense.core.SetDisplayZoom(32768);
    dense.core.SetDisplayPosition(0.5);
    const QImage zoomed = dense.Area(ttbGraph);
    EXPECT_EQ(zoomed.width(), 500);
    // Back at full range some 200 events share each pixel column.
    dense.core.SetDisplayZoom(1);
    EXPECT_EQ(dense.Area(ttbGraph).height(), 122);
}

TEST(TimeBarPaint, ResizesByAreaAveraging)
{
    QImage row(3, 1, QImage::Format_ARGB32);
    row.setPixel(0, 0, qRgba(0, 0, 0, 255));
    row.setPixel(1, 0, qRgba(90, 90, 90, 255));
    row.setPixel(2, 0, qRgba(180, 180, 180, 255));
    // Each target pixel covers 1.5 source pixels: (0 + 45) / 1.5 = 30 and (45 + 180) / 1.5 = 150.
    const QImage half = ResizeBitmap(row, 2, 1);
    // [0, 1.5) holds 1 x 0 and 0.5 x 90; [1.5, 3) holds 0.5 x 90 and 1 x 180.
    EXPECT_EQ(qRed(half.pixel(0, 0)), 30);
    EXPECT_EQ(qRed(half.pixel(1, 0)), 150);
    EXPECT_EQ(ResizeBitmap(row, 6, 2).size(), QSize(6, 2));
    // An empty image gives an empty result, even with a valid target size.
    EXPECT_TRUE(ResizeBitmap(QImage(), 4, 4).isNull());
    // An activity number without a symbol gives a null image.
    EXPECT_TRUE(DrawActivitySymbol(12, QSize(16, 16)).isNull());
}
