// Timelines checked against the daily and weekly rules: each behaviour with a pair of cases just
// within and just beyond its limit. Limits and values are in minutes. The expected values follow
// Regulation (EC) 561/2006 Articles 6 to 8, the AETR Articles 6 to 8, the German working-time
// law (ArbZG sections 3 and 4) and the Austrian working-time law.
#include "AZKTimeline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

using namespace azktest;

namespace {

const TDateTime Monday = EncodeDateTime(2024, 3, 4, 6, 0); // a Monday, 06:00

using Steps = std::vector<std::pair<int, double>>;

void Steps_(Timeline &t, const Steps &steps)
{
    for (const auto &[kind, minutes] : steps)
        t.Add(kind, minutes);
}

/** A day of driving: 4 h 30, 45 min break, then the rest of the driving (minutes). */
Steps DrivingDay(double total)
{
    Steps s;
    double left = total;
    while (left > 0) {
        const double part = std::min(left, 270.0);
        s.push_back({Drive, part});
        left -= part;
        if (left > 0)
            s.push_back({Rest, 45});
    }
    return s;
}

struct Expect
{
    int art;
    double limit;
    double value;
    int qualifier;
};

struct Case
{
    const char *why;
    std::function<std::vector<TObjUW>()> rules;
    std::function<void(Timeline &)> build;
    int code;
    bool present;
    Expect expect{};
    int occurrence = 0; // which result of the code is compared
};

std::vector<TObjUW> EU()
{
    return RuleSet("0050", 2, 1);
}
std::vector<TObjUW> AETR()
{
    return AETRSet("0050");
}
std::vector<TObjUW> EG3820()
{
    return RuleSet("0050", 0, 0);
}
std::vector<TObjUW> Passenger()
{
    return RuleSet("0050", 2, 1, 1);
}
std::vector<TObjUW> Austria()
{
    return AustrianSet("0050");
}

void RunCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        Timeline t(Monday);
        c.build(t);
        const auto rows = c.rules();
        const auto all = Check(t.List(), rows, "0050", "0050");
        if (std::getenv("AZK_DUMP"))
            for (const Found &f : all)
                std::printf("%5d art %d limit %7.0f value %7.0f q %d  %s - %s\n", f.code, f.art,
                            f.limit, f.value, f.qualifier, qPrintable(DateTimeToStampStr(f.beginn)),
                            qPrintable(DateTimeToStampStr(f.ende)));
        const auto found = WithCode(all, c.code);
        if (!c.present) {
            EXPECT_TRUE(found.empty()) << "code " << c.code << " value " << found.front().value;
            continue;
        }
        ASSERT_GT(int(found.size()), c.occurrence) << "code " << c.code << " missing";
        const Found &f = found[std::size_t(c.occurrence)];
        EXPECT_EQ(f.art, c.expect.art);
        EXPECT_DOUBLE_EQ(f.limit, c.expect.limit);
        EXPECT_DOUBLE_EQ(f.value, c.expect.value);
        EXPECT_EQ(f.qualifier, c.expect.qualifier);
    }
}

/** Days of the given driving (minutes) from Monday 06:00, each followed by rest to 06:00. */
void DrivingDays(Timeline &t, const std::vector<double> &days)
{
    for (std::size_t i = 0; i < days.size(); ++i) {
        t.RestUntil(Monday + double(i));
        Steps_(t, DrivingDay(days[i]));
    }
}

/** Days of work (minutes) split in two halves around a break, each starting 06:00. */
void WorkDays(Timeline &t, const std::vector<double> &days, double pause)
{
    for (std::size_t i = 0; i < days.size(); ++i) {
        t.RestUntil(Monday + double(i));
        const double first = std::floor(days[i] / 2);
        t.Work(first).Rest(pause).Work(days[i] - first);
    }
}

} // namespace

TEST(TAZKDaten, DailyDrivingTime)
{
    // 561/2006 Art. 6(1): 9 h, extended to 10 h at most twice a week.
    RunCases({
        {"9 h within the normal limit",
         EU,
         [](Timeline &t) { DrivingDays(t, {540}); },
         3,
         true,
         {0, 540, 540, 0}},
        {"9 h 01 uses an extension",
         EU,
         [](Timeline &t) { DrivingDays(t, {541}); },
         3,
         true,
         {0, 600, 541, 0}},
        {"10 h within the extension",
         EU,
         [](Timeline &t) { DrivingDays(t, {600}); },
         3,
         true,
         {0, 600, 600, 0}},
        {"10 h 01 beyond the extension",
         EU,
         [](Timeline &t) { DrivingDays(t, {601}); },
         1003,
         true,
         {1, 600, 601, 1}},
        {"third extension of a week",
         EU,
         [](Timeline &t) {
             DrivingDays(t, {570, 570, 541});
         },
         1003,
         true,
         {1, 540, 541, 0}},
        {"two extensions of a week", EU,
         [](Timeline &t) {
             DrivingDays(t, {540, 570, 570});
         },
         1003, false},
        {"extensions counted per calendar week", EU,
         [](Timeline &t) {
             DrivingDays(t, {540, 540, 540, 540, 570, 570, 0, 570});
         },
         1003, false},
        {"AETR 10 h 01",
         AETR,
         [](Timeline &t) { DrivingDays(t, {601}); },
         1003,
         true,
         {1, 600, 601, 1}},
    });
}

TEST(TAZKDaten, BreaksInDriving)
{
    // 561/2006 Art. 7: after 4 h 30 of driving a break of 45 min, or 15 min followed by 30 min.
    RunCases({
        {"4 h 30 then 45 min", EU, [](Timeline &t) { t.Drive(270).Rest(45).Drive(60); }, 1112,
         false},
        {"4 h 31 then 45 min",
         EU,
         [](Timeline &t) { t.Drive(271).Rest(45).Drive(60); },
         1112,
         true,
         {1, 270, 271, 0}},
        {"4 h 40 then 45 min: no break part before", EU,
         [](Timeline &t) { t.Drive(280).Rest(45).Drive(60); }, 1102, false},
        {"split 15 + 30", EU,
         [](Timeline &t) { t.Drive(120).Rest(15).Drive(150).Rest(30).Drive(60); }, 1102, false},
        {"split 14 + 30: the first part does not count",
         EU,
         [](Timeline &t) { t.Drive(120).Rest(14).Drive(150).Rest(30).Drive(60); },
         1102,
         true,
         {1, 45, 30, 0}},
        {"split 15 + 30: second part long enough", EU,
         [](Timeline &t) { t.Drive(120).Rest(15).Drive(150).Rest(30).Drive(60).Rest(45); }, 1103,
         false},
        {"split 15 + 29: second part too short",
         EU,
         [](Timeline &t) { t.Drive(120).Rest(15).Drive(150).Rest(29).Drive(60).Rest(45); },
         1103,
         true,
         {1, 30, 29, 0}},
        {"3820/85 4 h 31 then 45 min",
         EG3820,
         [](Timeline &t) { t.Drive(271).Rest(45).Drive(60); },
         1112,
         true,
         {1, 270, 271, 0}},
        {"AETR 4 h 30 then 45 min", AETR, [](Timeline &t) { t.Drive(270).Rest(45).Drive(60); },
         1112, false},
        {"AETR 5 h then 45 min",
         AETR,
         [](Timeline &t) { t.Drive(300).Rest(45).Drive(60); },
         1112,
         true,
         {1, 270, 300, 0}},
        {"AETR 5 h with 20 min work between",
         AETR,
         [](Timeline &t) { t.Drive(150).Work(20).Drive(150).Rest(45).Drive(60); },
         1111,
         true,
         {1, 270, 300, 0}},
    });
}

TEST(TAZKDaten, DailyRest)
{
    // 561/2006 Art. 8(2), 8(4), 4(g): 11 h, reducible to 9 h three times between two weekly
    // rests, or split 3 h + 9 h. AETR Art. 8: reduced rests compensated within the next week.
    const auto restAfterDay = [](double rest) {
        return [rest](Timeline &t) {
            t.Drive(270).Rest(45).Drive(180).Rest(rest);
            Steps_(t, DrivingDay(540));
        };
    };
    RunCases({
        {"11 h regular", EU, restAfterDay(660), 13, false},
        {"10 h 59 is reduced", EU, restAfterDay(659), 13, true, {0, 660, 659, 1}},
        {"9 h reduced", EU, restAfterDay(540), 13, true, {0, 660, 540, 1}},
        {"9 h reduced is no infringement", EU, restAfterDay(540), 1106, false},
        {"8 h 59 too short", EU, restAfterDay(539), 1106, true, {1, 540, 539, 1}},
        {"split 3 h + 9 h", EU,
         [](Timeline &t) {
             t.Drive(270).Rest(180).Drive(180).Rest(540);
             Steps_(t, DrivingDay(540));
         },
         13, false},
        {"split 2 h 59 + 9 h is a reduced rest",
         EU,
         [](Timeline &t) {
             t.Drive(270).Rest(179).Drive(180).Rest(540);
             Steps_(t, DrivingDay(540));
         },
         13,
         true,
         {0, 660, 540, 1}},
        {"third reduced rest", EU,
         [](Timeline &t) {
             for (int i = 0; i < 3; ++i)
                 t.Drive(270).Rest(45).Drive(180).Rest(540);
             Steps_(t, DrivingDay(540));
         },
         1106, false},
        {"fourth reduced rest",
         EU,
         [](Timeline &t) {
             for (int i = 0; i < 4; ++i)
                 t.Drive(270).Rest(45).Drive(180).Rest(540);
             Steps_(t, DrivingDay(540));
         },
         1106,
         true,
         {1, 660, 540, 0}},
        {"AETR 10 h reduced", AETR, restAfterDay(600), 6, true, {0, 660, 600, 0}},
        {"AETR 11 h regular", AETR, restAfterDay(660), 6, false},
    });
}

TEST(TAZKDaten, MultiManningRest)
{
    // 561/2006 Art. 8(5): with two drivers 9 h of rest within 30 h.
    const auto crew = [](double rest) {
        return [rest](Timeline &t) {
            for (int day = 0; day < 2; ++day) {
                t.Drive(270, 1).Avail(45, 1).Drive(270, 1).Avail(60, 1);
                if (day == 0)
                    t.Rest(rest, 1);
            }
        };
    };
    RunCases({
        {"9 h within 30 h", EU, crew(540), 1108, false},
        {"8 h 59 within 30 h", EU, crew(539), 1108, true, {1, 540, 539, 0}},
    });
    Timeline t(Monday);
    crew(539)(t);
    const auto rows = EU();
    const auto found = WithCode(Check(t.List(), rows, "0050", "0050"), 1108);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().team, 1);
    EXPECT_DOUBLE_EQ(found.front().ende - found.front().beginn, 30 * Hour);
}

TEST(TAZKDaten, WeeklyDriving)
{
    // 561/2006 Art. 6(2) and 6(3): 56 h a week, 90 h in two consecutive weeks.
    RunCases({
        {"56 h", EU,
         [](Timeline &t) {
             DrivingDays(t, {540, 540, 540, 540, 600, 600});
         },
         2102, false},
        {"56 h 01",
         EU,
         [](Timeline &t) {
             DrivingDays(t, {540, 540, 540, 540, 600, 601});
         },
         2102,
         true,
         {1, 3360, 3361, 0}},
        {"AETR has no weekly limit", AETR,
         [](Timeline &t) {
             DrivingDays(t, {540, 540, 540, 540, 600, 601});
         },
         2102, false},
        {"50 h + 40 h", EU,
         [](Timeline &t) {
             DrivingDays(t, {540, 540, 540, 540, 600, 240, 0, 540, 540, 540, 540, 240});
         },
         2104, false},
        {"50 h + 40 h 01",
         EU,
         [](Timeline &t) {
             DrivingDays(t, {540, 540, 540, 540, 600, 240, 0, 540, 540, 540, 540, 241});
         },
         2104,
         true,
         {1, 5400, 5401, 0}},
        {"a block over midnight counts in both weeks",
         EU,
         [](Timeline &t) {
             DrivingDays(t, {540, 540, 540, 540, 600, 600});
             t.RestUntil(Monday + 6 + 17.0 / 24); // Sunday 23:00
             t.Drive(120);
         },
         2102,
         true,
         {1, 3360, 3420, 0}},
    });
}

TEST(TAZKDaten, WeeklyRestPostponed)
{
    // 561/2006 Art. 8(6), AETR Art. 8(6): the weekly rest starts no later than at the end of six
    // 24-hour periods from the end of the previous weekly rest; for every rule set.
    const auto sixDays = [](double lastStart) {
        return [lastStart](Timeline &t) {
            DrivingDays(t, {540, 540, 540, 540, 540, 540});
            t.RestUntil(Monday + 6 - 1.0 / 24 + lastStart / 1440);
            t.Drive(60);
        };
    };
    RunCases({
        {"activity ends 144 h after the weekly rest", EU, sixDays(0), 2108, false},
        {"activity ends 144 h 01 after", EU, sixDays(1), 2108, true, {1, 8640, 8641, 0}},
        {"AETR 144 h", AETR, sixDays(0), 2108, false},
        {"AETR 144 h 01", AETR, sixDays(1), 2108, true, {1, 8640, 8641, 0}},
    });
}

TEST(TAZKDaten, PassengerTransportDerogation)
{
    // 561/2006 Art. 8(6a): one weekly rest may be postponed for up to 12 consecutive periods of
    // 24 h after a regular weekly rest in occasional international passenger transport.
    const auto twelveDays = [](double lastRest) {
        return [lastRest](Timeline &t) {
            t.Drive(240).Rest(48 * 60);
            for (int i = 0; i < 11; ++i)
                t.Drive(240).Rest(20 * 60);
            t.Rest(lastRest).Drive(240).Rest(70 * 60);
        };
    };
    RunCases({
        {"activity ends 288 h after the weekly rest", Passenger, twelveDays(1200), 2111, false},
        {"activity ends 288 h 01 after",
         Passenger,
         twelveDays(1201),
         2111,
         true,
         {1, 17280, 17281, 0}},
        {"without the derogation the 40 h rest is late",
         EU,
         twelveDays(1200),
         2108,
         true,
         {1, 8640, 14640, 0}},
    });
}

namespace {
/** A regular weekly rest, then days of 4 h driving and 20 h rest, then the given rests. */
void ReducedWeeklyRest(Timeline &t, double reduced, double later, int daysAfter)
{
    t.Drive(240).Rest(48 * 60);
    for (int i = 0; i < 4; ++i)
        t.Drive(240).Rest(20 * 60);
    t.Drive(240).Rest(reduced);
    for (int i = 0; i < 5; ++i)
        t.Drive(240).Rest(20 * 60);
    t.Drive(240).Rest(later);
    for (int i = 0; i < daysAfter; ++i)
        t.Drive(240).Rest(i % 6 == 5 ? 45 * 60 : 20 * 60);
}
} // namespace

TEST(TAZKDaten, ReducedWeeklyRest)
{
    // 561/2006 Art. 8(6): a reduced weekly rest of at least 24 h after a regular one, compensated
    // en bloc before the end of the third week; no two reduced weekly rests in a row.
    RunCases({
        {"30 h after a regular rest is registered",
         EU,
         [](Timeline &t) { ReducedWeeklyRest(t, 30 * 60, 45 * 60, 0); },
         14,
         true,
         {0, 2700, 1800, 0}},
        {"60 h later compensates 15 h", EU,
         [](Timeline &t) { ReducedWeeklyRest(t, 30 * 60, 60 * 60, 20); }, 2109, false},
        {"58 h 30 later does not",
         EU,
         [](Timeline &t) { ReducedWeeklyRest(t, 30 * 60, 58.5 * 60, 20); },
         2109,
         true,
         {1, 900, 0, 0}},
        {"two reduced weekly rests in a row",
         EU,
         [](Timeline &t) { ReducedWeeklyRest(t, 30 * 60, 30 * 60, 2); },
         2107,
         true,
         {1, 2700, 1800, 1}},
        {"reduced then regular", EU, [](Timeline &t) { ReducedWeeklyRest(t, 30 * 60, 45 * 60, 2); },
         2107, false},
    });
}

TEST(TAZKDaten, DailyRestCompensationAETR)
{
    // AETR Art. 8(1): each reduction of the daily rest is compensated before the end of the
    // following week; a remainder within the tolerance of 1 h is not reported.
    // Days of 12 h 30 and rests of 11 h 30 leave no surplus of 1 h; weekly rests of exactly 45 h.
    const auto weeks = [](double shortRest) {
        return [shortRest](Timeline &t) {
            for (int week = 0; week < 3; ++week) {
                for (int day = 0; day < 5; ++day) {
                    t.Drive(270).Rest(45).Drive(180).Work(60).Avail(195);
                    if (day == 4)
                        t.Rest(45 * 60);
                    else
                        t.Rest(week == 0 && day == 0 ? shortRest : 690);
                }
            }
        };
    };
    RunCases({
        {"10 h leaves 1 h", AETR, weeks(600), 2110, false},
        {"9 h 59 leaves 1 h 01", AETR, weeks(599), 2110, true, {1, 61, 0, 0}},
    });
}

TEST(TAZKDaten, WorkingTimeLaw)
{
    // ArbZG section 3: 8 h a day, up to 10 h; section 4: 30 min pause above 6 h, 45 min above
    // 9 h, no more than 6 h in a row. The Austrian law: pauses from 10 min.
    RunCases({
        {"8 h work", EU, [](Timeline &t) { WorkDays(t, {480}, 30); }, 7, false},
        {"8 h 01 work", EU, [](Timeline &t) { WorkDays(t, {481}, 30); }, 7, true, {0, 480, 481, 1}},
        {"10 h work", EU, [](Timeline &t) { WorkDays(t, {600}, 45); }, 1120, false},
        {"10 h 01 work",
         EU,
         [](Timeline &t) { WorkDays(t, {601}, 45); },
         1120,
         true,
         {1, 600, 601, 1}},
        {"no law, no working time", AETR, [](Timeline &t) { WorkDays(t, {601}, 45); }, 1120, false},
        {"6 h 30 with 30 min pause", EU, [](Timeline &t) { WorkDays(t, {390}, 30); }, 1200, false},
        {"6 h 30 with 29 min pause",
         EU,
         [](Timeline &t) { WorkDays(t, {390}, 29); },
         1200,
         true,
         {1, 30, 29, 0}},
        {"9 h with 45 min pause", EU, [](Timeline &t) { WorkDays(t, {540}, 45); }, 1200, false},
        {"9 h with 44 min pause",
         EU,
         [](Timeline &t) { WorkDays(t, {540}, 44); },
         1200,
         true,
         {1, 45, 44, 0}},
        {"6 h in a row", EU, [](Timeline &t) { t.Work(360).Rest(30).Work(60); }, 1202, false},
        {"6 h 01 in a row",
         EU,
         [](Timeline &t) { t.Work(361).Rest(30).Work(60); },
         1202,
         true,
         {1, 360, 361, 0}},
        {"Austria: a 10 min rest is a pause", Austria,
         [](Timeline &t) { t.Work(180).Rest(10).Work(181).Rest(30).Work(30); }, 1202, false},
        {"Austria: a 9 min rest is working time",
         Austria,
         [](Timeline &t) { t.Work(180).Rest(9).Work(181).Rest(30).Work(30); },
         1202,
         true,
         {1, 360, 370, 0}},
        {"Austria: period of 15 h", Austria, [](Timeline &t) { t.Work(240).Rest(420).Work(240); },
         1004, false},
        {"Austria: period of 15 h 01",
         Austria,
         [](Timeline &t) { t.Work(240).Rest(420).Work(241); },
         1004,
         true,
         {1, 900, 901, 0}},
    });
}

TEST(TAZKDaten, WeeklyWorkingTime)
{
    // ArbZG section 3 over the week: 48 h, at most 60 h.
    RunCases({
        {"48 h", EU,
         [](Timeline &t) {
             WorkDays(t, {480, 480, 480, 480, 480, 480}, 30);
         },
         8, false},
        {"48 h 01",
         EU,
         [](Timeline &t) {
             WorkDays(t, {480, 480, 480, 480, 480, 481}, 30);
         },
         8,
         true,
         {0, 2880, 2881, 0}},
        {"60 h", EU,
         [](Timeline &t) {
             WorkDays(t, {600, 600, 600, 600, 600, 600}, 45);
         },
         2120, false},
        {"60 h 01",
         EU,
         [](Timeline &t) {
             WorkDays(t, {600, 600, 600, 600, 600, 601}, 45);
         },
         2120,
         true,
         {1, 3600, 3601, 0}},
        {"average under a law",
         EU,
         [](Timeline &t) {
             WorkDays(t, {480, 480}, 30);
         },
         9,
         true,
         {0, 2880, 960, 0}},
        {"no average without a law", AETR,
         [](Timeline &t) {
             WorkDays(t, {480, 480}, 30);
         },
         9, false},
    });
}
