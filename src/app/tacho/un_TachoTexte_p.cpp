#include "un_TachoTexte_p.h"

#include <cmath>

QString TachoTr(const QString &german)
{
    return german;
}

double TachoTruncToMinute(double dateTime)
{
    // Whole minutes, with a small allowance for the binary fraction of the date-time.
    return std::floor(dateTime * 1440.0 + 1e-7) / 1440.0;
}

#include <QDateTime>

#include <cmath>

double TachoTimeReal(std::uint32_t value)
{
    if (value == 0)
        return 0;
    if (value >= 0xFFFFA4C4u)
        return double(QDate(1899, 12, 30).daysTo(QDate(3999, 12, 31))) + 1439.0 / 1440.0;
    return 25569.0 + double(value) / 86400.0;
}

static QDateTime ToQDateTime(double dt)
{
    const qint64 ms = qint64(std::llround(dt * 86400000.0));
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(ms);
}

QString TachoDatumZeitToStr(double dateTime)
{
    return ToQDateTime(dateTime).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QString TachoDatumToStr(double dateTime)
{
    return ToQDateTime(dateTime).toString(QStringLiteral("dd.MM.yyyy"));
}

QString TachoStamp(double dateTime)
{
    return ToQDateTime(dateTime).toString(QStringLiteral("yyyyMMddhhmmss"));
}

std::int32_t TachoCRC16(const QByteArray &bytes)
{
    std::uint32_t crc = 0;
    for (const char c : bytes) {
        std::uint32_t b = static_cast<unsigned char>(c);
        for (int i = 0; i < 8; ++i) {
            crc = ((b ^ crc) & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
            b >>= 1;
        }
    }
    return std::int32_t(crc);
}

static double FromQDateTime(const QDateTime &t)
{
    return double(QDate(1899, 12, 30).daysTo(t.date()))
           + double(t.time().msecsSinceStartOfDay()) / 86400000.0;
}

double TachoUTCNow()
{
    return FromQDateTime(QDateTime::currentDateTimeUtc());
}

double TachoLocalNow()
{
    return FromQDateTime(QDateTime::currentDateTime());
}

double TachoEndOfDayTime()
{
    return (86400000.0 - 1.0) / 86400000.0;
}
