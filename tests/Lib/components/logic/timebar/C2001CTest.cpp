// The event list of the time bar: order, searches, marker index, joining and pairing.

#include "C2001C.h"

#include "tu_hlib.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr double Minute = 1.0 / 1440.0;
constexpr double Ms = 1.0 / 86400000.0;

// Builds an ordinary activity period, which is event type 0. The caller owns it until it is moved
// into a list.
std::unique_ptr<TTBEvent> Period(double from, double to, int activity = 0, std::uint8_t flags = 0,
                                 bool team = false)
{
    auto e = std::make_unique<TTBEvent>();
    e->EventType = 0;
    e->Activity = activity;
    e->StartTime = from;
    e->EndTime = to;
    e->Flags = flags;
    e->Team = team;
    return e;
}

// Builds an event of a type other than 0, such as a ferry or an out-of-scope mark; equal times
// make it a point.
std::unique_ptr<TTBEvent> Special(int type, double from, double to)
{
    auto e = std::make_unique<TTBEvent>();
    e->EventType = type;
    e->Activity = 0;
    e->StartTime = from;
    e->EndTime = to;
    return e;
}

const double Day = EncodeDateTime(2024, 3, 4);

} // namespace

TEST(TTBEvent, CopiesNeverShareTheIdentity)
{
    TTBEvent source;
    source.StartTime = Day;
    source.EndTime = Day + 0.5;
    source.Vehicle = QStringLiteral("F-DB 12");
    source.Flags = 3;
    // The clone takes the content but gets a fresh id that is not 0, so searches by id can tell
    // the two apart.
    const auto clone = source.Clone();
    EXPECT_NE(clone->Id, source.Id);
    EXPECT_NE(clone->Id, 0u);
    EXPECT_EQ(clone->StartTime, source.StartTime);
    EXPECT_EQ(clone->Vehicle, source.Vehicle);

    TTBEvent copy;
    const auto id = copy.Id;
    // With false the target keeps its own begin, here the initial -1, while end and flags are
    // taken over. The target's id stays as it was.
    copy.Assign(source, false);
    EXPECT_EQ(copy.Id, id);
    EXPECT_EQ(copy.StartTime, -1.0); // the begin only on request
    EXPECT_EQ(copy.EndTime, source.EndTime);
    EXPECT_EQ(copy.Flags, 3);
}

TEST(tTBEventList, SortsLazilyAndSearches)
{
    tTBEventList list;
    // An empty list answers both searches with -1.
    EXPECT_EQ(list.FindFirstAt(Day), -1);
    EXPECT_EQ(list.FindLastAt(Day), -1);
    // A long early event that covers later begins.
    list.Add(Period(Day + 0.40, Day + 0.45));
    list.Add(Period(Day + 0.10, Day + 0.90)); // long
    list.Add(Period(Day + 0.30, Day + 0.35));
    list.Add(Period(Day + 0.60, Day + 0.70));
    // Adding out of order just marks the list as dirty; the first indexed access sorts it. An
    // index is therefore meaningful for the sorted order, not for the order of adding.
    EXPECT_TRUE(list.Dirty());
    EXPECT_EQ(list.GetItem(0)->StartTime, Day + 0.10);
    EXPECT_FALSE(list.Dirty());
    EXPECT_EQ(list.GetItem(3)->StartTime, Day + 0.60);
    // An index past the end gives a null pointer instead of failing.
    EXPECT_EQ(list.GetItem(4), nullptr);

    // The long event still covers 0.5, though two shorter ones start before it.
    EXPECT_EQ(list.FindFirstAt(Day + 0.5), 0);
    // No event reaches 0.95 and none begins later, so the search falls back to the last one.
    EXPECT_EQ(list.FindFirstAt(Day + 0.95), 3);
    // This search looks at begins: index 3 starts at 0.60, the first begin after 0.5. With a time
    // before all begins it therefore gives 0.
    EXPECT_EQ(list.FindLastAt(Day + 0.5), 3);
    EXPECT_EQ(list.FindLastAt(Day + 2), 3); // after the last begin: the last event
    EXPECT_EQ(list.FindLastAt(Day), 0);

    const auto id = list.GetItem(2)->Id;
    EXPECT_EQ(list.FindById(id), 2);
    EXPECT_EQ(list.FindById(12345), -1);
    list.Delete(17); // outside: nothing
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 4);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 3);
}

TEST(tTBEventList, RefusesTimesThatCannotBeOrdered)
{
    // NaN compares false with everything, which breaks the strict ordering that sorting relies on.
    // Such times must be stopped on entry, by Add and Insert alike, and a refused event leaves the
    // count unchanged.
    tTBEventList list;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(list.Add(Period(nan, Day)));
    EXPECT_FALSE(list.Add(Period(Day, nan)));
    EXPECT_FALSE(list.Insert(0, Period(Day, inf)));
    EXPECT_TRUE(list.Add(Period(Day, Day + 0.1)));
    EXPECT_EQ(list.Count(), 1);
}

TEST(tTBEventList, MarkerIndexKeepsTheFirstMarkerOfAPeriod)
{
    // Both periods go in first, yet the index also has to work for markers added in any order. The
    // gap from 0.6 to 0.7 matters: the out-of-scope begin at 0.65 falls into it and so marks no
    // period.
    tTBEventList list;
    list.Add(Period(Day + 0.2, Day + 0.6, 3));
    list.Add(Period(Day + 0.7, Day + 0.9, 0));
    list.Add(Special(3, Day + 0.3, Day + 0.3));   // ferry
    list.Add(Special(3, Day + 0.5, Day + 0.5));   // second ferry in the same period
    list.Add(Special(1, Day + 0.65, Day + 0.8));  // out of scope: its end lies in the rest period
    list.Add(Special(2, Day + 0.95, Day + 0.95)); // outside every period
    const auto blocks = list.Blocks();
    // Four special events give two blocks: the second ferry comes too late for its period, and the
    // mark at 0.95 lies in none.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].Time, Day + 0.3);
    EXPECT_EQ(blocks[0].EventType, 3);
    // A block carries the id of the period it marks, not that of the marker, and FindBlockById
    // searches by that same id.
    EXPECT_EQ(blocks[0].Id, list.GetItem(0)->Id);
    EXPECT_EQ(blocks[1].Time, Day + 0.8);
    // The marker was added as type 1, but its end is what hits the period, so the block reports
    // the end type 2.
    EXPECT_EQ(blocks[1].EventType, 2);
    EXPECT_EQ(list.FindBlockById(list.GetItem(0)->Id), 0);
    EXPECT_EQ(list.FindBlockById(7), -1);
}

TEST(tTBEventList, JoinsOnlyEqualNeighboursWithinTheGap)
{
    // Each second event follows a first one that runs from 0.1 to 0.2 with activity 3. A count of
    // 1 means joined, 2 means kept apart.
    const struct
    {
        const char *why;
        std::unique_ptr<TTBEvent> second;
        int count;
    } cases[] = {
        {"touching, same activity", Period(Day + 0.2, Day + 0.3, 3), 1},
        {"gap equal to MaxGap", Period(Day + 0.2 + 2 * Minute, Day + 0.3, 3), 1},
        {"gap beyond MaxGap", Period(Day + 0.2 + 3 * Minute, Day + 0.3, 3), 2},
        {"other activity", Period(Day + 0.2, Day + 0.3, 2), 2},
        {"other flags", Period(Day + 0.2, Day + 0.3, 3, TBFlagChanged), 2},
        {"special event", Special(3, Day + 0.2, Day + 0.3), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        tTBEventList list;
        auto first = Period(Day + 0.1, Day + 0.2, 3);
        first->Kilometers = 10;
        first->Counter = 1;
        list.Add(std::move(first));
        // The table is const and owns its events, so they can't be moved out; the list gets a
        // copy.
        auto second = c.second->Clone();
        second->Kilometers = 5;
        second->Counter = 2;
        list.Add(std::move(second));
        // The extra tenth of a millisecond absorbs rounding in day fractions; without it, the gap
        // of exactly two minutes could come out slightly larger than the limit.
        list.JoinEvents(true, false, 2 * Minute + Ms / 10);
        ASSERT_EQ(list.Count(), c.count);
        if (c.count == 1) {
            // The first event survives: it takes the end of the second and adds up both distances
            // and counters, 10 + 5 and 1 + 2.
            EXPECT_EQ(list.GetItem(0)->EndTime, Day + 0.3);
            EXPECT_EQ(list.GetItem(0)->Kilometers, 15);
            EXPECT_EQ(list.GetItem(0)->Counter, 3);
        }
    }
}

TEST(tTBEventList, CrewMarkFollowsTheFiveMinuteRule)
{
    // A crew period followed by 4 minutes without crew stays a crew period; followed by 6
    // minutes it loses the mark, and no later join of that day sets it again.
    tTBEventList list;
    double t = Day + 0.25;
    // Appends periods end to end by moving t forward, so a permitted gap of 0 is enough to join
    // them.
    const auto add = [&](double minutes, bool team) {
        list.Add(Period(t, t + minutes * Minute, 3, 0, team));
        t += minutes * Minute;
    };
    add(60, true);
    add(4, false);
    list.JoinEvents(false, true, 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.GetItem(0)->Team);

    // These follow the event already joined above, which still carries the mark. Six minutes
    // exceed the five allowed, and the 30 crew minutes after them don't bring it back.
    add(6, false);
    add(30, true);
    list.JoinEvents(false, true, 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.GetItem(0)->Team);

    // The next day the lock is gone: a crew period there takes the mark again.
    tTBEventList days;
    days.Add(Period(Day + 0.9, Day + 0.95, 3, 0, true));
    days.Add(Period(Day + 0.95, Day + 0.96, 3, 0, false)); // 14 minutes without crew
    days.Add(Period(Day + 1.1, Day + 1.2, 3, 0, false));
    days.Add(Period(Day + 1.2, Day + 1.3, 3, 0, true));
    // A permitted gap of one whole day bridges the pause from 0.96 to 1.1, so all four periods
    // become one although they span two dates.
    days.JoinEvents(false, true, 1);
    ASSERT_EQ(days.Count(), 1);
    EXPECT_TRUE(days.GetItem(0)->Team);
}

TEST(tTBEventList, PairsOutOfScopeBeginsWithTheirEnds)
{
    tTBEventList list;
    list.Add(Special(2, Day + 0.05, Day + 0.05)); // end without a begin: stays
    list.Add(Special(1, Day + 0.1, Day + 0.1));
    list.Add(Period(Day + 0.1, Day + 0.3, 3));
    list.Add(Special(2, Day + 0.4, Day + 0.4));
    // The begin at 0.1 takes the time of the end at 0.4 as its own end, and that end event is
    // removed, which leaves three of four.
    list.PairOutOfScope();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->EventType, 2);
    // Begin and driving period start at the same time, so the test accepts either order of the
    // two.
    const TTBEvent *begin = list.GetItem(1)->EventType == 1 ? list.GetItem(1) : list.GetItem(2);
    EXPECT_EQ(begin->EventType, 1);
    EXPECT_EQ(begin->EndTime, Day + 0.4);
}

TEST(tTBEventList, LargeListsStayFast)
{
    // 100,000 events in random order: sorted once, joined in one pass, searched in log time.
    tTBEventList list;
    // A fixed seed gives the same sequence of numbers on every run.
    std::mt19937 random(7);
    std::vector<double> starts;
    for (int i = 0; i < 100000; ++i)
        starts.push_back(Day + i * Minute);
    std::shuffle(starts.begin(), starts.end(), random);
    for (double s : starts)
        list.Add(Period(s, s + Minute, int(random() % 2) * 3));
    const auto begin = std::chrono::steady_clock::now();
    // This first search includes the sort in the measured time. Event 499 ends at minute 500, and
    // an end that touches the searched time counts as a hit.
    EXPECT_EQ(list.FindFirstAt(Day + 500 * Minute), 499);
    // Activities are 0 or 3 at random, so about half of the neighbours are equal and get merged;
    // afterwards no two neighbours may share an activity.
    list.JoinEvents(false, false, 0);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin);
    EXPECT_LT(seconds.count(), 5.0); // a hang would show here; the speed is measured in bench/
    EXPECT_LT(list.Count(), 100000);
    for (int i = 1; i < list.Count(); ++i)
        ASSERT_NE(list.GetItem(i)->Activity, list.GetItem(i - 1)->Activity);
}

TEST(tTBEventList, DemoDataFillsTheRange)
{
    tTBEventList list;
    std::mt19937 engine(42);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // The random source is passed in as a function, so a seeded engine makes the demo data
    // repeatable.
    list.FillDemoData(Day, Day + 8, 20, 50, {1003, 2120}, 7, 10, [&] { return uniform(engine); });
    ASSERT_GT(list.Count(), 40);
    int shifts = 0, fullDays = 0, violations = 0, d8 = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TTBEvent *e = list.GetItem(i);
        shifts += e->EventType == 10;
        fullDays += e->EventType == 15;
        violations += e->EventType == 1003 || e->EventType == 2120;
        if (e->Flags & TBFlagD8)
            ++d8;
        // The flag alternates in blocks of 220 list positions: 0 to 219 are without it, 220 to 439
        // have it, and so on. This is checked against the sorted index.
        EXPECT_EQ((e->Flags & TBFlagD8) != 0, (i / 220) % 2 == 1);
        if (i > 0) {
            EXPECT_LE(list.GetItem(i - 1)->StartTime, e->StartTime);
        }
    }
    EXPECT_GE(shifts, 7); // the eight random special events may add more
    EXPECT_GE(fullDays, 7);
    EXPECT_EQ(violations, 10);
}
