// The older time ray without a window: geometry and time mapping, the ray and the disc drawn
// into an image and probed, dragging of borders and kinds, the edit rules and the shared list.

#include "timeray_core.h"

#include "tu_hlib.h"

#include <QFont>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Minute = 1.0 / 1440.0;
constexpr double Hour = 1.0 / 24.0;
const double Day = EncodeDateTime(2024, 4, 8);

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

QFont TestFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

/** A ray of one pixel per minute over one day, without text strip, 100 pixels high. */
struct DayRay
{
    TimeRayCore ray;
    QImage image;
    DayRay(int height = 100)
    {
        ray.SetSize(1440, height);
        ray.SetTextPos(HSTextNone);
        ray.SetBgColor(White);
        ray.SetAnzVon(Day);
        ray.SetAnzBis(Day + 1);
    }
    QRgb At(int x, int y)
    {
        if (image.isNull())
            ray.Paint(image, TestFont());
        return image.pixel(x, y);
    }
};

} // namespace

TEST(TimeRayCore, DefaultsOfTheControl)
{
    TimeRayCore ray;
    EXPECT_EQ(ray.DrawStyle(), HStrahl);
    EXPECT_EQ(ray.TextPos(), HSTextDown);
    EXPECT_EQ(ray.LineStyle(), HSLineNone);
    EXPECT_EQ(ray.SignalSize(), 3);
    EXPECT_EQ(ray.KindColor(0), 0xFF000000u);
    EXPECT_EQ(ray.KindColor(1), 0xFF0000FFu);
    EXPECT_EQ(ray.KindColor(2), 0xFF808080u);
    EXPECT_EQ(ray.KindColor(3), 0xFFFF0000u);
    EXPECT_EQ(ray.KindColor(4), 0xFF00FF00u);
    EXPECT_EQ(ray.KindColor(7), 0xFFFFFF00u);
    EXPECT_EQ(ray.ColorScope(), 0xFF808000u);
    EXPECT_EQ(ray.ColorFerry(), 0xFF00FFFFu);
    EXPECT_TRUE(ray.CanEdit());
    EXPECT_EQ(ray.FormatDatum(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(ray.FormatZeit(), QStringLiteral("hh:nn:ss"));
    EXPECT_FALSE(ray.ShowAsGPSData());
}

TEST(TimeRayCore, StundenModuloOutsideOneToTwentyFourReadsOne)
{
    TimeRayCore ray;
    const struct
    {
        int set;
        int read;
    } cases[] = {{0, 1}, {25, 1}, {-3, 1}, {3, 3}, {24, 24}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.set);
        ray.SetStundenModulo(c.set);
        EXPECT_EQ(ray.StundenModulo(), c.read);
    }
    ray.SetStundenModulo(3);
    EXPECT_EQ(ray.DiscHourLabels(),
              (QStringList{QStringLiteral("03"), QStringLiteral("06"), QStringLiteral("09"),
                           QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("18"),
                           QStringLiteral("21"), QStringLiteral("00")}));
}

TEST(TimeRayCore, HourLabelsStartAfterAnzVon)
{
    const struct
    {
        const char *why;
        double from;
        double to;
        QStringList labels;
    } cases[] = {
        {"08:30 to 10:30",
         Day + 8.5 * Hour,
         Day + 10.5 * Hour,
         {QStringLiteral("09"), QStringLiteral("10")}},
        {"08:00 to 10:00",
         Day + 8 * Hour,
         Day + 10 * Hour,
         {QStringLiteral("09"), QStringLiteral("10")}},
        {"22:30 to 01:30",
         Day + 22.5 * Hour,
         Day + 25.5 * Hour,
         {QStringLiteral("23"), QStringLiteral("00"), QStringLiteral("01")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TimeRayCore ray;
        ray.SetSize(400, 40);
        ray.SetAnzVon(c.from);
        ray.SetAnzBis(c.to);
        const TimeRayGeometry g = ray.Geometry(13);
        QStringList texts;
        for (const auto &label : ray.RayHourLabels(g))
            texts << label.second;
        EXPECT_EQ(texts, c.labels);
    }
    // The labels stand centred on their hour: 09:00 of 08:30 to 10:30 at a quarter of 400.
    TimeRayCore ray;
    ray.SetSize(400, 40);
    ray.SetAnzVon(Day + 8.5 * Hour);
    ray.SetAnzBis(Day + 10.5 * Hour);
    EXPECT_EQ(ray.RayHourLabels(ray.Geometry(13)).front().first, 100);
}

TEST(TimeRayCore, GeometryOfTheStripAndTheBands)
{
    TimeRayCore ray;
    ray.SetSize(200, 100);
    const struct
    {
        THSTextPos pos;
        THSLineStyle lines;
        TimeRayRect strip;
        int barTop;
        int barBottom;
    } cases[] = {
        {HSTextDown, HSLineNone, {0, 85, 200, 100}, 0, 86},
        {HSTextDown, HSLineHour, {0, 79, 200, 100}, 0, 80},
        {HSTextTop, HSLineNone, {0, 0, 200, 15}, 14, 100},
        {HSTextNone, HSLine5Min, {0, 0, 0, 0}, 0, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.pos) * 10 + int(c.lines));
        ray.SetTextPos(c.pos);
        ray.SetLineStyle(c.lines);
        const TimeRayGeometry g = ray.Geometry(13);
        if (c.pos != HSTextNone) {
            EXPECT_EQ(g.Strip.Top, c.strip.Top);
            EXPECT_EQ(g.Strip.Bottom, c.strip.Bottom);
        } else {
            EXPECT_TRUE(g.Strip.Empty());
        }
        EXPECT_EQ(g.BarArea.Top, c.barTop);
        EXPECT_EQ(g.BarArea.Bottom, c.barBottom);
        const int h = c.barBottom - c.barTop;
        EXPECT_EQ(g.BandBottom, c.barBottom - h * 2 / 10);
        EXPECT_EQ(g.ScopeBottom, c.barBottom - h / 10);
        EXPECT_EQ(g.FerryBottom, c.barBottom);
    }
}

TEST(TimeRayCore, TicksByLineStyle)
{
    // One pixel a minute; ticks from the strip's top + 1 downwards: 4 pixels at half hours,
    // 2 at quarter hours, 1 at five minutes, each only when the style reaches it.
    const struct
    {
        THSLineStyle style;
        int half;
        int quarter;
        int five;
    } cases[] = {
        {HSLineHour, 0, 0, 0},
        {HSLine30Min, 4, 0, 0},
        {HSLine15Min, 4, 2, 0},
        {HSLine5Min, 4, 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.style));
        TimeRayCore ray;
        ray.SetSize(1440, 60);
        ray.SetLineStyle(c.style);
        ray.SetFgColor(White);
        ray.SetAnzVon(Day);
        ray.SetAnzBis(Day + 1);
        QImage image;
        ray.Paint(image, TestFont());
        const int top = ray.Geometry(TimeRayCore::TextHeight(TestFont())).Strip.Top;
        const auto length = [&](int x) {
            int n = 0;
            while (n < 10 && image.pixel(x, top + 1 + n) == Black)
                ++n;
            return n;
        };
        EXPECT_EQ(length(630), c.half);    // 10:30
        EXPECT_EQ(length(615), c.quarter); // 10:15
        EXPECT_EQ(length(605), c.five);    // 10:05
        EXPECT_EQ(length(603), 0);
    }
}

TEST(TimeRayCore, PosToTimeOnRayAndDisc)
{
    TimeRayCore ray;
    ray.SetSize(1440, 40);
    ray.SetAnzVon(Day);
    ray.SetAnzBis(Day + 1);
    EXPECT_NEAR(ray.PosToTime(600, 10), Day + 10 * Hour, 1e-9);
    // A range below 0.00001 day: no division by zero, AnzVon.
    ray.SetAnzBis(Day + 0.000005);
    EXPECT_EQ(ray.PosToTime(600, 10), Day);
    ray.SetAnzBis(Day);
    EXPECT_EQ(ray.PosToTime(600, 10), Day);

    TimeRayCore disc;
    disc.SetDrawStyle(HScheibe);
    disc.SetSize(200, 200);
    const struct
    {
        const char *why;
        int x;
        int y;
        double time;
    } cases[] = {
        {"above the centre: noon", 100, 20, 0.5},
        {"below the centre: midnight", 100, 180, 0.999999},
        {"left: 06:00", 20, 100, 0.25},
        {"right: 18:00", 180, 100, 0.75},
        {"lower left: 03:00", 30, 170, 0.125},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(disc.PosToTime(c.x, c.y), c.time, 1e-6);
    }
    disc.SetNullUhr(90);
    EXPECT_NEAR(disc.PosToTime(20, 100), 0.0, 1e-6);
}

TEST(TimeRayCore, BarHeightsByKindAndColours)
{
    // Bar band 0..80 of a 100-pixel bar area; bar top = 80 − trunc(80 · fraction).
    const struct
    {
        int kind;
        double fraction;
        QRgb color;
    } cases[] = {
        {0, 0.3, Black}, {1, 0.5, 0xFF0000FF}, {2, 0.7, 0xFF808080},
        {3, 0.9, Red},   {4, 0.1, 0xFF00FF00},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        DayRay r;
        r.ray.SetLnColor(0xFF000080);
        r.ray.AddEvent(c.kind, 0, Day + 10 * Hour, Day + 12 * Hour, 0);
        const int top = 80 - int(80 * c.fraction);
        const int x = 660;
        EXPECT_EQ(r.At(x, top), 0xFF000080u); // the outline
        EXPECT_EQ(r.At(x, top + 1), c.color); // the bar
        EXPECT_EQ(r.At(x, 77), c.color);      // down to the band's bottom
        EXPECT_EQ(r.At(x, top - 1), White);   // above the bar
        EXPECT_EQ(r.At(500, top + 2), White); // outside the event's time
    }
    // The driving bar fills 0.9 of the band: 72 of 80 pixels.
    DayRay driving;
    driving.ray.AddEvent(3, 0, Day + 10 * Hour, Day + 12 * Hour, 0);
    int red = 0;
    for (int y = 0; y < 80; ++y)
        red += driving.At(660, y) == Red;
    EXPECT_EQ(red, 72 - 2); // inside the outline of the bar
}

TEST(TimeRayCore, BadKindsDrawNoBarAndOtherKindsKeepTheColourBefore)
{
    DayRay r;
    r.ray.AddEvent(3, 0, Day + 1 * Hour, Day + 2 * Hour, 0);
    r.ray.AddEvent(6, 0, Day + 2 * Hour, Day + 3 * Hour, 0); // taller than the band, red
    r.ray.AddEvent(-1, 0, Day + 4 * Hour, Day + 5 * Hour, 0);
    r.ray.AddEvent(9, 0, Day + 6 * Hour, Day + 7 * Hour, 0);
    EXPECT_EQ(r.At(150, 40), Red);
    EXPECT_EQ(r.At(150, 2), Red);    // clipped to the bar band, not above it
    EXPECT_EQ(r.At(270, 40), White); // kind −1: no bar
    EXPECT_EQ(r.At(390, 79), Black); // kind 9: zero height, only the band's outline
    EXPECT_EQ(r.At(390, 40), White);
}

TEST(TimeRayCore, JoinedBarsHaveNoBorderBetweenThem)
{
    DayRay r;
    r.ray.SetLnColor(0xFF000080);
    THEventListClass &list = r.ray.GetEventList();
    list.AddEvent(3, 0, Day + 10 * Hour, Day + 11 * Hour, 0);
    list.AddEvent(3, 0, Day + 11 * Hour, Day + 12 * Hour, 0, {}, {}, false, 0, 0, true);
    list.AddEvent(3, 0, Day + 12 * Hour, Day + 13 * Hour, 0); // not joined
    EXPECT_EQ(r.At(660, 40), Red);                            // where the joined bar begins
    EXPECT_EQ(r.At(720, 40), 0xFF000080u); // a border before the bar that is not joined
}

TEST(TimeRayCore, DrawsAtMostTenDays)
{
    TimeRayCore ray;
    ray.SetSize(2000, 50);
    ray.SetTextPos(HSTextNone);
    ray.SetBgColor(White);
    ray.SetAnzVon(Day);
    ray.SetAnzBis(Day + 20); // 100 pixels a day
    ray.AddEvent(3, 0, Day + 5, Day + 6, 0);
    ray.AddEvent(3, 0, Day + 12, Day + 13, 0);
    QImage image;
    ray.Paint(image, TestFont());
    EXPECT_EQ(image.pixel(550, 30), Red);
    EXPECT_EQ(image.pixel(1250, 30), White);
    EXPECT_EQ(ray.DrawnEnd(), Day + 10);
}

TEST(TimeRayCore, OutOfScopeAndFerryBands)
{
    DayRay r;
    r.ray.SetColorScope(0xFF808000);
    r.ray.SetColorFerry(0xFF00FFFF);
    // Out of scope from 02:00 on (no end: up to 3999); a ferry span 10:00–12:00.
    r.ray.AddEvent(2, 0, Day + 1 * Hour, Day + 3 * Hour, 0, {}, {}, false, 1, Day + 2 * Hour);
    r.ray.AddEvent(0, 0, Day + 10 * Hour, Day + 12 * Hour, 0, {}, {}, false, 3, Day + 11 * Hour);
    // The out-of-scope band lies from 80 to 90, the ferry band from 90 to 100.
    EXPECT_EQ(r.At(1300, 85), 0xFF808000u);
    EXPECT_EQ(r.At(60, 85), White);
    EXPECT_EQ(r.At(640, 95), 0xFF00FFFFu);
    EXPECT_EQ(r.At(800, 95), White);
    // The ferry marker: a diamond at 11:00 in the middle of the ferry band (outlined).
    EXPECT_EQ(r.At(660, 95), 0xFF00FFFFu);
    EXPECT_NE(r.At(660, 95 - 3), White);
}

TEST(TimeRayCore, DiscKeepsMidnightAtTheBottomAndTurnsByNullUhr)
{
    const struct
    {
        const char *why;
        int nullUhr;
        int sectorY; // where the driving sector over midnight lies
        int emptyY;
    } cases[] = {
        {"midnight at the bottom", 0, 100 + 60, 100 - 60},
        {"turned by 180 degrees", 180, 100 - 60, 100 + 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TimeRayCore disc;
        disc.SetDrawStyle(HScheibe);
        disc.SetSize(200, 200);
        disc.SetNullUhr(c.nullUhr);
        disc.SetLnColor(0xFF000080);
        disc.SetFgColor(White);
        disc.AddEvent(3, 0, Day - 1 * Hour, Day + 1 * Hour, 0);
        QImage image;
        disc.Paint(image, TestFont());
        // R = 100, inner 50, ring 87: driving reaches 50 + 0.8 · 37 = 79.6 from the centre.
        EXPECT_EQ(image.pixel(99, c.sectorY), 0xFF000080u);
        EXPECT_EQ(image.pixel(99, c.emptyY), White);
    }
}

TEST(TimeRayCore, DraggingABeginStopsAtItsLimits)
{
    TimeRayCore ray;
    ray.SetSize(1440, 100);
    ray.SetTextPos(HSTextNone);
    ray.SetAnzVon(Day);
    ray.SetAnzBis(Day + 1);
    THSEvent *a = ray.AddEvent(2, 0, Day + 8 * Hour, Day + 9 * Hour, 0);
    THSEvent *b = ray.AddEvent(3, 0, Day + 10 * Hour, Day + 11 * Hour, 0);
    ray.MouseDown(610, 60); // left half of the driving event, below its top edge
    EXPECT_EQ(ray.DragMode(), TimeRayDrag::Begin);
    ray.MouseMove(500, 60, true); // 08:20: stops at the predecessor's end
    EXPECT_NEAR(b->StartTime, a->EndTime, 1e-9);
    ray.MouseMove(700, 60, true); // 11:40: stops one minute before the end
    EXPECT_NEAR(b->StartTime, Day + 11 * Hour - Minute, 1e-9);
    ray.MouseUp();
    b->StartTime = Day + 10 * Hour;

    ray.MouseDown(650, 60); // right half: the end, limited by the day's end (no successor)
    EXPECT_EQ(ray.DragMode(), TimeRayDrag::End);
    ray.MouseMove(300, 60, true);
    EXPECT_NEAR(b->EndTime, b->StartTime + Minute, 1e-9);
    ray.MouseUp();

    // A special event inside keeps the border a minute away.
    THSEvent *c =
        ray.AddEvent(0, 0, Day + 14 * Hour, Day + 16 * Hour, 0, {}, {}, false, 3, Day + 15 * Hour);
    ray.MouseDown(850, 60);
    ray.MouseMove(950, 60, true);
    EXPECT_NEAR(c->StartTime, Day + 15 * Hour - Minute, 1e-9);
    // Without the left button nothing moves.
    ray.MouseMove(845, 60, false);
    EXPECT_NEAR(c->StartTime, Day + 15 * Hour - Minute, 1e-9);
}

TEST(TimeRayCore, DraggingTheTopEdgeChangesTheKind)
{
    TimeRayCore ray;
    ray.SetSize(1440, 100);
    ray.SetTextPos(HSTextNone);
    ray.SetAnzVon(Day);
    ray.SetAnzBis(Day + 1);
    THSEvent *e = ray.AddEvent(3, 0, Day + 10 * Hour, Day + 11 * Hour, 0);
    ray.MouseMove(630, 9, false); // the driving bar's top edge is at 8
    EXPECT_EQ(ray.Cursor(), TimeRayCursor::SizeVertical);
    ray.MouseMove(630, 50, false);
    EXPECT_EQ(ray.Cursor(), TimeRayCursor::SizeHorizontal);
    ray.MouseDown(630, 9);
    EXPECT_EQ(ray.DragMode(), TimeRayDrag::Kind);
    // k = ((80 − y)·4) div 80.
    const struct
    {
        int y;
        int kind;
    } cases[] = {{75, 0}, {55, 1}, {35, 2}, {15, 3}, {-30, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.y);
        ray.MouseMove(630, c.y, true);
        EXPECT_EQ(e->Kind, c.kind);
    }
    // Kind 7 and a ray that may not be edited offer no editing.
    ray.MouseUp();
    e->Kind = 7;
    ray.MouseMove(630, 50, false);
    EXPECT_EQ(ray.Cursor(), TimeRayCursor::Default);
    ray.SetCanEdit(false);
    e->Kind = 3;
    ray.MouseDown(630, 50);
    EXPECT_EQ(ray.DragMode(), TimeRayDrag::None);
}

TEST(TimeRayCore, EditRules)
{
    TimeRayCore ray;
    ray.SetSize(1440, 100);
    ray.SetTextPos(HSTextNone);
    ray.SetAnzVon(Day);
    ray.SetAnzBis(Day + 1);
    // An empty place: 5 minutes of rest from the time there.
    THSEvent *under = nullptr;
    THSEvent start = ray.EditStart(600, 50, &under);
    EXPECT_EQ(under, nullptr);
    EXPECT_NEAR(start.StartTime, Day + 10 * Hour, 1e-9);
    EXPECT_NEAR(start.EndTime, Day + 10 * Hour + 5 * Minute, 1e-9);
    EXPECT_EQ(start.Kind, 0);
    start.Kind = 3;
    ASSERT_TRUE(ray.ApplyEdit(nullptr, start, 3));
    ASSERT_EQ(ray.EventCount(), 1);
    // Deleting without an event does nothing.
    EXPECT_FALSE(ray.ApplyEdit(nullptr, start, -1));

    // An existing event takes the edit, keeps its place, loses its other fields; at least
    // 5 minutes long.
    THSEvent *e = ray.AddEvent(2, 4, Day + 12 * Hour, Day + 13 * Hour, 7, QStringLiteral("1"),
                               QStringLiteral("HH-A 1"), true, 3, Day + 12.5 * Hour);
    start = ray.EditStart(750, 50, &under);
    EXPECT_EQ(under, e);
    THSEvent edited = start;
    edited.StartTime = Day + 14 * Hour;
    edited.EndTime = Day + 14 * Hour + Minute;
    edited.Kilometers = 33;
    ASSERT_TRUE(ray.ApplyEdit(under, edited, 1));
    EXPECT_EQ(e->Kind, 1);
    EXPECT_NEAR(e->EndTime, Day + 14 * Hour + 5 * Minute, 1e-9);
    EXPECT_EQ(e->Kilometers, 33);
    EXPECT_EQ(e->Counter, 0);
    EXPECT_TRUE(e->Vehicle.isEmpty());
    EXPECT_FALSE(e->Team);
    EXPECT_EQ(e->SpecialCode, 0);
    EXPECT_NE(e->Prior, nullptr);

    // Deleting removes exactly the event under the mouse, even when another one overlaps it.
    THSEvent *overlapping = ray.AddEvent(0, 9, Day + 13 * Hour, Day + 15 * Hour, 0);
    ASSERT_TRUE(ray.ApplyEdit(e, edited, -1));
    EXPECT_EQ(ray.EventCount(), 2);
    EXPECT_EQ(ray.FindEventAt(Day + 14 * Hour), overlapping);
}

TEST(TimeRayCore, StatusTexts)
{
    TimeRayCore ray;
    const char *plain[] = {"Pause", "Bereit", "Arbeit",    "Fahrt", "Unbekannt",
                           "",      "",       "Unbekannt", "",      ""};
    for (int kind = 0; kind < 10; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ray.StatusText(kind), QString::fromUtf8(plain[kind]));
    }
    ray.SetShowAsGPSData(true);
    EXPECT_EQ(ray.StatusText(0), QStringLiteral("stehen"));
    EXPECT_EQ(ray.StatusText(3), QStringLiteral("fahren"));
    EXPECT_EQ(ray.StatusText(1), QStringLiteral("Bereit"));
}

TEST(TimeRayCore, AContainerWithoutWindowAndASharedList)
{
    int repaints = 0;
    auto owner = std::make_unique<TimeRayCore>();
    TimeRayCore viewer;
    viewer.OnRepaint = [&repaints] { ++repaints; };
    viewer.SetEventList(&owner->GetEventList());
    owner->AddEvent(3, 1, Day + 8 * Hour, Day + 9 * Hour, 10);
    owner->AddEvent(3, 2, Day + 9 * Hour, Day + 9 * Hour + 3 * Minute, 5);
    owner->AddEvent(0, 3, Day + 10 * Hour, Day + 11 * Hour, 0);
    EXPECT_EQ(repaints, 3);
    owner->MergeEvents(false, Minute);
    EXPECT_EQ(owner->EventCount(), 2);
    EXPECT_EQ(viewer.EventCount(), 2);
    // Each keeps its own cursor.
    owner->First();
    viewer.First();
    THSEvent e;
    ASSERT_TRUE(owner->Next(e));
    EXPECT_EQ(e.Kilometers, 10); // joined without summing
    EXPECT_NEAR(e.EndTime, Day + 9 * Hour + 3 * Minute, 1e-9);
    EXPECT_EQ(viewer.GetCurrentEvent(), owner->GetEventList().Head());
    EXPECT_EQ(owner->GetCurrentEvent(), owner->GetEventList().Head()->Next);
    // The owner goes: the viewer drops the list and later makes its own.
    owner.reset();
    EXPECT_EQ(viewer.EventCount(), 0);
    EXPECT_TRUE(viewer.OwnsEventList());
}
