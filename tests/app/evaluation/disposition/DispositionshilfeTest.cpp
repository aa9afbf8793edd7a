// The disposition help: last daily and weekly rests, week sums and counts, and the values of
// the page computed from the latest day row.
#include "fo_SchaublattUebersicht_dispo.h"

#include "tu_hlib.h"

#include <gtest/gtest.h>

namespace {

/** 2025-03-dd hh:mm; 10.03.2025 is a Monday (ISO week 11). */
TDateTime M(int day, int hour = 0, int minute = 0)
{
    // Days are added to 1 March as whole numbers, so M(11, 7) is 1 March 07:00 plus 10. A day
    // above 31 runs on into April.
    return EncodeDateTime(2025, 3, 1, hour, minute) + (day - 1);
}

// Sets only the activity and its bounds; the other members keep their defaults. In these tests 0
// is rest, 1 availability, 2 work and 3 driving.
TimelineEvent Ev(int typ, TDateTime from, TDateTime to)
{
    TimelineEvent e;
    e.Typ = typ;
    e.Beginn = from;
    e.Ende = to;
    return e;
}

/** The page for the latest day of the events at the reference time. */
DispositionHelpValues Page(const std::vector<TimelineEvent> &events, TDateTime reference,
                           DispositionLimits limits = {})
{
    // The joined events feed both the day rows and the input, so the two describe the same
    // timeline; the events as given are passed along beside them.
    const std::vector<TimelineEvent> joined = JoinTimeline(events);
    DayTimeline t;
    TimelineOptions o;
    o.Limits = limits;
    t.Build(joined, o);
    DispositionHelpInput in;
    in.Ereignisse = events;
    in.Joined = joined;
    // Points into the rows held by t, so t has to live until the calculation has returned. Without
    // events there is no row and the pointer is null, which the last test relies on.
    in.Row = t.Rows().empty() ? nullptr : &t.Rows().front();
    in.Limits = limits;
    in.Referenzzeit = reference;
    return BerechneDispositionshilfe(in);
}

} // namespace

TEST(Dispositionshilfe, TheLastDailyRestAndTheNextRestBegins)
{
    // Work to 20:00, nothing recorded until 07:00, driving to 16:00.
    const std::vector<TimelineEvent> events = {Ev(2, M(10, 12), M(10, 20)),
                                               Ev(3, M(11, 7), M(11, 16))};
    // The reference time is the end of driving; the differences below are counted from it.
    const DispositionHelpValues v = Page(events, M(11, 16));
    ASSERT_TRUE(v.TagesruheGefunden);
    EXPECT_DOUBLE_EQ(v.LetzteTagesruhe.Beginn, M(10, 20));
    EXPECT_DOUBLE_EQ(v.LetzteTagesruhe.Ende, M(11, 7));
    // The gap without a record is taken as rest: 20:00 to 07:00 is 11 hours.
    EXPECT_EQ(v.LetzteTagesruhe.Minutes(), 11 * 60);
    // Art. 8(2) 561/2006: the daily rest must be taken within 24 hours after the end of the
    // previous one: 9 h reduced, 11 h regular, 3 + 9 = 12 h split.
    EXPECT_EQ(DateTimeToMinutes(v.Ruhezeit9 - M(11, 22)), 0);
    // Counted back from the end of the 24 hours: the rest ended on the 11th at 07:00, so the limit
    // is the 12th at 07:00, and 11 hours before that is 20:00 on the 11th. The comparison is in
    // minutes because sums of day fractions need not be equal to the last bit.
    EXPECT_EQ(DateTimeToMinutes(v.Ruhezeit11 - M(11, 20)), 0);
    EXPECT_EQ(DateTimeToMinutes(v.Ruhezeit12 - M(11, 19)), 0);
    // Time left from the reference at 16:00 to the latest begin at 22:00.
    EXPECT_EQ(v.Diff9, (LabelLook{QStringLiteral("6:00")}));
    EXPECT_EQ(v.Diff11, (LabelLook{QStringLiteral("4:00")}));
    EXPECT_EQ(v.Diff12, (LabelLook{QStringLiteral("3:00")}));
    EXPECT_DOUBLE_EQ(v.Arbeitsbeginn, M(11, 7));
    EXPECT_DOUBLE_EQ(v.Arbeitsende, M(11, 16));

    // The split total of the rule set moves the 12-hour line.
    DispositionLimits l;
    // 13 hours before 07:00 on the 12th is 18:00, one hour earlier than with 12 hours.
    l.SplitDailyRestTotal = 13 * 60;
    EXPECT_EQ(DateTimeToMinutes(Page(events, M(11, 16), l).Ruhezeit12 - M(11, 18)), 0);
}

TEST(Dispositionshilfe, RestInPiecesIsNoDailyRestAndNothingIsInvented)
{
    // Two rest pieces of 4 and 7 hours; no activity before them.
    const std::vector<TimelineEvent> events = {
        Ev(0, M(10, 20), M(11, 0)), Ev(0, M(11, 0), M(11, 7)), Ev(3, M(11, 7), M(11, 10))};
    const DispositionHelpValues v = Page(events, M(11, 10));
    // The pieces meet at midnight and add up to 11 hours, but neither reaches 9 hours by itself,
    // and no daily rest is reported.
    EXPECT_FALSE(v.TagesruheGefunden);
    EXPECT_FALSE(v.LetzteTagesruhe.Found());
    // With no rest to count from, the begins stay 0 and the text stays empty, so an unknown value
    // can't be mistaken for "0:00".
    EXPECT_EQ(v.Ruhezeit9, 0);
    EXPECT_EQ(v.Ruhezeit11, 0);
    EXPECT_TRUE(v.Diff11.Text.isEmpty());
    // The latest piece of more than 3 hours is the rest block.
    EXPECT_DOUBLE_EQ(v.Ruheblock, M(11, 0));
}

TEST(Dispositionshilfe, WeeklyRestsAndTheNextOneDue)
{
    const struct
    {
        const char *why;
        std::vector<TimelineEvent> events;
        TDateTime reference;
        // The two kinds exclude each other for a single rest: 30 hours sets only the first,
        // exactly 45 hours only the second. Both are set when the events hold one of each, as in
        // the third case.
        bool has24, has45;
        // Marks the kind of rest due next. After a reduced rest, or with none found, it is the
        // 45-hour one; after a regular rest the 24-hour one.
        bool bold24, bold45;
        TDateTime lastEnd; // 0: none
    } cases[] = {
        {"latest rest 30 h: reduced, the next must be regular",
         {Ev(3, M(8, 6), M(8, 10)), Ev(0, M(8, 10), M(9, 16)), Ev(3, M(9, 16), M(9, 20))},
         M(9, 20),
         true,
         false,
         false,
         true,
         M(9, 16)},
        {"exactly 45 h is regular only",
         {Ev(3, M(6, 6), M(6, 10)), Ev(0, M(6, 10), M(8, 7)), Ev(3, M(8, 7), M(8, 9))},
         M(8, 9),
         false,
         true,
         true,
         false,
         M(8, 7)},
        {"50 h further back, 30 h latest: the latest counts",
         {Ev(3, M(1, 6), M(1, 8)), Ev(0, M(1, 8), M(3, 10)), Ev(3, M(3, 10), M(3, 12)),
          Ev(0, M(6, 10), M(7, 16)), Ev(3, M(7, 16), M(7, 18))},
         M(7, 18),
         true,
         true,
         false,
         true,
         M(7, 16)},
        {"no weekly rest", {Ev(3, M(8, 6), M(8, 10))}, M(8, 10), false, false, false, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const DispositionHelpValues v = Page(c.events, c.reference);
        EXPECT_EQ(v.Ruhe24.Found(), c.has24);
        EXPECT_EQ(v.Ruhe45.Found(), c.has45);
        EXPECT_EQ(v.Bold24, c.bold24);
        EXPECT_EQ(v.Bold45, c.bold45);
        if (c.lastEnd == 0) {
            EXPECT_EQ(v.NaechsteWochenruhe, 0);
        } else {
            // Art. 8(6) 561/2006: at the latest after six 24-hour periods.
            EXPECT_EQ(DateTimeToMinutes(v.NaechsteWochenruhe - c.lastEnd), 144 * 60);
            // In the three cases with a rest the due time lies days after the reference, so no
            // alarm is expected: a rest ending on the 9th at 16:00 gives the 15th at 16:00,
            // against a reference on the 9th at 20:00.
            EXPECT_EQ(v.WochenruheDiff.Alarm, v.NaechsteWochenruhe < c.reference);
        }
    }
}

TEST(Dispositionshilfe, WeekSumsAndCounts)
{
    // Week 11: three driving days of 9:30 with rests of 14:30 between; the previous week one
    // day of 8 hours.
    std::vector<TimelineEvent> events = {Ev(3, M(5, 6), M(5, 14)), Ev(0, M(5, 14), M(5, 23))};
    for (int d = 10; d <= 12; ++d) {
        events.push_back(Ev(3, M(d, 6), M(d, 15, 30)));
        // The last rest has no following driving day and ends at 23:00, which is also the
        // reference time used for the page below.
        events.push_back(Ev(0, M(d, 15, 30), d < 12 ? M(d + 1, 6) : M(d, 23)));
    }
    const int w11 = IsoWeekKey(M(10));
    EXPECT_EQ(DateTimeToMinutes(SummeWochenlenkzeit(events, w11)), 3 * 570);
    EXPECT_EQ(DateTimeToMinutes(SummeWochenlenkzeit(events, IsoWeekKey(M(5)))), 480);
    // The last argument caps the count: all three days exceed 9 hours, yet a limit of 2 gives 2,
    // and a limit of 5 gives 3.
    EXPECT_EQ(ZaehleVerlaengerungen(events, w11, 2), 2);
    EXPECT_EQ(ZaehleVerlaengerungen(events, w11, 5), 3);
    EXPECT_EQ(ZaehleVerlaengerungen(events, IsoWeekKey(M(5)), 2), 0);
    EXPECT_EQ(ZaehleVerkuerzungen(events, w11, 3), 0); // 14:30 rests are regular

    // Rests of 10 h (reduced), 9 h (reduced), 12 h (regular) and 9 h in pieces of 5 + 4 h.
    const std::vector<TimelineEvent> rests = {
        Ev(3, M(10, 6), M(10, 14)), Ev(0, M(10, 14), M(11, 0)),  Ev(3, M(11, 0), M(11, 8)),
        Ev(0, M(11, 8), M(11, 17)), Ev(3, M(11, 17), M(11, 20)), Ev(0, M(11, 20), M(12, 8)),
        Ev(3, M(12, 8), M(12, 12)), Ev(0, M(12, 12), M(12, 17)), Ev(0, M(12, 17), M(12, 21)),
        Ev(3, M(12, 21), M(12, 22))};
    // The pieces of 5 and 4 hours touch and are counted here as one reduced rest of 9 hours; with
    // those of 10 and 9 hours that makes three, while the one of 12 hours doesn't count.
    EXPECT_EQ(ZaehleVerkuerzungen(rests, w11, 3), 3);
    EXPECT_EQ(ZaehleVerkuerzungen(rests, w11, 2), 2);

    const DispositionHelpValues v = Page(events, M(12, 23));
    EXPECT_EQ(v.Verlaengerungen, 2);
    EXPECT_FALSE(v.Verlaengerung10Aktiv);
    EXPECT_EQ(DateTimeToMinutes(v.VorwocheLZ), 480);
    // Minutes driven in this week and the previous one together: 1710 + 480 = 2190 of 5400.
    EXPECT_EQ(v.LZ90.Progress, 3 * 570 + 480);
    EXPECT_EQ(v.LZ90.Maximum, 5400);
    // The day's 570 minutes are measured against 540, not 600, as the extension is not active. 570
    // / 540 is 105.6 percent, and the fraction is cut off rather than rounded; the difference is
    // 540 - 570 = -30 minutes.
    EXPECT_EQ(v.LZ9.Prozent, (LabelLook{QStringLiteral("105%"), true}));
    EXPECT_EQ(v.LZ9.Differenz, (LabelLook{QStringLiteral("-0:30"), true, true}));
}

TEST(Dispositionshilfe, PercentagesAndDifferences)
{
    const struct
    {
        // The flag is set only above the maximum, so exactly 100% stays plain. 57 of 56 hours is
        // 101.8 percent and shows as 101%. A maximum of 0 has to give "0%" instead of a division
        // by zero.
        int value, maximum;
        LabelLook look;
    } percent[] = {
        {270, 540, {QStringLiteral("50%")}},
        {540, 540, {QStringLiteral("100%")}},
        {57 * 60, 56 * 60, {QStringLiteral("101%"), true}},
        {0, 0, {QStringLiteral("0%")}},
    };
    for (const auto &p : percent) {
        SCOPED_TRACE(p.value);
        EXPECT_EQ(ZeigeProzent(p.value, p.maximum), p.look);
    }
    EXPECT_EQ(ZeigeDifferenz(MinutesToDateTime(150)), (LabelLook{QStringLiteral("2:30")}));
    EXPECT_EQ(ZeigeDifferenz(0), (LabelLook{QStringLiteral("0:00")}));
    // Only a value below zero sets the flags; zero itself stays plain. Hours are not wrapped at a
    // day either, so 30 hours read "30:00".
    EXPECT_EQ(ZeigeDifferenz(MinutesToDateTime(-60)),
              (LabelLook{QStringLiteral("-1:00"), true, true}));
    EXPECT_EQ(ZeigeDifferenz(MinutesToDateTime(30 * 60)), (LabelLook{QStringLiteral("30:00")}));
}

TEST(Dispositionshilfe, ContinuousDrivingAfterQualifyingBreaks)
{
    // Art. 7 561/2006: a break of 45 minutes, or 15 followed by 30 minutes.
    const auto h = [](double hours) { return hours / 24.0; };
    const struct
    {
        const char *why;
        // Order matters within a row: 15 then 30 minutes leave only the last hour, 60, while 30
        // then 15 leave all the driving, 2 + 1 + 1 hours = 240. The last row shows that 30 minutes
        // of availability restart the count, although 30 minutes of rest in the third row don't.
        std::vector<std::pair<int, double>> pieces; // activity, hours
        int minutes;
    } cases[] = {
        {"45 minutes restart", {{3, 4}, {0, 0.75}, {3, 1}}, 60},
        {"15 then 30 minutes restart", {{3, 2}, {0, 0.25}, {3, 1}, {0, 0.5}, {3, 1}}, 60},
        {"30 then 15 minutes do not", {{3, 2}, {0, 0.5}, {3, 1}, {0, 0.25}, {3, 1}}, 240},
        {"10 minutes count for nothing", {{3, 2}, {0, 10.0 / 60}, {3, 2}}, 240},
        {"availability of 30 minutes restarts", {{3, 2}, {1, 0.5}, {3, 1}}, 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<TimelineEvent> events;
        TDateTime t = M(10, 6);
        for (const auto &[typ, hours] : c.pieces) {
            events.push_back(Ev(typ, t, t + h(hours)));
            // Each piece starts where the one before it ended, so no unrecorded gap can act as a
            // break.
            t += h(hours);
        }
        EXPECT_EQ(DateTimeToMinutes(GetLenkzeitSeitUnterbrechung(events)), c.minutes);
    }
}

TEST(Dispositionshilfe, WithoutAReferenceRowOnlyTheMaximaAreSet)
{
    // No events means no day row, so the calculation gets a null row. The maxima must still be
    // filled in, 540 minutes being 9 hours and 3600 being 60 hours, while the progress stays at 0.
    const DispositionHelpValues v = Page({}, M(10));
    EXPECT_FALSE(v.HasReference);
    EXPECT_EQ(v.LZ9.Maximum, 540);
    EXPECT_EQ(v.AZ60.Maximum, 3600);
    EXPECT_EQ(v.LZ9.Progress, 0);
}
