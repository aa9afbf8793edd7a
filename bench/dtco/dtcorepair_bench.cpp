// Repair of a damaged copy of the real vehicle-unit download: garbage between two days and a
// cut last block, repaired into new files each round (as the import does for a refused file).
#include "upDTCORepair.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void RepairDamagedSample(benchmark::State &state)
{
    QFile in(QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("vu-gen1-a.ddd")));
    if (!in.open(QIODevice::ReadOnly)) {
        state.SkipWithError("sample missing");
        return;
    }
    QByteArray damaged = in.readAll();
    // Garbage between the first two day blocks, and the file cut inside its last block. Block
    // sizes follow from their counts (Annex IB, appendix 7).
    const auto u8 = [&](qsizetype at) {
        return at < damaged.size() ? int(std::uint8_t(damaged.at(at))) : 0;
    };
    const auto u16 = [&](qsizetype at) { return (u8(at) << 8) | u8(at + 1); };
    qsizetype p = 2 + 388 + 17 + 15 + 12 + 1 + 58; // overview up to its lock records
    p += 1 + u8(p) * 98;
    p += 1 + u8(p) * 31;
    p += 128;
    const qsizetype firstDay = p;
    p += 2 + 4 + 3;
    p += 2 + u16(p) * 129;
    p += 2 + u16(p) * 2;
    p += 1 + u8(p) * 28;
    p += 2 + u16(p) * 5;
    p += 128;
    if (u16(firstDay) != 0x7602 || u16(p) != 0x7602) {
        state.SkipWithError("unexpected sample layout");
        return;
    }
    damaged.insert(p, QByteArray(10, '\x11'));
    damaged.chop(100);

    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("damaged.ddd"));
    QFile out(src);
    if (!dir.isValid() || !out.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    out.write(damaged);
    out.close();
    const QString rep = dir.filePath(QStringLiteral("damaged_REP.ddd"));
    const QString dmp = dir.filePath(QStringLiteral("damaged_DMP.ddd"));
    for (auto _ : state) {
        TDTCORepair repair;
        if (repair.GetFileKind(src) != TDTCORepair::KindVu || !repair.Repair(src, rep, dmp)) {
            state.SkipWithError("repair failed");
            return;
        }
        state.PauseTiming();
        QFile::remove(rep);
        QFile::remove(dmp);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * damaged.size());
}
BENCHMARK(RepairDamagedSample)->Unit(benchmark::kMicrosecond);

} // namespace
