// One backup run on an embedded database: the checks of the chosen directories with their
// messages, the zip with database, settings, update logs and archive files, the unattended run's
// result, and the database back in shared mode afterwards.

#include "fo_Datensicherung_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "MaintenanceFiles.h"
#include "StoppedChild.h"
#include "TestSql.h"
#include "backup_zip.h"
#include "database_backup.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "maintenance_marker.h"
#include "message_answers.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <sys/stat.h>

namespace {

using MaintenanceFiles::WriteFile;

// Drives whole backup runs against a real embedded database in a temporary directory and then
// inspects the zip, the protocol, the leftover files and the connection. The fixture builds a
// small installation with database, settings file, update log and one archive file, and each run
// object is filled from it before a test changes single inputs. Message boxes are answered and
// recorded by `m_answers`, which is how the tests tell an attended run that asks from an
// unattended one that must stay silent. One test writes its zip in a child process that is stopped
// halfway, to see what an interrupted backup leaves on disk.
class BackupRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests need not check
        // the directory or the database again.
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.filePath(QStringLiteral("programm"));
        m_backup = m_dir.filePath(QStringLiteral("backup"));
        // The archive lies inside the program directory. The member name `archiv/0001/...` in the
        // zip and the refusal of the program directory as a backup target both rest on this.
        m_archive = m_program + QStringLiteral("/archiv");
        QDir().mkpath(m_backup);
        TRecSystemEinstellungen s;
        s.DBPfad = m_program;
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_program + QStringLiteral("/drovana.sqlite");
        QDir().mkpath(m_program);
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        // These tables are created from the program's own table definitions, while T_FAHRER below
        // is made by hand as the row to look for after unpacking.
        for (const char *table : {"MANDANT", "LOGBUCH", "SATZZAEHLER"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(table))->CreateSQL)) << table;
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO MANDANT (Mandant, Name, ArchivVerzeichnis) "
                                        "VALUES (1, 'Spedition', '") +
                         m_archive + QStringLiteral("')")));
        ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE T_FAHRER (ID INTEGER PRIMARY KEY, "
                                        "NAME VARCHAR(40))")));
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T_FAHRER VALUES (7, 'Jürgen Weiß')")));
        WriteFile(m_program + QStringLiteral("/drovana.ini"), "[System]\n");
        WriteFile(m_program + QStringLiteral("/DBUpdate1.log"), "update 1\n");
        WriteFile(m_archive + QStringLiteral("/0001/C_20261201_0800_J_Weiss.DDD"),
                  QByteArray(3000, 'c'));
        // Made last, so the recorded messages start after the setup. Every question gets mrOk
        // until a test sets another answer.
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrOk);
    }
    // Drops the recorded answers first and then sets unattended mode explicitly, so the mode left
    // behind does not depend on what the test did.
    void TearDown() override
    {
        m_answers.reset();
        SetUnattendedMode(true);
    }

    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }

    // Gives a run inputs that pass all its checks. A test calls it first and then overrides the
    // one field it is about; calling it later would undo the change.
    void Configure(BackupRun &run)
    {
        run.Caption = QStringLiteral("DRO|VANA Datensicherung [01030]");
        run.ProgramVersion = QStringLiteral("1.0");
        run.BackupDirectory = m_backup;
        run.DataDirectory = m_program;
        run.ArchiveBase = m_program;
        run.SettingsFile = m_program + QStringLiteral("/drovana.ini");
        run.ArchiveDirectories = {m_archive};
        run.FreeSpace = [](const QString &) { return qint64(10) * 1024 * 1024 * 1024; };
    }

    // Members are destroyed in reverse order, so the data module goes before the directory that
    // holds its database file. Keep `m_dir` first.
    QTemporaryDir m_dir;
    QString m_program, m_backup, m_archive;
    TfoAbsDMBasis m_dm;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

} // namespace

TEST_F(BackupRunTest, ChecksTheDirectoriesBeforeTheRun)
{
    struct Case
    {
        const char *What;
        QString Backup;
        QString Additional;
        // What the run is told about free bytes; -1 stands for a size that could not be found out.
        qint64 Free;
        int Answer;
        // The number the error text starts with, or 0 when the inputs must pass. `Control` is the
        // input field named by the error and is empty for the space question.
        int Message;
        const char *Control;
    };
    const QString missing = m_dir.filePath(QStringLiteral("fehlt"));
    const qint64 plenty = qint64(10) * 1024 * 1024 * 1024;
    // 524288000 is 500 * 1024 * 1024. Exactly that many bytes still raises the question, and
    // 524288001, one byte more, does not. Answering no turns the question into error 67, answering
    // yes lets the run go on.
    const std::vector<Case> cases = {
        {"empty", QString(), QString(), plenty, mrOk, 313, "edBackupverzeichnis"},
        {"missing", missing, QString(), plenty, mrOk, 314, "edBackupverzeichnis"},
        {"missing additional", m_backup, missing, plenty, mrOk, 314, "edZusBackupVerzeichnis"},
        {"exactly 500 MiB, no", m_backup, QString(), 524288000, mrNo, 67, ""},
        {"space unknown, no", m_backup, QString(), -1, mrNo, 67, ""},
        {"archive directory", m_archive, QString(), plenty, mrOk, 367, "edBackupverzeichnis"},
        {"parent of the archive", m_program, QString(), plenty, mrOk, 367, "edBackupverzeichnis"},
        {"additional in the archive", m_backup, m_archive, plenty, mrOk, 367,
         "edZusBackupVerzeichnis"},
        {"exactly 500 MiB, yes", m_backup, QString(), 524288000, mrYes, 0, ""},
        {"fine", m_backup, QString(), 524288001, mrOk, 0, ""},
    };
    // The archive cases expect 367, and a directory that does not exist is reported as 314, so the
    // archive has to be there.
    QDir().mkpath(m_archive);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        // The answer object is shared by all cases, so the messages of the previous one must go
        // before 312 is looked for.
        m_answers->clear();
        m_answers->setAnswer(c.Answer);
        BackupRun run(m_dm);
        Configure(run);
        run.BackupDirectory = c.Backup;
        run.AdditionalDirectory = c.Additional;
        const qint64 free = c.Free;
        run.FreeSpace = [free](const QString &) { return free; };
        const auto errors = run.CheckInputs();
        if (c.Message == 0) {
            EXPECT_TRUE(errors.isEmpty());
        } else {
            ASSERT_EQ(errors.size(), 1);
            // The number is padded to three digits, so 67 is searched for as "(067)".
            EXPECT_TRUE(errors.front().Text.startsWith(
                QStringLiteral("(%1)").arg(c.Message, 3, 10, QLatin1Char('0'))))
                << errors.front().Text.toStdString();
            EXPECT_EQ(errors.front().Control, QString::fromLatin1(c.Control));
        }
        // (312) is asked exactly when the space is low or unknown.
        EXPECT_EQ(m_answers->numbers().contains(312),
                  c.Free <= 524288000 && c.Message != 313 && c.Message != 314);
    }
}

TEST_F(BackupRunTest, PacksDatabaseSettingsLogsAndArchiveAndRestoresTheRows)
{
    // The database copy is made in two ways depending on `Repair`, and both must give the same
    // members and the same readable row.
    for (const bool repair : {true, false}) {
        SCOPED_TRACE(repair ? "repaired copy" : "online copy");
        m_answers->clear();
        BackupRun run(m_dm);
        Configure(run);
        run.Repair = repair;
        // The attended way takes two calls, Init and then Run, where the other tests use
        // RunUnattended alone.
        ASSERT_TRUE(run.Init());
        ASSERT_TRUE(run.Run()) << run.Protocol().join(QLatin1Char('\n')).toStdString();
        // Comparing the whole list shows that 128 appeared once and that no other message came up.
        EXPECT_EQ(m_answers->numbers(), QList<int>{128});
        EXPECT_EQ(run.CompletedRuns(), 1);
        const QString zip = run.LastZip();
        ASSERT_TRUE(QFile::exists(zip));
        EXPECT_TRUE(QFileInfo(zip).fileName().startsWith(QStringLiteral("DROVANA_")));
        // The protocol lies beside the zip under the same base name: for `DROVANA_x.zip` it is
        // `DROVANA_x.txt`.
        EXPECT_TRUE(QFile::exists(QFileInfo(zip).path() + QLatin1Char('/') +
                                  QFileInfo(zip).completeBaseName() + QStringLiteral(".txt")));
        // The database copy belongs in the zip; the loose file must not stay in the backup
        // directory.
        EXPECT_FALSE(QFile::exists(m_backup + QStringLiteral("/drovana.bak")));
        QStringList members;
        QString error;
        ASSERT_TRUE(ListBackupZip(zip, members, error));
        // The order of members inside the zip is not part of the check. Sorting goes by character
        // code, which puts the capital D of `DBUpdate1.log` before `archiv`.
        members.sort();
        EXPECT_EQ(members,
                  (QStringList{QStringLiteral("DBUpdate1.log"),
                               QStringLiteral("archiv/0001/C_20261201_0800_J_Weiss.DDD"),
                               QStringLiteral("drovana.bak"), QStringLiteral("drovana.ini")}));
        // Back in shared mode with the user logged in again.
        EXPECT_FALSE(m_dm.Connection()->Exclusive());
        EXPECT_TRUE(m_dm.Connection()->Connected());

        QTemporaryDir out;
        QStringList extracted;
        ASSERT_TRUE(ExtractBackupZip(zip, out.path(), {}, extracted).Ok);
        // A connection of its own on the unpacked file, so the row read below comes from the zip
        // and not from the live database.
        THvbConnection copy;
        copy.SetDatabaseName(QStringLiteral("dbKopie"));
        copy.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
        copy.SetDatabase(out.filePath(QStringLiteral("drovana.bak")));
        ASSERT_TRUE(copy.Connect());
        THvbQuery q;
        q.SetConnection(&copy);
        q.SetSQL(QStringLiteral("SELECT ID, NAME FROM T_FAHRER"));
        ASSERT_TRUE(q.Open());
        ASSERT_FALSE(q.Eof());
        // The umlaut and the sharp s also show that the text encoding survives copying, packing
        // and unpacking.
        EXPECT_EQ(q.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("Jürgen Weiß"));
        q.Close();
        // The copy is released before `out` goes out of scope and deletes the file under it.
        copy.Disconnect();
        QFile::remove(zip);
    }
}

TEST_F(BackupRunTest, UnattendedRunGivesZeroOrMinusOneAndShowsNothing)
{
    {
        BackupRun run(m_dm);
        Configure(run);
        EXPECT_EQ(run.RunUnattended(), 0);
        EXPECT_TRUE(QFile::exists(run.LastZip()));
    }
    {
        // An additional directory below a file cannot be made.
        BackupRun run(m_dm);
        Configure(run);
        // `drovana.ini` is a regular file, so creating a directory below it fails even for root,
        // which a directory with withdrawn permissions would not ensure.
        run.AdditionalDirectory = m_program + QStringLiteral("/drovana.ini/neu");
        EXPECT_EQ(run.RunUnattended(), -1);
        EXPECT_TRUE(run.Failed());
        EXPECT_TRUE(run.LastZip().isEmpty());
    }
    // Checked after both runs, so neither the successful nor the failed one may have shown a
    // message.
    EXPECT_TRUE(m_answers->texts().isEmpty());
    // The maintenance marker exists only while a run lasts.
    EXPECT_FALSE(QFile::exists(m_program + QStringLiteral("/drovana.Backup")));
    EXPECT_TRUE(m_dm.Connection()->Connected());
    // The failed run was the last one, so this also covers the return to shared mode on the error
    // path.
    EXPECT_FALSE(m_dm.Connection()->Exclusive());
}

TEST_F(BackupRunTest, TheMarkerStandsDuringTheRunAndAFullDiskGivesNoZip)
{
    const QString marker = m_program + QStringLiteral("/drovana.Backup");
    QByteArray markerDuringRun;
    BackupRun run(m_dm);
    Configure(run);
    // The marker is gone once the run returns, so it has to be read from inside. The line callback
    // is called while the run works, and the logout line is a moment at which the marker must
    // already stand.
    run.OnLine = [&](const QString &line) {
        if (line.endsWith(QStringLiteral("Benutzer abgemeldet"))) {
            QFile file(marker);
            if (file.open(QIODevice::ReadOnly))
                markerDuringRun = file.readAll();
        }
    };
    // Room for the database copy, but not for what goes into the zip.
    run.FreeSpace = [](const QString &) { return qint64(100); };
    EXPECT_EQ(run.RunUnattended(), -1);
    // The operation word, then this machine and process.
    const QList<QByteArray> markerLines = markerDuringRun.split('\n');
    // Two lines that each end in a newline split into three parts, the last one empty.
    ASSERT_EQ(markerLines.size(), 3) << markerDuringRun.constData();
    EXPECT_EQ(markerLines.at(0), QByteArray("Backup"));
    const std::optional<MaintenanceMarkerOrigin> origin =
        parseMaintenanceMarkerOrigin(markerLines.at(1));
    // Fatal, because `origin` is dereferenced in the lines that follow.
    ASSERT_TRUE(origin.has_value()) << markerDuringRun.constData();
    // The run works inside the test process, so the marker must name this process, and the lookup
    // below must find it running.
    EXPECT_EQ(origin->pid, qint64(::getpid()));
    EXPECT_EQ(maintenanceMarkerProcess(*origin), MarkerProcess::Running);
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(run.LastZip().isEmpty());
    // Hidden files are listed too, so a partial file with a leading dot would be noticed. The
    // directory must be wholly empty, without database copy or protocol.
    EXPECT_TRUE(QDir(m_backup).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(run.Protocol().join('\n').contains(
        QStringLiteral("Nicht mehr genügend freier Speicher auf Laufwerk")));
    EXPECT_EQ(run.CompletedRuns(), 0);
    EXPECT_TRUE(m_answers->texts().isEmpty());
}

TEST_F(BackupRunTest, ArchiveKeptOnlyInTheDatabasePacksNoArchiveDirectory)
{
    // Only place 1 leaves the archive out. `ArchiveDirectories` stays filled in all three passes,
    // so the place alone makes the difference, and the database is packed every time.
    for (const int place : {0, 1, 2}) {
        SCOPED_TRACE(place);
        BackupRun run(m_dm);
        Configure(run);
        run.ArchivePlace = place;
        ASSERT_EQ(run.RunUnattended(), 0) << run.Protocol().join('\n').toStdString();
        QStringList members;
        QString error;
        ASSERT_TRUE(ListBackupZip(run.LastZip(), members, error));
        EXPECT_EQ(members.contains(QStringLiteral("archiv/0001/C_20261201_0800_J_Weiss.DDD")),
                  place != 1);
        EXPECT_TRUE(members.contains(QStringLiteral("drovana.bak")));
        QFile::remove(run.LastZip());
    }
}

// A backup killed while its zip is written: what it leaves is its owner's alone, and the next
// backup removes it.
TEST_F(BackupRunTest, AKilledZipLeavesOnlyPrivateFilesThatTheNextBackupRemoves)
{
    // The usual mask of a session, under which a new file is readable by every local user.
    const struct Mask
    {
        // Under 022 a plainly created file would get 0644, so the 0600 expected below can only
        // come from the code that writes the zip. The destructor puts the old mask back even when
        // an ASSERT leaves the test early.
        mode_t before = ::umask(022);
        ~Mask() { ::umask(before); }
    } mask;
    // Four MiB that deflate cannot shrink: the zip is still being written at the first progress.
    QByteArray bytes(4 * 1024 * 1024, Qt::Uninitialized);
    // A fixed seed gives the same bytes, and so the same course, in every test run.
    std::mt19937 random(113);
    for (char &b : bytes)
        b = char(random());
    const QString data = m_dir.filePath(QStringLiteral("daten.bin"));
    WriteFile(data, bytes);
    const QString zip = GetBackupZipName(m_backup, 0);

    QStringList left;
    // The first callback is the work of the child, which halts at the named step. The second lists
    // the directory while the child stands there, and fills `left` in this process, where the
    // checks below read it.
    const StoppedChild::Outcome child = StoppedChild::RunUntilStep(
        "backup-zip-writing",
        [&] {
            WriteBackupZip(zip, {{data, QStringLiteral("daten.bin")}});
        },
        [&](pid_t) { left = QDir(m_backup).entryList(QDir::Files | QDir::Hidden, QDir::Name); });
    // Without a stop the list would say nothing about an interrupted zip, so the test ends here.
    ASSERT_TRUE(child.Stopped) << "the child did not stop in the writing of its zip";

    // The file libzip writes the zip through, holding the data, and whatever else is left.
    const QString part = QFileInfo(zip).fileName() + QStringLiteral(".part.");
    // `filter` matches substrings, so this finds the zip name followed by `.part.` and whatever
    // ending comes after it.
    EXPECT_EQ(left.filter(part).size(), 1) << left.join(QLatin1Char(' ')).toStdString();
    for (const QString &name : left) {
        SCOPED_TRACE(name.toStdString());
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(QDir(m_backup).filePath(name)).constData(), &info), 0);
        // `st_mode` also holds the file type; masking with 0777 leaves the permission bits, which
        // must be read and write for the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }

    // The next backup removes them and keeps only its own zip.
    BackupRun run(m_dm);
    Configure(run);
    ASSERT_EQ(run.RunUnattended(), 0) << run.Protocol().join('\n').toStdString();
    const QStringList after = QDir(m_backup).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The list again includes hidden files, and the shorter pattern matches the leftovers of any
    // zip name, not just the one the child was writing.
    EXPECT_EQ(after.filter(QStringLiteral(".part")), QStringList())
        << after.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(after.contains(QFileInfo(run.LastZip()).fileName()));
}
