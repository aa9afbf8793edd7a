#pragma once

#include <QString>

#include <cstdint>

/** Translation of the user-visible texts of the tachograph units (German text is the key). */
QString TachoTr(const QString &german);

inline QString TachoTr(const char *germanUtf8)
{
    return TachoTr(QString::fromUtf8(germanUtf8));
}

/** Date-time cut to whole minutes (seconds and milliseconds dropped). */
double TachoTruncToMinute(double dateTime);

/** TimeReal (seconds since 1.1.1970) as date-time; 0 stays 0, 0xFFFFA4C4 on is 31.12.3999 23:59. */
double TachoTimeReal(std::uint32_t value);

/** Date and time without seconds in the configured formats. */
QString TachoDatumZeitToStr(double dateTime);
/** Date in the configured format. */
QString TachoDatumToStr(double dateTime);
/** Stamp "yyyymmddhhnnss" of a date-time. */
QString TachoStamp(double dateTime);

#include <QByteArray>

/** CRC-16/KERMIT (initial 0, reflected polynomial 0x8408) of the bytes. */
std::int32_t TachoCRC16(const QByteArray &bytes);
/** Current UTC date-time. */
double TachoUTCNow();
/** Current local date-time. */
double TachoLocalNow();
/** 23:59:59.999 as a time of day. */
double TachoEndOfDayTime();
