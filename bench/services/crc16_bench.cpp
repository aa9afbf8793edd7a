// CRC-16/MODBUS over a large buffer: the download-station frames carry it, and the figure shows
// the table-driven routine's throughput.
#include "crc16modbus.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

void Crc16Modbus100MB(benchmark::State &state)
{
    QByteArray data(100'000'000, '\0');
    for (qsizetype k = 0; k < data.size(); ++k)
        data[k] = static_cast<char>((k * 131) >> 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc16Modbus(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(Crc16Modbus100MB)->Unit(benchmark::kMillisecond);

} // namespace
