// A backup run and a restore run on every engine: the rows and archive files of the backup come
// back, the settings file stays as it is, and a failure at any step of the restore leaves
// database, archive directory and settings file as they were, with nothing left beside them.

#include "fo_Datenruecksicherung_logic.h"
#include "fo_Datensicherung_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "MaintenanceFiles.h"
#include "TestEngines.h"
#include "TestSql.h"
#include "backup_zip.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "message_answers.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace TestEngines;

namespace {

using MaintenanceFiles::FilesBelow;
using MaintenanceFiles::ReadFile;
using MaintenanceFiles::WriteFile;

// The backup has to leave out the DBPasswort line and the whole Crypt section; the user name
// stays. The line ends are CR LF and the file is compared byte by byte.
const QByteArray Settings =
    "[System]\r\nDB=2\r\nDBBenutzer=drovana\r\nDBPasswort=ENC1:c2VocmdlaGVpbQ\r\n"
    "[Crypt]\r\nPasswortSchluessel=00112233445566778899\r\n";

// Every test starts after a finished backup and with a live state that differs from it: rows 2 and
// 3 where the backup has 1 and 2, one more archive file and a longer settings file. A restored
// state can thus be told from an untouched one.
class BackupRestoreEnginesTest : public ::testing::TestWithParam<TEngine>
{
protected:
    void SetUp() override
    {
        m_db = std::make_unique<TTestDatabase>(GetParam());
        DROVANA_REQUIRE_ENGINE(*m_db);
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.filePath(QStringLiteral("programm"));
        m_archive = m_program + QStringLiteral("/archiv");
        QDir().mkpath(m_program);
        TRecSystemEinstellungen s;
        s.DBPfad = m_program;
        s.DBParam.DB = m_db->Kind();
        m_dm.SetSystemEinstellungen(s);
        ASSERT_TRUE(m_db->CreateAndOpen(*m_dm.Connection()))
            << m_dm.Connection()->LastErrorText().toStdString();
        ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE T_FAHRER (ID INTEGER NOT NULL PRIMARY KEY, "
                                        "NAME VARCHAR(40))")));
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T_FAHRER VALUES (1, 'Jürgen Weiß')")));
        // The semicolon inside the text would break a backup that cuts its statements at every
        // semicolon, and the doubled quote stands for one in the stored name. The letters outside
        // ASCII show whether the encoding survives.
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T_FAHRER VALUES (2, 'Ødegård; O''Brien')")));
        WriteFile(m_program + QStringLiteral("/drovana.ini"), Settings);
        WriteFile(m_archive + QStringLiteral("/0001/C_20261201_0800_J_Weiss.DDD"), "gesichert");
        m_answers =
            std::make_unique<TestKit::MessageAnswers>(TestKit::MessageAnswers::yesWhereOffered);

        BackupRun backup(m_dm);
        backup.Caption = QStringLiteral("DRO|VANA Datensicherung [01030]");
        backup.BackupDirectory = m_dir.filePath(QStringLiteral("backup"));
        QDir().mkpath(backup.BackupDirectory);
        backup.DataDirectory = m_program;
        backup.ArchiveBase = m_program;
        backup.SettingsFile = m_program + QStringLiteral("/drovana.ini");
        backup.ArchiveDirectories = {m_archive};
        // A fixed answer of 10 GiB keeps the result independent of the disk of the machine. The
        // factor is made 64 bits wide first, because the product does not fit into an int.
        backup.FreeSpace = [](const QString &) { return qint64(10) * 1024 * 1024 * 1024; };
        Administrator(backup);
        ASSERT_EQ(backup.RunUnattended(), 0) << backup.Protocol().join('\n').toStdString();
        m_zip = backup.LastZip();
        // Read between the backup and the changes below, so it holds exactly the rows that a
        // restore has to bring back.
        m_namesOfBackup = Names();

        // The live state after the backup.
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T_FAHRER VALUES (3, 'nach der Sicherung')")));
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM T_FAHRER WHERE ID = 1")));
        WriteFile(m_archive + QStringLiteral("/0001/C_20261215_0800_J_Weiss.DDD"), "neu");
        // The added section shows later whether the restore left the live settings alone or put
        // the file of the backup over them.
        WriteFile(m_program + QStringLiteral("/drovana.ini"), Settings + "[Neu]\r\nA=1\r\n");
    }
    void TearDown() override
    {
        // The answers are released before the mode is set, so the value set here is the one that
        // stays for the next test.
        m_answers.reset();
        SetUnattendedMode(true);
    }

    // A template, because backup and restore runs need nothing in common but these two field
    // names. The fields are filled on Firebird alone.
    template <typename Run> void Administrator(Run &run) const
    {
        if (m_db->Engine() == TEngine::Firebird) {
            run.EngineAdminUser = m_db->Config().value(QStringLiteral("user"));
            run.EngineAdminPassword = m_db->Config().value(QStringLiteral("password"));
        }
    }

    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }

    // Gives "ID|NAME" for each row in the order of the IDs. A failed query yields a text of its
    // own, so it cannot pass for an empty table.
    QStringList Names()
    {
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(QStringLiteral("SELECT ID, NAME FROM T_FAHRER ORDER BY ID"));
        QStringList names;
        if (!q.Open())
            return {QStringLiteral("query failed: ") + q.LastErrorText()};
        for (; !q.Eof(); q.Next())
            names << q.FieldByName(QStringLiteral("ID")).AsString() + QLatin1Char('|') +
                         q.FieldByName(QStringLiteral("NAME")).AsString();
        return names;
    }

    /** What lies beside the live database: files of its folder, or schemas of its name. */
    QStringList BesideTheDatabase()
    {
        // On a file engine each file whose name starts with that of the live database counts, less
        // the database itself and its two companions. With a live x.sqlite, a leftover
        // x_old.sqlite is therefore reported. On MariaDB schemas are searched in the same way.
        const QString live = m_dm.Connection()->Database();
        if (m_db->Engine() != TEngine::MariaDB) {
            QStringList files = QDir(QFileInfo(live).path())
                                    .entryList({QFileInfo(live).completeBaseName() + '*'},
                                               QDir::Files | QDir::Hidden);
            // The live database with the log and index of an open connection.
            for (const QString &suffix :
                 {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                files.removeAll(QFileInfo(live).fileName() + suffix);
            return files;
        }
        QSqlQuery q(m_dm.Connection()->SqlDatabase());
        q.prepare(QStringLiteral("SELECT schema_name FROM information_schema.schemata WHERE "
                                 "schema_name LIKE :p AND schema_name <> :n"));
        // At most the first 40 characters are compared, so a schema is also found when its name
        // was built from a shortened live name. The second condition takes out the live schema
        // itself.
        q.bindValue(QStringLiteral(":p"), live.left(40) + QLatin1Char('%'));
        q.bindValue(QStringLiteral(":n"), live);
        QStringList schemas;
        // An empty list means that nothing was left behind, so a failed query must return
        // something else.
        if (!q.exec())
            return {QStringLiteral("query failed")};
        while (q.next())
            schemas << q.value(0).toString();
        return schemas;
    }

    void Configure(RestoreRun &run) const
    {
        run.Caption = QStringLiteral("DRO|VANA Datenrücksicherung [01040]");
        run.ZipFile = m_zip;
        run.DataDirectory = m_program;
        run.ArchiveBase = m_program;
        run.ArchiveDirectory = m_archive;
        // The old database gets a name beside the live one, x.sqlite becoming x_old.sqlite. That
        // name starts like the live one, so BesideTheDatabase() would report it if the run left it
        // there. On MariaDB no such file name is set.
        if (m_db->Engine() != TEngine::MariaDB) {
            const QFileInfo live(m_db->Database());
            run.OldDatabase = live.dir().filePath(live.completeBaseName() +
                                                  QStringLiteral("_old.") + live.suffix());
        }
        Administrator(run);
    }

    // Members are destroyed in reverse order: the connection in m_dm goes before the temporary
    // folder and the test database that it uses.
    std::unique_ptr<TTestDatabase> m_db;
    QTemporaryDir m_dir;
    QString m_program, m_archive, m_zip;
    QStringList m_namesOfBackup;
    TfoAbsDMBasis m_dm;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

} // namespace

TEST_P(BackupRestoreEnginesTest, TheZipHoldsTheDatabaseAndTheSettingsWithoutTheirSecrets)
{
    QStringList members;
    QString error;
    ASSERT_TRUE(ListBackupZip(m_zip, members, error)) << error.toStdString();
    // The archive file is named by its path below ArchiveBase, and the name of the database member
    // depends on the engine. Both lists are sorted, as the order inside the zip does not matter.
    QStringList expected{QStringLiteral("archiv/0001/C_20261201_0800_J_Weiss.DDD"),
                         BackupMemberName(m_db->Kind()), QStringLiteral("drovana.ini")};
    members.sort();
    expected.sort();
    EXPECT_EQ(members.join(',').toStdString(), expected.join(',').toStdString());
    QTemporaryDir out;
    QStringList extracted;
    // The filter accepts a single member, so neither the database nor the archive is unpacked
    // here.
    ASSERT_TRUE(ExtractBackupZip(
                    m_zip, out.path(),
                    [](const QString &name) { return name == QStringLiteral("drovana.ini"); },
                    extracted)
                    .Ok);
    EXPECT_EQ(ReadFile(out.filePath(QStringLiteral("drovana.ini"))),
              QByteArray("[System]\r\nDB=2\r\nDBBenutzer=drovana\r\n"));
    // Nothing of the run is left in the backup directory but the zip and its protocol.
    EXPECT_EQ(QDir(QFileInfo(m_zip).path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_P(BackupRestoreEnginesTest, RestoreBringsBackRowsAndArchiveFilesAndKeepsTheSettings)
{
    // This is the live file with its added section, its password and its key. The copy in the zip
    // has none of these, so putting it back would lose them.
    const QByteArray settings = ReadFile(m_program + QStringLiteral("/drovana.ini"));
    RestoreRun run(m_dm);
    Configure(run);
    ASSERT_TRUE(run.Init());
    ASSERT_TRUE(run.Run()) << run.Protocol().join('\n').toStdString();
    // The numbers are compared in order: 0 is shown before the work, 129 after success. A failed
    // run ends with 103 in place of 129.
    EXPECT_EQ(m_answers->numbers(), (QList<int>{0, 129}));
    EXPECT_TRUE(m_dm.Connection()->Connected());
    EXPECT_FALSE(m_dm.Connection()->Exclusive());
    EXPECT_EQ(Names(), m_namesOfBackup);
    // The list holds folders as well as files. The file of 15 December, added after the backup,
    // must be gone: the archive is replaced, not merged.
    EXPECT_EQ(
        FilesBelow(m_archive),
        (QStringList{QStringLiteral("0001"), QStringLiteral("0001/C_20261201_0800_J_Weiss.DDD")}));
    EXPECT_EQ(ReadFile(m_archive + QStringLiteral("/0001/C_20261201_0800_J_Weiss.DDD")),
              QByteArray("gesichert"));
    EXPECT_FALSE(QFileInfo::exists(m_archive + QStringLiteral("_old")));
    EXPECT_EQ(ReadFile(m_program + QStringLiteral("/drovana.ini")), settings);
    EXPECT_EQ(BesideTheDatabase(), QStringList());
    // After a successful restore the same run object does not start a second time.
    EXPECT_FALSE(run.CanStart());
}

TEST_P(BackupRestoreEnginesTest, AFailureAtAnyRestoreStepLeavesEverythingAsItWas)
{
    // The state is recorded once, before the loop. Every pass has to return to it, so the next
    // failure starts from the same point and a leftover of one pass cannot become the expected
    // value of the next.
    const QStringList names = Names();
    const QStringList archive = FilesBelow(m_archive);
    const QByteArray settings = ReadFile(m_program + QStringLiteral("/drovana.ini"));
    const QStringList beside = BesideTheDatabase();
    for (const RestoreRun::Step failing :
         {RestoreRun::Step::CheckZip, RestoreRun::Step::ExtractDatabase,
          RestoreRun::Step::BuildDatabase, RestoreRun::Step::MoveArchiveAside,
          RestoreRun::Step::ExtractFiles, RestoreRun::Step::SwapDatabase}) {
        // The step is logged as a number, its position in the enumeration.
        SCOPED_TRACE(int(failing));
        m_answers->clear();
        RestoreRun run(m_dm);
        Configure(run);
        // The hook is asked before a step and returns false for one of them only, which makes the
        // run fail there after all earlier steps have really been done.
        run.BeforeStep = [failing](RestoreRun::Step step) { return step != failing; };
        ASSERT_TRUE(run.Init());
        EXPECT_FALSE(run.Run());
        // A zip that fails its check is reported before message 0 comes up, so 103 stands alone.
        // At the later steps 0 has already been answered.
        EXPECT_EQ(m_answers->numbers(),
                  failing == RestoreRun::Step::CheckZip ? QList<int>{103} : (QList<int>{0, 103}));
        EXPECT_TRUE(m_dm.Connection()->Connected());
        // The restore must give up its exclusive access on failure too; the reads that follow use
        // the same connection.
        EXPECT_FALSE(m_dm.Connection()->Exclusive());
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(FilesBelow(m_archive), archive);
        EXPECT_FALSE(QFileInfo::exists(m_archive + QStringLiteral("_old")));
        EXPECT_EQ(ReadFile(m_program + QStringLiteral("/drovana.ini")), settings);
        EXPECT_EQ(BesideTheDatabase(), beside);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BackupRestoreEnginesTest, AllEngines, PrintEngine);
