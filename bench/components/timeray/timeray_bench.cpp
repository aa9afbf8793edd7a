// The older time ray's speed targets: a driver-year of about 20,000 events added in time order
// and merged (10 ms), the derived spans over them (2 ms), and a ray of 1,000 pixels drawn (5 ms).

#include "timeray_core.h"
#include "timeray_events.h"

#include "tu_hlib.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

const double First = EncodeDateTime(2024, 1, 1);
constexpr double Minute = 1.0 / 1440.0;

struct Piece
{
    int Kind;
    double Begin;
    double End;
    int SpecialCode;
    double SpecialTime;
};

/**
 * A driver-year: 365 days of about 55 pieces each, touching, of the four activities, with a
 * ferry marker every ninth day and an out-of-scope pair every thirtieth.
 */
std::vector<Piece> DriverYear()
{
    std::mt19937 random(7);
    std::vector<Piece> pieces;
    double t = First;
    for (int day = 0; day < 365; ++day) {
        const double dayEnd = First + day + 1;
        int n = 0;
        while (t < dayEnd - 1e-9) {
            const double length = std::min((5 + random() % 40) * Minute, dayEnd - t);
            Piece p{int(random() % 4), t, t + length, 0, 0};
            if (n == 10 && day % 9 == 0)
                p = {0, t, t + length, 3, t + length / 2};
            if (n == 20 && day % 30 == 0)
                p.SpecialCode = 1, p.SpecialTime = t;
            if (n == 40 && day % 30 == 0)
                p.SpecialCode = 2, p.SpecialTime = t + length;
            pieces.push_back(p);
            t += length;
            ++n;
        }
    }
    return pieces;
}

void Fill(THEventListClass &list, const std::vector<Piece> &pieces)
{
    for (const Piece &p : pieces)
        list.AddEvent(p.Kind, 0, p.Begin, p.End, p.Kind == 3 ? 20 : 0, {}, {}, false, p.SpecialCode,
                      p.SpecialTime, true);
}

void BM_AddAndMergeDriverYear(benchmark::State &state)
{
    const std::vector<Piece> pieces = DriverYear();
    int merged = 0;
    for (auto _ : state) {
        THEventListClass list;
        Fill(list, pieces);
        list.MergeEvents(false, true, Minute);
        merged = list.GetCount();
        benchmark::DoNotOptimize(list.Head());
    }
    state.counters["events"] = double(pieces.size());
    state.counters["merged"] = merged;
}
BENCHMARK(BM_AddAndMergeDriverYear)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BuildSpecialSpansDriverYear(benchmark::State &state)
{
    const std::vector<Piece> pieces = DriverYear();
    THEventListClass list;
    Fill(list, pieces);
    for (auto _ : state) {
        list.BuildSpecialSpans();
        benchmark::DoNotOptimize(list.Spans().size());
    }
    state.counters["events"] = list.GetCount();
    state.counters["spans"] = double(list.Spans().size());
}
BENCHMARK(BM_BuildSpecialSpansDriverYear)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/**
 * A ray of 1,000 x 40 pixels with labels below and quarter-hour ticks over one week of the
 * driver-year (the whole year in its list), with its ferry and out-of-scope bands.
 */
void BM_PaintRay1000(benchmark::State &state)
{
    TimeRayCore ray;
    ray.SetSize(1000, 40);
    ray.SetLineStyle(HSLine15Min);
    Fill(ray.GetEventList(), DriverYear());
    ray.SetAnzVon(First + 90);
    ray.SetAnzBis(First + 90 + state.range(0));
    const QFont font(QStringLiteral("DejaVu Sans"), 8);
    QImage image;
    for (auto _ : state) {
        ray.Paint(image, font);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["events"] = ray.EventCount();
}
BENCHMARK(BM_PaintRay1000)
    ->Arg(1)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv); // fonts for the labels of the ray
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
