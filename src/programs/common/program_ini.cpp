#include "program_ini.h"

#include "ini_text.h"

#include <QTime>

#include <cmath>

void SettingsWriter::Zahl(const QString &section, const char *key, int value)
{
    m_ini.SetValue(section, QLatin1String(key), QString::number(value));
}

void SettingsWriter::Text(const QString &section, const char *key, const QString &value)
{
    m_ini.SetValue(section, QLatin1String(key), value);
}

QString UhrzeitText(TDateTime zeit)
{
    const double teil = zeit - std::floor(zeit);
    const int sekunden = int(std::lround(teil * 86400)) % 86400;
    return QTime(0, 0).addSecs(sekunden).toString(QStringLiteral("HH:mm:ss"));
}
