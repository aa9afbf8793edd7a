#include "un_TachoTexte_p.h"

#include "tu_hcomplib.h"
#include "tu_hlib.h"

QString TachoTr(const QString &german)
{
    return TranslateText(german);
}

// The component library offers no configured date formats yet; the German defaults stand in.
QString TachoDatumZeitToStr(double dateTime)
{
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(dateTime, y, m, d, h, n, s, z))
        return {};
    return QString::asprintf("%02d.%02d.%04d %02d:%02d", d, m, y, h, n);
}

QString TachoDatumToStr(double dateTime)
{
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(dateTime, y, m, d, h, n, s, z))
        return {};
    return QString::asprintf("%02d.%02d.%04d", d, m, y);
}
