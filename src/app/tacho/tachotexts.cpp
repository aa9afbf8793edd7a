#include "tachotexts_p.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <cmath>

QString TachoTr(const QString &german)
{
    return TranslateText(german);
}

namespace {

/**
 * DecodeDateTime of a date-time for the texts of this unit, with 0 <= year <= 9999 (false
 * outside). Consecutive date-times mostly share their day: the calendar date of the last one
 * is kept, and within that day only the time is taken apart.
 */
bool ZerlegeZeit(double dateTime, int &y, int &m, int &d, int &h, int &n, int &s)
{
    thread_local double letzterTag = -1e300;
    thread_local int ly = 0, lm = 0, ld = 0;
    int z;
    const double tag = std::floor(dateTime);
    const double rest = dateTime - tag;
    // Within a day away from its edges (where rounding to milliseconds may roll over).
    if (tag == letzterTag && rest * 86400000.0 < 86399999.0) {
        // llround of a value not below 0 (the day is one after 1899-12-30): its whole part and
        // its fraction (exact), up from a half.
        const double wert = dateTime * 86400000.0;
        const double ganz = std::floor(wert);
        const std::int64_t ms =
            std::int64_t(ganz) + (wert - ganz >= 0.5 ? 1 : 0) - std::int64_t(tag) * 86400000;
        y = ly;
        m = lm;
        d = ld;
        h = int(ms / 3600000);
        n = int(ms / 60000 % 60);
        s = int(ms / 1000 % 60);
        return true;
    }
    if (!DecodeDateTime(dateTime, y, m, d, h, n, s, z) || y < 0 || y > 9999)
        return false;
    if (rest * 86400000.0 < 86399999.0 && dateTime >= 0) {
        letzterTag = tag;
        ly = y;
        lm = m;
        ld = d;
    }
    return true;
}

/** Writes `value` with `digits` digits, leading zeros included, and moves `out` past them. */
void Ziffern(char16_t *&out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        out[i] = char16_t(u'0' + value % 10);
    out += digits;
}

/**
 * "dd.mm.yyyy hh:nn", its date or its time (an archived card formats several texts per day:
 * written digit by digit, where a formatted print parsed its pattern each time).
 */
QString DatumZeitText(double dateTime, bool datum, bool zeit)
{
    int y, m, d, h, n, s;
    if (!ZerlegeZeit(dateTime, y, m, d, h, n, s))
        return {};
    char16_t text[16];
    char16_t *p = text;
    if (datum) {
        Ziffern(p, d, 2);
        *p++ = u'.';
        Ziffern(p, m, 2);
        *p++ = u'.';
        Ziffern(p, y, 4);
    }
    if (datum && zeit)
        *p++ = u' ';
    if (zeit) {
        Ziffern(p, h, 2);
        *p++ = u':';
        Ziffern(p, n, 2);
    }
    return QString(reinterpret_cast<const QChar *>(text), p - text);
}

} // namespace

// The component library offers no configured date formats yet; the German defaults stand in.
QString TachoDatumZeitToStr(double dateTime)
{
    return DatumZeitText(dateTime, true, true);
}

QString TachoDatumToStr(double dateTime)
{
    return DatumZeitText(dateTime, true, false);
}

QString TachoZeitToStr(double dateTime)
{
    return DatumZeitText(dateTime, false, true);
}

bool TachoStempelZeichen(double dateTime, char16_t *out)
{
    int y, m, d, h, n, s;
    if (!ZerlegeZeit(dateTime, y, m, d, h, n, s))
        return false;
    const auto zwei = [out](int pos, int v) {
        out[pos] = char16_t(u'0' + v / 10);
        out[pos + 1] = char16_t(u'0' + v % 10);
    };
    zwei(0, y / 100);
    zwei(2, y % 100);
    zwei(4, m);
    zwei(6, d);
    zwei(8, h);
    zwei(10, n);
    zwei(12, s);
    return true;
}

QString TachoStempel(double dateTime)
{
    char16_t buf[14];
    if (!TachoStempelZeichen(dateTime, buf))
        return DateTimeToStampStr(dateTime);
    return QString(reinterpret_cast<const QChar *>(buf), 14);
}

std::int32_t TachoCRC16(const QByteArray &bytes)
{
    return CRC16(QByteArrayView(bytes)); // the base library's, folded over whole blocks
}
