// libFuzzer entry: a file of the old encrypted record format from outside, as the reduced
// reader finds it in its archive ("_" + name): the record reader on the raw bytes, the
// decryption beside the file and the conversion into a container. Only the scratch folder may
// be written, a failed conversion must leave the file as it was and no container behind.
#include "DebugOutput.h"
#include "fo_DROVANA_SK_MainTy.h"
#include "upAES.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libzip.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir scratch;
    static const bool quiet = [] {
        DebugOutput::SetSystemSink([](const QString &) {});
        return true;
    }();
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QBuffer quelle;
        quelle.setData(bytes);
        quelle.open(QIODevice::ReadOnly);
        QBuffer ziel;
        ziel.open(QIODevice::ReadWrite);
        DecryptStreamAES(&ziel, &quelle);
    }
    const QDir dir(scratch.path());
    const QString alt = dir.filePath(QStringLiteral("_0001_C_X.DDD"));
    {
        QFile f(alt);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    QString pfad = alt;
    if (EntschluesseleDatei(pfad))
        QFile::remove(pfad);
    const int konvertiert = KonvertiereAlteDateien(dir.filePath(QStringLiteral("_0001_*.DDD")));
    const QStringList namen = dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    if (konvertiert == 0) {
        // The file stays, unchanged, and nothing else is there.
        QFile f(alt);
        if (namen != QStringList{QStringLiteral("_0001_C_X.DDD")} || !f.open(QIODevice::ReadOnly) ||
            f.readAll() != bytes)
            std::abort();
    } else if (namen != QStringList{QStringLiteral("0001_C_X.hvc")}) {
        std::abort();
    }
    for (const QString &n : namen)
        QFile::remove(dir.filePath(n));

    // The same bytes as the content of a well-formed old file: it must become a container that
    // gives them back.
    const QString klar = dir.filePath(QStringLiteral("klar"));
    {
        QFile f(klar);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    const QString gut = dir.filePath(QStringLiteral("_0001_C_Y.DDD"));
    if (!EncryptFileAES(gut, klar))
        std::abort();
    QFile::remove(klar);
    if (!bytes.isEmpty() &&
        KonvertiereAlteDateien(dir.filePath(QStringLiteral("_0001_*.DDD"))) != 1)
        std::abort();
    for (const QString &n : dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        QFile::remove(dir.filePath(n));
    return 0;
}
