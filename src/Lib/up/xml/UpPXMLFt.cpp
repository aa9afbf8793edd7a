/*
 * Converts between the text of a collected field and typed values. A date-time is a double that
 * counts days from 30.12.1899 with the time of day as its fraction, and its text form is a fixed
 * 19-character layout. `XMLStrToDateTime` and `DateTimeToXMLStr` translate between the two, and
 * the typed readers of `TXMLValuesItem` work on the stored text. A reader that cannot convert
 * gives 0, so callers need `ok` to tell a failure from a real zero.
 */
#include "UpPXMLFt.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace UpPXML {

namespace {

const QDate DateZero(1899, 12, 30);

// Checks each character before `toInt`, which alone would also take a sign or blanks: "+1" or " 1"
// as a day is refused here.
bool Digits(const QString &text, int from, int count, int *value)
{
    bool ok = false;
    const QString part = text.mid(from, count);
    for (const QChar c : part)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    *value = part.toInt(&ok);
    return ok;
}

} // namespace

double XMLStrToDateTime(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    // The size test comes first, so the indexed reads after it stay inside the text. Leaving here
    // keeps `ok` true: an empty text reads as 0 without counting as an error.
    if (text.size() != 19 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/') ||
        text[10] != QLatin1Char(' ') || text[13] != QLatin1Char(':') ||
        text[16] != QLatin1Char(':'))
        return 0;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    const bool numbers = Digits(text, 0, 2, &day) && Digits(text, 3, 2, &month) &&
                         Digits(text, 6, 4, &year) && Digits(text, 11, 2, &hour) &&
                         Digits(text, 14, 2, &minute) && Digits(text, 17, 2, &second);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!numbers || !date.isValid() || !time.isValid()) {
        if (ok)
            *ok = false;
        return 0;
    }
    // Example: 29.12.1899 06:00:00 is day -1 with fraction 0.25 and gives -1.25, while 31.12.1899
    // 06:00:00 gives 1.25.
    const double days = double(DateZero.daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    // Before the zero day the fraction counts away from zero, as the date-time double does.
    return days >= 0 ? days + fraction : days - fraction;
}

QString DateTimeToXMLStr(double dateTime)
{
    // Truncating towards zero undoes the signed fraction: -1.25 splits into day -1 and 0.25, which
    // is 29.12.1899 06:00:00 again.
    const double whole = std::trunc(dateTime);
    // Round to the millisecond first so 23:59:59.9995 does not show as 24:00:00.
    qint64 ms = qint64(std::llround(std::fabs(dateTime - whole) * 86400000.0));
    qint64 days = qint64(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        days += dateTime >= 0 ? 1 : -1;
    }
    const QDate date = DateZero.addDays(days);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms));
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

int TXMLValuesItem::AsInteger(bool *ok) const
{
    bool converted = false;
    const int value = m_value.trimmed().toInt(&converted);
    if (ok)
        *ok = converted;
    return converted ? value : 0;
}

double TXMLValuesItem::AsFloat(bool *ok) const
{
    // "." is the decimal separator whatever the locale: QString::toDouble is locale-free.
    bool converted = false;
    const double value = m_value.trimmed().toDouble(&converted);
    if (ok)
        *ok = converted;
    return converted ? value : 0;
}

// The text is not trimmed here, unlike in the number readers; one extra blank changes the length
// and gives 0 with `ok` true.
double TXMLValuesItem::AsDateTime(bool *ok) const
{
    return XMLStrToDateTime(m_value, ok);
}

} // namespace UpPXML
