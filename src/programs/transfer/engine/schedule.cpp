/*
 * Keeps two kinds of appointments per terminal, weekly times of day and intervals counted from
 * now, and reports which have come due. CheckDue collects everything that fell due since the
 * previous check, and GetNextDue then hands these out one at a time. Operations that depend on the
 * time run inside an Update bracket, which fixes one current time for the whole operation, nested
 * calls included. Times are day numbers whose fraction is the time of day, and 0 stands for no
 * time.
 */
#include "schedule.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SecondsPerDay = 86400.0;

TDateTime WholeDays(TDateTime t)
{
    return std::floor(t);
}

/** Monday 0 ... Sunday 6. */
int WeekdayIndex(TDateTime t)
{
    return DayOfWeekISO(t) - 1;
}

} // namespace

QString ScheduleKindText(int kind)
{
    switch (kind) {
    case 0:
        return TranslateText("normaler Abruf");
    case 1:
        return TranslateText("Übertragungsfehler");
    case 2:
        return TranslateText("Wiederholung der Übertragung");
    case 3:
        return TranslateText("Modemfehler");
    // An unknown kind gives an empty text.
    default:
        return {};
    }
}

/** Brackets one public operation in BeginUpdate and EndUpdate. */
class THSchedule::Update
{
public:
    // The destructor closes the bracket on each way out, so early returns cannot leave the nesting
    // count raised.
    explicit Update(THSchedule &s) : m_s(s) { m_s.BeginUpdate(); }
    ~Update() { m_s.EndUpdate(); }
    Update(const Update &) = delete;
    Update &operator=(const Update &) = delete;

private:
    THSchedule &m_s;
};

THSchedule::THSchedule(TClock clock) : m_clock(std::move(clock)) {}

TDateTime THSchedule::CurrentTime() const
{
    // Without a clock of its own the schedule uses the system time; a supplied clock replaces it
    // everywhere here.
    return m_clock ? m_clock() : Now();
}

void THSchedule::BeginUpdate()
{
    // Only the outermost bracket reads the clock. AddInterval, for instance, calls
    // TimeOfDayWithin, and both must compare against the same moment.
    if (m_updateNesting++ == 0)
        m_now = CurrentTime();
}

void THSchedule::EndUpdate()
{
    if (m_updateNesting > 0)
        --m_updateNesting;
}

void THSchedule::AddTime(const QString &terminal, int weekdayMask, int kind, TDateTime time)
{
    if (weekdayMask <= 0)
        return;
    const Update update(*this);
    THTimeItemClass item;
    item.Terminal = terminal;
    // Only the time of day is kept: 45000.25 is stored as 0.25, which is 06:00.
    item.Time = std::fabs(time - std::trunc(time));
    // Bit 0 is Monday, matching WeekdayIndex. Mask 5 sets bits 0 and 2, so Monday and Wednesday
    // get 'Y'.
    for (int i = 0; i < 7; ++i)
        item.Weekdays[i] = (weekdayMask >> i) & 1 ? u'Y' : u'N';
    item.Kind = kind;
    m_timeItems.push_back(item);
    if (!m_names.contains(terminal))
        m_names << terminal;
}

// The pointer refers into the vector and is valid only until an interval is added or removed.
// Names are compared exactly, including case.
THSchedItemClass *THSchedule::Interval(const QString &terminal)
{
    const auto it = std::find_if(m_intervals.begin(), m_intervals.end(),
                                 [&](const THSchedItemClass &e) { return e.Terminal == terminal; });
    return it == m_intervals.end() ? nullptr : &*it;
}

const THSchedItemClass *THSchedule::FindInterval(const QString &terminal) const
{
    return const_cast<THSchedule *>(this)->Interval(terminal);
}

// Sets or renews the terminal's interval and returns whether it has one afterwards. For an
// existing entry only the due time and the remaining count change; the kind and count passed in
// are ignored.
bool THSchedule::AddInterval(const QString &terminal, int kind, int count, int seconds)
{
    const Update update(*this);
    bool result = true;
    THSchedItemClass *e = Interval(terminal);
    const TDateTime due = m_now + seconds / SecondsPerDay;
    // A time of day that comes within the same span makes the interval needless, so it is dropped.
    // The entry found above is gone after that and must not be used.
    if (TimeOfDayWithin(terminal, seconds)) {
        RemoveInterval(terminal);
        result = false;
    } else if (!e) {
        THSchedItemClass item;
        item.Terminal = terminal;
        item.Kind = kind;
        item.Due = due;
        item.Count = item.Remaining = count;
        m_intervals.push_back(item);
    } else if (e->Count == -1) {
        e->Due = due;
    } else if (--e->Remaining <= 0) {
        RemoveInterval(terminal);
        result = false;
    } else {
        e->Due = due;
    }
    if (m_lastCheck == 0)
        m_lastCheck = m_now;
    return result;
}

void THSchedule::RemoveInterval(const QString &terminal)
{
    const Update update(*this);
    m_intervals.erase(
        std::remove_if(m_intervals.begin(), m_intervals.end(),
                       [&](const THSchedItemClass &e) { return e.Terminal == terminal; }),
        m_intervals.end());
}

bool THSchedule::HasPeriodicInterval(const QString &terminal) const
{
    const THSchedItemClass *e = FindInterval(terminal);
    return e && e->Count < 0;
}

void THSchedule::Start()
{
    const Update update(*this);
    // While this is 0, the first CheckDue would report every one of today's times already past.
    // Later calls leave the running window alone.
    if (m_lastCheck == 0)
        m_lastCheck = m_now;
}

int THSchedule::CheckDue()
{
    const Update update(*this);
    // Entries of the previous check that were not fetched are lost here.
    m_due.clear();
    for (const THSchedItemClass &e : m_intervals)
        if (m_lastCheck <= e.Due && e.Due < m_now)
            m_due.push_back({e.Terminal, e.Kind, false});
    const int today = WeekdayIndex(m_now);
    for (const THTimeItemClass &t : m_timeItems) {
        const TDateTime when = WholeDays(m_now) + t.Time;
        if (t.Weekdays[today] == u'Y' && m_lastCheck <= when && when < m_now)
            m_due.push_back({t.Terminal, t.Kind, false});
    }
    m_lastCheck = m_now;
    return static_cast<int>(m_due.size());
}

// Each entry of the last check is handed out once. When none is left, terminal is emptied and kind
// keeps its old value.
bool THSchedule::GetNextDue(int &kind, QString &terminal)
{
    const Update update(*this);
    for (TBreakInfo &b : m_due)
        if (!b.Fetched) {
            b.Fetched = true;
            kind = b.Kind;
            terminal = b.Terminal;
            return true;
        }
    terminal.clear();
    return false;
}

// Reads m_now without refreshing it, so callers must hold an Update bracket. The kind is written
// only when a time is found.
TDateTime THSchedule::NextTimeOfDayAt(const QString &terminal, int *kind) const
{
    const int today = WeekdayIndex(m_now);
    TDateTime result = 0;
    for (const THTimeItemClass &t : m_timeItems) {
        if (t.Terminal != terminal)
            continue;
        // The days are tried from today on. On Wednesday at 12:00, an item for Monday and
        // Wednesday at 06:00 fails for today, and five days on (2 + 5) % 7 = 0 is Monday, which
        // qualifies.
        for (int j = 0; j < 7; ++j) {
            if (t.Weekdays[(today + j) % 7] != u'Y')
                continue;
            const TDateTime candidate = WholeDays(m_now) + j + t.Time;
            if (candidate >= m_now) {
                if (result == 0 || candidate < result) {
                    result = candidate;
                    if (kind)
                        *kind = t.Kind;
                }
                break; // the first qualifying day decides for this item
            }
        }
    }
    return result;
}

TDateTime THSchedule::NextTimeOfDay(const QString &terminal, int *kind)
{
    const Update update(*this);
    return NextTimeOfDayAt(terminal, kind);
}

bool THSchedule::TimeOfDayWithin(const QString &terminal, int seconds)
{
    const Update update(*this);
    const TDateTime t = NextTimeOfDayAt(terminal, nullptr);
    // The span excludes now and includes its end; 0 means that no time was found.
    return t != 0 && m_now < t && t <= m_now + seconds / SecondsPerDay;
}

TDateTime THSchedule::NextDueTime(const QString &terminal, int *kind)
{
    const Update update(*this);
    int k = 0;
    TDateTime t = NextTimeOfDayAt(terminal, &k);
    for (const THSchedItemClass &e : m_intervals)
        if (e.Terminal == terminal && e.Due > m_now) {
            t = e.Due;
            k = e.Kind;
            break;
        }
    if (kind)
        *kind = k;
    return t;
}

bool THSchedule::IsScheduled(const QString &terminal) const
{
    return FindInterval(terminal) ||
           std::any_of(m_timeItems.begin(), m_timeItems.end(),
                       [&](const THTimeItemClass &t) { return t.Terminal == terminal; });
}

int THSchedule::Count() const
{
    return static_cast<int>(m_timeItems.size() + m_intervals.size());
}

QString THSchedule::FirstName()
{
    // Takes a sorted snapshot of the terminal names, each once, which NextName uses up; later
    // changes to the schedule do not affect a running pass. Empty names are left out because an
    // empty text marks the end.
    m_sortedNames.clear();
    for (const THSchedItemClass &e : m_intervals)
        if (!e.Terminal.isEmpty() && !m_sortedNames.contains(e.Terminal))
            m_sortedNames << e.Terminal;
    for (const THTimeItemClass &t : m_timeItems)
        if (!t.Terminal.isEmpty() && !m_sortedNames.contains(t.Terminal))
            m_sortedNames << t.Terminal;
    m_sortedNames.sort(Qt::CaseInsensitive);
    return NextName();
}

QString THSchedule::NextName()
{
    return m_sortedNames.isEmpty() ? QString() : m_sortedNames.takeFirst();
}

const THTimeItemClass *THSchedule::GetTimeItem(const QString &terminal, int n) const
{
    for (const THTimeItemClass &t : m_timeItems)
        if (t.Terminal == terminal && n-- == 0)
            return &t;
    return nullptr;
}
