// One restore run on an embedded database: the rows and archive files of the backup come back,
// and a failure at any step leaves database, archive directory and settings file as they were.

#include "fo_Datenruecksicherung_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "MaintenanceFiles.h"
#include "TestSql.h"
#include "backup_zip.h"
#include "database_backup.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "message_answers.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using MaintenanceFiles::FilesBelow;
using MaintenanceFiles::ReadFile;
using MaintenanceFiles::WriteFile;

// Packs a small embedded database and one archive file into a backup zip, changes the live state
// afterwards and runs RestoreRun against it. SetUp makes backup and live state differ in rows,
// archive files and settings file, so the tests can tell which of the two they see. Each run is
// filled by Configure and needs Init before Run; the outcome is read from Names, the folders, the
// protocol and the numbers of the recorded messages. The run works on the test's own connection
// and must hand it back connected and not exclusive.
class RestoreRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.filePath(QStringLiteral("programm"));
        m_archive = m_program + QStringLiteral("/archiv");
        QDir().mkpath(m_program);
        TRecSystemEinstellungen s;
        s.DBPfad = m_program;
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_program + QStringLiteral("/drovana.sqlite");
        // ConfigDatabase takes no arguments; the settings have to be handed over before it and
        // before the database is created.
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        for (const char *table : {"LOGBUCH", "SATZZAEHLER"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(table))->CreateSQL)) << table;
        ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE T_FAHRER (ID INTEGER PRIMARY KEY, "
                                        "NAME VARCHAR(40))")));
        // The umlaut and the ß show that text survives the way through backup and restore
        // unchanged.
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T_FAHRER VALUES (1, 'Jürgen Weiß')")));
        WriteFile(m_program + QStringLiteral("/drovana.ini"), "[System]\nSprache=\n");

        // The backup: the database as it is now and one archive file.
        m_dm.CloseDatabase();
        const QString copy = m_dir.filePath(QStringLiteral("drovana.bak"));
        // The copy is made while the connection is closed; its location can still be taken from
        // the connection object. The database is opened again at once, because the later live
        // changes go through it.
        ASSERT_TRUE(BackupDatabase(DatabaseLocation::FromConnection(*m_dm.Connection()), copy).Ok);
        ASSERT_TRUE(m_dm.OpenDatabase());
        const QString ddd = m_dir.filePath(QStringLiteral("gesichert.DDD"));
        WriteFile(ddd, "gesichert");
        WriteFile(m_dir.filePath(QStringLiteral("DBUpdate1.log")), "update\n");
        m_zip = m_dir.filePath(QStringLiteral("DROVANA_20261218_101500.zip"));
        // Member names are relative to the folder they are restored into:
        // archiv/0001/gesichert.DDD below ArchiveBase becomes programm/archiv/0001/gesichert.DDD,
        // which lies inside ArchiveDirectory. The database and the two text files stand at the top
        // level of the zip.
        ASSERT_TRUE(WriteBackupZip(m_zip, {{copy, QStringLiteral("drovana.bak")},
                                           {m_program + QStringLiteral("/drovana.ini"),
                                            QStringLiteral("drovana.ini")},
                                           {m_dir.filePath(QStringLiteral("DBUpdate1.log")),
                                            QStringLiteral("DBUpdate1.log")},
                                           {ddd, QStringLiteral("archiv/0001/gesichert.DDD")}})
                        .Ok);

        // The live state after the backup.
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T_FAHRER VALUES (2, 'nach der Sicherung')")));
        // The new file lies in the same folder 0001 as the saved one. A restore that only added
        // files would leave both there, and the test of the good case would fail.
        WriteFile(m_archive + QStringLiteral("/0001/neu.DDD"), "neu");
        WriteFile(m_program + QStringLiteral("/drovana.ini"), "[System]\nSprache=lokal\n");
        m_answers =
            std::make_unique<TestKit::MessageAnswers>(TestKit::MessageAnswers::yesWhereOffered);
    }
    void TearDown() override
    {
        // The answers are released first, so that unattended mode is on at the end whatever their
        // release does to it.
        m_answers.reset();
        SetUnattendedMode(true);
    }

    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }

    // A failed query gives the single text "query failed". It equals no name in the table and does
    // not have the size 2, so the checks for fixed names or counts fail with a readable reason.
    QStringList Names()
    {
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(QStringLiteral("SELECT NAME FROM T_FAHRER ORDER BY ID"));
        QStringList names;
        if (!q.Open())
            return {QStringLiteral("query failed")};
        for (; !q.Eof(); q.Next())
            names << q.FieldByName(QStringLiteral("NAME")).AsString();
        return names;
    }

    // Fills in what the run needs to know. The old database and the archive moved aside get names
    // ending in _old beside the live ones, and the tests check that neither is left over.
    void Configure(RestoreRun &run)
    {
        run.Caption = QStringLiteral("DRO|VANA Datenrücksicherung [01040]");
        run.ZipFile = m_zip;
        run.DataDirectory = m_program;
        run.ArchiveBase = m_program;
        run.ArchiveDirectory = m_archive;
        run.OldDatabase = m_program + QStringLiteral("/drovana_old.sqlite");
    }

    // m_dir stands before m_dm and is therefore destroyed after it: the database object is gone
    // before its folder is removed.
    QTemporaryDir m_dir;
    QString m_program, m_archive, m_zip;
    TfoAbsDMBasis m_dm;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

} // namespace

TEST_F(RestoreRunTest, BringsBackTheRowsAndArchiveFilesOfTheBackup)
{
    RestoreRun run(m_dm);
    Configure(run);
    // An empty list means that the inputs raise no complaint; a missing zip is reported here, as
    // the last test shows.
    ASSERT_TRUE(run.CheckInputs().isEmpty());
    ASSERT_TRUE(run.Init());
    ASSERT_TRUE(run.Run()) << run.Protocol().join(QLatin1Char('\n')).toStdString();
    // Asked before anything was replaced, then done.
    ASSERT_EQ(m_answers->texts().size(), 2);
    // The first message is the question, the second the closing message 129. A failed run ends
    // with 103 in its place.
    EXPECT_EQ(m_answers->texts().at(0), RestoreRun::Question());
    EXPECT_EQ(m_answers->kinds().at(0), mtConfirmation);
    EXPECT_EQ(m_answers->numbers().at(1), 129);
    EXPECT_TRUE(m_dm.Connection()->Connected());
    // The run must give up exclusive use again, or the program could not go on working normally
    // after a restore.
    EXPECT_FALSE(m_dm.Connection()->Exclusive());
    // Row 2 was inserted after the backup and has to be gone: the database is replaced, not
    // merged.
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Jürgen Weiß")});
    EXPECT_EQ(FilesBelow(m_archive),
              (QStringList{QStringLiteral("0001"), QStringLiteral("0001/gesichert.DDD")}));
    // What was moved aside is removed once the restore has succeeded.
    EXPECT_FALSE(QFileInfo::exists(m_archive + QStringLiteral("_old")));
    EXPECT_FALSE(QFileInfo::exists(m_program + QStringLiteral("/drovana_old.sqlite")));
    EXPECT_EQ(ReadFile(m_program + QStringLiteral("/DBUpdate1.log")), QByteArray("update\n"));
    // The settings file is not restored.
    EXPECT_EQ(ReadFile(m_program + QStringLiteral("/drovana.ini")),
              QByteArray("[System]\nSprache=lokal\n"));
    EXPECT_FALSE(QFileInfo::exists(m_program + QStringLiteral("/drovana.Backup")));
    EXPECT_FALSE(run.CanStart()); // one restore per opening
}

TEST_F(RestoreRunTest, AFailureAtAnyStepLeavesEverythingAsItWas)
{
    // The state is recorded once before the loop. Each failing run has to leave it exactly so,
    // which is also what gives the next run the same start.
    const QStringList namesBefore = Names();
    const QStringList archiveBefore = FilesBelow(m_archive);
    const QByteArray settingsBefore = ReadFile(m_program + QStringLiteral("/drovana.ini"));
    const QStringList programBefore = FilesBelow(m_program);
    for (const RestoreRun::Step failing :
         {RestoreRun::Step::CheckZip, RestoreRun::Step::ExtractDatabase,
          RestoreRun::Step::BuildDatabase, RestoreRun::Step::MoveArchiveAside,
          RestoreRun::Step::ExtractFiles, RestoreRun::Step::SwapDatabase}) {
        // The trace shows the step as its enum number, since several steps share the same checks.
        SCOPED_TRACE(int(failing));
        m_answers->clear();
        RestoreRun run(m_dm);
        Configure(run);
        // Returning false makes the run fail at that step, while the steps before it are really
        // carried out. A late one such as SwapDatabase therefore leaves real work to be undone.
        run.BeforeStep = [failing](RestoreRun::Step step) { return step != failing; };
        ASSERT_TRUE(run.Init());
        EXPECT_FALSE(run.Run());
        // The zip's check comes before the question; every later step after the yes.
        EXPECT_EQ(m_answers->numbers(),
                  failing == RestoreRun::Step::CheckZip ? QList<int>{103} : (QList<int>{0, 103}));
        EXPECT_TRUE(m_dm.Connection()->Connected());
        EXPECT_FALSE(m_dm.Connection()->Exclusive());
        EXPECT_EQ(Names(), namesBefore);
        EXPECT_EQ(FilesBelow(m_archive), archiveBefore);
        EXPECT_EQ(ReadFile(m_program + QStringLiteral("/drovana.ini")), settingsBefore);
        EXPECT_FALSE(QFileInfo::exists(m_archive + QStringLiteral("_old")));
        // Nothing is left over beside the live state but the protocol and the update log.
        QStringList after = FilesBelow(m_program);
        // Neither log was in the program folder before the loop, so taking them out of the later
        // list is enough. removeAll does nothing where a log was not written.
        after.removeAll(QStringLiteral("restore.log"));
        after.removeAll(QStringLiteral("DBUpdate1.log"));
        // Joined into one string, the two lists are easy to compare in the output of a failed
        // test.
        EXPECT_EQ(after.join(QLatin1Char(',')).toStdString(),
                  programBefore.join(QLatin1Char(',')).toStdString());
    }
}

TEST_F(RestoreRunTest, AZipWithoutTheDatabaseOrAHostileZipMovesNothing)
{
    struct Case
    {
        const char *What;
        std::vector<BackupZipMember> Members;
        const char *Says;
        // False unless a case sets it; only the last one has its zip shortened.
        bool CutShort = false;
    };
    const QString ddd = m_dir.filePath(QStringLiteral("gesichert.DDD"));
    // Every member is filled from the same small text file, even the one called drovana.bak, so
    // these cases are decided by names and by the state of the zip. The third case contains
    // drovana.bak on purpose: without it the run would already stop at the missing database and
    // not reach the path that leads out of the folder.
    for (const Case &c :
         {Case{"no database member",
               {{ddd, QStringLiteral("archiv/0001/gesichert.DDD")}},
               "Keine gültige DRO|VANA-Sicherungsdatei (drovana.bak ist nicht enthalten)"},
          Case{"database of another kind",
               {{ddd, QStringLiteral("drovana.fgb")}},
               "Keine gültige DRO|VANA-Sicherungsdatei (drovana.bak ist nicht enthalten)"},
          Case{"zip slip",
               {{ddd, QStringLiteral("drovana.bak")}, {ddd, QStringLiteral("../../boese.DDD")}},
               "Keine gültige DRO|VANA-Sicherungsdatei (Unzulässige Datei \"../../boese.DDD\""},
          Case{"cut short after its first member, the database",
               {{ddd, QStringLiteral("drovana.bak")}, {ddd, QStringLiteral("archiv/0001/a.DDD")}},
               "Keine gültige DRO|VANA-Sicherungsdatei (Keine lesbare Sicherungsdatei: Datei ist "
               "beschädigt oder unvollständig)",
               true}}) {
        SCOPED_TRACE(c.What);
        const QString zip = m_dir.filePath(QStringLiteral("fremd.zip"));
        ASSERT_TRUE(WriteBackupZip(zip, c.Members).Ok);
        if (c.CutShort) {
            QFile f(zip);
            // A zip keeps its directory of members at the end. Half the file therefore still
            // begins with the database member but has lost that directory.
            ASSERT_TRUE(f.resize(f.size() / 2));
        }
        m_answers->clear();
        RestoreRun run(m_dm);
        Configure(run);
        run.ZipFile = zip;
        ASSERT_TRUE(run.Init());
        EXPECT_FALSE(run.Run());
        // Only 103 and no 0 before it: the zip is refused before the user is asked anything.
        EXPECT_EQ(m_answers->numbers(), QList<int>{103});
        const QString protocol = run.Protocol().join(QLatin1Char('\n'));
        // Compared with contains because the expected text may be just a beginning; that of the
        // zip slip case stops before the closing bracket.
        EXPECT_TRUE(protocol.contains(QString::fromUtf8(c.Says))) << protocol.toStdString();
        EXPECT_FALSE(protocol.contains(QStringLiteral("zip archive"), Qt::CaseInsensitive));
        // Two rows and neu.DDD are the live state, so nothing of the refused zip has arrived.
        EXPECT_EQ(Names().size(), 2);
        EXPECT_EQ(FilesBelow(m_archive),
                  (QStringList{QStringLiteral("0001"), QStringLiteral("0001/neu.DDD")}));
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("boese.DDD"))));
    }
    RestoreRun run(m_dm);
    Configure(run);
    run.ZipFile = m_dir.filePath(QStringLiteral("fehlt.zip"));
    // value(0) gives an empty string when the list is empty, so a missing complaint fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(run.CheckInputs().value(0).left(5), QStringLiteral("(102)"));
}
