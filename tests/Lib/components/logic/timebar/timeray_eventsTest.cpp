// The event list of the time ray: order and joining on insertion, gaps, merging with crew rule
// and digit marks, the derived out-of-scope and ferry/train spans, cursors and notifications.

#include "timeray_events.h"

#include "tu_hlib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Times are doubles counted in days, so a minute is 1/1440 and an hour 1/24. Sums of such
// fractions are rounded, so computed times are mostly compared with EXPECT_DOUBLE_EQ and not with
// exact equality.
constexpr double Minute = 1.0 / 1440.0;
constexpr double Hour = 1.0 / 24.0;
const double Day = EncodeDateTime(2024, 3, 4);

// Hours are not limited to 23: At(26) is 02:00 of the following day, which the tests use for
// events over midnight.
double At(int hour, int minute = 0, int second = 0)
{
    return Day + hour * Hour + minute * Minute + second / 86400.0;
}

// Follows Next from the head and collects pointers into the list, not copies. Filling and merging
// change the chain, so a test has to take a new snapshot after each such call before it looks at
// positions again.
std::vector<const THSEvent *> Events(const THEventListClass &list)
{
    std::vector<const THSEvent *> result;
    for (const THSEvent *e = list.Head(); e; e = e->Next)
        result.push_back(e);
    return result;
}

// Compares the Prior link of each event with the event visited just before it, which must be null
// for the head. Together with Events this covers both directions of the chain after insertions and
// merges.
void ExpectLinksConsistent(const THEventListClass &list)
{
    const THSEvent *prior = nullptr;
    for (const THSEvent *e = list.Head(); e; e = e->Next) {
        EXPECT_EQ(e->Prior, prior);
        prior = e;
    }
}

} // namespace

TEST(THEventListClass, EqualBeginsKeepTheOrderOfAdding)
{
    THEventListClass list;
    // The second argument, Counter, serves here as an identity mark: it tells which of the added
    // events ended up at which place, even when two of them begin at the same time.
    list.AddEvent(2, 1, At(8), At(9), 0);
    list.AddEvent(2, 2, At(6), At(7), 0);
    list.AddEvent(2, 3, At(8), At(8, 30), 0);
    const auto events = Events(list);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->Counter, 2); // 06:00
    EXPECT_EQ(events[1]->Counter, 1); // 08:00, first added
    EXPECT_EQ(events[2]->Counter, 3); // 08:00, second added
    ExpectLinksConsistent(list);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.Count(), 3);
}

TEST(THEventListClass, JoinedMarksOnlyExactEqualKindsAskedToJoin)
{
    // Each row changes one condition of the first one. A join needs all three together: the
    // request, the same kind, and a begin equal to the predecessor's end; even one second of
    // distance prevents it.
    const struct
    {
        const char *why;
        int secondKind;
        bool join;
        double secondBegin;
        bool joined;
    } cases[] = {
        {"same kind, touching, join asked", 3, true, At(9), true},
        {"other kind", 2, true, At(9), false},
        {"join not asked", 3, false, At(9), false},
        {"a second apart", 3, true, At(9, 0, 1), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        THEventListClass list;
        list.AddEvent(3, 0, At(8), At(9), 0);
        // The arguments run: kind, counter, begin, end, kilometres, digit marks, vehicle, crew
        // flag, special code, special time, join request. The result points to the event in the
        // list, or is null when the event was refused.
        const THSEvent *second =
            list.AddEvent(c.secondKind, 0, c.secondBegin, At(10), 0, {}, {}, false, 0, 0, c.join);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->Joined, c.joined);
        // The head has no predecessor, so it must not be marked as joined.
        EXPECT_FALSE(list.Head()->Joined);
    }
    // Added in front: the old first event becomes joined to the new one.
    THEventListClass list;
    list.AddEvent(3, 0, At(9), At(10), 0);
    // The join request belongs to the new event but works on the successor here. The 09:00 event
    // was added without a request, yet it carries the mark afterwards because the new event ends
    // exactly at its begin.
    list.AddEvent(3, 0, At(8), At(9), 0, {}, {}, false, 0, 0, true);
    EXPECT_FALSE(list.Head()->Joined);
    EXPECT_TRUE(list.Head()->Next->Joined);
    // Added between: the successor that begins at the new end becomes joined too.
    THEventListClass middle;
    middle.AddEvent(3, 0, At(7), At(8), 0);
    middle.AddEvent(3, 0, At(9), At(10), 0);
    // One insertion has to set two marks: on the new event towards 07:00–08:00, and on the old
    // 09:00 event, whose predecessor has just changed.
    const THSEvent *between = middle.AddEvent(3, 0, At(8), At(9), 0, {}, {}, false, 0, 0, true);
    EXPECT_TRUE(between->Joined);
    EXPECT_TRUE(between->Next->Joined);
}

TEST(THEventListClass, DropsKindsFromTenAndKeepsOverlaps)
{
    THEventListClass list;
    EXPECT_EQ(list.AddEvent(10, 0, At(8), At(9), 0), nullptr);
    EXPECT_EQ(list.AddEvent(255, 0, At(8), At(9), 0), nullptr);
    // Only the upper limit refuses a kind: −1 is stored like 9. The two events also overlap from
    // 08:30 to 09:00, and neither is cut or dropped by adding.
    EXPECT_NE(list.AddEvent(-1, 0, At(8), At(9), 0), nullptr);
    EXPECT_NE(list.AddEvent(9, 0, At(8, 30), At(9, 30), 0), nullptr);
    EXPECT_EQ(list.GetCount(), 2);
    const THSEvent *e = list.Head();
    // An event added without a position holds −10000000000 in both coordinates, so 0/0 does not
    // stand for "no position".
    EXPECT_EQ(e->Position1, (THSPosition{-10000000000.0, -10000000000.0}));
    EXPECT_EQ(e->Added, 0);
    EXPECT_EQ(e->Changed, 0);
}

TEST(THEventListClass, FillGapsClosesSmallGapsAndFillsOthers)
{
    THEventListClass close;
    close.AddEvent(2, 0, At(8), At(9), 0);
    close.AddEvent(2, 0, At(9, 0, 30), At(10), 0);
    // The gap of 30 seconds is below the threshold of one minute, so no filler appears. The
    // earlier event is lengthened to 09:00:30, and the later one keeps its begin.
    close.FillGaps(0, Minute);
    auto events = Events(close);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_DOUBLE_EQ(events[0]->EndTime, At(9, 0, 30));

    THEventListClass fill;
    fill.AddEvent(2, 0, At(8), At(9), 0);
    fill.AddEvent(3, 0, At(9, 10), At(10), 12);
    // Ten minutes exceed the threshold, so a new event of kind 0 takes exactly the time from 09:00
    // to 09:10. It gets no share of the neighbour's 12 kilometres and is not marked as joined.
    fill.FillGaps(0, Minute);
    events = Events(fill);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]->Kind, 0);
    EXPECT_DOUBLE_EQ(events[1]->StartTime, At(9));
    EXPECT_DOUBLE_EQ(events[1]->EndTime, At(9, 10));
    EXPECT_EQ(events[1]->Kilometers, 0);
    EXPECT_FALSE(events[1]->Joined);
    EXPECT_EQ(events[2]->Kind, 3);
    ExpectLinksConsistent(fill);

    // An overlap is cut back to the successor's begin.
    THEventListClass overlap;
    overlap.AddEvent(2, 0, At(8), At(9, 30), 0);
    overlap.AddEvent(2, 0, At(9), At(10), 0);
    overlap.FillGaps(0, Minute);
    EXPECT_DOUBLE_EQ(overlap.Head()->EndTime, At(9));
}

TEST(THEventListClass, FillGapsWithoutThresholdEnds)
{
    // A threshold of zero must not insert empty fillers without end.
    THEventListClass list;
    list.AddEvent(2, 0, At(8), At(9), 0);
    list.AddEvent(2, 0, At(9), At(10), 0);
    list.AddEvent(2, 0, At(11), At(12), 0);
    // Events that touch have a gap of zero, which is not below a threshold of zero. If that
    // counted as a gap to fill, every filler would touch its neighbours and call for another one.
    // Only 10:00–11:00 is filled, which makes four events.
    list.FillGaps(0, 0);
    EXPECT_EQ(list.GetCount(), 4);
    // Every ordering comparison with NaN is false, so a loop that relies on one to stop could run
    // on. The list is already without gaps here and must stay at four events.
    list.FillGaps(0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(list.GetCount(), 4);
}

TEST(THEventListClass, MergeEventsCrewRuleIsStrictOverFiveMinutes)
{
    const struct
    {
        const char *why;
        int pieceMinutes;
        bool team;
    } cases[] = {
        {"3 minutes alone", 3, true},
        {"exactly 5 minutes alone", 5, true},
        {"6 minutes alone", 6, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The piece without crew lies between two pieces with crew, and the third begins where it
        // ends, so all rows merge to 08:00–10:00. Up to 5 minutes alone leave the crew mark set; 6
        // minutes clear it for the whole event.
        THEventListClass list;
        list.AddEvent(3, 0, At(8), At(9), 0, {}, {}, true);
        list.AddEvent(3, 0, At(9), At(9, c.pieceMinutes), 0, {}, {}, false);
        list.AddEvent(3, 0, At(9, c.pieceMinutes), At(10), 0, {}, {}, true);
        // The arguments are: sum the values, apply the crew rule, and the largest gap that is
        // still joined.
        list.MergeEvents(false, true, Minute);
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.Head()->Team, c.team);
        EXPECT_DOUBLE_EQ(list.Head()->EndTime, At(10));
    }
    // Without the rule the crew mark of the first stays as it was.
    THEventListClass plain;
    plain.AddEvent(3, 0, At(8), At(9), 0, {}, {}, false);
    plain.AddEvent(3, 0, At(9), At(10), 0, {}, {}, true);
    plain.MergeEvents(false, false, Minute);
    EXPECT_FALSE(plain.Head()->Team);
}

TEST(THEventListClass, MergeEventsJoinsOnlyEqualKindsWithinTheGap)
{
    THEventListClass list;
    list.AddEvent(0, 1, At(8), At(9), 10);
    list.AddEvent(0, 2, At(9, 1), At(10), 5);  // gap of one minute: joined
    list.AddEvent(0, 4, At(10, 3), At(11), 1); // gap of three minutes: not joined
    list.AddEvent(2, 8, At(11), At(12), 1);    // other kind
    list.MergeEvents(false, false, 2 * Minute);
    auto events = Events(list);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_DOUBLE_EQ(events[0]->EndTime, At(10));
    EXPECT_EQ(events[0]->Kilometers, 10); // no summing
    ExpectLinksConsistent(list);
    // The wider limit now bridges the three minutes from 10:00 to 10:03. The sums are 10 + 1 = 11
    // kilometres and 1 + 4 = 5 for the counter: the 5 kilometres and counter 2 of the piece joined
    // earlier without summing are gone. The kind 2 event at 11:00 touches but stays separate.
    list.MergeEvents(true, false, 5 * Minute);
    events = Events(list);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Kilometers, 11);
    EXPECT_EQ(events[0]->Counter, 5);
}

TEST(THEventListClass, MergeEventsSumsDigitMarksCappedAtNine)
{
    THEventListClass list;
    list.AddEvent(2, 0, At(8), At(9), 0, QStringLiteral("0090"));
    list.AddEvent(2, 0, At(9), At(10), 0, QStringLiteral("0081"));
    list.MergeEvents(true, false, Minute);
    ASSERT_EQ(list.GetCount(), 1);
    // Digits are added place by place without a carry: 9 + 8 is capped at 9 and 0 + 1 gives 1,
    // hence 0091. The result is filled with zeros to 255 characters, 4 + 251.
    const QString expected = QStringLiteral("0091") + QString(251, QLatin1Char('0'));
    EXPECT_EQ(list.Head()->DigitMarks, expected);

    // Not digits count as zero; a 9 stays 9; an empty second text changes nothing.
    THEventListClass other;
    other.AddEvent(2, 0, At(8), At(9), 0, QStringLiteral("x95"));
    other.AddEvent(2, 0, At(9), At(10), 0, QStringLiteral("3a7"));
    other.AddEvent(2, 0, At(10), At(11), 0, QString());
    other.MergeEvents(true, false, Minute);
    // By place: x counts as 0, plus 3 is 3; 9 plus a (0) stays 9; 5 + 7 = 12 is capped at 9. The
    // fourth digit is already filling.
    EXPECT_EQ(other.Head()->DigitMarks.left(4), QStringLiteral("3990"));
    EXPECT_EQ(other.Head()->DigitMarks.size(), 255);
}

TEST(THEventListClass, MergeEventsKeepsTheSpecialEventOfTheJoinedPiece)
{
    THEventListClass list;
    list.AddEvent(0, 0, At(8), At(9), 0);
    list.AddEvent(0, 0, At(9), At(10), 0, {}, {}, false, 3, At(9, 30));
    // Even with summing off, the special code and time must pass to the surviving event, which had
    // none of its own. Otherwise the marker would vanish with the removed piece.
    list.MergeEvents(false, false, Minute);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Head()->SpecialCode, 3);
    EXPECT_DOUBLE_EQ(list.Head()->SpecialTime, At(9, 30));
}

TEST(THEventListClass, FerrySpanEndsAfterTwoInterruptionsOrAnHour)
{
    // Marker in rest, two work events of 20 minutes with rest between, a third interruption.
    THEventListClass list;
    list.AddEvent(0, 0, At(8), At(9), 0, {}, {}, false, 3, At(8, 30));
    list.AddEvent(2, 0, At(9), At(9, 20), 0);
    list.AddEvent(0, 0, At(9, 20), At(10), 0);
    list.AddEvent(2, 0, At(10), At(10, 20), 0);
    list.AddEvent(0, 0, At(10, 20), At(11), 0);
    list.AddEvent(2, 0, At(11), At(11, 20), 0);
    list.AddEvent(0, 0, At(11, 20), At(12), 0);
    // The span starts at 08:00, the begin of the marked rest, and not at the marker's 08:30. The
    // work events at 09:00 and 10:00, 40 minutes together, are bridged; the third one closes the
    // span at its begin, 11:00.
    list.BuildSpecialSpans();
    ASSERT_EQ(list.Spans().size(), 1u);
    EXPECT_EQ(list.Spans()[0].Kind, 3);
    EXPECT_DOUBLE_EQ(list.Spans()[0].StartTime, At(8));
    EXPECT_DOUBLE_EQ(list.Spans()[0].EndTime, At(11));

    THEventListClass single;
    single.AddEvent(0, 0, At(8), At(9), 0, {}, {}, false, 3, At(8, 30));
    // This single interruption lasts 70 minutes, so the span ends where it begins, at 09:00, and
    // the rest after it is not included.
    single.AddEvent(2, 0, At(9), At(10, 10), 0);
    single.AddEvent(0, 0, At(10, 10), At(11), 0);
    single.BuildSpecialSpans();
    ASSERT_EQ(single.Spans().size(), 1u);
    EXPECT_DOUBLE_EQ(single.Spans()[0].StartTime, At(8));
    EXPECT_DOUBLE_EQ(single.Spans()[0].EndTime, At(9));

    // Marker in a work event: the span begins with the next rest; over an hour opens none.
    THEventListClass work;
    work.AddEvent(2, 0, At(8), At(9), 0, {}, {}, false, 3, At(8, 40));
    work.AddEvent(0, 0, At(9), At(10), 0);
    // From this marker at 11:50 to the event's end at 13:00 it is 70 minutes, and no rest follows,
    // so the number of spans stays at one.
    work.AddEvent(2, 0, At(12), At(13), 0, {}, {}, false, 3, At(11, 50));
    work.BuildSpecialSpans();
    ASSERT_EQ(work.Spans().size(), 1u);
    EXPECT_DOUBLE_EQ(work.Spans()[0].StartTime, At(9));
    EXPECT_DOUBLE_EQ(work.Spans()[0].EndTime, At(10));
}

TEST(THEventListClass, OutOfScopeSpans)
{
    const double openEnd = EncodeDateTime(3999, 12, 31, 23, 59, 59);
    THEventListClass endOnly;
    endOnly.AddEvent(0, 0, At(6), At(8), 0);
    // Special code 2 ends an out-of-scope time and code 1 begins one; the derived span has kind 1
    // in both cases. With no begin given, the span reaches back to the begin of the first event,
    // 06:00.
    endOnly.AddEvent(2, 0, At(8), At(10), 0, {}, {}, false, 2, At(9));
    endOnly.BuildSpecialSpans();
    ASSERT_EQ(endOnly.Spans().size(), 1u);
    EXPECT_EQ(endOnly.Spans()[0].Kind, 1);
    EXPECT_DOUBLE_EQ(endOnly.Spans()[0].StartTime, At(6));
    EXPECT_DOUBLE_EQ(endOnly.Spans()[0].EndTime, At(9));

    THEventListClass beginOnly;
    beginOnly.AddEvent(2, 0, At(8), At(10), 0, {}, {}, false, 1, At(9));
    beginOnly.AddEvent(2, 0, At(10), At(11), 0);
    beginOnly.BuildSpecialSpans();
    ASSERT_EQ(beginOnly.Spans().size(), 1u);
    EXPECT_DOUBLE_EQ(beginOnly.Spans()[0].StartTime, At(9));
    // Without an end the span does not stop at the last event's 11:00 but runs to the last second
    // of the year 3999.
    EXPECT_DOUBLE_EQ(beginOnly.Spans()[0].EndTime, openEnd);

    // Begin and end pair up; a special time of 0 counts as none.
    THEventListClass both;
    both.AddEvent(2, 0, At(8), At(10), 0, {}, {}, false, 1, At(9));
    // This end mark without a time must be passed over and must not close the open span, so that
    // the one at 11:30 does.
    both.AddEvent(2, 0, At(10), At(11), 0, {}, {}, false, 2, 0);
    both.AddEvent(2, 0, At(11), At(12), 0, {}, {}, false, 2, At(11, 30));
    both.BuildSpecialSpans();
    ASSERT_EQ(both.Spans().size(), 1u);
    EXPECT_DOUBLE_EQ(both.Spans()[0].StartTime, At(9));
    EXPECT_DOUBLE_EQ(both.Spans()[0].EndTime, At(11, 30));
}

TEST(THEventListClass, FindEventAtByTimeOfDay)
{
    THEventListClass list;
    list.AddEvent(0, 1, At(22), At(26), 0); // over midnight
    list.AddEvent(2, 2, At(26), At(30), 0);
    // With false the full date and time are compared; with true only the time of day, so 23 * Hour
    // finds the event without its date. The first event then covers 22 to 26 hours, and a search
    // for 1 hour lies below its begin.
    EXPECT_EQ(list.FindEventAt(false, At(23))->Counter, 1);
    EXPECT_EQ(list.FindEventAt(false, At(27))->Counter, 2);
    EXPECT_EQ(list.FindEventAt(false, At(31)), nullptr);
    EXPECT_EQ(list.FindEventAt(true, 23 * Hour)->Counter, 1);
    EXPECT_EQ(list.FindEventAt(true, 3 * Hour)->Counter, 2);
    // frac(end) below frac(begin): the end counts on the next day.
    EXPECT_EQ(list.FindEventAt(true, 1 * Hour), nullptr);
    EXPECT_EQ(list.FindEventAt(true, 12 * Hour), nullptr);
}

TEST(THEventListClass, CursorsAreOnePerViewer)
{
    THEventListClass list;
    int a = 0;
    int b = 0;
    // The address alone identifies a viewer; the integers are never read. The empty handler means
    // that this viewer has a cursor but is not told of changes.
    list.AddClient(&a, {});
    list.AddClient(&b, {});
    list.AddEvent(0, 1, At(8), At(9), 0, {}, QStringLiteral("B-X 1"));
    list.AddEvent(2, 2, At(9), At(10), 0);
    list.First(&a);
    list.Last(&b);
    THSEvent e;
    // Next copies the event at the cursor into the record and then moves on, so the first call
    // after First gives the first event. Prior works the same way backwards from Last.
    ASSERT_TRUE(list.Next(&a, e));
    EXPECT_EQ(e.Counter, 1);
    EXPECT_EQ(e.Vehicle, QStringLiteral("B-X 1"));
    ASSERT_TRUE(list.Prior(&b, e));
    EXPECT_EQ(e.Counter, 2);
    ASSERT_TRUE(list.Next(&a, e));
    EXPECT_EQ(e.Counter, 2);
    // Past the end: false, the record unchanged.
    e.Counter = 77;
    EXPECT_FALSE(list.Next(&a, e));
    EXPECT_EQ(e.Counter, 77);
    // Unknown owners do nothing.
    int none = 0;
    EXPECT_FALSE(list.Next(&none, e));
    EXPECT_EQ(list.SetCursor(&none, list.Head()), nullptr);
    EXPECT_EQ(list.GetCursor(&none), nullptr);
    EXPECT_EQ(list.SetCursor(&a, list.Head()), list.Head());
    EXPECT_EQ(list.GetCursor(&a), list.Head());

    // Deleting the event under a cursor moves the cursor on; clearing empties every cursor.
    list.DeleteEventAt(At(8, 30));
    EXPECT_EQ(list.GetCursor(&a), list.Head());
    EXPECT_EQ(list.Head()->Counter, 2);
    EXPECT_EQ(list.Head()->Prior, nullptr);
    list.DeleteEventAt(At(20)); // no event there
    EXPECT_EQ(list.GetCount(), 1);
    list.ClearEvents();
    EXPECT_EQ(list.GetCursor(&a), nullptr);
    EXPECT_EQ(list.GetCursor(&b), nullptr);
    list.RemoveClient(&a);
    EXPECT_EQ(list.ClientCount(), 1);
}

TEST(THEventListClass, NotifySkipsTheSenderAndViewersWithoutHandler)
{
    THEventListClass list;
    int a = 0;
    int b = 0;
    int c = 0;
    std::vector<std::pair<char, int>> calls;
    list.AddClient(&a, [&calls](int code) { calls.emplace_back('a', code); });
    list.AddClient(&b, [&calls](int code) { calls.emplace_back('b', code); });
    list.AddClient(&c, {});
    list.AddClient(nullptr, {});
    list.Notify(&a, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair('b', 1));
    // A handler that removes its own viewer while being told.
    list.AddClient(&c, [&list, &c](int) { list.RemoveClient(&c); });
    // A null sender skips nobody, so a and b are told once more and the calls rise from 1 to 3.
    // The handler of c changes the set of viewers during the round, which must not upset the
    // notification.
    list.Notify(nullptr, 0);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(THEventListClass, AppendingInOrderAndAddingOutOfOrderAgree)
{
    // The same events added in time order and shuffled end in the same order of begins.
    THEventListClass ordered;
    THEventListClass shuffled;
    std::vector<int> begins;
    for (int i = 0; i < 200; ++i)
        begins.push_back((i * 37) % 200);
    for (int i = 0; i < 200; ++i)
        ordered.AddEvent(0, i, Day + i * Minute, Day + (i + 1) * Minute, 0);
    for (int b : begins)
        shuffled.AddEvent(0, b, Day + b * Minute, Day + (b + 1) * Minute, 0);
    const auto x = Events(ordered);
    const auto y = Events(shuffled);
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(x[i]->Counter, y[i]->Counter);
    // Times changed in place: an added event goes behind the last event before the first one
    // that begins later, as the walk from the head finds it.
    THSEvent *moved = ordered.Head()->Next->Next;
    moved->StartTime = Day + 250 * Minute;
    // Times written directly into an event bypass the list, so it has to be told before the next
    // insertion. The third event now begins at minute 250 but keeps its place in the chain.
    // Looking only at the last event, minute 199, would append minute 210 at the end; the walk
    // stops in front of the moved event, behind counter 1.
    ordered.TimesChanged();
    const THSEvent *added = ordered.AddEvent(0, -1, Day + 210 * Minute, Day + 211 * Minute, 0);
    EXPECT_EQ(added->Next, moved);
    EXPECT_EQ(added->Prior->Counter, 1);
    // A begin that is not a number does not crash the order.
    ordered.AddEvent(0, -2, std::nan(""), Day, 0);
    ordered.AddEvent(0, -3, Day + 1000 * Minute, Day + 1001 * Minute, 0);
    // The 200 ordered events, the one at minute 210 and the two added last make 203. The event
    // whose begin is NaN is kept, and the links must still agree although it has no defined place
    // in time.
    EXPECT_EQ(ordered.GetCount(), 203);
    ExpectLinksConsistent(ordered);
}
