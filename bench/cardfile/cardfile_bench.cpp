// Loading a full driver card download file, built from the single EFs of the anonymised real
// card in samples/card-efs, with every activity day decoded.

#include "un_DTGKarte.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

QByteArray Record(std::uint16_t fid, const QByteArray &data)
{
    QByteArray r;
    r.append(char(fid >> 8)).append(char(fid & 0xFF)).append(char(0));
    r.append(char(data.size() >> 8)).append(char(data.size() & 0xFF));
    return r + data;
}

QByteArray SampleCardFile()
{
    const struct
    {
        std::uint16_t fid;
        const char *name;
    } efs[] = {{0x0002, "icc"},
               {0x0005, "ic"},
               {0x0501, "application_identification"},
               {0x0520, "identification"},
               {0x0521, "driving_licence"},
               {0x0502, "events"},
               {0x0503, "faults"},
               {0x0504, "activity"},
               {0x0505, "vehicles"},
               {0x0506, "places"},
               {0x0507, "current_usage"},
               {0x0508, "control_activity"},
               {0x0522, "specific_conditions"}};
    QByteArray file;
    for (const auto &ef : efs) {
        QFile f(
            QStringLiteral(DROVANA_TEST_DATA_DIR "/card-efs/%1.bin").arg(QLatin1String(ef.name)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        file += Record(ef.fid, f.readAll());
    }
    return file;
}

void BM_LoadCardFile(benchmark::State &state)
{
    const QByteArray file = SampleCardFile();
    if (file.isEmpty()) {
        state.SkipWithError("tests/data/card-efs not found");
        return;
    }
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    int tage = 0;
    for (auto _ : state) {
        // what an owner does before each load: empty the lists the load adds to
        karte.ClearTaetigkeiten();
        karte.ClearDistanzen();
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        if (!karte.LoadFromStream(buffer, false)) {
            state.SkipWithError("card file did not load");
            return;
        }
        tage = karte.GetDistanzAnzahl();
        benchmark::DoNotOptimize(karte.GetTaetigkeitsAnzahl());
    }
    state.counters["days"] = tage;
    state.counters["activities"] = karte.GetTaetigkeitsAnzahl();
}
BENCHMARK(BM_LoadCardFile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CompleteActivities(benchmark::State &state)
{
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    QBuffer buffer;
    buffer.setData(SampleCardFile());
    buffer.open(QIODevice::ReadOnly);
    if (!karte.LoadFromStream(buffer, false)) {
        state.SkipWithError("card file did not load");
        return;
    }
    for (auto _ : state)
        karte.VervollstaendigeTaetigkeiten(false);
}
BENCHMARK(BM_CompleteActivities)->Unit(benchmark::kMicrosecond);

} // namespace
