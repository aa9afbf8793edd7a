// The whole sample vehicle-unit download (overview, 30 days, events, speed, technical data)
// through a pty pair, with the emulated vehicle unit answering at once.
#include "uprddtco.h"

#include "VuSampleBlocks.h"
#include "VuSimulator.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void DownloadSampleThroughPty(benchmark::State &state)
{
    QFile in(QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("vu-gen1-a.ddd")));
    if (!in.open(QIODevice::ReadOnly)) {
        state.SkipWithError("sample missing");
        return;
    }
    const QByteArray sample = in.readAll();
    PtyPair pty;
    if (!pty.Ok()) {
        state.SkipWithError("no pty pair (socat)");
        return;
    }
    VuSimulator vu(pty.DeviceEnd());
    vu.SetDownload(sample);
    vu.Start();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("M_Download.DDD"));
    // The period of the sample's 30 days (its vehicle unit could deliver more days; those would
    // only be answered "no data").
    const std::vector<VuSampleBlocks::Block> blocks = VuSampleBlocks::Walk(sample);
    std::vector<std::uint32_t> days;
    for (const VuSampleBlocks::Block &b : blocks)
        if (b.trep == 2)
            days.push_back(std::uint32_t(VuSampleBlocks::U16(sample, b.offset + 2)) << 16 |
                           std::uint32_t(VuSampleBlocks::U16(sample, b.offset + 4)));
    if (days.empty()) {
        state.SkipWithError("sample without days");
        return;
    }
    const double from = UnixToDateTime(days.front());
    const double to = UnixToDateTime(days.back());
    TDTCOReader reader;
    reader.SetDevicePath(pty.ProgramEnd());
    for (auto _ : state) {
        if (!reader.DownloadToFile(true, true, true, true, true, from, to, file)) {
            state.SkipWithError("download failed");
            break;
        }
    }
    vu.Stop();
    QFile out(file);
    if (!out.open(QIODevice::ReadOnly) || out.readAll() != sample)
        state.SkipWithError("the download differs from the sample");
    state.SetBytesProcessed(state.iterations() * sample.size());
}
BENCHMARK(DownloadSampleThroughPty)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
