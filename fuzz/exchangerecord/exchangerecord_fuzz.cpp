// libFuzzer entry: one line of an exchange file cut into fields and read with every typed read.
#include "exchange_record.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    ExchangeRecord r = ExchangeRecord::FromLine(line);
    for (int n = 0; n <= r.FieldCount() + 1; ++n) {
        (void)r.Integer(n);
        (void)r.Stamp(n);
        (void)r.Decimal(n);
        (void)r.Boolean(n);
        (void)r.Text(n);
    }
    (void)r.Problem();
    return 0;
}
