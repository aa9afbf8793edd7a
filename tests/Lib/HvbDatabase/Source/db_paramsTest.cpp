/*
 * Checks how GetDBParam fills a TRecDBParam from an ini file, for the stored password and for the
 * kind of database. The ini file name and the password key are state shared by the whole process,
 * so each test points the name at a temporary folder and resets it at the end. Within a test the
 * ini file, the key or the folder is changed and GetDBParam is called again, which has to pick up
 * the new state.
 */
#include "db_params.h"
#include "HvbDBTy.h"
#include "db_secret.h"
#include "sql_dialect.h"
#include "tu_hlib.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(GetDBParam, DatabasePasswordIsStoredProtectedAndTheOlderCodingStillReads)
{
    const QString passwort = QStringLiteral("Dämmerung#42");
    // Each case holds a function, not a finished text, because the protected form depends on the
    // key, which is set only inside the loop.
    const struct
    {
        const char *why;
        QString (*stored)(const QString &);
        bool older;
    } cases[] = {
        {"written now", [](const QString &p) { return EncodeDBPassword(p); }, false},
        {"6-bit coding of an older version", [](const QString &p) { return EncodeText64(p); },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
        DbSecret::SetKey(QByteArray());
        const QString stored = c.stored(passwort);
        {
            // The inner block destroys the QSettings object, which writes the values to the file
            // before GetDBParam reads them.
            QSettings ini(GetIniFileName(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("System/DB"), 5);
            ini.setValue(QStringLiteral("System/DBPasswort"), stored);
        }
        EXPECT_EQ(DbSecret::IsProtected(stored), !c.older);
        TRecDBParam param;
        GetDBParam(param);
        EXPECT_EQ(param.Passwort, passwort);

        // The start of a program protects what an older version only coded.
        EXPECT_TRUE(ProtectStoredDBPasswords());
        const QString now = QSettings(GetIniFileName(), QSettings::IniFormat)
                                .value(QStringLiteral("System/DBPasswort"))
                                .toString();
        EXPECT_TRUE(DbSecret::IsProtected(now));
        EXPECT_FALSE(now.contains(passwort));
        EXPECT_FALSE(now.contains(EncodeText64(passwort))) << "not merely coded";
        if (!c.older)
            EXPECT_EQ(now, stored) << "a protected value is left as it is";
        // The rewritten entry must still give the same password.
        GetDBParam(param);
        EXPECT_EQ(param.Passwort, passwort);
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(GetIniFileName()).constData(), &info), 0);
        // The mask drops the file type bits. 0600 leaves reading and writing to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file holds the key";

        // Another installation's key opens nothing.
        DbSecret::SetKey(QByteArray(32, 'k'));
        // param still holds the password from the last read, so an empty result shows that
        // GetDBParam clears the field when the value cannot be opened.
        GetDBParam(param);
        EXPECT_TRUE(param.Passwort.isEmpty());
        DbSecret::SetKey(QByteArray());
    }
    SetIniFileName(QString());
}

TEST(GetDBParam, AnUnconfiguredKindWithTheEmbeddedDatabaseInItsFolderIsTheEmbeddedKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
    ASSERT_TRUE(WriteIniString(QStringLiteral("SYSTEM"), QStringLiteral("DBPfad"), dir.path()));
    TRecDBParam param;
    GetDBParam(param);
    // The folder alone does not decide the kind: without a database file in it, DB stays 0.
    EXPECT_EQ(param.DB, 0);
    QFile db(dir.filePath(QStringLiteral("drovana.") +
                          SqlDialect::forKind(HvbDBTy::DBKindEmbedded).databaseFileSuffix()));
    // An empty file is enough, so its presence under the expected name counts and not its content.
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.close();
    GetDBParam(param);
    EXPECT_EQ(param.DB, HvbDBTy::DBKindEmbedded);
    // Section and key are written in lower case here, and GetDBParam finds them all the same. The
    // database file is still in the folder, so the configured 5 has to win over it.
    ASSERT_TRUE(WriteIniInteger(QStringLiteral("system"), QStringLiteral("db"), 5));
    GetDBParam(param);
    EXPECT_EQ(param.DB, HvbDBTy::DBKindMySQL) << "a configured kind stays";
    SetIniFileName(QString());
}
