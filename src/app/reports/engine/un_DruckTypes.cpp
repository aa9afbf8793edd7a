/*
 * Adds single events to the day values that the reports print, for drivers, vehicles and expenses.
 * Each Add function takes one event and updates slots of count and duration, some of them totals
 * recomputed from the other slots. The expenses part also splits an event by night hours, Sundays
 * and holidays and carries the type of a piece cut at midnight from one call to the next.
 * Date-times are days as floating-point numbers, so comparisons go through whole seconds.
 */
#include "un_DruckTypes.h"

#include "activitycode.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;

/** Whole seconds of a date-time value, rounded to absorb the binary fraction. */
std::int64_t toSeconds(TDateTime value)
{
    return std::llround(value * kSecondsPerDay);
}

TDateTime fromSeconds(std::int64_t seconds)
{
    return double(seconds) / kSecondsPerDay;
}

/** Whole minutes of a duration (seconds dropped). */
std::int64_t minutesOf(TDateTime duration)
{
    return toSeconds(duration) / 60;
}

void addSlot(TRecTageswertSumme &slot, TDateTime duration)
{
    ++slot.Anzahl;
    slot.Dauer = AddTimes(duration, slot.Dauer);
}

/** Day number (whole days) and second of the day of a date-time. */
void split(TDateTime value, std::int64_t &day, std::int64_t &second)
{
    const std::int64_t seconds = toSeconds(value);
    // Rounds down for times before day 0 too, so the second always lies in 0 to 86399: -1 second
    // becomes day -1, second 86399.
    day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    second = seconds - day * 86400;
}

bool isSunday(TDateTime value)
{
    // Day 0 of the date-time scale (30 Dec 1899) was a Saturday.
    std::int64_t day = 0, second = 0;
    split(value, day, second);
    // Day 1 was therefore a Sunday. Adding 7 keeps the remainder positive for negative days: day
    // -6 gives 1, a Sunday as well.
    return ((day % 7) + 7) % 7 == 1;
}

} // namespace

std::int32_t SonstZeitFlag(const TRecUniEreignis &event)
{
    return event.Zahl1;
}

// The record is replaced as a whole, so every field not copied out first falls back to its
// default.
void TObjFahrerTageswert::Clear()
{
    const auto kept = Rec.Festwerte;
    Rec = TRecFahrerTageswert();
    Rec.Festwerte = kept;
}

// Unlike the plain driver value, this one keeps Quelle and Zusatzbyte and lets Festwerte go.
void TObjFahrerTageswertKolmar::Clear()
{
    const std::uint8_t quelle = Rec.Quelle;
    const std::uint8_t before = Rec.Zusatzbyte;
    Rec = TRecFahrerTageswert();
    Rec.Quelle = quelle;
    Rec.Zusatzbyte = before;
}

void TObjFahrzeugTageswert::Clear()
{
    const auto differenz = Rec.KmDifferenz;
    const auto kept = Rec.Festwerte;
    Rec = TRecFahrzeugTageswert();
    Rec.KmDifferenz = differenz;
    Rec.Festwerte = kept;
}

// Types outside 0 to 5 are booked in slot 4. Slot 6 is the total of all events, so an event of
// type 7 raises slots 4 and 6.
void AddTageswertEreignis(TRecFahrerTageswert &wert, const TRecUniEreignis &event)
{
    const int k = event.Typ >= 0 && event.Typ <= 5 ? event.Typ : 4;
    addSlot(wert.Summe[std::size_t(k)], event.Dauer);
    addSlot(wert.Summe[6], event.Dauer);
}

void AddKolmarTageswertEreignis(TRecFahrerTageswert &wert, const TRecUniEreignis &event)
{
    const int k = event.Typ >= 0 && event.Typ <= 5 ? event.Typ : 4;
    addSlot(wert.Summe[std::size_t(k)], event.Dauer);
    ++wert.Summe[6].Anzahl;
    // The total covers slots 1 to 3 only, while its count rises with every event: an hour of type
    // 0 adds one to the count and nothing to the duration.
    wert.Summe[6].Dauer = wert.Summe[1].Dauer + wert.Summe[2].Dauer + wert.Summe[3].Dauer;
}

void AddFahrzeugTageswertEreignis(TRecFahrzeugTageswert &wert, const TRecUniEreignis &event)
{
    const int k = event.Typ >= 0 && event.Typ <= 4 ? event.Typ : 4;
    addSlot(wert.Summe[std::size_t(k)], event.Dauer);
    // The total in slot 5 has a duration but no count. KmEnde keeps the last reading above 0 in
    // call order, not the highest.
    wert.Summe[5].Dauer = AddTimes(event.Dauer, wert.Summe[5].Dauer);
    if (event.KMEnde > 0)
        wert.KmEnde = event.KMEnde;
}

// Slot 15 totals slots 5 to 14; slot 16 totals slots 1 to 3 plus SonstigeArbeit, which must be
// updated first. One hour of type 7 with flag 3 adds an hour to slots 7, 15 and 16; with flag 1
// slot 16 keeps its duration. The counts of 15 and 16 rise with every event.
void AddTennfeldTageswertEreignis(TRecFahrerTageswertTennfeld &wert, const TRecUniEreignis &event)
{
    int k = event.Typ;
    if (k > 14 || k < 0)
        k = 4;
    const std::int32_t flag = SonstZeitFlag(event);
    // Every other time of types 2-4 added to the day value counts, not only the last one.
    if (k >= 5 && k <= 14 && flag >= 2 && flag <= 4)
        wert.SonstigeArbeit = AddTimes(event.Dauer, wert.SonstigeArbeit);
    addSlot(wert.Summe[std::size_t(k)], event.Dauer);
    ++wert.Summe[15].Anzahl;
    TDateTime others = 0;
    for (std::size_t i = 5; i <= 14; ++i)
        others += wert.Summe[i].Dauer;
    wert.Summe[15].Dauer = others;
    ++wert.Summe[16].Anzahl;
    wert.Summe[16].Dauer =
        wert.Summe[1].Dauer + wert.Summe[2].Dauer + wert.Summe[3].Dauer + wert.SonstigeArbeit;
}

// An end at exactly 00:00 of the next day still belongs to the day of the beginning.
bool GehtUeberTag(const TRecUniEreignis &event)
{
    std::int64_t beginDay = 0, b = 0, endDay = 0, e = 0;
    split(event.Beginn, beginDay, b);
    split(event.Ende, endDay, e);
    return endDay > beginDay && !(endDay == beginDay + 1 && e == 0);
}

// The end of a day is either its last second, 23:59:59, or 00:00 of the next day.
bool EndetMitTag(const TRecUniEreignis &event)
{
    std::int64_t beginDay = 0, b = 0, endDay = 0, e = 0;
    split(event.Beginn, beginDay, b);
    split(event.Ende, endDay, e);
    return (endDay == beginDay && e == 86399) || (endDay == beginDay + 1 && e == 0);
}

TDateTime NachtAnteil(const TRecUniEreignis &event)
{
    std::int64_t beginDay = 0, b = 0, endDay = 0, e = 0;
    split(event.Beginn, beginDay, b);
    split(event.Ende, endDay, e);
    // An event cut at midnight ends at 00:00 of the next day: that is the end of its day.
    if (endDay > beginDay && e == 0)
        e = 86400;
    if (endDay > beginDay + 1 || (endDay > beginDay && e != 86400))
        e = 86400; // not cut: only the part up to midnight belongs to this day
    if (e <= b)
        return 0;
    auto overlap = [&](std::int64_t from, std::int64_t to) {
        return std::max<std::int64_t>(0, std::min(e, to) - std::max(b, from));
    };
    // Night is 00:00 to 06:00 and 20:00 to 24:00. An event from 04:00 to 22:00 gives 2 + 2 = 4
    // hours; one from 22:00 to 03:00 gives only the 2 hours before midnight.
    return fromSeconds(overlap(0, 6 * 3600) + overlap(20 * 3600, 86400));
}

// The caller must pass the events in time order and keep last between the calls, across days too.
// On a Sunday that is also a holiday, the times go to the Sunday fields.
void AddSpesenEreignis(TRecSpesenTageswert &wert, const TRecUniEreignis &event, int &last,
                       bool holiday)
{
    const bool sunday = isSunday(event.Datum != 0 ? event.Datum : event.Beginn);
    const bool extra = holiday || sunday;
    const TDateTime duration = event.Dauer;
    const std::int64_t durationMinutes = minutesOf(duration);
    switch (event.Typ) {
    case 0: {
        wert.Ruhe += duration;
        const TDateTime n = NachtAnteil(event);
        const std::int64_t nm = minutesOf(n);
        // Compared in whole minutes, so 16 to 59 count; 15 minutes 59 seconds is still 15 and does
        // not.
        if (nm > 15 && nm < 60)
            wert.NachtRuheKurz += n;
        if (extra && durationMinutes > 15 && durationMinutes < 60)
            (sunday ? wert.SonntagRuhe : wert.FeiertagRuhe) += duration;
        break;
    }
    case 1: {
        const TDateTime n = NachtAnteil(event);
        if (n > 0) {
            wert.NachtBereitschaft += n;
            if (minutesOf(n) < 120) {
                wert.NachtBereitschaftKurz += n;
                // A short night part is continued when the event itself crosses midnight or when
                // the piece before it was of type 1 and ran to the end of its day.
                if (GehtUeberTag(event) || last == 1)
                    wert.NachtFortgesetzt += n;
            }
        }
        if (extra && duration > 0 && durationMinutes < 120) {
            if (sunday) {
                wert.SonntagBereitschaft1 += duration;
                wert.SonntagBereitschaft2 += duration;
            } else {
                wert.FeiertagBereitschaft1 += duration;
                wert.FeiertagBereitschaft2 += duration;
            }
        }
        break;
    }
    case 2:
    case 3: {
        const bool work = event.Typ == ActivityCode::Work;
        const TDateTime n = NachtAnteil(event);
        if (n > 0) {
            (work ? wert.NachtArbeit : wert.NachtLenken) += n;
            if (GehtUeberTag(event) || last == event.Typ)
                wert.NachtFortgesetzt += n;
        }
        if (extra) {
            if (sunday)
                (work ? wert.SonntagArbeit : wert.SonntagLenken) += duration;
            else
                (work ? wert.FeiertagArbeit : wert.FeiertagLenken) += duration;
        }
        break;
    }
    default:
        break;
    }
    // Type 2 from 20:00 to 24:00 leaves last at 2, so the night part of a following type 2 piece
    // counts as continued. An uncut event over midnight sets -1, as it already holds its
    // continuation. Types 5 to 14 leave last untouched.
    if (event.Typ >= 0 && event.Typ <= 4) {
        // A piece that runs to the end of its day continues in the next day's first piece.
        if (GehtUeberTag(event))
            last = -1;
        else if (EndetMitTag(event))
            last = event.Typ;
        else
            last = -1;
    } else if (event.Typ >= 5 && event.Typ <= 14) {
        const std::int32_t flag = SonstZeitFlag(event);
        if (flag == 0)
            ++wert.SonstZeitenFlag0;
        else if (flag == 1)
            ++wert.SonstZeitenFlag1;
    }
}
