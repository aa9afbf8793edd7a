// The main window of the transfer program on an installation of its own: the terminal list,
// the buttons by scope and marks, the saved scope and selection, the recall modes with their
// questions, the retries worked off by the scheduler window, "/Autostart" and the firmware
// notice.
#include "fo_DROVANA_TAMain.h"
#include "transfer_installation.h"

#include "TestSupport.h"
#include "message_answers.h"
#include "skins.h"
#include "transabruf.h"
#include "tu_Einstellungen.h"
#include "tu_Terminal.h"
#include "tu_hlib.h"
#include "tu_rpcprogramcontrol.h"
#include "un_ArchivHilfen.h"
#include "upcursor.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

bool Ruf(TfoDROVANA_TAMain &form, const char *proc, const char *param = nullptr,
         const QVariant &value = {})
{
    TRemoteProcedureCall_Session session(nullptr, 1);
    session.SetProcName(QLatin1String(proc));
    if (param && value.typeId() == QMetaType::Int)
        session.AddParamInteger(QLatin1String(param), value.toInt());
    else if (param)
        session.AddParamString(QLatin1String(param), value.toString());
    return form.HandleProgramCall(form.GetLink(), session.GetProcName(), &session);
}

/** What the main program pushes, then INITFINISHED. */
void Initialisiere(TfoDROVANA_TAMain &form)
{
    // Client and user have to come before INITFINISHED, because that call opens the database with
    // the values pushed so far.
    Ruf(form, RpcProcSetMandant, RpcParamMandant, 1);
    Ruf(form, RpcProcSetBenutzer, RpcParamBenutzer, QStringLiteral("DISPO"));
    Ruf(form, RpcProcInitFinished);
}

// Meant to be called inside Fuelle, which starts the transaction before and commits it afterwards.
// A failed ASSERT leaves only this function, so the calling test runs on with the failure
// recorded.
void NeuesTerminal(THvbConnection *c, const char *nummer, int typ, int port = 0,
                   TDateTime zeit1 = 0)
{
    tuTerminal t(c);
    t.InitSatz();
    t.Rec.Mandant = 1;
    t.Rec.Terminal = QString::fromLatin1(nummer);
    t.Rec.TerminalBez = QStringLiteral("Halle ") + t.Rec.Terminal;
    t.Rec.TerminalTyp = typ;
    // The loopback address keeps each recall of a test on the local machine.
    t.Rec.IPAdresse = QStringLiteral("127.0.0.1");
    t.Rec.FTPPort = port;
    t.Rec.AbrufZeit1 = zeit1;
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
}

QString Text(QTableWidget *grid, int row, int column)
{
    // A cell that was never filled has no item. It reads as an empty text, so a comparison fails
    // instead of the test crashing.
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

TEST_F(TransferInstallation, MainWindowListsTerminalsAndGatesItsButtons)
{
    Fuelle([](THvbConnection *c) {
        NeuesTerminal(c, "FTP1", 49);
        NeuesTerminal(c, "VDO1", 17);
        NeuesTerminal(c, "ALT", 5);
    });
    TestKit::MessageAnswers answers;
    TfoDM dm;
    TfoDROVANA_TAMain w(&dm, Folder());
    Initialisiere(w);
    auto *grid = TestKit::control<QTableWidget>(&w, QStringLiteral("gdTerminal"));
    // Three terminals were stored but only two are listed: the one of type 5 is left out. That
    // makes FTP1 row 0 and VDO1 row 1, which the checks below rely on.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(Text(grid, 0, 0), QStringLiteral("FTP1"));
    EXPECT_EQ(Text(grid, 1, 1), QStringLiteral("Halle VDO1"));
    // An invalid value means the cell has no box at all; an unchecked box would still give a valid
    // check state.
    EXPECT_FALSE(grid->item(0, 4)->data(Qt::CheckStateRole).isValid()) << "no Init box for FTP";
    EXPECT_TRUE(grid->item(1, 4)->data(Qt::CheckStateRole).isValid());

    auto *alle = TestKit::control<QPushButton>(&w, QStringLiteral("bbAlleSofortAbruf"));
    auto *einzel = TestKit::control<QPushButton>(&w, QStringLiteral("bbEinzelSofortAbruf"));
    auto *archiv = TestKit::control<QCheckBox>(&w, QStringLiteral("cbEmpfangeArchivdateien"));
    // With no scope chosen both buttons are off. The click on the checkbox below is enough for
    // "all", while the single recall also needs a marked terminal.
    EXPECT_FALSE(alle->isEnabled());
    EXPECT_FALSE(einzel->isEnabled());
    archiv->click();
    EXPECT_TRUE(alle->isEnabled());
    EXPECT_FALSE(einzel->isEnabled()) << "no terminal marked";
    // The signal is sent directly, so the window's slot runs without a mouse position. Column 3
    // holds the mark and column 4 the Init box.
    Q_EMIT grid->cellDoubleClicked(1, 3);
    EXPECT_TRUE(einzel->isEnabled());
    EXPECT_EQ(grid->item(1, 3)->checkState(), Qt::Checked);
    Q_EMIT grid->cellDoubleClicked(0, 4); // FTP: no Init
    // Read from the recall object and not from the grid, so the test sees the state a recall would
    // work with.
    EXPECT_EQ(w.Abruf()->Info(QStringLiteral("FTP1"))->Init, 0);
    Q_EMIT grid->cellDoubleClicked(1, 4);
    EXPECT_EQ(w.Abruf()->Info(QStringLiteral("VDO1"))->Init, 1);

    // Scope and selection are saved by separate actions. Both have to run before the second window
    // is built, since that one reads them while it initialises.
    TestKit::control<QAction>(&w, QStringLiteral("meTransferumfangSpeichern"))->trigger();
    TestKit::control<QAction>(&w, QStringLiteral("meTerminalauswahlspeichern"))->trigger();
    w.show();
    w.grab().save(TestSupport::BinaryPath(QStringLiteral("transfer_main.png")));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'|').toStdString();

    // A new window finds scope and selection again.
    TfoDM dm2;
    // The first window is still open here, so what the second one finds must have been stored by
    // the two actions and not by closing a window.
    TfoDROVANA_TAMain w2(&dm2, Folder());
    Initialisiere(w2);
    EXPECT_TRUE(
        TestKit::control<QCheckBox>(&w2, QStringLiteral("cbEmpfangeArchivdateien"))->isChecked());
    auto *grid2 = TestKit::control<QTableWidget>(&w2, QStringLiteral("gdTerminal"));
    EXPECT_EQ(grid2->item(1, 3)->checkState(), Qt::Checked);
    EXPECT_EQ(grid2->item(0, 3)->checkState(), Qt::Unchecked);
    // VDO1 had Init 1 in the first window, so the 0 here shows that saving the selection leaves it
    // out.
    EXPECT_EQ(w2.Abruf()->Info(QStringLiteral("VDO1"))->Init, 0) << "Init is never saved";
}

TEST_F(TransferInstallation, AllNowAsksFirstAndRetriesUntilTheSchedulerClosesItself)
{
    const QString autoimport = QDir(Folder()).filePath(QStringLiteral("auto"));
    ASSERT_TRUE(QDir().mkpath(autoimport));
    Fuelle([&](THvbConnection *c) {
        // Nobody listens at port 1: each recall fails at its login.
        NeuesTerminal(c, "FTP1", 49, 1);
        tuEinstellungen e(c);
        ASSERT_TRUE(
            e.writeCharValue(0, QStringLiteral("TERMINAL01"), QStringLiteral("30;60;1800;3;1")));
        // A scope stored beforehand, so the button is already enabled when the window has
        // initialised, without a click on a checkbox.
        ASSERT_TRUE(e.writeCharValue(1, QStringLiteral("DROVANA_TA.UMFANG"), QStringLiteral("10")));
        // The record is read first and then changed, so its other fields go back with the values
        // they had.
        TRecEinstellungenAllgemein a = e.GetEinstellungenAllgemein(1, QStringLiteral("DISPO"));
        a.Mandant = 1;
        a.Benutzer = QStringLiteral("DISPO");
        a.AutoimportVerzeichnis = autoimport;
        e.SetEinstellungenAllgemein(a);
    });
    // The first click is answered with No, the second with Yes after setAnswer, so one window
    // covers both ways out of the question.
    TestKit::MessageAnswers answers(mrNo);
    TfoDM dm;
    TfoDROVANA_TAMain w(&dm, Folder());
    w.SetDienstVerzeichnis(QFileInfo(QStringLiteral(HVFTP_PATH)).path());
    w.SetZeitplan({}, 100);
    Initialisiere(w);
    auto *alle = TestKit::control<QPushButton>(&w, QStringLiteral("bbAlleSofortAbruf"));
    ASSERT_TRUE(alle->isEnabled());
    alle->click();
    EXPECT_EQ(answers.texts(),
              QStringList{QStringLiteral("(00/006) Alle Terminals sofort abrufen?")});
    auto *protokoll = TestKit::control<QTableWidget>(&w, QStringLiteral("sgProtokoll"));
    EXPECT_EQ(protokoll->rowCount(), 0) << "No: nothing runs";

    answers.setAnswer(mrYes);
    QElapsedTimer uhr;
    uhr.start();
    // The click comes back only when the retries are used up and the scheduler window has closed.
    // That is why the time, the running state and the log can be checked right after it, without a
    // loop of their own.
    alle->click();
    EXPECT_LT(uhr.elapsed(), 20000);
    EXPECT_FALSE(w.AbrufLaeuft());
    QStringList meldungen;
    // Counts just the rows whose message starts with this number and collects their terminal;
    // other lines of the log do not disturb the count.
    for (int r = 0; r < protokoll->rowCount(); ++r)
        if (Text(protokoll, r, 2).startsWith(QStringLiteral("(T02/0206)")))
            meldungen << Text(protokoll, r, 0);
    // The expected list holds "FTP1" three times, so number and terminal are compared in one step.
    EXPECT_EQ(meldungen, QStringList(3, QStringLiteral("FTP1"))) << "three attempts in all";
    auto *grid = TestKit::control<QTableWidget>(&w, QStringLiteral("gdTerminal"));
    EXPECT_EQ(grid->item(0, 2)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(TestKit::control<QTabWidget>(&w, QStringLiteral("nbDatenabruf"))->currentIndex(), 1);
    EXPECT_TRUE(
        readDbMaintenanceLog(QDir(Folder()).filePath(QStringLiteral("drovana.abs"))).isEmpty());
    // The viewer's lines: terminal and time padded, the message wrapped at 58 characters.
    const QStringList zeilen = w.ProtokollText(0, true);
    // Both of the first two lines are read below, so a shorter result has to end the test here.
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("FTP1       "))) << zeilen[0].toStdString();
    // The second line carries on the wrapped message: 17 blanks stand where the first line has
    // terminal and time.
    EXPECT_TRUE(zeilen[1].startsWith(QString(17, u' '))) << zeilen[1].toStdString();
}

TEST_F(TransferInstallation, AutostartRunsTheTimedRecallOnceTheLinkIsInitialised)
{
    Fuelle([](THvbConnection *c) {
        // 30 December 1899 is day 0 of a TDateTime, so only the time of day is left: 6:00 is 6/24
        // = 0.25.
        NeuesTerminal(c, "VDO1", 17, 0, EncodeDateTime(1899, 12, 30, 6, 0));
    });
    // If a question did come up it would be answered with No and its text recorded, which the last
    // check would then report.
    TestKit::MessageAnswers answers(mrNo);
    TfoDM dm;
    TfoDROVANA_TAMain w(&dm, Folder(),
                        {QStringLiteral("drovana_ta"), QStringLiteral("/AUTOSTART")});
    // Has to be set before Initialisiere, because INITFINISHED is what sets the timed recall
    // going.
    w.SetZeitplan({}, 50);
    // Gives a recall started by the switch alone the chance to show itself before the check that
    // nothing runs.
    QApplication::processEvents();
    EXPECT_FALSE(w.AbrufLaeuft()) << "nothing before INITFINISHED";
    // This call must return before the scheduler window opens, since the timer that presses
    // "Abbrechen" is started only afterwards. The recall therefore has to come up from the event
    // loop below.
    Initialisiere(w);
    bool gesehen = false;
    QTimer suche;
    QObject::connect(&suche, &QTimer::timeout, [&] {
        // Looks for the window by its object name, as the test holds no pointer to it. Once
        // cancelled it is no longer visible, so later ticks of the timer do not press the button
        // again.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("foDROVANA_TAScheduler") && top->isVisible()) {
                gesehen = true;
                // Can be checked only here, while the window is open; after the cancel the state
                // is false again.
                EXPECT_TRUE(w.AbrufLaeuft());
                TestKit::control<QPushButton>(top, QStringLiteral("bbAbbrechen"))->click();
            }
    });
    suche.start(20);
    QElapsedTimer uhr;
    uhr.start();
    // Ends as soon as the window was seen, or after ten seconds, in which case the check on
    // gesehen fails instead of the test hanging.
    while (!gesehen && uhr.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    EXPECT_TRUE(gesehen) << "the scheduler window of the timed recall";
    EXPECT_FALSE(w.AbrufLaeuft());
    EXPECT_TRUE(answers.texts().isEmpty()) << "no question after /Autostart";
}

TEST_F(TransferInstallation, ANewerFirmwareFileIsAnnouncedOnce)
{
    Fuelle([](THvbConnection *c) { NeuesTerminal(c, "VDO1", 17); });
    const QDir firmware(QDir(Folder()).filePath(QStringLiteral("ETC/VDODTUPD")));
    ASSERT_TRUE(QDir().mkpath(firmware.path()));
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement. The version has to come from the name: 00305 is reported as 3.05 below.
    QFile(firmware.filePath(QStringLiteral("VDODT_00302_NUTAPP.BIN"))).open(QIODevice::WriteOnly);
    TestKit::MessageAnswers answers;
    {
        // Window and data module are gone at the end of the block, so the version noted here must
        // be kept outside them to be known at the next start.
        TfoDM dm;
        TfoDROVANA_TAMain w(&dm, Folder());
        Initialisiere(w);
        EXPECT_TRUE(TestKit::control<QAction>(&w, QStringLiteral("meFirmwareCheck"))->isEnabled());
    }
    EXPECT_TRUE(answers.texts().isEmpty()) << "the first version is only noted";
    QFile(firmware.filePath(QStringLiteral("VDODT_00305_NUTAPP.BIN"))).open(QIODevice::WriteOnly);
    // Two starts but one message in all: the first announces 3.05 and the second already knows it.
    for (int i = 0; i < 2; ++i) {
        TfoDM dm;
        TfoDROVANA_TAMain w(&dm, Folder());
        Initialisiere(w);
    }
    EXPECT_EQ(answers.texts(),
              QStringList{QStringLiteral("(325) Neue Firmwareversion für Downloadterminal liegt "
                                         "vor: Version 3.05. Bitte Firmware aktualisieren.")});
}

// The window takes the user's skin, gives the controls with a popup menu the submenu cursor (the
// terminal grid over its column "Auswahl" only),
// keeps "Bearbeiten" and "Einstellungen" out of sight, and opens where the user left it.
TEST_F(TransferInstallation, MainWindowTakesSkinCursorAndItsSavedPlace)
{
    Fuelle([](THvbConnection *c) {
        NeuesTerminal(c, "FTP1", 49);
        THvbQuery q;
        q.SetConnection(c);
        // Written before the window exists, because the skin is taken from the user's row when the
        // window initialises.
        q.SetSQL(QStringLiteral("update BENUTZER set Layout = 3, Saturation = 10, HueOffset = 20 "
                                "where Benutzer = 'DISPO'"));
        ASSERT_TRUE(q.ExecSQL());
    });
    TestKit::MessageAnswers answers;
    // Only the place asked for. It is replaced below by the one the window really has, as frame
    // and layout may change the size.
    QRect platz(40, 30, 600, 400); // inside the offscreen screen
    {
        TfoDM dm;
        TfoDROVANA_TAMain w(&dm, Folder());
        Initialisiere(w);
        ASSERT_TRUE(w.DatenbankOffen());
        EXPECT_TRUE(w.Skin().Active());
        EXPECT_EQ(w.Skin().SkinName(), QStringLiteral("LikeOperaStyle (internal)"));
        EXPECT_EQ(w.Skin().Saturation(), 10);
        EXPECT_EQ(w.Skin().HueOffset(), 20);
        // The menu's action is asked because isVisible() of a QMenu tells only whether it is
        // popped up at the moment.
        EXPECT_FALSE(
            TestKit::control<QMenu>(&w, QStringLiteral("meBearbeiten"))->menuAction()->isVisible());
        EXPECT_FALSE(TestKit::control<QAction>(&w, QStringLiteral("meEinstellungen"))->isVisible());
        auto *grid = TestKit::control<QTableWidget>(&w, QStringLiteral("gdTerminal"));
        w.show();
        w.setGeometry(platz);
        QApplication::processEvents();
        // The submenu cursor over the column "Auswahl" only, where the popup opens.
        const qint64 untermenue = ScreenCursor(GetSubMenuCursor()).pixmap().cacheKey();
        // The mouse events of a table go to its viewport, so that is where the cursor is set and
        // where the moves have to be sent.
        QWidget *flaeche = grid->viewport();
        // After the run from 0 to 4 the mouse goes back over 3 to 1, so column 3 is entered and
        // left from both sides.
        for (const int spalte : {0, 1, 2, 3, 4, 3, 1}) {
            SCOPED_TRACE(spalte);
            const QModelIndex zelle = grid->model()->index(0, spalte);
            // A column outside the visible part would put its centre outside the viewport and the
            // move would miss it.
            grid->scrollTo(zelle);
            const QPoint mitte = grid->visualRect(zelle).center();
            ASSERT_TRUE(flaeche->rect().contains(mitte));
            QTest::mouseMove(flaeche, mitte);
            QApplication::processEvents();
            // Equal cache keys mean that both cursors share the same picture, so no pixels need
            // comparing.
            if (spalte == 3)
                EXPECT_EQ(flaeche->cursor().pixmap().cacheKey(), untermenue);
            else {
                EXPECT_EQ(flaeche->cursor().shape(), Qt::ArrowCursor);
                EXPECT_NE(flaeche->cursor().pixmap().cacheKey(), untermenue);
            }
        }
        // The grid itself keeps the arrow; the submenu cursor must be set on the viewport alone.
        EXPECT_EQ(grid->cursor().shape(), Qt::ArrowCursor);
        // The right button released there opens "alle markieren"/"alle demarkieren".
        auto *popup = TestKit::control<QMenu>(&w, QStringLiteral("puAbruf"));
        for (const int spalte : {1, 3, 4}) {
            SCOPED_TRACE(spalte);
            const QModelIndex zelle = grid->model()->index(0, spalte);
            grid->scrollTo(zelle);
            const QPoint mitte = grid->visualRect(zelle).center();
            QTest::mouseClick(flaeche, Qt::RightButton, {}, mitte);
            // Read directly after the click, so the menu has to open without blocking. The hide()
            // below lets each column start with a closed menu.
            EXPECT_EQ(popup->isVisible(), spalte == 3);
            popup->hide();
        }
        // As the window really stands (frame and the layout's least size included).
        platz = QRect(w.pos(), w.size());
        // At 0,0 a window that restored nothing could still pass the position check at the end.
        ASSERT_NE(platz.topLeft(), QPoint(0, 0));
    }
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'|').toStdString();
    TfoDM dm;
    TfoDROVANA_TAMain w(&dm, Folder());
    Initialisiere(w);
    // No save was called for: the first window stored its place by the time its block ended.
    EXPECT_EQ(w.size(), platz.size());
    EXPECT_EQ(w.pos(), platz.topLeft());
}
