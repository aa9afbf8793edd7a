// Costs of the base library routines that run per record or per trace line.
#include "DebugOutput.h"
#include "tu_hlib.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// One trace line with the file switched on: one open, append and close of the trace file.
void BM_WriteDebugToFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("bench.ini"));
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("[Debug]\r\nToFile=%1\r\nToSystem=0\r\n").arg(dir.path()).toUtf8());
    f.close();
    DebugOutput::Start(ini);
    for (auto _ : state)
        DebugLog(QStringLiteral("Archivierung Datei 4711 abgeschlossen"), DebugInfo);
    DebugOutput::Finish();
}
BENCHMARK(BM_WriteDebugToFile);

void BM_CRC16(benchmark::State &state)
{
    const QByteArray data(int(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(CRC16(data));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CRC16)->Arg(1 << 20);

void BM_TimeRealToStamp(benchmark::State &state)
{
    TTimeReal t = 1700000000u;
    for (auto _ : state)
        benchmark::DoNotOptimize(DateTimeToStampStr(TimeRealToDateTime(t++)));
}
BENCHMARK(BM_TimeRealToStamp);

void BM_EncodeDecodeText64(benchmark::State &state)
{
    const QString text = QStringLiteral("Datenbankpasswort-2026");
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeText64(EncodeText64(text)));
}
BENCHMARK(BM_EncodeDecodeText64);

} // namespace
