/*
 * Keeps timed events in a doubly linked list sorted by begin, and owns and frees them. AddEvent
 * links events in, FillGaps and MergeEvents reshape the list in place, and BuildSpecialSpans
 * derives separate spans that stay as built until its next call or Clear. The flag m_ordered lets
 * AddEvent append without a walk; CheckOrder works it out again from the links. Viewers are found
 * by an owner key and hold one cursor each, which Unlink moves off an event before that event is
 * freed.
 */
#include "timeray_events.h"

#include "activitycode.h"
#include "tu_hlib.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

// Times are doubles counted in days, so limits are fractions of a day: 6 hours is 0.25, and
// differences of two times compare directly with these constants.
constexpr double OneHour = 1.0 / 24.0;
constexpr double FiveMinutes = 5.0 / 1440.0;
constexpr double OneMs = 1.0 / 86400000.0;
// A ferry/train span ends with more than this many work or driving interruptions ...
constexpr int FerryMaxInterruptions = 2;
// ... or more than this much work and driving in total.
constexpr double FerryMaxWork = OneHour;
constexpr int DigitMarksLength = 255;

// Uses floor rather than truncation, so the result is in 0 up to below 1 for negative times too:
// -0.25 gives 0.75.
double Frac(double t)
{
    return t - std::floor(t);
}

// The index must lie inside the text. A character other than 0 to 9 counts as 0, so stray
// characters add nothing to a sum.
int DigitAt(const QString &text, int i)
{
    const QChar c = text.at(i);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

/** C's marks plus N's, position by position, each capped at 9 (both padded to 255). */
void SumDigitMarks(QString &target, QString source)
{
    // An empty source leaves the target as it is, without even padding it. Otherwise zeros go on
    // at the right, so existing positions keep their meaning: "29" plus "35" becomes "59" and then
    // zeros, as the 9 is already at the cap.
    if (source.isEmpty())
        return;
    if (target.size() < DigitMarksLength)
        target += QString(DigitMarksLength - target.size(), QLatin1Char('0'));
    if (source.size() < DigitMarksLength)
        source += QString(DigitMarksLength - source.size(), QLatin1Char('0'));
    for (int i = 0; i < source.size(); ++i) {
        const int add = DigitAt(source, i);
        // Reached when the source is longer than the padded target; the target then grows by one
        // position per step, so the index below stays valid.
        if (i >= target.size())
            target += QLatin1Char('0');
        const int have = DigitAt(target, i);
        if (have < 9 && add > 0)
            target[i] = QLatin1Char(char('0' + std::min(have + add, 9)));
    }
}

} // namespace

TDateTime HSOpenEnd()
{
    return EncodeDateTime(3999, 12, 31, 23, 59, 59);
}

std::uint64_t RandomId64()
{
    // Two separate statements fix which draw becomes the high half; within one expression the
    // order of the calls would be unspecified. The 64-bit type is needed for the shift by 32.
    const std::uint64_t high = QRandomGenerator::global()->generate();
    const std::uint64_t low = QRandomGenerator::global()->generate();
    return (high << 32) | low;
}

THEventListClass::THEventListClass(const void *owner) : m_owner(owner) {}

THEventListClass::~THEventListClass()
{
    Clear();
    m_clients.clear();
}

// The list is the owner of its linked events: they are created and freed only here.
THSEvent *THEventListClass::AddEvent(int kind, int counter, TDateTime begin, TDateTime end,
                                     double kilometers, const QString &digitMarks,
                                     const QString &vehicle, bool team, int specialCode,
                                     TDateTime specialTime, bool join, const THSPosition *position1,
                                     const THSPosition *position2, const THSPosition *position3)
{
    if (kind >= 10)
        return nullptr;
    auto *e = new THSEvent;
    e->StartTime = begin;
    e->EndTime = end;
    e->Kind = kind;
    e->Kilometers = kilometers;
    e->Counter = counter;
    e->DigitMarks = digitMarks;
    e->Vehicle = vehicle;
    e->Team = team;
    e->SpecialCode = specialCode;
    e->SpecialTime = specialTime;
    if (position1)
        e->Position1 = *position1;
    if (position2)
        e->Position2 = *position2;
    if (position3)
        e->Position3 = *position3;

    // The first event has no neighbour, so Joined stays false whatever was asked for. It also
    // restarts the order flag: a NaN begin compares false with everything and cannot count as
    // ordered.
    if (!m_head) {
        m_head = m_tail = e;
        m_ordered = !std::isnan(begin);
        return e;
    }
    if (std::isnan(begin))
        m_ordered = false;
    // Strictly later, so an event with the same begin as the head goes behind it. A NaN begin
    // fails this test as well and ends up at the tail.
    if (m_head->StartTime > begin) {
        // Without exact equality no joining; a new head is never joined itself.
        if (end == m_head->StartTime)
            m_head->Joined = join && m_head->Kind == kind;
        e->Next = m_head;
        m_head->Prior = e;
        m_head = e;
        return e;
    }
    // Walk from the head while the next event does not begin later. In a list whose begins
    // are known to be in order that walk ends at the tail when the tail does not begin later,
    // so appending in time order does not walk at all.
    THSEvent *p = m_head;
    if (m_ordered && !(m_tail->StartTime > begin))
        p = m_tail;
    else
        while (p->Next && !(p->Next->StartTime > begin))
            p = p->Next;
    // Joined needs the same kind and an end that equals the begin exactly. The new event is tested
    // against its predecessor and the successor against the new event, since an insert in the
    // middle can touch both.
    e->Joined = begin == p->EndTime && join && p->Kind == kind;
    THSEvent *n = p->Next;
    if (n && n->StartTime == end)
        n->Joined = join && n->Kind == kind;
    e->Prior = p;
    e->Next = n;
    p->Next = e;
    if (n)
        n->Prior = e;
    else
        m_tail = e;
    return e;
}

// Takes the event out of the links but does not free it; the callers delete it afterwards. Cursors
// must move first, while event->Next is still set; on the last event they become null. The order
// flag can stay, as removing an event cannot disorder the rest.
void THEventListClass::Unlink(THSEvent *event)
{
    for (auto &client : m_clients)
        if (client->Cursor == event)
            client->Cursor = event->Next;
    if (event->Prior)
        event->Prior->Next = event->Next;
    else
        m_head = event->Next;
    if (event->Next)
        event->Next->Prior = event->Prior;
    else
        m_tail = event->Prior;
    event->Next = event->Prior = nullptr;
}

void THEventListClass::DeleteEventAt(TDateTime time)
{
    // Both ends count as inside. With events 8:00-9:00 and 9:00-10:00, the time 9:00 removes the
    // earlier one, and only that one.
    for (THSEvent *e = m_head; e; e = e->Next)
        if (e->StartTime <= time && time <= e->EndTime) {
            Unlink(e);
            delete e;
            return;
        }
}

void THEventListClass::DeleteEvent(THSEvent *event)
{
    // Compares pointers along the list before touching the event, so null or a pointer that is not
    // in this list changes nothing.
    for (THSEvent *e = m_head; e; e = e->Next)
        if (e == event) {
            Unlink(e);
            delete e;
            return;
        }
}

THSEvent *THEventListClass::FindEventAt(bool byTimeOfDay, TDateTime time) const
{
    for (THSEvent *e = m_head; e; e = e->Next) {
        if (!byTimeOfDay) {
            if (e->StartTime <= time && time <= e->EndTime)
                return e;
            continue;
        }
        const double b = Frac(e->StartTime);
        double f = Frac(e->EndTime);
        // An end of day smaller than the begin means the event runs past midnight. 22:00-02:00
        // gives about 0.917 and 0.083, the end becomes 1.083, and 23:00 (0.958) is found.
        if (f < b)
            f += 1;
        if (b <= time && time <= f)
            return e;
    }
    return nullptr;
}

void THEventListClass::FillGaps(int fillerKind, double threshold)
{
    // A threshold of 0 would put an empty filler between touching events.
    if (!(threshold > 0))
        threshold = OneMs;
    THSEvent *c = m_head;
    while (c && c->Next) {
        THSEvent *n = c->Next;
        // Overlaps give a negative gap and take this branch too, so the earlier event is cut back:
        // 8:00-10:00 before 9:00-11:00 becomes 8:00-9:00.
        if (n->StartTime - c->EndTime < threshold) {
            c->EndTime = n->StartTime;
            c = n;
            continue;
        }
        auto *filler = new THSEvent;
        filler->StartTime = c->EndTime;
        filler->EndTime = n->StartTime;
        filler->Kind = fillerKind;
        filler->Prior = c;
        filler->Next = n;
        c->Next = filler;
        n->Prior = filler;
        // The filler ends exactly where n begins, so the next round sees a gap of 0, which is
        // below the threshold, and moves on to n. Fillers go only between two events, so head and
        // tail stay valid.
        c = filler;
    }
    CheckOrder();
}

// Not just a count: it also checks the order again, which can bring back the quick append after
// TimesChanged. Count() returns the number stored here, so it does not follow later inserts or
// deletes until the next call.
int THEventListClass::GetCount()
{
    int n = 0;
    for (const THSEvent *e = m_head; e; e = e->Next)
        ++n;
    m_count = n;
    CheckOrder();
    return n;
}

void THEventListClass::CheckOrder()
{
    m_ordered = true;
    // Equal begins are in order. One NaN begin is enough to clear the flag, because comparisons
    // with its neighbours would not reveal it.
    for (const THSEvent *e = m_head; e; e = e->Next)
        if (std::isnan(e->StartTime) || (e->Next && e->Next->StartTime < e->StartTime)) {
            m_ordered = false;
            return;
        }
}

void THEventListClass::MergeEvents(bool sumValues, bool crewRule, double largestGap)
{
    THSEvent *c = m_head;
    while (c && c->Next) {
        THSEvent *n = c->Next;
        // Written as a negated comparison so that a NaN gap keeps the events apart. Overlapping
        // events of one kind have a negative gap and are joined when largestGap is 0 or more.
        if (c->Kind != n->Kind || !(n->StartTime - c->EndTime <= largestGap)) {
            c = n;
            continue;
        }
        if (crewRule) {
            // Must run before c takes over the end of n, as it measures each piece by its own
            // length. 10 minutes without crew plus 30 with crew gives no crew mark; 3 minutes
            // without plus 30 with keeps it.
            if ((!c->Team && c->EndTime - c->StartTime > FiveMinutes) ||
                (!n->Team && n->EndTime - n->StartTime > FiveMinutes)) {
                c->Team = false;
                n->Team = false;
            }
            c->Team = c->Team || n->Team;
        }
        // The special event of the piece joined away travels with the joined event, with or
        // without the crew rule: otherwise its ferry or out-of-scope span would be lost.
        if (c->SpecialCode == 0) {
            c->SpecialCode = n->SpecialCode;
            c->SpecialTime = n->SpecialTime;
        }
        c->EndTime = n->EndTime;
        if (sumValues) {
            c->Kilometers += n->Kilometers;
            c->Counter += n->Counter;
            SumDigitMarks(c->DigitMarks, n->DigitMarks);
        }
        // c is not advanced after a join, so a whole run of one kind collapses into its first
        // event. Cursors on n move to the event after it.
        Unlink(n);
        delete n;
    }
}

void THEventListClass::BuildSpecialSpans()
{
    m_spans.clear();
    bool outOpen = false;
    THSSpan out{0, 0, 1};
    bool ferryOpen = false;
    bool ferryBeginSet = false;
    THSSpan ferry{0, 0, 3};
    double work = 0;
    int interruptions = 0;
    // Stores the span only if a rest or availability has set its begin, then resets the counters
    // for the next one. Work that ends a span is not part of it, since only resting events move
    // its end.
    const auto closeFerry = [&] {
        if (ferryBeginSet)
            m_spans.push_front(ferry);
        ferryOpen = false;
        ferryBeginSet = false;
        work = 0;
        interruptions = 0;
    };
    const TDateTime firstBegin = m_head ? m_head->StartTime : 0;
    for (const THSEvent *e = m_head; e; e = e->Next) {
        const bool working = e->Kind == ActivityCode::Work || e->Kind == ActivityCode::Driving;
        const bool resting = e->Kind == ActivityCode::Rest || e->Kind == ActivityCode::Availability;
        // Runs before the switch on the special code, so the event that opens a ferry span is not
        // counted twice, and one that closes a span can open a new one through its own code 3.
        if (ferryOpen) {
            if (working) {
                work += e->EndTime - e->StartTime;
                ++interruptions;
                if (interruptions > FerryMaxInterruptions || work > FerryMaxWork)
                    closeFerry();
            } else if (resting) {
                if (!ferryBeginSet) {
                    ferry.StartTime = e->StartTime;
                    ferryBeginSet = true;
                }
                ferry.EndTime = e->EndTime;
            }
        }
        if (!(e->SpecialTime > 0))
            continue;
        switch (e->SpecialCode) {
        case 1:
            if (!outOpen) {
                outOpen = true;
                out.StartTime = e->SpecialTime;
            }
            break;
        case 2:
            // An end without a begin means the out-of-scope time was already running, so the span
            // starts with the first event of the list.
            if (!outOpen)
                out.StartTime = firstBegin;
            out.EndTime = e->SpecialTime;
            m_spans.push_front(out);
            outOpen = false;
            break;
        case 3:
            if (ferryOpen)
                break;
            if (working) {
                // Only the part after the special time counts. Code 3 at 10:00 in a drive until
                // 10:40 uses 40 of the 60 minutes and one of the two interruptions; a drive until
                // 11:30 exceeds the hour and opens nothing.
                work = e->EndTime - e->SpecialTime;
                interruptions = 0;
                if (work > FerryMaxWork) {
                    work = 0;
                } else {
                    ferryOpen = true;
                    ferryBeginSet = false;
                    interruptions = 1;
                }
            } else if (resting) {
                ferryOpen = true;
                ferryBeginSet = true;
                ferry.StartTime = e->StartTime;
                ferry.EndTime = e->EndTime;
                work = 0;
                interruptions = 0;
            }
            break;
        default:
            break;
        }
    }
    if (ferryOpen)
        closeFerry();
    if (outOpen) {
        out.EndTime = HSOpenEnd();
        m_spans.push_front(out);
    }
}

void THEventListClass::ClearEvents()
{
    // Cursors point into the events, so they are emptied before the first delete. The spans hold
    // copies of times and remain; Clear removes them as well.
    for (auto &client : m_clients)
        client->Cursor = nullptr;
    THSEvent *e = m_head;
    while (e) {
        THSEvent *next = e->Next;
        delete e;
        e = next;
    }
    m_head = m_tail = nullptr;
    m_ordered = true;
}

void THEventListClass::Clear()
{
    ClearEvents();
    m_spans.clear();
}

// The cursor starts empty, so First, Last or SetCursor has to come before Next or Prior. The
// returned pointer stays valid when other viewers come and go, because the vector moves only the
// owning pointers.
THSClient *THEventListClass::AddClient(const void *owner, THSNotifyEvent onNotify)
{
    auto client = std::make_unique<THSClient>();
    client->Owner = owner;
    client->OnNotify = std::move(onNotify);
    THSClient *result = client.get();
    m_clients.insert(m_clients.begin(), std::move(client));
    return result;
}

void THEventListClass::RemoveClient(const void *owner)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [owner](const auto &c) { return c->Owner == owner; });
    if (it != m_clients.end())
        m_clients.erase(it);
}

// The sender is matched by owner key, so a null sender skips the viewers registered without an
// owner.
void THEventListClass::Notify(const void *sender, int code)
{
    // A handler may add or remove viewers: call from a copy.
    std::vector<std::pair<const void *, THSNotifyEvent>> targets;
    for (const auto &c : m_clients)
        if (c->Owner != sender && c->OnNotify)
            targets.emplace_back(c->Owner, c->OnNotify);
    for (const auto &t : targets)
        t.second(code);
}

// The newest record comes first, so if one owner was added twice, its later record is found.
THSClient *THEventListClass::FindClient(const void *owner) const
{
    for (const auto &c : m_clients)
        if (c->Owner == owner)
            return c.get();
    return nullptr;
}

THSEvent *THEventListClass::GetCursor(const void *owner) const
{
    const THSClient *c = FindClient(owner);
    return c ? c->Cursor : nullptr;
}

// The event should belong to this list: a cursor is moved away only when its event is unlinked
// here. An unknown owner gives null.
THSEvent *THEventListClass::SetCursor(const void *owner, THSEvent *event)
{
    THSClient *c = FindClient(owner);
    if (!c)
        return nullptr;
    c->Cursor = event;
    return event;
}

void THEventListClass::First(const void *owner)
{
    if (THSClient *c = FindClient(owner))
        c->Cursor = m_head;
}

void THEventListClass::Last(const void *owner)
{
    if (THSClient *c = FindClient(owner))
        c->Cursor = m_tail;
}

bool THEventListClass::Next(const void *owner, THSEvent &event)
{
    THSClient *c = FindClient(owner);
    if (!c || !c->Cursor)
        return false;
    // The copy is taken before the cursor moves. Once past the last event the cursor is null, and
    // Prior then returns false too until the cursor is set again.
    event = *c->Cursor;
    c->Cursor = c->Cursor->Next;
    return true;
}

bool THEventListClass::Prior(const void *owner, THSEvent &event)
{
    THSClient *c = FindClient(owner);
    if (!c || !c->Cursor)
        return false;
    event = *c->Cursor;
    c->Cursor = c->Cursor->Prior;
    return true;
}
