/*
 * Drives the application's main window as a user would, against an SQLite database file: start-up
 * and its end codes, login and logout, tenant switch, menu entries, pickers, archiving and the
 * automatic checks. A test builds its window with Neu() and runs FormCreate(), which gives -1 for
 * a completed start or the code of the step that refused, and then triggers actions. Such a call
 * returns only when the opened window has closed, so the helper that answers or closes it is set
 * up beforehand and leaves what it saw in local variables for the checks afterwards. Window, data
 * module and end codes are shared fixture state; tests that start more than once reset the window
 * before the next start.
 */
#include "MainWindowFixture.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "TestSupport.h"
#include "assignment_pickers.h"
#include "c1010c.h"
#include "db_params.h"
#include "fleetboard_pickers.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_AdressenUebersicht.h"
#include "fo_ArchivUebersicht.h"
#include "fo_AuswertungSDateien.h"
#include "fo_BenutzerUebersicht.h"
#include "fo_DatenArchivierung.h"
#include "fo_DatenquellenUebersicht.h"
#include "fo_EditEinstellungen.h"
#include "fo_EditWhitelist.h"
#include "fo_FahrzeugUebersicht.h"
#include "fo_KarteLesen.h"
#include "fo_KarteLesen_logic.h"
#include "fo_KartenUebersicht.h"
#include "fo_KfzStatusUebersicht.h"
#include "fo_KfzStatus_logic.h"
#include "fo_Logbuch.h"
#include "fo_MandantUebersicht.h"
#include "fo_SchaublattUebersicht.h"
#include "fo_Stammsatzauswahl.h"
#include "fo_TaetigkeitsprotokollFahrer.h"
#include "menu_rights.h"
#include "message_answers.h"
#include "tu_Einstellungen.h"
#include "tu_Logbuch.h"
#include "tu_Properties.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "window_test_kit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The titles include the "&" of the access keys. actions() lists hidden menus as well, so this
// gives the order of the menus, not their visibility.
QStringList Hauptmenue(const TfoDROVANAMain &w)
{
    QStringList titel;
    for (QAction *a : TestKit::control<QMenuBar>(&w, QStringLiteral("mmHauptmenu"))->actions())
        titel << a->text();
    return titel;
}

/** Runs a statement on the database file through a connection of its own. */
void AndereVerbindung(const QString &datei, const QString &sql)
{
    {
        // The inner block destroys the query and the database handle before removeDatabase() is
        // called; Qt warns about a connection still in use otherwise. The name "andere" keeps this
        // connection apart from the program's own and is free again for the next call.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("andere"));
        db.setDatabaseName(datei);
        // A failed ASSERT returns from this helper only. The calling test carries on and is marked
        // as failed.
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("andere"));
}

} // namespace

TEST_F(MainWindowTest, StartsToTheMainWindowWithItsMenus)
{
    TfoDROVANAMain &w = Neu();
    EXPECT_EQ(w.FormCreate(), -1);
    // The end codes are collected by the fixture when the window asks the program to end. A
    // completed start must not have asked for that.
    EXPECT_TRUE(Endcodes.isEmpty());
    EXPECT_TRUE(w.StartupComplete());
    EXPECT_TRUE(w.Angemeldet());
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("DRO|VANA Archivierung Digitaler Tachograph [00000]"));
    EXPECT_EQ(Hauptmenue(w), (QStringList{QStringLiteral("&Datei"), QStringLiteral("D&aten"),
                                          QStringLiteral("&Stammdaten"), QStringLiteral("An&zeige"),
                                          QStringLiteral("E&xtras"), QStringLiteral("&?")}));
    // Only the first word of the panel is compared, as the user name is followed by further text
    // there.
    EXPECT_EQ(w.Statustext(1).trimmed().section(QLatin1Char(' '), 0, 0), QStringLiteral("ADMIN"));
    EXPECT_TRUE(TestKit::control<QLabel>(&w, QStringLiteral("laMandant"))
                    ->text()
                    .startsWith(QStringLiteral("Mandant <0001> ")));
    // An administrator in level mode on the embedded database.
    EXPECT_TRUE(w.Aktion(QStringLiteral("mmDateiDatenbank"))->isVisible());
    EXPECT_TRUE(w.Aktion(QStringLiteral("mmHilfeInfo"))->isEnabled());
    // The disposition's tool button: its short text and its hint.
    auto *dispo = TestKit::control<QToolButton>(&w, QStringLiteral("tbDisposition"));
    EXPECT_EQ(dispo->text(), QStringLiteral("Disposition"));
    EXPECT_EQ(dispo->toolTip(), QStringLiteral("Anzeige/Druck Disposition"));
    EXPECT_EQ(w.Aktion(QStringLiteral("acAnzeigeFKSchaublattUebersicht"))->text(),
              QStringLiteral("Wochenübersicht Zeitstrahl"));
    QAction *speed = w.Aktion(QStringLiteral("acAnzeigeFEGeschwindigkeitsdaten"));
    EXPECT_EQ(speed->text(), QStringLiteral("Anzeige Geschwindigkeitsdaten"));
    EXPECT_EQ(speed->toolTip(), QStringLiteral("Anzeige/Druck Geschwindigkeitsdaten Fahrzeug"));
    EXPECT_EQ(speed->statusTip(), speed->toolTip());
    // The settings' keys.
    for (const auto &[aktion, taste] :
         {std::pair{"mmKartenFahrer", "F3"}, std::pair{"mmEinstellungenAllgemein", "F9"},
          std::pair{"mmEinstellungenSZUeberwachungsarten", "F12"}})
        EXPECT_EQ(w.Aktion(QString::fromLatin1(aktion))->shortcut(),
                  QKeySequence(QString::fromLatin1(taste)))
            << aktion;
    // The reorganisation is the administrator's on the embedded database.
    QAction *reorg = w.Aktion(QStringLiteral("acDateiDBReorg"));
    EXPECT_EQ(reorg->text(), QStringLiteral("Datenbank reorganisieren"));
    EXPECT_TRUE(reorg->isEnabled());
    // Only one tenant: no tenant menu.
    EXPECT_FALSE(
        TestKit::control<QMenu>(&w, QStringLiteral("mmMandantWechsel"))->menuAction()->isVisible());
    // The database row shows the user logged in; the window logs him out when it goes.
    EXPECT_EQ(AnzahlAngemeldet(DM->Connection(), QStringLiteral("ADMIN"),
                               QStringLiteral("127.0.0.1:9999")),
              1);
    // The window goes first, while its data module still exists, because it writes the logout to
    // the database on the way. Only then is the module replaced by a new one, which opens the file
    // afresh and so reads what was really stored.
    Fenster.reset();
    DM = std::make_unique<TfoDM>();
    // The new data module knows nothing of the settings of the old one, so the folder and the
    // database parameters have to be handed to it before CheckDatenbank() can open the file.
    TRecSystemEinstellungen s;
    s.DBPfad = Ordner();
    GetDBParam(s.DBParam);
    DM->SetSystemEinstellungen(s);
    ASSERT_TRUE(DM->CheckDatenbank(false, true));
    EXPECT_EQ(AnzahlAngemeldet(DM->Connection(), QStringLiteral("ADMIN"),
                               QStringLiteral("127.0.0.1:9999")),
              0);
}

TEST_F(MainWindowTest, EndsWithTheCodeOfTheStepThatRefuses)
{
    // Each row spoils a single step of the start. An empty ini stands for the good settings and an
    // empty marker for no marker file; login is what the login dialog returns and code is the
    // expected end code. With the same code 5 for "Restore", "Repair" and three raw bytes, the
    // marker blocks the start whatever it contains.
    const struct
    {
        const char *why;
        QByteArray ini;
        // The byte arrays with a zero byte inside are given an explicit length, because a plain
        // string literal would be cut off at that byte.
        QByteArray marker;
        int login;
        int code;
    } cases[] = {
        {"login cancelled", {}, {}, -1, 2},
        {"login refused", {}, {}, -3, 2},
        {"restore running", {}, "Restore\r\n", 0, 5},
        {"repair running", {}, "Repair\r\n", 0, 5},
        {"binary marker", {}, QByteArray("\x00\xff\x01", 3), 0, 5},
        {"broken settings file", QByteArray("\xff\xfe[Sys\x00tem\nDB=\x01", 16), {}, 0, 3},
        {"unreachable server", "[System]\nDB=5\nDBServer=127.0.0.1:1\nDBName=nodb\n", {}, 0, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The fixture keeps collecting over the whole loop, so the codes of the round before have
        // to go.
        Endcodes.clear();
        // The placeholder %1 occurs twice and both are replaced by the test's folder: the archive
        // path and the database file in it.
        const QByteArray gut =
            QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n")
                .arg(Ordner())
                .toUtf8();
        SchreibeIni(c.ini.isEmpty() ? gut : c.ini);
        // A marker left by the previous case would stop this one with 5 as well, so it is removed
        // before the decision whether a new one is written.
        QFile::remove(Pfad(QStringLiteral("drovana.Backup")));
        if (!c.marker.isEmpty()) {
            QFile f(Pfad(QStringLiteral("drovana.Backup")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.marker);
        }
        int aufrufe = 0;
        // Stands in for the login dialog: it shows nothing, counts the calls and returns the
        // result given by the case. It is set anew in each round because it refers to that round's
        // counter and case.
        SetLoginDialog(
            [&](tuBenutzer &, tuMandant &, const TRecSystemEinstellungen &, bool, std::uint8_t) {
                ++aufrufe;
                return c.login;
            });
        TfoDROVANAMain &w = Neu();
        EXPECT_EQ(w.FormCreate(), c.code);
        // The code is both returned and reported, and reported just once.
        EXPECT_EQ(Endcodes, QList<int>{c.code});
        // Only the cases with code 2 get as far as the login. Code 5 (marker) and code 3 (settings
        // or server) stop before it, so the user is not asked for a password in vain.
        EXPECT_FALSE(w.StartupComplete());
        // The login runs only when everything before it passed.
        EXPECT_EQ(aufrufe, c.code == 2 ? 1 : 0);
        // The window must be gone before the next round writes new settings and starts again in
        // the same folder.
        Fenster.reset();
    }
    QFile::remove(Pfad(QStringLiteral("drovana.Backup")));
}

TEST_F(MainWindowTest, ASecondWindowOfTheSameInstallationEndsWithFour)
{
    // The first window is built by hand, as the fixture holds only one. The order of declaration
    // matters: the window is declared after the data module it points to and is therefore
    // destroyed before it.
    TfoDM dm1;
    WindowSession ersteSession;
    ersteSession.RecSystemEinstellungen.Unbeaufsichtigt = true;
    TfoDROVANAMain erste(ersteSession, &dm1, Windows);
    // Takes the exit request of the first window without recording it, so that the fixture's end
    // codes hold only what the second window reports.
    erste.OnExitProgramm = [](QWidget *, bool, int) {};
    ASSERT_EQ(erste.FormCreate(), -1);
    // The first window is still alive at this point. The second one finds the installation
    // occupied and refuses with 4, which has to be the only code collected.
    TfoDROVANAMain &zweite = Neu();
    EXPECT_EQ(zweite.FormCreate(), 4);
    EXPECT_EQ(Endcodes, QList<int>{4});
}

TEST_F(MainWindowTest, TraceNeverHoldsTheDatabasePassword)
{
    // The password is written to the settings in its encoded form and has to be decoded for the
    // connection attempt, so the plain text does exist in the program while the trace is being
    // recorded.
    const QString geheim = QStringLiteral("Geh31m-Pa55wort");
    SchreibeIni(QStringLiteral("[System]\nDB=5\nDBServer=127.0.0.1\nDBName=drovana_none\n"
                               "DBBenutzer=drovana_nobody\nDBPasswort=%1\n")
                    .arg(EncodeDBPassword(geheim))
                    .toUtf8());
    QStringList spur;
    // The sink keeps a reference to the local list and is taken out again before the checks, ahead
    // of the end of the list's life.
    DebugOutput::SetSystemSink([&](const QString &line) { spur << line; });
    TfoDROVANAMain &w = Neu();
    const int code = w.FormCreate();
    // Window and data module are destroyed while the sink is still active, so lines written during
    // the shutdown are searched as well.
    Fenster.reset();
    DM.reset();
    DebugOutput::SetSystemSink({});
    EXPECT_EQ(code, 3);
    ASSERT_FALSE(spur.isEmpty());
    // Shows that the trace did print the connection parameters. Without this, the search for the
    // password would also succeed on a trace that never got to them.
    EXPECT_TRUE(
        spur.join(QLatin1Char('\n')).contains(QStringLiteral("DBParam.Benutzer = drovana_nobody")));
    for (const QString &line : spur)
        EXPECT_FALSE(line.contains(geheim)) << line.toStdString();
}

TEST_F(MainWindowTest, CommandsAfterADatabaseLogoutShowMessage403)
{
    // Counts the logins: the first takes place during the start, the second only at the user
    // switch at the end of the test.
    int logins = 0;
    SetLoginDialog(AdminLogin(QStringLiteral("ADMIN"), &logins));
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    TestKit::MessageAnswers meldungen(mrOk);
    QAction *datenbank = w.Aktion(QStringLiteral("mmDateiDatenbank"));
    ASSERT_TRUE(datenbank->isEnabled());
    // Any window a command might open closes again by itself.
    TestKit::ModalCloser schliesser;

    // Still logged in: the re-check after a minute confirms it.
    w.SetLetzteBestaetigung(QDateTime::currentDateTime().addSecs(-61));
    // The confirmation was set back by 61 seconds, just past the minute after which it has to be
    // renewed. The call itself only queues the new check and says yes at once; the processing of
    // events then carries it out.
    EXPECT_TRUE(w.CheckStillLoggedIn());
    QCoreApplication::processEvents();
    // The difference runs from the confirmation to now. It was 61 seconds before; between 0 and 4
    // means that the check has set a fresh time.
    EXPECT_GT(w.LetzteBestaetigung().secsTo(QDateTime::currentDateTime()), -1);
    EXPECT_LT(w.LetzteBestaetigung().secsTo(QDateTime::currentDateTime()), 5);

    // An administrator logs the user out from another workstation.
    AndereVerbindung(Pfad(QStringLiteral("drovana.sqlite")),
                     QStringLiteral("update Benutzer set Aktiv = 0 where Benutzer = 'ADMIN'"));
    // Set back once more, because the check just passed has renewed the time and no new one would
    // be due within the next minute.
    w.SetLetzteBestaetigung(QDateTime::currentDateTime().addSecs(-61));
    EXPECT_TRUE(w.CheckStillLoggedIn()); // the command that notices still runs
    QCoreApplication::processEvents();   // the queued re-check
    // An invalid time is how the window remembers that the login was lost, so no later command can
    // rely on an old confirmation.
    EXPECT_FALSE(w.LetzteBestaetigung().isValid());
    EXPECT_FALSE(w.Angemeldet());

    meldungen.clear();
    datenbank->trigger();
    // trigger() does nothing on a disabled action. Enabling it by hand makes sure that the message
    // comes from the command's own login check and not from a greyed-out menu entry staying
    // silent.
    w.Aktion(QStringLiteral("acDateiLogbuch"))->setEnabled(true);
    w.Aktion(QStringLiteral("acDateiLogbuch"))->trigger();
    // One message for each of the two commands, and neither opened its window instead.
    EXPECT_EQ(meldungen.numbers(), (QList<int>{403, 403}));

    // The "&?" menu still works, and the user switch logs in anew.
    meldungen.clear();
    w.Aktion(QStringLiteral("mmHilfeInfo"))->trigger();
    EXPECT_TRUE(meldungen.texts().isEmpty());
    w.Aktion(QStringLiteral("mmBenutzerWechsel"))->trigger();
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(w.Angemeldet());
    EXPECT_TRUE(w.LetzteBestaetigung().isValid());
    EXPECT_TRUE(meldungen.texts().isEmpty());
    schliesser.stop();
}

TEST_F(MainWindowTest, TenantSwitchReloadsStructureAdministrationBeforeTheRights)
{
    {
        tuMandant m(DM ? DM->Connection() : nullptr);
        Q_UNUSED(m)
    }
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    tuMandant zweiter(DM->Connection());
    zweiter.ClearSatz();
    // Number 2 is the tenant's own number, which the menu entry carries as its data; it is not the
    // ID of the record. InsertSatz() reports its result through GetFehlercode(), where 0 means
    // success.
    zweiter.Rec.Mandant = 2;
    zweiter.Rec.Name = QStringLiteral("Zweigstelle");
    zweiter.InsertSatz();
    ASSERT_EQ(zweiter.GetFehlercode(), 0) << zweiter.GetFehlertext().toStdString();
    tuEinstellungen einstellungen(DM->Connection());
    // The structure administration is switched on for tenant 2 only, so a switch that kept the old
    // tenant's settings would show in the rights.
    TRecEinstellungenSV sv;
    sv.Aktiv = true;
    einstellungen.SetSVEinstellungen(2, sv);

    // The tenant was added after the start, so the menu built then does not know it yet.
    w.BuildMandantWechselMenu();
    ASSERT_TRUE(
        TestKit::control<QMenu>(&w, QStringLiteral("mmMandantWechsel"))->menuAction()->isVisible());
    QStringList eintraege;
    QAction *zwei = nullptr;
    for (QAction *a : TestKit::control<QMenu>(&w, QStringLiteral("mmMandantWechsel"))->actions()) {
        // Separators carry no text worth comparing. The entry of tenant 2 is found by its data and
        // not by its caption, which is checked separately below.
        if (!a->isSeparator())
            eintraege << a->text();
        if (a->data().toInt() == 2)
            zwei = a;
    }
    // Expected are the chooser and the two tenants. It is an ASSERT because the entries 0 to 2 are
    // read next.
    ASSERT_EQ(eintraege.size(), 3);
    EXPECT_EQ(eintraege.at(0), QStringLiteral("Auswahl..."));
    EXPECT_TRUE(eintraege.at(1).startsWith(QStringLiteral("0001 ")));
    EXPECT_EQ(eintraege.at(2), QStringLiteral("0002 Zweigstelle"));
    EXPECT_FALSE(w.RechteKontext().Strukturverwaltung);

    ASSERT_NE(zwei, nullptr);
    zwei->trigger();
    EXPECT_EQ(w.GetMandant()->Rec.Mandant, 2);
    EXPECT_TRUE(zwei->isChecked());
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("laMandant"))->text(),
              QStringLiteral("Mandant <0002> Zweigstelle"));
    // Tenant 2 works with the structure administration: the rights mode holds, and the
    // administrator without the pair (9010, 9930) may not reorganise the database.
    EXPECT_TRUE(w.RechteKontext().Strukturverwaltung);
    // Starts with true, so the check fails if the rights list has no entry for the reorganisation
    // or one that leaves Enabled unset. The value is taken only where the rights really decide
    // about it.
    bool reorg = true;
    for (const TMenuZustand &z : MenuRechte(w.RechteKontext()))
        if (z.Name == QStringLiteral("acDateiDBReorg") && z.Enabled)
            reorg = *z.Enabled;
    EXPECT_FALSE(reorg);
    // The rights list above was worked out by the test itself; this line checks that the window
    // has applied it to the actual menu action, after loading the tenant's structure setting.
    EXPECT_FALSE(w.Aktion(QStringLiteral("acDateiDBReorg"))->isEnabled());
}

// "Auswahl..." of the tenant switch runs the tenant overview as a picker: closed without a
// choice the tenant stays, the tenant taken becomes the working tenant.
TEST_F(MainWindowTest, TenantSelectionSwitchesToTheTenantTaken)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    tuMandant zweiter(DM->Connection());
    zweiter.ClearSatz();
    zweiter.Rec.Mandant = 2;
    zweiter.Rec.Name = QStringLiteral("Zweigstelle");
    zweiter.InsertSatz();
    ASSERT_EQ(zweiter.GetFehlercode(), 0) << zweiter.GetFehlertext().toStdString();
    w.BuildMandantWechselMenu();
    QAction *auswahl = nullptr;
    // The chooser is recognised by data 0, as the tenants carry their own number there. Separators
    // have no data and would read as 0 too, hence the first condition.
    for (QAction *a : TestKit::control<QMenu>(&w, QStringLiteral("mmMandantWechsel"))->actions())
        if (!a->isSeparator() && a->data().toInt() == 0)
            auswahl = a;
    ASSERT_NE(auswahl, nullptr);
    EXPECT_EQ(auswahl->text(), QStringLiteral("Auswahl..."));
    ASSERT_TRUE(auswahl->isEnabled());
    {
        // First pass: the overview is left without a choice, and the working tenant has to remain
        // 1. The helper must exist before the trigger, which returns only after the overview has
        // closed.
        TestKit::ModalAnswer<TfoMandantUebersicht> schliessen(
            [](TfoMandantUebersicht *f) { f->reject(); });
        auswahl->trigger();
        EXPECT_TRUE(schliessen.came());
    }
    EXPECT_EQ(w.GetMandant()->Rec.Mandant, 1);
    bool picker = false;
    QStringList mandanten;
    {
        TestKit::ModalAnswer<TfoMandantUebersicht> nehmen([&](TfoMandantUebersicht *f) {
            auto *grid = TestKit::control<QAbstractItemView>(f, QStringLiteral("dgDaten"));
            // Reads the tenant number of each row and makes the row of tenant 2 the current one,
            // because the take-over button takes the current row.
            for (int r = 0; r < f->dsDaten->rowCount(); ++r) {
                const int mandant = f->dsDaten->Value(r, QStringLiteral("Mandant")).toInt();
                mandanten << QString::number(mandant);
                if (mandant == 2)
                    grid->setCurrentIndex(f->dsDaten->index(r, 1));
            }
            auto *nimm = TestKit::control<QPushButton>(f, QStringLiteral("bbUebernahme"));
            // Read before the click, while the overview is still open. The button's being visible
            // and enabled is what shows that the overview was opened as a picker.
            picker = nimm->isVisible() && nimm->isEnabled();
            QTest::mouseClick(nimm, Qt::LeftButton);
        });
        auswahl->trigger();
        EXPECT_TRUE(nehmen.came());
    }
    EXPECT_TRUE(picker);
    EXPECT_EQ(mandanten, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(w.GetMandant()->Rec.Mandant, 2);
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("laMandant"))->text(),
              QStringLiteral("Mandant <0002> Zweigstelle"));
    // The counter of open modal windows has to be back at 0; a value left over would mean that the
    // main window still believes a window to be open above it.
    EXPECT_EQ(w.ModalCounter(), 0);
}

// A tenant made in the tenant administration is offered by the tenant switch as soon as the
// administration closes.
TEST_F(MainWindowTest, TheTenantAdministrationRebuildsTheTenantSwitch)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    // The same menu object is used before and after the administration, so the rebuild has to
    // change its entries in place and not replace the menu.
    auto *wechsel = TestKit::control<QMenu>(&w, QStringLiteral("mmMandantWechsel"));
    EXPECT_FALSE(wechsel->menuAction()->isVisible()) << "one tenant: nothing to switch to";
    {
        // The record is inserted while the administration is open, in place of a user's typing.
        // The test never calls BuildMandantWechselMenu() itself, so the new entry can only come
        // from the closing of the administration.
        TestKit::ModalAnswer<TfoMandantUebersicht> verwaltung([this](TfoMandantUebersicht *f) {
            tuMandant zweiter(DM->Connection());
            zweiter.ClearSatz();
            zweiter.Rec.Mandant = 2;
            zweiter.Rec.Name = QStringLiteral("Zweigstelle");
            zweiter.InsertSatz();
            f->reject();
        });
        w.Aktion(QStringLiteral("mmExtrasMandanten"))->trigger();
        EXPECT_TRUE(verwaltung.came());
    }
    EXPECT_TRUE(wechsel->menuAction()->isVisible());
    QStringList eintraege;
    for (QAction *a : wechsel->actions())
        if (!a->isSeparator())
            eintraege << a->text();
    EXPECT_TRUE(eintraege.contains(QStringLiteral("0002 Zweigstelle")))
        << eintraege.join('|').toStdString();
    EXPECT_EQ(w.ModalCounter(), 0);
}

TEST_F(MainWindowTest, EntriesOpenTheirWindows)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    QStringList geoeffnet;
    // Closes each modal window as it appears and first notes its class and title, joined by a
    // space. Without it the first trigger would wait for a user.
    TestKit::ModalCloser schliesser(&w, [&](QWidget *m) {
        geoeffnet << QString::fromLatin1(m->metaObject()->className()) + QLatin1Char(' ') +
                         m->windowTitle();
    });
    // The second text is compared with the start of "class title". A bare class name leaves the
    // title open; with a title, as in "TfoLogbuch DRO|VANA Logbuch [01080]", the form number is
    // checked too.
    const struct
    {
        const char *eintrag;
        const char *fenster;
    } cases[] = {
        {"mmEinstellungenSZUeberwachungsarten", "TfoUAUebersicht"},
        {"mmEinstellungenSVVerstosstexte", "TfoTexteUebersicht"},
        {"mmEinstellungenSVParameterTexte", "TfoTexteUebersicht"},
        {"acAnzeigeFKTagesprotokoll", "TfoTagesprotokollFahrer"},
        {"acAnzeigeFKTaetigkeitsProtokoll", "TfoTaetigkeitsprotokollFahrer"},
        {"acAnzeigeFETaetigkeitsProtokoll",
         "TfoTaetigkeitsprotokollFahrzeug DRO|VANA Tätigkeitsprotokoll Fahrzeug [04050]"},
        {"acAnzeigeFKNachtstunden", "TfoNachtstundenprotokollFahrer"},
        {"acAnzeigeFKWochenprotokoll", "TfoWochenprotokollFahrer"},
        {"mmBescheinigungFahrer", "TfoBescheinigungFahrer"},
        {"acAnzeigeFEArchivUebersicht",
         "TfoArchivUebersicht DRO|VANA Archivübersicht Fahrzeuge [04020]"},
        {"acAnzeigeFKArchivUebersicht",
         "TfoArchivUebersicht DRO|VANA Archivübersicht Fahrerkarte [04020]"},
        {"acDatenSerienimport", "TfoSerienimport DRO|VANA "},
        {"mmWhitelistKarten", "TfoWhitelistUebersicht DRO|VANA "},
        {"mmWhitelistFahrzeuge", "TfoWhitelistUebersicht DRO|VANA "},
        {"acDatenFKDatei", "TfoImportFKDatei DRO|VANA Dateiimport Kontrollgerätekarte [02020]"},
        {"acDatenFEDatei", "TfoImportFEDatei DRO|VANA Dateiimport Fahrzeugeinheit [02040]"},
        {"acDatenFE", "TfoImportFE DRO|VANA Auslesen Fahrzeugeinheit [02050]"},
        {"acDatenFKvonFE",
         "TfoImportFKVonFE DRO|VANA Auslesen Kontrollgerätekarte über Fahrzeugeinheit [02030]"},
        {"acAuswertungSDateien", "TfoAuswertungSDateien DRO|VANA Auswertung S-Dateien [03026]"},
        {"acAnzeigeFKAZUPruefung",
         "TfoAZPruefungFahrer DRO|VANA Arbeitszeitprüfung Fahrer [04100]"},
        {"acAnzeigeFKSchaublattUebersicht", "TfoVANCustomSub DRO|VANA Disposition [04044]"},
        {"mmExtrasFeiertage", "TfoFeiertageUebersicht"},
        {"mmSpesenauswertungBrackwell",
         "TfoTagesprotokollFahrerBrackwell DRO|VANA Spesenauswertung [04048]"},
        {"mmFahrerexportKolmar",
         "TfoTagesprotokollFahrerKolmar DRO|VANA Fahrerdatenexport [04049]"},
        {"mmTagesprotokollFahrerTennfeld",
         "TfoTagesprotokollFahrerTENNFELD DRO|VANA Tagesprotokoll Sonstige Zeiten [04300]"},
        {"Fahrzeuge1", "TfoFahrzeugUebersicht DRO|VANA Übersicht Fahrzeuge [03020]"},
        {"acSucheKalibrierungsdaten",
         "TfoRechercheKalibrierungsdaten DRO|VANA Recherche Kalibrierungsdaten [03022]"},
        {"mmEinstellungenStatusKfzBez",
         "TfoKfzStatusUebersicht DRO|VANA Übersicht Statuseingänge Fahrzeug [05085]"},
        {"mmEinstellungenStatusFahrzeuge",
         "TfoKfzStatusEdit DRO|VANA Verwaltung Statuseingänge Fahrzeug [05083]"},
        {"mmExtrasBenutzer", "TfoBenutzerUebersicht DRO|VANA Übersicht Benutzer [05020]"},
        {"mmExtrasMandanten", "TfoMandantUebersicht DRO|VANA Übersicht Mandanten [05030]"},
        {"acDateiLogbuch", "TfoLogbuch DRO|VANA Logbuch [01080]"},
        {"mmDateiDatenbank", "TfoDatenbank DROVANA Datenbank [01090]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.eintrag);
        geoeffnet.clear();
        QAction *a = w.Aktion(QLatin1String(c.eintrag));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        // Exactly one window per entry: 0 would be an entry without effect, 2 a window that opened
        // another one by itself.
        ASSERT_EQ(geoeffnet.size(), 1);
        EXPECT_TRUE(geoeffnet.first().startsWith(QString::fromUtf8(c.fenster)))
            << geoeffnet.first().toStdString();
        EXPECT_EQ(w.ModalCounter(), 0);
    }
    // Hidden in the menu; once shown it opens its window.
    geoeffnet.clear();
    QAction *groesse = w.Aktion(QStringLiteral("mmGetTableSize"));
    ASSERT_NE(groesse, nullptr);
    EXPECT_FALSE(groesse->isVisible());
    groesse->setVisible(true);
    groesse->trigger();
    EXPECT_EQ(geoeffnet,
              QStringList{QStringLiteral("TfoGetTableSize DRO|VANA Tabellengröße ermitteln")});
    schliesser.stop();
}

// The evaluations that count holidays run the holiday administration, which the reports
// register, over themselves from their options menu.
TEST_F(MainWindowTest, EvaluationsOpenTheHolidayAdministrationOverThemselves)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    // Makes a filter that accepts a visible dialog of exactly the given class. Both helpers below
    // wait for a QDialog, and without the filter either of them could answer the wrong one.
    const auto vonKlasse = [](const char *klasse) {
        return [klasse](QDialog *d) {
            return d->isVisible() && QLatin1String(d->metaObject()->className()) == klasse;
        };
    };
    const struct
    {
        const char *eintrag, *klasse;
    } cases[] = {
        {"mmSpesenauswertungBrackwell", "TfoTagesprotokollFahrerBrackwell"},
        {"mmMonatsprotokollFahrerMarvenna", "TfoTagesprotokollFahrerMarvenna"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.eintrag);
        QWidget *auswertung = nullptr, *ueber = nullptr;
        QString titel;
        // The inner window's helper is set up first, although its window appears last. The
        // evaluation's handler triggers the holiday entry and waits there until this helper has
        // rejected the administration; only then does the evaluation close as well.
        TestKit::ModalAnswer<QDialog> verwaltung(
            [&](QDialog *f) {
                titel = f->windowTitle();
                ueber = f->parentWidget();
                f->reject();
            },
            vonKlasse("TfoFeiertageUebersicht"));
        TestKit::ModalAnswer<QDialog> fenster(
            [&](QDialog *f) {
                auswertung = f;
                auto *feiertage = f->findChild<QAction *>(QStringLiteral("mmOptionenFeiertage"));
                // If the entry is missing, nothing is triggered and the evaluation is closed
                // normally. The ASSERT on the administration then reports it, without a crash on a
                // null pointer.
                if (feiertage)
                    feiertage->trigger();
                f->reject();
            },
            vonKlasse(c.klasse));
        QAction *a = w.Aktion(QLatin1String(c.eintrag));
        ASSERT_NE(a, nullptr);
        a->trigger();
        ASSERT_TRUE(fenster.came());
        ASSERT_TRUE(verwaltung.came());
        EXPECT_EQ(titel, QStringLiteral("DRO|VANA Verwaltung Feiertage [05200]"));
        // Compares the addresses only. Both windows may be gone by now, so neither pointer is
        // followed.
        EXPECT_EQ(ueber, auswertung);
        EXPECT_EQ(w.ModalCounter(), 0);
    }
}

/**
 * The main window started on a database with an address (41), two driver cards of tenant 1
 * (5 "Adler", 6 "Berg") and a vehicle (31), for the pickers of the master data.
 */
class PickerTest : public MainWindowTest
{
protected:
    TfoDROVANAMain &MitStammdaten()
    {
        TfoDROVANAMain &w = Neu();
        // An EXPECT, as an ASSERT needs a function without a return value and this one has to
        // return the window.
        EXPECT_EQ(w.FormCreate(), -1);
        // The rows are written after the start, past the program's own connection, so the
        // overviews have to read them from the file when they open.
        const QString datei = Pfad(QStringLiteral("drovana.sqlite"));
        AndereVerbindung(datei, QStringLiteral("insert into ADRESSEN (ID, Mandant, Name, PLZ, "
                                               "Ort) values (41, 1, 'Spedition Berg', '80331', "
                                               "'München')"));
        AndereVerbindung(datei, QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, "
                                               "RegNr, VIN) values (31, 1, 13, 'HH-A 1', "
                                               "'VIN31')"));
        // The ID fills several columns and makes the card numbers predictable: 5 gives 'Adler'
        // with 'K5', and 6 gives 'Berg' with 'K6'. Both have card type 1, the driver cards.
        for (const auto &[id, name] : {std::pair{5, "Adler"}, std::pair{6, "Berg"}})
            AndereVerbindung(datei, QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, "
                                                   "Mitgliedsstaat, PublicKarte, ArchivKarte, "
                                                   "Nachname, NachVorname, Kartennummer, "
                                                   "Identnummer) values (%1, 1, 1, 13, 0, 1, "
                                                   "'%2', '%2', 'K%1', 'K%1')")
                                        .arg(id)
                                        .arg(QString::fromLatin1(name)));
        return w;
    }
    /** Runs a statement on the database of the main window through a connection of its own. */
    void Sql(const QString &sql) { AndereVerbindung(Pfad(QStringLiteral("drovana.sqlite")), sql); }
};

// The windows of other areas pick in the master data by the names it registered: the address
// book over the opening window gives the address taken, the record selection the drivers marked.
TEST_F(PickerTest, OtherAreasPickAnAddressAndDriversInTheMasterDataByName)
{
    TfoDROVANAMain &w = MitStammdaten();
    WindowPreset preset;
    // The opener is the window over which the picker has to appear; the parent noted in the
    // handler is compared with it.
    preset.Opener = &w;

    QWidget *ueber = nullptr;
    {
        TestKit::ModalAnswer<TfoAdressenUebersicht> antwort([&](TfoAdressenUebersicht *f) {
            ueber = f->parentWidget();
            TestKit::control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        });
        // The address overview gives the ID of the record taken as its result. With one address in
        // the table, the current row can only be 41.
        EXPECT_EQ(w.RunWindow(QStringLiteral("foAdressenUebersicht"), preset),
                  std::optional<int>(41));
        EXPECT_TRUE(antwort.came());
    }
    EXPECT_EQ(ueber, &w);

    // The record selection passes IDs as text, framed by semicolons on both sides: ";6;" marks the
    // driver Berg beforehand, and the choice comes back in the same form.
    preset.Mode = 0;
    preset.Selection.Text = QStringLiteral(";6;");
    QString gewaehlt;
    preset.OnChosen = [&gewaehlt](const QString &ids) { gewaehlt = ids; };
    QStringList namen;
    Qt::CheckState berg = Qt::Unchecked;
    {
        TestKit::ModalAnswer<TfoStammsatzauswahl> antwort([&](TfoStammsatzauswahl *f) {
            auto *liste = TestKit::control<QListWidget>(f, QStringLiteral("lbDaten"));
            for (int i = 0; i < liste->count(); ++i)
                namen << liste->item(i)->text();
            // Item 1 is read only if the list has the expected two entries, as item() gives null
            // for a row that does not exist.
            berg = liste->count() == 2 ? liste->item(1)->checkState() : Qt::Unchecked;
            // Clears the preset mark first and then ticks the first driver, Adler. The result must
            // therefore be ";5;" and no longer contain the 6.
            TestKit::control<QPushButton>(f, QStringLiteral("bbAlleAus"))->click();
            liste->item(0)->setCheckState(Qt::Checked);
            TestKit::control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        });
        // Here 1 only says that a selection was taken over; the chosen IDs arrive through
        // OnChosen, unlike with the address overview, whose result is the ID itself.
        EXPECT_EQ(w.RunWindow(QStringLiteral("foStammsatzauswahl"), preset), std::optional<int>(1));
    }
    ASSERT_EQ(namen.size(), 2);
    EXPECT_TRUE(namen[0].contains(QStringLiteral("Adler")) &&
                namen[1].contains(QStringLiteral("Berg")))
        << namen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berg, Qt::Checked) << "the preset's driver is marked";
    EXPECT_EQ(gewaehlt, QStringLiteral(";5;"));
    EXPECT_EQ(w.ModalCounter(), 0);
}

// The telematics windows pick in the overviews of the master data through the host that runs
// them: the assignment window a vehicle and a driver card (in the overview that reads cards),
// the FleetBoard windows a driver card (in the card picker of the selections) and a user. A
// window that no host runs picks nothing.
TEST_F(PickerTest, TelematicsWindowsPickInTheMasterDataOverviewsThroughTheirHost)
{
    TfoDROVANAMain &w = MitStammdaten();
    // A plain window stands in for the telematics windows. What matters is its parent, the main
    // window, which the pickers find as their host through it.
    TfoAbsBasis fenster(w.session(), &w);
    // Takes the current row; a window that stays open (nothing to take) is closed.
    const auto nimm = [](QDialog *f) {
        TestKit::control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
        if (f->isVisible())
            f->reject();
    };
    {
        TestKit::ModalAnswer<TfoFahrzeugUebersicht> antwort(nimm);
        // The picker is a function that is fetched first and then called with the window and the
        // connection. The result is the ID of the only vehicle, 31.
        EXPECT_EQ(AssignmentPickers::VehiclePicker()(fenster, w.Connection()), 31);
        EXPECT_TRUE(antwort.came());
    }
    int kartentyp = 0;
    bool auslesen = false, gelesen = false;
    {
        TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *f) {
            kartentyp = f->Kartentyp();
            auslesen =
                TestKit::control<QPushButton>(f, QStringLiteral("bbKarteAuslesen"))->isVisible();
            nimm(f);
        });
        // The card taken without moving the selection is the first row, Adler with ID 5. The card
        // type and the read button noted in the handler are checked afterwards.
        EXPECT_EQ(AssignmentPickers::DriverCardPicker()(fenster, w.Connection()), 5);
    }
    EXPECT_EQ(kartentyp, 1);
    EXPECT_TRUE(auslesen);
    {
        TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *f) {
            {
                // Set up inside the handler of the overview, since the read window opens only from
                // there. The inner block waits for it to close before the overview is rejected in
                // turn.
                TestKit::ModalAnswer<TfoKarteLesen> lesen([&](TfoKarteLesen *l) {
                    gelesen = l->parentWidget() == f;
                    l->reject();
                });
                TestKit::control<QPushButton>(f, QStringLiteral("bbKarteAuslesen"))->click();
            }
            f->reject();
        });
        WindowPreset preset;
        preset.Mode = 1;
        // A picker that was closed without a choice still ran, so it gives 0. That differs from an
        // empty optional, which would hold no result of a window at all.
        EXPECT_EQ(RunWindowOver(fenster, QStringLiteral("foKartenUebersicht"), preset),
                  std::optional<int>(0));
    }
    EXPECT_TRUE(gelesen) << "the card overview reads a card over itself";
    {
        TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *f) {
            // The flag still holds true from the first card picker, so the false expected below
            // has to come from this window.
            auslesen =
                TestKit::control<QPushButton>(f, QStringLiteral("bbKarteAuslesen"))->isVisible();
            nimm(f);
        });
        const std::function<int()> fahrer = FleetboardPickers::driverPicker(fenster);
        // The factory gives a function object that may be empty, and calling an empty
        // std::function would throw.
        ASSERT_TRUE(bool(fahrer));
        EXPECT_EQ(fahrer(), 5);
    }
    EXPECT_FALSE(auslesen) << "the card picker of the selections reads no card";
    {
        TestKit::ModalAnswer<TfoBenutzerUebersicht> antwort(nimm);
        const FleetboardPickers::UserPicker benutzer = FleetboardPickers::DefaultUserPicker();
        ASSERT_TRUE(bool(benutzer));
        // The user picker gives the login name and not an ID.
        EXPECT_EQ(benutzer(&fenster), QStringLiteral("ADMIN"));
    }
    // This window has no parent and therefore no host to run the overview. The picker gives 0 at
    // once, which is why no helper has to wait for a window here.
    TfoAbsBasis allein(w.session());
    EXPECT_EQ(AssignmentPickers::VehiclePicker()(allein, w.Connection()), 0);
    EXPECT_EQ(w.ModalCounter(), 0);
}

/** Takes the row of the record `id` in a picker overview; a picker without it is closed. */
static void NimmZeile(TfoAbsUebersichtBasis *f, int id)
{
    // Searches by the record's ID, so the callers do not depend on how the overview sorts its
    // rows.
    auto *grid = TestKit::control<QAbstractItemView>(f, QStringLiteral("dgDaten"));
    for (int zeile = 0; zeile < f->dsDaten->rowCount(); ++zeile)
        if (f->dsDaten->Value(zeile, QStringLiteral("ID")).toInt() == id) {
            grid->setCurrentIndex(f->dsDaten->index(zeile, 1));
            TestKit::control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
            // Returns directly after the click: the overview has been accepted by then and must
            // not run on into the failure below.
            return;
        }
    // Reports the missing row and still closes the overview. Left open, it would block the call
    // that is waiting for it, and the test would hang instead of failing.
    ADD_FAILURE() << "no row " << id << " in " << f->objectName().toStdString();
    f->reject();
}

// The choose buttons of the status-file evaluation pick through the host that runs the window:
// the vehicle buttons in the vehicle overview, searching in the column of their list, the
// status buttons in the status text overview; the list of the button selects the chosen record.
TEST_F(PickerTest, StatusFileEvaluationChoosesVehiclesAndStatusTextsInTheOverviews)
{
    TfoDROVANAMain &w = MitStammdaten();
    // The two vehicles get search texts, so each of the three vehicle columns has a distinct value
    // to select by.
    Sql(QStringLiteral("update FAHRZEUGE set Matchcode = 'ANFANG' where "
                       "ID = 31"));
    Sql(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, "
                       "VIN, Matchcode) values (32, 1, 13, 'HH-B 2', "
                       "'VIN32', 'ZULETZT')"));
    // The texts are stored for the language the program currently runs in. Of the three, 902 and
    // 901 are chosen below; the third stays as an entry that must not be selected by mistake.
    for (const auto &[id, bez] :
         {std::pair{901, "Kühlung"}, std::pair{902, "Tür hinten"}, std::pair{903, "Zündung"}})
        Sql(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Sprachcode, "
                           "Kuerzel, StatusBez, KZAktiv) values (%1, %2, "
                           "'S%1', '%3', 1)")
                .arg(id)
                .arg(AktuelleSprachnummer())
                .arg(QString::fromUtf8(bez)));
    // Built directly on the stack and shown without a modal loop, so the test can go on working
    // with it. The main window as parent is the host that runs the overviews.
    TfoAuswertungSDateien f(w.session(), w.Connection(), 0, &w);
    f.Vorbereiten();
    f.show();
    QApplication::processEvents();
    // A range can be chosen only while its box is ticked, so all four are switched on before the
    // buttons are tried.
    for (const char *box : {"cbKennzeichen", "cbFEKennung", "cbSuchfeld", "cbEingangszustand"})
        TestKit::control<QCheckBox>(&f, QString::fromLatin1(box))->setChecked(true);
    // The lower bound gets record 32 and the upper one 31, or 902 and 901 for the status texts. As
    // the two values differ, a button that filled the list of its neighbour would be noticed.
    const struct
    {
        const char *knopf, *liste, *feld;
        const char *suchfeld; // the search field the vehicle overview opens with
        // The ID is used to find the row in the overview, and the last column holds the value that
        // the list's current entry must then show.
        int id;
        const char *wert;
    } cases[] = {
        {"sbRegNrVon", "cbRegNrVon", "RegNr", "Kennzeichen", 32, "HH-B 2"},
        {"sbRegNrBis", "cbRegNrBis", "RegNr", "Kennzeichen", 31, "HH-A 1"},
        {"sbVINVon", "cbVINVon", "VIN", "Fahrzeugkennung", 32, "VIN32"},
        {"sbVINBis", "cbVINBis", "VIN", "Fahrzeugkennung", 31, "VIN31"},
        {"sbMatchcodeVon", "cbMatchcodeVon", "MATCHCODE", "Suchfeld", 32, "ZULETZT"},
        {"sbMatchcodeBis", "cbMatchcodeBis", "MATCHCODE", "Suchfeld", 31, "ANFANG"},
        {"sbEingangszustandVon", "cbEingangszustandVon", "StatusBez", nullptr, 902, "Tür hinten"},
        {"sbEingangszustandBis", "cbEingangszustandBis", "StatusBez", nullptr, 901, "Kühlung"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.knopf);
        auto *knopf = TestKit::control<QToolButton>(&f, QString::fromLatin1(c.knopf));
        EXPECT_TRUE(knopf->isEnabled());
        QString suchfeld;
        bool kam = false;
        // A search field marks the vehicle buttons. The status buttons have none and open another
        // overview class, so each branch needs a helper of its own type.
        if (c.suchfeld) {
            TestKit::ModalAnswer<TfoFahrzeugUebersicht> antwort([&](TfoFahrzeugUebersicht *u) {
                suchfeld = TestKit::control<QLabel>(u, QStringLiteral("laSuchfeld"))->text();
                NimmZeile(u, c.id);
            });
            QTest::mouseClick(knopf, Qt::LeftButton);
            kam = antwort.came();
            EXPECT_EQ(suchfeld, QLatin1String(c.suchfeld));
        } else {
            TestKit::ModalAnswer<TfoKfzStatusUebersicht> antwort(
                [&](TfoKfzStatusUebersicht *u) { NimmZeile(u, c.id); });
            QTest::mouseClick(knopf, Qt::LeftButton);
            kam = antwort.came();
        }
        EXPECT_TRUE(kam);
        auto *liste = TestKit::control<THValComboBox>(&f, QString::fromLatin1(c.liste));
        // The reset state of a list is index -1. The ASSERT keeps the next line from asking for a
        // value at an index that does not exist.
        ASSERT_GE(liste->currentIndex(), 0);
        EXPECT_EQ(
            liste->GetValueAt(QString::fromLatin1(c.feld), liste->currentIndex()).GetAsString(),
            QString::fromUtf8(c.wert));
        EXPECT_EQ(w.ModalCounter(), 0);
    }
    // A picker left without a choice keeps the selection; an unticked range cannot pick.
    auto *von = TestKit::control<THValComboBox>(&f, QStringLiteral("cbRegNrVon"));
    {
        TestKit::ModalAnswer<TfoFahrzeugUebersicht> antwort(
            [](TfoFahrzeugUebersicht *u) { u->reject(); });
        QTest::mouseClick(TestKit::control<QToolButton>(&f, QStringLiteral("sbRegNrVon")),
                          Qt::LeftButton);
        EXPECT_TRUE(antwort.came());
    }
    EXPECT_EQ(von->GetValueAt(QStringLiteral("RegNr"), von->currentIndex()).GetAsString(),
              QStringLiteral("HH-B 2"));
    // Clearing the box locks both buttons of the range, the lower and the upper one.
    TestKit::control<QCheckBox>(&f, QStringLiteral("cbKennzeichen"))->setChecked(false);
    EXPECT_FALSE(TestKit::control<QToolButton>(&f, QStringLiteral("sbRegNrVon"))->isEnabled());
    EXPECT_FALSE(TestKit::control<QToolButton>(&f, QStringLiteral("sbRegNrBis"))->isEnabled());
    // The bounds were changed but nothing has been evaluated since, so the window must still ask
    // for an evaluation.
    EXPECT_TRUE(f.AuswertungNoetig());
}

// The pickers of the archive overview take a card or vehicle from the master-data overview
// into the lower or upper bound or the search entry; the entry is located by name or
// registration.
TEST_F(PickerTest, ArchiveOverviewPicksBoundsAndSearchEntryInTheOverviews)
{
    TfoDROVANAMain &w = MitStammdaten();
    // The overview lists archive vehicles, so the flag is set on the vehicle of the fixture; the
    // second one is inserted with it.
    Sql(QStringLiteral("update FAHRZEUGE set ArchivFahrzeug = 1"));
    Sql(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN, ArchivFahrzeug) "
                       "values (32, 1, 13, 'HH-B 2', 'VIN32', 1)"));
    const struct
    {
        const char *eintrag;
        bool karten;
        int id;           // the record picked
        const char *feld; // of the entry's data
        const char *wert;
    } cases[] = {
        {"acAnzeigeFKArchivUebersicht", true, 6, "Nachname", "Berg"},
        {"acAnzeigeFEArchivUebersicht", false, 32, "RegNr", "HH-B 2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.eintrag);
        QStringList gewaehlt;
        bool suchenVorher = true;
        // Presses a picker button and notes what its list shows afterwards. The list is first set
        // to its first entry, so a selection left from an earlier step cannot pass for the result
        // of this pick.
        const auto waehle = [&](TfoArchivUebersicht *u, const char *knopf, const char *liste) {
            auto *combo = TestKit::control<QComboBox>(u, QString::fromLatin1(liste));
            combo->setCurrentIndex(0);
            // Written against the common base class of the overviews, so the same handler serves
            // cards and vehicles; only the type of the waiting helper differs.
            const auto nimm = [&](TfoAbsUebersichtBasis *o) { NimmZeile(o, c.id); };
            auto *b = TestKit::control<QToolButton>(u, QString::fromLatin1(knopf));
            if (c.karten) {
                TestKit::ModalAnswer<TfoKartenUebersicht> antwort(nimm);
                b->click();
                EXPECT_TRUE(antwort.came()) << knopf;
            } else {
                TestKit::ModalAnswer<TfoFahrzeugUebersicht> antwort(nimm);
                b->click();
                EXPECT_TRUE(antwort.came()) << knopf;
            }
            // The list keeps a map of column names and values for each entry, so the chosen record
            // is compared by a column and not by its formatted caption.
            gewaehlt << combo->currentData().toMap().value(QString::fromLatin1(c.feld)).toString();
        };
        TestKit::ModalAnswer<TfoArchivUebersicht> archiv([&](TfoArchivUebersicht *u) {
            // With the selection switched on, the two bounds can be used. The search entry is
            // tried later, with the selection off and the data displayed.
            TestKit::control<QCheckBox>(u, QStringLiteral("cbAuswahl"))->setChecked(true);
            waehle(u, "sbVon", "cbVon");
            waehle(u, "sbBis", "cbBis");
            // The search entry's picker waits for a display.
            suchenVorher =
                TestKit::control<QToolButton>(u, QStringLiteral("sbAuswahlSuchen"))->isEnabled();
            TestKit::control<QCheckBox>(u, QStringLiteral("cbAuswahl"))->setChecked(false);
            // Displays the data without a restriction, so that the record looked for is among the
            // entries of the search list.
            TestKit::control<QPushButton>(u, QStringLiteral("bbAnzeigen"))->click();
            waehle(u, "sbAuswahlSuchen", "cbSuchen");
            u->close();
        });
        w.Aktion(QLatin1String(c.eintrag))->trigger();
        ASSERT_TRUE(archiv.came());
        EXPECT_FALSE(suchenVorher);
        const QString wert = QString::fromUtf8(c.wert);
        // Lower bound, upper bound and search entry, in the order of the three picks: three times
        // "Berg" in the first case, three times "HH-B 2" in the second.
        EXPECT_EQ(gewaehlt, (QStringList{wert, wert, wert}));
        EXPECT_EQ(w.ModalCounter(), 0);
    }
}

// The lookup buttons of the disposition pick a driver card in the card overview through the
// host that runs the window; the driver list of the button selects it by name or card number.
TEST_F(PickerTest, DispositionLooksUpTheDriverInTheCardOverview)
{
    TfoDROVANAMain &w = MitStammdaten();
    TfoSchaublattUebersicht f(w.session(), w.Connection(), false, &w);
    // Fills the driver lists. It comes before the first access to their entries, as this window is
    // built by hand and not through a menu entry.
    f.FuelleAuswahl();
    f.show();
    QApplication::processEvents();
    auto *name = TestKit::control<QToolButton>(&f, QStringLiteral("sbNameVon"));
    auto *nummer = TestKit::control<QToolButton>(&f, QStringLiteral("sbKartenNrVon"));
    const struct
    {
        const char *radio;
        // The button that goes with the ticked radio button, and the one that has to be locked
        // meanwhile.
        QToolButton *knopf, *aus;
        const char *liste;
        int spalte; // of the list entry's data: 1 surname, 3 card number
        const char *wert;
    } cases[] = {
        {"cbName", name, nummer, "cbNameVon", 1, "Berg"},
        {"cbKartenNr", nummer, name, "cbKartenNrVon", 3, "K6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.radio);
        TestKit::control<QRadioButton>(&f, QString::fromLatin1(c.radio))->setChecked(true);
        EXPECT_TRUE(c.knopf->isEnabled());
        EXPECT_FALSE(c.aus->isEnabled());
        auto *liste = TestKit::control<QComboBox>(&f, QString::fromLatin1(c.liste));
        // Starts from the first entry, so that the driver with ID 6 can only have been selected by
        // the picker.
        liste->setCurrentIndex(0);
        int kartentyp = 0;
        {
            TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *u) {
                kartentyp = u->Kartentyp();
                NimmZeile(u, 6);
            });
            QTest::mouseClick(c.knopf, Qt::LeftButton);
            EXPECT_TRUE(antwort.came());
        }
        EXPECT_EQ(kartentyp, 1) << "driver cards";
        const QVariantList eintrag = liste->currentData().toList();
        // The entry's data is a list with the ID at position 0. value() gives an empty value when
        // a position is missing, so an entry without data fails the comparison and does not crash.
        EXPECT_EQ(eintrag.value(0).toInt(), 6);
        EXPECT_EQ(eintrag.value(c.spalte).toString(), QLatin1String(c.wert));
        EXPECT_EQ(w.ModalCounter(), 0);
    }
}

// The choosers of the whitelist entry pick through the host that runs the window: the tenant
// in the tenant overview, the driver card in the card overview and the vehicle in the vehicle
// overview; what they read fills the entry. "&Karte auslesen" opens the card-read window in
// take-over mode.
TEST_F(PickerTest, WhitelistEntryChoosesTenantCardAndVehicleInTheOverviews)
{
    TfoDROVANAMain &w = MitStammdaten();
    // The record's ID 77 and the tenant's number 2 differ on purpose. The overview is searched by
    // the ID, while the entry has to show the number, so a mix-up of the two would be seen.
    Sql(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (77, "
                       "2, 'Spedition Süd')"));
    // 29000 is 25 May 1979.
    Sql(QStringLiteral("update KARTEN set Vorname = 'Anna', GebDatum = 29000, "
                       "Ausgeber = 'KBA' where ID = 6"));
    const auto text = [](QWidget *f, const char *name) {
        return TestKit::control<QLineEdit>(f, QString::fromLatin1(name))->text();
    };
    QStringList karte, fahrzeug;
    QString mandant, mandantName;
    int kartentyp = 0;
    bool lesenUeber = false;
    QStringList lesenKnopf;
    int lesenMandant = 0;
    // Closing the changed entry unsaved: "(027) Eingaben verwerfen?" is answered Yes.
    TestKit::MessageAnswers meldungen(mrYes);
    // The entry is run by Execute() and not from a menu. Area 0 is the card whitelist and area 1,
    // used further down, the vehicle whitelist.
    TfoEditWhitelist e(w.session(), &w, w.Connection());
    e.SetBereich(0);
    e.SetModus(smNew);
    {
        // Everything up to the final reject() takes place while Execute() is waiting. Each chooser
        // gets a helper in a block of its own, so it has been answered before the next button is
        // pressed.
        TestKit::ModalAnswer<TfoEditWhitelist> fenster([&](TfoEditWhitelist *f) {
            {
                TestKit::ModalAnswer<TfoMandantUebersicht> antwort(
                    [](TfoMandantUebersicht *u) { NimmZeile(u, 77); });
                QTest::mouseClick(
                    TestKit::control<QPushButton>(f, QStringLiteral("bbMandantSuchen")),
                    Qt::LeftButton);
                EXPECT_TRUE(antwort.came());
            }
            // Noted right after the tenant was chosen, because the card picked later replaces the
            // tenant again.
            mandant = text(f, "edMandant");
            mandantName = text(f, "edMandantName");
            {
                TestKit::ModalAnswer<TfoKarteLesen> lesen([&](TfoKarteLesen *l) {
                    auto *knopf = TestKit::control<QPushButton>(l, QStringLiteral("bbUebernahme"));
                    // The state of the read window is copied into locals while it exists: its
                    // parent, the caption and hint of the take-over button, and the tenant it
                    // works for.
                    lesenUeber = l->parentWidget() == f;
                    lesenKnopf = {knopf->text(), knopf->toolTip()};
                    lesenMandant = l->Logik().Mandant;
                    l->reject();
                });
                QTest::mouseClick(
                    TestKit::control<QPushButton>(f, QStringLiteral("bbKarteAuslesen")),
                    Qt::LeftButton);
                EXPECT_TRUE(lesen.came());
            }
            {
                TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *u) {
                    kartentyp = u->Kartentyp();
                    NimmZeile(u, 6);
                });
                QTest::mouseClick(
                    TestKit::control<QPushButton>(f, QStringLiteral("bbFahrerSuchen")),
                    Qt::LeftButton);
                EXPECT_TRUE(antwort.came());
            }
            // The tenant is read as the last field: it was 2 after the first chooser and has to be
            // 1 now, as the chosen card belongs to tenant 1.
            for (const char *feld :
                 {"edKartenNr", "edNachname", "edVorname", "edGebDatum", "edAusgeber", "edMandant"})
                karte << text(f, feld);
            // Only a complete entry may be saved, so the enabled button shows that the pickers
            // filled the required fields.
            EXPECT_TRUE(TestKit::control<QPushButton>(f, QStringLiteral("bbAktion"))->isEnabled());
            f->reject();
        });
        e.Execute(0);
        EXPECT_TRUE(fenster.came());
    }
    EXPECT_EQ(mandant, QStringLiteral("2"));
    EXPECT_EQ(mandantName.trimmed(), QStringLiteral("Spedition Süd"));
    // "&Karte auslesen" reads for the tenant shown and hands the card over.
    EXPECT_TRUE(lesenUeber);
    EXPECT_EQ(lesenKnopf, (QStringList{"&Übernehmen", "Kartennummer übernehmen"}));
    EXPECT_EQ(lesenMandant, 2);
    EXPECT_EQ(kartentyp, 1) << "driver cards";
    // The stored number 29000 appears as a date here, and the card number comes from the ID, 'K6'.
    EXPECT_EQ(karte, (QStringList{"K6", "Berg", "Anna", "25.05.1979", "KBA", "1"}));

    TfoEditWhitelist v(w.session(), &w, w.Connection());
    v.SetBereich(1);
    v.SetModus(smNew);
    {
        TestKit::ModalAnswer<TfoEditWhitelist> fenster([&](TfoEditWhitelist *f) {
            // Puts a tenant in by hand that is not the vehicle's. The choice of the vehicle has to
            // overwrite it with 1, just as the card did above.
            f->findChild<QLineEdit *>(QStringLiteral("edMandant"))->setText(QStringLiteral("2"));
            TestKit::ModalAnswer<TfoFahrzeugUebersicht> antwort(
                [](TfoFahrzeugUebersicht *u) { NimmZeile(u, 31); });
            QTest::mouseClick(TestKit::control<QPushButton>(f, QStringLiteral("bbFahrzeugSuchen")),
                              Qt::LeftButton);
            EXPECT_TRUE(antwort.came());
            for (const char *feld : {"edKfzNr", "edKfzVIN", "edMandant"})
                fahrzeug << text(f, feld);
            f->reject();
        });
        v.Execute(0);
        EXPECT_TRUE(fenster.came());
    }
    EXPECT_EQ(fahrzeug, (QStringList{"HH-A 1", "VIN31", "1"}));
    EXPECT_EQ(w.ModalCounter(), 0);
}

// "Kartenleser einstellen" of the card-read window opens the settings of the host on their card
// reader page; once a reader is configured there, the card can be read.
TEST_F(PickerTest, CardReadWindowSetsUpTheReaderInTheSettings)
{
    TfoDROVANAMain &w = MitStammdaten();
    tuEinstellungen einstellungen(w.Connection());
    // Starts without a configured reader, so that the read button is locked at first whatever the
    // settings held.
    einstellungen.SetLeserEinstellungen({});
    TfoAbsBasis fenster(w.session(), &w);
    // Preset against the expectation: reading must be off before and on after the settings, and a
    // handler that never ran would leave both values wrong.
    bool vorher = true, nachher = false, knopf = false;
    QString seite;
    {
        // Three windows lie on top of each other: the card overview, the read window and the
        // settings. Each handler opens the next one and waits for it, so they close from the
        // inside out.
        TestKit::ModalAnswer<TfoKartenUebersicht> uebersicht([&](TfoKartenUebersicht *u) {
            TestKit::ModalAnswer<TfoKarteLesen> lesen([&](TfoKarteLesen *l) {
                auto *einstellen =
                    TestKit::control<QPushButton>(l, QStringLiteral("bbLeserpruefen"));
                auto *auslesen = TestKit::control<QPushButton>(l, QStringLiteral("bbAuslesen"));
                knopf = einstellen->isEnabled();
                vorher = auslesen->isEnabled();
                {
                    TestKit::ModalAnswer<TfoEditEinstellungen> dialog([&](TfoEditEinstellungen *d) {
                        // The page is compared by its object name and has to be open already when
                        // the dialog appears; the test does not switch to it.
                        seite = TestKit::control<QTabWidget>(d, QStringLiteral("rcEinstellungen"))
                                    ->currentWidget()
                                    ->objectName();
                        // What the user configures on that page.
                        tuEinstellungen(w.Connection())
                            .SetLeserEinstellungen({QStringLiteral("Virtual PCD 00 00")});
                        // The dialog is rejected, as the reader list was written to the database
                        // directly. The read window therefore has to read the settings again when
                        // the dialog closes, whatever its result is.
                        d->reject();
                    });
                    QTest::mouseClick(einstellen, Qt::LeftButton);
                    EXPECT_TRUE(dialog.came());
                }
                // Read in the still open read window: the button must have been unlocked without
                // closing and reopening it.
                nachher = auslesen->isEnabled();
                l->reject();
            });
            TestKit::control<QPushButton>(u, QStringLiteral("bbKarteAuslesen"))->click();
            EXPECT_TRUE(lesen.came());
            u->reject();
        });
        WindowPreset preset;
        preset.Mode = 1;
        RunWindowOver(fenster, QStringLiteral("foKartenUebersicht"), preset);
        EXPECT_TRUE(uebersicht.came());
    }
    // Takes the reader out of the settings again before the results are checked.
    einstellungen.SetLeserEinstellungen({});
    EXPECT_TRUE(knopf);
    EXPECT_FALSE(vorher) << "no reader configured";
    EXPECT_EQ(seite, QStringLiteral("rsKartenleser"));
    EXPECT_TRUE(nachher);
    EXPECT_EQ(w.ModalCounter(), 0);
}

// "Eingabegeräte verwalten" lists the data sources of the database, ordered by their
// identification, with their creator and their last access.
TEST_F(MainWindowTest, InputDevicesEntryListsTheDataSources)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    // Inserted in the reverse of the expected order: TERM0002 comes first here and second in the
    // overview, so the sorting is really tested. The access time is a day number with a fraction,
    // and 45418 + 10.25 / 24 is 6 May 2024, 10:15.
    const struct
    {
        const char *ident, *name;
        int typ, modul;
        const char *ersteller, *version;
        double zugriff;
    } quellen[] = {
        {"TERM0002", "Download-Terminal Halle", 2, 1, "Terminaldienst", "2.4", 45418 + 10.25 / 24},
        {"KL000001", "Kartenleser Büro", 1, 3, "Drovana", "3.1", 45419 + 8.5 / 24},
    };
    for (const auto &q : quellen) {
        tuDatenquellen d(w.Connection());
        // The values are assigned by position and have to follow the order of the fields in the
        // record.
        d.Rec = {
            QString::fromLatin1(q.ident),     QString::fromUtf8(q.name),      q.typ,    q.modul,
            QString::fromLatin1(q.ersteller), QString::fromLatin1(q.version), q.zugriff};
        d.InsertSatz();
        ASSERT_EQ(d.GetFehlercode(), 0) << d.GetFehlertext().toStdString();
    }
    QAction *eintrag = w.Aktion(QStringLiteral("mmExtrasDatenquellen"));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), QStringLiteral("Eingabegeräte verwalten"));
    ASSERT_TRUE(eintrag->isEnabled());
    QString titel;
    QList<QStringList> zeilen;
    QStringList titelzeile;
    {
        TestKit::ModalAnswer<TfoDatenquellenUebersicht> antwort([&](TfoDatenquellenUebersicht *u) {
            titel = u->windowTitle();
            auto *grid = TestKit::control<QAbstractItemView>(u, QStringLiteral("dgDaten"));
            // Hidden columns, which the user does not see, are left out. Should the grid be no
            // table view, the cast gives null and all columns count.
            auto *tabelle = qobject_cast<QTableView *>(grid);
            for (int r = 0; r < u->dsDaten->rowCount(); ++r) {
                QStringList zeile;
                for (int c = 0; c < u->dsDaten->columnCount(); ++c)
                    if (!tabelle || !tabelle->isColumnHidden(c))
                        zeile << u->dsDaten->index(r, c).data().toString();
                zeilen << zeile;
            }
            // The same filter as for the rows, so that the captions and the values stay in step.
            for (int c = 0; c < u->dsDaten->columnCount(); ++c)
                if (!tabelle || !tabelle->isColumnHidden(c))
                    titelzeile
                        << u->dsDaten->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            u->reject();
        });
        eintrag->trigger();
        EXPECT_TRUE(antwort.came());
    }
    EXPECT_EQ(titel, QStringLiteral("DRO|VANA Übersicht Eingabegeräte [03070]"));
    EXPECT_EQ(titelzeile, (QStringList{"Identifikation", "Name", "Typ", "Modul", "Ersteller",
                                       "Version des Erstellers", "Letzter Zugriff"}));
    EXPECT_EQ(zeilen, (QList<QStringList>{{"KL000001", "Kartenleser Büro", "1", "3", "Drovana",
                                           "3.1", "07.05.2024 08:30"},
                                          {"TERM0002", "Download-Terminal Halle", "2", "1",
                                           "Terminaldienst", "2.4", "06.05.2024 10:15"}}));
    EXPECT_EQ(w.ModalCounter(), 0);
    // The entry must be usable again once its window has closed.
    EXPECT_TRUE(eintrag->isEnabled());
}

// What an area registers is reachable: its entry is in the main window's menus and, where the
// rights show it to the administrator, enabled.
// A start-page entry opens from its text as from its button; the text of an entry whose button
// is disabled opens nothing.
TEST_F(MainWindowTest, StartPageEntriesOpenFromTheirText)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    QStringList geoeffnet;
    // The window has to be visible for the simulated mouse clicks to reach its labels.
    w.show();
    QApplication::processEvents();
    TestKit::ModalCloser schliesser(&w, [&](QWidget *m) { geoeffnet << m->windowTitle(); });
    // An empty list of windows means that the click must not open anything.
    const struct
    {
        const char *text;
        QStringList fenster;
    } cases[] = {
        {"laFEArchiv", {QStringLiteral("DRO|VANA Archivübersicht Fahrzeuge [04020]")}},
        {"laFKArchiv", {QStringLiteral("DRO|VANA Archivübersicht Fahrerkarte [04020]")}},
        {"laFETaetigkeitsprotokoll",
         {QStringLiteral("DRO|VANA Tätigkeitsprotokoll Fahrzeug [04050]")}},
        // Without the tenant's FleetBoard flag its takeover stays disabled.
        {"laTelematikUebernahme", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        geoeffnet.clear();
        auto *label = TestKit::control<QLabel>(&w, QString::fromLatin1(c.text));
        // Clicks near the left edge at half height, where the text begins, and not in the centre
        // of the label, which QTest would use by default.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
        EXPECT_EQ(geoeffnet, c.fenster);
        EXPECT_EQ(w.ModalCounter(), 0);
    }
    schliesser.stop();
}

TEST_F(MainWindowTest, EveryRegisteredWindowHasAnEnabledEntry)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    // With no registered window the loop below would check nothing and the test would pass.
    ASSERT_FALSE(Windows.Actions().isEmpty());
    // Held card and vehicle-unit data not yet archived: the entries that work on held data
    // ("Speichern") are enabled as well.
    w.GetDTGDaten()->StatusFK.Geladen = true;
    w.GetDTGDaten()->StatusFE.Geladen = true;
    // The flags above are plain data; the window recalculates the state of its actions only when
    // this is called.
    w.UpdateActionStates();
    for (const QString &name : Windows.Actions()) {
        SCOPED_TRACE(name.toStdString());
        QAction *a = w.Aktion(name);
        ASSERT_NE(a, nullptr);
        // A disabled entry is accepted only if it is hidden as well. What the administrator can
        // see, he must be able to use.
        EXPECT_TRUE(a->isEnabled() || !a->isVisible());
    }
}

// The vehicle menu's day protocol and speed entries open their windows over the archived
// data, with or without a held download; a held download's own speed data open from its file
// view.
TEST_F(MainWindowTest, VehicleEntriesOpenTheArchivedVehicleProtocols)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    const struct
    {
        const char *aktion, *titel;
    } eintraege[] = {
        {"acAnzeigeFETagesprotokoll", "DRO|VANA Tagesprotokoll Fahrzeug [04060]"},
        {"acAnzeigeFEGeschwindigkeitsdaten",
         "DRO|VANA Anzeige Geschwindigkeitsdaten Fahrzeug [04080]"},
    };
    // Gives the window's own object, not a copy, so the flag set below is the one its actions look
    // at.
    TDTGDaten *daten = w.GetDTGDaten();
    for (const auto &e : eintraege) {
        SCOPED_TRACE(e.aktion);
        TestKit::ModalCloser schliesser(&w);
        QAction *a = w.Aktion(QString::fromLatin1(e.aktion));
        ASSERT_NE(a, nullptr);
        // Triggered twice, first without and then with a held download. The flag is cleared again,
        // so the second entry starts from the same state.
        a->trigger();
        daten->StatusFE.Geladen = true;
        a->trigger();
        daten->StatusFE.Geladen = false;
        schliesser.stop();
        // The same title twice: the held download must neither block the entry nor lead to another
        // window.
        EXPECT_EQ(schliesser.titles(), QStringList(2, QString::fromUtf8(e.titel)));
        EXPECT_EQ(w.ModalCounter(), 0);
    }
}

// "Speichern" hands held data that are not yet archived to the archiving dialog, where the
// user starts the archiving; from the menu and from the tool bar alike.
TEST_F(MainWindowTest, SaveOpensTheArchivingDialogForHeldUnarchivedData)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    QStringList dialoge;
    bool startBereit = false;
    // Starts with true, as false is expected. It turns false only if the dialog really appeared
    // and had not begun by itself.
    bool gestartet = true;
    TestKit::ModalCloser schliesser(&w, [&](QWidget *m) {
        // Notes the class of each window and, for the archiving dialog, whether it is ready and
        // whether it has already given a sound, which counts as started. Both are read before the
        // dialog is closed.
        dialoge << QString::fromLatin1(m->metaObject()->className());
        if (auto *d = qobject_cast<TfoDatenArchivierung *>(m)) {
            startBereit = TestKit::control<QPushButton>(d, QStringLiteral("bbStart"))->isEnabled();
            gestartet = d->Stempeltoene() > 0;
        }
    });
    QAction *speichern = w.Aktion(QStringLiteral("acSpeichern"));
    ASSERT_NE(speichern, nullptr);
    ASSERT_TRUE(
        TestKit::control<QToolBar>(&w, QStringLiteral("ToolBar1"))->actions().contains(speichern));
    EXPECT_FALSE(speichern->isEnabled()) << "nothing is held";

    TDTGDaten *daten = w.GetDTGDaten();
    // Loads a real vehicle-unit file, so the dialog has something to archive. Loading alone does
    // not mark the data as held, so the flag is set by hand and the actions are refreshed after
    // it.
    ASSERT_TRUE(daten->DTCO->LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
    daten->StatusFE.Geladen = true;
    w.UpdateActionStates();
    ASSERT_TRUE(speichern->isEnabled());
    {
        // Closing the dialog with the data still unarchived asks whether to drop them: "Ja".
        TestKit::MessageAnswers antworten(mrYes);
        speichern->trigger();
        // Exactly one question, message 8, appears as the closer shuts the dialog over unsaved
        // data.
        EXPECT_EQ(antworten.numbers(), QList<int>{8});
    }
    ASSERT_EQ(dialoge, QStringList{QStringLiteral("TfoDatenArchivierung")});
    EXPECT_TRUE(startBereit);
    EXPECT_FALSE(gestartet) << "the user starts the archiving in the dialog";
    EXPECT_EQ(w.ModalCounter(), 0);

    // Archived data are not saved again.
    daten->StatusFE.Archiviert = true;
    // The data are still held but now count as archived, and that is enough to lock the entry
    // again.
    w.UpdateActionStates();
    EXPECT_FALSE(speichern->isEnabled());
    dialoge.clear();
    // Goes past the locked action and asks for the window by name. The request counts as handled,
    // yet no dialog may appear, so the command itself checks the state too.
    EXPECT_TRUE(w.OpenWindow(QStringLiteral("acSpeichern"), {}));
    EXPECT_TRUE(dialoge.isEmpty());
    schliesser.stop();
}

// The archive overview opens the activity protocol through the main window: with the preset
// card and day as the selection, the user's saved values not restored, and nothing read.
TEST_F(MainWindowTest, ArchiveOverviewOpensThePresetActivityProtocol)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    bool geoeffnet = false;
    QStringList protokoll;
    QTimer schliesser;
    // Looks for the topmost modal window every 50 ms, because here one window opens over another
    // and each needs a different treatment.
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        // Copies six values as text while the protocol is open: the preset's ID and first day,
        // whether saved properties are loaded, the ticks for card number and date, and the edit
        // mode.
        if (auto *p = qobject_cast<TfoTaetigkeitsprotokollFahrer *>(m)) {
            protokoll
                << QString::number(p->Vorgabe().ID) << QString::number(p->Vorgabe().DatumVon)
                << QString::number(p->LoadPropertiesAktiv)
                << QString::number(
                       TestKit::control<QCheckBox>(p, QStringLiteral("cbKartenNr"))->isChecked())
                << QString::number(
                       TestKit::control<QCheckBox>(p, QStringLiteral("cbDatum"))->isChecked())
                << QString::number(p->EditMode());
            p->close();
        } else if (auto *u = qobject_cast<TfoArchivUebersicht *>(m); u && !geoeffnet) {
            // The overview is the active window for several ticks, so the flag makes sure that its
            // steps are queued only once.
            geoeffnet = true;
            // Outside this slot: a timer does not fire again while its slot runs.
            QTimer::singleShot(0, u, [u] {
                ASSERT_TRUE(u->Inputs().OnTaetigkeitsprotokoll != nullptr);
                TRecVorgabenListenauswahl v;
                v.ID = 7;
                v.DatumVon = v.DatumBis = 45418; // 6 May 2024
                // Calls the function through which the main window offers the protocol. It returns
                // when the timer above has closed the protocol, and only then is the overview
                // closed.
                u->Inputs().OnTaetigkeitsprotokoll(v, false);
                u->close();
            });
        } else if (m && m != &w) {
            // Any other modal window would keep the test waiting forever, so it is closed unseen.
            m->close();
        }
    });
    schliesser.start(50);
    w.Aktion(QStringLiteral("acAnzeigeFKArchivUebersicht"))->trigger();
    schliesser.stop();
    EXPECT_TRUE(geoeffnet);
    // Read in the order noted above: ID 7, day 45418, no saved values loaded, both selection boxes
    // ticked and edit mode 0.
    EXPECT_EQ(protokoll,
              (QStringList{QStringLiteral("7"), QStringLiteral("45418"), QStringLiteral("0"),
                           QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(w.ModalCounter(), 0);
}

TEST_F(MainWindowTest, ClosingOffersABackupOnlyToAnAdministratorAfterAChange)
{
    // The expected message numbers are listed per case. The answer is No unless a case sets it,
    // and the last flag locks the backup entry. Only an administrator whose database has changed
    // is asked, so the unchanged database and the user SYS001 expect an empty list.
    const struct
    {
        const char *benutzer;
        bool geaendert;
        QList<int> fragen;
        int antwort = mrNo;
        bool sicherungAus = false;
    } cases[] = {
        {"ADMIN", true, {239}},
        // "Ja" opens the backup window.
        {"ADMIN", true, {239}, mrYes},
        // "Ja" without a backup to run says so: it never ends silently without one.
        {"ADMIN", true, {239, 101}, mrYes, true},
        {"ADMIN", false, {}},
        {"SYS001", true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.benutzer) + (c.geaendert ? " changed" : " unchanged") +
                     (c.antwort == mrYes ? " yes" : "") + (c.sicherungAus ? " no backup" : ""));
        SetLoginDialog(AdminLogin(QLatin1String(c.benutzer)));
        TfoDROVANAMain &w = Neu(false);
        ASSERT_EQ(w.FormCreate(), -1);
        TestKit::MessageAnswers fragen(c.antwort);
        if (c.geaendert) {
            // No data are written. Setting the file's time two minutes ahead makes it newer than
            // anything the start could have noted, even on a file system with coarse times, and
            // that is what counts as a change.
            QFile datei(Pfad(QStringLiteral("drovana.sqlite")));
            ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
            ASSERT_TRUE(datei.setFileTime(QDateTime::currentDateTime().addSecs(120),
                                          QFileDevice::FileModificationTime));
        }
        if (c.sicherungAus)
            w.Aktion(QStringLiteral("acDateiDatensicherung"))->setEnabled(false);
        w.show();
        // Closes the backup window that "Yes" opens. Without it close() would not return.
        TestKit::ModalCloser schliesser(&w);
        EXPECT_TRUE(w.close());
        schliesser.stop();
        EXPECT_EQ(fragen.numbers(), c.fragen);
        const bool sicherungOffen =
            schliesser.titles().join(QLatin1Char('|')).contains(QStringLiteral("[01030]"));
        // The backup window is known by its form number in the title. It must appear for the
        // answer Yes, unless the backup entry is locked.
        EXPECT_EQ(sicherungOffen, c.antwort == mrYes && !c.sicherungAus);
        if (c.fragen.contains(101)) {
            THvbQuery q;
            // The connection is still usable here, because closing the window does not destroy the
            // data module. The message text itself is searched for in the logbook.
            q.SetConnection(DM->Connection());
            q.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM LOGBUCH WHERE Meldung = :M"));
            q.ParamByName(QStringLiteral("M")).SetAsString(MessageText(101));
            ASSERT_TRUE(q.Open());
            EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1) << "and the logbook";
        }
        Fenster.reset();
    }
}

TEST_F(MainWindowTest, ANewDatabaseGivesTheAdministratorAOneTimePassword)
{
    // A first start in an empty folder: the database selection is confirmed and the database
    // made; its creator is told the administrator's one-time password.
    ASSERT_TRUE(QFile::remove(Pfad(QStringLiteral("drovana.sqlite"))));
    DatabaseWindows windows;
    // Confirms the database selection without showing a window and without changing the settings,
    // so the start goes on to create the missing file.
    windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(windows));
    TestKit::MessageAnswers meldungen(mrOk);
    QStringList spur;
    // Records the trace of the whole start, so that the password shown to the user can be searched
    // for in it afterwards.
    DebugOutput::SetSystemSink([&](const QString &line) { spur << line; });
    TfoDROVANAMain &w = Neu(false);
    const int code = w.FormCreate();
    DebugOutput::SetSystemSink({});
    SetDatabaseWindows({});
    EXPECT_EQ(code, -1);
    ASSERT_EQ(meldungen.texts().size(), 1);
    // The text of the message is the only source of the password for the test. The group captures
    // the word up to the next space.
    const QRegularExpression muster(
        QStringLiteral("Einmal-Kennwort (\\S+) an und legt dann sein Kennwort fest"));
    const QRegularExpressionMatch treffer = muster.match(meldungen.texts().first());
    ASSERT_TRUE(treffer.hasMatch()) << meldungen.texts().first().toStdString();
    const QString einmal = treffer.captured(1);
    // Also guards the search below: an empty string is contained in every line, and a very short
    // one could match by chance.
    EXPECT_GE(einmal.size(), 8);
    for (const QString &line : spur)
        EXPECT_FALSE(line.contains(einmal)) << line.toStdString();

    // A second start on the same database gives none.
    Fenster.reset();
    // The first window is gone by now, as a second one beside it would end with 4. The texts of
    // the first start are cleared, so any message counted below belongs to the second.
    meldungen.clear();
    TfoDROVANAMain &w2 = Neu(false);
    EXPECT_EQ(w2.FormCreate(), -1);
    EXPECT_TRUE(meldungen.texts().isEmpty());
}

// A first start whose settings name no database kind: the start-up's selection sets the database
// up, and the one-time password comes only when the start made it, not for a database that the
// user chose and that exists already.
TEST_F(MainWindowTest, ADatabaseChosenAtStartUpGivesAOneTimePasswordOnlyWhenMade)
{
    const QString elsewhere = Pfad(QStringLiteral("vorhanden/drovana.sqlite"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).path()));
    // Moves the ready database to a subfolder. The folder itself then has none, so the same file
    // serves as the existing database of the first case, and its old place is free for the new one
    // of the second.
    ASSERT_TRUE(QFile::rename(Pfad(QStringLiteral("drovana.sqlite")), elsewhere));
    const struct
    {
        const char *why;
        QString chosen;
        bool password;
    } cases[] = {{"existing database", elsewhere, false},
                 {"new database", Pfad(QStringLiteral("drovana.sqlite")), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The settings name only the folder and no database kind. They are written anew for each
        // case, because the start saves the choice made in the case before.
        SchreibeIni(QStringLiteral("[System]\nDBPfad=%1\nShowIntro=0\n").arg(Ordner()).toUtf8());
        int shown = 0;
        DatabaseWindows windows;
        // Stands in for the user at the selection window: it saves an embedded database with the
        // file of the case and the folder around it as the archive, and counts how often it was
        // asked.
        windows.selectDatabase = [&](const TRecSystemEinstellungen &, const QString &) {
            ++shown;
            DatabaseChoice choice;
            choice.kind = HvbDBTy::DBKindEmbedded;
            choice.databaseFile = c.chosen;
            choice.archive = QFileInfo(c.chosen).path();
            TRecDBParam param;
            SaveDatabaseChoice(choice, param);
            return true;
        };
        SetDatabaseWindows(std::move(windows));
        TestKit::MessageAnswers meldungen(mrOk);
        TfoDROVANAMain &w = Neu(false);
        const int code = w.FormCreate();
        SetDatabaseWindows({});
        EXPECT_EQ(code, -1);
        // Asked once and no more: after the choice the start has to continue with it instead of
        // offering the selection again.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(w.RecSystemEinstellungen.DBParam.Datenbank, c.chosen);
        // All messages are searched, as the text may stand in any of them. The password has to be
        // announced exactly where the case expects the file to be made.
        const bool password =
            meldungen.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Einmal-Kennwort"));
        EXPECT_EQ(password, c.password) << meldungen.texts().join(QLatin1Char('\n')).toStdString();
        Fenster.reset();
        // The data module goes too, so that the next case does not begin with a connection to the
        // database chosen here.
        DM.reset();
    }
}

// The one-time password shown in the program's own message dialog: the dialog traces the texts
// it shows, but the password never reaches the trace.
TEST_F(MainWindowTest, TheOneTimePasswordShownInTheMessageDialogStaysOutOfTheTrace)
{
    ASSERT_TRUE(QFile::remove(Pfad(QStringLiteral("drovana.sqlite"))));
    DatabaseWindows windows;
    windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(windows));
    // Unattended mode is switched off and the program's own dialog installed, so the message takes
    // the way through the dialog's code, which is the part that writes to the trace.
    SetUnattendedMode(false);
    InstallMessageDialog();
    QStringList gezeigt;
    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [&] {
        // The cast gives null both when no modal window is open and when it is of another class;
        // the timer then tries again at its next tick.
        auto *d = qobject_cast<THMessageForm *>(QApplication::activeModalWidget());
        if (!d)
            return;
        // The texts of all labels are collected, since the password may stand in any of them. This
        // has to happen before done() ends the dialog.
        for (const QLabel *l : d->findChildren<QLabel *>())
            gezeigt << l->text();
        d->done(mrOk);
    });
    schliesser.start(50);
    QStringList spur;
    DebugOutput::SetSystemSink([&](const QString &line) { spur << line; });
    TfoDROVANAMain &w = Neu(false);
    const int code = w.FormCreate();
    DebugOutput::SetSystemSink({});
    schliesser.stop();
    SetDatabaseWindows({});
    EXPECT_EQ(code, -1);
    const QRegularExpression muster(
        QStringLiteral("Einmal-Kennwort (\\S+) an und legt dann sein Kennwort fest"));
    const QRegularExpressionMatch treffer = muster.match(gezeigt.join(u'\n'));
    ASSERT_TRUE(treffer.hasMatch()) << gezeigt.join(u'\n').toStdString();
    const QString einmal = treffer.captured(1);
    EXPECT_GE(einmal.size(), 8);
    // The dialog did write the text of its message to the trace. Without this proof the missing
    // password would say nothing.
    EXPECT_TRUE(spur.join(u'\n').contains(QStringLiteral("Messagetext = ")))
        << "the dialog traced its text";
    for (const QString &line : spur)
        EXPECT_FALSE(line.contains(einmal)) << line.toStdString();
}

TEST_F(MainWindowTest, TheUsersOpenVisualChecksAreOfferedForAcceptanceAtStartUp)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    QStringList geoeffnet;
    TestKit::ModalCloser schliesser(&w, [&](QWidget *m) { geoeffnet << m->windowTitle(); });
    // The start-up checks are meant for a user at the screen, so the window is switched to
    // attended before they are called.
    Beaufsichtigt(w);
    const QString titel = QStringLiteral("DRO|VANA Logbuch Führerschein-Sichtkontrolle [01081]");
    // First a run without any data: the window must stay closed. The same call after the insert
    // then differs only by the new row.
    w.CheckAutofunktionen();
    EXPECT_FALSE(geoeffnet.contains(titel)) << "no open check, no window";

    THvbQuery q;
    q.SetConnection(DM->Connection());
    q.SetSQL(QStringLiteral("insert into EDITFSSICHTKONTROLLE (ID, ID_Karte, Mandant, Datum, "
                            "KZ_Akzeptiert, ErfBenutzer) values (1, 5, 1, :Datum, 0, 'ADMIN')"));
    // Now() counts in days, so the check dates from yesterday. It is not yet accepted and was
    // entered by ADMIN, the user logged in here.
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(Now() - 1);
    ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    w.CheckAutofunktionen();
    EXPECT_TRUE(geoeffnet.contains(titel)) << geoeffnet.join(QLatin1Char('|')).toStdString();
    schliesser.stop();
}

TEST_F(MainWindowTest, TheStartUpShowsTheFleetboardEntriesWhereTheSettingAndTheTenantAskForIt)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    Beaufsichtigt(w);
    THvbQuery q;
    q.SetConnection(DM->Connection());
    // One query object serves all statements of the test, so it is closed before it gets a new
    // text. The error text is reported together with the statement.
    const auto exec = [&q](const QString &sql) {
        q.Close();
        q.SetSQL(sql);
        const bool ok = q.ExecSQL();
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.LastErrorText().toStdString();
    };
    // Reads a single number and gives -1 if the query fails, which the ASSERTs on the IDs then
    // catch.
    const auto wert = [&q](const QString &sql) {
        q.Close();
        q.SetSQL(sql);
        return q.Open() ? q.FieldByIndex(0).AsInteger() : -1;
    };
    // ADMIN works for tenant 1 (the logged-in one) and tenant 2, whose fleet is on FleetBoard.
    const int admin = wert(QStringLiteral("select ID from BENUTZER where Benutzer = 'ADMIN'"));
    const int eins = wert(QStringLiteral("select ID from MANDANT where Mandant = 1"));
    ASSERT_GT(admin, 0);
    ASSERT_GT(eins, 0);
    // The ID lies 100 above that of tenant 1 to keep clear of the records present, while the
    // tenant's number is simply 2. The assignment table below needs the IDs, the FleetBoard table
    // the numbers.
    exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (%1, 2, 'Fernverkehr')")
             .arg(eins + 100));
    // Existing assignments are removed first, so that ADMIN works for exactly the two tenants
    // entered next.
    exec(QStringLiteral("delete from BENUTZERMANDREF where ID_Benutzer = %1").arg(admin));
    for (const int mandant : {eins, eins + 100})
        exec(QStringLiteral("insert into BENUTZERMANDREF (ID_Benutzer, ID_Mandant) values (%1, %2)")
                 .arg(admin)
                 .arg(mandant));
    for (const int mandant : {1, 2})
        exec(
            QStringLiteral("insert into MANDANTFLEETBOARD (ID, Mandant, Flottenname, Aktiv, Modus, "
                           "Benutzer) values (%1, %1, 'Flotte %1', 1, 0, 'ADMIN')")
                .arg(mandant));
    const auto eintragen = [&](int mandant, const QString &bereich, const QString &meldung,
                               TDateTime zeit) {
        // The entry is written in the normal way and then moved to the wanted time, as no time is
        // given when it is inserted. The update finds it by its text, so each message in this test
        // has to be unique.
        tuLogbuch l(DM->Connection());
        l.Mandant = mandant;
        l.Benutzer = QStringLiteral("ADMIN");
        l.Bereich = bereich;
        l.Meldung = meldung;
        l.Stufe = 10;
        ASSERT_TRUE(l.InsertMeldung());
        q.Close();
        q.SetSQL(QStringLiteral("update LOGBUCH set DatumZeit = :Zeit where Meldung = :Meldung"));
        q.ParamByName(QStringLiteral("Zeit")).SetAsDateTime(zeit);
        q.ParamByName(QStringLiteral("Meldung")).SetAsString(meldung);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    };
    // Outside the check: a FleetBoard download of last week and a login of today.
    eintragen(2, QStringLiteral("FLEETBOARD"), QStringLiteral("Download vor fünf Tagen"),
              Now() - 5);
    // The fraction 0.001 of a day is about 86 seconds. The entry is recent enough but belongs to
    // another area, while the one before it has the right area and is too old.
    eintragen(2, QStringLiteral("LOGIN"), QStringLiteral("Anmeldung heute"), Now() - 0.001);

    // Keeps what one window showed. The row count of -1 marks a window that is not a logbook, and
    // 0 an empty logbook, for which no cells are read.
    struct Gesehen
    {
        QString titel;
        int zeilen = -1;
        bool minimierbar = true;
        QString bereich, meldung;
    };
    QList<Gesehen> gesehen;
    TestKit::ModalCloser schliesser(&w, [&](QWidget *m) {
        Gesehen g;
        g.titel = m->windowTitle();
        if (auto *l = qobject_cast<TfoLogbuch *>(m)) {
            g.zeilen = l->Zeilen();
            g.minimierbar = l->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
            if (g.zeilen > 0) {
                // Columns 3 and 5 of the first row hold the area and the message, as they are
                // displayed.
                g.bereich = l->Zelle(0, 3);
                g.meldung = l->Zelle(0, 5);
            }
        }
        gesehen << g;
    });
    const QString logbuch = QStringLiteral("DRO|VANA Logbuch [01080]");
    // Each step changes one thing against the step before.
    const struct
    {
        const char *schritt;
        bool pruefen;        // "Beim Programmstart Logbuch-Einträge prüfen"
        bool fleetboardEins; // tenant 1's fleet active on FleetBoard
        bool eintrag;        // today's download entry exists
        bool offen;
    } schritte[] = {
        {"setting and FleetBoard tenant, no entry in the period", true, true, false, false},
        {"an entry since yesterday, setting off", false, true, true, false},
        {"setting on, the tenant without FleetBoard", true, false, true, false},
        {"setting, FleetBoard tenant and entry", true, true, true, true},
    };
    // The entry is needed from the second step on but must be written only once; another one would
    // give two rows in the last step.
    bool eingetragen = false;
    for (const auto &s : schritte) {
        SCOPED_TRACE(s.schritt);
        tuEinstellungen einstellungen(DM->Connection());
        TRecEinstellungenLogbuch e =
            einstellungen.GetLogbuchEinstellungen(0, true, QStringLiteral("ADMIN"));
        e.PruefenBeiStart = s.pruefen;
        einstellungen.SetLogbuchEinstellungen(e);
        exec(QStringLiteral("update MANDANTFLEETBOARD set Aktiv = %1 where Mandant = 1")
                 .arg(s.fleetboardEins ? 1 : 0));
        // The entry is set 0.01 of a day back, a little over 14 minutes, and belongs to tenant 2,
        // not to the tenant logged in.
        if (s.eintrag && !eingetragen) {
            eintragen(2, QStringLiteral("FLEETBOARD"), QStringLiteral("Download Flotte 2"),
                      Now() - 0.01);
            eingetragen = true;
        }
        // The settings were changed in the database behind the window's back, so it has to load
        // them again before the check can see them.
        w.LadeEinstellungen();
        gesehen.clear();
        w.CheckAutofunktionen();
        QList<Gesehen> logbuecher;
        // Other start-up windows may appear in the same run, so only those with the logbook's
        // title are counted.
        for (const Gesehen &g : gesehen)
            if (g.titel == logbuch)
                logbuecher << g;
        if (!s.offen) {
            EXPECT_TRUE(logbuecher.isEmpty());
            continue;
        }
        ASSERT_EQ(logbuecher.size(), 1);
        // One row shows that the preset filter works: the download of five days ago and the login
        // of today are both in the table and must not be listed.
        EXPECT_EQ(logbuecher[0].zeilen, 1) << "today's FleetBoard entry only";
        // The logbook shows the area under its display name, though it was stored in capitals.
        EXPECT_EQ(logbuecher[0].bereich, QStringLiteral("FleetBoard"));
        EXPECT_EQ(logbuecher[0].meldung, QStringLiteral("Download Flotte 2"));
        EXPECT_FALSE(logbuecher[0].minimierbar);
    }

    // The preset is not the user's own choice: the logbook from the menu starts as before.
    QList<bool> bereichAngehakt;
    gesehen.clear();
    // A second closer looks at the filter box of the logbook opened from the menu. The first one
    // is stopped before that window opens, so only this one deals with it.
    TestKit::ModalCloser menue(&w, [&](QWidget *m) {
        if (auto *cb = m->findChild<QCheckBox *>(QStringLiteral("cbBereich")))
            bereichAngehakt << cb->isChecked();
    });
    schliesser.stop();
    w.OpenWindow(QStringLiteral("acDateiLogbuch"), WindowPreset());
    menue.stop();
    // One window, and its area filter is not ticked: the filter of the start-up check was not
    // saved as the user's own.
    EXPECT_EQ(bereichAngehakt, QList<bool>{false});
}

TEST_F(MainWindowTest, AnAdministratorAcceptsOpenContainerEntriesAtStartUp)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    QStringList geoeffnet;
    TestKit::ModalCloser schliesser(&w, [&](QWidget *m) { geoeffnet << m->windowTitle(); });
    Beaufsichtigt(w); // someone sits at the screen
    // Run once with no open entry, so that the logbook expected after the insert can only be due
    // to that entry.
    w.CheckAutofunktionen();
    EXPECT_FALSE(geoeffnet.contains(QStringLiteral("DRO|VANA Logbuch [01080]")))
        << "no open container entry, no window";

    // An entry of the area CONTAINER with level 30 and not yet accepted is what the check looks
    // for. No FleetBoard setting is made here, so this is a reason of its own to open the logbook.
    tuLogbuch logbuch(DM->Connection());
    logbuch.Mandant = 1;
    logbuch.Benutzer = QStringLiteral("ADMIN");
    logbuch.Bereich = QStringLiteral("CONTAINER");
    logbuch.Meldung = QStringLiteral("Container nicht gefunden");
    logbuch.Stufe = 30;
    ASSERT_TRUE(logbuch.InsertMeldung());
    w.CheckAutofunktionen();
    EXPECT_TRUE(geoeffnet.contains(QStringLiteral("DRO|VANA Logbuch [01080]")))
        << geoeffnet.join(QLatin1Char('|')).toStdString();
    schliesser.stop();
}
