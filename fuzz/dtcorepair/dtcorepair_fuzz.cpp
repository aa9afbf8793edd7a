// libFuzzer target of the download-file repair: any bytes as a file are classified and repaired.
// Nothing may crash, hang or over-read; the repaired file holds only bytes of the source and the
// dump's areas cover, together with the repaired file, no more than the source.
#include "fuzz_input.h"
#include "upDTCORepair.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir &dir = FuzzScratch();
    if (!dir.isValid())
        std::abort();
    const QString src = dir.filePath(QStringLiteral("in.ddd"));
    const QString rep = dir.filePath(QStringLiteral("in_REP.ddd"));
    const QString dmp = dir.filePath(QStringLiteral("in_DMP.ddd"));
    if (!WriteFuzzInput(src, data, size))
        std::abort();
    QFile::remove(rep);
    QFile::remove(dmp);

    TDTCORepair kind;
    if (kind.GetFileKind(src) > 3)
        std::abort();
    TDTCORepair repair;
    const bool ok = repair.Repair(src, rep, dmp);
    QFile r(rep);
    QFile d(dmp);
    const qint64 repSize = r.open(QIODevice::ReadOnly) ? r.size() : 0;
    const qint64 dmpSize = d.open(QIODevice::ReadOnly) ? d.size() : 0;
    // Every source byte lands in exactly one area: the areas' bytes add up to the source.
    const qint64 dumped = dmpSize - 8 * qint64(repair.BadAreaCount());
    if (ok && repSize + dumped != qint64(size))
        std::abort();
    if (ok != (repair.GoodAreaCount() > 0))
        std::abort();
    return 0;
}
