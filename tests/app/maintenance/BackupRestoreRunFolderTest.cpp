// Backup and restore in the layout of an installation whose settings, database and archive live
// in a run folder apart from the program: the archive files come back where the tenants'
// archive directories say they are, byte for byte and for their owner alone; the question comes
// before anything is replaced; a damaged, empty or foreign zip changes nothing.

#include "fo_Datenruecksicherung_logic.h"
#include "fo_Datensicherung_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "MaintenanceFiles.h"
#include "TestSql.h"
#include "TestSupport.h"
#include "backup_zip.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivDateinamen.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace {

using MaintenanceFiles::ReadFile;
using MaintenanceFiles::WriteFile;

/** The permission bits of a file or folder as stat(2) gives them. */
unsigned Mode(const QString &path)
{
    // The keyword is needed because type and function share the name stat. The empty braces set
    // all fields to zero.
    struct stat st
    {
    };
    // A failed call gives 0xFFFF, which no real file can have, since the mask below leaves 12
    // bits, at most 0x0FFF. A missing file thus fails every comparison with an expected mode.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0xFFFF;
    // The mask drops the bits for the kind of file: 0100600 of a regular file becomes 0600.
    return unsigned(st.st_mode & 07777);
}

/** Every file and folder below dir (hidden ones too), relative, with its mode. */
QStringList Listing(const QString &dir)
{
    // Each entry is the relative path and the mode in octal, such as "m0001 700". The iterator
    // promises no order, so the list is sorted before it is compared. A changed mode shows up just
    // like a missing file, but changed contents do not.
    QStringList entries;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries << QDir(dir).relativeFilePath(path) + QLatin1Char(' ') +
                       QString::number(Mode(path), 8);
    }
    entries.sort();
    return entries;
}

// A real vehicle-unit download and a real card's activity file stand in for the archive files.
QByteArray TestData(const char *name)
{
    return TestSupport::ReadData(QString::fromLatin1(name));
}

// The fixture builds an installation with three separate places: the run folder, a program folder
// that has to stay empty, and the archive of tenant 2 outside the run folder. Each test starts
// after a backup and after one row and one file were added to the live state, so "unchanged" means
// two rows and "restored" means one.
class BackupRestoreRunFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_run = m_dir.filePath(QStringLiteral("run"));
        m_program = m_dir.filePath(QStringLiteral("bin"));
        m_elsewhere = m_dir.filePath(QStringLiteral("nas/zweigstelle"));
        QDir().mkpath(m_run);
        QDir().mkpath(m_program);
        m_ini = m_run + QStringLiteral("/drovana.ini");
        WriteFile(m_ini, QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n")
                             .arg(m_run)
                             .toUtf8());
        // The name is set outside the fixture object and would reach into later tests, so TearDown
        // sets it again.
        SetIniFileName(m_ini);
        TRecSystemEinstellungen s;
        s.DBPfad = m_run;
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_run + QStringLiteral("/drovana.sqlite");
        // The order counts: the settings go in first, ConfigDatabase() applies them to the
        // connection, and only then can the file be created and opened.
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        // The live database starts with rights for its owner alone; after the restore the file
        // that took its place must have the same mode.
        ASSERT_EQ(::chmod(QFile::encodeName(m_dm.Connection()->Database()).constData(), 0600), 0)
            << m_dm.Connection()->Database().toStdString();
        // The tables are made from the program's own definitions. The result of findTable() is
        // used directly, so each name here has to be known to it.
        for (const char *table : {"MANDANT", "LOGBUCH", "SATZZAEHLER"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(table))->CreateSQL)) << table;
        // Tenant 1 in the standard place below the database directory, tenant 2 elsewhere.
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO MANDANT (ID, Mandant, Name, "
                                        "ArchivVerzeichnis) VALUES (1, 1, 'Spedition', '%1')")
                             .arg(GetStandardArchivVerzeichnis(1))));
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO MANDANT (ID, Mandant, Name, "
                                        "ArchivVerzeichnis) VALUES (2, 2, 'Zweigstelle', '%1')")
                             .arg(m_elsewhere)));
        ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE T_FAHRER (ID INTEGER PRIMARY KEY, "
                                        "NAME VARCHAR(40))")));
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T_FAHRER VALUES (1, 'Jürgen Weiß')")));

        m_card = TestData("card-efs/activity.bin");
        m_vu = TestData("vu-gen1-a.ddd");
        ASSERT_FALSE(m_card.isEmpty());
        ASSERT_FALSE(m_vu.isEmpty());
        // The database keeps the standard place in the form GetStandardArchivVerzeichnis() gives,
        // and this call turns it into a full path. The check pins it to archiv/m0001 below the run
        // folder, which later tests write out themselves.
        m_tenant1 = ExpandArchivPfad(GetStandardArchivVerzeichnis(1));
        ASSERT_EQ(m_tenant1, m_run + QStringLiteral("/archiv/m0001"));
        WriteFile(m_tenant1 + QStringLiteral("/2026/12/C_20261201_0800_J_Weiss.DDD"), m_card);
        WriteFile(m_elsewhere + QStringLiteral("/M_20261202_1000_VNE6236P70M02.DDD"), m_vu);
        m_answers =
            std::make_unique<TestKit::MessageAnswers>(TestKit::MessageAnswers::yesWhereOffered);

        BackupRun backup(m_dm);
        backup.Caption = QStringLiteral("DRO|VANA Datensicherung [01030]");
        backup.BackupDirectory = m_run + QStringLiteral("/backup");
        // Made by the first start with the default rights, before any backup.
        ASSERT_TRUE(QDir().mkpath(backup.BackupDirectory));
        // Group and others can read the folder at this point. A test expects 0700 afterwards, so
        // the backup run itself has to narrow the rights of a folder that already exists.
        ASSERT_EQ(::chmod(QFile::encodeName(backup.BackupDirectory).constData(), 0755), 0);
        backup.OwnBackupDirectory = backup.BackupDirectory;
        backup.DataDirectory = m_run;
        backup.ArchiveBase = m_run;
        backup.SettingsFile = m_ini;
        // Read from the database, so both MANDANT rows must be there by now; otherwise the archive
        // of tenant 2 would be absent from the backup.
        backup.ArchiveDirectories = TenantArchiveDirectories(m_dm.Connection());
        backup.FreeSpace = [](const QString &) { return qint64(10) * 1024 * 1024 * 1024; };
        ASSERT_EQ(backup.RunUnattended(), 0) << backup.Protocol().join('\n').toStdString();
        m_zip = backup.LastZip();
        // The run object ends with SetUp, so the protocol is kept here for the test that checks
        // its time stamps.
        m_backupProtocol = backup.Protocol();

        // The live state after the backup.
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T_FAHRER VALUES (2, 'nach der Sicherung')")));
        // Just the archive of tenant 1 changes after the backup; that of tenant 2 still equals its
        // copy in the zip.
        WriteFile(m_tenant1 + QStringLiteral("/2026/12/C_20261215_0800_J_Weiss.DDD"), "neu");
        // Messages of the backup are dropped, so the lists compared in the tests contain those of
        // the restore alone.
        m_answers->clear();
    }
    void TearDown() override
    {
        // The answers go first, so the mode set after them is the one that remains.
        m_answers.reset();
        SetUnattendedMode(true);
        SetIniFileName(QString());
    }

    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }

    // Returns the names in the order of their IDs. A failed query gives one entry too, so a size
    // of 1 is not enough to prove success; the tests that compare the text do.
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

    /** The restore as the window sets it up in this installation. */
    void Configure(RestoreRun &run)
    {
        run.Caption = QStringLiteral("DRO|VANA Datenrücksicherung [01040]");
        run.ZipFile = m_zip;
        run.DataDirectory = m_run;
        run.ArchiveBase = m_run;
        run.ArchiveDirectory = m_run + QStringLiteral("/archiv");
        // The places of the tenants are read from the live database before the run replaces it.
        // They tell the restore that the files of tenant 2 belong outside ArchiveDirectory.
        run.TenantArchiveDirectories = TenantArchiveDirectories(m_dm.Connection());
        run.OldDatabase = m_run + QStringLiteral("/drovana_old.sqlite");
    }

    QTemporaryDir m_dir;
    QString m_run, m_program, m_elsewhere, m_ini, m_tenant1, m_zip;
    QByteArray m_card, m_vu;
    QStringList m_backupProtocol;
    TfoAbsDMBasis m_dm;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

} // namespace

TEST_F(BackupRestoreRunFolderTest, TheBackupIsItsOwnersAloneAndDatesItsLinesTheGermanWay)
{
    EXPECT_EQ(Mode(m_run + QStringLiteral("/backup")), 0700u);
    EXPECT_EQ(Mode(m_zip), 0600u);
    // The protocol of a backup has the name of its zip with .txt in place of .zip.
    const QString protocol = QFileInfo(m_zip).path() + QLatin1Char('/') +
                             QFileInfo(m_zip).completeBaseName() + QStringLiteral(".txt");
    EXPECT_EQ(Mode(protocol), 0600u);
    // The protocol of the run lies beside the settings file, not beside the program.
    EXPECT_EQ(Mode(m_run + QStringLiteral("/backup.log")), 0600u);
    EXPECT_TRUE(Listing(m_program).isEmpty());
    // Members are named by their path below the database directory, where the restore puts them.
    QStringList members;
    QString error;
    ASSERT_TRUE(ListBackupZip(m_zip, members, error)) << error.toStdString();
    EXPECT_TRUE(
        members.contains(QStringLiteral("archiv/m0001/2026/12/C_20261201_0800_J_Weiss.DDD")))
        << members.join(',').toStdString();
    // The archive of tenant 2 lies outside ArchiveBase, so no relative path exists for it. Its
    // members go by the last folder name: nas/zweigstelle becomes zweigstelle/.
    EXPECT_TRUE(members.contains(QStringLiteral("zweigstelle/M_20261202_1000_VNE6236P70M02.DDD")))
        << members.join(',').toStdString();
    // "28.12.2026 05:10:42 text": day, month and year of today, separated by dots.
    const QRegularExpression stamped(
        QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4}) \\d\\d:\\d\\d:\\d\\d "));
    int lines = 0;
    for (const QString &line : std::as_const(m_backupProtocol)) {
        // Empty and indented lines carry no time stamp and are passed over; any other line must
        // begin with one.
        if (line.isEmpty() || line.startsWith(QLatin1Char(' ')))
            continue;
        const auto m = stamped.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        // The captures come as day, month, year and are turned round for QDate, which takes the
        // year first.
        const QDate day(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        // One day of difference is allowed because midnight can fall between the backup and this
        // check.
        EXPECT_LE(std::abs(day.daysTo(QDate::currentDate())), 1) << line.toStdString();
        ++lines;
    }
    // Without a minimum the test would also pass on a protocol in which every line had been passed
    // over.
    EXPECT_GT(lines, 5);
}

TEST_F(BackupRestoreRunFolderTest, ArchiveFilesComeBackWhereTheTenantsKeepThem)
{
    RestoreRun run(m_dm);
    Configure(run);
    ASSERT_TRUE(run.Init());
    ASSERT_TRUE(run.Run()) << run.Protocol().join('\n').toStdString();
    EXPECT_EQ(m_answers->numbers(), (QList<int>{0, 129}));
    // The row added after the backup is gone, and the one from the backup is there with its umlaut
    // and sharp s.
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Jürgen Weiß")});
    EXPECT_EQ(ReadFile(m_tenant1 + QStringLiteral("/2026/12/C_20261201_0800_J_Weiss.DDD")), m_card);
    EXPECT_EQ(ReadFile(m_elsewhere + QStringLiteral("/M_20261202_1000_VNE6236P70M02.DDD")), m_vu);
    // The run folder holds the database, the settings, the logs, the backup and the archive,
    // each for its owner alone; nothing is left over, nothing went beside the program.
    EXPECT_EQ(Listing(m_run + QStringLiteral("/archiv")),
              (QStringList{QStringLiteral("m0001 700"), QStringLiteral("m0001/2026 700"),
                           QStringLiteral("m0001/2026/12 700"),
                           QStringLiteral("m0001/2026/12/C_20261201_0800_J_Weiss.DDD 600")}));
    EXPECT_EQ(Mode(m_run + QStringLiteral("/archiv")), 0700u);
    // The file returns to the folder of tenant 2 itself: the zweigstelle/ of the zip is mapped
    // back to nas/zweigstelle and does not become a further folder inside it.
    EXPECT_EQ(Listing(m_elsewhere),
              QStringList{QStringLiteral("M_20261202_1000_VNE6236P70M02.DDD 600")});
    EXPECT_EQ(Mode(m_elsewhere), 0700u);
    EXPECT_EQ(Mode(m_dm.Connection()->Database()), 0600u);
    EXPECT_EQ(Mode(m_run + QStringLiteral("/restore.log")), 0600u);
    // Temporary names contain "restore-" and set-aside ones "_old". The protocol restore.log has
    // no hyphen and does not match.
    for (const QString &entry :
         QDir(m_run).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        EXPECT_FALSE(entry.contains(QStringLiteral("restore-")) ||
                     entry.contains(QStringLiteral("_old")))
            << entry.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_elsewhere + QStringLiteral("_old")));
    EXPECT_TRUE(Listing(m_program).isEmpty());
    EXPECT_TRUE(m_dm.Connection()->Connected());
}

TEST_F(BackupRestoreRunFolderTest, NoToTheQuestionChangesNothingAndTheRestoreMayStartAgain)
{
    const QStringList archive = Listing(m_run + QStringLiteral("/archiv"));
    const QStringList elsewhere = Listing(m_elsewhere);
    // This replaces the rule from SetUp, so each question is now answered with No.
    m_answers->setAnswer(mrNo);
    RestoreRun run(m_dm);
    Configure(run);
    ASSERT_TRUE(run.Init());
    EXPECT_FALSE(run.Run());
    // Run() returns false for a refusal as well as for a failure; these two flags tell them apart.
    EXPECT_TRUE(run.Cancelled());
    EXPECT_FALSE(run.Failed());
    // The question is the only text shown: neither a success nor a failure message follows a No.
    EXPECT_EQ(m_answers->texts(), QStringList{RestoreRun::Question()});
    EXPECT_EQ(Names().size(), 2);
    EXPECT_EQ(Listing(m_run + QStringLiteral("/archiv")), archive);
    EXPECT_EQ(Listing(m_elsewhere), elsewhere);
    EXPECT_TRUE(m_dm.Connection()->Connected());

    // The same window may still restore.
    EXPECT_TRUE(run.CanStart());
    m_answers->clear();
    // The rule has to be set again, as the fixed No would otherwise end the second attempt as
    // well. The same object runs again without another Init().
    m_answers->setRule(TestKit::MessageAnswers::yesWhereOffered);
    EXPECT_TRUE(run.Run()) << run.Protocol().join('\n').toStdString();
    EXPECT_EQ(Names().size(), 1);
}

TEST_F(BackupRestoreRunFolderTest, ADamagedEmptyOrForeignZipChangesNothing)
{
    const QByteArray whole = ReadFile(m_zip);
    // A byte of the card file's packed data turned over: found when the member is unpacked.
    QByteArray flipped = whole;
    const QByteArray name = "archiv/m0001/2026/12/C_20261201_0800_J_Weiss.DDD";
    // The name appears first in the local header, before the packed data, and again in the
    // directory at the end of the zip. That header has 30 bytes before the name, so a smaller
    // position cannot be right.
    const qsizetype at = flipped.indexOf(name);
    ASSERT_GE(at, 30);
    // The two bytes before the name give the length of the extra field, low byte first: 1C 00
    // means 28. The shift binds tighter than the bitwise or, so just the second byte is moved.
    const auto extra = int(uchar(flipped.at(at - 2))) | int(uchar(flipped.at(at - 1))) << 8;
    // Name and extra field are skipped, then 40 bytes of packed data. The name has 48 characters,
    // so without an extra field the byte at + 88 is hit. Header and directory stay intact, and the
    // zip still opens.
    const qsizetype data = at + name.size() + extra + 40;
    ASSERT_LT(data, flipped.size());
    // The exclusive or with a value other than zero changes the byte whatever it was.
    flipped[data] = char(flipped.at(data) ^ 0x5A);
    QTemporaryDir foreignDir;
    WriteFile(foreignDir.filePath(QStringLiteral("Rechnung.pdf")), "%PDF-1.4 Rechnung");
    const QString foreignZip = m_dir.filePath(QStringLiteral("fremd.zip"));
    // This zip is well formed but holds no database, so it must be refused for its contents and
    // not for a read error.
    ASSERT_TRUE(WriteBackupZip(foreignZip, {{foreignDir.filePath(QStringLiteral("Rechnung.pdf")),
                                             QStringLiteral("Rechnungen/Rechnung.pdf")}})
                    .Ok);
    const struct
    {
        const char *What;
        QByteArray Bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"cut off", whole.left(whole.size() / 2)},
        {"byte turned over", flipped},
        {"text, no zip", QByteArray("DROVANA Sicherung vom 28.12.2026\n")},
        {"foreign zip", ReadFile(foreignZip)},
    };
    const QStringList archive = Listing(m_run + QStringLiteral("/archiv"));
    const QStringList elsewhere = Listing(m_elsewhere);
    // Lists the run folder without the files that may change during a refused restore: the
    // companions of the open database and restore.log, to which the run writes. Everything else,
    // the backup folder included, has to stay.
    const auto folderNow = [this] {
        // The database with the journal files of its open connection.
        QStringList entries =
            QDir(m_run).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QString database = QFileInfo(m_dm.Connection()->Database()).fileName();
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            entries.removeAll(database + QLatin1String(suffix));
        entries.removeAll(QStringLiteral("restore.log"));
        return entries;
    };
    const QStringList folder = folderNow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // Every case uses the same name, built like that of a real backup, so nothing but the
        // contents can lead to the refusal.
        const QString zip = m_dir.filePath(QStringLiteral("DROVANA_20261228_101500.zip"));
        WriteFile(zip, c.Bytes);
        m_answers->clear();
        RestoreRun run(m_dm);
        Configure(run);
        run.ZipFile = zip;
        ASSERT_TRUE(run.Init());
        EXPECT_FALSE(run.Run());
        // Only the last message is compared. Some damage is found before the question and some
        // when a member is unpacked, so a 0 may come first. With no message at all, value() gives
        // 0 and the check fails.
        EXPECT_EQ(m_answers->numbers().value(m_answers->numbers().size() - 1), 103);
        const QString protocol = run.Protocol().join('\n');
        // Either text is accepted for the same reason: a turned byte shows up while unpacking, a
        // text file already when the zip is opened.
        EXPECT_TRUE(protocol.contains(QStringLiteral("Keine gültige DRO|VANA-Sicherungsdatei")) ||
                    protocol.contains(QStringLiteral("Fehler beim Entpacken der Sicherungsdatei")))
            << protocol.toStdString();
        EXPECT_EQ(Names().size(), 2);
        EXPECT_EQ(Listing(m_run + QStringLiteral("/archiv")), archive);
        EXPECT_EQ(Listing(m_elsewhere), elsewhere);
        // Catches working folders or a set-aside database that a refused run has left in the run
        // folder.
        EXPECT_EQ(folderNow(), folder);
        EXPECT_TRUE(m_dm.Connection()->Connected());
        EXPECT_FALSE(m_dm.Connection()->Exclusive());
    }
}

TEST_F(BackupRestoreRunFolderTest, AnArchiveOfProgramsOnlyLeavesTheArchiveAsItIs)
{
    // The database of the backup, and as the archive's only member a program, which a restore
    // never unpacks: the database comes back, the archive stays.
    QTemporaryDir unpacked;
    QStringList done;
    // Takes just the database member out of the real backup, so the zip built below has a database
    // that can be restored.
    ASSERT_TRUE(ExtractBackupZip(
                    m_zip, unpacked.path(),
                    [](const QString &n) { return n == QStringLiteral("drovana.bak"); }, done)
                    .Ok);
    WriteFile(unpacked.filePath(QStringLiteral("werkzeug.exe")), "MZ");
    const QString zip = m_dir.filePath(QStringLiteral("DROVANA_20261228_111500.zip"));
    // The program is named below archiv/m0001, the place of tenant 1, so it would land in that
    // archive if the restore unpacked it.
    ASSERT_TRUE(WriteBackupZip(zip, {{unpacked.filePath(QStringLiteral("drovana.bak")),
                                      QStringLiteral("drovana.bak")},
                                     {unpacked.filePath(QStringLiteral("werkzeug.exe")),
                                      QStringLiteral("archiv/m0001/werkzeug.exe")}})
                    .Ok);
    const QStringList archive = Listing(m_run + QStringLiteral("/archiv"));
    RestoreRun run(m_dm);
    Configure(run);
    run.ZipFile = zip;
    ASSERT_TRUE(run.Init());
    ASSERT_TRUE(run.Run()) << run.Protocol().join('\n').toStdString();
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Jürgen Weiß")});
    // The file of 15 December is still in this list. If the run had moved the archive aside for a
    // zip without usable archive files, an empty folder would stand here.
    EXPECT_EQ(Listing(m_run + QStringLiteral("/archiv")), archive);
    EXPECT_FALSE(QFileInfo::exists(m_tenant1 + QStringLiteral("/werkzeug.exe")));
}
