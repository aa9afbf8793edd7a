#pragma once

// What the programs' own settings files share: their keys written as the programs read them.

#include "tu_hlibTy.h"

#include <QString>

class IniText;

/** Writes the keys of a settings file: numbers in decimal, texts as they stand. */
class SettingsWriter
{
public:
    explicit SettingsWriter(IniText &ini) : m_ini(ini) {}

    void Zahl(const QString &section, const char *key, int value);
    void Text(const QString &section, const char *key, const QString &value);

private:
    IniText &m_ini;
};

/** The time of day of a date-time as "HH:mm:ss", to the nearest second. */
QString UhrzeitText(TDateTime zeit);
