// Statements from update scripts and table classes pass the dialect conversion; malformed ones
// must be converted as far as the rules reach, never crash or loop.
#include "HvbConvertSQL.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString statement =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QStringList followUps;
    ConvertSQL(statement, followUps, std::uint8_t(1 + data[0] % 6));
    return 0;
}
