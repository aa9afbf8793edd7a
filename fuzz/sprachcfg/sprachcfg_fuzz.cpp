// Feeds arbitrary bytes to the reader of the language list file. Every entry that comes out must
// be one the list offers, with a code of three digits (or none) and numbers in their ranges.
#include "un_Sprachauswahl.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Only the print languages are offered, as the print windows ask.
    const auto entries =
        ParseSprachCfg(bytes, [](const QString &code) { return IstDruckSprache(code); });
    for (const TObjSprachauswahl &entry : entries) {
        if (entry.Code.size() != 3 || !IstDruckSprache(entry.Code))
            std::abort();
        if (entry.DatumFormat < 1 || entry.DatumFormat > 6 || entry.TrennerDatum < 1 ||
            entry.TrennerDatum > 3 || entry.TrennerZeit != 1 || entry.TrennerDatumZeit != 1 ||
            entry.TrennerDezimal < 1 || entry.TrennerDezimal > 2)
            std::abort();
    }
    return 0;
}
