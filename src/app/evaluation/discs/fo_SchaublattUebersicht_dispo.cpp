/*
 * Computes the disposition help from the driver's events, the joined list, one day row and the
 * limits. BerechneDispositionshilfe drives the rest: it looks for weekly and daily rests by
 * walking backwards from the last event, sums and counts per ISO week, and turns the results into
 * gauges and labels. The functions keep no state of their own and rely on events in begin order.
 * Times are doubles in days, while limits and comparisons are in whole minutes.
 */
#include "fo_SchaublattUebersicht_dispo.h"

#include "activitycode.h"
#include "tu_hlib.h"

#include <algorithm>
#include <cmath>

namespace {

TDateTime Day(TDateTime value)
{
    return std::floor(value);
}

TDateTime Mins(int minutes)
{
    return MinutesToDateTime(minutes);
}

/** A rest period: consecutive rest pieces and the gaps between activities. */
struct Period
{
    TDateTime From = 0;
    TDateTime To = 0;
};

/** The rest periods of the list: between the end of one activity and the begin of the next. */
std::vector<Period> RestPeriods(std::span<const TimelineEvent> events)
{
    std::vector<Period> out;
    // The value -1 means that no activity, or no event at all, has been met yet. An empty list
    // therefore yields no period.
    TDateTime lastWorkEnd = -1;
    TDateTime firstBegin = -1;
    TDateTime listEnd = 0;
    for (const TimelineEvent &e : events) {
        if (firstBegin < 0)
            firstBegin = e.Beginn;
        listEnd = std::max(listEnd, e.Ende);
        if (e.Typ == ActivityCode::Rest)
            continue;
        // Before the first activity the rest counts from the begin of the list's first event, so
        // leading rest pieces form a period too.
        const TDateTime from = lastWorkEnd < 0 ? firstBegin : lastWorkEnd;
        if (e.Beginn > from)
            out.push_back({from, e.Beginn});
        // The maximum keeps a short event that lies inside a longer one from moving the end back
        // and opening a gap that does not exist.
        lastWorkEnd = std::max(lastWorkEnd, e.Ende);
    }
    // The rest after the last activity runs to the end of the list. A list of nothing but rests
    // becomes one period over its whole length.
    const TDateTime from = lastWorkEnd < 0 ? firstBegin : lastWorkEnd;
    if (firstBegin >= 0 && listEnd > from)
        out.push_back({from, listEnd});
    return out;
}

// Shows minutes used against a maximum. With 600 of 540 minutes the percentage is 111% and the
// difference -1:00, both in alarm look.
GaugeValues Gauge(TDateTime ist, int maximum)
{
    GaugeValues g;
    g.Progress = DateTimeToMinutes(ist);
    g.Maximum = maximum;
    g.Prozent = ZeigeProzent(g.Progress, maximum);
    g.Differenz = ZeigeDifferenz(Mins(maximum - g.Progress));
    return g;
}

} // namespace

int FoundRest::Minutes() const
{
    return DateTimeToMinutes(Ende - Beginn);
}

FoundRest SucheRuhezeit(std::span<const TimelineEvent> events, int hours, TDateTime reference,
                        int limitMinutes, TDateTime &restBlock)
{
    // Stays at 0 and 0, which Found() reports as nothing found.
    FoundRest result;
    const int wanted = hours * 60;
    const TDateTime earliest = reference - Mins(limitMinutes);
    bool haveGroup = false;
    TDateTime groupDay = 0;
    TDateTime next = 0;
    TDateTime earlierEnd = 0;
    for (std::size_t k = events.size(); k-- > 0;) {
        const TimelineEvent &e = events[k];
        if (!haveGroup) {
            groupDay = Day(e.Beginn);
            haveGroup = true;
        }
        if (e.Typ == ActivityCode::Rest) {
            const int length = DateTimeToMinutes(e.Ende - e.Beginn);
            // The latest block of more than 3 hours counts (the first met walking back).
            if (length > 180 && length < 540 && restBlock == 0)
                restBlock = e.Beginn;
            if (length >= wanted)
                return {e.Beginn, e.Ende};
        } else {
            // Within one day both values come from the same event, so their difference cannot
            // reach the wanted length. The test below succeeds on a change of day: next is 06:00,
            // the activity before ended at 18:00, and the gap of 12 hours satisfies a search for
            // 9.
            if (Day(e.Beginn) == groupDay) {
                next = e.Beginn;
                earlierEnd = e.Ende;
            } else {
                earlierEnd = e.Ende;
                haveGroup = false;
            }
            if (next != 0 && DateTimeToMinutes(next - earlierEnd) >= wanted)
                return {earlierEnd, next};
        }
        // Tested after the event was judged, so the first event beyond the limit can still supply
        // the rest.
        if (e.Beginn < earliest)
            break;
    }
    return result;
}

TDateTime SummeWochenlenkzeit(std::span<const TimelineEvent> events, int weekKey)
{
    TDateTime sum = 0;
    // An event counts with its full length in the week it begins in; one that runs over the end of
    // the week is not split.
    for (const TimelineEvent &e : events)
        if (e.Typ == ActivityCode::Driving && IsoWeekKey(e.Beginn) == weekKey)
            sum += e.Ende - e.Beginn;
    return sum;
}

int ZaehleVerkuerzungen(std::span<const TimelineEvent> events, int weekKey, int maximum)
{
    int count = 0;
    for (const Period &p : RestPeriods(events)) {
        const int length = DateTimeToMinutes(p.To - p.From);
        // The week is that of the period's begin. 600 minutes from Sunday 22:00 to Monday 08:00
        // belong to the week that ends, and 660 minutes are no longer a reduction.
        if (IsoWeekKey(p.From) == weekKey && length >= 540 && length < 660)
            ++count;
    }
    // The inner maximum turns a negative limit into 0, so the count is never negative.
    return std::min(count, std::max(0, maximum));
}

int ZaehleVerlaengerungen(std::span<const TimelineEvent> events, int weekKey, int maximum)
{
    // A driving day ends at a rest period of more than 9 hours.
    const std::vector<Period> rests = RestPeriods(events);
    int count = 0;
    std::size_t r = 0;
    int driving = 0;
    const auto close = [&] {
        if (driving > 540)
            ++count;
        driving = 0;
    };
    for (const TimelineEvent &e : events) {
        // Rests and events both run forward in time, so r never has to go back. A rest of exactly
        // 540 minutes does not close the driving day.
        while (r < rests.size() && rests[r].To <= e.Beginn) {
            if (DateTimeToMinutes(rests[r].To - rests[r].From) > 540)
                close();
            ++r;
        }
        // Driving outside the week is left out, but its rests still close days. Two drives of 300
        // and 280 minutes without a long rest between them make 580, which is one extension.
        if (e.Typ == ActivityCode::Driving && IsoWeekKey(e.Beginn) == weekKey)
            driving += DateTimeToMinutes(e.Ende - e.Beginn);
    }
    // No rest need follow the last driving day, so it is closed here.
    close();
    return std::min(count, std::max(0, maximum));
}

LabelLook ZeigeProzent(int value, int maximum)
{
    LabelLook look;
    // Decided on the minutes, not on the text: 541 of 540 is cut to "100%" and still alarms. It
    // also precedes the zero check, so a value above a zero maximum alarms beside "0%".
    look.Alarm = value > maximum;
    if (maximum == 0) {
        look.Text = QStringLiteral("0%");
        return look;
    }
    look.Text = QStringLiteral("%1%").arg(int(std::trunc(double(value) / maximum * 100.0)));
    return look;
}

LabelLook ZeigeDifferenz(TDateTime duration)
{
    LabelLook look;
    const int minutes = DateTimeToMinutes(duration);
    if (minutes >= 0) {
        look.Text = FormatHM(duration);
        return look;
    }
    // FormatHM drops the sign, so it is put in front here.
    look.Text = QStringLiteral("-") + FormatHM(-duration);
    look.Alarm = true;
    look.SymbolVisible = true;
    return look;
}

TDateTime InitialReferenzzeit(std::span<const TimelineEvent> joined, const DayRowValues &row)
{
    // Without an event that begins in the window the row's date at 00:00 is the result.
    return GetLetztesEnde(joined, row.WindowFrom, row.WindowTo, row.Datum);
}

DispositionHelpValues BerechneDispositionshilfe(const DispositionHelpInput &input)
{
    DispositionHelpValues v;
    const DispositionLimits &l = input.Limits;
    // Set before the return below, so the gauges have their scale even without a day row.
    v.LZ9.Maximum = l.DailyDriving;
    v.LZ10.Maximum = l.ExtendedDailyDriving;
    v.LZ4_5.Maximum = l.ContinuousDriving;
    v.AZ8.Maximum = l.DailyWorking;
    v.AZ10.Maximum = l.ExtendedDailyWorking;
    v.LZ56.Maximum = l.WeeklyDriving;
    v.LZ90.Maximum = l.FortnightDriving;
    v.AZ48.Maximum = l.WeeklyWorking;
    v.AZ60.Maximum = l.ExtendedWeeklyWorking;
    v.PlusLenkzeit = input.ArbeitszeitPlusLenkzeit;
    if (!input.Row)
        return v;
    const DayRowValues &row = *input.Row;
    const auto events = input.Ereignisse;
    const TDateTime t = input.Referenzzeit;
    v.HasReference = true;
    v.Referenzzeit = t;
    v.Tag = row.Datum;
    v.Arbeitsbeginn = GetErsterBeginn(input.Joined, row.WindowFrom, row.WindowTo);
    v.Arbeitsende =
        GetLetztesArbeitsende(input.Joined, row.WindowFrom, row.WindowTo, row.WindowFrom);

    // Weekly rests: the latest one of at least 24 hours and the latest regular one. The next
    // weekly rest is due 144 hours after the later of the two.
    TDateTime block = 0;
    const int window = l.TimeBetweenWeeklyRests;
    // A search returns the latest rest of at least the wanted length, so the one for 24 hours can
    // also hit a rest of 50 hours. The upper bound below leaves such a rest to the search for 45.
    const FoundRest r24 = SucheRuhezeit(events, 24, t, window, block);
    const FoundRest r45 = SucheRuhezeit(events, 45, t, window, block);
    TDateTime lastWeeklyEnd = 0;
    bool latestReduced = false;
    if (r24.Found() && r24.Minutes() >= l.ReducedWeeklyRest && r24.Minutes() < l.WeeklyRest) {
        v.Ruhe24 = r24;
        lastWeeklyEnd = r24.Ende;
        latestReduced = true;
    }
    if (r45.Found() && r45.Minutes() >= l.WeeklyRest) {
        v.Ruhe45 = r45;
        // A regular rest that is older than the reduced one is still shown, but does not move the
        // due time.
        if (r45.Ende > lastWeeklyEnd) {
            lastWeeklyEnd = r45.Ende;
            latestReduced = false;
        }
    }
    if (lastWeeklyEnd != 0) {
        // After a reduced weekly rest the next one must be regular (45 hours).
        v.Bold45 = latestReduced;
        v.Bold24 = !latestReduced;
        // With a limit of 144 hours, a rest that ended Monday 05:00 makes the next one due on
        // Sunday 05:00.
        v.NaechsteWochenruhe = lastWeeklyEnd + Mins(window);
        v.WochenruheDiff = ZeigeDifferenz(v.NaechsteWochenruhe - t);
    } else {
        // Without a weekly rest in reach the regular one is emphasised and the due time stays 0.
        v.Bold24 = false;
        v.Bold45 = true;
    }

    // The last daily rest and the latest begins of the next one.
    block = 0;
    // The block is cleared first because the weekly searches walk further back and may have stored
    // one from before the last daily rest.
    const FoundRest daily = SucheRuhezeit(events, 9, t, window, block);
    v.Ruheblock = block;
    if (daily.Found()) {
        v.TagesruheGefunden = true;
        v.LetzteTagesruhe = daily;
        const TDateTime b = daily.Ende;
        // The new rest must fit into the 24 hours after the last one ended. After an end at 06:00,
        // rests of 9, 11 and 12 hours have to begin by 21:00, 19:00 and 18:00.
        v.Ruhezeit9 = b + 1.0 - Mins(l.ReducedDailyRest);
        v.Ruhezeit11 = b + 1.0 - Mins(l.DailyRest);
        v.Ruhezeit12 = b + 1.0 - Mins(l.SplitDailyRestTotal);
        v.Diff9 = ZeigeDifferenz(v.Ruhezeit9 - t);
        v.Diff11 = ZeigeDifferenz(v.Ruhezeit11 - t);
        v.Diff12 = ZeigeDifferenz(v.Ruhezeit12 - t);
    }

    const int week = IsoWeekKey(row.Datum);
    // Taken from the date, not from the key: one less than 202501 would be 202500, which is no
    // week.
    const int previousWeek = IsoWeekKey(row.Datum - 7);
    v.Verkuerzungen = ZaehleVerkuerzungen(events, week, l.ReductionsPerWeek);
    v.WocheLZ = SummeWochenlenkzeit(events, week);
    v.VorwocheLZ = SummeWochenlenkzeit(events, previousWeek);
    v.LZ56 = Gauge(v.WocheLZ, l.WeeklyDriving);
    v.LZ90 = Gauge(v.WocheLZ + v.VorwocheLZ, l.FortnightDriving);
    v.TagLZ = row.TagLZ;
    v.LZ9 = Gauge(row.TagLZ, l.DailyDriving);
    v.LZ10 = Gauge(row.TagLZ, l.ExtendedDailyDriving);
    v.Verlaengerungen = ZaehleVerlaengerungen(events, week, l.ExtensionsPerWeek);
    // The count is capped at the limit, so this turns false once the last extension is used, and
    // is false from the start with a limit of 0.
    v.Verlaengerung10Aktiv = v.Verlaengerungen < l.ExtensionsPerWeek;

    // Continuous driving up to the reference time.
    std::vector<TimelineEvent> upTo;
    // Taken from the joined list because the break rules judge single events: adjacent rests of 25
    // and 20 minutes count as a break of 45 only when they are one event.
    for (const TimelineEvent &e : input.Joined)
        if (e.Beginn <= t)
            upTo.push_back(e);
    v.LenkzeitSeitUnterbrechung = GetLenkzeitSeitUnterbrechung(upTo);
    v.LZ4_5 = Gauge(v.LenkzeitSeitUnterbrechung, l.ContinuousDriving);
    v.WocheAZ = row.WocheAZ;
    v.AZ48 = Gauge(row.WocheAZ, l.WeeklyWorking);
    v.AZ60 = Gauge(row.WocheAZ, l.ExtendedWeeklyWorking);
    v.TagAZ = row.TagAZ;
    v.AZ8 = Gauge(row.TagAZ, l.DailyWorking);
    v.AZ10 = Gauge(row.TagAZ, l.ExtendedDailyWorking);
    return v;
}
