// The time line the check engine builds from a driver's events, read back as block lists.
#include "AZKTimeline.h"
#include "tu_AZK_p.h"

#include <gtest/gtest.h>

using namespace azktest;

namespace {

// The last three fields default to 0, so an expected block without a condition or interruption
// needs just kind, begin and end.
struct B
{
    int typ;
    TDateTime beginn;
    TDateTime ende;
    int bedingung = 0;
    int unterbrechungen = 0;
    double unterbrechungszeit = 0; // minutes
};

// 1e-7 days is about 9 ms: enough to absorb the rounding of times summed up from minute fractions,
// yet far below the 30 s steps used in the cases. A NaN on either side compares as not near.
bool Near(TDateTime a, TDateTime b)
{
    return std::abs(a - b) < 1e-7;
}

/** The blocks as the engine hands them out (event source or checker reading). */
std::vector<B> Blocks(const TEreignisListe &list, bool quelle, TErgebnisListe *results = nullptr,
                      int *eventCount = nullptr)
{
    // Declared before the engine, which is given its address, so the rows outlive it.
    const auto rows = RuleSet("0050", 2, 1);
    TAZKDaten engine;
    engine.SetUANrTag("0050");
    engine.SetUANrWoche("0050");
    engine.SetParameterListe(&rows);
    engine.SetErgebnisListe(results);
    engine.SetEreignisquelle(quelle);
    engine.SetOptions("0101101000");
    engine.SetMinBlocklaenge(1);
    std::vector<B> out;
    int index = 0;
    // Loads the driver at the start of the list and no other. If loading fails the result is empty
    // and eventCount keeps its old value.
    if (!engine.LoadDriver(list, index))
        return out;
    if (eventCount)
        *eventCount = engine.EventCount();
    // Walks the blocks without CheckEvent, so what comes back is the time line itself and not the
    // outcome of a check.
    TEreignis e;
    engine.FirstEvent(e);
    while (!engine.Ende()) {
        out.push_back({e.Typ, e.Beginn, e.Ende, e.Bedingung, e.Unterbrechungen,
                       std::round(e.Unterbrechungszeit * 1440)});
        engine.NextEvent(e, false);
    }
    return out;
}

void ExpectBlocks(const std::vector<B> &actual, const std::vector<B> &expected)
{
    // The sizes must match before the loop, which indexes both lists. A failed ASSERT leaves this
    // helper but not the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].typ, expected[i].typ);
        EXPECT_TRUE(Near(actual[i].beginn, expected[i].beginn))
            << qPrintable(DateTimeToStampStr(actual[i].beginn));
        EXPECT_TRUE(Near(actual[i].ende, expected[i].ende))
            << qPrintable(DateTimeToStampStr(actual[i].ende));
        EXPECT_EQ(actual[i].bedingung, expected[i].bedingung);
        EXPECT_EQ(actual[i].unterbrechungen, expected[i].unterbrechungen);
        // Exact comparison works because Blocks has already rounded the interruption time to whole
        // minutes.
        EXPECT_DOUBLE_EQ(actual[i].unterbrechungszeit, expected[i].unterbrechungszeit);
    }
}

// All dates lie in March 2024, where the 4th is a Monday and the 17th is the Sunday of the
// following week. Most cases therefore begin with a filler from the 4th at 00:00 and end with one
// up to the 17th at 22:00.
TDateTime At(int day, int hour, int minute = 0, int second = 0)
{
    return EncodeDateTime(2024, 3, day, hour, minute, second);
}

} // namespace

TEST(TAZKDatenTimeline, FillsFromMondayToTheSecondSunday)
{
    // A start in midweek shows that the leading rest reaches back to Monday 00:00 and does not
    // just cover the day of the first event.
    Timeline t(At(6, 8)); // Wednesday 08:00
    t.Drive(60);
    ExpectBlocks(Blocks(t.List(), true), {
                                             {Rest, At(4, 0), At(6, 8)},
                                             {Drive, At(6, 8), At(6, 9)},
                                             {Rest, At(6, 9), At(17, 22)},
                                         });
}

TEST(TAZKDatenTimeline, OverlapsJoinsAndBadEvents)
{
    // In the first case the begin moves by whole minutes instead of snapping to the previous end:
    // 90 s of overlap count as 2 min, so 08:58:30 becomes 09:00:30. The 30 s left after the
    // driving stay open, with no rest block between. In the activity 10 case the hour left out is
    // filled with rest.
    const struct
    {
        const char *why;
        std::function<void(Timeline &)> build;
        std::vector<B> expected;
    } cases[] = {
        {"an overlap of 90 s moves the begin by 2 min",
         [](Timeline &t) { t.Drive(60).Raw(Work, At(4, 8, 58, 30), At(4, 10)); },
         {{Rest, At(4, 0), At(4, 8)},
          {Drive, At(4, 8), At(4, 9)},
          {Work, At(4, 9, 0, 30), At(4, 10)},
          {Rest, At(4, 10), At(17, 22)}}},
        {"an event inside the previous one is dropped",
         [](Timeline &t) { t.Drive(120).Raw(Work, At(4, 8, 30), At(4, 9)); },
         {{Rest, At(4, 0), At(4, 8)}, {Drive, At(4, 8), At(4, 10)}, {Rest, At(4, 10), At(17, 22)}}},
        {"two driving blocks 30 s apart are joined",
         [](Timeline &t) { t.Drive(60).Raw(Drive, At(4, 9, 0, 30), At(4, 10)); },
         {{Rest, At(4, 0), At(4, 8)}, {Drive, At(4, 8), At(4, 10)}, {Rest, At(4, 10), At(17, 22)}}},
        {"activity 10 is left out",
         [](Timeline &t) { t.Drive(60).Add(10, 60).Drive(60); },
         {{Rest, At(4, 0), At(4, 8)},
          {Drive, At(4, 8), At(4, 9)},
          {Rest, At(4, 9), At(4, 10)},
          {Drive, At(4, 10), At(4, 11)},
          {Rest, At(4, 11), At(17, 22)}}},
        {"negative and zero spans and absurd dates are left out",
         [](Timeline &t) {
             // The three bad spans run backwards, have no length, or reach from 1601 to 9999. None
             // may leave a trace or shift the valid driving at 12:00, so the whole stretch from
             // 09:00 to 12:00 turns into one rest.
             t.Drive(60)
                 .Raw(Work, At(4, 10), At(4, 9, 30))
                 .Raw(Work, At(4, 11), At(4, 11))
                 .Raw(Work, EncodeDateTime(1601, 1, 1), EncodeDateTime(9999, 1, 1))
                 .Raw(Drive, At(4, 12), At(4, 13));
         },
         {{Rest, At(4, 0), At(4, 8)},
          {Drive, At(4, 8), At(4, 9)},
          {Rest, At(4, 9), At(4, 12)},
          {Drive, At(4, 12), At(4, 13)},
          {Rest, At(4, 13), At(17, 22)}}},
        {"a corrected event enters with its corrected kind",
         [](Timeline &t) {
             // Typ stays Drive; with Bearbeitet at 1 the kind in TypEdit is the one that counts.
             t.Drive(60);
             t.Last().Bearbeitet = 1;
             t.Last().TypEdit = Work;
         },
         {{Rest, At(4, 0), At(4, 8)}, {Work, At(4, 8), At(4, 9)}, {Rest, At(4, 9), At(17, 22)}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Timeline t(At(4, 8));
        c.build(t);
        ExpectBlocks(Blocks(t.List(), true), c.expected);
    }
}

TEST(TAZKDatenTimeline, FerryAndTrainMerge)
{
    // In the first case the rest runs 09:00 to 11:00, the driving to 11:20 and the second rest to
    // 21:20, giving one block with condition 3, one interruption and 20 min. In the third, 60 + 20
    // min make only 80 min, so the parts come back separately and the rest no longer carries the
    // condition. In the last, 30 min of availability and the 240 min crossing become one
    // availability block up to 13:30.
    const struct
    {
        const char *why;
        std::function<void(Timeline &)> build;
        std::vector<B> expected;
    } cases[] = {
        {"rest, 20 min driving and 10 h rest become one ferry rest",
         [](Timeline &t) { t.Work(60).Add(Rest, 120, 0, 3).Drive(20).Rest(600).Drive(240); },
         {{Rest, At(4, 0), At(4, 8)},
          {Work, At(4, 8), At(4, 9)},
          {Rest, At(4, 9), At(4, 21, 20), 3, 1, 20},
          {Drive, At(4, 21, 20), At(5, 1, 20)},
          {Rest, At(5, 1, 20), At(17, 22)}}},
        {"70 min of driving exceed the interruption time",
         [](Timeline &t) { t.Work(60).Add(Rest, 240, 0, 3).Drive(70).Rest(600).Drive(240); },
         {{Rest, At(4, 0), At(4, 8)},
          {Work, At(4, 8), At(4, 9)},
          {Rest, At(4, 9), At(4, 13), 3},
          {Drive, At(4, 13), At(4, 14, 10)},
          {Rest, At(4, 14, 10), At(5, 0, 10)},
          {Drive, At(5, 0, 10), At(5, 4, 10)},
          {Rest, At(5, 4, 10), At(17, 22)}}},
        {"a merge shorter than 3 h is undone",
         [](Timeline &t) { t.Work(60).Add(Rest, 60, 0, 3).Drive(20).Work(240); },
         {{Rest, At(4, 0), At(4, 8)},
          {Work, At(4, 8), At(4, 9)},
          {Rest, At(4, 9), At(4, 10)},
          {Drive, At(4, 10), At(4, 10, 20)},
          {Work, At(4, 10, 20), At(4, 14, 20)},
          {Rest, At(4, 14, 20), At(17, 22)}}},
        {"availability takes in a following crossing",
         [](Timeline &t) { t.Work(60).Avail(30).Add(Rest, 240, 0, 3).Drive(240); },
         {{Rest, At(4, 0), At(4, 8)},
          {Work, At(4, 8), At(4, 9)},
          {Avail, At(4, 9), At(4, 13, 30), 3},
          {Drive, At(4, 13, 30), At(4, 17, 30)},
          {Rest, At(4, 17, 30), At(17, 22)}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Timeline t(At(4, 8));
        c.build(t);
        // Merging belongs to the checker reading, hence false here; the same events are read again
        // below with true.
        ExpectBlocks(Blocks(t.List(), false), c.expected);
        // The event source hands out the blocks as they are.
        const auto raw = Blocks(t.List(), true);
        for (const B &b : raw)
            EXPECT_EQ(b.unterbrechungen, 0);
    }
}

TEST(TAZKDatenTimeline, ReportsConditionsOnce)
{
    // Out of scope begin and end, a ferry crossing: each reported once, as information.
    Timeline t(At(4, 8));
    // Conditions 1, 3 and 2 sit on the work at 08:00, the rest at 09:00 and the work at 17:00,
    // with driving between the last two.
    t.Add(Work, 60, 0, 1).Add(Rest, 240, 0, 3).Drive(240).Add(Work, 30, 0, 2);
    const auto rows = RuleSet("0050", 2, 1);
    const auto found = Check(t.List(), rows, "0050", "0050");
    for (const int code : {10, 11, 12}) {
        SCOPED_TRACE(code);
        const auto f = WithCode(found, code);
        // Exactly one result per code, which also protects the access to f[0].
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].art, 0);
        // These results mark a moment, so they have a begin but no end.
        EXPECT_EQ(f[0].ende, 0);
    }
    // 09:00 is the start of the rest that carries condition 3, which ties code 12 to the crossing.
    EXPECT_EQ(WithCode(found, 12)[0].beginn, At(4, 9));
}

TEST(TAZKDatenTimeline, JoinsCrewFlagsAndCounts)
{
    const struct
    {
        const char *why;
        double ohneCrew;
        int team;
    } cases[] = {{"3 min without crew keep it", 3, 1}, {"10 min without crew clear it", 10, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Timeline t(At(4, 8));
        // Raw sets no crew, so the second driving has team 0 while the first has 1. The gap of 30
        // s is small enough for the two to be joined, and the length of the second part decides
        // which flag the joined block gets.
        t.Drive(60, 1).Raw(Drive, At(4, 9, 0, 30), At(4, 9, 0, 30) + c.ohneCrew * Min);
        const auto rows = RuleSet("0050", 2, 1);
        TAZKDaten engine;
        engine.SetParameterListe(&rows);
        engine.SetEreignisquelle(true);
        int index = 0;
        ASSERT_TRUE(engine.LoadDriver(t.List(), index));
        // EventCount still counts both drivings, although the walk below hands them out as one
        // block.
        EXPECT_EQ(engine.EventCount(), 4); // filler, two drivings, trailing filler
        TEreignis e;
        // The first block is the filler from Monday, so one step forward is needed to reach the
        // driving.
        engine.FirstEvent(e);
        engine.NextEvent(e, false);
        EXPECT_EQ(e.Typ, Drive);
        EXPECT_EQ(e.Team, c.team);
    }
}

TEST(TAZKDatenTimeline, DriversAndCancel)
{
    Timeline a(At(4, 8), "D1000000000001AA", "Muster", "Max");
    a.Drive(60).Work(60);
    Timeline b(At(4, 8), "D2000000000002", "Beispiel", "Erika");
    b.Drive(30);
    // The list holds plain pointers to events owned by a, a2 and b, so all three must live as long
    // as it is used.
    TEreignisListe list = a.List();
    // A renewed card (same 14 characters) and names in other case belong to the same driver.
    Timeline a2(a.Now(), "D1000000000001BB", "MUSTER", "max");
    a2.Drive(60);
    for (auto *e : a2.List())
        list.push_back(e);
    for (auto *e : b.List())
        list.push_back(e);

    // No rule rows or result list are set; splitting the list by driver works without them.
    TAZKDaten engine;
    int index = 0;
    ASSERT_TRUE(engine.LoadDriver(list, index));
    // Positions 0 and 1 come from the first card and 2 from the renewed one, so index stops at the
    // last event of that driver and the caller has to step on to 3.
    EXPECT_EQ(index, 2);
    index = 3;
    ASSERT_TRUE(engine.LoadDriver(list, index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(engine.Progress().Nachname, QStringLiteral("Beispiel"));

    TEreignisListe empty;
    index = 0;
    EXPECT_FALSE(engine.LoadDriver(empty, index));

    int calls = 0;
    engine.SetProgressHandler([&calls](TProgressDaten &p) {
        // Cancels at the first call. The load still returns true, so a cancelled load shows only
        // in how far index got.
        if (++calls == 1)
            p.Abbruch = true;
    });
    index = 0;
    ASSERT_TRUE(engine.LoadDriver(list, index));
    EXPECT_EQ(index, 0); // loading stopped after the first event
}

TEST(TAZKDatenTimeline, HostileInputNeverHangs)
{
    // Overlapping, reversed and far-off events in any order give a line that only goes forward.
    Timeline t(At(4, 8));
    for (int i = 0; i < 200; ++i) {
        // The factors scatter the events but repeat exactly on each run. Begins lie 0 to 999 min
        // after 08:00 and lengths run from -20 to 69 min. For i = 3 the begin is 757 min later, at
        // 20:37, and the length is 3 - 20 = -17 min, a reversed event. The kinds go from 0 to 11,
        // beyond the four named ones.
        const TDateTime b = At(4, 8) + ((i * 7919) % 1000) * Min;
        t.Raw(i % 12, b, b + ((i * 31) % 90 - 20) * Min);
    }
    t.Raw(Drive, -1e300, 1e300);
    // A NaN makes every ordered comparison false, so a plain begin-before-end test behaves
    // differently here than for merely huge values.
    t.Raw(Drive, std::nan(""), At(5, 1));
    const auto blocks = Blocks(t.List(), true);
    // Without a block the loop below would pass without testing anything.
    ASSERT_FALSE(blocks.empty());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_GT(blocks[i].ende, blocks[i].beginn);
        if (i > 0) {
            // The 1e-9 days, under 0.1 ms, allow for rounding where one block ends and the next
            // begins.
            EXPECT_GE(blocks[i].beginn, blocks[i - 1].ende - 1e-9);
        }
    }
    TErgebnisListe results;
    // This reading and the full check have no expectations on their results; it is enough that
    // both come to an end.
    Blocks(t.List(), false, &results);
    const auto rows = RuleSet("0050", 2, 1);
    Check(t.List(), rows, "0050", "0050");
}
