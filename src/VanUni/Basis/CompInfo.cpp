#include "CompInfo.h"

#include <QLocale>

#ifndef DROVANA_COMPILE_DATE
#define DROVANA_COMPILE_DATE "2000-01-01T00:00:00"
#endif
#ifndef DROVANA_COMPANY_NAME
#define DROVANA_COMPANY_NAME "Drovana"
#endif

TCompileInfo::TCompileInfo(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("ciCompileInfo"));
    m_company = QStringLiteral(DROVANA_COMPANY_NAME);
    m_version = QStringLiteral("%1.%2").arg(DROVANA_VERSION_MAJOR).arg(DROVANA_VERSION_MINOR);
    m_build = quint32(DROVANA_VERSION_PATCH) * 1000 + DROVANA_VERSION_BUILD;
    if (m_build == 0)
        m_build = 1;
    // Written in UTC by the build ("Z"), shown in local time.
    m_date =
        QDateTime::fromString(QStringLiteral(DROVANA_COMPILE_DATE "Z"), Qt::ISODate).toLocalTime();
    Refresh();
}

QString TCompileInfo::Pattern(TDateTimeFormat format, bool dateOnly)
{
    const QLocale locale;
    switch (format) {
    case tfDefault:
        return dateOnly ? locale.dateFormat(QLocale::ShortFormat)
                        : locale.dateTimeFormat(QLocale::ShortFormat);
    case tfShortDate:
        return locale.dateFormat(QLocale::ShortFormat);
    case tfLongDate:
        return locale.dateFormat(QLocale::LongFormat);
    case tfAbbreviated:
        return QStringLiteral("ddd, d. MMM yy") +
               (dateOnly ? QString() : QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat));
    case tfFullName:
        return QStringLiteral("dddd, d. MMMM yyyy") +
               (dateOnly ? QString() : QLatin1Char(' ') + locale.timeFormat(QLocale::LongFormat));
    }
    return locale.dateTimeFormat(QLocale::ShortFormat);
}

void TCompileInfo::SetDateOnly(bool on)
{
    m_dateOnly = on;
    Refresh();
}

void TCompileInfo::SetFormat(TDateTimeFormat format)
{
    m_format = format;
    Refresh();
}

void TCompileInfo::SetCompileDate(const QDateTime &date)
{
    m_date = date;
    Refresh();
}

void TCompileInfo::Refresh()
{
    m_text = QLocale().toString(m_date, Pattern(m_format, m_dateOnly));
}
