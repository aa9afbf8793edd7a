/*
 * Drives the windows that InstallDatabaseWindows puts behind GetDatabaseWindows: the database
 * selection, the progress window and the supervisor wait. Selection and wait block their caller,
 * so a test sets up its answer or probe first, makes the call, and then checks what was seen on
 * screen and, for the selection, what reached the ini file. The installed windows, the unattended
 * mode and the ini file name are shared beyond a single test, which is why the fixture resets
 * them.
 */
#include "databasewindows_ui.h"

#include "HvbDBSvcP0.h"
#include "HvbDBTy.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DatenbankAuswahl.h"
#include "fo_DatenbankProgress.h"
#include "tu_hcomplib.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

/** Installs the database windows for one test and removes them again. */
class DatabaseWindowsTest : public testing::Test
{
protected:
    void SetUp() override { InstallDatabaseWindows(); }
    void TearDown() override
    {
        // Runs even after a failed ASSERT ended the test body. By then the temporary folder is
        // gone, so the ini name must not go on pointing into it.
        SetDatabaseWindows({});
        SetUnattendedMode(false);
        SetIniFileName(QString());
    }
};

} // namespace

TEST_F(DatabaseWindowsTest, SelectionShowsTheDialogInItsFirstSetUpMode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
    const QString proposed = dir.filePath(QStringLiteral("hv-db.sqlite"));
    TRecSystemEinstellungen system;
    system.DBParam.DB = HvbDBTy::DBKindEmbedded;

    const struct
    {
        const char *why;
        bool save;
        bool expected;
    } cases[] = {
        {"saved", true, true},
        {"closed without saving", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Without this the file name saved by the first case would still be there in the second,
        // which expects an empty System/DBName.
        QFile::remove(GetIniFileName());
        // Closing with unsaved changes asks; unattended, the answer is No.
        SetUnattendedMode(!c.save);
        int shown = 0;
        // Set up before selectDatabase, because that call returns only after the dialog has been
        // dealt with. The counter and came() together show that the dialog appeared, and just
        // once.
        TestKit::ModalAnswer<TfoDatenbankAuswahl> answer([&](TfoDatenbankAuswahl *dialog) {
            ++shown;
            EXPECT_EQ(dialog->DialogMode(), 1);
            TestKit::control<QLineEdit>(dialog, QStringLiteral("edDatenbank"))->setText(proposed);
            TestKit::control<QLineEdit>(dialog, QStringLiteral("edArchiv"))->setText(dir.path());
            if (c.save)
                TestKit::control<QPushButton>(dialog, QStringLiteral("bbSpeichern"))->click();
            dialog->close();
        });
        EXPECT_EQ(GetDatabaseWindows().selectDatabase(system, proposed), c.expected);
        EXPECT_TRUE(answer.came());
        EXPECT_EQ(shown, 1);
        // Reads the file afresh after the dialog is done. In the case closed without saving the
        // key is missing, so value() gives an empty string.
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("System/DBName")).toString(),
                  c.save ? proposed : QString());
    }
}

// A first start with the settings the start script writes: the dialog proposes that database
// and its folder (not the program's folder), and saving keeps them and leads on by itself.
TEST_F(DatabaseWindowsTest, FirstStartProposesTheConfiguredDatabaseAndLeadsOnAfterSaving)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
    const QString run = dir.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(run));
    const QString configured = run + QStringLiteral("/drovana.sqlite");
    // Both cases must end at run/drovana.sqlite in the folder run. In the second the ini has no
    // DBName, so the file can come only from the caller's proposal, while the folder comes from
    // DBPfad.
    const struct
    {
        const char *why;
        QString ini;
        QString proposed; // what the caller proposes
        QString expectedFile;
        QString expectedFolder;
    } cases[] = {
        {"settings name the database",
         QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%2\n").arg(run, configured), configured,
         configured, run},
        {"settings name only the folder", QStringLiteral("[System]\nDB=1\nDBPfad=%1\n").arg(run),
         configured, configured, run},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QFile ini(GetIniFileName());
        // Truncating drops what the previous case saved; a leftover DBName would turn the second
        // case into the first. The file is closed before GetDBParam so that the text is on disk
        // when it is read.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.ini.toUtf8());
        ini.close();
        TRecSystemEinstellungen system;
        GetDBParam(system.DBParam);
        system.DBPfad = system.DBParam.Pfad;
        QString proposedFile, proposedFolder;
        // Starts as true so that the check after the call fails if the timer's function never gets
        // as far as the click.
        bool openAfterSaving = true;
        QPointer<TfoDatenbankAuswahl> shown;
        // A zero timer fires only once an event loop runs, here the dialog's own, so the dialog is
        // already the active modal widget. The locals captured by reference stay valid because
        // selectDatabase blocks meanwhile.
        QTimer::singleShot(0, [&] {
            shown = qobject_cast<TfoDatenbankAuswahl *>(QApplication::activeModalWidget());
            ASSERT_TRUE(shown);
            proposedFile =
                TestKit::control<QLineEdit>(shown, QStringLiteral("edDatenbank"))->text();
            proposedFolder = TestKit::control<QLineEdit>(shown, QStringLiteral("edArchiv"))->text();
            TestKit::control<QPushButton>(shown, QStringLiteral("bbSpeichern"))->click();
            // click() runs the connected slots before it returns, so visibility at this point
            // tells whether saving alone closed the dialog.
            openAfterSaving = shown->isVisible();
            // Were it still open, the test would hang in its loop: close it.
            if (openAfterSaving)
                shown->reject();
        });
        EXPECT_TRUE(GetDatabaseWindows().selectDatabase(system, c.proposed));
        EXPECT_EQ(proposedFile, c.expectedFile);
        EXPECT_EQ(proposedFolder, c.expectedFolder);
        EXPECT_FALSE(openAfterSaving) << "after \"Speichern\" the dialog waits to be closed";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        QSettings saved(GetIniFileName(), QSettings::IniFormat);
        // Saving writes the file name even in the case whose ini named only the folder.
        EXPECT_EQ(saved.value(QStringLiteral("System/DBName")).toString(), c.expectedFile);
        EXPECT_EQ(saved.value(QStringLiteral("System/DBPfad")).toString(), c.expectedFolder);
    }
}

TEST_F(DatabaseWindowsTest, ProgressIsTheProgressWindow)
{
    std::unique_ptr<DatabaseProgress> progress = GetDatabaseWindows().createProgress();
    // The test drives the window through the DatabaseProgress interface and uses this pointer just
    // to look at the result. It is borrowed: progress stays the owner.
    auto *window = dynamic_cast<TfoDatenbankProgress *>(progress.get());
    ASSERT_NE(window, nullptr);
    progress->SetText(QStringLiteral("Datenbankreorganisation gestartet ..."));
    progress->SetMax(4);
    progress->SetPosition(3);
    progress->ShowProgress();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Text(), QStringLiteral("Datenbankreorganisation gestartet ..."));
    EXPECT_EQ(window->Maximum(), 4);
    EXPECT_EQ(window->Position(), 3);
    // Nobody sets this text; it follows from position and maximum, here 3 of 4, with the padding
    // blanks as part of the expected string.
    EXPECT_EQ(window->SubText(), QStringLiteral("(  3 /  4 )"));
    // The texts lie in their raised panel, each on aqua.
    auto *panel = TestKit::control<QFrame>(window, QStringLiteral("paProgressTextU"));
    EXPECT_EQ(panel->frameShadow(), QFrame::Raised);
    for (const char *name : {"paProgressText", "paProgressSubText", "paProgressTextRR"}) {
        auto *text = TestKit::control<QLabel>(panel, QString::fromLatin1(name));
        // The palette colour by itself proves little, since a label paints its Window colour only
        // when it fills its background; hence both checks.
        EXPECT_TRUE(text->autoFillBackground()) << name;
        EXPECT_EQ(text->palette().color(QPalette::Window), QColor(0, 255, 255)) << name;
    }
    // Closing hides the window but doesn't destroy it, so it can still be asked for its
    // visibility.
    progress->CloseProgress();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DatabaseWindowsTest, SupervisorWaitShowsTheToolsMessageUntilTheWaitEnds)
{
    QString shownText;
    bool over = false;
    // supervisorWait blocks, so a timer looks for the popup every 20 ms from within the running
    // event loop. It sets over only after it has read the text of a visible popup, so the wait
    // can't end before the message was seen.
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *popup = qobject_cast<Tfo_Supervisor_PopupForm *>(w);
                popup && popup->isVisible()) {
                shownText = popup->ShownText();
                over = true; // the statement may run now
            }
    });
    probe.start();
    SupervisorWait wait;
    wait.text = QStringLiteral("Datensicherung läuft");
    wait.message = [] { return QStringLiteral("Datensicherung läuft"); };
    wait.caption = [] { return QStringLiteral("Sicherung (backup tool)"); };
    // Refers to the local that the probe sets; it stays alive for the whole blocking call.
    wait.done = [&over] { return over; };
    EXPECT_TRUE(GetDatabaseWindows().supervisorWait(wait));
    EXPECT_TRUE(over);
    EXPECT_EQ(shownText, QStringLiteral("Datensicherung läuft"));
}
