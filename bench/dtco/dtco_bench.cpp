// Loading the real vehicle-unit download from its file and building its lists (time line, sums,
// drivers, days and events), with and without the check of its 34 signatures through the
// signature module; and the lighter parts alone: the parse of the bytes in memory without lists,
// and the lists of a loaded file.
#include "un_DTCO.h"
#include "un_Signaturpruefung.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QString SamplePath()
{
    return QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("vu-gen1-a.ddd"));
}

/** The sample loaded from its file into `dtco` and its lists built; false after an error. */
bool LoadAndBuildLists(benchmark::State &state, TObjDTCO &dtco)
{
    if (!dtco.LoadFromFile(SamplePath())) {
        state.SkipWithError("sample not loadable");
        return false;
    }
    if (dtco.GetSignaturPruefergebnisAnzahl() != 0) {
        state.SkipWithError("a signature of the sample did not verify");
        return false;
    }
    dtco.BuildLists(1);
    benchmark::DoNotOptimize(dtco.GetUniEreignisListe().Count());
    return true;
}

// Argument 1: every signature checked along the chain under the European root key (as a file is
// loaded for archiving); 0: without the checks (as the archive views load files).
void LoadFromFileAndBuildLists(benchmark::State &state)
{
    const bool pruefen = state.range(0) != 0;
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(),
                                                    QStringLiteral(VERITOR_MODULE_DIR)));
    dtco.SetSignaturPruefung(pruefen);
    for (auto _ : state) {
        if (!LoadAndBuildLists(state, dtco))
            return;
    }
    state.SetLabel(pruefen ? "with signature check" : "without signature check");
    state.counters["objects"] = dtco.GetObjektAnzahl();
    state.counters["activities"] = dtco.AnzahlTaetigkeiten();
    state.counters["timeline"] = dtco.GetZeitachseAnzahl();
}
BENCHMARK(LoadFromFileAndBuildLists)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A fresh object for every file, as the series import makes one per file: made, loaded from the
// file with every signature checked, its lists built and freed again, all of it timed.
void LoadFromFileAndBuildListsFreshObject(benchmark::State &state)
{
    for (auto _ : state) {
        TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(),
                                                        QStringLiteral(VERITOR_MODULE_DIR)));
        if (!LoadAndBuildLists(state, dtco))
            return;
    }
}
BENCHMARK(LoadFromFileAndBuildListsFreshObject)->Unit(benchmark::kMicrosecond);

// The bytes in memory, no file, no signature check and no lists.
void LoadFromBytesNoLists(benchmark::State &state)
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
BENCHMARK(LoadFromBytesNoLists)->Unit(benchmark::kMicrosecond);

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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the module folder and the settings file need it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
