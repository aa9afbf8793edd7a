// libFuzzer target: the download time read from a file name. Any name gives 0 or a date-time
// of a real calendar day between the years 1 and 9999.

#include "un_ArchivHilfen.h"

#include "tu_hlib.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double wert = GetDateiDatumAusName(name);
    if (wert != 0) {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        if (!DecodeDateTime(wert, y, mo, d, h, mi, s, ms) || y < 1 || y > 9999)
            std::abort();
    }
    return 0;
}
