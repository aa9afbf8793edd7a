// The backup window refuses a start whose directory check fails and runs a backup whose zip the
// content window lists, with the remark on the settings file.

#include "fo_Datensicherung.h"

#include "backup_window_hooks.h"

#include "fo_Datenruecksicherung.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "TestSupport.h"
#include "backup_zip.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "fo_Datenruecksicherung_logic.h"
#include "fo_Datensicherung_logic.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Gives each test an embedded database with one small table in a temporary folder. The tests open
// the windows modally through Execute() and act from a zero timer that fires once the window's
// event loop runs; the close() in that timer lets Execute() return, and results are checked
// afterwards. MessageAnswers replies to the messages and records their numbers. The data module is
// declared after the folder and so is destroyed before the folder is removed. TearDown leaves
// unattended mode on for whatever test follows.
class DatensicherungWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_dir.filePath(QStringLiteral("drovana.sqlite"));
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(QStringLiteral("CREATE TABLE T_FAHRER (ID INTEGER PRIMARY KEY)"));
        ASSERT_TRUE(q.ExecSQL());
    }
    void TearDown() override { SetUnattendedMode(true); }

    QTemporaryDir m_dir;
    TfoAbsDMBasis m_dm;
};

} // namespace

TEST_F(DatensicherungWindowTest, StartChecksTheDirectoryAndRunsTheBackup)
{
    TestKit::MessageAnswers answers(mrOk);
    TfoDatensicherung window(WindowSession{}, m_dm);
    // No directory at all, so that the first Start() fails its check.
    window.SetDirectories(QString(), QString());
    const QString backup = m_dir.filePath(QStringLiteral("backup"));
    QDir().mkpath(backup);
    bool refused = false;
    bool started = false;
    QStringList errors;
    // Driven while the window is shown modally, as the user would.
    QTimer::singleShot(0, &window, [&] {
        refused = !window.Start();
        // Read before the second Start(), so the texts belong to the refusal.
        errors = window.Fehlertexte();
        window.SetDirectories(backup, QString());
        started = window.Start();
        // Ends the modal loop; without it Execute() would not return.
        window.close();
    });
    // The timer above fires inside this call, so the flags are set only after it.
    window.Execute();
    EXPECT_TRUE(refused);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("(313)")));
    EXPECT_TRUE(started);
    EXPECT_FALSE(window.Run().Failed());
    EXPECT_TRUE(QFile::exists(window.Run().LastZip()));
    // Message 128 goes with a backup that was made; the test of the backup that cannot start
    // checks that it stays away.
    EXPECT_TRUE(answers.numbers().contains(128));
    // The backup must hand the connection back out of exclusive mode, or the program could not go
    // on sharing the database.
    EXPECT_FALSE(m_dm.Connection()->Exclusive());

    TfoAnzeigeSicherungsdatei content(WindowSession{});
    ASSERT_TRUE(content.ZeigeInhalt(window.Run().LastZip()));
    const QStringList rows = content.Rows();
    // A row reads "name|folder|remark". The database lies at the top of the zip as drovana.bak,
    // with no folder and no remark.
    EXPECT_TRUE(rows.contains(QStringLiteral("drovana.bak||")))
        << rows.join(QLatin1Char(';')).toStdString();
}

TEST(AnzeigeSicherungsdatei, MarksTheSettingsFileAsNotRestored)
{
    QTemporaryDir dir;
    // Only the bare name, since that is how the settings file is stored in the zip and recognised
    // in the list.
    const QString settings = QFileInfo(GetIniFileName()).fileName();
    QFile file(dir.filePath(QStringLiteral("x")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    // Closed so that the byte is on disk before the zip reads it.
    file.close();
    const QString zip = dir.filePath(QStringLiteral("DROVANA_20261218_101500.zip"));
    // Each member pairs the file to read with its name in the zip, so one small file can serve for
    // all of them.
    ASSERT_TRUE(WriteBackupZip(zip, {{file.fileName(), settings},
                                     {file.fileName(), QStringLiteral("archiv/0001/a.DDD")}})
                    .Ok);
    TfoAnzeigeSicherungsdatei content(WindowSession{});
    ASSERT_TRUE(content.ZeigeInhalt(zip));
    EXPECT_EQ(content.Rows(),
              (QStringList{settings + QStringLiteral("||wird nicht zurückgesichert"),
                           QStringLiteral("a.DDD|archiv/0001|")}));
    // A file that cannot be opened also clears the rows of the zip shown before, so no stale
    // content stays on view.
    EXPECT_FALSE(content.ZeigeInhalt(dir.filePath(QStringLiteral("fehlt.zip"))));
    EXPECT_TRUE(content.Rows().isEmpty());

    // Beside long archive names the remark column stands whole in the list where the screen
    // has the room.
    std::vector<BackupZipMember> viele{{file.fileName(), QStringLiteral("drovana.bak")},
                                       {file.fileName(), settings}};
    // Forty names numbered 0000 to 0039, long enough to press the remark column out of view if the
    // name column took all the width it wants.
    for (int i = 0; i < 40; ++i)
        viele.push_back(
            {file.fileName(),
             QStringLiteral("archiv/m0001/C_20250811_%1_MUSTERMANN_MAXIMILIAN_DF0000001234.DDD")
                 .arg(i, 4, 10, QLatin1Char('0'))});
    ASSERT_TRUE(WriteBackupZip(zip, viele).Ok);
    content.show();
    // Lets the window lay itself out first, since the column widths are measured against the real
    // viewport.
    QApplication::processEvents();
    ASSERT_TRUE(content.ZeigeInhalt(zip));
    QApplication::processEvents();
    auto *liste = TestKit::control<QTreeWidget>(&content, QStringLiteral("lvZipFile"));
    // Right edge of the remark column: where it begins in the viewport plus its width.
    const int rechts = liste->header()->sectionViewportPosition(2) + liste->columnWidth(2);
    // A precondition and not the result: on a screen too narrow for all columns the check below
    // would say nothing about the window.
    ASSERT_LE(liste->header()->length(), content.screen()->availableGeometry().width() - 60)
        << "the screen has the room";
    EXPECT_LE(rechts, liste->viewport()->width());
    // Wider than the text itself, so the remark is not cut off with dots.
    EXPECT_GT(liste->columnWidth(2),
              liste->fontMetrics().horizontalAdvance(QStringLiteral("wird nicht zurückgesichert")));
    content.close();
}

TEST_F(DatensicherungWindowTest, RestoreWindowRefusesAMissingFileAndMovesNothing)
{
    TestKit::MessageAnswers answers(mrOk);
    TfoDatenruecksicherung window(WindowSession{}, m_dm);
    window.SetBackupFile(m_dir.filePath(QStringLiteral("fehlt.zip")));
    // Starts as true, so that false at the end proves Start() ran and refused.
    bool started = true;
    QStringList errors;
    QTimer::singleShot(0, &window, [&] {
        window.ShowContent();
        errors = window.Fehlertexte();
        started = window.Start();
        // Added to the texts of ShowContent(), as each of the two calls sets its own message.
        errors += window.Fehlertexte();
        window.close();
    });
    window.Execute();
    EXPECT_FALSE(started);
    // The same text twice: once from showing the content, once from the start.
    EXPECT_EQ(errors, (QStringList{QStringLiteral("(102) Sicherungsdatei nicht vorhanden"),
                                   QStringLiteral("(102) Sicherungsdatei nicht vorhanden")}));
    // The refusal stays in the window; no message box appears.
    EXPECT_TRUE(answers.texts().isEmpty());
    // A refused restore must leave the database as it was: open, shared and with its file in
    // place.
    EXPECT_TRUE(m_dm.Connection()->Connected());
    EXPECT_FALSE(m_dm.Connection()->Exclusive());
    EXPECT_TRUE(QFile::exists(m_dm.Connection()->Database()));
}

TEST_F(DatensicherungWindowTest, UnattendedBackupThatCannotStartGivesMinusOne)
{
    // The database cannot be opened again in exclusive mode: a folder stands in its place.
    const QString file = m_dm.Connection()->Database();
    // Closed first, so that the file and its companions can be removed.
    m_dm.CloseDatabase();
    // SQLite may keep a write-ahead log and a shared memory file beside the database, so these go
    // too.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
    ASSERT_TRUE(QDir().mkpath(file));
    TestKit::MessageAnswers answers(mrOk);
    TfoDatensicherung window(WindowSession{}, m_dm);
    // An existing directory, so that the check of the directories is not what stops the run.
    window.SetDirectories(m_dir.path(), QString());
    QStringList protocol;
    QTimer::singleShot(0, &window, [&] {
        // Taken while the window is still open, inside the loop of ExecuteAutomatisch().
        protocol = window.Run().Protocol();
        window.close();
    });
    // Nobody is there to read a message, so the failure has to reach the caller as the return
    // value.
    EXPECT_EQ(window.ExecuteAutomatisch(false), -1);
    EXPECT_TRUE(protocol.join('\n').contains(
        QStringLiteral("Datensicherung kann nicht durchgeführt werden!")));
    // No zip name may be left behind that a caller could take for a finished backup.
    EXPECT_TRUE(window.Run().LastZip().isEmpty());
    EXPECT_FALSE(answers.numbers().contains(128));
}

TEST_F(DatensicherungWindowTest, WebBackupRunsAfterTheZipAndTheMailTakesTheZip)
{
    THvbQuery q;
    q.SetConnection(m_dm.Connection());
    q.SetSQL(findTable(QStringLiteral("MANDANT"))->CreateSQL);
    ASSERT_TRUE(q.ExecSQL());
    // WebBackup = 1 is the tenant's setting behind the option that the window is expected to show
    // ticked.
    q.SetSQL(QStringLiteral("INSERT INTO MANDANT (Mandant, Name, WebBackup) VALUES (1, 'A', 1)"));
    ASSERT_TRUE(q.ExecSQL());
    tuMandant mandant(m_dm.Connection());
    TestKit::MessageAnswers answers(mrOk);
    WindowSession windowSession;
    windowSession.Mandant = &mandant;
    windowSession.RecBenutzer.Stufe = 9000;
    TfoDatensicherung window(windowSession, m_dm);
    const QString backup = m_dir.filePath(QStringLiteral("backup"));
    QDir().mkpath(backup);
    window.SetDirectories(backup, QString());
    int uploads = 0;
    QString statusBeimAbgleich;
    // Stands in for the upload and uses all three callbacks: a line for the protocol, the
    // progress, and the notice that the archive table is being updated.
    window.SetWebBackup([&](const std::function<void(const QString &)> &log,
                            const std::function<void(int)> &progress,
                            const std::function<void()> &archivtabelle) {
        ++uploads;
        log(QStringLiteral("2 Archivdateien übertragen"));
        progress(100);
        // The upload is done: the archive table's rows are marked next, and the window says so.
        archivtabelle();
        // Read at once, because the status changes again when the run goes on.
        statusBeimAbgleich = TestKit::control<QLabel>(&window, QStringLiteral("paStatus"))->text();
        // Any backup made before must survive this result; the checks below expect a run that has
        // not failed.
        return 1; // the service refused: told in the status, the backup stands
    });
    QStringList mail;
    // Keeps zip, subject and body as three entries instead of opening a mail window.
    window.SetMailSender([&](QWidget *, const QString &zip, const QString &subject,
                             const QString &body) { mail << zip << subject << body; });
    bool offered = false;
    bool started = false;
    bool sent = false;
    QTimer::singleShot(0, &window, [&] {
        auto *option = window.findChild<QCheckBox *>(QStringLiteral("cbOptionWebBackup"));
        // Visibility can only be asked while the window is shown, so this is read in the timer and
        // judged later.
        offered = option && option->isVisible() && option->isChecked();
        started = window.Start();
        auto *button = window.findChild<QPushButton *>(QStringLiteral("bbEmailVersand"));
        // A missing or disabled button leaves the mail empty and fails the test below, rather than
        // crashing here.
        if (button && button->isEnabled())
            button->click();
        sent = !mail.isEmpty();
        window.close();
    });
    window.Execute();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(started);
    // Exactly one upload for one run.
    EXPECT_EQ(uploads, 1);
    // The refused upload does not turn the finished zip into a failed backup.
    EXPECT_FALSE(window.Run().Failed());
    EXPECT_TRUE(answers.numbers().contains(128));
    const QString protocol = window.Run().Protocol().join('\n');
    EXPECT_TRUE(protocol.contains(QStringLiteral("Archivdaten-Sicherung ins Internet: Ja")));
    EXPECT_TRUE(protocol.contains(QStringLiteral("2 Archivdateien übertragen")));
    EXPECT_EQ(statusBeimAbgleich,
              QStringLiteral("Archivtabelle wird aktualisiert. Bitte warten..."));
    ASSERT_TRUE(sent);
    // One mail of three parts; two mails would give six entries.
    ASSERT_EQ(mail.size(), 3);
    EXPECT_EQ(mail.at(0), window.Run().LastZip());
    EXPECT_EQ(mail.at(1), QStringLiteral("DRO|VANA Datensicherung"));
    const QStringList body = mail.at(2).split('\n');
    ASSERT_EQ(body.size(), 3);
    // The version macro is a string literal, joined with its neighbours at compile time, so the
    // expected text follows the build.
    EXPECT_TRUE(body.at(1).startsWith(
        QStringLiteral("Version: Programm: " DROVANA_PROJECT_VERSION ".0 (Rev. 1074)")))
        << body.at(1).toStdString() << ": the program's version as the build gives it";
    // The last line of the body names the zip that is attached.
    EXPECT_EQ(body.at(2), window.Run().LastZip());
}

namespace {

// The hooks the opener gives the window: the web backup on the tenants' selection (nothing due
// here, so nothing is uploaded and the run stands) and the e-mail window with the zip attached
// and no packing offered.
TEST_F(DatensicherungWindowTest, WiredWindowOffersTheWebBackupAndMailsTheZipUnpacked)
{
    THvbQuery q;
    q.SetConnection(m_dm.Connection());
    for (const char *t : {"MANDANT", "ARCHIVDATEIEN", "KARTEN", "FAHRZEUGE", "EINSTELLUNGEN"}) {
        q.SetSQL(findTable(QString::fromLatin1(t))->CreateSQL);
        ASSERT_TRUE(q.ExecSQL()) << t;
    }
    q.SetSQL(QStringLiteral("INSERT INTO MANDANT (Mandant, Name, WebBackup) VALUES (1, 'A', 1)"));
    ASSERT_TRUE(q.ExecSQL());
    tuMandant mandant(m_dm.Connection());
    TestKit::MessageAnswers answers(mrOk);
    WindowSession windowSession;
    windowSession.Mandant = &mandant;
    windowSession.RecBenutzer.Stufe = 9000;
    TfoDatensicherung window(windowSession, m_dm);
    const QString backup = m_dir.filePath(QStringLiteral("backup"));
    QDir().mkpath(backup);
    window.SetDirectories(backup, QString());
    // Sets the hooks before Execute(), so that the option and the mail button have them from the
    // first Start().
    WireBackupWindow(window, m_dm.Connection(), {});
    bool offered = false;
    bool started = false;
    QString attachment;
    // Starts as true, so false below shows that the check box was found and is hidden.
    bool packable = true;
    QTimer::singleShot(0, &window, [&] {
        auto *option = window.findChild<QCheckBox *>(QStringLiteral("cbOptionWebBackup"));
        offered = option && option->isVisible() && option->isChecked();
        started = window.Start();
        // Queued before the click, so that it can run in the event loop of the mail window while
        // the click has not yet returned.
        QTimer::singleShot(0, &window, [&] {
            // The opener creates the mail window itself, so it is found by its object name among
            // the visible top-level windows.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("foEMailVersand") && w->isVisible()) {
                    if (auto *e = w->findChild<QPlainTextEdit *>(QStringLiteral("edEmailAnhang")))
                        attachment = e->toPlainText().trimmed();
                    if (auto *c = w->findChild<QCheckBox *>(QStringLiteral("cbAnhaengeGepackt")))
                        packable = c->isVisible();
                    // Closing it gives control back to the click.
                    w->close();
                }
        });
        auto *button = window.findChild<QPushButton *>(QStringLiteral("bbEmailVersand"));
        if (button && button->isEnabled())
            button->click();
        window.close();
    });
    window.Execute();
    EXPECT_TRUE(offered);
    ASSERT_TRUE(started);
    EXPECT_FALSE(window.Run().Failed()) << window.Run().Protocol().join('\n').toStdString();
    EXPECT_TRUE(window.Run().Protocol().join('\n').contains(
        QStringLiteral("Archivdaten-Sicherung ins Internet: Ja")));
    EXPECT_FALSE(window.Run().LastZip().isEmpty());
    // The attachment field holds the path of the zip and nothing else.
    EXPECT_EQ(attachment, window.Run().LastZip());
    EXPECT_FALSE(packable);
}

} // namespace

// Runs a backup and a restore through both windows on one installation and follows a single
// archive file through them: stored, zipped, deleted, restored. The logbook is read after each
// half to show which state of the database is in place.
TEST(DatensicherungRuecksicherungWindows, RestoreFromTheMenuPutsTheArchiveWhereTheTenantKeepsIt)
{
    // The layout of an installation: settings, database and archive in a run folder, the
    // program elsewhere (here: the test program's folder).
    QTemporaryDir dir;
    const QString run = dir.filePath(QStringLiteral("run"));
    QDir().mkpath(run + QStringLiteral("/backup"));
    const QString ini = run + QStringLiteral("/drovana.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\n").arg(run).toUtf8());
    }
    // The name holds for the whole process, so it has to be taken back at the end, whichever way
    // the test ends.
    SetIniFileName(ini);
    struct Reset
    {
        // Runs on every way out, a failed ASSERT included. The data module is declared later and
        // so is destroyed first; the folder is declared earlier and goes last.
        ~Reset()
        {
            SetIniFileName(QString());
            SetUnattendedMode(true);
        }
    } reset;
    TfoAbsDMBasis dm;
    TRecSystemEinstellungen s;
    s.DBPfad = run;
    s.DBParam.DB = HvbDBTy::DBKindEmbedded;
    s.DBParam.Datenbank = run + QStringLiteral("/drovana.sqlite");
    dm.SetSystemEinstellungen(s);
    dm.ConfigDatabase();
    ASSERT_TRUE(dm.Connection()->CreateDatabase());
    ASSERT_TRUE(dm.OpenDatabase());
    THvbQuery q;
    q.SetConnection(dm.Connection());
    for (const char *table : {"MANDANT", "LOGBUCH", "SATZZAEHLER"}) {
        q.SetSQL(findTable(QString::fromLatin1(table))->CreateSQL);
        ASSERT_TRUE(q.ExecSQL()) << table;
    }
    // The archive directory is relative. It has to be resolved against the run folder and not
    // against the folder of the program, which the check near the end confirms.
    q.SetSQL(QStringLiteral("INSERT INTO MANDANT (ID, Mandant, Name, ArchivVerzeichnis) "
                            "VALUES (1, 1, 'Spedition', 'archiv/m0001')"));
    ASSERT_TRUE(q.ExecSQL());
    const QByteArray download = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    // With empty data the final comparison would also succeed for an empty file.
    ASSERT_FALSE(download.isEmpty());
    const QString archived = run + QStringLiteral("/archiv/m0001/M_20220907_1009_5104JNL.DDD");
    QDir().mkpath(QFileInfo(archived).path());
    {
        QFile f(archived);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(download);
    }
    tuMandant mandant(dm.Connection());
    mandant.LeseMandant(1);
    TestKit::MessageAnswers answers(TestKit::MessageAnswers::yesWhereOffered);

    // The logbook rows of the database as it stands: "area|level|user|tenant|message".
    const auto logbuch = [&dm] {
        // Opens a new query on each call, since the database is replaced between the two uses.
        // Text fields are trimmed so that padding does not enter the comparison.
        QStringList rows;
        THvbQuery l;
        l.SetConnection(dm.Connection());
        l.SetSQL(QStringLiteral("SELECT Bereich, Stufe, Benutzer, Mandant, Meldung FROM LOGBUCH "
                                "ORDER BY DatumZeit"));
        if (l.Open())
            for (; !l.Eof(); l.Next())
                rows << QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(l.FieldByName(QStringLiteral("Bereich")).AsString().trimmed(),
                                 l.FieldByName(QStringLiteral("Stufe")).AsString(),
                                 l.FieldByName(QStringLiteral("Benutzer")).AsString().trimmed(),
                                 l.FieldByName(QStringLiteral("Mandant")).AsString(),
                                 l.FieldByName(QStringLiteral("Meldung")).AsString());
        return rows;
    };

    QString zip;
    QStringList backupLines;
    {
        WindowSession windowSession;
        windowSession.Mandant = &mandant;
        windowSession.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
        // Lives only in this block, so the backup window is gone before the restore begins.
        TfoDatensicherung window(windowSession, dm);
        window.SetDirectories(run + QStringLiteral("/backup"), QString());
        QTimer::singleShot(0, &window, [&] {
            window.Start();
            // Read from the control and not from the run, as the check below is about what the
            // user sees.
            backupLines = TestKit::control<QPlainTextEdit>(&window, QStringLiteral("edProtokoll"))
                              ->toPlainText()
                              .split(QLatin1Char('\n'));
            window.close();
        });
        window.Execute();
        zip = window.Run().LastZip();
    }
    ASSERT_TRUE(QFile::exists(zip)) << backupLines.join('\n').toStdString();
    // Only the owner may read and write the zip. For a file of the current user Qt reports the
    // owner and the user flags together, so both are expected.
    EXPECT_TRUE(QFileInfo(zip).permissions() == (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser));
    EXPECT_TRUE(QFile::exists(run + QStringLiteral("/backup.log")));
    // The window writes its times as every other window does: 28.12.2026, not 28/12/2026.
    EXPECT_TRUE(backupLines.value(0).contains(
        QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ')))
        << backupLines.value(0).toStdString();

    // The backup's logbook row names its file, for the user and tenant who made it.
    EXPECT_EQ(logbuch(), QStringList{QStringLiteral("BACKUP|10|ADMIN|1|Sicherungsdatei: ") +
                                     QDir::toNativeSeparators(zip)})
        << logbuch().join('\n').toStdString();

    // The archive file is lost after the backup; the restore brings it back, after a first
    // "no" that leaves the start offered.
    QDir(run + QStringLiteral("/archiv")).removeRecursively();
    // Drops what the backup recorded, so that the restore begins with an empty record.
    answers.clear();
    {
        WindowSession windowSession;
        windowSession.Mandant = &mandant;
        windowSession.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
        TfoDatenruecksicherung window(windowSession, dm);
        window.SetBackupFile(zip);
        bool started = false;
        bool offeredAfterNo = false;
        QTimer::singleShot(0, &window, [&] {
            // The first start is answered with no; it must change nothing and keep the button
            // enabled.
            answers.setAnswer(mrNo);
            window.Start();
            offeredAfterNo =
                TestKit::control<QPushButton>(&window, QStringLiteral("bbStart"))->isEnabled();
            // Forgets the refused question, so that positions 0 and 1 below belong to the second
            // start.
            answers.clear();
            answers.setRule(TestKit::MessageAnswers::yesWhereOffered);
            started = window.Start();
            window.close();
        });
        window.Execute();
        EXPECT_TRUE(offeredAfterNo);
        EXPECT_TRUE(started);
        EXPECT_FALSE(window.Run().Failed()) << window.Run().Protocol().join('\n').toStdString();
    }
    // The question comes first and message 129 second. value() yields a default if a message is
    // missing, so the check fails instead of crashing.
    EXPECT_EQ(answers.texts().value(0), RestoreRun::Question());
    EXPECT_EQ(answers.numbers().value(1), 129);
    QFile restored(archived);
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    // Byte for byte the download, at the same path it was removed from.
    EXPECT_EQ(restored.readAll(), download);
    EXPECT_TRUE(QFile::exists(run + QStringLiteral("/restore.log")));
    // Here the archive would have landed if the relative directory had been taken from the
    // program's folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(GetProgramDir()).filePath(QStringLiteral("m0001"))));
    // The restore swaps the database file and has to open the connection again afterwards.
    EXPECT_TRUE(dm.Connection()->Connected());
    // The restored database is the one from before the backup's row; the restore logs its end.
    EXPECT_EQ(logbuch(),
              QStringList{QStringLiteral("RESTORE|0|ADMIN|1|Datenrücksicherung beendet")})
        << logbuch().join('\n').toStdString();
}
