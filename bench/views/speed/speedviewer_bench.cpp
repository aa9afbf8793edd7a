// The speed diagram on all detailed-speed segments of vu-gen1-a.ddd: rasterising them for a
// 2,000-pixel plot, and one pan step (the range moves, is rasterised and painted into a QImage).
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "upspeedviewer_core.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Measures drawing work on real speed data, taken from the sample download and converted once into
// plain segments. The first call loads and converts the file and aborts the program if loading
// fails; later calls return copies of the stored result. One benchmark calls the rasteriser
// directly, the other drives a viewer core through press, move, paint and release as a user's drag
// would.
speedviewer::Segments SampleSegments()
{
    static const speedviewer::Segments segments = [] {
        speedviewer::Segments s;
        TObjDTCO dtco;
        dtco.SetSignaturPruefung(false);
        if (!dtco.LoadFromFile(QStringLiteral(DROVANA_TEST_DATA_DIR "/vu-gen1-a.ddd")))
            std::abort();
        for (int i = 0; i < dtco.GetObjektAnzahl(); ++i) {
            const auto *g = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(dtco.GetObjekt(i));
            if (!g)
                continue;
            s.push_back({g->Beginn, g->Beginn + g->Dauer, g->Geschwindigkeit});
        }
        return s;
    }();
    return segments;
}

void BM_RasteriseAllSegments2000px(benchmark::State &state)
{
    const auto segments = SampleSegments();
    std::vector<std::uint8_t> columns;
    for (auto _ : state) {
        // The range runs from the first segment's start to the last one's end, so at least one
        // segment is needed.
        speedviewer::Rasterise(segments, segments.front().Start, segments.back().Ende, 2000,
                               columns);
        benchmark::DoNotOptimize(columns.data());
    }
    state.counters["segments"] = double(segments.size());
}
BENCHMARK(BM_RasteriseAllSegments2000px)->Unit(benchmark::kMillisecond);

void BM_PanStepRasteriseAndPaint(benchmark::State &state)
{
    const auto segments = SampleSegments();
    SpeedViewerCore core;
    core.Resize(QRect(0, 0, 2060, 600));
    for (const auto &s : segments)
        core.AddSample(s.Speed, s.Start, s.Ende);
    // One day in view, dragged by 10 pixels per step to and fro.
    core.SetRange(segments.back().Ende - 1.0, segments.back().Ende);
    core.SetMouseMode(0);
    QImage image(2060, 600, QImage::Format_RGB32);
    int dx = 10;
    for (auto _ : state) {
        core.MouseDown(1000, 300);
        core.MouseMove(1000 + dx, 300);
        QPainter painter(&image);
        core.Paint(painter, Qt::white);
        painter.end();
        core.MouseUp(1000 + dx, 300);
        // Flipping the sign makes the drags go from 1000 to 1010, then from 1000 to 990, so the
        // view swings about the last day instead of drifting off the data.
        dx = -dx;
    }
}
BENCHMARK(BM_PanStepRasteriseAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept. The variable must be set before QGuiApplication is
    // constructed, which reads it.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv); // fonts for the axis labels
    // Initialize removes the flags it recognises from argv, so whatever is left is reported and
    // ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
