/*
 * Rates a driver's recorded activities against driving and rest time limits and yields remaining
 * times, violations and a status. One class holds the events, limits and warning thresholds; the
 * other reads them through its Infos pointer and writes to Ergebnis. Berechne first makes sure a
 * weekly rest stands at the front of the list, then Auswerten runs its steps in a fixed order,
 * because later steps use the start events, reference time and counters that earlier ones leave
 * behind. Times are fractions of a day held as doubles, so limits are compared in whole minutes.
 */
#include "un_Zeitdispo.h"

#include "activitycode.h"
#include "timeray_events.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

// Gives a clock duration as a fraction of a day: hm(4, 30) is 270 / 1440 = 0.1875.
constexpr TDateTime hm(int hours, int minutes = 0)
{
    return double(hours * 60 + minutes) / 1440.0;
}

/** Whole minutes of a duration that is already truncated to minutes. */
long long minutesOf(TDateTime d)
{
    // Rounds rather than casts: a sum of day fractions may land a hair below a whole minute, and a
    // cast would then lose that minute.
    return std::llround(d * 1440.0);
}

/** A duration truncated toward zero to whole minutes, keeping its sign. */
TDateTime dauer(TDateTime begin, TDateTime end)
{
    return TruncToMinute(true, end - begin);
}

TDateTime dauer(const THSEvent &e)
{
    return dauer(e.StartTime, e.EndTime);
}

// The comparisons ge, gt and lt work on whole minutes, so two sums that differ only by
// floating-point noise count as equal. With a plain >=, a break of exactly 45 minutes could miss
// its limit.
bool ge(TDateTime a, TDateTime b)
{
    return minutesOf(a) >= minutesOf(b);
}

bool gt(TDateTime a, TDateTime b)
{
    return minutesOf(a) > minutesOf(b);
}

bool lt(TDateTime a, TDateTime b)
{
    return minutesOf(a) < minutesOf(b);
}

constexpr TDateTime OneMinute = 1.0 / 1440.0;

// The open driving block and the open day are rated alike: what is left of their own limit,
// and what is left of it where a longer limit leaves less.

/** What is left of the limit after the driving, nothing cut yet. */
template <class Lenkzeit> void SetzeRest(Lenkzeit &t, TDateTime limit)
{
    // With a limit of 4:30 and 4:50 of driving this is -0:20; the sign is kept because both the
    // flags and the status are derived from it.
    t.Remaining = TruncToMinute(true, limit - t.Driving);
    t.AdjustedRemaining = t.Remaining;
    t.NegativeRemaining = lt(t.Remaining, 0);
    t.NegativeAdjustedRemaining = t.NegativeRemaining;
}

/** A longer limit that leaves less cuts what is left. */
template <class Lenkzeit> void Begrenze(Lenkzeit &t, TDateTime rest)
{
    // Needs the values from SetzeRest. If 3:00 are left of the day but the week leaves 1:00, the
    // adjusted rest becomes 1:00 while Remaining stays 3:00. The adjusted value is only ever
    // lowered.
    if (lt(rest, t.AdjustedRemaining))
        t.AdjustedRemaining = rest;
    t.NegativeAdjustedRemaining = lt(t.AdjustedRemaining, 0);
}

/** Exceeded when either is below zero. */
template <class Lenkzeit> bool Ueberschritten(const Lenkzeit &t)
{
    return lt(t.Remaining, 0) || lt(t.AdjustedRemaining, 0);
}

/** The lesser of both. */
template <class Lenkzeit> TDateTime Rest(const Lenkzeit &t)
{
    return std::min(t.Remaining, t.AdjustedRemaining);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TObjZeitDispositionInfos

TObjZeitDispositionInfos::TObjZeitDispositionInfos(QObject *owner) : QObject(owner)
{
    Reset();
}

TObjZeitDispositionInfos::~TObjZeitDispositionInfos() = default;

void TObjZeitDispositionInfos::Reset()
{
    GetEventList()->ClearEvents();
    FahrerInfo = {};
    SetStandardwerte();
    SetWarnschwellen();
}

void TObjZeitDispositionInfos::SetStandardwerte()
{
    // The position in this list is the slot number that Limit() reads, so entries must not be
    // inserted or reordered on their own. Most are durations, but the plain 2 and 3 are counts,
    // read back through int().
    Werte.Werte = {hm(9),     hm(10),    2,      hm(8),  hm(10), hm(4, 30), hm(0, 15),
                   hm(0, 45), hm(0, 30), hm(11), hm(9),  hm(12), hm(3),     hm(9),
                   3,         hm(9),     hm(24), hm(30), hm(1),  hm(45),    hm(24),
                   hm(144),   hm(56),    hm(90), hm(48), hm(60)};
    LimitsSet = true;
}

void TObjZeitDispositionInfos::SetWarnschwellen()
{
    WarnLenkabschnitt = hm(0, 15);
    WarnTageslenkzeit = hm(1);
    WarnTagesruhezeit = hm(1);
    WarnWochenruhezeit = hm(4);
    WarnWochenlenkzeit = hm(4);
}

// Refuses an event whose end is not after its begin, and passes on a refusal by the list. Only
// after a successful insert do sources 1 and 2 move their own latest end forward; with another
// source, such as the 0 used for the supplementary weekly rest, both marks stay put.
bool TObjZeitDispositionInfos::AddEvent(int kind, std::uint8_t team, TDateTime begin, TDateTime end,
                                        std::uint8_t source)
{
    if (!(end > begin))
        return false;
    if (!GetEventList()->AddEvent(kind, 0, begin, end, 0, {}, {}, team != 0))
        return false;
    if (source == 1 && end > SigniertBis)
        SigniertBis = end;
    else if (source == 2 && end > UnsigniertBis)
        UnsigniertBis = end;
    return true;
}

// Creates the list on first use and registers one client right away, before an event can be added.
// The list stays owned by this object; callers get a plain pointer.
THEventListClass *TObjZeitDispositionInfos::GetEventList()
{
    if (!m_events) {
        m_events = std::make_unique<THEventListClass>(this);
        m_events->AddClient(nullptr, {});
    }
    return m_events.get();
}

// Goes to the tail and then back to the nearest event whose kind lies below OtherTime. Returns 0
// if there is no list, no event or no such kind.
TDateTime TObjZeitDispositionInfos::GetLetztesAktivitaetsende() const
{
    if (!m_events)
        return 0;
    const THSEvent *e = m_events->Head();
    if (!e)
        return 0;
    while (e->Next)
        e = e->Next;
    for (; e; e = e->Prior)
        if (e->Kind < ToInt(ActivityCode::OtherTime))
            return e->EndTime;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// TObjZeitdisposition

struct TObjZeitdisposition::Day
{
    // The driving collected since the last accepted daily rest. It may span several reference
    // periods, because a period that ends without such a rest does not reset it.
    bool Present = false;
    TDateTime Begin = 0;
    TDateTime LatestEnd = 0;
    TDateTime Driving = 0;
};

// One reference period, counted from the first activity after a daily rest or after the end of the
// previous period. LastRest is the latest rest read in it, LongestRest the longest one that did
// not close it. Overrun means an activity ran past the permitted length and End was cut back to
// it.
struct TObjZeitdisposition::Period
{
    bool Present = false;
    TDateTime Begin = 0;
    TDateTime End = 0;
    TDateTime Length = 0;
    TDateTime LongestRest = 0;
    TDateTime LastRest = 0;
    bool Overrun = false;
    bool Team = false;
    TDateTime ShortSingle = 0;
};

TObjZeitdisposition::TObjZeitdisposition()
{
    m_bezugszeit = CurrentTime();
    ClearResult();
}

TObjZeitdisposition::~TObjZeitdisposition() = default;

// A new clock discards the current result, since that was tied to the old time.
void TObjZeitdisposition::SetClock(std::function<TDateTime()> clock)
{
    m_clock = std::move(clock);
    m_bezugszeit = CurrentTime();
    ClearResult();
}

TDateTime TObjZeitdisposition::CurrentTime() const
{
    return TruncToMinute(false, m_clock ? m_clock() : GetUTCNow());
}

TDateTime TObjZeitdisposition::Limit(int slot) const
{
    // Requires Infos to be set; Berechne checks this before a step asks for a limit.
    return Infos->Werte.Werte[std::size_t(slot)];
}

// Also drops the violations and the counters for extensions and reductions, so it has to run
// before the evaluation steps, which add to them.
void TObjZeitdisposition::ClearResult()
{
    Ergebnis = {};
    Ergebnis.Bezugszeit = CurrentTime();
}

// The map key is the start time written from year down to second, so the rests come out in
// chronological order.
std::vector<TObjWRZ> TObjZeitdisposition::Wochenruhezeiten() const
{
    std::vector<TObjWRZ> out;
    for (const auto &[key, wrz] : m_wrz)
        out.push_back(wrz);
    return out;
}

// Status 1 means no Infos, 2 no limits, 3 an empty list; otherwise BewerteStatus gives 4, 5 or 6.
// The early returns clear only the violations and leave the other figures of Ergebnis as they
// were, so read the status before the result. With processMessages set, Qt events are handled
// between the preparing steps.
std::uint8_t TObjZeitdisposition::Berechne(bool processMessages)
{
    const auto pump = [processMessages] {
        if (processMessages && QCoreApplication::instance())
            QCoreApplication::processEvents();
    };
    Status = 0;
    Ergebnis.Verstoesse.clear();
    if (!Infos) {
        Status = 1;
        return Status;
    }
    if (!Infos->LimitsSet) {
        Status = 2;
        return Status;
    }
    ErgaenzeWochenruhezeit();
    pump();
    THEventListClass *list = Infos->GetEventList();
    if (list->GetCount() == 0) {
        Status = 3;
        return Status;
    }
    list->FillGaps(0, OneMinute);
    pump();
    list->MergeEvents(false, false, OneMinute);
    pump();
    Status = 4;
    Auswerten();
    Status = BewerteStatus();
    return Status;
}

// The evaluation needs a weekly rest to count from. If the list does not begin with one, a rest of
// the weekly length plus one day is put directly before the first event, 69 hours with the default
// 45. An empty list gets a single 45-hour rest ending at the reference time. A list already
// starting with a long enough rest is left alone, so repeated runs do not pile up rests.
void TObjZeitdisposition::ErgaenzeWochenruhezeit()
{
    THEventListClass *list = Infos->GetEventList();
    const THSEvent *first = list->Head();
    const TDateTime weekly = Limit(SlotWeeklyRest);
    if (!first) {
        Infos->AddEvent(0, 0, m_bezugszeit - weekly, m_bezugszeit, 0);
        return;
    }
    if (first->Kind == ActivityCode::Rest && ge(dauer(*first), weekly))
        return;
    const TDateTime begin = first->StartTime;
    Infos->AddEvent(0, 0, begin - weekly - 1.0, begin, 0);
}

// The order matters: SucheWochenruhezeiten finds the start events for the driving block and the
// days and moves the reference time. BerechneTage comes after the block because its weekly part
// also cuts what is left of the block. The event pointers are cleared first, as they point into a
// list that may have changed since the last run.
void TObjZeitdisposition::Auswerten()
{
    m_bezugszeit = CurrentTime();
    ClearResult();
    m_wrz.clear();
    m_blockStart = nullptr;
    m_blockStartFound = false;
    m_lastWrzEvent = nullptr;
    SucheWochenruhezeiten();
    BerechneLenkabschnitt();
    BerechneWochenruhezeit();
    BerechneTage();
    UebernehmeVerkuerzungen();
}

// Walks from the newest event to the oldest, so the first match of each search is the most recent
// one.
void TObjZeitdisposition::SucheWochenruhezeiten()
{
    THEventListClass *list = Infos->GetEventList();
    THSEvent *last = list->Head();
    if (!last)
        return;
    while (last->Next)
        last = last->Next;
    const TDateTime lastEnd = last->EndTime;
    const TDateTime now = m_bezugszeit;
    const TDateTime reducedWeekly = Limit(SlotReducedWeeklyRest);
    bool first = true;
    for (THSEvent *e = last; e; e = e->Prior) {
        // Here the reference time is still the clock time; events that end later are not
        // considered as breaks or weekly rests.
        if (e->EndTime > now)
            continue;
        const TDateTime d = dauer(*e);
        const bool restLike = e->Kind == ActivityCode::Rest || e->Kind == ActivityCode::Unknown;
        if (!m_blockStartFound && (restLike || e->Kind == ActivityCode::Availability) &&
            ge(d, Limit(SlotBreak))) {
            m_blockStartFound = true;
            // Takes the event before the break, so that the forward pass reads the break itself
            // and closes the block with it. If the break is the first event this is null, and the
            // pass starts at the head, which is that same break.
            m_blockStart = e->Prior;
        }
        if (restLike && ge(d, reducedWeekly)) {
            AddWRZ(*e);
            // Only the latest sufficient rest becomes the current weekly rest and the starting
            // point of BerechneTage; older ones just go into the map.
            if (first) {
                first = false;
                Ergebnis.WeeklyRest.Begin = e->StartTime;
                Ergebnis.WeeklyRest.End = e->EndTime;
                m_lastWrzEvent = e;
            }
            // The list covers the rests of the last 21 days plus one.
            if (e->EndTime < lastEnd - 22.0)
                break;
        }
    }
    // From here on the reference time is the end of the last event, not the clock, so elapsed and
    // remaining times are measured up to the end of the records.
    m_bezugszeit = lastEnd;
}

// Keeps the first entry for a start time and ignores a second one. A rest below the weekly limit
// is marked as reduced: 30 hours against 45 leave 15 hours of compensation, due 21 days after the
// rest ended.
void TObjZeitdisposition::AddWRZ(const THSEvent &event)
{
    const QString key =
        DateTimeToQDateTime(event.StartTime).toString(QStringLiteral("yyyyMMddhhmmss"));
    if (m_wrz.count(key))
        return;
    TObjWRZ w;
    w.Begin = event.StartTime;
    w.End = event.EndTime;
    w.Duration = dauer(event);
    if (lt(w.Duration, Limit(SlotWeeklyRest))) {
        w.Reduced = 1;
        w.Compensation = TruncToMinute(true, Limit(SlotWeeklyRest) - w.Duration);
        w.Deadline = w.End + 21.0;
    }
    m_wrz.emplace(key, w);
}

// Reads forward and adds up driving until a sufficient break closes the block. A closed block
// leaves at most a violation; only a block still open at the end is written to Ergebnis.Block.
void TObjZeitdisposition::BerechneLenkabschnitt()
{
    THEventListClass *list = Infos->GetEventList();
    const THSEvent *e = m_blockStartFound && m_blockStart ? m_blockStart : list->Head();
    bool present = false;
    TDateTime begin = 0, latestEnd = 0, driving = 0, firstPartLength = 0;
    bool firstPart = false;
    const auto ends = [&](TDateTime d) {
        // Decides whether a pause closes the block; the order of the tests counts. With the
        // defaults, 45 minutes close it alone and 30 minutes only after an earlier part of at
        // least 15. So 15 then 30 closes it, while 30 then 15 does not: the 30 is only noted as
        // first part, and the 15 is too short for a second.
        if (ge(d, Limit(SlotBreak)))
            return true;
        if (ge(d, Limit(SlotSplitBreakSecond)) && firstPart)
            return true;
        if (ge(d, Limit(SlotSplitBreakFirst)) && gt(d, firstPartLength)) {
            firstPartLength = d;
            firstPart = true;
        }
        return false;
    };
    for (; e; e = e->Next) {
        const TDateTime d = dauer(*e);
        switch (e->Kind) {
        case 0:
        case 1:
            // A pause before the first activity belongs to no block and must not count as a first
            // part.
            if (!present)
                break;
            if (ends(d)) {
                if (gt(driving, Limit(SlotBlockDriving)))
                    AddVerstoss(1000, begin, latestEnd, latestEnd, Limit(SlotBlockDriving),
                                driving);
                present = false;
                begin = latestEnd = driving = firstPartLength = 0;
                firstPart = false;
            } else {
                // A pause that is too short stays inside the block and extends its span, but not
                // its driving time.
                latestEnd = e->EndTime;
            }
            break;
        case 2:
        case 3:
            // Kinds 2 and 3 both open or extend the block; only driving adds to the driving time.
            if (!present) {
                present = true;
                begin = e->StartTime;
            }
            latestEnd = e->EndTime;
            if (e->Kind == ActivityCode::Driving)
                driving = TruncToMinute(true, driving + d);
            break;
        default:
            break;
        }
    }
    if (!present)
        return;
    ZeitdispoBlock &b = Ergebnis.Block;
    b.Present = true;
    b.Begin = begin;
    b.LatestEnd = latestEnd;
    b.Span = dauer(begin, latestEnd);
    b.Driving = driving;
    SetzeRest(b, Limit(SlotBlockDriving));
    b.LongestPartialBreak = firstPartLength;
    // Once a first part has been taken the second part is enough, 30 instead of 45 minutes with
    // the defaults.
    b.LeastBreakNeeded = firstPart ? Limit(SlotSplitBreakSecond) : Limit(SlotBreak);
    b.FirstPart = firstPart;
}

// Works on the rest found by SucheWochenruhezeiten; an End of 0 means there was none. After a
// reduced rest the next must be a regular one, otherwise a reduced one will do. With the default
// 144 hours, 150 elapsed hours give -6 remaining and violation 2000.
void TObjZeitdisposition::BerechneWochenruhezeit()
{
    ZeitdispoWeeklyRest &w = Ergebnis.WeeklyRest;
    if (!(w.End > 0))
        return;
    if (w.End > w.Begin)
        w.Duration = dauer(w.Begin, w.End);
    const TDateTime regular = Limit(SlotWeeklyRest);
    if (lt(w.Duration, regular)) {
        w.Reduced = true;
        w.Compensation = TruncToMinute(true, regular - w.Duration);
        w.Deadline = w.End + 21.0;
        w.LeastNext = regular;
    } else {
        w.LeastNext = Limit(SlotReducedWeeklyRest);
    }
    if (m_bezugszeit >= w.End) {
        const TDateTime latest = Limit(SlotWeeklyRestLatest);
        w.Elapsed = dauer(w.End, m_bezugszeit);
        w.Remaining = TruncToMinute(true, latest - w.Elapsed);
        w.LatestBegin = w.End + latest;
        if (gt(w.Elapsed, latest)) {
            w.Overdue = true;
            AddVerstoss(2000, w.End, m_bezugszeit, m_bezugszeit, latest, w.Elapsed);
        }
    }
}

// A rest neither opens a day nor extends it; the day begins with its first activity.
void TObjZeitdisposition::AktualisiereTag(Day &d, const THSEvent &e) const
{
    if (e.Kind <= 0)
        return;
    if (!d.Present) {
        d.Present = true;
        d.Begin = d.LatestEnd = e.StartTime;
    }
    if (e.EndTime > d.LatestEnd)
        d.LatestEnd = e.EndTime;
}

// Only an activity opens a period or moves its end. Opening wipes rests noted before it, so they
// cannot count as part of a split rest. Once the period is open, rests also pass through the team
// check.
void TObjZeitdisposition::AktualisiereZeitraum(Period &p, const THSEvent &e) const
{
    if (!p.Present) {
        if (e.Kind <= 0)
            return;
        p = {};
        p.Present = true;
        p.Begin = p.End = e.StartTime;
    }
    PruefeTeambetrieb(p, e);
    if (e.Kind > 0 && e.EndTime > p.End) {
        p.End = e.EndTime;
        p.Length = dauer(p.Begin, p.End);
        const TDateTime ref = p.Team ? Limit(SlotReferencePeriodTeam) : Limit(SlotReferencePeriod);
        // Example: a single driver starts at 06:00 and works until 08:00 the next day. 26 hours
        // exceed 24, so End is cut to 06:00 and Overrun is set; BerechneTage then deals with the
        // two hours beyond. In team operation the limit is 30 hours and nothing is cut.
        if (gt(p.Length, ref)) {
            p.End = p.Begin + ref;
            p.Length = ref;
            p.Overrun = true;
        }
    }
}

// Team operation tolerates short solo events. One of more than 5 minutes ends it at once, though a
// later team event may restore it. Shorter ones are added up, and once the sum passes the
// tolerance, one hour by default, team operation is out for the rest of the period because the sum
// never shrinks.
void TObjZeitdisposition::PruefeTeambetrieb(Period &p, const THSEvent &e) const
{
    const TDateTime tolerance = Limit(SlotTeamSingleTolerance);
    if (e.Team) {
        if (!gt(p.ShortSingle, tolerance))
            p.Team = true;
        return;
    }
    const TDateTime d = dauer(e);
    if (gt(d, hm(0, 5))) {
        p.Team = false;
        return;
    }
    p.ShortSingle = TruncToMinute(true, p.ShortSingle + d);
    if (gt(p.ShortSingle, tolerance))
        p.Team = false;
}

// Not a pure test: accepting a reduced rest uses up one of the allowed reductions, so ask only
// once per rest. The split rest is tried before the reduced one, so 9 hours after an earlier
// 3-hour part cost no reduction, while 9 hours alone do.
bool TObjZeitdisposition::IstTagesruhezeit(const Period &p)
{
    if (!p.Present)
        return false;
    if (ge(p.LastRest, Limit(SlotDailyRest)))
        return true;
    if (ge(p.LastRest, Limit(SlotSplitDailyRestSecond)) &&
        ge(p.LongestRest, Limit(SlotSplitDailyRestFirst)))
        return true;
    if (ge(p.LastRest, Limit(SlotReducedDailyRest)) &&
        Ergebnis.Reductions < int(Limit(SlotReductionsAllowed))) {
        ++Ergebnis.Reductions;
        return true;
    }
    return false;
}

// Called when a day closes. With the defaults, 9:00 costs nothing, 9:30 uses an extension, and
// 10:15 uses one and is also a violation against 10 hours. When both extensions are gone, 9:30 is
// a violation against 9 hours.
void TObjZeitdisposition::PruefeTageslenkzeit(const Day &d)
{
    const TDateTime daily = Limit(SlotDailyDriving);
    const TDateTime extended = Limit(SlotExtendedDailyDriving);
    if (!gt(d.Driving, daily))
        return;
    if (Ergebnis.Extensions < int(Limit(SlotExtensionsAllowed))) {
        ++Ergebnis.Extensions;
        if (gt(d.Driving, extended))
            AddVerstoss(1100, d.Begin, d.LatestEnd, d.LatestEnd, extended, d.Driving);
    } else {
        AddVerstoss(1100, d.Begin, d.LatestEnd, d.LatestEnd, daily, d.Driving);
    }
}

// The required value is the reduced rest while reductions are left and the last rest falls short
// even of that: a 7-hour rest is then reported against 9 hours, otherwise against 11.
void TObjZeitdisposition::AddVerstossTRZ(const Period &p)
{
    TDateTime soll = Limit(SlotDailyRest);
    if (lt(p.LastRest, Limit(SlotReducedDailyRest)) &&
        Ergebnis.Reductions < int(Limit(SlotReductionsAllowed)))
        soll = Limit(SlotReducedDailyRest);
    AddVerstoss(1200, p.Begin, p.End, p.End, soll, p.LastRest);
}

void TObjZeitdisposition::SetLetzteTRZ(const THSEvent &e)
{
    if (e.Kind != ActivityCode::Rest)
        return;
    ZeitdispoDailyRest &r = Ergebnis.DailyRest;
    r.Present = true;
    r.Begin = e.StartTime;
    r.End = e.EndTime;
    r.Duration = dauer(e);
}

// Runs from the latest weekly rest, or the head if there is none, to the end, so extensions and
// reductions count from that rest. The rest itself serves as the first daily rest. cur is the next
// unread event.
void TObjZeitdisposition::BerechneTage()
{
    THEventListClass *list = Infos->GetEventList();
    const THSEvent *cur = m_lastWrzEvent ? m_lastWrzEvent : list->Head();
    Day d;
    Period p;
    if (cur) {
        if (cur->Kind == ActivityCode::Rest)
            SetLetzteTRZ(*cur);
        cur = cur->Next;
    }
    // Reads on past rest events; false when the list is exhausted.
    const auto skipRests = [&](THSEvent &e) {
        while (e.Kind == ActivityCode::Rest) {
            if (!cur)
                return false;
            e = *cur;
            cur = cur->Next;
        }
        return true;
    };
    bool exhausted = false;
    while (cur && !exhausted) {
        // A copy, because the event may be cut at the end of a period and the list must stay
        // unchanged.
        THSEvent e = *cur;
        cur = cur->Next;
        AktualisiereTag(d, e);
        AktualisiereZeitraum(p, e);
        // A loop, since one long event can run over several period ends. Each pass books the part
        // up to the period end, closes the period, and carries the remainder into a new one.
        // Driving from 04:00 to 08:00 with a period end at 06:00 gives two hours to each side.
        while (p.Overrun) {
            const TDateTime recordedEnd = e.EndTime;
            const TDateTime periodEnd = p.End;
            e.EndTime = periodEnd;
            if (e.Kind == ActivityCode::Driving)
                d.Driving = TruncToMinute(true, d.Driving + dauer(e));
            const bool dailyRest = IstTagesruhezeit(p);
            if (dailyRest) {
                SetLetzteTRZ(e);
                PruefeTageslenkzeit(d);
                d = {};
            } else {
                AddVerstossTRZ(p);
            }
            p = {};
            e.StartTime = periodEnd;
            e.EndTime = recordedEnd;
            if (!skipRests(e)) {
                exhausted = true;
                break;
            }
            if (dailyRest)
                AktualisiereTag(d, e);
            AktualisiereZeitraum(p, e);
        }
        if (exhausted)
            break;
        const TDateTime dur = dauer(e);
        if (e.Kind == ActivityCode::Rest) {
            // Must be set before IstTagesruhezeit, which judges this value.
            p.LastRest = dur;
            if (ge(dur, Limit(SlotReducedDailyRest)) && IstTagesruhezeit(p)) {
                SetLetzteTRZ(e);
                PruefeTageslenkzeit(d);
                d = {};
                p = {};
            } else if (gt(dur, p.LongestRest)) {
                // Noted only after the check above; otherwise a 9-hour rest would pass there as
                // its own 3-hour first part.
                p.LongestRest = dur;
            }
        } else if (e.Kind == ActivityCode::Driving) {
            d.Driving = TruncToMinute(true, d.Driving + dur);
        }
    }
    // What is still open in p and d feeds the forecast. The weekly step comes last because it cuts
    // the remaining time that SetTageslenkzeit has just set.
    SetNaechsteTRZ(p);
    SetTageslenkzeit(d);
    BerechneWochenlenkzeit();
    Ergebnis.Bezugszeit = m_bezugszeit;
}

// The next rest must fit inside the reference period after the last one. Example: rest ended at
// 06:00, single driver, 9 hours needed: latest begin is 06:00 + 24 - 9 = 21:00, and at 18:00 three
// hours remain. If 11 hours are needed it is 19:00.
void TObjZeitdisposition::SetNaechsteTRZ(const Period &p)
{
    ZeitdispoDailyRest &r = Ergebnis.DailyRest;
    r.Elapsed = r.Present ? dauer(r.End, m_bezugszeit) : 0;
    r.LongestForSplit = p.LongestRest;
    r.SplitPossible = ge(p.LongestRest, Limit(SlotSplitDailyRestFirst));
    if (r.SplitPossible || Ergebnis.Reductions < int(Limit(SlotReductionsAllowed)))
        r.LeastNext = Limit(SlotReducedDailyRest);
    else
        r.LeastNext = Limit(SlotDailyRest);
    r.Team = p.Team;
    if (!r.Present)
        return;
    const TDateTime ref = p.Team ? Limit(SlotReferencePeriodTeam) : Limit(SlotReferencePeriod);
    r.LatestBegin = r.End + ref - r.LeastNext;
    r.Remaining = dauer(m_bezugszeit, r.LatestBegin);
    r.Overdue = lt(r.Remaining, 0);
}

void TObjZeitdisposition::SetTageslenkzeit(const Day &d)
{
    if (!d.Present)
        return;
    ZeitdispoDailyDriving &t = Ergebnis.DailyDriving;
    t.Present = true;
    t.Begin = d.Begin;
    t.Driving = d.Driving;
    // The open day may use the extended limit as long as closed days have not used up the
    // extensions.
    t.Allowed = Ergebnis.Extensions < int(Limit(SlotExtensionsAllowed))
                    ? Limit(SlotExtendedDailyDriving)
                    : Limit(SlotDailyDriving);
    SetzeRest(t, t.Allowed);
}

// Adds up the driving between from and to, reading backwards and stopping at the first event that
// ends before the range, which relies on chronological order. Events across a border count only
// with their inner part: driving from 23:00 to 01:00 adds one hour to a week starting at midnight.
// activity reports whether anything but rest touches the range.
TDateTime TObjZeitdisposition::SummiereZeitraum(TDateTime from, TDateTime to, bool &activity) const
{
    activity = false;
    TDateTime sum = 0;
    if (!(from < to))
        return sum;
    const THSEvent *e = Infos->GetEventList()->Head();
    if (!e)
        return sum;
    while (e->Next)
        e = e->Next;
    for (; e; e = e->Prior) {
        if (e->StartTime >= to)
            continue;
        if (e->EndTime <= from)
            break;
        if (e->Kind != ActivityCode::Rest)
            activity = true;
        if (e->Kind == ActivityCode::Driving)
            sum += dauer(std::max(e->StartTime, from), std::min(e->EndTime, to));
    }
    return TruncToMinute(true, sum);
}

void TObjZeitdisposition::BerechneWochenlenkzeit()
{
    // Midnight of the Monday of the current week: on a Wednesday, ISO day 3, two days are
    // subtracted. The two-week sum starts seven days earlier.
    const TDateTime weekStart = std::floor(m_bezugszeit) - (DayOfWeekISO(m_bezugszeit) - 1);
    bool weekActivity = false, twoActivity = false;
    const TDateTime week = SummiereZeitraum(weekStart, m_bezugszeit, weekActivity);
    const TDateTime two = SummiereZeitraum(weekStart - 7.0, m_bezugszeit, twoActivity);
    ZeitdispoWeeklyDriving &w = Ergebnis.WeeklyDriving;
    w.Present = weekActivity || twoActivity;
    w.Week = weekActivity ? week : 0;
    w.TwoWeeks = twoActivity ? two : 0;
    w.WeekExceeded = gt(w.Week, Limit(SlotWeeklyDriving));
    w.TwoWeeksExceeded = gt(w.TwoWeeks, Limit(SlotTwoWeekDriving));
    // The tighter limit wins: 45 hours this week after 40 in the previous one leave 56 - 45 = 11
    // and 90 - 85 = 5, so 5 hours remain.
    w.Remaining = std::min(TruncToMinute(true, Limit(SlotWeeklyDriving) - w.Week),
                           TruncToMinute(true, Limit(SlotTwoWeekDriving) - w.TwoWeeks));
    ZeitdispoDailyDriving &t = Ergebnis.DailyDriving;
    if (t.Present)
        Begrenze(t, w.Remaining);
    ZeitdispoBlock &b = Ergebnis.Block;
    // The day has just been cut by the week, so using its adjusted value passes both limits on to
    // the block.
    if (b.Present)
        Begrenze(b, t.Present ? t.AdjustedRemaining : w.Remaining);
}

void TObjZeitdisposition::BereinigeVerkuerzungen()
{
    // Two reduced rests that lie together within one 144-hour span are pieces of one weekly
    // rest period (a rest interrupted by a short activity), not two reductions: the later one
    // is merged into the earlier one. The latest entry always stays.
    if (m_wrz.size() < 2)
        return;
    const TDateTime span = Limit(SlotWeeklyRestLatest);
    auto it = std::prev(m_wrz.end());
    while (it != m_wrz.begin()) {
        auto earlier = std::prev(it);
        if (it != std::prev(m_wrz.end()) && it->second.Reduced && earlier->second.Reduced &&
            !gt(dauer(earlier->second.Begin, it->second.End), span))
            it->second.Merged = 1;
        it = earlier;
    }
    // Erasing waits until all pairs are marked, since each entry is compared with its direct
    // predecessor, marked or not.
    for (auto i = m_wrz.begin(); i != m_wrz.end();)
        i = i->second.Merged ? m_wrz.erase(i) : std::next(i);
}

// Fills the slots from the oldest reduction on and stops after five.
void TObjZeitdisposition::UebernehmeVerkuerzungen()
{
    BereinigeVerkuerzungen();
    int n = 0;
    for (const auto &[key, w] : m_wrz) {
        if (!w.Reduced)
            continue;
        if (n >= 5)
            break;
        ZeitdispoReduction &r = Ergebnis.ReductionSlots[std::size_t(n++)];
        r.Valid = true;
        r.Begin = w.Begin;
        r.End = w.End;
        r.Duration = w.Duration;
        r.Compensation = w.Compensation;
        r.Deadline = w.Deadline;
    }
    Ergebnis.ReductionCount = n;
}

// Starts at 4, rises to 5 on a warning and to 6 on an exceeded limit. 6 is final, so the order of
// the ratings does not affect the outcome.
std::uint8_t TObjZeitdisposition::BewerteStatus() const
{
    std::uint8_t status = 4;
    const auto rate = [&status](bool present, bool exceeded, bool warning) {
        if (status == 6)
            return;
        if (present && exceeded)
            status = 6;
        else if (warning)
            status = 5;
    };
    const ZeitdispoResult &r = Ergebnis;
    // Reaching the threshold already warns: exactly 15 minutes left of the block with a 15-minute
    // threshold gives 5.
    const auto atMost = [](TDateTime v, TDateTime limit) { return !gt(v, limit); };
    rate(r.Block.Present, Ueberschritten(r.Block), atMost(Rest(r.Block), Infos->WarnLenkabschnitt));
    rate(r.DailyDriving.Present, Ueberschritten(r.DailyDriving),
         atMost(Rest(r.DailyDriving), Infos->WarnTageslenkzeit));
    rate(r.DailyRest.Present, r.DailyRest.Overdue,
         atMost(r.DailyRest.Remaining, Infos->WarnTagesruhezeit));
    rate(r.WeeklyRest.End > 0, r.WeeklyRest.Overdue,
         atMost(r.WeeklyRest.Remaining, Infos->WarnWochenruhezeit));
    rate(r.WeeklyDriving.Present, r.WeeklyDriving.WeekExceeded || r.WeeklyDriving.TwoWeeksExceeded,
         atMost(r.WeeklyDriving.Remaining, Infos->WarnWochenlenkzeit));
    return status;
}

// Entries stand in the order of evaluation, not of time. Codes in use are 1000 for the block, 1100
// for daily driving, 1200 for daily rest and 2000 for weekly rest; weekly driving only sets flags.
void TObjZeitdisposition::AddVerstoss(int code, TDateTime begin, TDateTime end, TDateTime at,
                                      TDateTime soll, TDateTime ist)
{
    TRecVerstoss v;
    v.Code = code;
    v.Begin = begin;
    v.End = end;
    v.At = at;
    v.Soll = soll;
    v.Ist = ist;
    Ergebnis.Verstoesse.push_back(v);
}
