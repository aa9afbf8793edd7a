// Times of the scan library's image side: disc finding on A4 scans at 300 dpi (dark and light
// lid, three discs), the calibration of one disc, the filter actions on a 1452 x 1452 disc and
// the type match against 100 stored labels. Run pinned to one core.
#include "disccalibration.h"
#include "discfinding.h"
#include "discpictures.h"
#include "prgGR32Extension.h"
#include "prgImageProcessing.h"
#include "prgImgPatternMatching.h"

#include <benchmark/benchmark.h>

namespace {

const QImage &Scan(bool dark)
{
    static const QImage darkScan = DiscPictures::A4Scan(true, 3, 1);
    static const QImage lightScan = DiscPictures::A4Scan(false, 3, 1);
    return dark ? darkScan : lightScan;
}

const QImage &Disc(bool dark)
{
    static const QImage darkDisc = DiscPictures::DiscPicture(true, {735.2, 719.6}, 41.0, 2);
    static const QImage lightDisc = DiscPictures::DiscPicture(false, {735.2, 719.6}, 11.0, 2);
    return dark ? darkDisc : lightDisc;
}

void FindDiscs(benchmark::State &state)
{
    const QImage &scan = Scan(state.range(0) != 0);
    for (auto _ : state) {
        const DiscFinding::Finding finding = DiscFinding::FindDiscs(scan);
        if (finding.Discs.size() != 3)
            state.SkipWithError("not three discs");
        benchmark::DoNotOptimize(finding.Discs.data());
    }
}
BENCHMARK(FindDiscs)->ArgName("dark")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void CalibrateDisc(benchmark::State &state)
{
    const bool dark = state.range(0) != 0;
    const QImage &disc = Disc(dark);
    const int level = DominantTone(disc, 0, 0, 100, 100);
    for (auto _ : state) {
        const DiscCalibration::Calibration result =
            DiscCalibration::CalibrateDisc(disc, QPointF(726.0, 726.0), 0.0, level);
        benchmark::DoNotOptimize(result.Upright.constBits());
    }
}
BENCHMARK(CalibrateDisc)->ArgName("dark")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void FilterAction(benchmark::State &state)
{
    const QImage &disc = Disc(true);
    const auto action = static_cast<::FilterAction>(state.range(0));
    for (auto _ : state) {
        const QImage out = ApplyFilterAction(disc, action);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(FilterAction)->ArgName("action")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void TypeMatch(benchmark::State &state)
{
    TprgImgPatternDb db;
    TPrgImgFilePatternStorage storage;
    db.SetStorage(&storage);
    const QString types[] = {QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("140"),
                             QStringLiteral("180")};
    for (unsigned i = 0; i < 100; ++i)
        db.AddPattern(DiscPictures::TypeLabel(types[i % 4], 100 + i), types[i % 4]);
    db.Init();
    TprgImgPatternMatch match;
    match.patterns = &db;
    const QImage label = DiscPictures::TypeLabel(QStringLiteral("140"), 7);
    for (auto _ : state) {
        match.bitmap = label;
        match.prepared = false;
        benchmark::DoNotOptimize(match.FindBestMatch());
    }
}
BENCHMARK(TypeMatch)->Unit(benchmark::kMicrosecond);

} // namespace
