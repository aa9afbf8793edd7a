// The time bar and the 24-hour circle under the older time ray's names: the names read and
// write the newer settings, the fixed values stay fixed, the violation strips are gone.

#include "C0201C.h"

#include "tu_hlib.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Times are doubles counted in days, so an hour is 1/24 and Day + 8 * Hour is 08:00 on that day.
constexpr double Hour = 1.0 / 24.0;
const double Day = EncodeDateTime(2024, 2, 12);

} // namespace

// Each value is set under one name and read under the other, so a setting stored twice instead of
// shared would show up here.
TEST(TZeitStrahl, OlderNamesAreTheNewerSettings)
{
    TZeitStrahl bar;
    bar.Bar().AddStandardAreas();
    bar.SetAnzVon(Day);
    bar.SetAnzBis(Day + 1);
    EXPECT_DOUBLE_EQ(bar.DisplayFrom(), Day);
    EXPECT_DOUBLE_EQ(bar.DisplayTo(), Day + 1);
    // The opposite direction: set under the newer name, read under the older one.
    bar.SetDisplayFrom(Day + 0.25);
    EXPECT_DOUBLE_EQ(bar.AnzVon(), Day + 0.25);

    // Held by reference, so p shows the effect of each setter below without being fetched again.
    const tTBParameter &p = bar.Params();
    bar.SetBgColor(0xFF102030);
    EXPECT_EQ(p.AreaProps[ttbGraph].Color, 0xFF102030u);
    bar.SetFgColor(0xFF405060);
    EXPECT_EQ(p.AreaProps[ttbTimeLine].Color, 0xFF405060u);
    bar.SetLnColor(0xFF708090);
    EXPECT_EQ(p.AreaProps[ttbTimeLine].Color1, 0xFF708090u);
    bar.SetColor3(0xFFFF0000);
    EXPECT_EQ(p.GraphBarColorDriving, 0xFFFF0000u);
    EXPECT_EQ(bar.Color3(), 0xFFFF0000u);
    bar.SetColor0(0xFF000001);
    EXPECT_EQ(p.GraphBarColorRest, 0xFF000001u);
    bar.SetColor7(0xFFFFFF00);
    EXPECT_EQ(p.GraphSpeedColor, 0xFFFFFF00u);
    bar.SetColorScope(0xFF808000);
    EXPECT_EQ(p.AreaProps[ttbFerryTrainScope].Color3, 0xFF808000u);
    bar.SetColorFerry(0xFF00FFFF);
    EXPECT_EQ(p.AreaProps[ttbFerryTrainScope].Color2, 0xFF00FFFFu);
    bar.SetSignalSize(30);
    EXPECT_EQ(p.AreaProps[ttbFerryTrainScope].Height, 30);
    EXPECT_EQ(bar.SignalSize(), 30);
    bar.SetFormatZeit(QStringLiteral("hh:nn"));
    EXPECT_EQ(p.FormatZeit, QStringLiteral("hh:nn"));
}

TEST(TZeitStrahl, FixedValuesStayFixed)
{
    TZeitStrahl bar;
    // The line style can be set but reads back as none, whereas the text position below is really
    // kept. Callers may go on calling both setters.
    bar.SetLineStyle(HSLine5Min);
    EXPECT_EQ(bar.LineStyle(), HSLineNone);
    bar.SetTextPos(HSTextTop);
    EXPECT_EQ(bar.TextPos(), HSTextTop);
    EXPECT_EQ(bar.DrawStyle(), HStrahl);
    EXPECT_EQ(bar.NullUhr(), 0);
    EXPECT_EQ(bar.StundenModulo(), 1);
    EXPECT_FALSE(bar.CanEdit());
    EXPECT_TRUE(bar.ShowAsGPSData());

    TSchaublatt disc;
    disc.SetLineStyle(HSLine15Min);
    EXPECT_EQ(disc.LineStyle(), HSLineNone);
    EXPECT_EQ(disc.DrawStyle(), HScheibe);
    // The disc follows the same split: its line style stays none, its text position changes.
    disc.SetTextPos(HSTextNone);
    EXPECT_EQ(disc.TextPos(), HSTextNone);
}

TEST(TZeitStrahl, CreatedWithoutViolationStripsAndLayers)
{
    TZeitStrahl bar;
    for (const TTimeArea &area : bar.Core().Areas()) {
        EXPECT_NE(area.Kind, ttbViolation);
        EXPECT_NE(area.Kind, ttbFormViolation);
    }
    EXPECT_EQ(bar.Params().LayerPos[2], tbp_Disabled);
    EXPECT_EQ(bar.Params().LayerPos[3], tbp_Disabled);
    // The counter-check: layer 1 stays in use, so the test would fail if all layers were switched
    // off.
    EXPECT_NE(bar.Params().LayerPos[1], tbp_Disabled);
}

TEST(TZeitStrahl, WalksWithTheOlderCursor)
{
    TZeitStrahl bar;
    // The 3 and the 09:00 time near the end come back as SpecialCode and SpecialTime when the
    // cursor reads the event.
    bar.AddEventEx(2, 0, Day + 8 * Hour, Day + 10 * Hour, 0, {}, {}, false, 3, Day + 9 * Hour);
    // Added directly to the core, past the older interface, and starting at 08:30, after the first
    // event. The cursor reports its code 1999 as kind 10.
    bar.Core().AddEvent(1999, 0, Day + 8.5 * Hour, Day + 8.75 * Hour);
    THSEvent e;
    ASSERT_TRUE(bar.GetNextHSEvent(e));
    EXPECT_EQ(e.Kind, 2);
    EXPECT_EQ(e.SpecialCode, 3);
    EXPECT_DOUBLE_EQ(e.SpecialTime, Day + 9 * Hour);
    ASSERT_TRUE(bar.GetNextHSEvent(e));
    EXPECT_EQ(e.Kind, 10);
    EXPECT_FALSE(bar.GetNextHSEvent(e));
    // Asking again at the end still gives false: the cursor does not wrap round and has to be
    // reset before a second pass.
    EXPECT_FALSE(bar.GetNextHSEvent(e));
    bar.ResetHSEventCursor();
    EXPECT_TRUE(bar.GetNextHSEvent(e));

    // JoinEvents sums and applies the crew rule.
    TZeitStrahl join;
    join.AddEventEx(3, 1, Day + 8 * Hour, Day + 9 * Hour, 50);
    join.AddEventEx(3, 2, Day + 9 * Hour, Day + 10 * Hour, 70);
    // 1/1440 of a day is one minute. The two events are of the same kind and meet at 09:00, so
    // they become one from 08:00 to 10:00.
    join.JoinEvents(1.0 / 1440);
    EXPECT_EQ(join.EventCount(), 1);
    join.ResetHSEventCursor();
    ASSERT_TRUE(join.GetNextHSEvent(e));
    // The distances add up, 50 + 70 = 120, and the crew values 1 and 2 combine to 3.
    EXPECT_EQ(e.Kilometers, 120);
    EXPECT_EQ(e.Counter, 3);
}

TEST(TSchaublatt, OlderNamesAndSums)
{
    TSchaublatt disc;
    disc.SetBgColor(0xFF112233);
    EXPECT_EQ(disc.Params().AreaProps[ttbCircleGraph].Color, 0xFF112233u);
    disc.SetTxtLeft({QStringLiteral("Fahrer"), QStringLiteral("Muster")});
    disc.SetTxtCenter({QStringLiteral("12.02.2024")});
    disc.SetTxtRight({QStringLiteral("HH-X 1")});
    EXPECT_EQ(disc.Params().TextLeft,
              (QStringList{QStringLiteral("Fahrer"), QStringLiteral("Muster")}));
    EXPECT_EQ(disc.Params().TextCentered, QStringList{QStringLiteral("12.02.2024")});
    EXPECT_EQ(disc.TxtRight(), QStringList{QStringLiteral("HH-X 1")});
    disc.SetColor1(0xFF0000FF);
    EXPECT_EQ(disc.Params().GraphBarColorStandby, 0xFF0000FFu);

    disc.AddEventEx(1, 0, Day + 6 * Hour, Day + 7 * Hour, 0);
    disc.AddEventEx(1, 0, Day + 8 * Hour, Day + 8.5 * Hour, 0);
    THSEvent e;
    // Asks for the sum over all events of kind 1 instead of a single event. The result reuses the
    // event's fields: EndTime holds the total duration and StartTime the number of events.
    disc.GetHSEvent(1, true, false, e);
    // One hour plus half an hour gives 1.5 hours. Subtracting day numbers rounds, hence the
    // tolerance of 1e-9 days, which is less than 0.1 ms.
    EXPECT_NEAR(e.EndTime, 1.5 * Hour, 1e-9);
    EXPECT_DOUBLE_EQ(e.StartTime, 2);
}
