// The daily printout rows of a vehicle-unit download: one day of the sample download, the
// derived lists rebuilt each time as the view does on every pick of a day.
#include "fo_AnzeigeFEFahrertaetigkeiten_logic.h"
#include "un_DTCO.h"

#include <QFile>

#include <benchmark/benchmark.h>

static void BM_PrintoutRowsOfASampleDay(benchmark::State &state)
{
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(),
                                                    QStringLiteral("/nonexistent")));
    dtco.SetSignaturPruefung(false);
    QFile f(QStringLiteral(DROVANA_TEST_DATA_DIR "/vu-gen1-a.ddd"));
    if (!f.open(QIODevice::ReadOnly) || !dtco.LoadFromBytes(f.readAll())) {
        state.SkipWithError("vu-gen1-a.ddd not loaded");
        return;
    }
    const auto tage = FEPrintoutDays(dtco);
    const FEPrintoutDay *tag = nullptr;
    for (const FEPrintoutDay &t : tage)
        if (t.Datum == QLatin1String("14.08.2022"))
            tag = &t;
    if (!tag) {
        state.SkipWithError("sample day missing");
        return;
    }
    for (auto _ : state) {
        FEPrintout p = FEPrintoutRows(dtco, *tag);
        benchmark::DoNotOptimize(p.Zeilen.data());
    }
}
BENCHMARK(BM_PrintoutRowsOfASampleDay)->Unit(benchmark::kMicrosecond);
