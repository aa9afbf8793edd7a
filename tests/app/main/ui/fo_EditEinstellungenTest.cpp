/*
 * Drives the settings window through its controls and checks what arrives in the database, in the
 * message boxes and in a second window opened afterwards. Most tests build on a fixture that
 * creates a new database with two tenants, redirects the registry store to a temporary folder and
 * hands out windows for a given user level. The usual path is to open a window, call loadData,
 * change controls, save with bbSpeichernClick and read the result back with a separate settings
 * object or plain SQL. Unattended mode, the message handler and the supervisor are shared by the
 * whole process, so tests that change them put them back at their end.
 */
#include "MainWindowFixture.h"

#include "C1050C.h"
#include "HvbDBSvc.h"
#include "HvbMain.h"
#include "VuSimulator.h"
#include "db_params.h"
#include "fo_EditEinstellungen.h"
#include "fo_ProgrammDownload.h"
#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <utility>

namespace {

// Runs the query and returns the first column of the first row as a number. A failed query and an
// empty result both give -1, so a COUNT(*) of 0 stays distinct from a query that did not work.
int Zahl(THvbConnection *c, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    if (!q.Open() || q.Eof())
        return -1;
    // The column is addressed by the name the result itself reports, so expressions such as
    // COUNT(*) need no alias.
    return q.FieldByName(q.GetFieldNames().value(0)).AsInteger();
}

QString Text(THvbConnection *c, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    if (!q.Open() || q.Eof())
        return QStringLiteral("<none>");
    return q.FieldByName(q.GetFieldNames().value(0)).AsString();
}

/** A new database with the tenants 1 and 2 and a registry store of the test's own. */
class SettingsWindowTest : public MainWindowTest
{
protected:
    // The order matters: the registry store is redirected before the data module exists, and the
    // database must be created before the second tenant and the import folders can be written to
    // it.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_registry.isValid());
        // The file name is set on the class, not on an object, so it applies to everything that
        // runs later in the process until TearDown resets it.
        TRegistryIni::SetFileName(m_registry.filePath(QStringLiteral("registry.ini")));
        DM = std::make_unique<TfoDM>();
        TRecSystemEinstellungen s;
        s.DBPfad = Ordner();
        GetDBParam(s.DBParam);
        DM->SetSystemEinstellungen(s);
        // Brings the new database into being in the test's folder. The assertion stops the setup
        // here, because everything below needs an open connection.
        ASSERT_TRUE(DM->CheckDatenbank(false, true));
        C = DM->Connection();
        THvbQuery q;
        q.SetConnection(C);
        // The row's ID (900) and the tenant number (2) differ on purpose for the tests: the user
        // assignment table refers to the ID, while the settings are read and written by tenant
        // number.
        q.SetSQL(QStringLiteral("INSERT INTO MANDANT (ID, Mandant, Name) VALUES (900, 2, 'Zwei')"));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        // An import folder of the test's own, so that no check creates the default folder.
        tuEinstellungen e(C);
        // Both tenants get the same folder. The window refuses to save with an empty import
        // folder, so tests that save depend on this value.
        for (const int mandant : {1, 2})
            e.SetAutoimportDir(mandant, AutoimportOrdner());
    }
    // Undoes SetUp in reverse order: the database is closed first, then the registry file name is
    // reset, then the base fixture cleans up.
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so the data module may
        // not have been created yet.
        if (DM)
            DM->CloseDatabase();
        TRegistryIni::SetFileName(QString());
        MainWindowTest::TearDown();
    }

    /**
     * The window as the administrator opens it, with one supported reader, on a database of
     * the kind given.
     */
    std::unique_ptr<TfoEditEinstellungen>
    Fenster(int stufe = 9000, SettingsWindowInputs inputs = {}, std::uint8_t datenbankArt = 0)
    {
        // Overwrites the reader list a caller may have put into inputs; the other members, such as
        // the callback for the archive reorganisation, pass through unchanged.
        inputs.Kartenleser = QStringList{QStringLiteral("OMNIKEY CardMan 3x21 00 00")};
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
        session.RecBenutzer.Stufe = stufe;
        // Only the session claims this kind of database. The connection stays that of the test
        // database, so a test can check the window's behaviour for another kind without having
        // one.
        session.RecSystemEinstellungen.DBParam.DB = datenbankArt;
        // The window is returned without its values: each test calls loadData itself before it
        // looks at or changes controls. Ownership goes to the caller, and the window must be gone
        // before the connection is.
        return std::make_unique<TfoEditEinstellungen>(session, C, nullptr, std::move(inputs));
    }

    // The folder exists as long as the fixture does, because m_registry removes it on destruction.
    QString AutoimportOrdner() const { return m_registry.path(); }

    // Borrowed from the data module that SetUp creates; it must not be used after TearDown has
    // closed the database.
    THvbConnection *C = nullptr;

private:
    // Holds the registry file and doubles as the tenants' import folder. As a member it outlives
    // TearDown, so the path stays valid while the database is being closed.
    QTemporaryDir m_registry;
};

// Finds the page by its object name and asks the tab widget whether its tab is shown. The result
// is false for a hidden tab and also for a name that does not exist, so an expected false does not
// prove that the page is there.
bool SeiteSichtbar(TfoEditEinstellungen &w, const char *name)
{
    QWidget *seite = TestKit::control<QTabWidget>(&w, QStringLiteral("rcEinstellungen"))
                         ->findChild<QWidget *>(QString::fromLatin1(name));
    // The tab widget answers by index only, so the page is first translated into its position with
    // indexOf.
    return seite &&
           TestKit::control<QTabWidget>(&w, QStringLiteral("rcEinstellungen"))
               ->isTabVisible(TestKit::control<QTabWidget>(&w, QStringLiteral("rcEinstellungen"))
                                  ->indexOf(seite));
}

} // namespace

// Opens the window twice on one database, first just below the administrator level and then at it.
// The first pass must write nothing, which the count of logbook entries in the second pass
// confirms.
TEST_F(MainWindowTest, SettingsWindowSavesToEveryTenantAndIsReadOnlyBelowAdministrators)
{
    // This test belongs to the base fixture and therefore sets up its own data module and second
    // tenant instead of using those of SettingsWindowTest.
    TfoDM dm;
    TRecSystemEinstellungen s;
    s.DBPfad = Ordner();
    GetDBParam(s.DBParam);
    dm.SetSystemEinstellungen(s);
    ASSERT_TRUE(dm.CheckDatenbank(false, true));
    THvbConnection *c = dm.Connection();
    {
        THvbQuery q;
        q.SetConnection(c);
        q.SetSQL(QStringLiteral("INSERT INTO MANDANT (ID, Mandant, Name) VALUES (900, 2, 'Zwei')"));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    QTemporaryDir autoDir;

    // The two levels lie on either side of the limit: 8999 must be locked and 9000 must be
    // editable.
    const struct
    {
        const char *why;
        int stufe;
        bool bearbeitbar;
    } cases[] = {{"level 8999 reads only", 8999, false}, {"administrator", 9000, true}};
    for (const auto &f : cases) {
        SCOPED_TRACE(f.why);
        SettingsWindowInputs inputs;
        // Two readers are offered and one of them is a virtual device, so the count of 1 checked
        // below shows that the list is filtered.
        inputs.Kartenleser = QStringList{QStringLiteral("Virtual PCD 00 00"),
                                         QStringLiteral("OMNIKEY CardMan 3x21 00 00")};
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
        session.RecBenutzer.Stufe = f.stufe;
        session.RecBenutzer.ID = -1; // no tenant assignment: every tenant is listed
        TfoEditEinstellungen w(session, c, nullptr, inputs);
        w.loadData();
        EXPECT_EQ(TestKit::control<QTabWidget>(&w, QStringLiteral("rcEinstellungen"))
                      ->widget(0)
                      ->isEnabled(),
                  f.bearbeitbar);
        EXPECT_EQ(TestKit::control<QPushButton>(&w, QStringLiteral("bbSpeichern"))->isVisibleTo(&w),
                  f.bearbeitbar);
        EXPECT_EQ(TestKit::control<QPushButton>(&w, QStringLiteral("bbEinlesen"))->isVisibleTo(&w),
                  f.bearbeitbar);
        EXPECT_EQ(TestKit::control<QComboBox>(&w, QStringLiteral("cbMandant"))->count(), 2);
        EXPECT_EQ(TestKit::control<QComboBox>(&w, QStringLiteral("cbKartenleser"))->count(), 1)
            << "the virtual reader is no supported model";
        // The save button is hidden at this level, but the method is called directly to show that
        // it refuses by itself. The rest of the pass edits and saves, so it is skipped.
        if (!f.bearbeitbar) {
            EXPECT_FALSE(w.bbSpeichernClick());
            continue;
        }
        TestKit::control<TGanzzahlEdit>(&w, QStringLiteral("edAutoimportSek"))->SetValue(300);
        // Written as an implication, since the stored start value of the check box is not assumed:
        // the interval must not be enabled while automatic reorganisation is off.
        EXPECT_FALSE(
            TestKit::control<QSpinBox>(&w, QStringLiteral("edLogbuchAutoReorgInterval"))
                ->isEnabled() &&
            !TestKit::control<QCheckBox>(&w, QStringLiteral("cbLogbuchAutoReorg"))->isChecked());
        TestKit::control<QCheckBox>(&w, QStringLiteral("cbLogbuchAutoReorg"))->setChecked(true);
        EXPECT_TRUE(TestKit::control<QSpinBox>(&w, QStringLiteral("edLogbuchAutoReorgInterval"))
                        ->isEnabled());
        // Index 0 of this list must come back as Zeitpunkt 0 when the logbook settings are read
        // below.
        TestKit::control<QComboBox>(&w, QStringLiteral("cbLogbuchAutoReorgZeitpunkt"))
            ->setCurrentIndex(0);
        TestKit::control<QSpinBox>(&w, QStringLiteral("edLogbuchMinAnzTage"))->setValue(45);
        TestKit::control<QLineEdit>(&w, QStringLiteral("edAutoImportVerzeichnis"))
            ->setText(autoDir.path());
        EXPECT_TRUE(TestKit::control<QPushButton>(&w, QStringLiteral("bbSpeichern"))->isEnabled());
        ASSERT_TRUE(w.bbSpeichernClick()) << w.Fehlertexte().join(QLatin1Char('|')).toStdString();
        // A separate settings object reads the values back, so the checks cover what was stored
        // and not what the window still shows.
        tuEinstellungen e(c);
        // One save reaches both tenants: 300 was entered once and is expected for tenant 1 and for
        // tenant 2.
        EXPECT_EQ(e.GetEinstellungenAllgemein(1, QString()).PruefintervallSekunden, 300);
        EXPECT_EQ(e.GetEinstellungenAllgemein(2, QString()).PruefintervallSekunden, 300);
        // The logbook settings are kept under tenant 0 together with the user name, unlike the
        // check interval above, which is read per tenant.
        const TRecEinstellungenLogbuch lb =
            e.GetLogbuchEinstellungen(0, true, QStringLiteral("ADMIN"));
        EXPECT_TRUE(lb.AutomatischeReorganisation);
        EXPECT_EQ(lb.Zeitpunkt, 0);
        EXPECT_EQ(lb.TageBehalten, 45);
        // Exactly one entry, although two tenants were written and the window had been opened
        // before by a user who may only read.
        EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = "
                                         "'ALLGEMEIN' AND Meldung = 'Einstellungen geändert von "
                                         "Benutzer ADMIN'")),
                  1);
        // An empty import folder is refused before anything is written.
        TestKit::control<QLineEdit>(&w, QStringLiteral("edAutoImportVerzeichnis"))->clear();
        EXPECT_FALSE(w.bbSpeichernClick());
        // The refusal is collected in Fehlertexte, and the exact list also shows that the
        // successful save before it left no older text behind.
        EXPECT_EQ(w.Fehlertexte(),
                  QStringList({QStringLiteral("(220) Verzeichnis für autom. Dateiimport darf nicht "
                                              "leer sein")}));
    }
    // Each window lives inside one pass of the loop, so none of them still holds the connection
    // when the database is closed here.
    dm.CloseDatabase();
}

// Tests the direct port check with a device that does not exist. The offered search is declined,
// so the check must end with the message that no unit was found.
TEST_F(MainWindowTest, PortTestWithoutUnitAsksForTheSearchAndEndsWith036)
{
    // Both %1 are replaced by the same folder. The settings file is written before the window is
    // created, so the port assignment is in place from the start.
    SchreibeIni(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n"
                               "[COMPorts]\nCOM1=/nonexistent/tty1\n")
                    .arg(Ordner())
                    .toUtf8());
    WindowSession session;
    session.RecBenutzer.Stufe = 9000;
    // The window gets no connection and loadData is not called; the port check works from the port
    // number in the control and the settings file.
    TfoEditEinstellungen w(session);
    TestKit::control<QSpinBox>(&w, QStringLiteral("edFEPortDirekt"))->setValue(1);
    // Each question is answered with No: the first message offers the search, and declining it
    // leads straight to the second.
    TestKit::MessageAnswers meldungen(mrNo);
    EXPECT_FALSE(w.bbFEDirektPruefenClick());
    // Stands ahead of the ASSERT below, because a failing ASSERT leaves the test function at once.
    SetUnattendedMode(true);
    // Fatal on purpose, since the next checks index entries 0 and 1 of the list.
    ASSERT_EQ(meldungen.texts().size(), 2);
    EXPECT_TRUE(meldungen.texts()[0].startsWith(
        QStringLiteral("(108) An COM1 wurde keine Fahrzeugeinheit gefunden!")));
    EXPECT_EQ(meldungen.texts()[1],
              QStringLiteral("(036) Es wurde keine Fahrzeugeinheit gefunden!"));
}

// Follows the values of several pages through one full cycle: read-only view, defaults of a new
// database, changes in the controls, save, check of the stored records and display in a second
// window.
TEST_F(SettingsWindowTest, FurtherPagesRoundTripThroughTheSettingsTable)
{
    {
        auto leser = Fenster(8999);
        leser->loadData();
        EXPECT_FALSE(SeiteSichtbar(*leser, "rsEinstellungenMarvenna")) << "below level 9000";
        // Goes through the pages one by one and names the failing one, so a page added later that
        // forgets the lock is caught as well.
        for (int i = 0;
             i < TestKit::control<QTabWidget>(leser, QStringLiteral("rcEinstellungen"))->count();
             ++i)
            EXPECT_FALSE(TestKit::control<QTabWidget>(leser, QStringLiteral("rcEinstellungen"))
                             ->widget(i)
                             ->isEnabled())
                << TestKit::control<QTabWidget>(leser, QStringLiteral("rcEinstellungen"))
                       ->widget(i)
                       ->objectName()
                       .toStdString();
        EXPECT_FALSE(TestKit::control<QComboBox>(leser, QStringLiteral("cbBenutzer"))->isEnabled())
            << "the user and tenant choice too";
    }
    auto w = Fenster();
    w->loadData();
    for (const char *seite : {"rsScanner", "rsZeitarten", "rsEinstellungenMarvenna", "rsTelematik"})
        EXPECT_TRUE(SeiteSichtbar(*w, seite)) << seite;
    EXPECT_FALSE(SeiteSichtbar(*w, "rsTerminalstamm")) << "only the main window shows it";
    // Maps start page numbers to the page that must come to the front. Two numbers, 4 and 9, lead
    // to the same page, and 3 leads to the general page.
    const struct
    {
        int seite;
        const char *name;
    } startseiten[] = {{5, "rsScanner"},
                       {4, "rsZeitarten"},
                       {9, "rsZeitarten"},
                       {7, "rsEinstellungenMarvenna"},
                       {3, "rsAllgemein"}};
    for (const auto &s : startseiten) {
        // All numbers are applied to the same window in turn, so each call must also leave the
        // page chosen by the call before.
        w->SetStartSeite(s.seite);
        EXPECT_EQ(TestKit::control<QTabWidget>(w, QStringLiteral("rcEinstellungen"))
                      ->currentWidget()
                      ->objectName(),
                  QLatin1String(s.name))
            << s.seite;
    }

    // The defaults of a new database.
    EXPECT_EQ(
        TestKit::control<QComboBox>(w, QStringLiteral("cbDiscReaderScannerTyp"))->currentText(),
        QStringLiteral("Plustek OpticSlim 2420"));
    // The calibration button depends on the scanner type: it is disabled for the default scanner
    // and becomes enabled once the first list entry is chosen below.
    EXPECT_FALSE(
        TestKit::control<QPushButton>(w, QStringLiteral("bbCalibrateOpticSlim"))->isEnabled());
    EXPECT_TRUE(TestKit::control<QCheckBox>(w, QStringLiteral("cbSBBildSpeichern"))->isChecked());
    EXPECT_FALSE(TestKit::control<QTimeEdit>(w, QStringLiteral("edOffsetTime"))->isEnabled());
    // The end of the period includes its milliseconds. The stored value is checked for this last
    // millisecond after saving.
    EXPECT_EQ(TestKit::control<QTimeEdit>(w, QStringLiteral("edOffsetTimeTo"))->time(),
              QTime(23, 59, 59, 999));
    EXPECT_EQ(TestKit::control<QTimeEdit>(w, QStringLiteral("edAmplitude"))->time(), QTime(6, 0));
    EXPECT_EQ(TestKit::control<QSpinBox>(w, QStringLiteral("edAnzWoche"))->value(), 3);
    EXPECT_EQ(TestKit::control<QTimeEdit>(w, QStringLiteral("edNachtstundenVon"))->time(),
              QTime(22, 0));
    EXPECT_EQ(TestKit::control<QLineEdit>(w, QStringLiteral("edBeiUrlaubKZ2"))->text(),
              QStringLiteral("CS"));
    EXPECT_DOUBLE_EQ(TestKit::control<QDoubleSpinBox>(w, QStringLiteral("edPraemie2"))->value(),
                     73.53);
    EXPECT_EQ(TestKit::control<QSpinBox>(w, QStringLiteral("edTMKundenServerPort"))->value(), 9001);
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbEMailTyp"))->currentIndex(), 0);
    EXPECT_FALSE(TestKit::control<QLineEdit>(w, QStringLiteral("edEmailServer"))->isEnabled());
    EXPECT_TRUE(
        TestKit::control<QCheckBox>(w, QStringLiteral("cbTerminlisteAutoStart"))->isChecked());
    EXPECT_EQ(
        TestKit::control<QSpinBox>(w, QStringLiteral("edTerminlisteTageRueckwaerts"))->value(), 30);
    EXPECT_EQ(TestKit::control<QSpinBox>(w, QStringLiteral("edTerminlisteTageVorwaerts"))->value(),
              60);
    // Filling the controls with stored values must not count as a change, otherwise the window
    // would offer to save right after loading.
    EXPECT_FALSE(TestKit::control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());

    TestKit::control<QComboBox>(w, QStringLiteral("cbDiscReaderScannerTyp"))->setCurrentIndex(0);
    EXPECT_TRUE(
        TestKit::control<QPushButton>(w, QStringLiteral("bbCalibrateOpticSlim"))->isEnabled())
        << "calibrating is for the OpticSlim M12";
    TestKit::control<QCheckBox>(w, QStringLiteral("cbOffsetActive"))->setChecked(true);
    EXPECT_TRUE(TestKit::control<QTimeEdit>(w, QStringLiteral("edOffsetTime"))->isEnabled());
    // Times are stored as fractions of a day: 1:30 becomes 1.5 / 24 = 0.0625, which is checked
    // after saving.
    TestKit::control<QTimeEdit>(w, QStringLiteral("edOffsetTime"))->setTime(QTime(1, 30));
    TestKit::control<QCheckBox>(w, QStringLiteral("cbSBBildSpeichern"))->setChecked(false);
    TestKit::control<QLineEdit>(w, QStringLiteral("edZeitart01"))
        ->setText(QStringLiteral("Urlaub"));
    TestKit::control<QLineEdit>(w, QStringLiteral("edKuerzel01"))->setText(QStringLiteral("U"));
    TestKit::control<QComboBox>(w, QStringLiteral("edSymbol01"))->setCurrentIndex(3);
    // The control names count from 01 while the stored groups count from 0, so edZeitart05 must
    // come back as Gruppen[4].
    TestKit::control<QLineEdit>(w, QStringLiteral("edZeitart05"))
        ->setText(QStringLiteral("Schulung"));
    TestKit::control<QTimeEdit>(w, QStringLiteral("edAmplitude"))->setTime(QTime(7, 15));
    TestKit::control<QLineEdit>(w, QStringLiteral("edBeiKrankheitKZ"))->clear();
    // Typed as key events so that the field's input handling acts on each character: "krk9" must
    // become "KRK", with the fourth character dropped.
    QTest::keyClicks(TestKit::control<QLineEdit>(w, QStringLiteral("edBeiKrankheitKZ")),
                     QStringLiteral("krk9"));
    EXPECT_EQ(TestKit::control<QLineEdit>(w, QStringLiteral("edBeiKrankheitKZ"))->text(),
              QStringLiteral("KRK"))
        << "upper case, 3 characters";
    TestKit::control<QDoubleSpinBox>(w, QStringLiteral("edPraemie1"))->setValue(40.1);
    TestKit::control<QLineEdit>(w, QStringLiteral("edTMKundenServerName"))
        ->setText(QStringLiteral("tm.example.org"));
    TestKit::control<QSpinBox>(w, QStringLiteral("edTMKundenServerPort"))->setValue(7010);
    // Entry 0 leaves the server field disabled, as checked above; entry 1 must enable it before a
    // server name is entered.
    TestKit::control<QComboBox>(w, QStringLiteral("cbEMailTyp"))->setCurrentIndex(1);
    EXPECT_TRUE(TestKit::control<QLineEdit>(w, QStringLiteral("edEmailServer"))->isEnabled());
    TestKit::control<QLineEdit>(w, QStringLiteral("edEmailServer"))
        ->setText(QStringLiteral("smtp.example.org"));
    TestKit::control<QCheckBox>(w, QStringLiteral("cbTerminlisteAutoStart"))->setChecked(false);
    EXPECT_FALSE(
        TestKit::control<QSpinBox>(w, QStringLiteral("edTerminlisteTageVorwaerts"))->isEnabled());
    EXPECT_TRUE(TestKit::control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
    ASSERT_TRUE(w->bbSpeichernClick()) << w->Fehlertexte().join(QLatin1Char('|')).toStdString();

    tuEinstellungen e(C);
    // The window was saved once, yet each of the two tenants must hold the same values for time
    // groups, telematics server, disc settings and appointment list.
    for (const int mandant : {1, 2}) {
        SCOPED_TRACE(mandant);
        TRecZeitGruppen gruppen;
        e.GetZeitGruppen(mandant, 0, gruppen);
        EXPECT_EQ(gruppen.Gruppen[0].Name, QStringLiteral("Urlaub"));
        EXPECT_EQ(gruppen.Gruppen[0].Symbol, 3);
        EXPECT_EQ(gruppen.Gruppen[4].Name, QStringLiteral("Schulung"));
        TRecEinstellungenTM tm;
        e.GetTMServer(mandant, tm);
        EXPECT_EQ(tm.Host, QStringLiteral("tm.example.org"));
        EXPECT_EQ(tm.Port, 7010);
        TRecSBEinstellungen sb;
        e.GetSBEinstellungen(mandant, sb);
        EXPECT_FALSE(sb.BildSpeichern);
        EXPECT_TRUE(sb.OffsetSichtbar);
        EXPECT_TRUE(sb.OffsetAktiv);
        // 1:30 is one and a half hours, so the expected fraction of the day is 1.5 / 24.
        EXPECT_DOUBLE_EQ(sb.Offset, 1.5 / 24);
        // 23:59:59.999 is 86399999 of the 86400000 milliseconds of a day. Cutting the time to
        // whole seconds would lose that last millisecond and fail here.
        EXPECT_DOUBLE_EQ(sb.OffsetBis, (86400000.0 - 1) / 86400000.0)
            << "an untouched end of the period keeps its last millisecond";
        TRecEinstellungenTerminliste tl;
        e.GetTerminlisteAutostart(mandant, tl);
        EXPECT_FALSE(tl.Anzeigen);
    }
    // The mail server is stored once under tenant 0 and not per tenant, hence the query outside
    // the loop.
    EXPECT_EQ(Text(C, QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE Mandant = 0 AND "
                                     "Schluessel = 'EMAIL.SERVER'")),
              QStringLiteral("smtp.example.org"));
    EXPECT_EQ(e.GetScannertyp(), 0);
    TRecEinstellungenMarvenna mv;
    e.GetEinstellungenMarvenna(0, mv);
    // 7:15 is 7.25 hours, about 0.302083 of a day. The small tolerance is needed because the value
    // passes through a text form with limited digits.
    EXPECT_NEAR(mv.Amplitude, 7.25 / 24, 1e-9) << "a time in the floating-point text form";
    EXPECT_EQ(mv.KuerzelKrank, QStringLiteral("KRK"));
    EXPECT_DOUBLE_EQ(mv.Bonus1, 40.1);
    // This abbreviation is not touched by the test, so it shows that saving the page leaves
    // neighbouring values in place.
    EXPECT_EQ(mv.KuerzelRuhe, QStringLiteral("RS"));

    // A second window reads everything from the database again, which proves that the display and
    // the storage use the same mapping in both directions.
    auto wieder = Fenster();
    wieder->loadData();
    EXPECT_EQ(TestKit::control<QLineEdit>(wieder, QStringLiteral("edZeitart01"))->text(),
              QStringLiteral("Urlaub"));
    EXPECT_EQ(TestKit::control<QComboBox>(wieder, QStringLiteral("edSymbol01"))->currentIndex(), 3);
    // Compares the data attached to the entry, the scanner type itself, instead of the position in
    // the list.
    EXPECT_EQ(TestKit::control<QComboBox>(wieder, QStringLiteral("cbDiscReaderScannerTyp"))
                  ->currentData()
                  .toInt(),
              0);
    EXPECT_EQ(TestKit::control<QTimeEdit>(wieder, QStringLiteral("edOffsetTime"))->time(),
              QTime(1, 30));
    EXPECT_EQ(TestKit::control<QTimeEdit>(wieder, QStringLiteral("edAmplitude"))->time(),
              QTime(7, 15));
    EXPECT_EQ(TestKit::control<QLineEdit>(wieder, QStringLiteral("edBeiKrankheitKZ"))->text(),
              QStringLiteral("KRK"));
    EXPECT_EQ(TestKit::control<QLineEdit>(wieder, QStringLiteral("edTMKundenServerName"))->text(),
              QStringLiteral("tm.example.org"));
    EXPECT_EQ(TestKit::control<QComboBox>(wieder, QStringLiteral("cbEMailTyp"))->currentIndex(), 1);
    EXPECT_TRUE(TestKit::control<QLineEdit>(wieder, QStringLiteral("edEmailServer"))->isEnabled());
    EXPECT_FALSE(
        TestKit::control<QCheckBox>(wieder, QStringLiteral("cbTerminlisteAutoStart"))->isChecked());
    // Also with values that differ from the defaults, loading alone must not enable saving.
    EXPECT_FALSE(TestKit::control<QPushButton>(wieder, QStringLiteral("bbSpeichern"))->isEnabled());
}

// The logbook page shows when the last reorganisation ran and up to which day (empty before
// the first); the general page and the monthly page carry their captions.
TEST_F(SettingsWindowTest, LogbookShowsTheLastReorganisationAndPagesTheirCaptions)
{
    // The cases run one after the other on the same database, the second overwriting the dates of
    // the first. A zero date means that no reorganisation has run and must appear as an empty
    // field; the time of 18:30 must not appear in the text.
    const struct
    {
        const char *why;
        TDateTime am, bis;
        const char *textAm, *textBis;
    } faelle[] = {
        {"never reorganised", 0, 0, "", ""},
        {"reorganised", EncodeDateTime(2025, 3, 15, 18, 30), EncodeDateTime(2024, 12, 15),
         "15.03.2025", "15.12.2024"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        tuEinstellungen e(C);
        // The stored record is read, changed and written back, so the settings not under test keep
        // their values. The target tenant and user travel inside the record, because the write
        // call takes nothing else.
        TRecEinstellungenLogbuch lb = e.GetLogbuchEinstellungen(0, true, QStringLiteral("ADMIN"));
        lb.Mandant = 0;
        lb.Benutzer = QStringLiteral("ADMIN");
        lb.LetzteReorganisation = f.am;
        lb.EndeLetzteReorganisation = f.bis;
        e.SetLogbuchEinstellungen(lb);
        auto w = Fenster();
        w->loadData();
        // Pairs each field with its expected text. Both pairs must deduce to the same type, two
        // const char pointers, for the list to compile.
        for (const auto &[name, text] : {std::pair{"edLogbuchLtzReorgAm", f.textAm},
                                         std::pair{"edLogbuchLtzReorgBis", f.textBis}}) {
            auto *edit = TestKit::control<QLineEdit>(w, QString::fromLatin1(name));
            EXPECT_EQ(edit->text(), QLatin1String(text)) << name;
            // The dates are a report of what the reorganisation did, so the user must not be able
            // to edit them.
            EXPECT_TRUE(edit->isReadOnly()) << name;
        }
        QStringList texte;
        // The captions are matched by text alone, so all labels of the window are collected first
        // and then searched.
        for (QLabel *l : w->findChildren<QLabel *>())
            texte << l->text();
        for (const char *text :
             {"Letzte Reorganisation am", "Letzte Reorganisation bis", "verbesserte Mehrzeit"})
            EXPECT_TRUE(texte.contains(QString::fromUtf8(text))) << text;
        EXPECT_EQ(
            TestKit::control<QCheckBox>(w, QStringLiteral("cbAutoreorgImportdateien"))->text(),
            QStringLiteral("Importierte Dateien autom. löschen nach"));
        EXPECT_EQ(TestKit::control<QCheckBox>(w, QStringLiteral("cbShowArchivierungInfo"))->text(),
                  QStringLiteral("Formular Archivierungs-Information anzeigen"));
        // Checks rows 01 and 10 of the time type table by name; a missing control is expected to
        // show up as an exception from the lookup.
        for (const char *name : {"edZeitart01", "edKuerzel01", "edSymbol01", "edZeitart10",
                                 "edKuerzel10", "edSymbol10"})
            EXPECT_NO_THROW(TestKit::control<QWidget>(w, QString::fromLatin1(name))) << name;
    }
}

// Separates three roles: the user logged in (ADMIN), the user whose settings are edited (DEMO) and
// the tenants assigned to that user. Values must go to DEMO and tenant 2, while the logbook names
// ADMIN.
TEST_F(SettingsWindowTest, TheUserListChoosesWhoseSettingsAndTenantsAreWritten)
{
    // The ID is looked up because the database assigns it; the assignment row below needs it.
    const int demo =
        Text(C, QStringLiteral("SELECT ID FROM BENUTZER WHERE Benutzer = 'DEMO'")).toInt();
    {
        THvbQuery q;
        q.SetConnection(C);
        // 900 is the ID of the tenant row that SetUp inserted with the number 2, so DEMO is
        // assigned to tenant 2 alone.
        q.SetSQL(QStringLiteral("INSERT INTO BENUTZERMANDREF (ID_Benutzer, ID_Mandant) VALUES "
                                "(:b, 900)"));
        q.ParamByName(QStringLiteral("b")).SetAsInteger(demo);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    auto w = Fenster();
    w->loadData();
    QStringList benutzer;
    // Keeps the part of each entry up to the first blank, which is the login name.
    for (int i = 0; i < TestKit::control<QComboBox>(w, QStringLiteral("cbBenutzer"))->count(); ++i)
        benutzer << TestKit::control<QComboBox>(w, QStringLiteral("cbBenutzer"))
                        ->itemText(i)
                        .section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(benutzer, QStringList({QStringLiteral("ADMIN"), QStringLiteral("DEMO"),
                                     QStringLiteral("SYS001"), QStringLiteral("SYS999")}))
        << "users up to the level of the user logged in, by name";
    EXPECT_TRUE(TestKit::control<QComboBox>(w, QStringLiteral("cbBenutzer"))
                    ->currentText()
                    .startsWith(QStringLiteral("ADMIN")));
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbMandant"))->count(), 2)
        << "ADMIN has no tenants assigned: all are listed";

    // Index 1 is DEMO according to the list checked above. The handler then rebuilds the tenant
    // list for that user, which must shrink from two entries to one.
    TestKit::control<QComboBox>(w, QStringLiteral("cbBenutzer"))->setCurrentIndex(1);
    w->cbBenutzerChange();
    ASSERT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbMandant"))->count(), 1);
    // The entry carries the tenant number 2 and not the row ID 900.
    EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbMandant"))->itemData(0).toInt(), 2);
    // Reads the values of the chosen user and tenant into the window before they are edited, so
    // the following save works on tenant 2 and not on the tenant shown at first.
    w->bbEinlesenClick();
    EXPECT_EQ(w->GezeigterMandant(), 2);
    TestKit::control<TGanzzahlEdit>(w, QStringLiteral("edAutoimportSek"))->SetValue(600);
    TestKit::control<QSpinBox>(w, QStringLiteral("edLogbuchMinAnzTage"))->setValue(12);
    ASSERT_TRUE(w->bbSpeichernClick()) << w->Fehlertexte().join(QLatin1Char('|')).toStdString();

    tuEinstellungen e(C);
    EXPECT_EQ(e.GetEinstellungenAllgemein(2, QString()).PruefintervallSekunden, 600);
    // Tenant 1 must still have the interval it started with; a save that ignored the tenant list
    // would have put 600 here.
    EXPECT_EQ(e.GetEinstellungenAllgemein(1, QString()).PruefintervallSekunden, 180)
        << "tenant 1 is not DEMO's";
    // The user's own values of the automatic import: delete flag, days, interval, ...
    EXPECT_TRUE(Text(C, QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE Mandant = 0 AND "
                                       "Schluessel = 'AUTOIMPORT01.DEMO'"))
                    .startsWith(QStringLiteral("1;30;600;")));
    // ADMIN's own values must not have been changed along with DEMO's. The check also holds when
    // ADMIN has no such row, since Text then returns its marker.
    EXPECT_FALSE(Text(C, QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE Mandant = 0 "
                                        "AND Schluessel = 'AUTOIMPORT01.ADMIN'"))
                     .startsWith(QStringLiteral("1;30;600;")));
    EXPECT_EQ(e.GetLogbuchEinstellungen(0, true, QStringLiteral("DEMO")).TageBehalten, 12);
    EXPECT_EQ(Zahl(C, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung = "
                                     "'Einstellungen geändert von Benutzer ADMIN'")),
              1)
        << "the logbook names the user logged in";
}

// Saving a new archive place can lead to a question, a hint or nothing. Each case fixes the stored
// place, the new place and the answer, and expects the calls to the reorganisation and the number
// of messages.
TEST_F(SettingsWindowTest, ChangingTheArchivePlaceOffersTheReorganisation)
{
    const QString hinweis = QStringLiteral(
        "Hinweis: Sie können die \"Reorganisation Archiv\" auch über das Menü Daten -> "
        "Reorganisation -> Archivverwaltung aufrufen !");
    // Answering Yes to the question starts the reorganisation and ends with that one message.
    // Answering No gives two messages, the question and then the hint. With database kind 1 the
    // place cannot be changed, so neither appears. An empty letzte means that the last text is not
    // compared.
    const struct
    {
        const char *why;
        int datenbankArt;
        int gespeichert;
        int neu;
        int antwort;
        QList<int> reorganisation;
        int meldungen;
        QString letzte;
    } cases[] = {
        {"both places to the database: the hint only", 2, 2, 1, mrYes, {}, 1, hinweis},
        {"archive to both, yes", 2, 0, 2, mrYes, {3}, 1, QString()},
        {"archive to both, no", 2, 0, 2, mrNo, {}, 2, hinweis},
        {"embedded database: the place is fixed", 1, 2, 1, mrYes, {}, 0, QString()},
    };
    SetUnattendedMode(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        {
            // The starting place is written anew for both tenants in each case, because the save
            // of the case before has changed it.
            tuEinstellungen e(C);
            for (const int mandant : {1, 2}) {
                TRecEinstellungenAllgemein a = e.GetEinstellungenAllgemein(mandant, QString());
                a.Mandant = mandant;
                a.Benutzer = QStringLiteral("ADMIN");
                a.Archivierungsziel = c.gespeichert;
                // The record is written as a whole, and a later save with an empty import folder
                // would be refused.
                a.AutoimportVerzeichnis = AutoimportOrdner();
                e.SetEinstellungenAllgemein(a);
            }
        }
        // Declared before the window because the callback refers to it; locals are destroyed in
        // reverse order, so the list outlives the window.
        QList<int> aufrufe;
        SettingsWindowInputs inputs;
        inputs.OnArchivReorganisation = [&](int art) { aufrufe << art; };
        auto w = Fenster(9000, std::move(inputs), std::uint8_t(c.datenbankArt));
        w->loadData();
        // The choice of the place is locked for kind 1 and open for the others.
        EXPECT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbArchivierenOrt"))->isEnabled(),
                  c.datenbankArt != 1);
        if (c.datenbankArt != 1)
            EXPECT_EQ(
                TestKit::control<QComboBox>(w, QStringLiteral("cbArchivierenOrt"))->currentIndex(),
                c.gespeichert);
        // Setting the index from code works on a disabled list too, so the embedded case really
        // tries to change the place and shows that no message follows.
        TestKit::control<QComboBox>(w, QStringLiteral("cbArchivierenOrt"))->setCurrentIndex(c.neu);
        // Installed after loading, so that just the messages of the save are counted.
        TestKit::MessageAnswers meldungen(c.antwort);
        // The save succeeds in each case, whether or not the user agrees to the reorganisation.
        EXPECT_TRUE(w->bbSpeichernClick());
        EXPECT_EQ(aufrufe, c.reorganisation);
        // Must hold before last() is called below, which is not allowed on an empty list.
        ASSERT_EQ(meldungen.texts().size(), c.meldungen)
            << meldungen.texts().join(QLatin1Char('|')).toStdString();
        if (!c.letzte.isEmpty())
            EXPECT_EQ(meldungen.texts().last(), c.letzte);
    }
    SetUnattendedMode(true);
}

// Closing the download window with reject still keeps the folder entered, and the next window must
// show it again.
TEST_F(SettingsWindowTest, TheProgramDownloadWindowKeepsItsFolder)
{
    // The folder keeps its case: file names on Linux are case-sensitive.
    const QString ordner = Pfad(QStringLiteral("Updates/NeueVersionen"));
    // Holds a local address whose port was just given up, so a request to it finds no server and
    // does not leave the machine.
    QString frei;
    {
        QTcpServer belegt;
        // Without a port number Qt picks a free one. The server is closed at the end of the block,
        // after the number has been noted.
        belegt.listen(QHostAddress::LocalHost);
        frei = QStringLiteral("http://127.0.0.1:%1/").arg(belegt.serverPort());
    }
    {
        TfoProgrammDownload w(WindowSession{}, QString(), QString(), 0);
        // cleanPath brings the displayed path into the normal form, so a doubled or trailing
        // separator does not matter for the comparison.
        EXPECT_EQ(QDir::cleanPath(
                      TestKit::control<QLineEdit>(&w, QStringLiteral("edDownloadVerz"))->text()),
                  QFileInfo(GetIniFileName()).absolutePath() + QStringLiteral("/Updates/Downloads"))
            << "the default among the working folders, beside the settings file";
        // Set before show(), so that any request the window makes once it is shown already goes to
        // the closed port.
        w.BasisAdresse = frei;
        w.show();
        TestKit::control<QLineEdit>(&w, QStringLiteral("edDownloadVerz"))->setText(ordner);
        w.reject();
    }
    // The folder is stored under tenant 0 with its spelling unchanged; turning it into upper case
    // would fail this comparison.
    EXPECT_EQ(Text(C, QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE Mandant = 0 AND "
                                     "Schluessel = 'DOWNLOADVERZEICHNIS'")),
              ordner);
    TfoProgrammDownload wieder(WindowSession{}, QString(), QString(), 0);
    EXPECT_EQ(TestKit::control<QLineEdit>(&wieder, QStringLiteral("edDownloadVerz"))->text(),
              ordner);
}

// Closing asks just when something has changed, and the answer decides whether the window goes
// away.
TEST_F(SettingsWindowTest, UnsavedChangesAreDroppedOnlyAfterTheQuestion)
{
    // In the first case the prepared answer is No and the window must still close, which shows
    // that no question was asked.
    const struct
    {
        const char *why;
        bool aendern;
        int antwort;
        bool schliesst;
        QStringList meldungen;
    } cases[] = {
        {"nothing changed", false, mrNo, true, {}},
        {"changed, keep editing", true, mrNo, false, {QStringLiteral("(027) Eingaben verwerfen?")}},
        {"changed, drop them", true, mrYes, true, {QStringLiteral("(027) Eingaben verwerfen?")}},
    };
    SetUnattendedMode(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new window for each case; none of them saves, so each starts from the same stored
        // values.
        auto w = Fenster();
        w->loadData();
        w->show();
        EXPECT_FALSE(TestKit::control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled())
            << "restoring the saved values is no change";
        if (c.aendern)
            TestKit::control<QSpinBox>(w, QStringLiteral("edTMKundenServerPort"))->setValue(7777);
        // Put in place after the edit, so the list holds the messages of closing alone.
        TestKit::MessageAnswers meldungen(c.antwort);
        // close() returns false when the window rejects the close event, which is how "keep
        // editing" becomes visible.
        EXPECT_EQ(w->close(), c.schliesst);
        EXPECT_EQ(w->isVisible(), !c.schliesst);
        EXPECT_EQ(meldungen.texts(), c.meldungen);
        // Lets the window of the "keep editing" case close at last. The messages are compared
        // before this, because the second attempt asks again.
        meldungen.setAnswer(mrYes);
        w->close();
    }
    SetUnattendedMode(true);
}

// The check interval of the automatic import takes seconds from its lower bound on (120, or 20
// for the level 10000); a smaller number is refused with the range when the field is left,
// and the field keeps the focus.
TEST_F(SettingsWindowTest, TheCheckIntervalRefusesANumberBelowItsBoundAndSaysTheRange)
{
    const QString unter120 =
        QStringLiteral("(C1050/010) Wert nicht im zulässigen Bereich ( 120 - 99999 )");
    const QString unter20 =
        QStringLiteral("(C1050/010) Wert nicht im zulässigen Bereich ( 20 - 99999 )");
    // The lower bound depends on the user level: 10 is refused for both levels, but 20 is taken at
    // level 10000, which shows that the bound itself is allowed.
    const struct
    {
        const char *why;
        int stufe;
        const char *getippt;
        QStringList meldungen;
    } cases[] = {
        {"administrator, 10 s", 9000, "10", {unter120}},
        {"administrator, 5 s", 9000, "5", {unter120}},
        {"administrator, 150 s", 9000, "150", {}},
        {"level 10000, 5 s", 10000, "5", {unter20}},
        {"level 10000, 10 s", 10000, "10", {unter20}},
        {"level 10000, 20 s", 10000, "20", {}},
    };
    SetUnattendedMode(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        auto w = Fenster(c.stufe);
        w->loadData();
        w->show();
        // A widget has the keyboard focus only inside the active window, so without this
        // hasFocus() and the check on leaving the field would not work.
        QApplication::setActiveWindow(w.get());
        auto *feld = TestKit::control<TGanzzahlEdit>(w, QStringLiteral("edAutoimportSek"));
        feld->setFocus(Qt::OtherFocusReason);
        // Selects the loaded value so that the typed digits replace it instead of being added to
        // it.
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromLatin1(c.getippt));
        TestKit::MessageAnswers meldungen(mrOk);
        // Moving the focus to another field is what triggers the range check; typing alone does
        // not have to bring up a message.
        TestKit::control<QLineEdit>(w, QStringLiteral("edAutoImportVerzeichnis"))
            ->setFocus(Qt::OtherFocusReason);
        // Lets queued events run first, so that a focus change posted by the window has taken
        // effect before it is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(meldungen.texts(), c.meldungen);
        EXPECT_EQ(feld->hasFocus(), !c.meldungen.isEmpty()) << "a refused number keeps the focus";
        // An accepted number must also survive the save, for example 150 typed and 150 read back
        // for tenant 1.
        if (c.meldungen.isEmpty()) {
            ASSERT_TRUE(w->bbSpeichernClick())
                << w->Fehlertexte().join(QLatin1Char('|')).toStdString();
            tuEinstellungen e(C);
            EXPECT_EQ(e.GetEinstellungenAllgemein(1, QString()).PruefintervallSekunden,
                      QString::fromLatin1(c.getippt).toInt());
        }
        // A refused number leaves an unsaved change behind, so the question on closing is answered
        // with Yes.
        meldungen.setAnswer(mrYes);
        w->close();
    }
    SetUnattendedMode(true);
}

// "Speichern" lies on the button bar beside "Schließen", "Einlesen" beside the tenant list: each
// is shown whole inside the window, and no button covers another.
TEST_F(SettingsWindowTest, SaveAndReadButtonsAreShownSideBySide)
{
    auto w = Fenster();
    w->loadData();
    w->show();
    QCoreApplication::processEvents();
    // Returns the button's rectangle in window coordinates. The buttons may sit in different
    // containers, so their own positions could not be compared directly. EXPECT is used because an
    // ASSERT cannot stand in a function that returns a value.
    const auto rect = [&w](const char *name) {
        auto *b = TestKit::control<QPushButton>(w, QString::fromLatin1(name));
        EXPECT_TRUE(b->isVisible()) << name;
        return QRect(b->mapTo(w.get(), QPoint(0, 0)), b->size());
    };
    const QRect speichern = rect("bbSpeichern");
    const QRect einlesen = rect("bbEinlesen");
    const QRect schliessen = rect("bbClose");
    for (const QRect &r : {speichern, einlesen, schliessen}) {
        EXPECT_TRUE(w->rect().contains(r)) << r.x() << "," << r.y();
        // Guards against a button that counts as visible but has been squeezed to a sliver by the
        // layout.
        EXPECT_GE(r.width(), 40);
    }
    EXPECT_FALSE(speichern.intersects(einlesen));
    EXPECT_FALSE(speichern.intersects(schliessen));
    EXPECT_FALSE(einlesen.intersects(schliessen));
    // Speichern before Schließen on the same bar; Einlesen right of the tenant list.
    EXPECT_LT(speichern.right(), schliessen.left());
    // Equal vertical centres show that both buttons lie on the same bar, even if their heights
    // differ.
    EXPECT_EQ(speichern.center().y(), schliessen.center().y());
    auto *mandant = TestKit::control<QComboBox>(w, QStringLiteral("cbMandant"));
    // The mapped point is the first position to the right of the list. Subtracting 1 allows a
    // button that starts exactly there, so touching is accepted and overlapping is not.
    EXPECT_GT(einlesen.left(), mandant->mapTo(w.get(), QPoint(mandant->width(), 0)).x() - 1);
    // The save button saves what changed.
    TestKit::control<QSpinBox>(w, QStringLiteral("edTMKundenServerPort"))->setValue(7777);
    // A disabled button ignores mouse clicks, so the change must have enabled it before the click
    // means anything.
    ASSERT_TRUE(TestKit::control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
    // A real click instead of a direct call to bbSpeichernClick, so the connection between the
    // button and its handler is tested too.
    QTest::mouseClick(TestKit::control<QPushButton>(w, QStringLiteral("bbSpeichern")),
                      Qt::LeftButton);
    // Being disabled again shows that the save went through and the window regards its values as
    // stored.
    EXPECT_FALSE(TestKit::control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
}

// Runs the search over two ports, with nothing behind COM1 and a simulated unit behind COM2. The
// simulator talks to one end of a pseudo terminal while the program opens the other.
TEST_F(SettingsWindowTest, ThePortSearchFindsTheUnitOrStopsAtEsc)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    VuSimulator vu(pty.DeviceEnd());
    ASSERT_TRUE(vu.Start());
    // Both values go into one arg() call, so a percent sign inside the folder name cannot be taken
    // for the second placeholder.
    SchreibeIni(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n"
                               "[COMPorts]\nCOM1=/nonexistent/tty1\nCOM2=%2\n")
                    .arg(Ordner(), pty.ProgramEnd())
                    .toUtf8());
    const struct
    {
        const char *why;
        bool esc;
        QStringList meldungen;
        int port;
    } cases[] = {
        {"Esc before the first port",
         true,
         {QStringLiteral("(108)"),
          QStringLiteral("(036) Es wurde keine Fahrzeugeinheit gefunden!")},
         1},
        {"the unit at COM2 is taken",
         false,
         {QStringLiteral("(108)"),
          QStringLiteral("(035) Fahrzeugeinheit wurde an COM-Port 2 gefunden! Übernehmen?")},
         2},
    };
    SetUnattendedMode(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        auto w = Fenster();
        w->loadData();
        // Starting at port 1 makes the direct check fail first, which brings up the offer to
        // search.
        TestKit::control<QSpinBox>(w, QStringLiteral("edFEPortDirekt"))->setValue(1);
        QStringList meldungen;
        // Answers Yes to each question, so it accepts both the search and the port found. Message
        // 108 is cut to its first five characters, the number in brackets, because the rest of its
        // text is not under test here.
        SetUserMessageHandler([&](const QString &text, int, const TMsgDlgButtons &) {
            meldungen << (text.startsWith(QStringLiteral("(108)")) ? text.left(5) : text);
            return int(mrYes);
        });
        // The key press is queued before the search begins and is handled once the search
        // processes events, which stops it ahead of the first port. Qt takes ownership of a posted
        // event, so it must not be deleted here.
        if (c.esc)
            QCoreApplication::postEvent(
                w.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        EXPECT_EQ(w->bbFEDirektPruefenClick(), !c.esc);
        // The handler refers to the local list, so it is removed before that list goes out of
        // scope.
        SetUserMessageHandler({});
        EXPECT_EQ(meldungen, c.meldungen);
        // After Esc the port stays at 1; a port that was found and accepted replaces it with 2.
        EXPECT_EQ(TestKit::control<QSpinBox>(w, QStringLiteral("edFEPortDirekt"))->value(), c.port);
        EXPECT_EQ(TestKit::control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled(),
                  !c.esc)
            << "a port taken is a change";
        // However the search ends, its status text must be gone and the pages must be usable
        // again.
        EXPECT_TRUE(
            TestKit::control<QLabel>(w, QStringLiteral("paPruefStatusDirekt"))->text().isEmpty());
        EXPECT_TRUE(
            TestKit::control<QTabWidget>(w, QStringLiteral("rcEinstellungen"))->isEnabled());
    }
    SetUnattendedMode(true);
    // The simulator is stopped while the pseudo terminal it uses still exists.
    vu.Stop();
}

// Paints one entry of the symbol list into an image and checks single pixels. It needs neither
// fixture nor database, since the symbol list is filled when the window is constructed.
TEST(TfoEditEinstellungen, SymbolItemsAreYellowWhenChosen)
{
    TfoEditEinstellungen w(WindowSession{});
    QComboBox *symbol = TestKit::control<QComboBox>(&w, QStringLiteral("edSymbol03"));
    const QModelIndex index = symbol->model()->index(4, 0);
    // A chosen entry must be yellow; one that is not chosen takes the base colour of the list's
    // own palette, so the test does not depend on the colour scheme.
    const struct
    {
        const char *why;
        bool gewaehlt;
        QColor grund;
    } cases[] = {{"chosen", true, Qt::yellow},
                 {"not chosen", false, symbol->view()->palette().base().color()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QImage bild(80, 20, QImage::Format_ARGB32);
        // Magenta is none of the expected fixed colours, so a pixel the delegate leaves unpainted
        // is noticed.
        bild.fill(Qt::magenta);
        QStyleOptionViewItem option;
        // initFrom also fills in the rectangle and the state of the view, so both are set after
        // it.
        option.initFrom(symbol->view());
        option.rect = QRect(0, 0, 80, 20);
        option.state = c.gewaehlt ? QStyle::State_Selected : QStyle::State_None;
        {
            // The block ends the painter before the pixels are read from the image.
            QPainter p(&bild);
            symbol->itemDelegate()->paint(&p, option, index);
        }
        // All three samples lie on the middle row: x = 1 is left of the picture, x = 6 is on its
        // dark edge just after the start at 5, and x = 12 is inside it.
        EXPECT_EQ(bild.pixelColor(1, 10), c.grund) << "the cell is filled";
        EXPECT_EQ(bild.pixelColor(6, 10), QColor(Qt::black)) << "the picture starts at 5 pixels";
        EXPECT_EQ(bild.pixelColor(12, 10), QColor(Qt::red)) << "picture 4 of the event pictures";
    }
}

// Another program holds the supervisor's port 9090: the settings window says where the
// supervisor listens instead.
TEST_F(SettingsWindowTest, SaysWhenAnotherProgramHoldsTheSupervisorPort)
{
    QTcpServer other; // may fail when another program holds 9090 already: taken either way
    other.listen(QHostAddress::LocalHost, 9090);
    ThSupervisor *supervisor = GetSupervisor();
    // The supervisor is one shared object, so its earlier state is remembered and it is not left
    // running if it was not running before.
    const bool lief = supervisor->Port() > 0;
    // Stopping and starting it again makes it look for a port while 9090 is taken.
    supervisor->Deactivate();
    ASSERT_TRUE(supervisor->Activate());
    const int port = supervisor->Port();
    // A port above 9090 proves that it moved on; the same number is then expected in the label.
    ASSERT_GT(port, 9090);
    auto w = Fenster();
    w->loadData();
    const QString text = TestKit::control<QLabel>(w.get(), QStringLiteral("paSupervisor"))->text();
    EXPECT_EQ(text, QStringLiteral("Datenbank-Supervisor: Port %1 (Port 9090 ist von einem anderen "
                                   "Programm belegt)")
                        .arg(port));
    // The window goes first, so that it no longer exists when the supervisor is stopped.
    w.reset();
    if (!lief)
        supervisor->Deactivate();
}
