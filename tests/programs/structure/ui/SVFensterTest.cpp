// The structure administration's start and windows on an embedded database made by the data
// module: the activation question, the setup of missing structure tables, the settings
// dialog, the rights of the actions after a tenant switch, and a second start of the program.

#include "FirstStartDatabase.h"
#include "LimitMe.h"
#include "TestSupport.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_Benutzergruppen.h"
#include "fo_DM.h"
#include "fo_DROVANA_SV_Main.h"
#include "fo_EditSVEinstellungen.h"
#include "fo_FahrzeugUebersicht.h"
#include "fo_StrukturUebersicht.h"
#include "message_answers.h"
#include "settings_file.h"
#include "structure_windows.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_SVStruktur.h"
#include "up_DROVANAMain.h"
#include "window_test_kit.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

// Runs the main window, the settings dialog and the real program against a database made anew for
// each test. SetUp writes a settings file into a temporary folder, lets the data module create the
// SQLite database there and gives ADMIN the password x. A test then adds users, groups and
// settings, puts the user into Login and calls Fenster, which logs in with that password and hands
// back the start code: -1 when the window came up, a number such as 5 when the start ended. Wert
// reads the stored result back past the window. Users must exist before Fenster is called, and the
// windows must go before TearDown takes the data module away.
class SVFenster : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        SetUnattendedMode(true);
        ASSERT_TRUE(m_dir.isValid());
        // The program's single-instance guard lives in the user's runtime folder: each test
        // has one of its own (inherited by the program it starts), so that tests running side
        // by side do not take each other for the running program.
        ASSERT_TRUE(m_runtime.isValid());
        // The value alone cannot tell an unset variable from an empty one, so the flag is kept
        // beside it and TearDown either restores or unsets.
        m_runtimeVorher = qEnvironmentVariable("XDG_RUNTIME_DIR");
        m_runtimeGesetzt = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        Ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(Ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One arg call fills both places of %1: DBPfad gets the folder, DBName the full path of
        // the database file in it.
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n"
                               "ShowIntro=0\n")
                    .arg(m_dir.path())
                    .toUtf8());
        // Closing writes the buffered text out before the data module can look at the file.
        f.close();
        // The name is set before the data module is made, so that its settings come from this
        // test's file and not from the user's.
        SetIniFileName(Ini);
        DM = std::make_unique<TfoDM>();
        ASSERT_TRUE(CreateFirstStartDatabase(*DM, m_dir.path()));
        SetDatabaseWindows({});
        // ADMIN is looked up by name and saved back with a known password. It has to be x, because
        // Fenster pipes exactly that into the login.
        tuBenutzer admin(DM->Connection());
        admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
        admin.Rec.Passwort = QStringLiteral("x");
        admin.SaveSatz();
        ASSERT_EQ(admin.GetFehlercode(), 0);
    }

    void TearDown() override
    {
        // Members are destroyed in reverse order, so the folder m_dir would go before DM.
        // Resetting DM here releases the data module while its database file still exists.
        DM.reset();
        // Drops a handler set during the test, so that none is left pointing at objects of a
        // finished test.
        SetUserMessageHandler({});
        SetIniFileName(QString());
        SetUnattendedMode(true);
        if (m_runtimeGesetzt)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeVorher));
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    QTemporaryDir m_runtime;
    QString m_runtimeVorher;
    bool m_runtimeGesetzt = false;

    // Connects first if the data module is not connected, so it can be called before, between and
    // after windows. A failing statement is reported with the engine's text and the SQL, but the
    // test goes on.
    bool Exec(const QString &sql)
    {
        if (!DM->IstVerbunden())
            DM->OpenDatabase();
        QSqlQuery q(DM->Connection()->SqlDatabase());
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return ok;
    }

    QString Wert(const QString &sql)
    {
        if (!DM->IstVerbunden())
            DM->OpenDatabase();
        QSqlQuery q(DM->Connection()->SqlDatabase());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<none>");
        return q.value(0).toString();
    }

    /** A user of the level, member of a group of each tenant with those methods. */
    int Benutzer(const QString &name, int stufe)
    {
        // The password must stay the x that Fenster pipes in, or the user cannot log in there. The
        // returned ID is the one Gruppe needs for a membership.
        tuBenutzer b(DM->Connection());
        b.InitSatz();
        b.Rec.Benutzer = name;
        b.Rec.Passwort = QStringLiteral("x");
        b.Rec.Stufe = stufe;
        b.InsertSatz();
        EXPECT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
        return b.ID;
    }

    // Makes a group in the tenant, puts the user into it and allows the group the listed methods.
    // Gruppe(1, dispo, {5, 14, 49}) writes one group, one membership and three method rows.
    void Gruppe(int mandant, int benutzer, std::initializer_list<int> methoden)
    {
        tuBenutzerGruppe g(DM->Connection());
        g.InitSatz();
        g.Rec.Mandant = mandant;
        // One above the highest number of this tenant, so several groups can be made in one test
        // without a clash.
        g.Rec.Gruppe = g.GetMaxGruppe(mandant) + 1;
        g.InsertSatz();
        tuACL a(DM->Connection());
        a.InitSatz();
        // In a membership row the group stands in ID_Struktur and the user in ID_Objekt, with
        // ObjektTyp naming the kind of the latter. Below, in the method rows, the group itself is
        // the ID_Objekt.
        a.ID_Struktur = g.ID;
        a.ObjektTyp = SVObjekt::Benutzer;
        a.ID_Objekt = benutzer;
        a.InsertSatz();
        for (const int m : methoden)
            Exec(QStringLiteral("insert into SVMETHODENRELATION (ObjektTyp, ID_Objekt, "
                                "ID_Methode, Allowed) values (1, %1, %2, 1)")
                     .arg(g.ID)
                     .arg(m));
    }

    std::unique_ptr<TfoDROVANA_SV_Main>
    Fenster(int &code, const std::function<void(TfoDROVANA_SV_Main &)> &vorher = {})
    {
        SVWindowOptions o;
        o.version = QStringLiteral("9.9");
        // The process number keeps test processes running at the same time from sharing an
        // instance name.
        o.instanceName =
            QStringLiteral("DROVANA_SV_TEST_%1").arg(QCoreApplication::applicationPid());
        // The login of the switches, the password piped in.
        o.login.arguments =
            QStringList{QStringLiteral("prog"), QStringLiteral("/Benutzer=") + Login,
                        QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1")};
        // QBuffer ignores setData while it is open. Without the close, a second start in the same
        // test would read on in the used-up input instead of getting the password again.
        m_eingabe.close();
        m_eingabe.setData("x\n");
        // The window only gets a pointer, so the buffer is a member of the fixture and outlives
        // the windows local to a test.
        o.login.standardInput = &m_eingabe;
        auto w = std::make_unique<TfoDROVANA_SV_Main>(DM.get(), o);
        // Runs between construction and FormCreate, because the program folder and the registered
        // windows have to be in place when the start sets up its actions.
        if (vorher)
            vorher(*w);
        code = w->FormCreate();
        return w;
    }

    QString Ini;
    // The user of the next Fenster call. Tests change it after creating that user.
    QString Login = QStringLiteral("ADMIN");
    std::unique_ptr<TfoDM> DM;
    QTemporaryDir m_dir;
    QBuffer m_eingabe;
};

} // namespace

TEST_F(SVFenster, TheFirstStartAsksOnceToActivateAndSeedsTheCatalogue)
{
    // The level decides what the start does: 10000 is treated as a system user with full access,
    // while the 500 used in other tests depends on groups.
    Benutzer(QStringLiteral("SYSTEM"), 10000);
    Login = QStringLiteral("SYSTEM");
    TestKit::MessageAnswers ja(mrYes);
    int code = 0;
    {
        auto w = Fenster(code);
        // -1 means that the start went through; only then is the window worth looking at.
        ASSERT_EQ(code, -1);
        EXPECT_EQ(ja.numbers(), QList<int>{304});
        // The label shows the activation just stored, not what was shown before the question.
        EXPECT_EQ(control<QLabel>(w.get(), QStringLiteral("laSVStatus"))->text(),
                  QStringLiteral("Strukturverwaltung aktiv"));
        // The stored text is the activation followed by the number of levels: 1 for active, 5 as
        // the default number. The settings dialog writes 1;3; after the number is set to 3.
        EXPECT_EQ(Wert(QStringLiteral("select Wert_Char from EINSTELLUNGEN where Schluessel = "
                                      "'SV_ALLGEMEIN01' and Mandant = 1")),
                  QStringLiteral("1;5;"));
        // The start filled the method table. The count is fixed on purpose here, so a method added
        // to the catalogue has to be added to this number too.
        EXPECT_EQ(Wert(QStringLiteral("select count(*) from SVMETHODE")), QStringLiteral("75"));
        // A system user: every action, without any group.
        TSVAktionsrechte alle;
        alle.Benutzerwechsel = alle.Struktur = alle.Einstellungen = alle.Benutzer = alle.Gruppe =
            alle.Mandanten = true;
        EXPECT_EQ(w->Aktionsrechte(), alle);
        // One tenant: no tenant menu.
        EXPECT_TRUE(w->Mandantenmenue().empty());
    }
    // The first window is gone by now, so the second start has to take the activation from the
    // database. Clearing the recorded messages makes the check below count only its questions.
    ja.clear();
    auto w = Fenster(code);
    ASSERT_EQ(code, -1);
    EXPECT_TRUE(ja.texts().isEmpty());
    EXPECT_EQ(control<QLabel>(w.get(), QStringLiteral("laSVStatus"))->text(),
              QStringLiteral("Strukturverwaltung aktiv"));
}

TEST_F(SVFenster, AStructureTableThatCannotBeMadeEndsTheProgramAfterTheSetupQuestion)
{
    // The database check makes every missing table; a view in the table's place is neither a
    // table nor replaceable by one.
    Exec(QStringLiteral("drop table SVSTRUKTUR"));
    // The table is dropped first because a view cannot take a name that is still in use.
    Exec(QStringLiteral("create view SVSTRUKTUR as select ID from SVACL"));
    Benutzer(QStringLiteral("DISPO"), 500);
    Benutzer(QStringLiteral("SYSTEM"), 10000);
    Login = QStringLiteral("DISPO");
    TestKit::MessageAnswers ja(mrYes);
    int code = 0;
    // The window is thrown away at once; only the code of the start matters.
    Fenster(code);
    EXPECT_EQ(code, 5); // not full access: ends without asking
    EXPECT_TRUE(ja.texts().isEmpty());

    Login = QStringLiteral("SYSTEM");
    Fenster(code);
    EXPECT_EQ(code, 5);
    // The order counts: 302 asks for the setup and is answered with Yes, then 301 reports that it
    // failed.
    ASSERT_EQ(ja.numbers(), (QList<int>{302, 301}));
    EXPECT_TRUE(ja.texts().at(1).contains(QLatin1String("SVSTRUKTUR"), Qt::CaseInsensitive))
        << ja.texts().at(1).toStdString(); // the engine's text
}

TEST_F(SVFenster, TheSettingsDialogStoresTenNamesAndHidesTheLevelsBeyondTheNumber)
{
    {
        TfoEditSVEinstellungen d(WindowSession{}, 1, true, true);
        auto *aktiv = control<QCheckBox>(&d, QStringLiteral("cbSVAktiv"));
        EXPECT_FALSE(aktiv->isChecked());
        auto *anzahl = control<QSpinBox>(&d, QStringLiteral("edAnzahlEbenen"));
        // Nothing has been stored for the tenant yet, so the dialog shows the defaults: not
        // active, five levels and the preset names.
        EXPECT_EQ(anzahl->value(), 5);
        EXPECT_EQ(control<QLineEdit>(&d, QStringLiteral("edBezEbene2"))->text(),
                  QStringLiteral("Fuhrparkhauptgruppe"));
        // isVisible is true only when the parent window is shown as well, so the dialog has to be
        // shown before the level fields are checked.
        d.show();
        EXPECT_TRUE(control<QLineEdit>(&d, QStringLiteral("edBezEbene5"))->isVisible());
        EXPECT_FALSE(control<QLineEdit>(&d, QStringLiteral("edBezEbene6"))->isVisible());
        auto *speichern = control<QPushButton>(&d, QStringLiteral("bbSpeichern"));
        // Saving is offered only while there is a change: off at first, on after the edits, off
        // again once they are stored.
        EXPECT_FALSE(speichern->isEnabled());
        aktiv->setChecked(true);
        anzahl->setValue(3);
        EXPECT_TRUE(speichern->isEnabled());
        d.bbSpeichernClick();
        EXPECT_FALSE(speichern->isEnabled());
        EXPECT_EQ(Wert(QStringLiteral("select Wert_Char from EINSTELLUNGEN where Schluessel = "
                                      "'SV_ALLGEMEIN01' and Mandant = 1")),
                  QStringLiteral("1;3;"));
        anzahl->setValue(2);
        EXPECT_FALSE(control<QLineEdit>(&d, QStringLiteral("edBezEbene3"))->isVisible());
        EXPECT_FALSE(control<QLabel>(&d, QStringLiteral("laBezEbene9"))->isVisible());
        // The field of level 9 is hidden while the number is 2, yet its text is stored all the
        // same.
        control<QLineEdit>(&d, QStringLiteral("edBezEbene9"))->setText(QStringLiteral("Tiefe"));
        d.bbSpeichernClick();
        // Ten names are written although only two levels are in use, so raising the number later
        // brings the old names back. The level has two digits in the key, as in SV_BEZEBENE09.
        EXPECT_EQ(Wert(QStringLiteral("select count(*) from EINSTELLUNGEN where Schluessel like "
                                      "'SV_BEZEBENE%' and Mandant = 1")),
                  QStringLiteral("10"));
        EXPECT_EQ(Wert(QStringLiteral("select Wert_Char from EINSTELLUNGEN where Schluessel = "
                                      "'SV_BEZEBENE09' and Mandant = 1")),
                  QStringLiteral("Tiefe"));
        EXPECT_TRUE(d.IstAktiv());
        d.grab().save(QStringLiteral("/tmp/s76_einstellungen.png"));
        // A change left unsaved is asked about; No keeps the dialog open.
        anzahl->setValue(4);
        // Installed only now, so its list holds just the question about the unsaved change.
        TestKit::MessageAnswers nein(mrNo);
        d.reject();
        EXPECT_EQ(nein.numbers(), QList<int>{27});
        EXPECT_TRUE(d.isVisible());
        // Yes closes the dialog and drops the change: the 4 entered above is never stored.
        nein.setAnswer(mrYes);
        d.reject();
        EXPECT_FALSE(d.isVisible());
    }
    // Without the structure table the activation stays off; without the right nothing edits.
    TfoEditSVEinstellungen ohne(WindowSession{}, 1, false, false);
    auto *aktiv = control<QCheckBox>(&ohne, QStringLiteral("cbSVAktiv"));
    EXPECT_FALSE(aktiv->isEnabled());
    // The tenant is stored as active at this point, so an unchecked box shows that the dialog's
    // flags win over the stored value.
    EXPECT_FALSE(aktiv->isChecked());
    EXPECT_FALSE(control<QSpinBox>(&ohne, QStringLiteral("edAnzahlEbenen"))->isEnabled());
    // Still the 2 of the last save, which also proves that the 4 was discarded when the dialog
    // closed.
    EXPECT_EQ(control<QSpinBox>(&ohne, QStringLiteral("edAnzahlEbenen"))->value(), 2);
}

TEST_F(SVFenster, ATenantSwitchAppliesTheRightsOfTheNewTenant)
{
    // Has to be there before the start, so that the tenant menu gets its two entries.
    Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (9002, 2, 'Zweit')"));
    const int dispo = Benutzer(QStringLiteral("DISPO"), 500);
    // Fills the method table first, so that the method numbers given to the groups below refer to
    // existing rows.
    TObjACL::PruefeMethodenTabelle(DM->Connection());
    // Tenant 1: user change (5), tenant menu change (14), settings (49); tenant 2: groups (6).
    Gruppe(1, dispo, {5, 14, 49});
    Gruppe(2, dispo, {6});
    tuEinstellungen e(DM->Connection());
    TRecEinstellungenSV sv;
    // Reads the settings of tenant 1, switches them to active and stores the same record for both
    // tenants. With the administration already active, the start has no activation left to ask
    // for.
    e.GetSVEinstellungen(1, sv);
    sv.Aktiv = true;
    e.SetSVEinstellungen(1, sv);
    e.SetSVEinstellungen(2, sv);
    Login = QStringLiteral("DISPO");
    TestKit::MessageAnswers ja(mrYes);
    int code = 0;
    auto w = Fenster(code);
    ASSERT_EQ(code, -1);
    // Starts with every right off. The three methods of tenant 1 give four actions; Struktur and
    // Gruppe stay off.
    TSVAktionsrechte erwartet;
    erwartet.Benutzerwechsel = erwartet.Einstellungen = erwartet.Benutzer = erwartet.Mandanten =
        true;
    EXPECT_EQ(w->Aktionsrechte(), erwartet);
    ASSERT_EQ(w->Mandantenmenue().size(), 2u);
    // The entry is the tenant number padded to four digits and the name: 2 and Zweit give 0002
    // Zweit.
    EXPECT_EQ(w->Mandantenmenue()[1].Text, QStringLiteral("0002 Zweit"));
    EXPECT_TRUE(control<QAction>(w.get(), QStringLiteral("acExtrasEinstellungen"))->isEnabled());
    // Switches within the open window, without a new login, so the actions have to be set again
    // from the groups of tenant 2.
    w->WechsleMandant(2);
    // The whole record is compared, so a right left over from tenant 1 would fail the test as
    // surely as one not granted.
    erwartet = TSVAktionsrechte();
    erwartet.Gruppe = true;
    EXPECT_EQ(w->Aktionsrechte(), erwartet);
    EXPECT_FALSE(control<QAction>(w.get(), QStringLiteral("acExtrasEinstellungen"))->isEnabled());
    EXPECT_FALSE(control<QAction>(w.get(), QStringLiteral("acDateiBenutzerwechsel"))->isEnabled());
    w->show();
    w->grab().save(QStringLiteral("/tmp/s76_main.png"));
}

TEST_F(SVFenster, ASecondStartOfTheProgramEndsAtOnce)
{
    // Takes the guard in the test process under the name the program uses. It has to stay in scope
    // until the started program has ended, or that program would be the first instance.
    TLimitMe erster;
    erster.SetBija(QStringLiteral("DROVANA_SV"));
    erster.SetTerminate(false);
    ASSERT_FALSE(erster.DoIExist()) << erster.ErrorText().toStdString();
    QProcess p;
    // Copies the environment as it is now, including the runtime folder set in SetUp; this is how
    // both processes meet at the same guard.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program start on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(TestSupport::BinaryPath(QStringLiteral("src/app/main/drovana_sv")),
            {QStringLiteral("/INI=") + Ini});
    ASSERT_TRUE(p.waitForFinished(30000));
    // 4 is the exit code for an instance already running. The output is added to the message in
    // case the program ended for another reason.
    EXPECT_EQ(p.exitCode(), 4) << p.readAll().toStdString();
}

TEST_F(SVFenster, TheRegisteredWindowsOpenFromTheActionsTheRightsEnable)
{
    Benutzer(QStringLiteral("SYSTEM"), 10000);
    Login = QStringLiteral("SYSTEM");
    TestKit::MessageAnswers ja(mrYes);
    // Stands in for the program folder and is filled between the two starts, so the same folder
    // shows both the empty and the filled case.
    QTemporaryDir programm;
    ASSERT_TRUE(programm.isValid());
    int code = 0;
    // Without the registration the window actions stay off.
    {
        auto ohne = Fenster(
            code, [&programm](TfoDROVANA_SV_Main &w) { w.SetProgrammOrdner(programm.path()); });
        ASSERT_EQ(code, -1);
        EXPECT_FALSE(
            control<QAction>(ohne, QStringLiteral("acDatenStrukturBearbeiten"))->isEnabled());
        EXPECT_FALSE(
            control<QAction>(ohne, QStringLiteral("acExtrasBenutzerGruppen"))->isEnabled());
        // No remote-support program and no picture in the program folder.
        EXPECT_FALSE(control<QAction>(ohne, QStringLiteral("pmInfoNetViewer"))->isVisible());
        EXPECT_TRUE(control<QLabel>(ohne, QStringLiteral("imGrafik1"))->isHidden());
    }
    QFile nv(QDir(programm.path()).filePath(QStringLiteral("NV_o2o_Teilnehmer_DE.exe")));
    // An empty file is enough: the action appears because the file is there, and nothing runs it.
    ASSERT_TRUE(nv.open(QIODevice::WriteOnly));
    nv.close();
    // The start picture from the program's res folder.
    ASSERT_TRUE(QDir(programm.path()).mkpath(QStringLiteral("res")));
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::darkBlue);
    // QImage takes the format from the ending, so the name has to match both the picture looked
    // for and the type written.
    ASSERT_TRUE(bild.save(QDir(programm.path()).filePath(QStringLiteral("res/drovanasv1.jpg"))));
    // The folder and the windows are handed over before FormCreate; the first start above differs
    // by not registering them.
    auto w = Fenster(code, [&programm](TfoDROVANA_SV_Main &f) {
        f.SetProgrammOrdner(programm.path());
        RegistriereFensterSV(f);
    });
    ASSERT_EQ(code, -1);
    EXPECT_TRUE(control<QAction>(w, QStringLiteral("pmInfoNetViewer"))->isVisible());
    EXPECT_FALSE(control<QLabel>(w, QStringLiteral("imGrafik1"))->isHidden());
    for (const char *aktion : {"acDatenStrukturBearbeiten", "acExtrasBenutzerGruppen",
                               "acExtrasBenutzerBenutzer", "acExtrasMandanten"})
        EXPECT_TRUE(control<QAction>(w, QString::fromLatin1(aktion))->isEnabled()) << aktion;
    w->show();
    w->resize(900, 600);
    QCoreApplication::processEvents();
    w->grab().save(QStringLiteral("/tmp/s76_main_alle.png"));

    // The structure tree opens on the tenant: its new top unit.
    QStringList knoten;
    {
        bool auswahl = false;
        // The answer must be set up before the trigger, which returns only when the dialog has
        // closed. The handler runs meanwhile, and its reject is what lets the trigger return.
        TestKit::ModalAnswer<TfoStrukturUebersicht> baum([&](TfoStrukturUebersicht *f) {
            auto *t = control<QTreeWidget>(f, QStringLiteral("tvStruktur"));
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                knoten << t->topLevelItem(i)->text(0);
            // The vehicle search opens the vehicle overview to take a row from.
            TestKit::ModalAnswer<TfoFahrzeugUebersicht> fahrzeuge(
                [&auswahl](TfoFahrzeugUebersicht *u) {
                    // Noted before closing: the overview must have been opened to take over a row,
                    // not just to look at the vehicles.
                    auswahl = u->Uebernahme;
                    u->reject();
                });
            control<QToolButton>(f, QStringLiteral("sbFahrzeugSuchen"))->click();
            EXPECT_TRUE(fahrzeuge.came());
            f->reject();
        });
        control<QAction>(w, QStringLiteral("acDatenStrukturBearbeiten"))->trigger();
        EXPECT_TRUE(baum.came());
        EXPECT_TRUE(auswahl);
    }
    EXPECT_EQ(knoten, QStringList{QStringLiteral("Unternehmen (1)")});
    // The width the user gave the structure comes back at the next opening.
    for (const int breite : {0, 333}) {
        // The first pass, with 0, sets the width to 333 and closes; the second, with 333, expects
        // to find it again. -1 cannot be a width, so it shows a handler that never ran.
        int gesehen = -1;
        TestKit::ModalAnswer<TfoStrukturUebersicht> baum([&](TfoStrukturUebersicht *f) {
            auto *teilung = control<QSplitter>(f, QStringLiteral("spStruktur"));
            gesehen = teilung->sizes().value(0);
            // The second part gets what is left of the old total, so the sum stays the same and
            // the splitter need not scale the values. With 900 in all, the parts become 333 and
            // 567.
            if (breite == 0)
                teilung->setSizes(
                    {333, teilung->sizes().value(0) + teilung->sizes().value(1) - 333});
            f->reject();
        });
        control<QAction>(w, QStringLiteral("acDatenStrukturBearbeiten"))->trigger();
        ASSERT_TRUE(baum.came());
        if (breite > 0)
            EXPECT_EQ(gesehen, breite);
    }
    {
        TestKit::ModalAnswer<TfoBenutzergruppenUebersicht> liste(
            [](TfoBenutzergruppenUebersicht *f) { f->reject(); });
        control<QAction>(w, QStringLiteral("acExtrasBenutzerGruppen"))->trigger();
        EXPECT_TRUE(liste.came());
    }
    // The rights are read again afterwards: still every action.
    EXPECT_TRUE(control<QAction>(w, QStringLiteral("acExtrasBenutzerGruppen"))->isEnabled());
}

TEST_F(SVFenster, TheStructureTreeFollowsTheUsersRightsOnTheStructure)
{
    const int dispo = Benutzer(QStringLiteral("DISPO"), 500);
    TObjACL::PruefeMethodenTabelle(DM->Connection());
    // Reading the structure only (object group 40, right 10).
    Gruppe(1, dispo,
           {Wert(QStringLiteral("select ID from SVMETHODE where Gruppe = 40 and Recht = 10"))
                .toInt()});
    tuEinstellungen e(DM->Connection());
    TRecEinstellungenSV sv;
    e.GetSVEinstellungen(1, sv);
    // Activated beforehand, because this user is no system user and the test is about the rights
    // alone.
    sv.Aktiv = true;
    e.SetSVEinstellungen(1, sv);
    Login = QStringLiteral("DISPO");
    TestKit::MessageAnswers ja(mrYes);
    int code = 0;
    auto w = Fenster(code, [](TfoDROVANA_SV_Main &f) { RegistriereFensterSV(f); });
    ASSERT_EQ(code, -1);
    // Reading is enough to open the tree; the restrictions show only inside it.
    auto *struktur = control<QAction>(w, QStringLiteral("acDatenStrukturBearbeiten"));
    ASSERT_TRUE(struktur->isEnabled());
    EXPECT_FALSE(control<QAction>(w, QStringLiteral("acExtrasBenutzerGruppen"))->isEnabled());
    bool gesehen = false;
    TestKit::ModalAnswer<TfoStrukturUebersicht> baum([&gesehen](TfoStrukturUebersicht *f) {
        gesehen = true;
        EXPECT_FALSE(f->Rechte().Aendern);
        EXPECT_FALSE(control<QWidget>(f, QStringLiteral("gbDetails"))->isEnabled());
        EXPECT_FALSE(control<QWidget>(f, QStringLiteral("paFahrzeuge"))->isEnabled());
        // Called directly, so that the menu state can be checked without opening the menu. It
        // returns the state and also sets the actions, as the import action below shows.
        const TSVStrukturMenue m = f->SetzeMenue();
        EXPECT_FALSE(m.NeuSichtbar);
        EXPECT_FALSE(m.ImportAktiv);
        EXPECT_FALSE(control<QAction>(f, QStringLiteral("pmStrukturImport"))->isEnabled());
        f->reject();
    });
    struktur->trigger();
    // Guards the checks in the handler: had the window not opened, none of them would have run and
    // the test would pass for nothing.
    EXPECT_TRUE(gesehen);
}
