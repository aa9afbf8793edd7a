// The database tools of the options menu that open a window of their own, run from the menu.

#include "MainWindowFixture.h"

#include "HvbMain.h"
#include "fo_SchaublattUpdate.h"
#include "fo_SchaublattUpdate_logic.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

using TestKit::control;

namespace {

// Gives the first column of the first row as a number. The column is looked up by whatever name
// the result carries, so a COUNT(*) needs no alias. A statement that fails or returns no row gives
// -1, a value no count can have, so an expected count of 0 is not met by a query that never ran.
int Zahl(THvbConnection *c, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    if (!q.Open() || q.Eof())
        return -1;
    return q.FieldByName(q.GetFieldNames().value(0)).AsInteger();
}

/** The chart-disc update window the menu has opened, or null. */
TfoSchaublattUpdate *OffenesUpdateFenster()
{
    // Searches the top-level windows, because triggering a menu entry hands back no window. One
    // that was closed but still exists is skipped by isVisible(). If several were visible, the
    // last one found would be returned.
    TfoSchaublattUpdate *f = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<TfoSchaublattUpdate *>(t); s && s->isVisible())
            f = s;
    return f;
}

} // namespace

// "Datenbank neu erstellen": after the long question the window copies every table into a new
// file under the maintenance marker "Create"; the program works on with the same data, shared
// again, and the old file is parked.
TEST_F(MainWindowTest, RecreatingTheDatabaseKeepsTheDataUnderTheMarkerCreate)
{
    TfoDROVANAMain &w = Neu();
    // A start that goes through gives -1. Anything else ends the test here, since the connection
    // and the menu are used straight afterwards.
    ASSERT_EQ(w.FormCreate(), -1);
    THvbConnection *c = DM->Connection();
    {
        // This row is the witness for the copy: it is looked for again after the database has been
        // recreated. The inner block destroys the query before the menu entry runs, so the test
        // keeps no query object on the connection while the file is exchanged.
        THvbQuery q;
        q.SetConnection(c);
        q.SetSQL(QStringLiteral("INSERT INTO LOGBUCH (DatumZeit, Mandant, Benutzer, Bereich, "
                                "Meldung, Stufe) VALUES (1, 1, 'ADMIN', 'TEST', 'vorher', 0)"));
        ASSERT_TRUE(q.ExecSQL());
    }
    // Both numbers are taken before the run and compared afterwards, so the test does not depend
    // on how many users or tables a fresh database has.
    const int benutzer = Zahl(c, QStringLiteral("SELECT COUNT(*) FROM BENUTZER"));
    const int tabellen = int(c->GetTableNames().size());
    // Serves only as the name from which the maintenance log functions find the marker. The test
    // itself does not open this path.
    const QString datei = QDir(Ordner()).filePath(QStringLiteral("drovana.abs"));

    // Unattended mode is off for the run, so that the question and the closing message reach the
    // handler below, which records each text and answers Yes.
    SetUnattendedMode(false);
    QStringList meldungen;
    QString marker;
    SetUserMessageHandler([&](const QString &text, int, const TMsgDlgButtons &) {
        meldungen << text;
        // The marker can be read only while the maintenance is still under way, so it is fetched
        // at the moment the success message appears. Once the menu call has returned, the marker
        // file is gone, as the check further down expects.
        if (text == QStringLiteral("Datenbank erfolgreich erstellt !"))
            marker = readDbMaintenanceLog(datei);
        return int(mrYes);
    });
    w.Ausloesen(w.Aktion(QStringLiteral("mmExtrasDatenbankErstellen")));
    // The handler holds references to locals of this test and has to be removed before they go out
    // of scope. The ASSERTs that could leave the test early therefore come after this point.
    SetUserMessageHandler({});
    SetUnattendedMode(true);

    // Exactly one question and one closing message are expected. It is an ASSERT because the
    // elements 0 and 1 are read next.
    ASSERT_EQ(meldungen.size(), 2) << meldungen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(meldungen[0].startsWith(
        QStringLiteral("Datenbank neu erstellen ?\n\nFolgende Wartungsarbeiten werden "
                       "durchgeführt\n- Erstellen einer neuen, leeren Datenbank")));
    EXPECT_TRUE(
        meldungen[0].endsWith(QStringLiteral("\n\nSoll die Datenbank neu erstellt werden ?")));
    // The question names this database's own files.
    const QString name = QFileInfo(c->Database()).fileName();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("(drovana_new.sqlite)")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("(drovana_old.sqlite.tmp)")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Datenbank in ") + name +
                                      QStringLiteral(" umbenennen")))
        << meldungen[0].toStdString();
    EXPECT_FALSE(meldungen[0].contains(QStringLiteral(".ABS")));
    EXPECT_EQ(meldungen[1], QStringLiteral("Datenbank erfolgreich erstellt !"));
    EXPECT_EQ(marker, QStringLiteral("Create"));
    EXPECT_FALSE(QFile::exists(GetDBWartungLogName(datei))) << "the marker is removed";
    // The pointer was fetched before the run. These checks need the same connection object to be
    // open again on the new file, and in shared mode, not still holding it exclusively from the
    // maintenance.
    ASSERT_TRUE(c->Connected());
    EXPECT_FALSE(c->Exclusive());
    // The same number of tables and users, and the witness row exactly once: 0 would mean that it
    // was lost, 2 that it was copied twice.
    EXPECT_EQ(int(c->GetTableNames().size()), tabellen);
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM BENUTZER")), benutzer);
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung = 'vorher'")), 1);
    EXPECT_TRUE(
        QFileInfo::exists(QDir(Ordner()).filePath(QStringLiteral("drovana_old.sqlite.tmp"))));
}

// "Tabelle Schaublätter/Tätigkeiten prüfen und aktualisieren" opens the window without a
// question under the marker "DBUpdate"; its check enables the update, which removes a disc
// without activities and compacts the embedded database.
TEST_F(MainWindowTest, ChartDiscUpdateWindowChecksAndRepairsFromTheMenu)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    THvbConnection *c = DM->Connection();
    {
        THvbQuery q;
        q.SetConnection(c);
        // A disc header alone, with no activity rows, is what the update has to remove. Date,
        // start and end share the value 45000, a day number that stands for 15 March 2023.
        q.SetSQL(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Beginn, Ende) VALUES (1, 1, -1, -1, :D, :D, :D)"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(45000);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    const QString datei = QDir(Ordner()).filePath(QStringLiteral("drovana.abs"));
    TestKit::MessageAnswers meldungen(mrYes);
    QString marker, status;
    // Each flag starts with the opposite of what is expected. If the queued steps never ran, or
    // stopped at their ASSERT, the checks after the menu call would fail instead of passing on the
    // defaults.
    bool komprimierenAn = false, updateNachPruefung = false, updateDanach = true;
    // Queued before the menu entry is triggered, because that call returns only when the window is
    // closed; the steps run from the window's own event loop. An ASSERT in here leaves just the
    // lambda, not the test.
    QTimer::singleShot(0, &w, [&] {
        TfoSchaublattUpdate *f = OffenesUpdateFenster();
        ASSERT_NE(f, nullptr);
        marker = readDbMaintenanceLog(datei);
        komprimierenAn =
            control<QCheckBox>(f, QStringLiteral("cbDatenbankKomprimieren"))->isEnabled() &&
            control<QCheckBox>(f, QStringLiteral("cbDatenbankKomprimieren"))->isChecked();
        // click() works synchronously: when it returns, the check with its question is over, so
        // the state of the update button can be read at once. A click on a disabled button would
        // do nothing.
        control<QPushButton>(f, QStringLiteral("bbPruefen"))->click();
        updateNachPruefung = control<QPushButton>(f, QStringLiteral("bbUpdate"))->isEnabled();
        control<QPushButton>(f, QStringLiteral("bbUpdate"))->click();
        updateDanach = control<QPushButton>(f, QStringLiteral("bbUpdate"))->isEnabled();
        status = control<QLabel>(f, QStringLiteral("paStatus"))->text();
        f->close();
    });
    w.Ausloesen(w.Aktion(QStringLiteral("mmExtrasSchaublattUpdate")));
    SetUnattendedMode(true);

    EXPECT_EQ(marker, QStringLiteral("DBUpdate"));
    EXPECT_TRUE(komprimierenAn) << "the embedded database is compacted by default";
    // The whole list is compared, so the order matters too, and a further question, for example
    // before the compaction, would fail here.
    EXPECT_EQ(meldungen.texts(),
              QStringList({QStringLiteral("Tabelle Schaublätter/Ereignisse prüfen ?"),
                           QStringLiteral("Tabelle Schaublätter/Ereignisse "
                                          "aktualisieren ?")}));
    EXPECT_TRUE(updateNachPruefung);
    EXPECT_FALSE(updateDanach) << "the update waits for the next check";
    EXPECT_EQ(status, QStringLiteral("Schaublattaktualisierung erfolgreich durchgeführt"));
    EXPECT_FALSE(QFile::exists(GetDBWartungLogName(datei)));
    ASSERT_TRUE(c->Connected());
    EXPECT_FALSE(c->Exclusive());
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 0);
    // The compaction leaves no other trace the test could count, so its logbook entry serves as
    // the proof, and it must be there exactly once.
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'DBREORG' AND "
                                     "Meldung = 'Datenbank erfolgreich komprimiert'")),
              1);
}

// Esc in the chart-disc update window is "Abbrechen": during a run (the button enabled) it asks
// "(137) Verarbeitung wirklich abbrechen?"; idle it does nothing; the window stays open.
TEST_F(MainWindowTest, ChartDiscUpdateWindowTakesEscAsItsCancelButton)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    // The cancel question is answered No, so that asking it has no further effect on the window.
    TestKit::MessageAnswers meldungen(mrNo);
    QStringList leerlauf, lauf;
    bool offen = false;
    QTimer::singleShot(0, &w, [&] {
        TfoSchaublattUpdate *f = OffenesUpdateFenster();
        ASSERT_NE(f, nullptr);
        TestKit::pressKey(f);
        leerlauf = meldungen.texts();
        // No run is started. The enabled state of the cancel button is what tells the window that
        // one is in progress, so setting it by hand is enough for the second key press.
        control<QPushButton>(f, QStringLiteral("bbAbbruch"))->setEnabled(true); // running
        TestKit::pressKey(f);
        lauf = meldungen.texts();
        offen = f->isVisible();
        f->close();
    });
    w.Ausloesen(w.Aktion(QStringLiteral("mmExtrasSchaublattUpdate")));
    SetUnattendedMode(true);
    EXPECT_TRUE(leerlauf.isEmpty());
    // The recorded texts add up over both key presses, so exactly one entry means that the second
    // press asked once and the first not at all.
    EXPECT_EQ(lauf, QStringList{QStringLiteral("(137) Verarbeitung wirklich abbrechen?")});
    EXPECT_TRUE(offen);
}

// The chart-disc update window's status bar: panel 0 takes the width the progress panel (170,
// centred) and the last panel (30) leave.
TEST_F(MainWindowTest, ChartDiscUpdateWindowFormsItsStatusPanels)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    QList<int> breiten;
    bool zentriert = false;
    int fenster = 0;
    QTimer::singleShot(0, &w, [&] {
        TfoSchaublattUpdate *f = OffenesUpdateFenster();
        ASSERT_NE(f, nullptr);
        // A fixed size makes the widths predictable, and the events have to be processed before
        // the layout has applied it to the panels.
        f->resize(1000, 700);
        QApplication::processEvents();
        const QList<QLabel *> panels =
            control<QStatusBar>(f, QStringLiteral("StatusBar"))->findChildren<QLabel *>();
        for (const QLabel *p : panels)
            breiten << p->width();
        // value(1) gives null when there are fewer than two labels, which keeps panels[1] from
        // being read beyond the end of the list.
        zentriert = panels.value(1) && panels[1]->alignment().testFlag(Qt::AlignHCenter);
        fenster = f->width();
        f->close();
    });
    w.Ausloesen(w.Aktion(QStringLiteral("mmExtrasSchaublattUpdate")));
    SetUnattendedMode(true);
    ASSERT_EQ(breiten.size(), 3);
    EXPECT_EQ(breiten[1], 170);
    EXPECT_EQ(breiten[2], 30);
    EXPECT_TRUE(zentriert);
    // The bound leaves 60 pixels of tolerance for what else takes room in the bar. At a width of
    // 1000, panel 0 has to be wider than 1000 - 170 - 30 - 60 = 740.
    EXPECT_GT(breiten[0], fenster - 170 - 30 - 60) << "of a window " << fenster << " wide";
}

// The scope and the choices "Schaublattbilder löschen", "Alte Tabelle löschen" and "Zeitraum
// prüfen" are kept for the user; the take-over of older discs is offered again each time.
TEST_F(MainWindowTest, ChartDiscUpdateWindowKeepsTheUsersChoices)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    WindowSession lizenz = w.session(); // form state is kept per licence
    lizenz.RecSystemEinstellungen.SerialNo = QStringLiteral("TEST");
    w.RenewSession(lizenz);
    // Opens the window from the menu, runs the given steps on it and closes it. The queued lambda
    // uses the parameter by reference, which holds because the menu call does not return before
    // the window has closed. If no window appears, the steps are silently left out.
    const auto openEntry = [&](const std::function<void(TfoSchaublattUpdate &)> &tun) {
        QTimer::singleShot(0, &w, [&] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<TfoSchaublattUpdate *>(t); f && f->isVisible()) {
                    tun(*f);
                    f->close();
                }
        });
        w.Ausloesen(w.Aktion(QStringLiteral("mmExtrasSchaublattUpdate")));
    };
    openEntry([](TfoSchaublattUpdate &f) {
        control<QComboBox>(&f, QStringLiteral("cbUmfang"))->setCurrentIndex(1);
        control<QCheckBox>(&f, QStringLiteral("cbDeleteSB"))->setChecked(true);
        control<QCheckBox>(&f, QStringLiteral("cbDeleteOldTables"))->setChecked(false);
        control<QCheckBox>(&f, QStringLiteral("cbCheckZeitraum"))->setChecked(true);
        // Switched off like the others, yet expected to be on again at the second opening: this
        // one choice is not kept.
        control<QCheckBox>(&f, QStringLiteral("cbInsertFromOldSBKopf"))->setChecked(false);
    });
    // Proves that the second opening really took place; otherwise the expectations inside the
    // lambda would never have run and the test would pass empty.
    bool gelesen = false;
    openEntry([&](TfoSchaublattUpdate &f) {
        gelesen = true;
        EXPECT_EQ(control<QComboBox>(&f, QStringLiteral("cbUmfang"))->currentIndex(), 1);
        EXPECT_TRUE(control<QCheckBox>(&f, QStringLiteral("cbDeleteSB"))->isChecked());
        EXPECT_FALSE(control<QCheckBox>(&f, QStringLiteral("cbDeleteOldTables"))->isChecked());
        EXPECT_TRUE(control<QCheckBox>(&f, QStringLiteral("cbCheckZeitraum"))->isChecked());
        EXPECT_TRUE(control<QCheckBox>(&f, QStringLiteral("cbInsertFromOldSBKopf"))->isChecked());
    });
    EXPECT_TRUE(gelesen);
}

// "Abbrechen" during an update asks (137); confirmed, the update stops before its next row and
// everything since its start is rolled back.
TEST_F(MainWindowTest, ChartDiscUpdateCancelledFromTheWindowChangesNothing)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    THvbConnection *c = DM->Connection();
    for (int id = 1; id <= 3; ++id) { // three discs without activities
        THvbQuery q;
        q.SetConnection(c);
        q.SetSQL(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Beginn, Ende) VALUES (:ID, 1, -1, -1, :D, :D, :D)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(45000 + id);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    // Yes goes to three questions in turn: the check, the update and the cancelling of it.
    TestKit::MessageAnswers meldungen(mrYes);
    QStringList protokoll;
    bool abbruchAktivImLauf = false;
    QTimer::singleShot(0, &w, [&] {
        TfoSchaublattUpdate *f = OffenesUpdateFenster();
        ASSERT_NE(f, nullptr);
        control<QPushButton>(f, QStringLiteral("bbPruefen"))->click();
        // Pending events are let through at most every 250 ms: the first pause of the update
        // for them presses "Abbrechen".
        QThread::msleep(300);
        // Queued before the update is started, so it fires from inside the running update, where
        // the cancel button is expected to be enabled.
        QTimer::singleShot(0, f, [&, f] {
            abbruchAktivImLauf = control<QPushButton>(f, QStringLiteral("bbAbbruch"))->isEnabled();
            control<QPushButton>(f, QStringLiteral("bbAbbruch"))->click();
        });
        control<QPushButton>(f, QStringLiteral("bbUpdate"))->click();
        // Has to be read before close(), while the window and its run are sure to exist.
        protokoll = f->Lauf().Protokoll();
        f->close();
    });
    w.Ausloesen(w.Aktion(QStringLiteral("mmExtrasSchaublattUpdate")));
    SetUnattendedMode(true);

    EXPECT_TRUE(abbruchAktivImLauf);
    // Texts 0 and 1 are the questions of the check and the update, so the cancel question is the
    // third, at index 2. value() gives an empty string if it never came.
    EXPECT_EQ(meldungen.texts().value(2), MessageText(137));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Aktualisierung abgebrochen.")))
        << protokoll.join(QLatin1Char('\n')).toStdString();
    // All three discs are back, including one that may have been deleted before the stop, and no
    // success entry was left in the logbook.
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 3);
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung = "
                                     "'Aktualisierung Schaublatt-Tabelle durchgeführt'")),
              0);
}
