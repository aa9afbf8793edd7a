/*
 * Keeps the choice of database in section System of the settings file and turns it into the
 * TRecDBParam a connection is made from. SaveDatabaseChoice writes and GetDBParam reads the same
 * keys, so a key changed in one has to be changed in the other. Passwords pass through
 * EncodeDBPassword on their way into the file and through DecodePassword on their way out, and
 * ProtectStoredDBPasswords brings values in the old coding into the protected form.
 */
#include "db_params.h"

#include "HvbDBTy.h"
#include "db_secret.h"
#include "settings_file.h"
#include "sql_dialect.h"
#include "tu_hclasslib.h"
#include "tu_hlib.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString System = QStringLiteral("System");

QString ProgramDir()
{
    return GetProgramDir();
}

// The password keys of section System: each holds the protected form, or in settings files of
// older versions the program's own 6-bit coding.
const char *const PasswordKeys[] = {"DBPasswort", "DBAdminPasswort", "DBEigenesPasswort"};

QString DecodePassword(const QString &stored)
{
    // The stored value itself shows which form it has, so a file may hold both forms side by side.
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
    const QString file = GetIniFileName();
    // No settings file means nothing to convert, which counts as success.
    if (!QFile::exists(file))
        return true;
    THVelmoraIni ini = SettingsIni();
    bool ok = true;
    for (const char *key : PasswordKeys) {
        const QString name = QLatin1String(key);
        const QString stored = ini.ReadString(System, name, QString());
        // Passing over protected values makes the function harmless to repeat: encoding one a
        // second time would leave a password that no longer reads back.
        if (stored.isEmpty() || DbSecret::IsProtected(stored))
            continue;
        QString protectedForm;
        // A key that fails does not stop the others; it only makes the result false.
        if (!DbSecret::Protect(DecodeText64(stored), protectedForm) ||
            !ini.WriteString(System, name, protectedForm))
            ok = false;
    }
    return ok;
}

void GetDBParam(TRecDBParam &param)
{
    const THVelmoraIni ini = SettingsIni();
    // Cleared first, so that nothing of the caller's earlier contents survives.
    param = TRecDBParam();
    param.DB = std::uint8_t(ini.ReadInteger(System, QStringLiteral("DB"), 0));
    param.Benutzer = ini.ReadString(System, QStringLiteral("DBBenutzer"), QString());
    param.Passwort =
        DecodePassword(ini.ReadString(System, QStringLiteral("DBPasswort"), QString()));
    param.Server = ini.ReadString(System, QStringLiteral("DBServer"), QString());
    param.Datenbank = ini.ReadString(System, QStringLiteral("DBName"), QString());
    param.Pfad = ini.ReadString(System, QStringLiteral("DBPfad"), QString());
    param.LockTimeout = ini.ReadInteger(System, QStringLiteral("DBLockTimeout"), 5);
    param.Status = 0;
    // Not configured, but the database folder holds the embedded database: that one is meant.
    if (param.DB == HvbDBTy::DBKindNone &&
        QFileInfo(QDir(GetDBPfad())
                      .filePath(QStringLiteral("drovana.") +
                                SqlDialect::forKind(HvbDBTy::DBKindEmbedded).databaseFileSuffix()))
            .isFile())
        param.DB = HvbDBTy::DBKindEmbedded;
}

QString GetDBPfad()
{
    return ReadIniString(System, QStringLiteral("DBPfad"), ProgramDir());
}

TDBAccountDefaults GetDBAccountDefaults()
{
    const THVelmoraIni ini = SettingsIni();
    TDBAccountDefaults d;
    d.AdminUser =
        ini.ReadString(System, QStringLiteral("DBAdminBenutzer"), QStringLiteral("SYSDBA"));
    d.AdminPassword =
        DecodePassword(ini.ReadString(System, QStringLiteral("DBAdminPasswort"), QString()));
    if (d.AdminPassword.isEmpty())
        d.AdminPassword = QStringLiteral("tulpenhof");
    d.OwnUser =
        ini.ReadString(System, QStringLiteral("DBEigenerBenutzer"), QStringLiteral("DROVANA"));
    d.OwnPassword =
        DecodePassword(ini.ReadString(System, QStringLiteral("DBEigenesPasswort"), QString()));
    if (d.OwnPassword.isEmpty())
        d.OwnPassword = QStringLiteral("KLAVOR");
    return d;
}

void SaveDatabaseChoice(const DatabaseChoice &choice, TRecDBParam &param)
{
    // A kind outside 2 to 5 is saved as 1, so 0 and 7 both become 1.
    const int kind = (choice.kind >= 2 && choice.kind <= 5) ? choice.kind : 1;
    THVelmoraIni settings = SettingsIni();
    settings.WriteInteger(System, QStringLiteral("DB"), kind);
    if (kind == HvbDBTy::DBKindEmbedded) {
        settings.WriteString(System, QStringLiteral("DBName"), choice.databaseFile);
        // An embedded database stores the folder of its file here, the folder in which GetDBParam
        // looks when no kind is set.
        settings.WriteString(System, QStringLiteral("DBPfad"),
                             QFileInfo(choice.databaseFile).absolutePath());
    } else if (kind == HvbDBTy::DBKindFirebird) {
        settings.WriteString(System, QStringLiteral("DBName"), choice.databaseFile);
        settings.WriteString(System, QStringLiteral("DBPfad"), choice.archive);
    } else {
        settings.WriteString(System, QStringLiteral("DBPfad"), choice.archive);
        settings.WriteString(System, QStringLiteral("DBName"), choice.serverDatabase);
    }
    if (kind > 1) {
        settings.WriteString(System, QStringLiteral("DBBenutzer"), choice.user);
        settings.WriteString(System, QStringLiteral("DBPasswort"),
                             EncodeDBPassword(choice.password));
        // Keys that do not belong to the chosen kind are not touched: choosing Oracle leaves an
        // earlier DBServer in the file, and DBLockTimeout changes only with MSSQL.
        if (kind != HvbDBTy::DBKindOracle)
            settings.WriteString(System, QStringLiteral("DBServer"), choice.server);
        if (kind == HvbDBTy::DBKindMSSQL)
            settings.WriteInteger(System, QStringLiteral("DBLockTimeout"), choice.lockTimeout);
    }
    // An archive folder that does not exist leaves the stored path as it was.
    if (QFileInfo(choice.archive).isDir())
        settings.WriteString(System, QStringLiteral("ArchivPfad"), choice.archive);

    // Filled from the choice and not read back from the file, so Passwort is the plain text while
    // the file has the encoded form.
    param.DB = std::uint8_t(kind);
    param.Benutzer = choice.user;
    param.Passwort = choice.password;
    param.Server = choice.server;
    // Relies on the order of the kinds: those up to DBKindFirebird name a database file, and the
    // later ones name a database on a server and have no path.
    if (kind <= HvbDBTy::DBKindFirebird) {
        param.Datenbank = choice.databaseFile;
        param.Pfad = QFileInfo(choice.databaseFile).absolutePath();
    } else {
        param.Datenbank = choice.serverDatabase;
        param.Pfad.clear();
        param.LockTimeout = 5;
    }
}
