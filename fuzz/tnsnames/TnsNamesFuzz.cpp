// The client configuration file of another product is outside input: any bytes must give a
// list of names (each non-empty, lower case, without "=") and never crash or loop.
#include "db_admin.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &text : {QString::fromLocal8Bit(bytes), QString::fromLatin1(bytes)}) {
        for (const QString &name : ReadTnsNames(text))
            if (name.isEmpty() || name.contains(QLatin1Char('=')) || name != name.toLower() ||
                name != name.trimmed())
                std::abort();
    }
    return 0;
}
