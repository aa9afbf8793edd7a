/*
 * Keeps registry-like keys and values in one INI file through QSettings. OpenKey turns the key
 * into a group name and holds the QSettings object until CloseKey; the value methods put that
 * group before the value's name and return false while no key is open. The store's file name is
 * shared by the whole process and guarded by a mutex, while a single object has no lock of its
 * own.
 */
#include "tu_Registry.h"

#include "private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

namespace {
QMutex fileLock;
QString &FileOverride()
{
    static QString name;
    return name;
}

QString Group(const QString &key)
{
    // "\SOFTWARE\Hvb\Drovana\" becomes "SOFTWARE/HVB/DROVANA". The upper case makes keys match
    // whatever case the caller uses; value names are not changed.
    QString group = key;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    return group.toUpper();
}
} // namespace

TRegistryIni::TRegistryIni() = default;

TRegistryIni::~TRegistryIni() = default;

QString TRegistryIni::FileName()
{
    QMutexLocker locker(&fileLock);
    if (!FileOverride().isEmpty())
        return FileOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("drovana/registry.ini"));
}

void TRegistryIni::SetFileName(const QString &fileName)
{
    QMutexLocker locker(&fileLock);
    FileOverride() = fileName;
}

bool TRegistryIni::OpenKey(const QString &key, bool create)
{
    CloseKey();
    const QString file = FileName();
    if (file.isEmpty())
        return false;
    const QString group = Group(key);
    if (group.isEmpty())
        return false;
    // Tested before QSettings is built, so reading from a missing store ends here.
    if (!QFileInfo::exists(file) && !create)
        return false;
    // The user's store holds personal values (password check values among them): its folder
    // and the file are the owner's alone, and a save keeps the file's rights.
    if (create &&
        (ForcePrivateDir(QFileInfo(file).absolutePath()) != 0 || !CreatePrivateFile(file)))
        return false;
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    if (settings->status() != QSettings::NoError)
        return false;
    if (!create && !settings->childGroups().isEmpty()) {
        // A key exists when its group holds values or further keys.
        settings->beginGroup(group);
        // A key that holds only further keys, such as SOFTWARE/HVB, counts as existing too.
        const bool exists = !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
        settings->endGroup();
        if (!exists)
            return false;
    }
    // The members are set only after the checks have passed; with the CloseKey at the start, a
    // failed open leaves the object closed.
    m_settings = std::move(settings);
    m_group = group;
    return true;
}

void TRegistryIni::CloseKey()
{
    if (m_settings)
        m_settings->sync();
    m_settings.reset();
    m_group.clear();
}

bool TRegistryIni::ValueExists(const QString &name) const
{
    return m_settings && m_settings->contains(m_group + QLatin1Char('/') + name);
}

bool TRegistryIni::ReadInteger(const QString &name, int &value) const
{
    if (!ValueExists(name))
        return false;
    bool ok = false;
    // Parsed from text, as an INI file gives numbers back as text. `value` changes only on
    // success: " 12 " gives 12, while "12a" leaves the caller's number alone.
    const int v =
        m_settings->value(m_group + QLatin1Char('/') + name).toString().trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

bool TRegistryIni::ReadString(const QString &name, QString &value) const
{
    if (!ValueExists(name))
        return false;
    value = m_settings->value(m_group + QLatin1Char('/') + name).toString();
    return true;
}

bool TRegistryIni::WriteInteger(const QString &name, int value)
{
    if (!m_settings)
        return false;
    m_settings->setValue(m_group + QLatin1Char('/') + name, value);
    return true;
}

bool TRegistryIni::WriteString(const QString &name, const QString &value)
{
    if (!m_settings)
        return false;
    m_settings->setValue(m_group + QLatin1Char('/') + name, value);
    return true;
}
