/*
 * Holds the rules behind the day rows of the overview. Limits come from the database or their
 * defaults, adjacent events of one kind are joined, and DayTimeline::Build turns the joined list
 * into rows in fixed steps: days, windows, marks, sums, targets and weekly rest. Later steps read
 * what earlier ones left in m_rows, and the list must be in begin order. Times are doubles in
 * days, compared with limits in whole minutes. The free functions at the end answer single
 * questions about breaks, begins and ends.
 */
#include "fo_SchaublattUebersicht_logic.h"

#include "HvbMain.h"
#include "activitycode.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// One millisecond as a fraction of a day. It separates the inclusive end of one row's window from
// the begin of the next.
constexpr TDateTime OneMs = 1.0 / 86400000.0;

int Minutes(TDateTime duration)
{
    return DateTimeToMinutes(duration);
}

TDateTime Day(TDateTime value)
{
    return std::floor(value);
}

bool IsRest(const TimelineEvent &e)
{
    return e.Typ == ActivityCode::Rest;
}

} // namespace

// Sets the one limit that belongs to the parameter number. An unknown number changes nothing and
// returns false.
bool DispositionLimits::Apply(int parameterNr, double sollwert)
{
    // A target is stored as hours with decimals: 4.5 is 4 hours 30 minutes.
    const double whole = std::trunc(sollwert);
    // The small addend keeps truncation from losing a minute: 4.1 hours can come out just under
    // 246 in floating point and would be cut to 245.
    const int minutes = int(std::trunc((sollwert - whole) * 60.0 + whole * 60.0 + 1e-9));
    // Some parameters are numbers of times per week, not hours, and take the value without
    // conversion to minutes.
    const int count = int(std::trunc(sollwert + 1e-9));
    switch (parameterNr) {
    case 1000:
        DailyDriving = minutes;
        break;
    case 1010:
        ExtendedDailyDriving = minutes;
        break;
    case 1020:
        ExtensionsPerWeek = count;
        break;
    case 2000:
        ContinuousDriving = minutes;
        break;
    case 1100:
        DailyWorking = minutes;
        break;
    case 1110:
        ExtendedDailyWorking = minutes;
        break;
    case 2050:
        ShortBreak = minutes;
        break;
    case 3000:
        DailyRest = minutes;
        break;
    case 3030:
        ReducedDailyRest = minutes;
        break;
    case 3020:
        SplitDailyRestTotal = minutes;
        break;
    case 3040:
        ReductionsPerWeek = count;
        break;
    case 5000:
        WeeklyDriving = minutes;
        break;
    case 5010:
        FortnightDriving = minutes;
        break;
    case 5100:
        WeeklyWorking = minutes;
        break;
    case 5110:
        ExtendedWeeklyWorking = minutes;
        break;
    case 4000:
        WeeklyRest = minutes;
        break;
    case 4010:
        ReducedWeeklyRest = minutes;
        break;
    case 4030:
        TimeBetweenWeeklyRests = minutes;
        break;
    default:
        return false;
    }
    return true;
}

bool LeseGrenzwerte(THvbConnection *connection, const QString &uanr, bool automatischerStart,
                    DispositionLimits &limits, QString *error)
{
    // The defaults come first, so after a failure, and for parameters the rule set lacks, the
    // limits still hold usable values and nothing from an earlier call.
    limits = DispositionLimits{};
    if (!connection) {
        if (error)
            *error = QStringLiteral("no database connection");
        return false;
    }
    THvbQuery query;
    query.SetConnection(connection);
    // The automatic start picks by uatyp and may meet several rule sets; the sort by uanr decides
    // which one comes first. Otherwise the given uanr is looked up.
    if (automatischerStart) {
        query.SetSQL(QStringLiteral(
            "select UAKOPF.uanr, UAPOSITION.parameternr, UAPOSITION.sollwert from UAKOPF, "
            "UAPOSITION where UAKOPF.uanr = UAPOSITION.uanr and UAKOPF.uatyp = 2 order by "
            "UAKOPF.uanr, UAPOSITION.parameternr "));
    } else {
        query.SetSQL(QStringLiteral(
            "select UAKOPF.uanr, UAPOSITION.parameternr, UAPOSITION.sollwert from UAKOPF, "
            "UAPOSITION where UAKOPF.uanr = UAPOSITION.uanr and UAKOPF.uanr = :uanr order by "
            "UAKOPF.uanr, UAPOSITION.parameternr "));
        query.ParamByName(QStringLiteral("uanr")).SetValue(uanr);
    }
    if (!query.Open()) {
        if (error)
            *error = query.LastErrorText();
        return false;
    }
    QString first;
    bool haveFirst = false;
    for (; !query.Eof(); query.Next()) {
        const QString nr = query.FieldByName(QStringLiteral("uanr")).AsString().trimmed();
        // The sort keeps the rows of one rule set together, so the first different number marks
        // its end.
        if (!haveFirst) {
            first = nr;
            haveFirst = true;
        } else if (nr != first) {
            break; // only the first rule set read counts
        }
        // The result is ignored, so parameters without a matching limit are skipped.
        limits.Apply(query.FieldByName(QStringLiteral("parameternr")).AsInteger(),
                     query.FieldByName(QStringLiteral("sollwert")).AsFloat());
    }
    query.Close();
    // Finding no rows is a success as well; the limits then remain the defaults.
    return true;
}

TimelineEvent ToTimelineEvent(const TRecUniEreignis &rec, bool manual)
{
    TimelineEvent e;
    e.Beginn = rec.Beginn;
    e.Ende = rec.Ende;
    e.Typ = rec.Typ;
    // The manual mark is the caller's decision and becomes bit 1, one of the two bits
    // MarkiereBereiche tests.
    e.Flags = manual ? 1 : 0;
    e.Bedingung = rec.Bedingung;
    e.BedingungZeit = rec.BedingungZeit;
    e.Team = rec.Team != 0;
    e.RegNr = rec.RegNr;
    return e;
}

std::vector<TimelineEvent> JoinTimeline(std::span<const TimelineEvent> events)
{
    std::vector<TimelineEvent> out;
    out.reserve(events.size());
    for (const TimelineEvent &e : events) {
        if (!out.empty()) {
            TimelineEvent &last = out.back();
            // Compares with the last joined event alone, so pieces of one kind with another
            // activity between them stay apart. Half a millisecond absorbs rounding in the
            // doubles. Rests of 12:00 to 12:25 and 12:25 to 12:45 become one of 45 minutes, which
            // the break rules depend on.
            if (last.Typ == e.Typ && e.Beginn <= last.Ende + OneMs / 2) {
                // An event inside the previous one must not shorten it, hence the maximum.
                last.Ende = std::max(last.Ende, e.Ende);
                last.Flags |= e.Flags;
                // The first condition other than 0 wins and keeps its own time; Team stays that of
                // the first piece.
                if (last.Bedingung == 0) {
                    last.Bedingung = e.Bedingung;
                    last.BedingungZeit = e.BedingungZeit;
                }
                if (last.RegNr.isEmpty())
                    last.RegNr = e.RegNr;
                continue;
            }
        }
        out.push_back(e);
    }
    return out;
}

QString FormatHM(TDateTime duration)
{
    // Built by hand: the time line formats a few thousand of them in one build.
    const int m = std::abs(Minutes(duration));
    QString text = QString::number(m / 60);
    text.reserve(text.size() + 3);
    text += QLatin1Char(':');
    text += QLatin1Char(char('0' + (m % 60) / 10));
    // 60 is a multiple of 10, so the last digit of the total is also that of the minutes: 125
    // gives "2:05".
    text += QLatin1Char(char('0' + m % 10));
    return text;
}

// For values that should stay at or below the target. The text has no sign, the colour tells the
// side: 8:00 of 9:00 is a green 1:00, 9:30 a red 0:30.
DiffCell UpperLimitDiff(TDateTime ist, TDateTime soll)
{
    const int i = Minutes(ist);
    const int s = Minutes(soll);
    if (i <= s)
        return {FormatHM(MinutesToDateTime(s - i)), DiffColour::Green};
    return {FormatHM(MinutesToDateTime(i - s)), DiffColour::Red};
}

// The opposite direction, for rests: 12:00 against a minimum of 11:00 is a green 1:00, 9:00 a red
// 2:00.
DiffCell MinimumDiff(TDateTime ist, TDateTime soll)
{
    const int i = Minutes(ist);
    const int s = Minutes(soll);
    if (i > s)
        return {FormatHM(MinutesToDateTime(i - s)), DiffColour::Green};
    return {FormatHM(MinutesToDateTime(s - i)), DiffColour::Red};
}

DiffColour WorkingColour(TDateTime ist, int firstMinutes, int secondMinutes)
{
    const int i = Minutes(ist);
    // Each threshold belongs to the higher band: with 480 and 600 minutes, 479 is green, 480
    // yellow and 600 red.
    if (i < firstMinutes)
        return DiffColour::Green;
    if (i < secondMinutes)
        return DiffColour::Yellow;
    return DiffColour::Red;
}

void DayRowValues::BerechneTagesDifferenzen()
{
    DiffLZ = UpperLimitDiff(TagLZ, TagSollLZ);
    DiffAZ = UpperLimitDiff(TagAZ, TagSollAZ);
    DiffRZ = MinimumDiff(TagRZ, TagSollRZ);
    // Must follow UpperLimitDiff, whose two-colour result is replaced here; the text is kept.
    DiffAZ.Colour = WorkingColour(TagAZ, TagSchwelle1, TagSchwelle2);
}

void DayRowValues::BerechneSummen()
{
    // Needs the row's final week targets and weekly rest, so BerechneWochenruhe calls it as its
    // last step per row.
    WocheDiffLZ = UpperLimitDiff(WocheLZ, WocheSollLZ);
    WocheDiffAZ = UpperLimitDiff(WocheAZ, WocheSollAZ);
    WocheDiffRZ = MinimumDiff(WocheRZ, WocheSollRZ);
    WocheDiffAZ.Colour = WorkingColour(WocheAZ, WocheSchwelle1, WocheSchwelle2);
}

int IsoWeekKey(TDateTime date)
{
    // Day 0 of the date-time double is 30.12.1899, Julian day 2415019.
    int year = 0;
    const QDate d = QDate::fromJulianDay(std::int64_t(Day(date)) + 2415019);
    const int week = d.weekNumber(&year);
    // The year is the one the ISO week belongs to, not that of the date: 30.12.2024 gives 202501.
    // Keys therefore grow with the date, which the binary search in BerechneWochenruhe needs.
    return year * 100 + week;
}

void DayTimeline::Build(std::span<const TimelineEvent> joined, const TimelineOptions &options)
{
    // Options and events are copied first because the steps below read the members. The caller's
    // list need not outlive the call, and SetTagBeginn can compute again without it.
    m_options = options;
    m_events.assign(joined.begin(), joined.end());
    m_rows.clear();
    m_referenceDay = 0;
    // The latest day on which an event begins; 0 for an empty list.
    for (const TimelineEvent &e : m_events)
        m_referenceDay = std::max(m_referenceDay, Day(e.Beginn));
    ErzeugeTageszeilen();
    setWindow();
    MarkiereBereiche();
    BerechneTagessummen();
    BerechneSollwerte();
    BerechneWochenruhe();
}

void DayTimeline::SetTagBeginn(TDateTime tagBeginn)
{
    // Only the time of day is kept: 5.25 becomes 0.25, which is 06:00. The rows themselves stay,
    // since they follow calendar days and not the begin of the day; everything that depends on the
    // windows is computed again.
    m_options.TagBeginn = tagBeginn - Day(tagBeginn);
    setWindow();
    MarkiereBereiche();
    BerechneTagessummen();
    BerechneSollwerte();
    BerechneWochenruhe();
}

void DayTimeline::ErzeugeTageszeilen()
{
    const int limit = std::max(0, m_options.TageLimit);
    const bool desc = !m_options.Aufsteigend;
    // A start value beyond any real day, so the first day visited gets a row in either direction.
    TDateTime lastRowDay = desc ? std::numeric_limits<double>::max() : -1;
    const auto visit = [&](TDateTime day) -> bool {
        // Only a day past the last row is new, so several events on one day share a row. The limit
        // is tested for new days alone; a false return ends the whole walk. Days that no event
        // touches get no row.
        if (desc ? day < lastRowDay : day > lastRowDay) {
            if (int(m_rows.size()) >= limit)
                return false;
            DayRowValues row;
            row.Tag = int(m_rows.size()) + 1;
            row.Datum = day;
            m_rows.push_back(row);
            lastRowDay = day;
        }
        return true;
    };
    const std::size_t n = m_events.size();
    for (std::size_t k = 0; k < n; ++k) {
        const TimelineEvent &e = m_events[desc ? n - 1 - k : k];
        const TDateTime beginDay = Day(e.Beginn);
        TDateTime endDay = Day(e.Ende);
        // An end at exactly 00:00 belongs to the day before: it touches no minute of its day.
        if (e.Ende > e.Beginn && e.Ende == endDay)
            endDay -= 1;
        // Keeps the begin day even if the end lies before it, so an event yields at least one day.
        endDay = std::max(endDay, beginDay);
        bool go = true;
        if (desc) {
            for (TDateTime d = endDay; go && d >= beginDay; d -= 1)
                go = visit(d);
        } else {
            for (TDateTime d = beginDay; go && d <= endDay; d += 1)
                go = visit(d);
        }
        if (!go)
            break;
    }
}

void DayTimeline::setWindow()
{
    const TDateTime begin = m_options.TagBeginn;
    for (DayRowValues &row : m_rows) {
        row.WindowFrom = row.Datum + begin;
        // Both ends are inclusive. With a begin of 0.25 the window runs from 06:00 to 05:59:59.999
        // of the next day, so no moment belongs to two rows.
        row.WindowTo = row.WindowFrom + 1.0 - OneMs;
    }
}

void DayTimeline::MarkiereBereiche()
{
    // Cleared because SetTagBeginn runs this again on existing rows, and the loop below only ever
    // sets marks.
    for (DayRowValues &row : m_rows) {
        row.BereichManuell = false;
        row.BereichFaehreZug = false;
    }
    for (const TimelineEvent &e : m_events) {
        const bool marker = e.Bedingung >= 1 && e.Bedingung <= 3;
        const bool manual = (e.Flags & 3) != 0;
        if (!marker && !manual)
            continue;
        for (DayRowValues &row : m_rows) {
            if (e.Ende >= row.WindowFrom && e.Beginn <= row.WindowTo) {
                row.BereichFaehreZug = row.BereichFaehreZug || marker;
                row.BereichManuell = row.BereichManuell || manual;
            }
        }
    }
}

// Row indices from the oldest to the newest day, whatever the display order. Running week sums
// need this direction.
std::vector<std::size_t> DayTimeline::CalendarOrder() const
{
    std::vector<std::size_t> order(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = m_options.Aufsteigend ? i : order.size() - 1 - i;
    return order;
}

void DayTimeline::BerechneTagessummen()
{
    const int shortBreak = m_options.Limits.ShortBreak;
    TDateTime weekLZ = 0, weekAZ = 0, weekBE = 0;
    int week = 0;
    // The events are in begin order and the rows' windows run forward in calendar order, so
    // the walk over the events starts where the previous row's window began.
    std::size_t firstCandidate = 0;
    TDateTime longest = 0;
    // Events are sorted by begin, not by end. One that began earlier can still reach into a
    // window, but by no more than the longest duration, so that is how far before the window the
    // walk has to start.
    for (const TimelineEvent &e : m_events)
        longest = std::max(longest, e.Ende - e.Beginn);
    for (const std::size_t index : CalendarOrder()) {
        DayRowValues &row = m_rows[index];
        const int rowWeek = IsoWeekKey(row.Datum);
        // A new week restarts the sums. The start value 0 is no real key, so the first row enters
        // here too.
        if (rowWeek != week) {
            weekLZ = weekAZ = weekBE = 0;
            week = rowWeek;
        }
        TDateTime lz = 0, az = 0, rz = 0, be = 0;
        while (firstCandidate < m_events.size() &&
               m_events[firstCandidate].Beginn < row.WindowFrom - longest)
            ++firstCandidate;
        for (std::size_t i = firstCandidate; i < m_events.size(); ++i) {
            const TimelineEvent &e = m_events[i];
            // Later events begin even later, so none of them can reach this window.
            if (e.Beginn > row.WindowTo)
                break;
            // Each row gets just its share: with windows from 00:00, work from 22:00 to 02:00
            // gives two hours to either day.
            const TDateTime from = std::max(e.Beginn, row.WindowFrom);
            const TDateTime to = std::min(e.Ende, row.WindowTo);
            if (to <= from)
                continue;
            const TDateTime d = to - from;
            switch (e.Typ) {
            case 0:
                rz += d;
                // A rest shorter than the short break counts twice, as rest and as working time.
                // The clipped piece is measured, not the whole event.
                if (Minutes(d) < shortBreak)
                    az += d;
                break;
            case 1:
                be += d;
                // Kind 1 enters the working time only under KZAZG 2, and then only as a short
                // piece.
                if (m_options.KZAZG == 2 && Minutes(d) < shortBreak)
                    az += d;
                break;
            case 2:
                az += d;
                break;
            case 3:
                lz += d;
                if (!m_options.NurArbeitszeit)
                    az += d;
                break;
            default:
                break;
            }
        }
        row.TagLZ = lz;
        row.TagAZ = az;
        row.TagRZ = rz;
        weekLZ += lz;
        weekAZ += az;
        weekBE += be;
        // A running total up to and including this row, so the last day of the week carries the
        // whole week's sum.
        row.WocheLZ = weekLZ;
        row.WocheAZ = weekAZ;
        // A placeholder; BerechneWochenruhe sets the weekly rest from the gaps between activities.
        row.WocheRZ = 0;
    }
}

void DayTimeline::BerechneSollwerte()
{
    const DispositionLimits &l = m_options.Limits;
    int week = 0;
    // Numbers the next extension to be given, hence the start at 1 and the comparison with <=.
    // With a limit of 2, the first two rows of a week above the daily driving limit get the
    // extended target and a third keeps the normal one. Rows are taken in display order.
    int extensions = 1;
    int reductions = 1;
    for (DayRowValues &row : m_rows) {
        const int rowWeek = IsoWeekKey(row.Datum);
        if (rowWeek != week) {
            week = rowWeek;
            extensions = 1;
            reductions = 1;
        }
        const int az = Minutes(row.TagAZ);
        const int lz = Minutes(row.TagLZ);
        const int rz = Minutes(row.TagRZ);
        row.TagSollAZ =
            MinutesToDateTime(az <= l.DailyWorking ? l.DailyWorking : l.ExtendedDailyWorking);
        int sollLZ = l.DailyDriving;
        if (extensions <= l.ExtensionsPerWeek && lz > l.DailyDriving) {
            sollLZ = l.ExtendedDailyDriving;
            ++extensions;
        }
        row.TagSollLZ = MinutesToDateTime(sollLZ);
        int sollRZ = l.DailyRest;
        // A row without rest does not use up a reduction.
        if (reductions <= l.ReductionsPerWeek && rz > 0 && rz < l.DailyRest) {
            sollRZ = l.ReducedDailyRest;
            ++reductions;
        }
        row.TagSollRZ = MinutesToDateTime(sollRZ);
        row.WocheSollLZ = MinutesToDateTime(l.WeeklyDriving);
        // Provisional: BerechneWochenruhe sets this target again from the working time reached.
        row.WocheSollAZ = MinutesToDateTime(l.WeeklyWorking);
        row.WocheSollRZ = MinutesToDateTime(l.WeeklyRest);
        row.TagSchwelle1 = l.DailyWorking;
        row.TagSchwelle2 = l.ExtendedDailyWorking;
        row.WocheSchwelle1 = l.WeeklyWorking;
        row.WocheSchwelle2 = l.ExtendedWeeklyWorking;
        row.BerechneTagesDifferenzen(); // the week differences follow with the weekly rest
    }
}

void DayTimeline::BerechneWochenruhe()
{
    const DispositionLimits &l = m_options.Limits;
    // The rests between activities: from the end of one non-rest event to the begin of the
    // next, and the open rest after the last one up to the end of the list.
    struct Gap
    {
        TDateTime From;
        TDateTime To;
    };
    std::vector<Gap> gaps;
    TDateTime lastWorkEnd = -1;
    TDateTime listEnd = 0;
    for (const TimelineEvent &e : m_events) {
        listEnd = std::max(listEnd, e.Ende);
        if (IsRest(e))
            continue;
        // A rest before the first activity has no known begin and is left out.
        if (lastWorkEnd >= 0 && e.Beginn > lastWorkEnd)
            gaps.push_back({lastWorkEnd, e.Beginn});
        // Taking the maximum keeps the gap begins ascending even when events overlap; gapWeeks is
        // then sorted, as equal_range requires.
        lastWorkEnd = std::max(lastWorkEnd, e.Ende);
    }
    if (lastWorkEnd >= 0 && listEnd > lastWorkEnd)
        gaps.push_back({lastWorkEnd, listEnd});

    std::vector<int> gapWeeks;
    gapWeeks.reserve(gaps.size());
    for (const Gap &g : gaps)
        gapWeeks.push_back(IsoWeekKey(g.From));

    // Remembers rests by begin and end. One rest appears on several rows of its week and must use
    // up a single reduction.
    std::set<std::pair<double, double>> reducedGiven;
    for (const std::size_t index : CalendarOrder()) {
        DayRowValues &row = m_rows[index];
        // The week working target follows the week's working time up to this row.
        row.WocheSollAZ = MinutesToDateTime(
            Minutes(row.WocheAZ) <= l.WeeklyWorking ? l.WeeklyWorking : l.ExtendedWeeklyWorking);
        // The weekly rest of the row: the longest rest that begins in the row's week, no later
        // than the end of the row's window.
        const int rowWeek = IsoWeekKey(row.Datum);
        const Gap *best = nullptr;
        // The gaps are in time order, so the gaps of one week are one range.
        const auto range = std::equal_range(gapWeeks.begin(), gapWeeks.end(), rowWeek);
        for (auto it = range.first; it != range.second; ++it) {
            const Gap &g = gaps[std::size_t(it - gapWeeks.begin())];
            // A rest is not shown on rows whose window ends before it begins.
            if (g.From > row.WindowTo)
                continue;
            // The strict comparison keeps the earlier of two equally long rests.
            if (!best || g.To - g.From > best->To - best->From)
                best = &g;
        }
        row.WocheRuheGefunden = false;
        row.WocheRZ = 0;
        row.WocheSollRZ = MinutesToDateTime(l.WeeklyRest);
        if (best && Minutes(best->To - best->From) > l.ReducedWeeklyRest) {
            const int length = Minutes(best->To - best->From);
            row.WocheRuheGefunden = true;
            row.WocheRZ = MinutesToDateTime(length);
            const std::pair<double, double> key{best->From, best->To};
            // A regular rest needs no reduction and keeps the full target. A reduced one of 30
            // hours is measured against 24 when limits are 24 and 45, and shows a green 6:00.
            if (length < l.WeeklyRest &&
                (reducedGiven.count(key) || int(reducedGiven.size()) < l.ReductionsPerWeek)) {
                reducedGiven.insert(key);
                row.WocheSollRZ = MinutesToDateTime(l.ReducedWeeklyRest);
            }
        }
        row.BerechneSummen();
    }
}

// Adds up driving and drops the sum at a sufficient break. Driving 120, break 15, driving 90,
// break 30, driving 60 gives 60: the 15 minutes are the first part, the 30 complete the break.
// Every event is judged by its own length, so adjacent pieces have to be joined beforehand.
TDateTime GetLenkzeitSeitUnterbrechung(std::span<const TimelineEvent> events)
{
    int sum = 0;
    bool firstPart = false;
    for (const TimelineEvent &e : events) {
        const int len = Minutes(e.Ende - e.Beginn);
        switch (e.Typ) {
        case 3:
            sum += len;
            break;
        case 1:
            // Kind 1 ends the driving period from 30 minutes on; a shorter piece changes nothing,
            // not even a first part already taken.
            if (len >= 30) {
                sum = 0;
                firstPart = false;
            }
            break;
        case 0:
            if (len >= 45) {
                sum = 0;
                firstPart = false;
            } else if (len >= 30) {
                // A break of 30 minutes completes a split break, and is a first part itself.
                if (firstPart) {
                    sum = 0;
                    firstPart = false;
                } else {
                    firstPart = true;
                }
            } else if (len >= 15) {
                // A short break can open a split break but not complete one, so 30 minutes
                // followed by 15 do not clear the sum.
                firstPart = true;
            }
            break;
        default:
            break;
        }
    }
    return MinutesToDateTime(sum);
}

TDateTime GetErsterBeginn(std::span<const TimelineEvent> events, TDateTime from, TDateTime to)
{
    // In begin order the first match is the earliest. Work that began before the window counts
    // from the window's begin; without a match that begin is returned as well.
    for (const TimelineEvent &e : events)
        if (!IsRest(e) && e.Ende > from && e.Beginn <= to)
            return std::max(e.Beginn, from);
    return from;
}

TDateTime GetLetztesArbeitsende(std::span<const TimelineEvent> events, TDateTime from, TDateTime to,
                                TDateTime fallback)
{
    TDateTime result = -1;
    // The end is not cut at the window, so work running past it returns its real end.
    for (const TimelineEvent &e : events)
        if (!IsRest(e) && e.Ende > from && e.Beginn <= to)
            result = std::max(result, e.Ende);
    return result < 0 ? fallback : result;
}

TDateTime GetLetztesEnde(std::span<const TimelineEvent> events, TDateTime from, TDateTime to,
                         TDateTime fallback)
{
    TDateTime result = -1;
    // Rests count here, unlike in GetLetztesArbeitsende, but the event has to begin inside the
    // window.
    for (const TimelineEvent &e : events)
        if (e.Beginn >= from && e.Beginn <= to)
            result = std::max(result, e.Ende);
    return result < 0 ? fallback : result;
}
