// The driving and rest time disposition against the limits of regulation (EC) 561/2006:
// driving blocks (Art. 7), daily driving (Art. 6(1)), daily rests (Art. 8(2), 8(4)), weekly
// rests (Art. 8(6)) and weekly driving (Art. 6(2), 6(3)).

#include "un_Zeitdispo.h"

#include "timeray_events.h"
#include "tu_hlib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum Kind { Rest = 0, Avail = 1, Work = 2, Drive = 3, Unknown = 4 };

constexpr double Min = 1.0 / 1440.0;

double H(int hours, int minutes = 0)
{
    return (hours * 60 + minutes) * Min;
}

long long minutes(double d)
{
    return std::llround(d * 1440.0);
}

struct Step
{
    int kind;
    int hours;
    int mins;
    std::uint8_t team = 0;
};

/** Activities laid back to back from a start, evaluated with a clock after the data. */
class Dispo
{
public:
    explicit Dispo(TDateTime start = EncodeDateTime(2026, 3, 2)) : m_time(start)
    {
        m_eval.SetClock([] { return EncodeDateTime(2027, 1, 1); });
        m_eval.Infos = &m_infos;
    }
    Dispo &Add(const std::vector<Step> &steps)
    {
        for (const Step &s : steps) {
            const TDateTime end = m_time + H(s.hours, s.mins);
            m_infos.AddEvent(s.kind, s.team, m_time, end, 1);
            m_time = end;
        }
        return *this;
    }
    /** A regular weekly rest of 45 hours. */
    Dispo &WeeklyRest() { return Add({{Rest, 45, 0}}); }
    int Run() { return m_eval.Berechne(false); }
    TDateTime Now() const { return m_time; }
    const ZeitdispoResult &R() const { return m_eval.Ergebnis; }
    std::vector<int> Codes() const
    {
        std::vector<int> c;
        for (const TRecVerstoss &v : m_eval.Ergebnis.Verstoesse)
            c.push_back(v.Code);
        return c;
    }
    TObjZeitDispositionInfos m_infos;
    TObjZeitdisposition m_eval;

private:
    TDateTime m_time;
};

TEST(ZeitdispoInfos, AddEventKeepsOrderAndSourceTimes)
{
    TObjZeitDispositionInfos infos;
    const TDateTime t = EncodeDateTime(2026, 5, 4, 8);
    EXPECT_FALSE(infos.AddEvent(Drive, 0, t, t, 1));
    EXPECT_FALSE(infos.AddEvent(Drive, 0, t, t - H(1), 1));
    EXPECT_TRUE(infos.AddEvent(Drive, 0, t + H(2), t + H(3), 2));
    EXPECT_TRUE(infos.AddEvent(Work, 1, t, t + H(1), 1));
    EXPECT_TRUE(infos.AddEvent(Rest, 0, t + H(3), t + H(9), 0));
    EXPECT_DOUBLE_EQ(infos.SigniertBis, t + H(1));
    EXPECT_DOUBLE_EQ(infos.UnsigniertBis, t + H(3));
    const THSEvent *first = infos.GetEventList()->Head();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Kind, Work);
    EXPECT_TRUE(first->Team);
    EXPECT_DOUBLE_EQ(infos.GetLetztesAktivitaetsende(), t + H(9));
    infos.Reset();
    EXPECT_EQ(infos.GetEventList()->Head(), nullptr);
    EXPECT_DOUBLE_EQ(infos.GetLetztesAktivitaetsende(), 0);
    EXPECT_TRUE(infos.LimitsSet);
    EXPECT_EQ(minutes(infos.Werte.Werte[SlotBlockDriving]), 270);
    EXPECT_EQ(minutes(infos.Werte.Werte[SlotWeeklyRestLatest]), 144 * 60);
}

TEST(Zeitdispo, StatusWithoutHolderOrLimits)
{
    TObjZeitdisposition eval;
    EXPECT_EQ(eval.Berechne(false), 1);
    TObjZeitDispositionInfos infos;
    infos.LimitsSet = false;
    eval.Infos = &infos;
    EXPECT_EQ(eval.Berechne(false), 2);
}

TEST(Zeitdispo, EmptyListIsOneSyntheticWeeklyRestAtTheClock)
{
    Dispo d;
    const TDateTime clock = EncodeDateTime(2027, 1, 1);
    // No open block and no open day: their remaining times are zero, a warning.
    EXPECT_EQ(d.Run(), 5);
    const THSEvent *e = d.m_infos.GetEventList()->Head();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Next, nullptr);
    EXPECT_EQ(e->Kind, Rest);
    EXPECT_EQ(minutes(e->EndTime - clock), 0);
    EXPECT_EQ(minutes(e->EndTime - e->StartTime), 45 * 60);
    EXPECT_FALSE(d.R().WeeklyRest.Reduced);
    EXPECT_EQ(minutes(d.R().WeeklyRest.Remaining), 144 * 60);
}

TEST(Zeitdispo, SyntheticWeeklyRestBeforeTheFirstEvent)
{
    struct Case
    {
        std::vector<Step> steps;
        bool synthetic;
    };
    const Case cases[] = {
        {{{Rest, 45, 0}, {Drive, 1, 0}}, false},
        {{{Rest, 44, 59}, {Drive, 1, 0}}, true},
        {{{Drive, 1, 0}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.synthetic);
        Dispo d;
        const TDateTime start = d.Now();
        d.Add(c.steps).Run();
        const THSEvent *first = d.m_infos.GetEventList()->Head();
        if (c.synthetic) {
            // 45:00 plus a day before the first event; a first rest joins it.
            EXPECT_EQ(minutes(start - first->StartTime), 69 * 60);
            EXPECT_EQ(minutes(d.R().WeeklyRest.Begin - first->StartTime), 0);
        } else {
            EXPECT_EQ(minutes(first->StartTime - start), 0);
        }
    }
}

TEST(Zeitdispo, WithinAllLimits)
{
    Dispo d;
    d.WeeklyRest().Add({{Drive, 1, 0}});
    EXPECT_EQ(d.Run(), 4);
    const ZeitdispoResult &r = d.R();
    EXPECT_TRUE(r.Block.Present);
    EXPECT_EQ(minutes(r.Block.Remaining), 210);
    EXPECT_EQ(minutes(r.DailyDriving.Remaining), 9 * 60); // 10:00 while extensions are left
    EXPECT_EQ(minutes(r.WeeklyRest.Remaining), 143 * 60);
    EXPECT_EQ(minutes(r.Bezugszeit - d.Now()), 0);
    EXPECT_TRUE(r.Verstoesse.empty());
}

TEST(Zeitdispo, DrivingBlockLimit)
{
    struct Case
    {
        int driveMinutes;
        bool violation;
    };
    for (const Case &c : {Case{270, false}, Case{271, true}}) {
        SCOPED_TRACE(c.driveMinutes);
        Dispo d;
        d.WeeklyRest().Add({{Drive, 0, c.driveMinutes}, {Rest, 0, 45}, {Drive, 1, 0}});
        d.Run();
        ASSERT_EQ(d.Codes().empty(), !c.violation);
        if (c.violation) {
            const TRecVerstoss &v = d.R().Verstoesse.front();
            EXPECT_EQ(v.Code, 1000);
            EXPECT_EQ(minutes(v.Soll), 270);
            EXPECT_EQ(minutes(v.Ist), 271);
        }
        EXPECT_EQ(minutes(d.R().Block.Driving), 60);
        EXPECT_EQ(minutes(d.R().Block.Remaining), 210);
    }
}

TEST(Zeitdispo, SplitBreak)
{
    {
        Dispo d; // 0:20 then 0:35: the second part ends the block
        d.WeeklyRest().Add(
            {{Drive, 2, 0}, {Rest, 0, 20}, {Drive, 1, 0}, {Rest, 0, 35}, {Drive, 1, 0}});
        d.Run();
        EXPECT_EQ(minutes(d.R().Block.Driving), 60);
        EXPECT_FALSE(d.R().Block.FirstPart);
        EXPECT_EQ(minutes(d.R().Block.LeastBreakNeeded), 45);
    }
    {
        Dispo d; // a single 0:44 does not end it
        d.WeeklyRest().Add({{Drive, 2, 0}, {Avail, 0, 44}, {Drive, 1, 0}});
        d.Run();
        EXPECT_EQ(minutes(d.R().Block.Driving), 180);
        EXPECT_EQ(minutes(d.R().Block.Remaining), 90);
        EXPECT_EQ(minutes(d.R().Block.LongestPartialBreak), 44);
        EXPECT_EQ(minutes(d.R().Block.LeastBreakNeeded), 30);
        EXPECT_TRUE(d.R().Block.FirstPart);
    }
}

/** One day of driving in blocks of at most 3:00 with 0:45 breaks, then a daily rest. */
std::vector<Step> day(int driveMinutes, int restHours = 11)
{
    std::vector<Step> s;
    while (driveMinutes > 0) {
        const int piece = std::min(driveMinutes, 180);
        s.push_back({Drive, 0, piece});
        driveMinutes -= piece;
        s.push_back({Rest, 0, driveMinutes > 0 ? 45 : restHours * 60});
    }
    return s;
}

TEST(Zeitdispo, DailyDrivingAndExtensions)
{
    struct Case
    {
        std::vector<int> days; // driving minutes of each closed day
        int extensions;
        std::vector<int> violationSoll; // Soll in minutes of each 1100
    };
    const Case cases[] = {
        {{540}, 0, {}},
        {{541}, 1, {}},
        {{601}, 1, {600}},
        {{570, 570, 570}, 2, {540}},
        {{601, 601}, 2, {600, 600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.days.front() * 10 + int(c.days.size()));
        Dispo d;
        d.WeeklyRest();
        for (int m : c.days)
            d.Add(day(m));
        d.Add({{Drive, 0, 30}});
        d.Run();
        EXPECT_EQ(d.R().Extensions, c.extensions);
        std::vector<int> soll;
        for (const TRecVerstoss &v : d.R().Verstoesse) {
            EXPECT_EQ(v.Code, 1100);
            soll.push_back(int(minutes(v.Soll)));
        }
        EXPECT_EQ(soll, c.violationSoll);
        EXPECT_EQ(minutes(d.R().DailyDriving.Allowed), c.extensions < 2 ? 600 : 540);
        EXPECT_EQ(minutes(d.R().DailyDriving.Driving), 30);
    }
}

TEST(Zeitdispo, DailyRestSplitAndReductions)
{
    {
        Dispo d; // 3:00 then 9:00 in one period: split, no reduction
        d.WeeklyRest().Add(
            {{Drive, 4, 0}, {Rest, 3, 0}, {Drive, 4, 0}, {Rest, 9, 0}, {Drive, 1, 0}});
        d.Run();
        EXPECT_EQ(d.R().Reductions, 0);
        EXPECT_EQ(minutes(d.R().DailyRest.Duration), 9 * 60);
        EXPECT_TRUE(d.Codes().empty());
    }
    {
        Dispo d; // four 9:00 rests: three reductions, the fourth refused until the period ends
        d.WeeklyRest();
        for (int i = 0; i < 4; ++i)
            d.Add({{Drive, 4, 0}, {Rest, 1, 0}, {Drive, 4, 0}, {Rest, 9, 0}});
        d.Add({{Drive, 1, 0}});
        d.Run();
        EXPECT_EQ(d.R().Reductions, 3);
        // The fourth 9:00 rest became the longest rest of its period and closed it as a split
        // daily rest when the period ran out: no violation 1200.
        EXPECT_TRUE(d.Codes().empty());
        EXPECT_EQ(minutes(d.R().DailyRest.LeastNext), 9 * 60);
        EXPECT_TRUE(d.R().DailyRest.SplitPossible);
    }
}

TEST(Zeitdispo, ReferencePeriodRunsOutWithoutDailyRest)
{
    Dispo d;
    d.WeeklyRest();
    const TDateTime periodBegin = d.Now();
    d.Add({{Work, 10, 0}, {Rest, 1, 0}, {Work, 20, 0}});
    d.Run();
    ASSERT_EQ(d.Codes(), std::vector<int>{1200});
    const TRecVerstoss &v = d.R().Verstoesse.front();
    EXPECT_EQ(minutes(v.Begin - periodBegin), 0);
    EXPECT_EQ(minutes(v.End - periodBegin), 24 * 60);
    EXPECT_EQ(minutes(v.Soll), 9 * 60);
    EXPECT_EQ(minutes(v.Ist), 60);
    EXPECT_EQ(d.Run(), 6);
}

TEST(Zeitdispo, ReducedWeeklyRestAndOverdue)
{
    {
        Dispo d;
        d.WeeklyRest().Add(day(480)).Add({{Rest, 19, 0}}); // 11:00 + 19:00 = 30:00
        const TDateTime restEnd = d.Now();
        d.Add({{Drive, 1, 0}});
        d.Run();
        const ZeitdispoWeeklyRest &w = d.R().WeeklyRest;
        EXPECT_TRUE(w.Reduced);
        EXPECT_EQ(minutes(w.Duration), 30 * 60);
        EXPECT_EQ(minutes(w.Compensation), 15 * 60);
        EXPECT_EQ(minutes(w.Deadline - (restEnd + 21.0)), 0);
        EXPECT_EQ(minutes(w.LeastNext), 45 * 60);
        ASSERT_EQ(d.R().ReductionCount, 1);
        EXPECT_EQ(minutes(d.R().ReductionSlots[0].Compensation), 15 * 60);
    }
    {
        Dispo d; // 7 × 24 hours of work and rest after the weekly rest, then one more hour
        d.WeeklyRest();
        for (int i = 0; i < 7; ++i)
            d.Add({{Work, 13, 0}, {Rest, 11, 0}});
        d.Add({{Work, 1, 0}});
        EXPECT_EQ(d.Run(), 6);
        ASSERT_EQ(d.Codes(), std::vector<int>{2000});
        EXPECT_EQ(minutes(d.R().Verstoesse.front().Ist), 169 * 60);
        EXPECT_EQ(minutes(d.R().Verstoesse.front().Soll), 144 * 60);
        EXPECT_TRUE(d.R().WeeklyRest.Overdue);
    }
}

TEST(Zeitdispo, WeeklyDrivingCountsFromMonday)
{
    {
        // The weekly rest ends on Sunday 22:00 UTC; four hours of driving reach into Monday.
        Dispo d(EncodeDateTime(2026, 3, 7, 1)); // Saturday 01:00 + 45:00 = Sunday 22:00
        d.WeeklyRest().Add({{Drive, 4, 0}});
        d.Run();
        EXPECT_EQ(minutes(d.R().WeeklyDriving.Week), 120);
        EXPECT_EQ(minutes(d.R().WeeklyDriving.TwoWeeks), 240);
        EXPECT_EQ(minutes(d.R().WeeklyDriving.Remaining), 54 * 60);
    }
    for (int last : {240, 241}) {
        SCOPED_TRACE(last);
        Dispo d(EncodeDateTime(2026, 2, 28, 3)); // weekly rest ends Monday 00:00
        d.WeeklyRest();
        for (int i = 0; i < 6; ++i)
            d.Add({{Drive, 4, 0}, {Rest, 0, 45}, {Drive, 4, 0}, {Rest, 11, 0}});
        d.Add({{Drive, 4, 0}, {Rest, 0, 45}, {Drive, 0, last}});
        d.Run();
        EXPECT_EQ(minutes(d.R().WeeklyDriving.Week), 52 * 60 + last);
        EXPECT_EQ(d.R().WeeklyDriving.WeekExceeded, last > 240);
    }
}

TEST(Zeitdispo, WeeklyRestSearchWindow)
{
    // The search registers weekly rests back to 22 days before the end of the data and stops
    // after the first one that ends earlier.
    struct Case
    {
        int days;
        std::size_t found;
    };
    for (const Case &c : {Case{20, 2}, Case{23, 1}}) {
        SCOPED_TRACE(c.days);
        Dispo d;
        d.WeeklyRest().Add({{Work, 1, 0}, {Rest, 30, 0}});
        for (int i = 0; i < c.days; ++i)
            d.Add({{Work, 8, 0}, {Rest, 16, 0}});
        d.Add({{Work, 1, 0}});
        d.Run();
        EXPECT_EQ(minutes(d.R().WeeklyRest.Duration), 30 * 60);
        EXPECT_EQ(d.m_eval.Wochenruhezeiten().size(), c.found);
        EXPECT_EQ(d.R().ReductionCount, 1);
    }
}

TEST(Zeitdispo, TeamPeriodAndItsFallBack)
{
    // In team operation the daily rest is due within 30 hours (Art. 8(5)); more than an hour of
    // short single-driver events in the period falls back to 24 hours.
    struct Case
    {
        int singlePieces; // 5-minute availability pieces without crew mark
        bool team;
    };
    for (const Case &c : {Case{12, true}, Case{13, false}}) {
        SCOPED_TRACE(c.singlePieces);
        Dispo d;
        d.WeeklyRest();
        const TDateTime restEnd = d.Now();
        for (int i = 0; i < c.singlePieces; ++i)
            d.Add({{Work, 0, 10, 1}, {Avail, 0, 5, 0}});
        d.Add({{Drive, 1, 0, 1}});
        d.Run();
        EXPECT_EQ(d.R().DailyRest.Team, c.team);
        EXPECT_EQ(minutes(d.R().DailyRest.LatestBegin - restEnd), (c.team ? 21 : 15) * 60);
    }
}

} // namespace
