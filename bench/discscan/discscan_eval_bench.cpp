// Times of the scan library's evaluation side: one disc of the generator with a known activity
// trace unrolled and evaluated (standard and high-quality strip), and the hand-back of six
// discs of 60 activities and 20 speed peaks into the result buffers. Run pinned to one core.
#include "DiscReader.h"
#include "discevaluate.h"
#include "discpictures.h"
#include "discresults.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QImage &TracedDisc()
{
    static const QImage picture = [] {
        DiscPictures::Disc disc;
        disc.Centre = {731.4, 719.6};
        disc.TurnDegrees = 37.3;
        disc.Traces = false;
        // Driving and availability in turns over the day, 12 minutes each.
        for (int minutes = 6 * 60; minutes < 18 * 60; minutes += 24)
            disc.Activity.push_back({(minutes - 720) / 4.0, (minutes + 12 - 720) / 4.0,
                                     minutes % 48 == 0 ? 25.0 : 8.0});
        DiscPictures::Scene scene;
        scene.Discs.push_back(disc);
        return DiscPictures::Draw(scene);
    }();
    return picture;
}

void EvaluateDisc(benchmark::State &state)
{
    const QImage &picture = TracedDisc();
    DiscEval::EvaluationOptions options;
    options.HighQuality = state.range(0) != 0;
    for (auto _ : state) {
        std::vector<DiscEval::Section> sections;
        DiscEval::ColumnState columns;
        const DiscEval::DiscEvaluation result = DiscEval::EvaluateDisc(
            picture, {731.4, 719.6}, 37.3 * M_PI / 180.0, options, {}, sections, columns);
        if (result.Rows.size() < 30)
            state.SkipWithError("the trace was not found");
        benchmark::DoNotOptimize(result.Rows.data());
    }
}
BENCHMARK(EvaluateDisc)->ArgName("hq")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void WriteResults(benchmark::State &state)
{
    auto info = std::make_unique<TRecCalibrateInfo>();
    std::vector<std::unique_ptr<TRecDiscResultBuffer>> buffers;
    TRecDiscResults results;
    std::vector<DiscEval::DiscResult> discs(6);
    for (int n = 0; n < 6; ++n) {
        info->Discs[n].Date = 46000.0 + n;
        buffers.push_back(std::make_unique<TRecDiscResultBuffer>());
        results.Buffers[n] = buffers.back().get();
        discs[n].Evaluated = true;
        for (int i = 0; i < 60; ++i)
            discs[n].Activities.push_back(
                {i % 2 ? QStringLiteral("LZ") : QStringLiteral("PA"), i / 60.0, (i + 1) / 60.0, i});
        for (int i = 0; i < 20; ++i)
            discs[n].SpeedPeaks.push_back({46000.0 + n + i / 20.0, 80.0 + i, 0.0, 600.0});
    }
    for (auto _ : state) {
        const QStringList messages = DiscEval::WriteResults(results, *info, discs, 46010.0);
        benchmark::DoNotOptimize(messages.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WriteResults)->Unit(benchmark::kMicrosecond);

} // namespace
