// A D-Box memory of about 2 MB (the sample vehicle-unit download twenty times over, each in a
// file container of its own): split into download files, and fetched through a pty pair with
// the emulated box answering at once.
#include "upDBOX.h"
#include "upDBOX_split.h"

#include "DBoxSampleMemory.h"
#include "DBoxSimulator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray TwoMegabyteMemory()
{
    QFile in(QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("vu-gen1-a.ddd")));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray vu = DBoxSampleMemory::VuElements(in.readAll());
    QList<QByteArray> files;
    for (int i = 0; i < 20; ++i)
        files << vu;
    return DBoxSampleMemory::Memory(files);
}

void SplitTwoMegabytes(benchmark::State &state)
{
    const QByteArray memory = TwoMegabyteMemory();
    QTemporaryDir dir;
    const QString tlv = dir.filePath(QStringLiteral("DBOXDownload.bin"));
    QFile out(tlv);
    if (memory.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(memory) != memory.size()) {
        state.SkipWithError("memory not written");
        return;
    }
    out.close();
    for (auto _ : state) {
        DBoxSplitter splitter(dir.path());
        if (!splitter.Extract(tlv) || splitter.Files().size() != 20) {
            state.SkipWithError("split failed");
            break;
        }
        state.PauseTiming();
        for (const QString &f : splitter.Files())
            QFile::remove(f);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * memory.size());
}
BENCHMARK(SplitTwoMegabytes)->Unit(benchmark::kMillisecond);

void DownloadTwoMegabytesThroughPty(benchmark::State &state)
{
    const QByteArray memory = TwoMegabyteMemory();
    PtyPair pty;
    if (memory.isEmpty() || !pty.Ok()) {
        state.SkipWithError("no memory or no pty pair (socat)");
        return;
    }
    DBoxSimulator box(pty.DeviceEnd());
    box.SetMemory(memory, 4095); // the most one reply of the box carries
    box.Start();
    QTemporaryDir dir;
    for (auto _ : state) {
        TDBOXTransfer transfer;
        transfer.SetDevicePath(pty.ProgramEnd());
        transfer.SetTargetDir(dir.path());
        if (!transfer.DownloadToFile(true)) {
            state.SkipWithError("download failed");
            break;
        }
        state.PauseTiming();
        QFile::remove(transfer.DownloadFile());
        state.ResumeTiming();
    }
    box.Stop();
    state.SetBytesProcessed(state.iterations() * memory.size());
}
BENCHMARK(DownloadTwoMegabytesThroughPty)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
