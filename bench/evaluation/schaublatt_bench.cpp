// The day time line of the disposition overview over a year of one driver's activities: the
// sums and targets of the rows (day and week sums, targets, differences, weekly rests).

#include "fo_SchaublattUebersicht_dispo.h"
#include "fo_SchaublattUebersicht_logic.h"

#include "tu_hlib.h"

#include <benchmark/benchmark.h>

namespace {

/** 365 days of a typical driver: three driving blocks with breaks, work, daily rest. */
std::vector<TimelineEvent> Year()
{
    constexpr double Min = 1.0 / 1440.0;
    std::vector<TimelineEvent> events;
    TDateTime t = EncodeDateTime(2025, 1, 6);
    const auto add = [&](int kind, int minutes) {
        TimelineEvent e;
        e.Typ = kind;
        e.Beginn = t;
        e.Ende = t + minutes * Min;
        events.push_back(e);
        t = e.Ende;
    };
    for (int day = 0; day < 365; ++day) {
        if (day % 7 == 5) {
            add(0, 48 * 60);
            ++day;
            continue;
        }
        add(2, 30);
        for (int block = 0; block < 3; ++block) {
            add(3, 150);
            add(0, 45);
        }
        add(1, 20);
        add(2, 40);
        add(0, 1440 - 30 - 3 * 195 - 60);
    }
    return events;
}

void BM_TimelineSumsAndTargets(benchmark::State &state)
{
    const std::vector<TimelineEvent> joined = JoinTimeline(Year());
    TimelineOptions o;
    DayTimeline t;
    for (auto _ : state) {
        t.Build(joined, o);
        benchmark::DoNotOptimize(t.Rows().data());
    }
    state.counters["rows"] = double(t.Rows().size());
    state.counters["events"] = double(joined.size());
}
BENCHMARK(BM_TimelineSumsAndTargets)->Unit(benchmark::kMillisecond);

void BM_DispositionHelp(benchmark::State &state)
{
    const std::vector<TimelineEvent> events = Year();
    const std::vector<TimelineEvent> joined = JoinTimeline(events);
    DayTimeline t;
    t.Build(joined, TimelineOptions{});
    DispositionHelpInput in;
    in.Ereignisse = events;
    in.Joined = joined;
    in.Row = &t.Rows().front();
    in.Referenzzeit = InitialReferenzzeit(joined, t.Rows().front());
    for (auto _ : state)
        benchmark::DoNotOptimize(BerechneDispositionshilfe(in).LZ56.Progress);
}
BENCHMARK(BM_DispositionHelp)->Unit(benchmark::kMillisecond);

} // namespace
