// The time bar's speed targets: a redraw of a 1,200 x 400 bar with all ten standard areas over
// 31 days (about 5,000 events), a 700 x 700 circle, and JoinEvents over 20,000 events.

#include "C2000C_core.h"
#include "C2000C_paint.h"

#include "tu_hlib.h"

#include <QFont>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace {

// Measures painting and joining of time events laid out from this day on, with times counted in
// days. FillEvents() fills either core, the bar or the circle, before its loop starts. Both redraw
// benchmarks then repeat RecalcView(), PaintArea() and ComposeArea() on unchanged events. The join
// benchmark builds its own list anew in each iteration, outside the measured time.
const double First = EncodeDateTime(2024, 1, 1);

/** About count activity periods over the days, with flags, crews and a few special events. */
void FillEvents(TimeViewCore &core, int days, int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // The average length of a period: 31 days with 5,000 events give 0.0062 days, about 9 minutes.
    // Each length is 0.5 to 1.5 times that, so the periods together cover roughly the requested
    // days.
    const double step = double(days) / count;
    double t = First;
    for (int i = 0; i < count; ++i) {
        const double length = step * (0.5 + uniform(random));
        const int activity = int(random() % 5);
        const TTBValuePair altitude{uniform(random) * 1500, uniform(random) * 1500};
        // The length is in days, so times 24 gives hours and 70 is a rate per hour: 0.0062 days
        // yield about 10.4. TBFlagD8 changes in blocks of 220 events, clear for 0 to 219 and set
        // for 220 to 439.
        core.AddEvent(
            0, activity, t, t + length, activity == 3 ? length * 24 * 70 : 0, nullptr, nullptr,
            &altitude, random() % 7 == 0, {}, 0, QStringLiteral("F-DB 1"), -1, 1,
            std::uint8_t((random() % 9 == 0 ? TBFlagAdded : 0) | ((i / 220) % 2 ? TBFlagD8 : 0)));
        // The next period starts exactly where this one ends, so there are neither gaps nor
        // overlaps.
        t += length;
    }
    // Six more entries a day, thus 186 over 31 days on top of count.
    for (int d = 0; d < days; ++d) {
        core.AddEvent(10, 0, First + d + 0.25, First + d + 0.7);
        // Ends at 0.2 of the next day, where the next event of this type begins; the last one
        // reaches beyond the filled days.
        core.AddEvent(15, 0, First + d + 0.2, First + d + 1.2);
        core.AddMarker(3, First + d + 0.5);
        core.AddEvent(1, 0, First + d + 0.6, First + d + 0.65);
        core.AddEvent(1003, 0, First + d + 0.3, First + d + 0.4);
        // Start and end are equal, an event without duration.
        core.AddEvent(20, 0, First + d + 0.45, First + d + 0.45);
    }
}

void BM_RedrawBar31Days(benchmark::State &state)
{
    TimeBarCore bar;
    bar.SetSize(1200, 400);
    bar.AddStandardAreas();
    bar.SetDisplayRange(First, First + 31);
    FillEvents(bar, 31, 5000, 1);
    bar.RecalcView();
    const QFont font(QStringLiteral("Arial"));
    // Sized after AddStandardAreas(), because the count of areas is taken here. The pictures live
    // outside the loop, so each iteration paints into the same objects.
    std::vector<TAreaPicture> pictures(std::size_t(bar.AreaCount()));
    for (auto _ : state) {
        // As the bar control redraws all its areas: in one batch.
        bar.RecalcView();
        PaintInBatch([&] {
            for (int i = 0; i < bar.AreaCount(); ++i) {
                PaintArea(bar, i, pictures[std::size_t(i)], font);
                benchmark::DoNotOptimize(ComposeArea(bar, i, pictures[std::size_t(i)]));
            }
        });
    }
    state.counters["events"] = bar.EventCount();
}
// Five repetitions, of which only the aggregates such as mean and median are printed.
BENCHMARK(BM_RedrawBar31Days)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RedrawCircle(benchmark::State &state)
{
    TimeCircleCore circle;
    circle.SetSize(700, 700);
    circle.SetLegendAreaWidth(0);
    // The events cover seven days from First, so the display starts in the midst of them.
    circle.SetDisplayFrom(First + 3);
    FillEvents(circle, 7, 700, 2);
    circle.RecalcView();
    const QFont font(QStringLiteral("Arial"));
    TAreaPicture picture;
    for (auto _ : state) {
        circle.RecalcView();
        PaintArea(circle, 0, picture, font);
        benchmark::DoNotOptimize(ComposeArea(circle, 0, picture));
    }
}
BENCHMARK(BM_RedrawCircle)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_JoinEvents20000(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Joining changes the list, so each iteration needs a new one with all 20,000 events still
        // separate.
        tTBEventList list;
        std::mt19937 random(3);
        double t = First;
        for (int i = 0; i < 20000; ++i) {
            auto e = std::make_unique<TTBEvent>();
            e->EventType = 0;
            // Activity is 0 or 3, and Team is set for about a third. Neighbours agree in both in
            // roughly 5 of 18 cases, so there are events to join as well as breaks between them.
            e->Activity = int(random() % 2) * 3;
            e->StartTime = t;
            t += 1.0 / 1440;
            e->EndTime = t;
            e->Team = random() % 3 == 0;
            list.Add(std::move(e));
        }
        // Sorted before the clock resumes, so that the measured time holds the joining alone.
        list.EnsureSorted();
        state.ResumeTiming();
        list.JoinEvents(true, true, 1.0 / 1440);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_JoinEvents20000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv); // fonts for the labels of the areas
    benchmark::Initialize(&argc, argv);
    // QGuiApplication has already taken its own options out of argv and Initialize() those of the
    // library. What is left is unknown to both and ends the program with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
