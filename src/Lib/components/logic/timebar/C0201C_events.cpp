/*
 * Carries events between the time bar's core and the older record form. New periods go into the
 * core through AddEventEx; GetNextHSEvent walks them back out with a cursor that the caller keeps,
 * and GetHSEvent returns a sum in the same record. Both readers fill their record through
 * ToHSEvent and adjust it afterwards where needed.
 */
#include "C0201C_events.h"

#include "C2000C_core.h"

namespace {

THSPosition ToPosition(const TTBValuePair &pair)
{
    return {pair.Begin, pair.End};
}

// The event type of the table's last row, the speed violation.
std::int32_t SpeedViolationType()
{
    return SpecialEvents[SpecialEventRowCount - 1].EventType;
}

} // namespace

THSEvent ToHSEvent(const TTBEvent &event)
{
    THSEvent r;
    r.StartTime = event.StartTime;
    r.EndTime = event.EndTime;
    r.Kilometers = event.Kilometers;
    r.Counter = event.Counter;
    r.Vehicle = event.Vehicle;
    r.Team = event.Team;
    r.Position1 = ToPosition(event.Position1);
    r.Position2 = ToPosition(event.Position2);
    r.Position3 = ToPosition(event.Position3);
    r.Kind = event.Activity;
    r.DigitMarks = event.Info;
    r.SpecialCode = event.EventType;
    r.SpecialTime = event.InfoTime;
    r.Joined = true;
    r.Added = (event.Flags & TBFlagAdded) ? 1 : 0;
    r.Changed = (event.Flags & TBFlagChanged) ? 1 : 0;
    return r;
}

std::uint64_t AddEventEx(TimeViewCore &view, int activity, int counter, TDateTime begin,
                         TDateTime end, double kilometers, const QString &info,
                         const QString &vehicle, bool team, int specialCode, TDateTime specialTime,
                         int infoCode, std::uint8_t flags, const QString &driver)
{
    const std::uint64_t id =
        view.AddEvent(0, activity, begin, end, kilometers, nullptr, nullptr, nullptr, team, info,
                      infoCode, vehicle, 0, counter, flags, driver);
    // AddMarker ignores a code without a row in the special-event table, so the default code 0
    // needs no test here; its result is not reported.
    view.AddMarker(specialCode, specialTime);
    return id;
}

bool GetNextHSEvent(TimeViewCore &view, int &cursor, THSEvent &event)
{
    const int count = view.EventCount();
    cursor = std::max(cursor, 0);
    // Shift, marker and other special events are passed over; the cursor stays on the first match.
    while (cursor < count) {
        const TTBEvent *e = view.GetEvent(cursor);
        if (e->EventType == 0 || e->EventType == SpeedViolationType())
            break;
        ++cursor;
    }
    if (cursor >= count)
        return false;
    const TTBEvent *e = view.GetEvent(cursor);
    event = ToHSEvent(*e);
    // Cleared first: for an accepted event the code may come only from the block found below.
    event.SpecialCode = 0;
    event.SpecialTime = 0;
    if (e->EventType == SpeedViolationType())
        event.Kind = 10;
    if (event.Kind < 5) {
        const int block = view.FindBlockById(e->Id);
        if (block >= 0) {
            const TTBBlock b = view.GetBlock(block);
            event.SpecialCode = b.EventType;
            event.SpecialTime = b.Time;
        }
    }
    // Moved past the returned event, so that the next call continues behind it.
    ++cursor;
    return true;
}

void GetHSEvent(TimeViewCore &view, int activity, bool wholeRest, bool trimRest, THSEvent &event)
{
    TTBEvent sums(true);
    view.SumActivity(activity, wholeRest, trimRest, sums);
    event = ToHSEvent(sums);
}
