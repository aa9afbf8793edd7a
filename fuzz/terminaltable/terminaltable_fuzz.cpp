// libFuzzer target of the reader of the indoor terminals' table: the input is the table file.
// Every row has at least as many values as the table has names.
#include "un_KienzleTABTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TKienzleTABTable table;
    if (!table.OpenData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    QStringList names;
    QStringList values;
    while (table.ReadRecord()) {
        table.GetFields(names, values);
        if (values.size() < names.size())
            std::abort();
        for (const QString &n : names)
            (void)table.FieldValue(n);
    }
    (void)ParseTABDateTime(QString::fromLatin1(reinterpret_cast<const char *>(data),
                                               qsizetype(std::min<std::size_t>(size, 32))));
    return 0;
}
