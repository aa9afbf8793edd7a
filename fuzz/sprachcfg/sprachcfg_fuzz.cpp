// Feeds arbitrary bytes to the reader of the language list of the print windows. Every entry
// that comes out must carry a print language code of three digits and numbers in their ranges.
#include "un_Sprachauswahl.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto entries = ParseSprachCfg(bytes, [](const QString &) { return true; });
    static constexpr int maxima[5] = {6, 3, 1, 1, 2};
    for (const TObjSprachauswahl &entry : entries) {
        if (entry.Code.size() != 3 || !IstDruckSprache(entry.Code))
            std::abort();
        for (int i = 0; i < 5; ++i) {
            if (entry.Werte[i] < 1 || entry.Werte[i] > maxima[i])
                std::abort();
        }
    }
    return 0;
}
