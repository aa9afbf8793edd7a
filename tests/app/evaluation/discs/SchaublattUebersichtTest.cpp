// The day time line of the disposition overview: limit values from the rule sets, day rows,
// day and week sums, targets, differences and colours.
#include "fo_SchaublattUebersicht_logic.h"

#include "HvbMain.h"
#include "table_fixture.h"
#include "tu_UAKopf.h"
#include "tu_hlib.h"
#include "upAES.h"

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

/** 2025-03-dd hh:mm; 10.03.2025 is a Monday (ISO week 11). */
TDateTime M(int day, int hour = 0, int minute = 0)
{
    return EncodeDateTime(2025, 3, 1, hour, minute) + (day - 1);
}

TimelineEvent Ev(int typ, TDateTime from, TDateTime to)
{
    TimelineEvent e;
    e.Typ = typ;
    e.Beginn = from;
    e.Ende = to;
    return e;
}

int Min(TDateTime d)
{
    return DateTimeToMinutes(d);
}

DayTimeline Build(const std::vector<TimelineEvent> &events, TimelineOptions options = {})
{
    DayTimeline t;
    const std::vector<TimelineEvent> joined = JoinTimeline(events);
    t.Build(joined, options);
    return t;
}

std::vector<TDateTime> Days(const DayTimeline &t)
{
    std::vector<TDateTime> days;
    for (const DayRowValues &r : t.Rows())
        days.push_back(r.Datum);
    return days;
}

} // namespace

TEST(DispositionLimits, RuleSetValuesBecomeMinutesOrCounts)
{
    const struct
    {
        int nr;
        double sollwert;
        int DispositionLimits::*field;
        int expected;
    } cases[] = {
        {1000, 9.0, &DispositionLimits::DailyDriving, 540},
        {2000, 4.5, &DispositionLimits::ContinuousDriving, 270},
        {2050, 0.25, &DispositionLimits::ShortBreak, 15},
        {3020, 12.0, &DispositionLimits::SplitDailyRestTotal, 720},
        {4030, 144.0, &DispositionLimits::TimeBetweenWeeklyRests, 8640},
        {1020, 2.0, &DispositionLimits::ExtensionsPerWeek, 2},
        {3040, 3.0, &DispositionLimits::ReductionsPerWeek, 3},
        {5010, 90.0, &DispositionLimits::FortnightDriving, 5400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nr);
        DispositionLimits l;
        l.*c.field = -1;
        EXPECT_TRUE(l.Apply(c.nr, c.sollwert));
        EXPECT_EQ(l.*c.field, c.expected);
    }
    DispositionLimits l;
    EXPECT_FALSE(l.Apply(2010, 0.25)); // not a limit of the time line
    EXPECT_EQ(l, DispositionLimits{});
}

namespace {

class Grenzwerte : public TTabellenTest
{
protected:
    void SetUp() override
    {
        SetKeyMaterial(QByteArray("0123456789abcdef01234567"), DefaultContainerPassword());
        Anlegen({QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH")});
        if (Stopped())
            return;
        // Constructing the table classes creates the delivered standard rule sets.
        tuUAKopfBez bez(&m_connection);
        tuUAKopf kopf(&m_connection);
        tuUAPosition pos(&m_connection);
    }
    void TearDown() override
    {
        SetKeyMaterial({}, {});
        TTabellenTest::TearDown();
    }
};

} // namespace

TEST_P(Grenzwerte, TheStandardRuleSetGivesTheLimitsOfTheRegulation)
{
    // Regulation (EC) 561/2006: Art. 6(1) 9 h daily, 10 h at most twice a week; Art. 6(2) 56 h
    // a week; Art. 6(3) 90 h a fortnight; Art. 7 a break after 4.5 h; Art. 4(g) and 8 an 11 h
    // regular, 9 h reduced daily rest, at most three reductions, the split rest 3 + 9 h; Art.
    // 4(h) and 8(6) 45 h regular, 24 h reduced weekly rest, due after six 24-hour periods.
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        DispositionLimits l;
        l.DailyDriving = 1;
        QString error;
        ASSERT_TRUE(LeseGrenzwerte(&m_connection, QStringLiteral("0050"), automatic, l, &error))
            << error.toStdString();
        EXPECT_EQ(l.DailyDriving, 9 * 60);
        EXPECT_EQ(l.ExtendedDailyDriving, 10 * 60);
        EXPECT_EQ(l.ExtensionsPerWeek, 2);
        EXPECT_EQ(l.ContinuousDriving, 270);
        EXPECT_EQ(l.WeeklyDriving, 56 * 60);
        EXPECT_EQ(l.FortnightDriving, 90 * 60);
        EXPECT_EQ(l.DailyRest, 11 * 60);
        EXPECT_EQ(l.ReducedDailyRest, 9 * 60);
        EXPECT_EQ(l.SplitDailyRestTotal, 12 * 60);
        EXPECT_EQ(l.ReductionsPerWeek, 3);
        EXPECT_EQ(l.WeeklyRest, 45 * 60);
        EXPECT_EQ(l.ReducedWeeklyRest, 24 * 60);
        EXPECT_EQ(l.TimeBetweenWeeklyRests, 144 * 60);
    }
}

TEST_P(Grenzwerte, OnlyTheChosenRuleSetCountsAndAFailedReadIsReported)
{
    ASSERT_TRUE(Exec(QStringLiteral("update UAPOSITION set Sollwert = 8.5 where UANr = '0080' "
                                    "and ParameterNr = 1000")));
    DispositionLimits l;
    ASSERT_TRUE(LeseGrenzwerte(&m_connection, QStringLiteral("0080"), false, l));
    EXPECT_EQ(l.DailyDriving, 510);
    ASSERT_TRUE(LeseGrenzwerte(&m_connection, QStringLiteral("0050"), false, l));
    EXPECT_EQ(l.DailyDriving, 540);

    // A rule set without rows keeps the defaults and is no failure.
    l.DailyDriving = 1;
    ASSERT_TRUE(LeseGrenzwerte(&m_connection, QStringLiteral("9999"), false, l));
    EXPECT_EQ(l, DispositionLimits{});

    // Rule data that cannot be read are a failure with its text, never a silent default.
    THvbConnection geschlossen;
    QString error;
    EXPECT_FALSE(LeseGrenzwerte(&geschlossen, QStringLiteral("0050"), false, l, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(l, DispositionLimits{});
    EXPECT_FALSE(LeseGrenzwerte(nullptr, QStringLiteral("0050"), false, l, &error));
}

INSTANTIATE_TEST_SUITE_P(Engines, Grenzwerte, AllEngines, PrintEngine);

TEST(DayTimeline, OneRowPerTouchedDayInBothOrders)
{
    // Friday 14.03. work 12:00-22:00, rest to Monday 17.03. 06:00, driving 06:00-10:00.
    const std::vector<TimelineEvent> events = {
        Ev(2, M(14, 12), M(14, 22)), Ev(0, M(14, 22), M(17, 6)), Ev(3, M(17, 6), M(17, 10))};
    const DayTimeline desc = Build(events);
    EXPECT_EQ(Days(desc), (std::vector<TDateTime>{M(17), M(16), M(15), M(14)}));
    // Saturday and Sunday: 24 hours of rest less one millisecond, shown as 23:59.
    EXPECT_EQ(Min(desc.Rows()[1].TagRZ), 23 * 60 + 59);
    EXPECT_EQ(Min(desc.Rows()[2].TagRZ), 23 * 60 + 59);
    EXPECT_EQ(Min(desc.Rows()[3].TagRZ), 119); // 22:00 to 23:59:59.999
    EXPECT_EQ(Min(desc.Rows()[0].TagLZ), 240);
    EXPECT_EQ(desc.ReferenceDay(), M(17));

    TimelineOptions asc;
    asc.Aufsteigend = true;
    EXPECT_EQ(Days(Build(events, asc)), (std::vector<TDateTime>{M(14), M(15), M(16), M(17)}));

    // An end at exactly 00:00 touches no minute of the next day.
    const std::vector<TimelineEvent> midnight = {Ev(3, M(11, 20), M(12, 0))};
    EXPECT_EQ(Days(Build(midnight)), (std::vector<TDateTime>{M(11)}));
    EXPECT_EQ(Days(Build(midnight, asc)), (std::vector<TDateTime>{M(11)}));
}

TEST(DayTimeline, TheDaysLimitKeepsTheLatestOrEarliestDays)
{
    std::vector<TimelineEvent> events;
    const TDateTime first = EncodeDateTime(2025, 2, 3);
    for (int i = 0; i < 40; ++i)
        events.push_back(Ev(3, first + i + 8.0 / 24, first + i + 9.0 / 24));
    TimelineOptions o;
    o.TageLimit = 28;
    const DayTimeline desc = Build(events, o);
    ASSERT_EQ(desc.Rows().size(), 28u);
    EXPECT_EQ(desc.Rows().front().Datum, first + 39);
    EXPECT_EQ(desc.Rows().back().Datum, first + 12);
    EXPECT_EQ(desc.Rows().back().Tag, 28);
    o.Aufsteigend = true;
    const DayTimeline asc = Build(events, o);
    ASSERT_EQ(asc.Rows().size(), 28u);
    EXPECT_EQ(asc.Rows().front().Datum, first);
    EXPECT_EQ(asc.Rows().back().Datum, first + 27);
}

TEST(DayTimeline, ShortBreaksCountAsWorkingAndTheOptionLeavesDrivingOut)
{
    // 10.03.: rest to 06:00, driving 06:00-08:00, 10 min rest, driving to 10:00, 20 min rest,
    // work 10:20-11:00, rest to midnight.
    const std::vector<TimelineEvent> events = {
        Ev(0, M(10, 0), M(10, 6)),       Ev(3, M(10, 6), M(10, 8)),
        Ev(0, M(10, 8), M(10, 8, 10)),   Ev(3, M(10, 8, 10), M(10, 10)),
        Ev(0, M(10, 10), M(10, 10, 20)), Ev(2, M(10, 10, 20), M(10, 11)),
        Ev(0, M(10, 11), M(11, 0))};
    const struct
    {
        bool nurArbeitszeit;
        int lz, az, rz;
    } cases[] = {
        // Driving 3:50; working = driving + 10 min short break + 40 min work; the 20 min rest
        // is rest only; rest 6:00 + 0:10 + 0:20 + 12:59:59.999.
        {false, 230, 280, 1169},
        {true, 230, 50, 1169},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nurArbeitszeit);
        TimelineOptions o;
        o.NurArbeitszeit = c.nurArbeitszeit;
        const DayTimeline t = Build(events, o);
        ASSERT_EQ(t.Rows().size(), 1u);
        const DayRowValues &r = t.Rows()[0];
        EXPECT_EQ(Min(r.TagLZ), c.lz);
        EXPECT_EQ(Min(r.TagAZ), c.az);
        EXPECT_EQ(Min(r.TagRZ), c.rz);
        EXPECT_EQ(Min(r.WocheAZ), c.az);
    }
}

TEST(DayTimeline, TwoExtensionsAWeekGoToTheLatestDays)
{
    // Monday to Wednesday of week 11 each 9:30 driving.
    std::vector<TimelineEvent> events;
    for (int d = 10; d <= 12; ++d) {
        events.push_back(Ev(3, M(d, 6), M(d, 15, 30)));
        events.push_back(Ev(0, M(d, 15, 30), d < 12 ? M(d + 1, 6) : M(d, 23)));
    }
    const DayTimeline t = Build(events);
    ASSERT_EQ(Days(t), (std::vector<TDateTime>{M(12), M(11), M(10)}));
    EXPECT_EQ(Min(t.Rows()[0].TagSollLZ), 600);
    EXPECT_EQ(Min(t.Rows()[1].TagSollLZ), 600);
    EXPECT_EQ(Min(t.Rows()[2].TagSollLZ), 540);
    EXPECT_EQ(t.Rows()[0].DiffLZ, (DiffCell{QStringLiteral("0:30"), DiffColour::Green}));
    EXPECT_EQ(t.Rows()[2].DiffLZ, (DiffCell{QStringLiteral("0:30"), DiffColour::Red}));
    // The week sums grow day by day in calendar order.
    EXPECT_EQ(Min(t.Rows()[2].WocheLZ), 570);
    EXPECT_EQ(Min(t.Rows()[0].WocheLZ), 3 * 570);
    EXPECT_EQ(Min(t.Rows()[0].WocheSollLZ), 3360);
}

TEST(DayTimeline, WeeksAreTheIsoWeeksOfTheirYear)
{
    const struct
    {
        TDateTime day;
        int key;
    } keys[] = {
        // ISO 8601: the week with the year's first Thursday is week 1.
        {EncodeDateTime(2024, 12, 29), 202452},
        {EncodeDateTime(2024, 12, 30), 202501},
        {EncodeDateTime(2021, 1, 3), 202053},
        {EncodeDateTime(2021, 1, 4), 202101},
    };
    for (const auto &k : keys)
        EXPECT_EQ(IsoWeekKey(k.day), k.key);

    const auto drive = [](TDateTime day, int hours) {
        return Ev(3, day + 6.0 / 24, day + (6.0 + hours) / 24);
    };
    // 30.12.2024 and 02.01.2025 share week 1 of 2025: the week sum runs on.
    DayTimeline t =
        Build({drive(EncodeDateTime(2024, 12, 30), 2), drive(EncodeDateTime(2025, 1, 2), 3)});
    ASSERT_EQ(t.Rows().size(), 2u);
    EXPECT_EQ(Min(t.Rows()[0].WocheLZ), 300);
    // Week 2 of 2024 and week 2 of 2025 are different weeks.
    t = Build({drive(EncodeDateTime(2024, 1, 10), 2), drive(EncodeDateTime(2025, 1, 8), 3)});
    ASSERT_EQ(t.Rows().size(), 2u);
    EXPECT_EQ(Min(t.Rows()[0].WocheLZ), 180);
}

TEST(DayTimeline, TheDayBeginShiftsEveryWindowAndItsSums)
{
    const std::vector<TimelineEvent> events = {Ev(3, M(10, 4), M(10, 7)),
                                               Ev(3, M(11, 5), M(11, 5, 30))};
    DayTimeline t = Build(events);
    ASSERT_EQ(Days(t), (std::vector<TDateTime>{M(11), M(10)}));
    EXPECT_EQ(Min(t.Rows()[1].TagLZ), 180);
    t.SetTagBeginn(6.0 / 24);
    EXPECT_DOUBLE_EQ(t.Rows()[1].WindowFrom, M(10, 6));
    EXPECT_EQ(Min(t.Rows()[1].WindowTo - M(11, 5, 59)), 0);
    EXPECT_EQ(Min(t.Rows()[1].TagLZ), 90); // 06:00-07:00 and 05:00-05:30 of the next day
    EXPECT_EQ(Min(t.Rows()[0].TagLZ), 0);
}

TEST(DayTimeline, DifferencesAndTheirColours)
{
    const auto h = [](int hours, int minutes = 0) {
        return MinutesToDateTime(hours * 60 + minutes);
    };
    EXPECT_EQ(UpperLimitDiff(h(8), h(9)), (DiffCell{QStringLiteral("1:00"), DiffColour::Green}));
    EXPECT_EQ(UpperLimitDiff(h(9), h(9)), (DiffCell{QStringLiteral("0:00"), DiffColour::Green}));
    EXPECT_EQ(UpperLimitDiff(h(10, 5), h(9)), (DiffCell{QStringLiteral("1:05"), DiffColour::Red}));
    EXPECT_EQ(MinimumDiff(h(12), h(11)), (DiffCell{QStringLiteral("1:00"), DiffColour::Green}));
    EXPECT_EQ(MinimumDiff(h(11), h(11)), (DiffCell{QStringLiteral("0:00"), DiffColour::Red}));
    EXPECT_EQ(UpperLimitDiff(h(70), h(56)), (DiffCell{QStringLiteral("14:00"), DiffColour::Red}));

    const struct
    {
        int minutes;
        DiffColour colour;
    } working[] = {{479, DiffColour::Green},
                   {480, DiffColour::Yellow},
                   {599, DiffColour::Yellow},
                   {600, DiffColour::Red}};
    for (const auto &w : working) {
        SCOPED_TRACE(w.minutes);
        EXPECT_EQ(WorkingColour(MinutesToDateTime(w.minutes), 480, 600), w.colour);
        DayRowValues row;
        row.TagAZ = MinutesToDateTime(w.minutes);
        row.TagSollAZ = h(10);
        row.BerechneTagesDifferenzen();
        EXPECT_EQ(row.DiffAZ.Colour, w.colour);
    }
}

TEST(DayTimeline, AreasAndWeeklyRest)
{
    std::vector<TimelineEvent> events = {Ev(3, M(7, 6), M(7, 16)), Ev(0, M(7, 16), M(8, 18)),
                                         Ev(3, M(8, 18), M(8, 20))};
    events[0].Flags = 1;     // manual entry on Friday
    events[2].Bedingung = 3; // ferry on Saturday
    const DayTimeline t = Build(events);
    ASSERT_EQ(Days(t), (std::vector<TDateTime>{M(8), M(7)}));
    EXPECT_TRUE(t.Rows()[0].BereichFaehreZug);
    EXPECT_FALSE(t.Rows()[0].BereichManuell);
    EXPECT_EQ(t.Rows()[0].Height(), 96);
    EXPECT_TRUE(t.Rows()[1].BereichManuell);
    EXPECT_EQ(t.Rows()[1].Height(), 82);
    // 26 hours of rest from Friday 16:00: a reduced weekly rest (24 to under 45 hours).
    EXPECT_TRUE(t.Rows()[1].WocheRuheGefunden);
    EXPECT_EQ(Min(t.Rows()[1].WocheRZ), 26 * 60);
    EXPECT_EQ(Min(t.Rows()[1].WocheSollRZ), 24 * 60);
    EXPECT_EQ(t.Rows()[1].WocheDiffRZ, (DiffCell{QStringLiteral("2:00"), DiffColour::Green}));
}

TEST(DayTimeline, ActivitiesOfOneSpanWithDifferentKindsAreBothKept)
{
    // Two sources report 08:00-09:00 as driving and as work: neither is lost.
    const std::vector<TimelineEvent> events = {Ev(3, M(10, 8), M(10, 9)), Ev(2, M(10, 8), M(10, 9)),
                                               Ev(3, M(10, 9), M(10, 10))};
    const std::vector<TimelineEvent> joined = JoinTimeline(events);
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[0].Typ, 3);
    EXPECT_EQ(joined[1].Typ, 2);
    EXPECT_EQ(joined[2].Typ, 3);
    TimelineOptions o;
    o.NurArbeitszeit = true;
    const DayTimeline t = Build(events, o);
    ASSERT_EQ(t.Rows().size(), 1u);
    EXPECT_EQ(Min(t.Rows()[0].TagLZ), 120);
    EXPECT_EQ(Min(t.Rows()[0].TagAZ), 60);
}
