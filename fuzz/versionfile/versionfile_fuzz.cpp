// Feeds arbitrary bytes as the version file of the download server. Reading never fails; the
// database version is never negative, no field holds a line break, and the comparison with the
// running version answers for whatever was read.
#include "program_download.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TDownloadVersion v = readVersionFile(bytes);
    if (v.DBVersion < 0)
        std::abort();
    for (const QString &feld : {v.Version, v.Revision}) {
        if (feld.contains(QLatin1Char('\n')) || feld.contains(QLatin1Char('\r')) ||
            feld.contains(QChar(0)))
            std::abort();
    }
    const TVersionsvergleich a = compareVersion(v, QStringLiteral("4.9"), 47);
    TDownloadVersion gleich = v;
    if (compareVersion(gleich, v.Version, v.DBVersion) == TVersionsvergleich::Aelter)
        std::abort(); // a version is never older than itself
    (void)a;
    return 0;
}
