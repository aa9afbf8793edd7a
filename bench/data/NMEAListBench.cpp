// A day of 1 Hz GPS fixes: 86,400 RMC and 86,400 GGA sentences read and joined, and the
// joined positions cleaned into drawable tracks.
#include "NMEAList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

// Generates one day of GPS sentences and measures loading and merging them, then cleaning the
// merged positions. This function frames a body with the dollar sign, the XOR of its characters as
// two hex digits and the line end; a body must leave room for these in the 160 bytes. dayText()
// builds the text once and both benchmarks share it. CleanDayTracks() repeats the loading and
// merging untimed before it measures CleanTrackPoints().
QByteArray sentence(const char *body)
{
    unsigned x = 0;
    for (const char *p = body; *p; ++p)
        x ^= std::uint8_t(*p);
    char line[160];
    std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, x);
    return QByteArray(line);
}

/** NMEA ddmm.mmmm of a positive coordinate. */
double nmeaDegrees(double degrees)
{
    // Whole degrees move to the hundreds and the rest becomes minutes: 50.1 gives 5000 + 6 =
    // 5006.0. Because of floor() this holds for coordinates from zero upwards.
    const double whole = std::floor(degrees);
    return whole * 100 + (degrees - whole) * 60;
}

/**
 * A vehicle driving at 50 km/h for a quarter hour, then standing for five minutes, all day,
 * turning a little every minute.
 */
const QByteArray &dayText()
{
    static const QByteArray text = [] {
        QByteArray t;
        // The two sentences of a second take about 137 bytes, so 150 avoids regrowing the buffer.
        t.reserve(86400 * 150);
        double lat = 50.1, lon = 8.6, course = 45;
        char body[160];
        for (int s = 0; s < 86400; ++s) {
            // A cycle of 1,200 seconds: 0 to 899 driving, 900 to 1,199 standing, 72 times a day.
            const bool driving = s % 1200 < 900;
            if (driving) {
                if (s % 60 == 0)
                    course += (s / 60 % 7) - 3;
                // 50 km/h are about 13.9 metres in each one-second step.
                const double metres = 50 / 3.6;
                lat += metres * std::cos(course * M_PI / 180) / 111320.0;
                // A degree of longitude shrinks with the cosine of the latitude, to about 71,400
                // metres at 50.1 degrees.
                lon += metres * std::sin(course * M_PI / 180) /
                       (111320.0 * std::cos(lat * M_PI / 180));
            }
            const int h = s / 3600, m = s / 60 % 60, sec = s % 60;
            // The widths keep leading zeros, so 8.6 degrees become 00836.0000. The speed is in
            // knots, 27.0 being 50 km/h, and fmod() brings a course that has turned below zero
            // back into 0 to 360.
            std::snprintf(body, sizeof body,
                          "GPRMC,%02d%02d%02d,A,%09.4f,N,%010.4f,E,%05.1f,%05.1f,050624,,,A", h, m,
                          sec, nmeaDegrees(lat), nmeaDegrees(lon), driving ? 27.0 : 0.0,
                          std::fmod(course + 360, 360));
            t += sentence(body);
            // Uses the same time and position as the RMC sentence, so the two can be joined. The
            // height climbs from 120.0 to 169.9 within 500 seconds and then starts over.
            std::snprintf(body, sizeof body,
                          "GPGGA,%02d%02d%02d,%09.4f,N,%010.4f,E,1,09,0.9,%.1f,M,47.0,M,,", h, m,
                          sec, nmeaDegrees(lat), nmeaDegrees(lon), 120.0 + (s % 500) / 10.0);
            t += sentence(body);
        }
        return t;
    }();
    return text;
}

const NmeaTypeSet RmcGga = nmeaTypes({NmeaSentence::Rmc, NmeaSentence::Gga});

void ReadAndJoinDay(benchmark::State &state)
{
    const QByteArray &text = dayText();
    int joined = 0;
    for (auto _ : state) {
        // A new list in each iteration, so loading starts empty and the merge meets unmerged
        // sentences.
        TNMEAList list;
        list.LoadFromStream(text, RmcGga, false);
        joined = list.MergeRMCGGA(0, 1);
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["lines"] = double(text.count('\n'));
    state.counters["joined"] = joined;
}
BENCHMARK(ReadAndJoinDay)->Unit(benchmark::kMillisecond);

void CleanDayTracks(benchmark::State &state)
{
    TNMEAList joined;
    joined.LoadFromStream(dayText(), RmcGga, false);
    joined.MergeRMCGGA(0, 1);
    joined.DeleteUnused();
    TGeoPointArray points;
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Cleaning works on the list itself, so each iteration gets a fresh copy, made while the
        // clock is stopped.
        TNMEAList list = joined;
        state.ResumeTiming();
        removed = list.CleanTrackPoints(points);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["positions"] = joined.Count();
    state.counters["removed"] = removed;
    state.counters["points"] = double(points.size());
}
BENCHMARK(CleanDayTracks)->Unit(benchmark::kMillisecond);

} // namespace
