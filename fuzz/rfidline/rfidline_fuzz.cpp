// libFuzzer target: the first line of an RFID check file. Whatever the bytes, the four fields
// hold no line break, and a moment is only given for a real calendar date in the years the
// date field can name.

#include "tu_hlib.h"
#include "un_Serienimport.h"

#include <QByteArray>
#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray zeile(reinterpret_cast<const char *>(data), qsizetype(size));
    const RfidLine r = ParseRfidLine(zeile);
    for (const QString *feld : {&r.Number, &r.Date, &r.Time, &r.Reader})
        check(!feld->contains(QLatin1Char('\n')));
    double moment = 0;
    if (RfidMoment(r, moment)) {
        const QDateTime t = DateTimeToQDateTime(moment);
        check(t.isValid());
        check(t.date().year() >= 0 && t.date().year() <= 9999);
        check(t.date().toString(QStringLiteral("dd.MM.yyyy")) == r.Date);
    }
    return 0;
}
