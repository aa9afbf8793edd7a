/*
 * Keeps events in begin order and answers which of them can touch a given time. Adding, inserting
 * and deleting only set m_dirty; the index and time lookups go through EnsureSorted, which sorts
 * first and then derives the running maximum of the end times and the marker index from the sorted
 * items. Code that changes an event's times in place must mark the list dirty, or the searches run
 * on stale data. Two further passes rewrite the content by joining neighbouring periods and by
 * pairing begin and end markers, and a generator fills the list with random events through Add.
 */
#include "C2001C.h"

#include "activitycode.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

constexpr double OneMinute = 1.0 / 1440.0;

// A NaN compares false with everything, which would break the strict ordering that std::sort and
// the binary searches need.
bool FiniteTimes(const TTBEvent &e)
{
    return std::isfinite(e.StartTime) && std::isfinite(e.EndTime);
}

// The special-event types that the marker index follows: out-of-scope begin and end, ferry.
bool IsMarkerType(std::int32_t type)
{
    return type == 1 || type == 2 || type == 3;
}

// One step of a bounded walk: a draw in [0, 1) moves the value by -50 to +50, rounded and held
// within 0 to 3000. From 100, a draw of 0.25 gives 75.
double RandomWalk(double v, const tTBEventList::TRandom &random)
{
    return std::clamp(std::round(v - 50 + random() * 100), 0.0, 3000.0);
}

// The special-event table's types, in row order (shared with the views).
constexpr std::int32_t SpecialTypes[8] = {1, 2, 3, 10, 15, 20, 100, 1999};

} // namespace

// ---------------------------------------------------------------------------------------------
// TTBEvent
// ---------------------------------------------------------------------------------------------

TTBEvent::TTBEvent(bool setDefaults)
{
    if (setDefaults)
        Clear();
    // Must follow Clear, which sets the identity to 0.
    Id = NewId();
}

// Joins two 32-bit draws into one 64-bit value and draws again on 0, the value that Clear uses for
// no identity.
std::uint64_t TTBEvent::NewId()
{
    std::uint64_t id = 0;
    while (id == 0) {
        const std::uint64_t high = QRandomGenerator::global()->generate();
        const std::uint64_t low = QRandomGenerator::global()->generate();
        id = (high << 32) | low;
    }
    return id;
}

void TTBEvent::Clear()
{
    StartTime = -1.0;
    EndTime = -1.0;
    EventType = -1;
    Activity = -1;
    Kilometers = 0;
    Position1 = Position2 = Position3 = {};
    Team = false;
    InfoCode = 0;
    Info.clear();
    Vehicle.clear();
    Driver.clear();
    InfoTime = -1.0;
    Counter = 0;
    Flags = 0;
    Id = 0;
}

// Leaves Id untouched, so the target stays the same event for FindById and for the marker index.
// Without withStart the target also keeps its own begin.
void TTBEvent::Assign(const TTBEvent &source, bool withStart)
{
    if (&source == this)
        return;
    if (withStart)
        StartTime = source.StartTime;
    EndTime = source.EndTime;
    EventType = source.EventType;
    Activity = source.Activity;
    Kilometers = source.Kilometers;
    Position1 = source.Position1;
    Position2 = source.Position2;
    Position3 = source.Position3;
    Team = source.Team;
    InfoCode = source.InfoCode;
    Info = source.Info;
    Vehicle = source.Vehicle;
    Driver = source.Driver;
    InfoTime = source.InfoTime;
    Counter = source.Counter;
    Flags = source.Flags;
}

// The constructor draws the new identity and Assign does not overwrite it, so the copy differs
// from its source in Id alone.
std::unique_ptr<TTBEvent> TTBEvent::Clone() const
{
    auto copy = std::make_unique<TTBEvent>(true);
    copy->Assign(*this, true);
    return copy;
}

// ---------------------------------------------------------------------------------------------
// tTBEventList
// ---------------------------------------------------------------------------------------------

tTBEventList::tTBEventList() = default;
tTBEventList::~tTBEventList() = default;

bool tTBEventList::Add(std::unique_ptr<TTBEvent> event)
{
    // A refused event is destroyed on return, because the parameter owns it.
    if (!event || !FiniteTimes(*event))
        return false;
    m_items.push_back(std::move(event));
    m_dirty = true;
    return true;
}

bool tTBEventList::Insert(int index, std::unique_ptr<TTBEvent> event)
{
    if (!event || !FiniteTimes(*event))
        return false;
    // The position holds only until the next sort, which orders by begin time whatever index was
    // given.
    index = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, std::move(event));
    m_dirty = true;
    return true;
}

// Does not sort first, so the index counts in the order held at the moment of the call. The event
// is freed, and pointers to it end here.
void tTBEventList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    m_dirty = true;
}

void tTBEventList::Clear()
{
    m_items.clear();
    m_dirty = true;
}

TTBEvent *tTBEventList::GetItem(int index)
{
    EnsureSorted();
    if (index < 0 || index >= Count())
        return nullptr;
    // The pointer outlives later sorting, since sorting moves the owning pointers and not the
    // events themselves.
    return m_items[std::size_t(index)].get();
}

void tTBEventList::EnsureSorted()
{
    if (!m_dirty)
        return;
    // Events with the same begin may come out in any order, as std::sort is not stable.
    std::sort(m_items.begin(), m_items.end(),
              [](const auto &a, const auto &b) { return a->StartTime < b->StartTime; });
    m_dirty = false;
    // Each entry is the latest end seen so far: ends 5, 3, 8 give 5, 5, 8. The values never fall,
    // which is what lets FindFirstAt search them in halves.
    m_maxEnd.resize(m_items.size());
    double maxEnd = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        maxEnd = std::max(maxEnd, m_items[i]->EndTime);
        m_maxEnd[i] = maxEnd;
    }
    RebuildBlocks();
}

// Needs sorted items. Finds the first begin not before t, limited to the last index: with begins
// 1, 3, 3, 7 a t of 3 gives index 1 and a t of 8 gives index 3.
int tTBEventList::LowerBound(TDateTime t) const
{
    int lo = 0;
    int hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (m_items[std::size_t(mid)]->StartTime < t)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return std::min(lo, Count() - 1);
}

int tTBEventList::FindLastAt(TDateTime t)
{
    EnsureSorted();
    if (m_items.empty())
        return -1;
    return LowerBound(t);
}

int tTBEventList::FindFirstAt(TDateTime t)
{
    EnsureSorted();
    if (m_items.empty())
        return -1;
    // Later events begin after this one, so the search can stop here. Example: events 0 to 10, 1
    // to 1.5 and 2 to 2.5 with t = 5 give bound 2, and the running maximum 10, 10, 10 leads to
    // index 0, the long event.
    const int bound = LowerBound(t);
    // The smallest index up to the bound whose end reaches t: the first place where the running
    // maximum of the ends reaches t (the walk down to index 0 of the plain search, in log time).
    const auto first = std::lower_bound(m_maxEnd.begin(), m_maxEnd.begin() + bound + 1, t);
    const int index = int(first - m_maxEnd.begin());
    // When no end up to the bound reaches t, the search stops one past the bound and the bound
    // itself is the answer.
    return index <= bound ? index : bound;
}

int tTBEventList::FindById(std::uint64_t id)
{
    EnsureSorted();
    for (int i = Count() - 1; i >= 0; --i)
        if (m_items[std::size_t(i)]->Id == id)
            return i;
    return -1;
}

int tTBEventList::FindBlockById(std::uint64_t id)
{
    EnsureSorted();
    for (int i = int(m_blocks.size()) - 1; i >= 0; --i)
        if (m_blocks[std::size_t(i)].Id == id)
            return i;
    return -1;
}

// The reference shows new content after the next rebuild, so indexes into it should not be kept
// across changes.
const std::vector<TTBBlock> &tTBEventList::Blocks()
{
    EnsureSorted();
    return m_blocks;
}

// Runs inside EnsureSorted after the dirty flag is cleared, and so reads m_items directly. The
// first loop spares lists without markers the second one.
void tTBEventList::RebuildBlocks()
{
    m_blocks.clear();
    bool any = false;
    for (const auto &e : m_items)
        any = any || IsMarkerType(e->EventType);
    if (!any)
        return;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const TTBEvent &e = *m_items[i];
        if (!IsMarkerType(e.EventType))
            continue;
        AddBlock(e.StartTime, e.EventType);
        // An out-of-scope event with a length also marks its end, as type 2. A ferry marks only
        // its begin.
        if ((e.EventType == 1 || e.EventType == 2) && e.StartTime < e.EndTime)
            AddBlock(e.EndTime, 2);
    }
}

void tTBEventList::AddBlock(double t, std::int32_t type)
{
    // The first activity period in time order that begins at or before t and ends at or after t.
    const TTBEvent *found = nullptr;
    for (const auto &e : m_items) {
        if (e->EventType != 0)
            continue;
        // Items are in begin order, so no later period can contain t.
        if (e->StartTime > t)
            break;
        if (t <= e->EndTime) {
            found = e.get();
            break;
        }
    }
    if (!found)
        return;
    // The first marker added for a period wins; a marker outside every activity period has been
    // dropped above.
    for (const TTBBlock &b : m_blocks)
        if (b.Id == found->Id)
            return;
    m_blocks.push_back({t, type, found->Id});
}

void tTBEventList::AddViewer(const void *viewer)
{
    // The pointer is only compared, never followed, and a view registered twice counts once.
    if (std::find(m_viewers.begin(), m_viewers.end(), viewer) == m_viewers.end())
        m_viewers.push_back(viewer);
}

int tTBEventList::RemoveViewer(const void *viewer)
{
    m_viewers.erase(std::remove(m_viewers.begin(), m_viewers.end(), viewer), m_viewers.end());
    return int(m_viewers.size());
}

// Works on neighbours in time order, so the list is sorted before and, since the ends have
// changed, again after the pass.
void tTBEventList::JoinEvents(bool sumValues, bool teamRule, double maxGap)
{
    EnsureSorted();
    if (m_items.size() < 2)
        return;
    // One pass that keeps the joined event at `kept` and moves the survivors forward, instead
    // of deleting from the middle of the list for every join.
    bool crewLock = false;
    std::size_t kept = 0;
    for (std::size_t next = 1; next < m_items.size(); ++next) {
        TTBEvent &a = *m_items[kept];
        TTBEvent &b = *m_items[next];
        // The crew lock lasts for one calendar day; the whole part of a time is its day.
        if (std::floor(a.StartTime) != std::floor(b.StartTime))
            crewLock = false;
        // Overlapping periods have a negative gap and pass the test too. Any special event between
        // two periods keeps them apart.
        const bool join = a.EventType == 0 && b.EventType == 0 && a.Activity == b.Activity &&
                          a.Flags == b.Flags && b.StartTime - a.EndTime <= maxGap;
        if (!join) {
            ++kept;
            // The slots differ only once a join has left a gap behind the kept event.
            if (kept != next)
                m_items[kept] = std::move(m_items[next]);
            continue;
        }
        a.EndTime = b.EndTime;
        if (sumValues) {
            a.Kilometers += b.Kilometers;
            a.Counter += b.Counter;
        }
        if (teamRule) {
            // A crew period keeps its mark over short pieces without crew; more than 5 minutes
            // without crew end it for the rest of the day.
            if (a.Team && !b.Team) {
                // With crew marked, a 3-minute piece without crew leaves the mark, while a
                // 6-minute piece removes it from the whole joined period and sets the lock.
                if (b.EndTime - b.StartTime > 5 * OneMinute) {
                    a.Team = false;
                    crewLock = true;
                }
            } else if (!crewLock) {
                a.Team = b.Team;
            }
        }
        // Frees the absorbed event; its empty slot is refilled by a later survivor or cut off by
        // the resize.
        m_items[next].reset();
    }
    m_items.resize(kept + 1);
    m_dirty = true;
    EnsureSorted();
}

void tTBEventList::PairOutOfScope()
{
    EnsureSorted();
    int open = -1;
    for (int i = 0; i < Count(); ++i) {
        TTBEvent &e = *m_items[std::size_t(i)];
        if (e.EventType == 1) {
            // A second begin before any end replaces the first, which then keeps its own end time.
            open = i;
        } else if (e.EventType == 2 && open >= 0) {
            // The end is copied before the erase frees the event. The open index lies before i, so
            // the erase does not shift it.
            m_items[std::size_t(open)]->EndTime = e.EndTime;
            m_items.erase(m_items.begin() + i);
            --i;
            open = -1;
        }
    }
    m_dirty = true;
    EnsureSorted();
}

void tTBEventList::FillDemoData(TDateTime from, TDateTime to, int blockCount, int maxSlices,
                                const std::vector<int> &violationNumbers, int shiftCount,
                                int violationCount, const TRandom &randomIn)
{
    const TRandom random =
        randomIn ? randomIn : TRandom([] { return QRandomGenerator::global()->generateDouble(); });
    // Gives 0 to below - 1; the upper limit also covers a source that returns exactly 1.
    const auto randomInt = [&](int below) {
        return below <= 0 ? 0 : std::min(below - 1, int(random() * below));
    };
    Clear();
    const double span = to - from;
    // The old content is already gone, so an unusable range leaves an empty list.
    if (!(span > 0) || !std::isfinite(span) || blockCount <= 0)
        return;
    const double blockLength = span / blockCount;
    double altitude = RandomWalk(100, random);
    double t = from;
    int previousActivity = -1;
    for (int block = 0; block < blockCount; ++block) {
        const QString vehicle = QString::asprintf("F-DB%4d", randomInt(10000));
        // A block lasts 0 to 2 block lengths, one on average, so the blocks fill the range only
        // roughly and may pass its end.
        const double blockEnd = t + (2.0 * randomInt(10000) / 10000.0) * blockLength;
        const int slices = randomInt(std::max(1, maxSlices)) + 2;
        const double sliceLength = (blockEnd - t) / slices;
        int activity = randomInt(5);
        while (activity == previousActivity)
            activity = randomInt(5);
        previousActivity = activity;
        double speedFactor = random() * 120;
        if (activity != ActivityCode::Driving)
            speedFactor *= 0.05;
        const bool added = random() < 0.5;
        const bool changed = random() < 0.5;
        if (!(sliceLength > 0))
            continue;
        while (t < blockEnd) {
            auto e = std::make_unique<TTBEvent>();
            e->EventType = 0;
            e->Activity = activity;
            e->StartTime = t;
            t += sliceLength;
            e->EndTime = t;
            // Speed times hours: a speed factor of 60 over 1/48 day gives 30 km, raised by up to a
            // fifth at random. Periods without driving use a twentieth of the speed.
            e->Kilometers = (random() * 0.2 + 1) * speedFactor * (e->EndTime - e->StartTime) * 24;
            const double next = RandomWalk(altitude, random);
            // Each period begins at the altitude where the one before ended, which keeps the curve
            // unbroken.
            e->Position3 = {altitude, next};
            altitude = next;
            e->Vehicle = vehicle;
            e->Flags = std::uint8_t((added ? TBFlagAdded : 0) | (changed ? TBFlagChanged : 0));
            Add(std::move(e));
        }
    }
    const auto addSpecial = [&](std::int32_t type, double start, double end) {
        auto e = std::make_unique<TTBEvent>();
        e->EventType = type;
        e->Activity = 0;
        e->StartTime = start;
        e->EndTime = end;
        Add(std::move(e));
    };
    if (shiftCount > 0) {
        const double p = span / shiftCount;
        for (int k = 0; k < shiftCount; ++k) {
            // Starts in the first half of slot k and lasts 0.3 to 0.5 of it, so a shift stays
            // within its slot.
            const double start = from + p * k + random() * p * 0.5;
            addSpecial(10, start, start + (random() * 0.2 + 0.3) * p);
        }
        for (int k = 0; k < shiftCount; ++k) {
            // Lasts a whole slot but shifts by up to 0.15 of it either way, so neighbours can
            // overlap and the first can begin before the range.
            const double start = from + (random() * 0.3 - 0.15 + k) * p;
            addSpecial(15, start, start + p);
        }
    }
    for (int i = 1; i <= 8; ++i) {
        const std::int32_t type = SpecialTypes[randomInt(8)];
        const double start = from + random() * span;
        // Odd rounds give a range of up to a tenth of the span, even rounds a point marker.
        addSpecial(type, start, i % 2 == 1 ? start + random() * span / 10 : start);
    }
    if (!violationNumbers.empty()) {
        for (int k = 0; k < violationCount; ++k) {
            const int type = violationNumbers[std::size_t(randomInt(int(violationNumbers.size())))];
            const double start = from + random() * span;
            const double length = (random() * 0.5 + 0.1) * span;
            // Every other violation extends forward from the drawn time, the rest back from it.
            if (k % 2 == 1)
                addSpecial(type, start, start + length);
            else
                addSpecial(type, start - length, start);
        }
    }
    // The marking below goes by index in time order: 0 to 219 stay plain, 220 to 439 are marked,
    // and so on in turn.
    EnsureSorted();
    for (int i = 0; i < Count(); ++i)
        if ((i / 220) % 2 == 1)
            m_items[std::size_t(i)]->Flags |= TBFlagD8;
}
