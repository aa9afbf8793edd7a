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
/** "hh:nn" of a date-time. */
QString TachoZeitToStr(double dateTime);

/**
 * The stamp "yyyymmddhhnnss" of a date-time, as DateTimeToStampStr gives it, written without a
 * format parser: the time line and list keys need thousands of them per file.
 */
QString TachoStempel(double dateTime);

/** The 14 characters of that stamp into out; false when the date has none (then empty). */
bool TachoStempelZeichen(double dateTime, char16_t *out);

#include <QByteArray>
#include <cstdint>

/** CRC-16 of the base library (UpdateCRC16, polynomial 0x8408, start 0) over bytes in memory. */
std::int32_t TachoCRC16(const QByteArray &bytes);
