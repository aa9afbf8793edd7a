// The first line of an RFID check file (a reader program's export: number, date, time, reader).
#include "un_Serienimport.h"

#include "tu_hlib.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

RfidLine ParseRfidLine(const QByteArray &firstLine)
{
    QByteArray zeile = firstLine;
    const int ende = zeile.indexOf('\n');
    if (ende >= 0)
        zeile.truncate(ende);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    // The file is written in the ANSI code page of its reader program.
    const QStringList teile = QString::fromLatin1(zeile).split(QLatin1Char(';'));
    RfidLine r;
    r.Number = teile.value(0).trimmed();
    r.Date = teile.value(1).trimmed();
    r.Time = teile.value(2).trimmed();
    r.Reader = teile.value(3).trimmed();
    return r;
}

bool RfidMoment(const RfidLine &line, double &moment)
{
    static const QRegularExpression datumMuster(QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})$"));
    const auto m = datumMuster.match(line.Date);
    if (!m.hasMatch())
        return false;
    const QDate datum(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!datum.isValid())
        return false;
    static const QRegularExpression zeitMuster(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto z = zeitMuster.match(line.Time);
    QTime zeit(0, 0);
    if (z.hasMatch()) {
        const QTime t(z.captured(1).toInt(), z.captured(2).toInt());
        if (t.isValid())
            zeit = t;
    }
    moment = QDateTimeToDateTime(QDateTime(datum, zeit));
    return true;
}
