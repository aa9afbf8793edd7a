// Feeds arbitrary bytes as a pattern-database folder: the input is split at the marker
// "\n--bmp--\n" into "db.txt" and the files 0.bmp, 1.bmp, ... (at most four); the folder is
// loaded and, when it loads, a fixed label is matched against it.
#include "prgImgPatternMatching.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    const QDir dir(folder->path());
    for (const QString &name : dir.entryList(QDir::Files))
        QFile::remove(dir.filePath(name));
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray marker("\n--bmp--\n");
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() < 5) {
        const qsizetype at = input.indexOf(marker, from);
        if (at < 0) {
            parts.append(input.mid(from));
            break;
        }
        parts.append(input.mid(from, at - from));
        from = at + marker.size();
    }
    WriteFile(dir.filePath(QStringLiteral("db.txt")), parts.value(0));
    for (qsizetype i = 1; i < parts.size(); ++i)
        WriteFile(dir.filePath(QStringLiteral("%1.bmp").arg(i - 1)), parts[i]);

    TprgImgPatternDb db;
    TPrgImgFilePatternStorage storage;
    storage.patternDbDir = dir.path();
    db.SetStorage(&storage);
    if (!db.Load())
        return 0;
    TprgImgPatternMatch match;
    match.patterns = &db;
    match.bitmap = QImage(110, 45, QImage::Format_Grayscale8);
    match.bitmap.fill(200);
    match.FindBestMatch();
    return 0;
}
