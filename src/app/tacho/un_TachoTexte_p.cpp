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
