// The older event interface over the time bar's event list: adding with the older argument
// order, walking the periods and speed violations as time-ray records, sums as one record.

#include "C0201C_events.h"

#include "C2000C_core.h"
#include "tu_hlib.h"

#include <gtest/gtest.h>

namespace {

// Feeds a TimeBarCore through AddEventEx and reads it back through GetNextHSEvent, ToHSEvent and
// GetHSEvent, which between them fill THSEvent records from the TTBEvent list. Times are fractions
// of a day: At turns an hour and a minute into an offset from one fixed day. Each test builds its
// own bar or source record, so no events carry over between tests.
constexpr double Minute = 1.0 / 1440.0;
constexpr double Hour = 1.0 / 24.0;
const double Day = EncodeDateTime(2024, 5, 6);

double At(int hour, int minute = 0)
{
    return Day + hour * Hour + minute * Minute;
}

} // namespace

TEST(C0201CEvents, AddEventExAddsAMarkerOnlyForASpecialEventType)
{
    const struct
    {
        const char *why;
        int code;
        int events;
    } cases[] = {
        {"no special event", 0, 1},
        {"ferry/train", 3, 2},
        {"out-of-scope begin", 1, 2},
        {"not in the table", 4, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TimeBarCore bar;
        const std::uint64_t id =
            AddEventEx(bar, 3, 7, At(8), At(10), 120, QStringLiteral("0012"),
                       QStringLiteral("HH-AB 12"), true, c.code, At(9), 5, TBFlagChanged);
        // A special code outside the table (4) is dropped without failing the call: the period is
        // still added and its id returned.
        ASSERT_EQ(bar.EventCount(), c.events);
        // The returned id is that of the period, also when a marker was added with it.
        const TTBEvent *period = bar.GetEvent(bar.FindEventById(id));
        ASSERT_NE(period, nullptr);
        EXPECT_EQ(period->EventType, 0);
        EXPECT_EQ(period->Activity, 3);
        EXPECT_EQ(period->Counter, 7);
        EXPECT_EQ(period->Kilometers, 120);
        EXPECT_EQ(period->Info, QStringLiteral("0012"));
        EXPECT_EQ(period->Vehicle, QStringLiteral("HH-AB 12"));
        EXPECT_TRUE(period->Team);
        EXPECT_EQ(period->InfoCode, 5);
        // The special time 9:00 goes to the marker alone; on the period InfoTime stays 0, as
        // EventType does.
        EXPECT_EQ(period->InfoTime, 0);
        EXPECT_EQ(period->Flags, TBFlagChanged);
        if (c.events == 2) {
            // The marker comes after the period in the list. Both its ends are 9:00, so it has no
            // duration.
            const TTBEvent *marker = bar.GetEvent(1);
            EXPECT_EQ(marker->EventType, c.code);
            EXPECT_DOUBLE_EQ(marker->StartTime, At(9));
            EXPECT_DOUBLE_EQ(marker->EndTime, At(9));
        }
    }
}

TEST(C0201CEvents, GetNextHSEventWalksPeriodsAndSpeedViolations)
{
    TimeBarCore bar;
    AddEventEx(bar, 0, 0, At(6), At(8), 0, {}, {}, false, 0, 0, 0, TBFlagAdded);
    // Code 3 puts a ferry/train marker at 9:00 into the list. The walk gives it no record of its
    // own but folds it into this period's SpecialCode and SpecialTime.
    AddEventEx(bar, 2, 0, At(8), At(10), 0, QStringLiteral("9"), {}, false, 3, At(9));
    bar.AddEvent(1999, 0, At(8, 30), At(8, 45));
    bar.AddEvent(10, 0, At(7), At(11)); // a shift: skipped

    THSEvent e;
    // The cursor is the whole state of the walk: the caller starts it at 0 and each call moves it
    // on.
    int cursor = 0;
    ASSERT_TRUE(GetNextHSEvent(bar, cursor, e));
    EXPECT_EQ(e.Kind, 0);
    EXPECT_DOUBLE_EQ(e.StartTime, At(6));
    EXPECT_EQ(e.SpecialCode, 0);
    EXPECT_EQ(e.Added, 1);
    EXPECT_EQ(e.Changed, 0);
    EXPECT_TRUE(e.Joined);
    EXPECT_EQ(e.Next, nullptr);

    ASSERT_TRUE(GetNextHSEvent(bar, cursor, e));
    EXPECT_EQ(e.Kind, 2);
    EXPECT_EQ(e.DigitMarks, QStringLiteral("9"));
    EXPECT_EQ(e.SpecialCode, 3);
    EXPECT_DOUBLE_EQ(e.SpecialTime, At(9));

    ASSERT_TRUE(GetNextHSEvent(bar, cursor, e));
    // For a speed violation Kind is 10, not an activity. The same record e held code 3 before, so
    // the zeros below show that each call refills it.
    EXPECT_EQ(e.Kind, 10);
    EXPECT_DOUBLE_EQ(e.StartTime, At(8, 30));
    EXPECT_EQ(e.SpecialCode, 0);
    EXPECT_EQ(e.SpecialTime, 0);

    // Calls past the end keep returning false; only setting the cursor back to 0 starts again.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(GetNextHSEvent(bar, cursor, e));
    cursor = 0;
    ASSERT_TRUE(GetNextHSEvent(bar, cursor, e));
    EXPECT_DOUBLE_EQ(e.StartTime, At(6));
}

TEST(C0201CEvents, ToHSEventCopiesTheFieldsOfTheOlderRecord)
{
    TTBEvent source;
    source.StartTime = At(1);
    source.EndTime = At(2);
    // EventType ends up in SpecialCode and Activity in Kind, so the two get different values here
    // to expose a swap.
    source.EventType = 3;
    source.Activity = 1;
    source.Kilometers = 4.5;
    source.Position1 = {1, 2};
    source.Position3 = {300, 400};
    source.Team = true;
    source.Info = QStringLiteral("0101");
    source.Vehicle = QStringLiteral("K-Z 9");
    source.InfoTime = At(1, 30);
    source.Counter = 3;
    // The flag bits are split into the separate fields Added and Changed.
    source.Flags = TBFlagAdded | TBFlagChanged | TBFlagD8;
    const THSEvent e = ToHSEvent(source);
    EXPECT_DOUBLE_EQ(e.StartTime, At(1));
    EXPECT_DOUBLE_EQ(e.EndTime, At(2));
    EXPECT_EQ(e.Kind, 1);
    EXPECT_EQ(e.Kilometers, 4.5);
    EXPECT_EQ(e.Position1, (THSPosition{1, 2}));
    EXPECT_EQ(e.Position3, (THSPosition{300, 400}));
    EXPECT_TRUE(e.Team);
    EXPECT_EQ(e.DigitMarks, QStringLiteral("0101"));
    EXPECT_EQ(e.Vehicle, QStringLiteral("K-Z 9"));
    EXPECT_EQ(e.SpecialCode, 3);
    EXPECT_DOUBLE_EQ(e.SpecialTime, At(1, 30));
    EXPECT_EQ(e.Counter, 3);
    EXPECT_EQ(e.Added, 1);
    EXPECT_EQ(e.Changed, 1);
}

TEST(C0201CEvents, GetHSEventSumsAnActivity)
{
    TimeBarCore bar;
    AddEventEx(bar, 3, 2, At(8), At(9), 80);
    AddEventEx(bar, 0, 0, At(9), At(10), 0);
    AddEventEx(bar, 3, 1, At(10), At(11, 30), 100);
    THSEvent e;
    GetHSEvent(bar, 3, true, false, e);
    // A sum uses the record differently: EndTime holds the total duration in days, StartTime the
    // number of periods, and Counter the added counters, 2 + 1 = 3.
    EXPECT_NEAR(e.EndTime, 2.5 * Hour, 1e-9); // 1 h + 1.5 h of driving
    EXPECT_DOUBLE_EQ(e.StartTime, 2);         // two periods
    EXPECT_DOUBLE_EQ(e.Kilometers, 180);
    EXPECT_EQ(e.Counter, 3);
    // Activity -1 sums all three periods: 1 h + 1 h + 1.5 h = 3.5 h.
    GetHSEvent(bar, -1, true, false, e);
    EXPECT_NEAR(e.EndTime, 3.5 * Hour, 1e-9);
}
