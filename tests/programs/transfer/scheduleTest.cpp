// The recall schedule with a clock the test sets: times of day, periodic and retry entries.
#include "schedule.h"

#include "tu_hlib.h"

#include <gtest/gtest.h>

namespace {

/** Monday 15 December 2025 at the given time, plus days. */
TDateTime At(int hour, int minute, int second = 0, int msec = 0, int days = 0)
{
    return EncodeDateTime(2025, 12, 15, hour, minute, second, msec) + days;
}

// 30 December 1899 is day zero, which leaves the bare fraction: 06:00 gives 0.25.
TDateTime TimeOfDay(int hour, int minute)
{
    return EncodeDateTime(1899, 12, 30, hour, minute);
}

// The returned function keeps a pointer to this object and reads Now on every call. A test can
// therefore move time by assigning Now, but the object has to outlive the schedule, hence its
// declaration first in each test.
struct ScheduleClock
{
    TDateTime Now = At(12, 0);
    THSchedule::TClock Clock()
    {
        return [this] { return Now; };
    }
};

// Times are compared within a tenth of this, as most fractions of a day have no exact double
// value.
constexpr double OneSecond = 1.0 / 86400.0;

} // namespace

TEST(RecallSchedule, TwoTimesOfDayFallDueOnceEachAtTheirTime)
{
    ScheduleClock c;
    THSchedule s(c.Clock());
    // 127 sets all seven weekday bits; the third argument is the kind that GetNextDue hands back.
    s.AddTime(QStringLiteral("T1"), 127, 0, TimeOfDay(6, 0));
    s.AddTime(QStringLiteral("T1"), 127, 0, TimeOfDay(18, 0));
    s.Start();
    int kind = -1;
    // At noon 06:00 has passed, so 18:00 is the next one today.
    EXPECT_NEAR(s.NextDueTime(QStringLiteral("T1"), &kind), At(18, 0), OneSecond / 10);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(s.CheckDue(), 0);

    c.Now = At(18, 0, 0, 500);
    ASSERT_EQ(s.CheckDue(), 1);
    QString terminal;
    ASSERT_TRUE(s.GetNextDue(kind, terminal));
    EXPECT_EQ(terminal, QStringLiteral("T1"));
    EXPECT_EQ(kind, 0);
    // Taking an entry removes it from the due list; on an empty list the call fails and also
    // clears the name left from before.
    EXPECT_FALSE(s.GetNextDue(kind, terminal));
    EXPECT_TRUE(terminal.isEmpty());
    c.Now = At(18, 0, 1, 500);
    EXPECT_EQ(s.CheckDue(), 0) << "handed out once";
    // Tomorrow's first recall comes next.
    EXPECT_NEAR(s.NextTimeOfDay(QStringLiteral("T1")), At(6, 0, 0, 0, 1), OneSecond / 10);
}

TEST(RecallSchedule, ARetryEntryAllowsItsCountLessOneReArmings)
{
    ScheduleClock c;
    c.Now = At(10, 0);
    THSchedule s(c.Clock());
    // Kind 1, count 2, 60 seconds. The entry falls due at 10:01, is armed once more for 10:02, and
    // the following attempt to arm it fails and deletes it.
    ASSERT_TRUE(s.AddInterval(QStringLiteral("T1"), 1, 2, 60));
    ASSERT_NE(s.FindInterval(QStringLiteral("T1")), nullptr);
    EXPECT_NEAR(s.FindInterval(QStringLiteral("T1"))->Due, At(10, 1), OneSecond / 10);
    EXPECT_FALSE(s.HasPeriodicInterval(QStringLiteral("T1")));
    EXPECT_DOUBLE_EQ(s.LastCheck(), At(10, 0)) << "arming starts the check window";

    // One millisecond past the due time, since an entry equal to the current time is not yet due.
    c.Now = At(10, 1, 0, 1);
    EXPECT_EQ(s.CheckDue(), 1);
    EXPECT_TRUE(s.AddInterval(QStringLiteral("T1"), 0, 9, 60)) << "count and kind are ignored";
    // Counted from the current time of the call, so a late check delays the later retries as well.
    EXPECT_NEAR(s.FindInterval(QStringLiteral("T1"))->Due, At(10, 2), OneSecond / 10);
    EXPECT_EQ(s.FindInterval(QStringLiteral("T1"))->Remaining, 1);
    EXPECT_EQ(s.FindInterval(QStringLiteral("T1"))->Kind, 1);

    c.Now = At(10, 2, 0, 500);
    EXPECT_EQ(s.CheckDue(), 1);
    EXPECT_FALSE(s.AddInterval(QStringLiteral("T1"), 1, 2, 60));
    EXPECT_EQ(s.FindInterval(QStringLiteral("T1")), nullptr);
    // Dropping the used-up entry leaves the schedule empty, which is what a loop running until
    // Count() is 0 relies on.
    EXPECT_EQ(s.Count(), 0);
    EXPECT_FALSE(s.IsScheduled(QStringLiteral("T1")));
}

TEST(RecallSchedule, APeriodicRecallGivesWayToANearTimeOfDay)
{
    ScheduleClock c;
    c.Now = At(5, 30);
    THSchedule s(c.Clock());
    s.AddTime(QStringLiteral("T1"), 127, 0, TimeOfDay(6, 0));
    // Count -1 makes the entry periodic. One hour from 05:30 is 06:30, after the 06:00 recall, so
    // the interval is refused and nothing is stored.
    EXPECT_FALSE(s.AddInterval(QStringLiteral("T1"), 0, -1, 3600));
    EXPECT_EQ(s.FindInterval(QStringLiteral("T1")), nullptr);

    c.Now = At(6, 0, 1);
    EXPECT_EQ(s.CheckDue(), 1);
    // Once 06:00 is over, the next time of day is tomorrow's and no longer stands in the way of
    // 07:00:01.
    EXPECT_TRUE(s.AddInterval(QStringLiteral("T1"), 0, -1, 3600));
    EXPECT_TRUE(s.HasPeriodicInterval(QStringLiteral("T1")));
    EXPECT_NEAR(s.FindInterval(QStringLiteral("T1"))->Due, At(7, 0, 1), OneSecond / 10);
    // Re-arming a periodic entry only moves it.
    c.Now = At(7, 0, 2);
    EXPECT_TRUE(s.AddInterval(QStringLiteral("T1"), 1, 5, 3600));
    EXPECT_EQ(s.FindInterval(QStringLiteral("T1"))->Count, -1);
    EXPECT_NEAR(s.FindInterval(QStringLiteral("T1"))->Due, At(8, 0, 2), OneSecond / 10);
    // An armed interval shows as next recall even when a time of day comes earlier.
    s.AddTime(QStringLiteral("T1"), 127, 0, TimeOfDay(7, 30));
    int kind = -1;
    // The comparison with times of day happens on arming: adding 07:30 afterwards leaves the
    // interval armed for 08:00:02 in place.
    EXPECT_NEAR(s.NextDueTime(QStringLiteral("T1"), &kind), At(8, 0, 2), OneSecond / 10);
}

TEST(RecallSchedule, WeekdaysMidnightAndTheHalfOpenCheckWindow)
{
    ScheduleClock c;
    c.Now = At(23, 59, 59);
    THSchedule s(c.Clock());
    // Weekday bits only above Sunday: never due, never next, still scheduled.
    s.AddTime(QStringLiteral("NIE"), 128, 0, TimeOfDay(12, 0));
    s.AddTime(QStringLiteral("NIE"), 0, 0, TimeOfDay(12, 0)); // no mask: no entry
    EXPECT_TRUE(s.IsScheduled(QStringLiteral("NIE")));
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.NextTimeOfDay(QStringLiteral("NIE")), 0);
    // Midnight on Tuesdays (bit 1) only.
    s.AddTime(QStringLiteral("MITTERNACHT"), 2, 0, TimeOfDay(0, 0));
    // Monday only, 06:00 passed today: nothing within the coming week but next Monday.
    s.AddTime(QStringLiteral("MONTAG"), 1, 0, TimeOfDay(6, 0));
    EXPECT_EQ(s.NextTimeOfDay(QStringLiteral("MONTAG")), 0)
        << "today's passed time and the next six days only";
    s.Start();
    EXPECT_NEAR(s.NextDueTime(QStringLiteral("MITTERNACHT")), At(0, 0, 0, 0, 1), OneSecond / 10);

    // Midnight is a whole number and thus exact as a double, so equality can be tested here. The
    // window runs from the last check, included, to now, excluded; consecutive windows meet
    // without a gap or an overlap, and a time is neither lost nor reported twice.
    c.Now = At(0, 0, 0, 0, 1);
    EXPECT_EQ(s.CheckDue(), 0) << "a time equal to now waits for the next check";
    c.Now = At(0, 0, 1, 0, 1);
    ASSERT_EQ(s.CheckDue(), 1) << "a time equal to the last check is due";
    QString terminal;
    int kind = -1;
    ASSERT_TRUE(s.GetNextDue(kind, terminal));
    EXPECT_EQ(terminal, QStringLiteral("MITTERNACHT"));
}

TEST(RecallSchedule, NamesComeSortedOnceAndFrozenNowHoldsInAnUpdate)
{
    ScheduleClock c;
    THSchedule s(c.Clock());
    s.AddTime(QStringLiteral("b2"), 127, 0, TimeOfDay(6, 0));
    s.AddInterval(QStringLiteral("C3"), 1, 3, 60);
    s.AddTime(QStringLiteral("A1"), 127, 0, TimeOfDay(6, 0));
    s.AddTime(QStringLiteral("b2"), 127, 0, TimeOfDay(7, 0));
    QStringList names;
    // FirstName and NextName share a position inside the schedule; an empty name ends the walk.
    for (QString n = s.FirstName(); !n.isEmpty(); n = s.NextName())
        names << n;
    // Sorting ignores case: by character code C3 would come before b2. The two times of b2 give
    // one name.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("A1"), QStringLiteral("b2"), QStringLiteral("C3")}));
    ASSERT_NE(s.GetTimeItem(QStringLiteral("b2"), 1), nullptr);
    EXPECT_NEAR(s.GetTimeItem(QStringLiteral("b2"), 1)->Time, TimeOfDay(7, 0), OneSecond / 10);
    // The index counts the times of one terminal, and one past the end gives a null pointer.
    EXPECT_EQ(s.GetTimeItem(QStringLiteral("b2"), 2), nullptr);
    EXPECT_EQ(s.GetTimeItem(QStringLiteral("A1"), 0)->Weekdays, QStringLiteral("YYYYYYY"));

    // Until EndUpdate the schedule works with the time read here, so entries armed in one batch
    // share a base: D4 is due at 12:01 although the clock already shows 13:00, E5 afterwards at
    // 13:01.
    s.BeginUpdate();
    const TDateTime frozen = c.Now;
    c.Now = At(13, 0);
    s.AddInterval(QStringLiteral("D4"), 1, 3, 60);
    EXPECT_NEAR(s.FindInterval(QStringLiteral("D4"))->Due, frozen + 60 * OneSecond, OneSecond / 10);
    s.EndUpdate();
    s.AddInterval(QStringLiteral("E5"), 1, 3, 60);
    EXPECT_NEAR(s.FindInterval(QStringLiteral("E5"))->Due, At(13, 1), OneSecond / 10);
}
