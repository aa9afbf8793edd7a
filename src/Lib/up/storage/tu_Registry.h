#pragma once

#include <QString>

#include <memory>

class QSettings;

/**
 * The per-user registry of the suite: an INI store under the user's configuration folder
 * (QStandardPaths::GenericConfigLocation + "/drovana/registry.ini"), keyed like registry paths
 * ("SOFTWARE\HVB\DROVANA" is the group "SOFTWARE/HVB/DROVANA"). One object opens one key at a
 * time; callers open it for each access and close it afterwards.
 */
class TRegistryIni final
{
public:
    TRegistryIni();
    ~TRegistryIni();
    TRegistryIni(const TRegistryIni &) = delete;
    TRegistryIni &operator=(const TRegistryIni &) = delete;

    /** Path of the store file; a file set with SetFileName wins (tests, other users' stores). */
    static QString FileName();
    /** Replaces the store file for this process; empty returns to the default. */
    static void SetFileName(const QString &fileName);

    /** Opens a key; with create a missing key is made. False when the store cannot be used. */
    bool OpenKey(const QString &key, bool create);
    void CloseKey();
    bool ValueExists(const QString &name) const;
    /** The value as an integer; false when it is missing or not a number. */
    bool ReadInteger(const QString &name, int &value) const;
    /** The value as a text; false when it is missing. */
    bool ReadString(const QString &name, QString &value) const;
    bool WriteInteger(const QString &name, int value);
    bool WriteString(const QString &name, const QString &value);

private:
    std::unique_ptr<QSettings> m_settings;
    QString m_group;
};
