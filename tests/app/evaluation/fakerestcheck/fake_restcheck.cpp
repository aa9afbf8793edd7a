// A small check library with the ten functions of the outside check interface. It reports
// the daily driving of the events it was given, every driving block longer than the maximum
// driving time of the daily rule set, and one record that echoes what it received.
#include "un_azk_library.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Event
{
    std::uint16_t kind;
    TRecDLLDatum begin, end;
    std::uint8_t crew;
    std::uint16_t condition;
};

struct Value
{
    std::string uaNr;
    std::int32_t nr;
    double soll;
};

// State shared by the calls: the Clear and Add functions manage the first three lists,
// CheckWorkTime rebuilds violations from them, and cursor marks the next record to hand out.
std::vector<Event> events;
std::vector<std::string> types;
std::vector<Value> values;
std::vector<TRecDLLVerstoss> violations;
std::size_t cursor = 0;
unsigned char firstBegin[8] = {};
int freed = 0;

// Days since 30 December 1899 of a date record.
double Days(const TRecDLLDatum &d)
{
    int y = d.Jahr, m = d.Monat;
    // The year is counted from March, so the leap day falls at its end. 1 January 1970 becomes y
    // 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 gives day 0, hence
    // 25569.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.Tag - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = long(era) * 146097 + doe - 719468; // since 1970-01-01
    return double(days + 25569) + (d.Stunde * 3600 + d.Minute * 60 + d.Sekunde) / 86400.0;
}

// Returns the first value stored for the rule set and number, or 0 if there is none; a maximum
// block of 0 then makes any driving event of noticeable length a violation.
double Param(const std::string &uaNr, int nr)
{
    for (const Value &v : values)
        if (v.uaNr == uaNr && v.nr == nr)
            return v.soll;
    return 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void ClearEvents()
{
    events.clear();
}

__attribute__((visibility("default"))) void AddEvent(std::uint16_t kind, TRecDLLDatum begin,
                                                     TRecDLLDatum end, std::int32_t,
                                                     std::uint8_t crew, std::uint16_t condition,
                                                     TRecDLLDatum, std::uint8_t, std::uint16_t)
{
    // The raw bytes are taken only from the first event after the list was emptied; ClearEvents
    // leaves the old bytes in place until then.
    if (events.empty())
        std::memcpy(firstBegin, &begin, 8);
    events.push_back({kind, begin, end, crew, condition});
}

__attribute__((visibility("default"))) void ClearCheckTypes()
{
    types.clear();
}

__attribute__((visibility("default"))) void
AddCheckType(const char *uaNr, const char *, std::uint16_t, std::uint16_t, std::uint16_t)
{
    types.emplace_back(uaNr);
}

__attribute__((visibility("default"))) void ClearCheckValues()
{
    values.clear();
}

__attribute__((visibility("default"))) void AddCheckValue(const char *uaNr, std::int32_t nr,
                                                          double soll, double, std::uint16_t,
                                                          std::uint16_t, std::uint16_t)
{
    values.push_back({uaNr, nr, soll});
}

__attribute__((visibility("default"))) void
CheckWorkTime(const char *uaNr, std::uint8_t withoutTolerance, std::uint8_t secondOption)
{
    violations.clear();
    cursor = 0;
    const std::string set = uaNr;
    double driving = 0;
    // Parameters are in hours, spans in days: 4.5 becomes 0.1875.
    const double maxBlock = Param(set, 2000) / 24.0;
    std::int32_t number = 0;
    for (const Event &e : events) {
        const double span = Days(e.end) - Days(e.begin);
        if (e.kind != 3)
            continue;
        driving += span;
        // The margin, under a tenth of a millisecond, absorbs rounding, so a block of exactly the
        // maximum is not reported.
        if (span > maxBlock + 1e-9) {
            TRecDLLVerstoss v{};
            v.Nummer = ++number;
            v.Art = 1;
            v.Code = 1112;
            v.Mehrfahrer = e.crew ? 1 : 0;
            v.Grenzwert = maxBlock;
            v.Istwert = span;
            v.Beginn = e.begin;
            v.Ende = e.end;
            violations.push_back(v);
        }
    }
    // One total over all driving events, framed by the first begin and the last end in order of
    // arrival; nothing is sorted.
    if (!events.empty()) {
        TRecDLLVerstoss v{};
        v.Nummer = ++number;
        v.Art = 0;
        v.Code = 3;
        v.Grenzwert = Param(set, 1000) / 24.0;
        v.Istwert = driving;
        v.Beginn = events.front().begin;
        v.Ende = events.back().end;
        violations.push_back(v);
    }
    // The echo is added even with no events, so after a check at least one record can be fetched.
    TRecDLLVerstoss echo{};
    echo.Nummer = ++number;
    echo.Art = 2;
    // Packs both flags into one number: 1 and 0 give 10, 1 and 1 give 11.
    echo.Qualifier = withoutTolerance * 10 + secondOption;
    echo.Code = 9999;
    echo.Istwert = double(types.size());
    echo.Grenzwert = double(values.size());
    echo.Beginn = events.empty() ? TRecDLLDatum{} : events.front().begin;
    violations.push_back(echo);
}

// Restarts the reading, so calling it again yields the first record anew. With no records it
// returns 0 and leaves *v untouched.
__attribute__((visibility("default"))) std::int32_t FirstWorkTimeViolation(TRecDLLVerstoss *v)
{
    cursor = 0;
    if (violations.empty())
        return 0;
    *v = violations[cursor++];
    return 1;
}

#ifndef FAKE_WITHOUT_NEXT
// Goes on from the shared cursor until the list is used up. Built with FAKE_WITHOUT_NEXT, the
// library lacks this export.
__attribute__((visibility("default"))) std::int32_t NextWorkTimeViolation(TRecDLLVerstoss *v)
{
    if (cursor >= violations.size())
        return 0;
    *v = violations[cursor++];
    return 1;
}
#endif

// Types and values survive this call, and the counter keeps rising across calls.
__attribute__((visibility("default"))) void FreeDLLObjects()
{
    ++freed;
    events.clear();
    violations.clear();
}

// For the tests: the raw bytes of the first begin handed over and the number of frees.
__attribute__((visibility("default"))) void FakeFirstBegin(unsigned char *out)
{
    std::memcpy(out, firstBegin, 8);
}

__attribute__((visibility("default"))) int FakeFreed()
{
    return freed;
}

__attribute__((visibility("default"))) int FakeEventCount()
{
    return int(events.size());
}

} // extern "C"
