// libFuzzer entry: a whole exchange file read as the import program reads it, in each import
// variant: every line handed on starts with its record type and stays within the line bound,
// and a reading that ends at a line too long or cut short names the line. Seeds: small
// exchange files in seeds/.
#include "exchange_file.h"
#include "fuzz_input.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString pfad = FuzzInputFile(QStringLiteral("austausch.txt"), data, size);
    if (pfad.isEmpty())
        return 0;
    for (int variante = 0; variante <= 2; ++variante) {
        QString fehler;
        qsizetype laengste = 0;
        const ExchangeFileOutcome o = ReadExchangeFile(
            pfad, variante, {},
            [&](const QString &satzart, const QString &line) {
                if (satzart.size() != 3 || !line.startsWith(satzart))
                    std::abort();
                laengste = std::max(laengste, line.size());
            },
            &fehler);
        if (laengste > ExchangeMaxLineBytes)
            std::abort();
        if ((o == ExchangeFileOutcome::TooLong || o == ExchangeFileOutcome::Cut) &&
            fehler.isEmpty())
            std::abort();
    }
    return 0;
}
