// A day of GPS events, one a second, merged with 300 tachograph activities.
#include "tu_hlib.h"
#include "upAuswertungNMEA_logic.h"

#include <benchmark/benchmark.h>

namespace {

// Lays two gapless series over the same day and times only their merge. The GPS side alternates
// every 600 seconds between Art 0 and Art 3, the tachograph side changes every 288 seconds, so
// their changes coincide only every two hours.
void MergeADayOfGPSEvents(benchmark::State &state)
{
    const double tag = EncodeDateTime(2026, 3, 15);
    std::vector<TZeitEreignis> gps(86400);
    for (int i = 0; i < 86400; ++i) {
        TZeitEreignis &e = gps[size_t(i)];
        e.Art = (i / 600) % 2 ? 3 : 0;
        e.Beginn = tag + i / 86400.0;
        // The same expression as the next event's Beginn, so neighbours meet exactly, without a
        // rounding gap.
        e.Ende = tag + (i + 1) / 86400.0;
        e.Strecke = e.Art == 3 ? 0.02 : 0;
        e.HatPositionen = true;
        e.LatBeginn = 50 + i * 1e-5;
        e.LatEnde = 50 + (i + 1) * 1e-5;
        e.LonBeginn = 8 + i * 1e-5;
        e.LonEnde = 8 + (i + 1) * 1e-5;
    }
    std::vector<TZeitEreignis> tco(300);
    for (int i = 0; i < 300; ++i) {
        TZeitEreignis &t = tco[size_t(i)];
        t.Art = i % 4;
        // 300 times 288 seconds is 86,400, the full day; entry 1 runs from second 288 to 576.
        t.Beginn = tag + i * 288 / 86400.0;
        t.Ende = tag + (i + 1) * 288 / 86400.0;
    }
    for (auto _ : state) {
        auto merged = MergeTCOUndGPS(tco, gps);
        benchmark::DoNotOptimize(merged.data());
    }
    state.SetItemsProcessed(state.iterations() * 86400);
}
BENCHMARK(MergeADayOfGPSEvents)->Unit(benchmark::kMillisecond);

} // namespace
