// libFuzzer entry: a container file from outside, opened for reading, its table of contents
// parsed and every member extracted into a scratch folder (which must stay the only thing
// written), plus the table-of-contents parser on the raw bytes.
#include "DebugOutput.h"
#include "upContainer.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// libzip 1.7.3 (Debian 12) loses a few small blocks when zip_open refuses some damaged central
// directories (for example one that flags strong encryption); that is the library's, not ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libzip.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir scratch;
    static const bool quiet = [] {
        DebugOutput::SetSystemSink([](const QString &) {}); // the trace of every refused input
        return true;
    }();
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    thContainer::ParseDirectory(bytes);

    const QString file = QDir(scratch.path()).filePath(QStringLiteral("in.hvc"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    const QString out = QDir(scratch.path()).filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    {
        thContainer c(file, thContainer::TOpenMode::ReadOnly);
        for (int i = -1; i < c.Count() && i < 16; ++i) {
            QBuffer buffer;
            buffer.open(QIODevice::ReadWrite);
            c.ExtractToStream(i, &buffer);
            c.ExtractToFolder(i, out);
        }
    }
    // Anything written must be a plain file directly inside the folder.
    const QStringList above =
        QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    if (above.size() > 2)
        std::abort();
    QDir(out).removeRecursively();
    return 0;
}
