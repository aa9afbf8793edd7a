// The backup run on a MariaDB database: the zip holds the dump, and a failed dump gives no zip.

#include "fo_Datensicherung_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "TestEngines.h"
#include "backup_zip.h"
#include "database_backup.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TestEngines;

// Runs the backup twice against one MariaDB test database and compares what each run leaves
// behind. A small table is filled first, and both runs share the open connection of `dm` while
// writing to separate backup directories. The first run uses the real dump tool, and its zip is
// listed, unpacked and searched for the table and its row. The second run is pointed at a script
// that fails, so the error path is reached while the server stays reachable.
TEST(BackupRunMariaDB, TheZipHoldsTheDumpAndAFailedDumpGivesNoZip)
{
    TTestDatabase db(TEngine::MariaDB);
    DROVANA_REQUIRE_ENGINE(db);
    TfoAbsDMBasis dm;
    TRecSystemEinstellungen s;
    s.DBParam.DB = HvbDBTy::DBKindMySQL;
    dm.SetSystemEinstellungen(s);
    ASSERT_TRUE(db.CreateAndOpen(*dm.Connection()))
        << dm.Connection()->LastErrorText().toStdString();
    THvbQuery q;
    q.SetConnection(dm.Connection());
    q.SetSQL(QStringLiteral("CREATE TABLE T_FAHRER (ID INTEGER PRIMARY KEY, NAME VARCHAR(40))"));
    ASSERT_TRUE(q.ExecSQL());
    q.SetSQL(QStringLiteral("INSERT INTO T_FAHRER VALUES (1, 'Jürgen Weiß')"));
    ASSERT_TRUE(q.ExecSQL());

    QTemporaryDir dir;
    const auto configure = [&](BackupRun &run, const QString &backup) {
        QDir().mkpath(backup);
        run.BackupDirectory = backup;
        run.DataDirectory = dir.path();
        run.ArchiveBase = dir.path();
        // Reports 10 GiB whatever the real disk holds, so free space on the test machine cannot
        // decide the result.
        run.FreeSpace = [](const QString &) { return qint64(10) * 1024 * 1024 * 1024; };
    };
    {
        BackupRun run(dm);
        configure(run, dir.filePath(QStringLiteral("gut")));
        ASSERT_EQ(run.RunUnattended(), 0) << run.Protocol().join(QLatin1Char('\n')).toStdString();
        QStringList members;
        QString error;
        ASSERT_TRUE(ListBackupZip(run.LastZip(), members, error));
        // Equality, not `contains`: these runs get no settings file and no archive directories, so
        // the dump has to be the single member.
        EXPECT_EQ(members, QStringList{QStringLiteral("drovana.sql")});
        QTemporaryDir out;
        QStringList extracted;
        ASSERT_TRUE(ExtractBackupZip(run.LastZip(), out.path(), {}, extracted).Ok);
        QFile dump(out.filePath(QStringLiteral("drovana.sql")));
        ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(dump.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("CREATE TABLE `T_FAHRER`")));
        EXPECT_TRUE(text.contains(QStringLiteral("Jürgen Weiß")));
        EXPECT_FALSE(text.contains(db.Config().value(QStringLiteral("password"))));
    }
    {
        // A dump that fails: no zip, and the run says so.
        const QString stub = dir.filePath(QStringLiteral("mariadb-dump"));
        QFile script(stub);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho 'Got error: 2002' >&2\nexit 2\n");
        // Closing flushes the script and ends the write access; Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        // The shell opens the script itself, so the owner needs the read bit as well as the
        // execute bit.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        SetBackupToolOverride(QStringLiteral("mariadb-dump"), stub);
        BackupRun run(dm);
        // A directory of its own, because the zip of the good run would otherwise turn up in the
        // `*.zip` listing below.
        const QString backup = dir.filePath(QStringLiteral("schlecht"));
        configure(run, backup);
        EXPECT_EQ(run.RunUnattended(), -1);
        // The override is set by a free function and not on the run, so it is taken back as soon
        // as the run ends. The check above is an EXPECT, so a wrong result still reaches this
        // line.
        SetBackupToolOverride(QStringLiteral("mariadb-dump"), QString());
        EXPECT_TRUE(run.LastZip().isEmpty());
        EXPECT_TRUE(QDir(backup).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());
        // The script writes this text to stderr, so finding it in the protocol shows that the
        // tool's own error output is passed on.
        EXPECT_TRUE(
            run.Protocol().join(QLatin1Char('\n')).contains(QStringLiteral("Got error: 2002")));
    }
    EXPECT_TRUE(dm.Connection()->Connected());
}
