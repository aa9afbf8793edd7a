/*
 * Cuts a line into its fields and reads them as typed values. FromLine fills m_fields once;
 * Integer, Stamp and Decimal each go through Text, trim the result and report a failure to
 * notReadable, which keeps the first one for Problem.
 */
#include "exchange_record.h"

#include <cmath>

ExchangeRecord ExchangeRecord::FromLine(const QString &line)
{
    ExchangeRecord r;
    QString rest = line;
    // The line's end may carry a carriage return from a file written with CR LF.
    while (rest.endsWith(u'\r') || rest.endsWith(u'\n'))
        rest.chop(1);
    while (!rest.isEmpty())
        r.m_fields << ExtractTokenEsc(rest, QStringLiteral(";"), true);
    return r;
}

QString ExchangeRecord::Text(int n) const
{
    return n >= 1 && n <= m_fields.size() ? m_fields.at(n - 1) : QString();
}

int ExchangeRecord::Integer(int n, int def)
{
    bool ok = false;
    const int v = Text(n).trimmed().toInt(&ok);
    if (ok)
        return v;
    notReadable(n, "Zahl");
    return def;
}

TDateTime ExchangeRecord::Stamp(int n, TDateTime def)
{
    const QString t = Text(n).trimmed();
    // Only fourteen ASCII digits reach StampStrToDateTime; a shorter or longer text, also an empty
    // one, is unreadable.
    bool digits = t.size() == 14;
    for (const QChar c : t)
        digits = digits && c >= u'0' && c <= u'9';
    // StampStrToDateTime checks the calendar: 20240231... is no date.
    const TDateTime invalid = -1e9;
    const TDateTime v = digits ? StampStrToDateTime(t, invalid) : invalid;
    if (v != invalid)
        return v;
    notReadable(n, "Zeitstempel");
    return def;
}

double ExchangeRecord::Decimal(int n, double def)
{
    QString t = Text(n).trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v))
        return v;
    notReadable(n, "Dezimalzahl");
    return def;
}

QString ExchangeRecord::Problem() const
{
    if (m_problem.isEmpty() || m_line <= 0)
        return m_problem;
    return QStringLiteral("Zeile %1, ").arg(m_line) + m_problem;
}

void ExchangeRecord::notReadable(int n, const char *kind)
{
    // Later failures are dropped, so the message names the field that failed first in reading
    // order.
    if (!m_problem.isEmpty())
        return;
    // A number beyond the line's last field is reported as missing, an empty field within the line
    // as unreadable.
    m_problem = n > m_fields.size()
                    ? QStringLiteral("Satzart %1: Feld %2 fehlt (%3)")
                          .arg(Type())
                          .arg(n)
                          .arg(QLatin1String(kind))
                    : QStringLiteral("Satzart %1: Feld %2 nicht lesbar (%3): \"%4\"")
                          .arg(Type())
                          .arg(n)
                          .arg(QLatin1String(kind),
                               Text(n).size() <= 60 ? Text(n) : Text(n).left(60) + u'…');
}
