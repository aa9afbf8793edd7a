// One day of the real vehicle-unit sample as a chart disc (the file read and parsed each time),
// and the 24-hour circle and the time bar of the detail view painted with that disc.

#include "C0201C.h"
#include "tu_hlib.h"
#include "un_SBTypes.h"
#include "un_SchaublattDetailansicht.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

TRecDTGDaten Beispieltag()
{
    return {8,
            QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("vu-gen1-a.ddd")),
            EncodeDateTime(2022, 8, 14)};
}

void BM_FETagAlsSchaublatt(benchmark::State &state)
{
    const TRecDTGDaten rec = Beispieltag();
    std::size_t taetigkeiten = 0;
    for (auto _ : state) {
        auto sb = GetDTGDateiAsSchaublatt(rec, 0, false);
        if (!sb) {
            state.SkipWithError("the sample did not load");
            return;
        }
        taetigkeiten = sb->GetTaetigkeiten().size();
        benchmark::DoNotOptimize(sb);
    }
    state.counters["activities"] = double(taetigkeiten);
}
BENCHMARK(BM_FETagAlsSchaublatt)->Unit(benchmark::kMillisecond);

void BM_KreisUndBalkenMalen(benchmark::State &state)
{
    auto sb = GetDTGDateiAsSchaublatt(Beispieltag(), 0, false);
    if (!sb) {
        state.SkipWithError("the sample did not load");
        return;
    }
    TSchaublatt kreis;
    kreis.resize(420, 420);
    kreis.show();
    TZeitStrahl balken;
    TimeBarCore &bar = balken.Bar();
    bar.AddArea(ttbGraph);
    bar.AddArea(ttbFerryTrainScope, 24);
    bar.AddArea(ttbTimeLine, 22);
    bar.AddArea(ttbZoomAndPan, 22);
    bar.AddArea(ttbLegend, 36);
    balken.resize(800, 200);
    balken.show();
    balken.Core().LinkEventList(kreis.Core());
    QApplication::processEvents();
    for (auto _ : state) {
        ShowSchaublattInTimeBar(*sb, &kreis.Core());
        kreis.FitToEvents(0, true);
        balken.SetAnzVon(sb->Header.Beginn - 1.5 / 24);
        balken.SetAnzBis(sb->Header.Ende + 1.5 / 24);
        const QImage a = kreis.Render();
        const QImage b = balken.Render();
        benchmark::DoNotOptimize(a.constBits());
        benchmark::DoNotOptimize(b.constBits());
    }
}
BENCHMARK(BM_KreisUndBalkenMalen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
