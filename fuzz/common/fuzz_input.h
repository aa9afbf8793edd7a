#pragma once

// The set-up the fuzz targets share: the input bytes as a file in a scratch folder of the
// target's own, which is removed when the target ends.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

/** The target's scratch folder. */
inline QTemporaryDir &FuzzScratch()
{
    static QTemporaryDir dir;
    return dir;
}

/** Writes the input to `path`, replacing what was there; false when it cannot be written whole. */
inline bool WriteFuzzInput(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

/** The input as file `name` in the scratch folder; empty when it cannot be written. */
inline QString FuzzInputFile(const QString &name, const std::uint8_t *data, std::size_t size)
{
    if (!FuzzScratch().isValid())
        return QString();
    const QString path = QDir(FuzzScratch().path()).filePath(name);
    return WriteFuzzInput(path, data, size) ? path : QString();
}
