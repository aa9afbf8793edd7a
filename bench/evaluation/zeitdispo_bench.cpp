// The disposition of one driver over 35 days of recorded activities.

#include "un_Zeitdispo.h"

#include "tu_hlib.h"

#include <benchmark/benchmark.h>

namespace {

void fill(TObjZeitDispositionInfos &infos)
{
    constexpr double Min = 1.0 / 1440.0;
    TDateTime t = EncodeDateTime(2026, 3, 2);
    const auto add = [&](int kind, int minutes) {
        infos.AddEvent(kind, 0, t, t + minutes * Min, 1);
        t += minutes * Min;
    };
    for (int day = 0; day < 35; ++day) {
        // The rest stands for two days: day 5 is handled here, ++day passes over day 6 and the
        // loop goes on with day 7.
        if (day % 7 == 5) {
            add(0, 48 * 60 - 1);
            ++day;
            continue;
        }
        for (int block = 0; block < 3; ++block) {
            add(2, 25);
            for (int i = 0; i < 6; ++i) {
                add(3, 27);
                add(1, 3);
            }
            add(0, 45);
        }
        // With this work and the rest after it the day comes to 3 * 250 + 30 + 660 = 1440 minutes,
        // so t moves on by one whole day.
        add(2, 30);
        add(0, 11 * 60);
    }
}

void BM_ZeitdispoBerechne35Days(benchmark::State &state)
{
    TObjZeitDispositionInfos infos;
    TObjZeitdisposition eval;
    // A fixed clock later than the recorded days keeps the result independent of the date of the
    // run.
    eval.SetClock([] { return EncodeDateTime(2027, 1, 1); });
    eval.Infos = &infos;
    for (auto _ : state) {
        state.PauseTiming();
        infos.Reset();
        fill(infos);
        state.ResumeTiming();
        benchmark::DoNotOptimize(eval.Berechne(false));
    }
}
BENCHMARK(BM_ZeitdispoBerechne35Days)->Unit(benchmark::kMicrosecond);

} // namespace
