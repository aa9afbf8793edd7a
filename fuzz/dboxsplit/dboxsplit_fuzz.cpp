// libFuzzer target of the split of a D-Box download: the input is the TLV file. Every split
// must end with success or one of its codes, and every file it names lies in its folder.
#include "upDBOX_split.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString tlv = dir.filePath(QStringLiteral("DBOXDownload.bin"));
    {
        QFile f(tlv);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    DBoxSplitter splitter(dir.path());
    splitter.SetClock([] { return QDateTime(QDate(2026, 1, 15), QTime(10, 30)); });
    if (!splitter.Extract(tlv)) {
        const int code = splitter.ErrorCode();
        if (code != -1 && code != -2 && code != -3 && code != -9)
            std::abort();
    }
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    for (const QString &f : splitter.Files())
        if (QFileInfo(f).canonicalPath() != folder)
            std::abort();
    return 0;
}
