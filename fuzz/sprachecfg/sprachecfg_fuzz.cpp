// Feeds arbitrary bytes as lines of the language list "sprache.cfg". Every line must be read
// without failing, and an entry that is taken must carry only values the language settings
// know: a code of three digits (or none), date format 1 to 6, date separator 1 to 3, time and
// date-time separator 1, decimal separator 1 or 2.
#include "un_Sprachauswahl.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &zeile : bytes.split('\n')) {
        TObjSprachauswahl s;
        if (!ParseSprachauswahl(QString::fromUtf8(zeile), s))
            continue;
        if (!s.Code.isEmpty() && s.Code.size() != 3)
            std::abort();
        if (s.DatumFormat < 1 || s.DatumFormat > 6 || s.TrennerDatum < 1 || s.TrennerDatum > 3 ||
            s.TrennerZeit != 1 || s.TrennerDatumZeit != 1 || s.TrennerDezimal < 1 ||
            s.TrennerDezimal > 2)
            std::abort();
    }
    return 0;
}
