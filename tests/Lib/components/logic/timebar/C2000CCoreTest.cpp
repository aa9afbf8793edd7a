// The engine of the time bar and the circle: area stack, update protocol, view mapping, zoom and
// pan, layers, circle geometry, events, cursor information, hints and editing.

#include "C2000C_core.h"

#include "tu_hlib.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Drives TimeBarCore and TimeCircleCore without a window: the tests set size and range, feed in
// events, mouse and gauge moves, and read the outcome from Params(), Areas() and the event list.
// Drawing is observed through the RedrawCount of an area. Gauge moves only mark an update as
// pending, so tests call FlushPendingUpdate before they read the redrawn view. Times are day
// numbers with the time of day as fraction, mostly offsets from one Monday.
constexpr double Minute = 1.0 / 1440.0;
constexpr double Hour = 1.0 / 24.0;
// One millisecond as a fraction of a day, the width that an empty or reversed display range is
// given.
constexpr double Ms = 1.0 / 86400000.0;
const double Monday = EncodeDateTime(2024, 1, 1); // a Monday

/** A 500 x 300 bar with the ten standard areas over one day. */
struct StandardBar
{
    TimeBarCore core;
    // With the defaults one pixel covers 24 h / 500 = 2.88 minutes, which sets how exactly a test
    // can aim at a time.
    explicit StandardBar(int width = 500, int height = 300, double from = Monday,
                         double to = Monday + 1)
    {
        core.SetSize(width, height);
        core.AddStandardAreas();
        core.SetDisplayRange(from, to);
    }
    int Graph() const { return core.IndexOfArea(ttbGraph); }
    // Rounds to a whole pixel as a mouse event would, so reading the time back can miss t by a
    // fraction of a pixel's time.
    int X(double t) const { return int(std::lround(core.TimeToX(t, core.Width()))); }
};

// Counts the notifications and does nothing else. As StartUpdateTimer starts no real timer, a
// pending update stays pending until the test flushes it.
class CountingHost : public TimeViewHost
{
public:
    void StartUpdateTimer() override { ++timerStarts; }
    void ZoomChanged() override { ++zoomChanges; }
    void PositionChanged() override { ++positionChanges; }
    int timerStarts = 0;
    int zoomChanges = 0;
    int positionChanges = 0;
};

} // namespace

TEST(TimeBarCore, StacksTheTenStandardAreas)
{
    StandardBar bar;
    const auto &areas = bar.core.Areas();
    ASSERT_EQ(areas.size(), 10u);
    // The nine areas besides the graph take 178 px together; the graph gets the rest of the 300
    // px, 122.
    const int heights[10] = {122, 10, 10, 14, 24, 22, 16, 24, 22, 36};
    int top = 0;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(areas[std::size_t(i)].Kind, tTBAreaTyp(i));
        EXPECT_EQ(areas[std::size_t(i)].Height, heights[i]);
        EXPECT_EQ(areas[std::size_t(i)].Top, top);
        EXPECT_EQ(areas[std::size_t(i)].Width, 500);
        top += heights[i];
    }
    EXPECT_EQ(top, 300);
    // The graph is tied to both edges and so takes up changes of height; the last area hangs on
    // the bottom edge only.
    EXPECT_TRUE(areas[0].AnchorTop && areas[0].AnchorBottom);
    EXPECT_TRUE(areas[9].AnchorBottom && !areas[9].AnchorTop);

    // Areas above the graph stack from the top, those below from the bottom.
    bar.core.SetAreaPos(ttbTimeLine, 1);
    EXPECT_EQ(bar.core.Areas()[0].Kind, ttbTimeLine);
    EXPECT_EQ(bar.core.Areas()[0].Top, 0);
    EXPECT_EQ(bar.core.Areas()[1].Top, 22);
    EXPECT_EQ(bar.core.Areas()[1].Height, 122);
}

TEST(TimeBarCore, PlacesAreasWithoutOrOnlyWithAGraph)
{
    TimeBarCore only;
    only.SetSize(400, 200);
    only.AddArea(ttbGraph);
    // A graph on its own fills the whole height.
    EXPECT_EQ(only.Areas()[0].Height, 200);
    EXPECT_EQ(only.AddArea(ttbGraph), -1); // a second graph: nothing
    EXPECT_EQ(only.AreaCount(), 1);

    TimeBarCore none;
    none.SetSize(400, 200);
    none.AddArea(ttbShift);
    none.AddArea(ttbTimeLine);
    none.AddArea(ttbZoomAndPan);
    // The second area of the same kind is refused, so four calls leave three areas.
    none.AddArea(ttbZoomAndPan);
    ASSERT_EQ(none.AreaCount(), 3);
    // Without a graph the areas stack from the top with their own heights: 10 for the shift, then
    // 10 + 22 = 32.
    EXPECT_EQ(none.Areas()[1].Top, 10);
    EXPECT_EQ(none.Areas()[2].Top, 32);
    EXPECT_TRUE(none.Params().ZoomEnabled);
}

TEST(TimeBarCore, SetsAreaPositions)
{
    StandardBar bar;
    // Sets a height other than the default, so that the check after removing and adding the area
    // again can tell the two apart.
    bar.core.SetAreaHeight(40, ttbShift);
    EXPECT_EQ(bar.core.GetAreaPos(ttbShift), 3);
    bar.core.SetAreaPos(ttbShift, 3); // unchanged
    EXPECT_EQ(bar.core.GetAreaPos(ttbShift), 3);
    // Position 0 means that the area is not shown; setting it deletes the area and the others
    // close up.
    bar.core.SetAreaPos(ttbShift, 0); // removed
    EXPECT_EQ(bar.core.GetAreaPos(ttbShift), 0);
    EXPECT_EQ(bar.core.AreaCount(), 9);
    bar.core.SetAreaPos(ttbShift, 10); // created again with its default height
    EXPECT_EQ(bar.core.GetAreaPos(ttbShift), 10);
    // The 40 px set before the removal are forgotten.
    EXPECT_EQ(bar.core.Areas()[9].Height, 10);
    // The height is raised to the minimum of 3 px instead of being refused.
    bar.core.SetAreaHeight(1, ttbShift); // never below the smallest height
    EXPECT_EQ(bar.core.Params().AreaProps[ttbShift].Height, 3);
}

TEST(TimeBarCore, KeepsLayersDenseWithTheCursorLast)
{
    TimeBarCore core;
    // Layer 2 takes position 1, layer 1 moves up to 2 and layer 3 stays. Index 0 is the cursor,
    // which must come after all of them.
    core.SetLayerPos(2, 1, true); // speed to the back
    const auto &lp = core.Params().LayerPos;
    EXPECT_EQ(lp[2], 1);
    EXPECT_EQ(lp[1], 2);
    EXPECT_EQ(lp[3], 3);
    EXPECT_GT(lp[0], 3);
    // Position 0 hides a layer. The remaining ones keep the positions 1 and 2 without a hole, and
    // the cursor follows at 3.
    core.SetLayerPos(3, 0, true); // altitude hidden
    EXPECT_EQ(lp[3], 0);
    EXPECT_EQ(lp[2], 1);
    EXPECT_EQ(lp[1], 2);
    EXPECT_EQ(lp[0], 3);
}

TEST(TimeBarCore, UpdatesOnlyWhenAllowed)
{
    StandardBar bar;
    const int graph = bar.Graph();
    // Looks the area up on each call, so it reads the current count rather than a copy.
    const auto count = [&] { return bar.core.Areas()[std::size_t(graph)].RedrawCount; };
    int before = count();
    // An empty set of areas is no shorthand for all of them: nothing is redrawn.
    bar.core.UpdateAreas({});
    EXPECT_EQ(count(), before);
    bar.core.EndUpdate(); // without BeginUpdate: nothing
    EXPECT_EQ(count(), before);
    // Between BeginUpdate and EndUpdate redraws are held back. The caption and the explicit
    // Repaint together cost one redraw at the end.
    bar.core.BeginUpdate();
    bar.core.SetCaption(QStringLiteral("Woche"));
    bar.core.Repaint();
    EXPECT_EQ(count(), before);
    bar.core.EndUpdate();
    EXPECT_EQ(count(), before + 1);
    before = count();
    bar.core.SetAALevel(9); // time line and legend only, clamped
    EXPECT_EQ(bar.core.Params().AALevel, 4);
    EXPECT_EQ(count(), before);
}

TEST(TimeBarCore, AreasAddedOrResizedDuringAnUpdateAreDrawnOnceAtItsEnd)
{
    TimeBarCore core;
    core.SetSize(500, 300);
    core.BeginUpdate();
    core.AddStandardAreas();
    // 80 px are less than the 178 px the other nine areas need, so this also covers a graph with
    // no height left over, without losing its redraw.
    core.SetSize(700, 80);
    core.SetDisplayRange(Monday, Monday + 1);
    for (const TTimeArea &a : core.Areas())
        EXPECT_EQ(a.RedrawCount, 0) << AreaKindName(a.Kind).toStdString();
    core.EndUpdate();
    const int graph = core.IndexOfArea(ttbGraph);
    ASSERT_GE(graph, 0);
    EXPECT_EQ(core.Areas()[std::size_t(graph)].RedrawCount, 1);
    // The new width applies although it was set while drawing was held back.
    EXPECT_EQ(core.Areas()[std::size_t(graph)].Width, 700);
    // Outside an update a new area is drawn at once.
    TimeBarCore single;
    single.SetSize(500, 300);
    const int at = single.AddArea(ttbGraph);
    EXPECT_EQ(single.Areas()[std::size_t(at)].RedrawCount, 1);
}

TEST(TimeBarCore, WidensAnEmptyOrReversedRange)
{
    TimeBarCore core;
    core.SetDisplayRange(Monday, Monday + 1);
    // The edge set last wins: the start moves past the old end, so the end is pushed to one
    // millisecond after it.
    core.SetDisplayFrom(Monday + 3);
    EXPECT_DOUBLE_EQ(core.Params().DisplayTo, Monday + 3 + Ms);
    // The same the other way round: the end stays where it was set and the start moves to one
    // millisecond before it.
    core.SetDisplayTo(Monday);
    EXPECT_DOUBLE_EQ(core.Params().DisplayFrom, Monday - Ms);
    // If both edges come reversed, the start is kept and the end gives way.
    core.SetDisplayRange(Monday + 2, Monday + 1);
    EXPECT_DOUBLE_EQ(core.Params().DisplayTo, Monday + 2 + Ms);
    core.SetDisplayRange(Monday, Monday);
    // A span of zero would leave nothing to divide by when times are mapped to pixels.
    EXPECT_GT(core.Params().ViewSpan, 0);
    const double from = core.Params().DisplayFrom;
    // NaN is ignored. Had it been stored, the comparison below would fail, since NaN equals
    // nothing.
    core.SetDisplayFrom(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(core.Params().DisplayFrom, from);
}

TEST(TimeBarCore, MapsTimesAndPixels)
{
    // 10 days on 1000 px make 0.01 day per pixel, which keeps the expected values easy to follow.
    StandardBar bar(1000, 300, Monday, Monday + 10);
    const auto &p = bar.core.Params();
    // A pixel stands for the time at its centre, hence 0.5 for pixel 0. With the first argument
    // true the result lies one pixel further on, at 1.5.
    EXPECT_DOUBLE_EQ(bar.core.PosToTime(false, 0), Monday + 10 * 0.5 / 1000);
    EXPECT_DOUBLE_EQ(bar.core.PosToTime(true, 0), Monday + 10 * 1.5 / 1000);
    // TimeToPos takes the half pixel off again, so the round trip gives the pixel index 250 and
    // not 250.5.
    EXPECT_NEAR(bar.core.TimeToPos(bar.core.PosToTime(false, 250)), 250, 1e-6);
    // Zoom 4 shows 10 / 4 = 2.5 days, and position 1 moves that window to the right end: day 7.5
    // to day 10.
    bar.core.SetDisplayZoom(4);
    bar.core.SetDisplayPosition(1);
    bar.core.RecalcView();
    EXPECT_DOUBLE_EQ(p.ViewFrom, Monday + 7.5);
    EXPECT_DOUBLE_EQ(p.ViewTo, Monday + 10);
    bar.core.SetDisplayZoom(1e9);
    // The zoom is capped at 32768, which is 2^15 or zoom level 16.
    EXPECT_EQ(p.DisplayZoom, 32768);
    bar.core.SetDisplayPosition(-3);
    EXPECT_EQ(p.DisplayPosition, 0);
}

TEST(TimeBarCore, ZoomsToARightButtonSelection)
{
    StandardBar bar(1000, 300, Monday, Monday + 8);
    const int graph = bar.Graph();
    ASSERT_TRUE(bar.core.Params().ZoomEnabled);
    // Plays a whole drag. The move between down and up is what makes it a selection, even if the
    // mouse ends on the pixel where it began.
    const auto select = [&](int x1, int x2) {
        bar.core.AreaMouseDown(graph, TBButtonRight, false, x1, 50);
        bar.core.AreaMouseMove(graph, TBButtonRight, false, x2, 50);
        bar.core.AreaMouseUp(graph, TBButtonRight, false, x2, 50);
    };
    // A drag over a single pixel selects 1/1000 of the width. Level 10 stands for 2^9 = 512, as
    // level 1 is zoom 1.
    select(500, 500);
    EXPECT_EQ(bar.core.Params().DisplayZoom, 512); // r = 1000: level 10
    EXPECT_EQ(ZoomLevelOfRatio(1000), 10);
    select(500, 500); // once more: the level is capped at 16
    EXPECT_EQ(bar.core.Params().DisplayZoom, 32768);
    EXPECT_EQ(bar.core.Params().MouseButtons, 0);

    // A right click without a drag zooms nothing.
    bar.core.ResetZoom();
    // Completes the reset first, so that the click meets a settled view.
    bar.core.FlushPendingUpdate();
    bar.core.AreaMouseDown(graph, TBButtonRight, false, 10, 50);
    bar.core.AreaMouseUp(graph, TBButtonRight, false, 10, 50);
    EXPECT_EQ(bar.core.Params().DisplayZoom, 1);
}

TEST(TimeBarCore, PansOnlyWhenZoomed)
{
    StandardBar bar(1000, 300, Monday, Monday + 8);
    const int graph = bar.Graph();
    const auto drag = [&](int from, int to) {
        bar.core.AreaMouseDown(graph, TBButtonLeft, false, from, 50);
        bar.core.AreaMouseMove(graph, TBButtonLeft, false, to, 50);
        bar.core.AreaMouseUp(graph, TBButtonLeft, false, to, 50);
        // Flushes so that the next PosToTime sees the moved view.
        bar.core.FlushPendingUpdate();
    };
    const double position = bar.core.Params().DisplayPosition;
    drag(500, 300);
    // Without zoom the whole range is already visible, so the drag has nowhere to go.
    EXPECT_EQ(bar.core.Params().DisplayPosition, position);
    // The gauge gives levels, not factors: level 3 is 2^2 = 4, which leaves 2 of the 8 days in
    // view.
    bar.core.ZoomGaugeMoved(3); // zoom 4
    // Starts from the middle so the pan cannot hit an end: 200 px at 2 days / 1000 px are 0.4
    // days, with 3 days free on either side.
    bar.core.PanGaugeMoved(0.5);
    bar.core.FlushPendingUpdate();
    const double grabbed = bar.core.PosToTime(false, 500);
    drag(500, 300);
    // The time grabbed at the button-down stays under the mouse.
    EXPECT_NEAR(bar.core.PosToTime(false, 300), grabbed, bar.core.Params().ViewSpan / 1000);
}

TEST(TimeBarCore, CoalescesABurstOfGaugeMoves)
{
    StandardBar bar;
    CountingHost host;
    bar.core.SetHost(&host);
    const int graph = bar.Graph();
    const int before = bar.core.Areas()[std::size_t(graph)].RedrawCount;
    for (int level : {2, 3, 4, 5})
        bar.core.ZoomGaugeMoved(level);
    bar.core.PanGaugeMoved(0.25);
    // The host hears of each of the five moves at once, but the redraw waits until the flush and
    // then happens once.
    EXPECT_EQ(bar.core.Areas()[std::size_t(graph)].RedrawCount, before);
    EXPECT_TRUE(bar.core.UpdatePending());
    EXPECT_EQ(host.zoomChanges, 4);
    EXPECT_EQ(host.positionChanges, 1);
    bar.core.FlushPendingUpdate();
    EXPECT_EQ(bar.core.Areas()[std::size_t(graph)].RedrawCount, before + 1);
    EXPECT_FALSE(bar.core.UpdatePending());
    // The last level counts: 5 gives 2^4 = 16.
    EXPECT_EQ(bar.core.Params().DisplayZoom, 16);
    // The host is declared after the bar and so destroyed before it; detaching keeps the bar from
    // holding a dangling pointer.
    bar.core.SetHost(nullptr);
}

TEST(TimeCircleCore, FindsTheTimeOfAPoint)
{
    TimeCircleCore circle;
    circle.SetGeometry(700, 700);
    const double day = Monday + 10;
    // The disc shows 24 hours from 18:00, so clock times before 18:00 belong to the following day.
    circle.SetDisplayFrom(day + 18 * Hour);
    const auto &p = circle.Params();
    // Pixel 349.5 plus the half pixel to its centre is 350, the exact middle, where no angle is
    // defined. -1 stands for no time.
    EXPECT_EQ(circle.PosToTime(false, 349.5, 349.5), -1);                    // the centre
    EXPECT_EQ(circle.PosToTime(false, 5, 5), -1);                            // outside the disc
    EXPECT_EQ(circle.PosToTime(false, 350 + 0.2 * p.CircleRadius, 350), -1); // inner disc
    double x = 0, y = 0;
    circle.TimeToPoint(6 * Hour, 0.6 * p.CircleRadius, x, y);
    EXPECT_NEAR(x, 350, 1e-6); // 06:00 at the top
    EXPECT_LT(y, 350);
    // TimeToPoint gives exact coordinates and PosToTime adds half a pixel, so 0.5 is taken off
    // first. 06:00 lies before the 18:00 start, hence day + 1.
    EXPECT_NEAR(circle.PosToTime(false, x - 0.5, y - 0.5), day + 1 + 6 * Hour, 2 * Minute);
    circle.TimeToPoint(20 * Hour, 0.6 * p.CircleRadius, x, y);
    // 20:00 comes after the 18:00 start and stays on the first day.
    EXPECT_NEAR(circle.PosToTime(false, x - 0.5, y - 0.5), day + 20 * Hour, 2 * Minute);
    circle.TimeToPoint(0, 0.6 * p.CircleRadius, x, y);
    EXPECT_LT(x, 350); // 00:00 at the left
    circle.TimeToPoint(12 * Hour, 0.6 * p.CircleRadius, x, y);
    EXPECT_GT(x, 350); // 12:00 at the right
}

TEST(TimeCircleCore, FitsTheDayToTheEvents)
{
    TimeCircleCore circle;
    circle.FitToEvents(0, true); // no events: the day of date-time 0
    EXPECT_EQ(circle.Params().DisplayFrom, 0);
    EXPECT_EQ(circle.Params().DisplayTo, 1);
    const double day = Monday + 3;
    circle.AddEvent(0, 3, day + 7 * Hour + 40 * Minute, day + 9 * Hour);
    circle.AddEvent(0, 0, day + 9 * Hour, day + 11 * Hour);
    circle.AddEvent(3, 0, day - 2, day - 2); // a ferry long before: ignored with OnlyActivities
    circle.FitToEvents(0, true);
    // Mode 0 lets the day begin at the full hour before the first activity: 07:40 becomes 07:00.
    EXPECT_NEAR(circle.Params().DisplayFrom, day + 7 * Hour, 1e-9);
    circle.FitToEvents(1, true);
    // Mode 1 lets the day end with the last activity, at 11:00.
    EXPECT_NEAR(circle.Params().DisplayTo, day + 11 * Hour, 1e-9);
    circle.FitToEvents(2, true);
    // Mode 2 centres the day on 09:00, midway between 07:00 and 11:00, so it starts at 21:00 the
    // evening before and still spans one day.
    EXPECT_NEAR(circle.Params().DisplayFrom, day + 9 * Hour - 0.5, 1e-9);
    EXPECT_NEAR(circle.Params().DisplayTo - circle.Params().DisplayFrom, 1, 1e-9);
}

TEST(TimeCircleCore, ShowsAndHidesTheLegend)
{
    TimeCircleCore circle;
    circle.SetSize(500, 350);
    EXPECT_EQ(circle.LegendAreaWidth(), 150);
    ASSERT_EQ(circle.AreaCount(), 2);
    EXPECT_EQ(circle.Areas()[0].Kind, ttbCircleGraph);
    // The legend takes 150 of the 500 px and the circle gets the other 350.
    EXPECT_EQ(circle.Areas()[0].Width, 350);
    EXPECT_EQ(circle.Areas()[1].Left, 350);
    // Width 0 removes the legend area itself, and the circle takes over the full width.
    circle.SetLegendAreaWidth(0);
    EXPECT_EQ(circle.IndexOfArea(ttbLegend), -1);
    EXPECT_EQ(circle.Areas()[0].Width, 500);
    circle.SetLegendAreaVisible(true);
    // Showing the legend again brings back a usable width of 150 instead of the 0 set before.
    EXPECT_EQ(circle.LegendAreaWidth(), 150);
    circle.ArrangeAreas();
    EXPECT_EQ(circle.Areas()[0].Width, 350);
    // A negative width counts as 0 and hides the legend.
    circle.SetLegendAreaWidth(-20);
    EXPECT_EQ(circle.LegendAreaWidth(), 0);
    EXPECT_FALSE(circle.LegendAreaVisible());
}

TEST(TimeViewCore, AddsMarkersOnlyOfTheSpecialEventTable)
{
    TimeBarCore core;
    // Id 0 means that nothing was added; a type outside the table leaves the list untouched.
    EXPECT_EQ(core.AddMarker(1003, Monday), 0u);
    EXPECT_EQ(core.EventCount(), 0);
    EXPECT_NE(core.AddMarker(10, Monday), 0u);
    EXPECT_EQ(core.EventCount(), 1);
    EXPECT_EQ(core.GetEvent(0)->StartTime, core.GetEvent(0)->EndTime);
    // A NaN time is refused in the same way, so it never gets into the list.
    EXPECT_EQ(core.AddEvent(0, 3, std::numeric_limits<double>::quiet_NaN(), Monday), 0u);
    EXPECT_EQ(core.EventCount(), 1);
}

TEST(TimeViewCore, TurnsGpsFixesIntoSpeedSegments)
{
    TimeBarCore core;
    // 0.01° of latitude is about 1.113 km on a sphere of 6378 km.
    const TTBGpsFix a{Monday, 50.0, 8.0, 120};
    const struct
    {
        const char *why;
        double seconds;
        int activity;
    } cases[] = {
        {"0.5 ms apart: no speed", 0.0005, 0},
        {"one minute: about 67 km/h", 60, 3},
        {"one hour: about 1 km/h", 3600, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const TTBGpsFix b{Monday + c.seconds / 86400, 50.01, 8.0, 130};
        const auto id = core.CalcSpeedSegment(a, b, 50);
        const TTBEvent *e = core.GetEvent(core.FindEventById(id));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Activity, c.activity);
        // The arc length is the radius times the angle in radians, 6378 * 0.01 * pi / 180 = 1.113
        // km.
        EXPECT_NEAR(e->Kilometers, 6378.0 * 0.01 * 3.14159265358979 / 180, 1e-3);
        // The altitudes of the two fixes become the begin and end of Position3.
        EXPECT_EQ(e->Position3.Begin, 120);
        EXPECT_EQ(e->Position3.End, 130);
    }
    // Identical points must give exactly 0; a NaN from rounding in the trigonometry would fail
    // here too.
    EXPECT_EQ(GpsFixDistance(a, a), 0);
}

TEST(TimeViewCore, SumsActivitiesWithTrimmedRest)
{
    TimeBarCore core;
    const double d = Monday;
    core.AddEvent(0, 0, d, d + 6 * Hour);
    core.AddEvent(0, 3, d + 6 * Hour, d + 10 * Hour, 300);
    core.AddEvent(0, 0, d + 10 * Hour, d + 10 * Hour + 45 * Minute);
    core.AddEvent(0, 3, d + 10 * Hour + 45 * Minute, d + 14 * Hour, 250);
    core.AddEvent(0, 0, d + 14 * Hour, d + 23 * Hour);
    core.AddEvent(3, 0, d + 8 * Hour, d + 8 * Hour); // a ferry: never summed
    TTBEvent sum;
    // Of the three rests only the 45 minutes between the drives count; the 6 h before the first
    // and the 9 h after the last are trimmed.
    core.SumActivity(0, false, true, sum);
    // As in the older interface's sum record, StartTime holds the number of periods and EndTime
    // their total length.
    EXPECT_EQ(sum.StartTime, 1);
    EXPECT_NEAR(sum.EndTime, 45 * Minute, 1e-9);
    // With the second argument true the outer rests count as well, giving 3 periods.
    core.SumActivity(0, true, true, sum);
    EXPECT_EQ(sum.StartTime, 3);
    core.SumActivity(3, false, false, sum);
    EXPECT_EQ(sum.StartTime, 2);
    EXPECT_EQ(sum.Kilometers, 550);
    core.SumActivity(-1, false, false, sum);
    // Activity -1 takes all five periods, 6 + 4 + 0.75 + 3.25 + 9 = 23 h.
    EXPECT_EQ(sum.StartTime, 5);
    EXPECT_NEAR(sum.EndTime, 23 * Hour, 1e-9);
}

TEST(TimeViewCore, FindsEventsOfAKind)
{
    TimeBarCore core;
    core.AddEvent(0, 3, Monday, Monday + 0.5);
    // Overlaps the driving period on purpose, so a search by time alone could return the wrong
    // event.
    core.AddEvent(10, 0, Monday + 0.1, Monday + 0.3); // shift
    core.AddEvent(0, 0, Monday + 0.5, Monday + 1);
    int index = -1;
    EXPECT_TRUE(core.FindEventIndexOfKind(Monday + 0.2, false, 10, index));
    EXPECT_EQ(core.GetEvent(index)->EventType, 10);
    // At 0.4 the driving period still runs but the shift ended at 0.3; an event of another kind is
    // no substitute.
    EXPECT_FALSE(core.FindEventIndexOfKind(Monday + 0.4, false, 10, index));
    EXPECT_TRUE(core.FindEventIndexShared(Monday + 0.7, true, index));
    EXPECT_EQ(core.GetEvent(index)->Activity, 0);
}

TEST(TimeViewCore, ShowsDashesOverAGap)
{
    StandardBar bar;
    bar.core.AddEvent(0, 3, Monday + 6 * Hour, Monday + 8 * Hour, 0, nullptr, nullptr, nullptr,
                      true, {}, 0, QStringLiteral("F-DB 1"));
    bar.core.AddEvent(0, 0, Monday + 10 * Hour, Monday + 12 * Hour);
    bar.core.Repaint();
    const int graph = bar.Graph();
    // 9:00 lies in the gap between the two periods, from 8:00 to 10:00.
    bar.core.UpdateCursorInfo(graph, bar.X(Monday + 9 * Hour), 60);
    // A reference, so it also shows the result of the second UpdateCursorInfo below.
    const auto &ci = bar.core.Params().CursorInfo;
    EXPECT_EQ(ci.CurrentEvent, nullptr);
    for (tTBEventInfo info : {tbi_From, tbi_To, tbi_Duration, tbi_Team, tbi_Vehicle, tbi_Kind})
        EXPECT_EQ(bar.core.GetInfoText(info, nullptr), QStringLiteral("---"));
    // Date and time come from the cursor position and not from an event, so they are filled in
    // over a gap too.
    EXPECT_EQ(bar.core.GetInfoText(tbi_Date, nullptr), QStringLiteral("01.01.2024"));
    // 9:00 falls on pixel 187.5 and a pixel lasts 2.88 minutes, so only the leading digits are
    // compared.
    EXPECT_TRUE(bar.core.GetInfoText(tbi_Time, nullptr).startsWith(QStringLiteral("09:0")));

    bar.core.UpdateCursorInfo(graph, bar.X(Monday + 7 * Hour), 60);
    const TTBEvent *e = ci.CurrentEvent;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(bar.core.GetInfoText(tbi_From, e), QStringLiteral("06:00:00"));
    EXPECT_EQ(bar.core.GetInfoText(tbi_Duration, e), QStringLiteral("02:00:00"));
    EXPECT_EQ(bar.core.GetInfoText(tbi_Team, e), QStringLiteral("Ja"));
    EXPECT_EQ(bar.core.GetInfoText(tbi_Kind, e), QStringLiteral("Fahrt"));
    EXPECT_EQ(bar.core.GetInfoText(tbi_Vehicle, e), QStringLiteral("F-DB 1"));
}

TEST(TimeViewCore, HintsNameTheEventsUnderTheCursor)
{
    StandardBar bar;
    bar.core.AddEvent(0, 3, Monday + 6 * Hour, Monday + 8 * Hour, 0, nullptr, nullptr, nullptr,
                      false, {}, 0, {}, -1, 0, TBFlagAdded | TBFlagChanged);
    bar.core.AddEvent(1003, 0, Monday + 5 * Hour, Monday + 9 * Hour);
    bar.core.AddEvent(3, 0, Monday + 7 * Hour, Monday + 7.5 * Hour);
    bar.core.Repaint();
    // 7.2 h lies inside all three events (6 to 8, 5 to 9 and 7 to 7.5), so a single x serves every
    // area.
    const int x = bar.X(Monday + 7.2 * Hour);
    QString title;
    const auto hint = [&](tTBAreaTyp kind) {
        // The index is looked up for each call, because the area added further down can shift the
        // others.
        const int area = bar.core.IndexOfArea(kind);
        bar.core.UpdateCursorInfo(area, x, 3);
        return bar.core.HintText(area, title);
    };
    EXPECT_TRUE(
        hint(ttbManualEvent).startsWith(QStringLiteral("hinzugefügt (FE) & geändert (PC)\n")));
    EXPECT_EQ(title, QStringLiteral("Manuelle Änderungen"));
    EXPECT_TRUE(
        hint(ttbGraph).startsWith(QStringLiteral("Fahrt\n01.01.2024 06:00 - 01.01.2024 08:00")));
    EXPECT_EQ(title, QStringLiteral("Tätigkeiten"));
    EXPECT_TRUE(hint(ttbViolation).endsWith(QStringLiteral("Verstoß Nr.1003")));
    EXPECT_TRUE(hint(ttbFerryTrainScope).startsWith(QStringLiteral("Fähre/Zug 01.01.2024 07:00")));
    // No shift was added, so its area answers with a fixed text instead of an empty hint.
    EXPECT_EQ(hint(ttbShift), QStringLiteral("keine Angaben"));

    bar.core.AddArea(ttbViolation1003);
    // The caption given to the area opens the hint, while the title still names the violation by
    // its number.
    bar.core.Params().AreaProps[ttbViolation1003].Caption = QStringLiteral("Lenkzeit");
    EXPECT_TRUE(hint(ttbViolation1003).startsWith(QStringLiteral("Lenkzeit\n\n01.01.2024 05:00")));
    EXPECT_EQ(title, QStringLiteral("Verstoß Nr.1003"));
}

TEST(TimeViewCore, EditsActivityPeriodsWithCtrlAndTheMouse)
{
    StandardBar bar;
    bar.core.Params().EditEventsAllowed = true;
    bar.core.AddEvent(0, 2, Monday + 2 * Hour, Monday + 5 * Hour);
    bar.core.AddEvent(3, 0, Monday + 5.5 * Hour, Monday + 5.5 * Hour); // ferry: skipped
    const auto id = bar.core.AddEvent(0, 3, Monday + 6 * Hour, Monday + 12 * Hour);
    bar.core.Repaint();
    const int graph = bar.Graph();
    const int h = bar.core.Areas()[std::size_t(graph)].Height;
    const int top = BarTop(h, 3);
    // The pixel offsets in the table below depend on this height, so the test stops here if it
    // changes.
    ASSERT_EQ(h, 122);
    auto &p = bar.core.Params();

    const struct
    {
        const char *why;
        int x;
        int y;
        int mode;
    } choices[] = {
        {"9 px below the top edge: activity", bar.X(Monday + 9 * Hour), top + 9, 1},
        {"10 px below, near the begin: begin", bar.X(Monday + 6 * Hour) + 2, top + 10, 2},
        {"near the end: end", bar.X(Monday + 12 * Hour) - 2, top + 40, 3},
        {"in the middle: nothing", bar.X(Monday + 9 * Hour), top + 40, 0},
    };
    for (const auto &c : choices) {
        SCOPED_TRACE(c.why);
        // No button is down: moving with Ctrl held only selects the mode, and the button-down
        // later starts the edit.
        bar.core.AreaMouseMove(graph, 0, true, c.x, c.y);
        EXPECT_EQ(p.EditMode, c.mode);
    }

    // Change the activity by dragging the top edge down to the rest height.
    bar.core.AreaMouseMove(graph, 0, true, bar.X(Monday + 9 * Hour), top + 9);
    bar.core.AreaMouseDown(graph, TBButtonLeft, true, bar.X(Monday + 9 * Hour), top + 9);
    // The activity follows from the height of the mouse, so reaching the top of the rest bar turns
    // driving (3) into rest (0) while the button is still down.
    bar.core.AreaMouseMove(graph, TBButtonLeft, true, bar.X(Monday + 9 * Hour), BarTop(h, 0));
    TTBEvent *e = bar.core.GetEvent(bar.core.FindEventById(id));
    EXPECT_EQ(e->Activity, 0);
    // Releasing the button ends the edit, even with Ctrl already up and the mouse elsewhere.
    bar.core.AreaMouseUp(graph, TBButtonLeft, false, 0, 0);
    EXPECT_EQ(p.EditEvent, nullptr);

    // Drag the begin to the left: it stops at the end of the previous activity period.
    bar.core.AreaMouseMove(graph, 0, true, bar.X(Monday + 6 * Hour) + 1, top + 60);
    ASSERT_EQ(p.EditMode, 2);
    bar.core.AreaMouseDown(graph, TBButtonLeft, true, bar.X(Monday + 6 * Hour) + 1, top + 60);
    bar.core.AreaMouseMove(graph, TBButtonLeft, true, bar.X(Monday + 1 * Hour), top + 60);
    e = bar.core.GetEvent(bar.core.FindEventById(id));
    // The mouse asks for 01:00, but the previous period ends at 05:00. The ferry at 05:30 lies in
    // between and does not stop the drag.
    EXPECT_DOUBLE_EQ(e->StartTime, Monday + 5 * Hour);
    // ... and past its own end it stops at the end.
    bar.core.AreaMouseMove(graph, TBButtonLeft, true, bar.X(Monday + 20 * Hour), top + 60);
    // The same drag goes on to 20:00. The begin halts at 12:00, leaving a period of length zero
    // but never a reversed one.
    EXPECT_DOUBLE_EQ(e->StartTime, e->EndTime);

    // Without the permission Ctrl edits nothing.
    p.EditEventsAllowed = false;
    // The last drag was never released, so its event is cleared by hand; otherwise the check below
    // would find the old one.
    p.EditEvent = nullptr;
    // Aims inside the period from 2:00 to 5:00, which could be picked if editing were allowed.
    bar.core.AreaMouseMove(graph, 0, true, bar.X(Monday + 3 * Hour), BarTop(h, 2) + 2);
    EXPECT_EQ(p.EditEvent, nullptr);
}

TEST(TimeScale, ChoosesAUnitThatFits)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    const QFontMetrics fm(font);
    // The unit depends on how wide its labels are, so the caller passes in the measuring function.
    const auto width = [&](const QString &s) { return fm.horizontalAdvance(s); };
    const struct
    {
        const char *why;
        double span;
        int lowest;
        int highest;
    } cases[] = {
        {"8 days on 500 px: a day unit", 8, 3, 5},
        {"one day: hours", 1, 2, 2},
        {"ten minutes: minutes", 10 * Minute, 1, 1},
        {"three years: months or years", 3 * 365, 6, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const int unit = ChooseTimeScaleUnit(500, c.span, 2, width);
        EXPECT_GE(unit, c.lowest);
        EXPECT_LE(unit, c.highest);
    }
}

TEST(TimeScale, MonthMarksFollowTheCalendar)
{
    const double feb = EncodeDateTime(2024, 2, 15, 13);
    // The first mark is the start of the month that contains the time, so it can lie before the
    // visible range.
    const double first = FirstTimeScaleMark(6, feb);
    EXPECT_EQ(first, EncodeDateTime(2024, 2, 1));
    EXPECT_EQ(TimeScalePeriod(6, first), 29);
    // The start of a month plus its period is exactly the next month, so marks can be stepped
    // without drifting.
    EXPECT_EQ(first + TimeScalePeriod(6, first), EncodeDateTime(2024, 3, 1));
    // The period is taken from the given date: February has 28 days in 2023 and 29 in 2024.
    EXPECT_EQ(TimeScalePeriod(6, EncodeDateTime(2023, 2, 1)), 28);
    EXPECT_EQ(TimeScalePeriod(7, EncodeDateTime(2024, 1, 1)), 366);
    EXPECT_EQ(FirstTimeScaleMark(7, feb), EncodeDateTime(2024, 1, 1));
    // Unit 3 only drops the time of day, 13:00.
    EXPECT_EQ(FirstTimeScaleMark(3, feb), EncodeDateTime(2024, 2, 15));
}

TEST(TimeScale, WritesDatesInTheClassLibrarySyntax)
{
    // Month, hour, minute and second have one digit each, so the padded and the short forms give
    // different texts.
    const double t = EncodeDateTime(2000, 2, 20, 8, 5, 9);
    const struct
    {
        const char *format;
        const char *text;
    } cases[] = {
        {"dd/mm/yyyy", "20.02.2000"}, {"hh:nn:ss", "08:05:09"}, {"h:nn", "8:05"},
        {"d. mmm", "20. Feb"},        {"d.m.", "20.2."},        {"mmm yyyy", "Feb 2000"},
        {"'Tag' d", "Tag 20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDelphiDateTime(QString::fromUtf8(c.format), t), QString::fromUtf8(c.text));
    }
    // NaN gives an empty text instead of a made-up date.
    EXPECT_EQ(FormatDelphiDateTime(QStringLiteral("dd"), std::numeric_limits<double>::quiet_NaN()),
              QString());
}

TEST(TimeViewCore, CopiesSettingsBetweenBarAndCircle)
{
    TimeCircleCore circle;
    circle.Params().Caption = QStringLiteral("Tag");
    circle.AddMarkerShape(1, 0x80FF0000, Monday, Monday + 0.1, true);
    circle.AddEvent(0, 3, Monday + 0.2, Monday + 0.3);
    ASSERT_EQ(circle.Params().MarkerLineColorOpacity, 80);
    StandardBar bar;
    // The bits choose what is copied; the checks below cover marker shapes, caption, areas and
    // events.
    bar.core.AssignSettings(circle, 1 | 2 | 4);
    EXPECT_EQ(bar.core.Params().MarkerLineColorOpacity, 50);
    // The shape arrives with alpha 80, the circle's opacity value, and not with the 0x80 = 128 of
    // the colour passed in. The bar's own opacity reads 50 all the same.
    EXPECT_EQ(qAlpha(bar.core.Params().MarkerShapes.at(0).Color), 80);
    EXPECT_EQ(bar.core.Params().Caption, QStringLiteral("Tag"));
    EXPECT_EQ(bar.core.AreaCount(), 10); // areas only between views of one kind
    ASSERT_EQ(bar.core.EventCount(), 1);
    // The event is a copy with an id of its own, so ids must not be carried from one view to the
    // other.
    EXPECT_NE(bar.core.GetEvent(0)->Id, circle.GetEvent(0)->Id);

    TimeBarCore other;
    other.SetSize(500, 300);
    // Between two bars bit 4 alone brings the areas over. Both are 300 px high, so the graph comes
    // to 122 px again.
    other.AssignSettings(bar.core, 4);
    EXPECT_EQ(other.AreaCount(), 10);
    EXPECT_EQ(other.Areas()[0].Height, 122);
}

TEST(TimeViewCore, SharesTheEventListBetweenViews)
{
    // Declared outside the block so that the circle outlives the bar whose list it shares.
    TimeCircleCore circle;
    {
        TimeBarCore bar;
        bar.AddEvent(0, 3, Monday, Monday + 0.1);
        // From here on both views work on one list, so an event added through either shows up in
        // both.
        circle.LinkEventList(bar);
        EXPECT_EQ(circle.EventCount(), 1);
        EXPECT_EQ(bar.GetEventList().ViewerCount(), 2);
        circle.AddEvent(0, 0, Monday + 0.1, Monday + 0.2);
        EXPECT_EQ(bar.EventCount(), 2);
    }
    // The list lives on with its last viewer.
    EXPECT_EQ(circle.EventCount(), 2);
    // The bar's destruction signs it off as a viewer, from 2 to 1, and leaves the list to the
    // circle.
    EXPECT_EQ(circle.GetEventList().ViewerCount(), 1);
}
