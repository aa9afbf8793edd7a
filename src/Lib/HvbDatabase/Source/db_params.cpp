#include "db_params.h"

#include "HvbDBTy.h"
#include "db_secret.h"
#include "tu_hlib.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {
QMutex iniLock;
QString &IniOverride()
{
    static QString name;
    return name;
}

QString ProgramDir()
{
    return GetProgramDir();
}

// The password keys of section System: each holds the protected form, or in settings files of
// older versions the program's own 6-bit coding.
const char *const PasswordKeys[] = {"DBPasswort", "DBAdminPasswort", "DBEigenesPasswort"};

QString DecodePassword(const QString &stored)
{
    if (!DbSecret::IsProtected(stored))
        return DecodeText64(stored);
    QString plain;
    DbSecret::Open(stored, plain); // another installation's value opens to nothing
    return plain;
}
} // namespace

QString EncodeDBPassword(const QString &password)
{
    QString stored;
    if (DbSecret::Protect(password, stored))
        return stored;
    // Without a usable key the file cannot be written either; the old coding still reads.
    return EncodeText64(password);
}

bool ProtectStoredDBPasswords()
{
    const QString ini = GetIniFileName();
    if (!QFile::exists(ini))
        return true;
    QSettings settings(ini, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("System"));
    bool ok = true;
    for (const char *key : PasswordKeys) {
        const QString name = QLatin1String(key);
        const QString stored = settings.value(name).toString();
        if (stored.isEmpty() || DbSecret::IsProtected(stored))
            continue;
        QString protectedForm;
        if (!DbSecret::Protect(DecodeText64(stored), protectedForm)) {
            ok = false;
            continue;
        }
        settings.setValue(name, protectedForm);
    }
    settings.endGroup();
    settings.sync();
    return ok && settings.status() == QSettings::NoError;
}

QString GetIniFileName()
{
    QMutexLocker locker(&iniLock);
    if (!IniOverride().isEmpty())
        return IniOverride();
    return QDir(ProgramDir()).filePath(QStringLiteral("drovana.ini"));
}

void SetIniFileName(const QString &fileName)
{
    QMutexLocker locker(&iniLock);
    IniOverride() = fileName;
}

void GetDBParam(TRecDBParam &param)
{
    QSettings settings(GetIniFileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("System"));
    param = TRecDBParam();
    param.DB = std::uint8_t(settings.value(QStringLiteral("DB"), 0).toInt());
    param.Benutzer = settings.value(QStringLiteral("DBBenutzer")).toString();
    param.Passwort = DecodePassword(settings.value(QStringLiteral("DBPasswort")).toString());
    param.Server = settings.value(QStringLiteral("DBServer")).toString();
    param.Datenbank = settings.value(QStringLiteral("DBName")).toString();
    param.Pfad = settings.value(QStringLiteral("DBPfad")).toString();
    param.LockTimeout = settings.value(QStringLiteral("DBLockTimeout"), 5).toInt();
    param.Status = 0;
}

QString GetDBPfad()
{
    QSettings settings(GetIniFileName(), QSettings::IniFormat);
    return settings.value(QStringLiteral("System/DBPfad"), ProgramDir()).toString();
}

TDBAccountDefaults GetDBAccountDefaults()
{
    QSettings settings(GetIniFileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("System"));
    TDBAccountDefaults d;
    d.AdminUser =
        settings.value(QStringLiteral("DBAdminBenutzer"), QStringLiteral("SYSDBA")).toString();
    d.AdminPassword = DecodePassword(settings.value(QStringLiteral("DBAdminPasswort")).toString());
    if (d.AdminPassword.isEmpty())
        d.AdminPassword = QStringLiteral("tulpenhof");
    d.OwnUser =
        settings.value(QStringLiteral("DBEigenerBenutzer"), QStringLiteral("DROVANA")).toString();
    d.OwnPassword = DecodePassword(settings.value(QStringLiteral("DBEigenesPasswort")).toString());
    if (d.OwnPassword.isEmpty())
        d.OwnPassword = QStringLiteral("KLAVOR");
    return d;
}

void SaveDatabaseChoice(const DatabaseChoice &choice, TRecDBParam &param)
{
    const int kind = (choice.kind >= 2 && choice.kind <= 5) ? choice.kind : 1;
    QSettings settings(GetIniFileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("System"));
    settings.setValue(QStringLiteral("DB"), kind);
    if (kind == HvbDBTy::DBKindEmbedded) {
        settings.setValue(QStringLiteral("DBName"), choice.databaseFile);
        settings.setValue(QStringLiteral("DBPfad"), QFileInfo(choice.databaseFile).absolutePath());
    } else if (kind == HvbDBTy::DBKindFirebird) {
        settings.setValue(QStringLiteral("DBName"), choice.databaseFile);
        settings.setValue(QStringLiteral("DBPfad"), choice.archive);
    } else {
        settings.setValue(QStringLiteral("DBPfad"), choice.archive);
        settings.setValue(QStringLiteral("DBName"), choice.serverDatabase);
    }
    if (kind > 1) {
        settings.setValue(QStringLiteral("DBBenutzer"), choice.user);
        settings.setValue(QStringLiteral("DBPasswort"), EncodeDBPassword(choice.password));
        if (kind != HvbDBTy::DBKindOracle)
            settings.setValue(QStringLiteral("DBServer"), choice.server);
        if (kind == HvbDBTy::DBKindMSSQL)
            settings.setValue(QStringLiteral("DBLockTimeout"), choice.lockTimeout);
    }
    if (QFileInfo(choice.archive).isDir())
        settings.setValue(QStringLiteral("ArchivPfad"), choice.archive);
    settings.endGroup();
    settings.sync();

    param.DB = std::uint8_t(kind);
    param.Benutzer = choice.user;
    param.Passwort = choice.password;
    param.Server = choice.server;
    if (kind <= HvbDBTy::DBKindFirebird) {
        param.Datenbank = choice.databaseFile;
        param.Pfad = QFileInfo(choice.databaseFile).absolutePath();
    } else {
        param.Datenbank = choice.serverDatabase;
        param.Pfad.clear();
        param.LockTimeout = 5;
    }
}
