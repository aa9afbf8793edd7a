/*
 * Reads and writes the suite's INI settings and works out the user's language. The read, write and
 * delete helpers each ask SettingsIni for a fresh INI object, which resolves its file through
 * GetIniFileName, so a name set with SetIniFileName counts from the next access on. The language
 * functions ask the per-user registry store first and the INI file second, and copy what the file
 * gave into the registry.
 */
#include "settings_file.h"

#include "tu_Registry.h"
#include "tu_hclasslib.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex iniLock;

QString &IniOverride()
{
    static QString name;
    return name;
}

const QString GermanCode = QStringLiteral("276");

} // namespace

QString GetIniFileName()
{
    {
        // The lock covers the override alone and is released before the INI object is built below.
        const QMutexLocker locker(&iniLock);
        if (!IniOverride().isEmpty())
            return IniOverride();
    }
    // The settings-file object takes an existing file named by /INI= in place of this one.
    return THVelmoraIni(QDir(GetProgramDir()).filePath(QStringLiteral("drovana.ini"))).FileName();
}

void SetIniFileName(const QString &fileName)
{
    const QMutexLocker locker(&iniLock);
    IniOverride() = fileName;
}

QString ProgramDataDir()
{
    return AddBackslash(QFileInfo(GetIniFileName()).absolutePath());
}

THVelmoraIni SettingsIni()
{
    // An absolute name: the object takes it as it stands.
    THVelmoraIni ini(QFileInfo(GetIniFileName()).absoluteFilePath());
    // Set before the object is handed out, so every write through the helpers below carries the
    // owner-only rule.
    ini.SetOwnerOnly(true);
    return ini;
}

QString ReadIniString(const QString &section, const QString &key, const QString &def)
{
    return SettingsIni().ReadString(section, key, def).trimmed();
}

int ReadIniInteger(const QString &section, const QString &key, int def)
{
    return SettingsIni().ReadInteger(section, key, def);
}

bool ReadIniBool(const QString &section, const QString &key, bool def)
{
    return SettingsIni().ReadBool(section, key, def);
}

bool WriteIniString(const QString &section, const QString &key, const QString &value)
{
    return SettingsIni().WriteString(section, key, value);
}

bool WriteIniInteger(const QString &section, const QString &key, int value)
{
    return SettingsIni().WriteInteger(section, key, value);
}

bool DeleteIniKey(const QString &section, const QString &key)
{
    return SettingsIni().DeleteKey(section, key);
}

QString RegistryKeyDrovana()
{
    return QStringLiteral("SOFTWARE\\HVB\\DROVANA");
}

QString GetLanguageCode()
{
    QString code;
    TRegistryIni registry;
    const bool open = registry.OpenKey(RegistryKeyDrovana(), true);
    if (open)
        registry.ReadString(QStringLiteral("Language"), code);
    // With an empty registry value, an empty "Language" and "Country" set to 40, the code 40 is
    // stored and returned, and the next call finds it in the registry.
    if (code.trimmed().isEmpty()) {
        const THVelmoraIni ini = SettingsIni();
        code = ini.ReadString(QStringLiteral("System"), QStringLiteral("Language"), QString())
                   .trimmed();
        if (code.isEmpty())
            code = ini.ReadString(QStringLiteral("System"), QStringLiteral("Country"), QString());
        // When both entries are empty, 276 is stored but `code` stays empty; the caller gets the
        // empty text now and, through the comparison below, on later calls too.
        if (open)
            registry.WriteString(QStringLiteral("Language"), code.isEmpty() ? GermanCode : code);
    }
    registry.CloseKey();
    // German is no translation, whether the code came from the registry or from the file.
    return code.trimmed() == GermanCode ? QString() : code;
}

int GetLanguageNumber()
{
    return StrToIntDefTrim(GetLanguageCode(), 0);
}

bool CheckLanguageUpdate()
{
    THVelmoraIni ini = SettingsIni();
    if (!ini.ReadBool(QStringLiteral("System"), QStringLiteral("LanguageUpdate"), false))
        return false;
    ini.DeleteKey(QStringLiteral("System"), QStringLiteral("LanguageUpdate"));
    return true;
}
