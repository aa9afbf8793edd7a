// Loading the real vehicle-unit download and building its lists.
#include "un_DTCO.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QString SamplePath()
{
    return QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("vu-gen1-a.ddd"));
}

// Without signature checks (as the archive views load files); the RSA checks of the signature
// module come on top when they are on.
void LoadFromFileAndBuildLists(benchmark::State &state)
{
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    for (auto _ : state) {
        if (!dtco.LoadFromFile(SamplePath())) {
            state.SkipWithError("sample not loadable");
            return;
        }
        dtco.BuildLists(1);
        benchmark::DoNotOptimize(dtco.GetUniEreignisListe().Count());
    }
    state.counters["objects"] = dtco.GetObjektAnzahl();
    state.counters["activities"] = dtco.AnzahlTaetigkeiten;
    state.counters["timeline"] = dtco.GetZeitachseAnzahl();
}
BENCHMARK(LoadFromFileAndBuildLists)->Unit(benchmark::kMicrosecond);

void LoadFromBytes(benchmark::State &state)
{
    QFile f(SamplePath());
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("sample not readable");
        return;
    }
    const QByteArray bytes = f.readAll();
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    for (auto _ : state) {
        dtco.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(dtco.GetObjektAnzahl());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(LoadFromBytes)->Unit(benchmark::kMicrosecond);

void BuildLists(benchmark::State &state)
{
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    if (!dtco.LoadFromFile(SamplePath())) {
        state.SkipWithError("sample not loadable");
        return;
    }
    for (auto _ : state) {
        dtco.BuildLists(1);
        benchmark::DoNotOptimize(dtco.GetZeitachseAnzahl());
    }
}
BENCHMARK(BuildLists)->Unit(benchmark::kMicrosecond);

} // namespace
