#pragma once

#include <QString>

/**
 * Small helpers of the tachograph units on top of the base and component libraries: the
 * translation of user texts and the configured date formats of the notes and queries.
 */

/** The user text in the current language (the German text is the key). */
QString TachoTr(const QString &german);

inline QString TachoTr(const char *germanUtf8)
{
    return TachoTr(QString::fromUtf8(germanUtf8));
}

/** Date and time without seconds in the configured format ("dd.mm.yyyy hh:nn"). */
QString TachoDatumZeitToStr(double dateTime);
/** Date in the configured format ("dd.mm.yyyy"). */
QString TachoDatumToStr(double dateTime);
