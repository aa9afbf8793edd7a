// The administration window offscreen: what "/NeueDB" shows, the configuration saved, and the
// copy of a filled SQLite database into a Firebird database the window creates, after which
// section System names the new database and the log holds one OK line per table.

#include "fo_DROVANA_DB_Main.h"
#include "HvbMain.h"
#include "TestEngines.h"
#include "TestSupport.h"
#include "db_params.h"
#include "fo_DM_tables.h"
#include "message_answers.h"
#include "settings_file.h"
#include "skins.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

using namespace TestEngines;
using TestKit::control;

namespace {

// Drives the administration window against a temporary installation and checks its buttons,
// messages, protocol and saved settings. SetUp builds the folder and a settings file that names a
// SQLite database; Fenster then opens a window on it with the given switches. Tests that copy call
// FuelleQuelle first, fill in the fields for the new database, click and read the outcome from the
// window, the settings and the target. The path of the settings file is shared by the whole
// process, so it is set before a window is made and reset in TearDown.
class DROVANA_DB_Main : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // An empty file with the main program's name makes the folder look like an installation.
        // The temporary QFile closes it at once.
        QFile(m_dir.filePath(QStringLiteral("drovana"))).open(QIODevice::WriteOnly);
        SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
        m_quelle = m_dir.filePath(QStringLiteral("drovana.sqlite"));
        // These writes go to the file named by SetIniFileName just above, so that call must come
        // first. Kind 1 is the SQLite kind that FuelleQuelle uses as well.
        WriteIniInteger(QStringLiteral("System"), QStringLiteral("DB"), 1);
        WriteIniString(QStringLiteral("System"), QStringLiteral("DBName"), m_quelle);
        WriteIniString(QStringLiteral("System"), QStringLiteral("DBPfad"), m_dir.path() + '/');
    }
    // Resets the process-wide path while the folder still exists; m_dir removes it later, when the
    // fixture is destroyed.
    void TearDown() override { SetIniFileName(QString()); }

    // Opens a window as the program's start would: construct, FormCreate, show. The caller owns
    // the window, and its life bounds references taken from it.
    std::unique_ptr<TfoDROVANA_DB_Main> Fenster(const QStringList &schalter)
    {
        DBAdminWindowOptions o;
        o.programDir = m_dir.path();
        // The program's name comes first, as in a real argument list, and the switches follow it.
        o.arguments = QStringList{QStringLiteral("drovana_db")} + schalter;
        o.version = QStringLiteral("1.0.0.0");
        // A fresh name per window keeps the single-start check from tripping over another test or
        // a running program.
        o.instanceName = UniqueName(QStringLiteral("DROVANA_DB_TEST_"));
        auto f = std::make_unique<TfoDROVANA_DB_Main>(o);
        // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(f->FormCreate());
        // Child widgets report isVisible() as true only while their window is shown, and the
        // button checks depend on that.
        f->show();
        return f;
    }

    /** A source with rows in three schema tables. */
    void FuelleQuelle()
    {
        THvbConnection c;
        c.SetDatabaseTyp(1);
        c.SetDatabase(m_quelle);
        ASSERT_TRUE(c.CreateDatabase());
        ASSERT_TRUE(c.Connect());
        THvbQuery q;
        q.SetConnection(&c);
        // The three tables give the three OK lines that the Firebird test counts. LOGBUCH stays
        // without rows and is counted all the same.
        for (const char *t : {"SATZZAEHLER", "EINSTELLUNGEN", "LOGBUCH"}) {
            q.SetSQL(findTable(QString::fromLatin1(t))->CreateSQL);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
        for (const char *sql :
             {"INSERT INTO SATZZAEHLER (Tabelle, LastID) VALUES ('EINSTELLUNGEN', 2)",
              "INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, Wert_Char) VALUES (1, 1, 'A', "
              "'Größe')",
              "INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, Wert_Char) VALUES (2, 1, 'B', "
              "' x ')"}) {
            // The literals hold umlauts as UTF-8 bytes, so fromLatin1 would store "Größe" garbled.
            q.SetSQL(QString::fromUtf8(sql));
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
        // The source is closed here; the window opens the file through a connection of its own.
        c.Disconnect();
    }

    QTemporaryDir m_dir;
    QString m_quelle;
};

TEST_F(DROVANA_DB_Main, ASecondStartShowsItsMessageAndNothingElse)
{
    // Answers the message boxes with OK and keeps their texts; without it a modal box would wait
    // for a user.
    TestKit::MessageAnswers antworten(mrOk);
    DBAdminWindowOptions o;
    o.programDir = m_dir.path();
    o.arguments = QStringList{QStringLiteral("drovana_db")};
    // One name for all three windows, unlike in Fenster, because the clash of names is what is
    // tested.
    o.instanceName = UniqueName(QStringLiteral("DROVANA_DB_TEST_"));
    {
        TfoDROVANA_DB_Main erstes(o);
        ASSERT_TRUE(erstes.FormCreate());
        // The second window is made while the first still lives. Both go at the end of the block,
        // which frees the name for the third.
        TfoDROVANA_DB_Main zweites(o);
        EXPECT_FALSE(zweites.FormCreate());
        EXPECT_EQ(antworten.texts(),
                  QStringList(QStringLiteral("Programm DROVANA/DB kann nur einmal gestartet "
                                             "werden !")));
        // The program's end it asked for is not this test program's.
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
    // Once the first has ended, the name is free again.
    antworten.clear();
    // Uses the same options again: success here shows that the name is released when a window is
    // destroyed, not just when the process ends.
    TfoDROVANA_DB_Main drittes(o);
    EXPECT_TRUE(drittes.FormCreate());
    EXPECT_TRUE(antworten.texts().isEmpty());
}

TEST_F(DROVANA_DB_Main, ARunningProgramKeepsASecondStartOut)
{
    // The program itself runs first, from a folder of its own, with a run folder of its own.
    QTemporaryDir programm, laufzeit;
    const QString datei = QDir(programm.path()).filePath(QStringLiteral("drovana_db"));
    // The program is copied so that it runs from a folder prepared by the test and finds the files
    // laid beside it there, not those of the build tree.
    ASSERT_TRUE(
        QFile::copy(TestSupport::BinaryPath(QStringLiteral("src/app/main/drovana_db")), datei));
    // An installation: the main program and the suite's settings file beside it.
    QFile(QDir(programm.path()).filePath(QStringLiteral("drovana"))).open(QIODevice::WriteOnly);
    {
        QFile ini(QDir(programm.path()).filePath(QStringLiteral("drovana.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The smallest settings file this start needs: the kind of database and no name.
        ini.write("[System]\nDB=1\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A private run folder separates the lock from a program that the developer may have running.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
    QProcess erster;
    erster.setProcessEnvironment(env);
    erster.start(datei, {});
    ASSERT_TRUE(erster.waitForStarted(10000));
    const QDir sperren(QDir(laufzeit.path()).filePath(QStringLiteral("drovana-instance")));
    // waitForStarted only says that the process exists. The lock file shows that it has got as far
    // as claiming its name, so it is polled up to 200 times at 50 ms, about 10 seconds.
    for (int i = 0; i < 200 && sperren.entryList({QStringLiteral("*.lock")}).isEmpty(); ++i)
        QThread::msleep(50);
    // If no lock appeared, the program's own output is the best clue, so it becomes the message.
    ASSERT_FALSE(sperren.entryList({QStringLiteral("*.lock")}).isEmpty())
        << erster.readAll().toStdString();

    // A start in this process under the program's name and run folder only shows the message.
    const QByteArray vorher = qgetenv("XDG_RUNTIME_DIR");
    // The lock is looked for below the run folder, so this process must use the same one as the
    // child to meet its lock.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
    {
        TestKit::MessageAnswers antworten(mrOk);
        DBAdminWindowOptions o;
        o.programDir = m_dir.path();
        o.arguments = QStringList{QStringLiteral("drovana_db")};
        // No instanceName is set in these options, so the window uses the program's default name,
        // the one the child process has claimed.
        TfoDROVANA_DB_Main zweites(o);
        EXPECT_FALSE(zweites.FormCreate());
        EXPECT_EQ(antworten.texts(),
                  QStringList(QStringLiteral("Programm DROVANA/DB kann nur einmal gestartet "
                                             "werden !")));
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
    // The variable holds for the whole process; later tests must not go on using a folder that is
    // removed when this test ends.
    qputenv("XDG_RUNTIME_DIR", vorher);
    // The refused start must leave the first program alone, so its state is read before the test
    // kills it.
    EXPECT_EQ(erster.state(), QProcess::Running) << "the running program goes on";
    erster.kill();
    erster.waitForFinished(5000);
}

TEST_F(DROVANA_DB_Main, NeueDBDecidesTheCopyButtons)
{
    TestKit::MessageAnswers antworten(mrOk);
    // Each case pairs the switches with the kind the window settles on and whether copying is
    // offered. The number of the switch is not always the kind: /NeueDB=4 gives 3, and /NeueDB=0
    // gives 1, the configured kind, so there is nothing to copy.
    const struct
    {
        const char *why;
        QStringList schalter;
        int neueArt;
        bool kopie;
    } faelle[] = {
        {"no argument", {}, 2, false},
        {"arguments without NeueDB", {QStringLiteral("/Skin=3")}, 1, false},
        {"same kind", {QStringLiteral("/NeueDB=0")}, 1, false},
        {"to MariaDB", {QStringLiteral("/NeueDB=5")}, 5, true},
        {"4 is SQL Server", {QStringLiteral("/NeueDB=4")}, 3, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        // The window lives for one pass of the loop, so no state is carried from one case to the
        // next.
        auto fenster = Fenster(f.schalter);
        EXPECT_EQ(fenster->NeueArt(), f.neueArt);
        EXPECT_EQ(control<QPushButton>(fenster, QStringLiteral("bbCreateTable"))->isVisible(),
                  f.kopie);
        // The button for saving the settings appears unless the first switch is /NeueDB. isEmpty()
        // is tested first because first() must not be called on an empty list.
        EXPECT_EQ(control<QPushButton>(fenster, QStringLiteral("bbWriteKonfigParam"))->isVisible(),
                  f.schalter.isEmpty() ||
                      !f.schalter.first().startsWith(QStringLiteral("/NeueDB")));
        // The current database comes from the settings file and does not depend on the switches.
        EXPECT_EQ(control<QLineEdit>(fenster, QStringLiteral("edAktDatenbank"))->text(), m_quelle);
    }
}

// Esc is "Abbrechen" while a copy runs (the button shown and enabled): it asks whether to stop
// the copy; without a copy it does nothing, and it never closes the program.
TEST_F(DROVANA_DB_Main, EscAsksToStopTheRunningCopy)
{
    // The answer is No, so the question can be asked without anything being stopped.
    TestKit::MessageAnswers antworten(mrNo);
    auto fenster = Fenster({QStringLiteral("/NeueDB=5")});
    TestKit::pressKey(fenster.get());
    EXPECT_TRUE(antworten.texts().isEmpty());
    // The enabled button is the only sign of a running copy that this test gives; no copy is
    // started.
    control<QPushButton>(fenster, QStringLiteral("bbAbbruch"))->setEnabled(true); // copying
    TestKit::pressKey(fenster.get());
    // One text after two key presses: the first press, with the button as FormCreate left it,
    // asked nothing.
    EXPECT_EQ(antworten.texts(), QStringList{QStringLiteral("Datenübernahme abbrechen ?")});
    EXPECT_TRUE(fenster->isVisible());
}

// The skin switches choose the skin and its tint; without switches the program starts with
// skin 4, and 0 switches skins off. An error nothing else handled shows the program's dialog.
TEST_F(DROVANA_DB_Main, TheSkinFollowsTheSwitchesAndErrorsShowTheirDialog)
{
    TestKit::MessageAnswers antworten(mrOk);
    // Each case holds the switches and the skin state expected from them; with no skin active the
    // name and tint columns are not looked at.
    const struct
    {
        const char *why;
        QStringList schalter;
        bool aktiv;
        const char *skin;
        int saettigung, farbton;
    } faelle[] = {
        {"no switch", {}, true, "Vista (internal)", 0, 0},
        {"skin and tint",
         {QStringLiteral("/NeueDB=0"), QStringLiteral("/Skin=3"), QStringLiteral("/Saturation=20"),
          QStringLiteral("/HUEOffset=40")},
         true,
         "LikeOperaStyle (internal)",
         20,
         40},
        {"skin off", {QStringLiteral("/NeueDB=0"), QStringLiteral("/Skin=0")}, false, "", 0, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        auto fenster = Fenster(f.schalter);
        // A reference into the window, valid until fenster is destroyed at the end of this pass.
        const SkinManager &skin = fenster->Skin();
        EXPECT_EQ(skin.Active(), f.aktiv);
        if (f.aktiv) {
            EXPECT_EQ(skin.SkinName(), QString::fromLatin1(f.skin));
            EXPECT_EQ(skin.Saturation(), f.saettigung);
            EXPECT_EQ(skin.HueOffset(), f.farbton);
        }
    }
    // The windows of the loop are gone, so the dialog is tested on a new one, and texts collected
    // so far are dropped before the call.
    auto fenster = Fenster({});
    antworten.clear();
    // The handler is called directly instead of raising an error, so just the wording of the
    // dialog is tested: a heading, a line break and the error after "=> ".
    fenster->AnwendungsFehler(QStringLiteral("Zugriff verweigert"));
    EXPECT_EQ(antworten.texts(),
              QStringList{QStringLiteral("DRO|VANA Fehler!\n=> Zugriff verweigert")});
}

TEST_F(DROVANA_DB_Main, ACheckFailureNamesTheFieldAndCopiesNothing)
{
    // A question would be answered with Yes, so it is the failed check that stops the copy and not
    // a refusal by the user.
    TestKit::MessageAnswers antworten(mrYes);
    auto fenster = Fenster({QStringLiteral("/NeueDB=5")});
    control<QLineEdit>(fenster, QStringLiteral("edNeuServer"))->clear();
    control<QLineEdit>(fenster, QStringLiteral("edNeuPasswort"))->clear();
    fenster->bbCreateTableClick();
    // Both missing fields are reported in one go, in the order of their numbers and not in the
    // order in which they were cleared.
    EXPECT_EQ(fenster->Fehlertexte(),
              (QStringList{QStringLiteral("(352) Benutzerpasswort für Datenbankanmeldung fehlt"),
                           QStringLiteral("(353) Servername fehlt")}));
    // The log file is missing, which shows that the click ended before the copy began to write its
    // protocol.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("DROVANA_DB.LOG"))));
}

TEST_F(DROVANA_DB_Main, TheCopyIntoANewFirebirdDatabaseWritesSystem)
{
    TTestDatabase ziel(TEngine::Firebird);
    DROVANA_REQUIRE_ENGINE(ziel);
    FuelleQuelle();
    THvbConnection c;
    // Lends c the name and login of a database that does not exist yet. c serves as a store for
    // these values until the window has created the database, and connects at the end to read it.
    ziel.Configure(c);
    ziel.SetCreated();
    TestKit::MessageAnswers antworten(mrYes);
    auto fenster = Fenster({QStringLiteral("/NeueDB=2"), QStringLiteral("/Skin=4")});
    control<QLineEdit>(fenster, QStringLiteral("edNeuDatenbank"))->setText(c.Database());
    // Server and port go into one field, joined by a slash.
    control<QLineEdit>(fenster, QStringLiteral("edNeuServer"))
        ->setText(ziel.Config().value(QStringLiteral("server")) + QLatin1Char('/') +
                  ziel.Config().value(QStringLiteral("port")));
    control<QLineEdit>(fenster, QStringLiteral("edNeuBenutzer"))->setText(c.Username());
    control<QLineEdit>(fenster, QStringLiteral("edNeuPasswort"))->setText(c.Password());
    // The click returns when the copy is over, so protocol, settings and log can be read straight
    // after it.
    fenster->bbCreateTableClick();
    const QString protokoll = fenster->ProtokollZeilen().join(QLatin1Char('\n'));
    EXPECT_TRUE(antworten.texts().contains(
        QStringLiteral("Tabellen erfolgreich in neue Datenbank übernommen")))
        << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Datenbank erfolgreich erstellt:")));
    EXPECT_EQ(protokoll.count(QStringLiteral("=> OK:")), 3) << protokoll.toStdString();
    // The protocol lists details of the new database; the password typed into the window must not
    // be among them.
    EXPECT_FALSE(protokoll.contains(c.Password())) << protokoll.toStdString();
    TRecDBParam p;
    GetDBParam(p);
    // The settings named kind 1 before the click; 2 is the kind chosen with /NeueDB=2.
    EXPECT_EQ(p.DB, 2);
    EXPECT_EQ(p.Datenbank, c.Database());
    EXPECT_EQ(p.Passwort, c.Password());
    QFile log(m_dir.filePath(QStringLiteral("DROVANA_DB.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The file is counted apart from the window's list, since a line shown there could still be
    // missing on disk.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("=> OK:")), 3);
    ASSERT_TRUE(c.Connect());
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("select Wert_Char from EINSTELLUNGEN order by ID"));
    ASSERT_TRUE(q.Open());
    // Ordered by ID, the first row is the one with the umlaut and the sharp s, so the text has
    // survived the change of database.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Wert_Char")).Value().toString(),
              QStringLiteral("Größe"));
    q.Close();
    c.Disconnect();
}

TEST_F(DROVANA_DB_Main, ACopyIntoALatin1MariaDBDatabaseKeepsEveryNameAndTheUsersCase)
{
    TTestDatabase ziel(TEngine::MariaDB);
    DROVANA_REQUIRE_ENGINE(ziel);
    FuelleQuelle();
    {
        // A driver whose surname holds a letter beyond Latin-1.
        THvbConnection c;
        c.SetDatabaseTyp(1);
        c.SetDatabase(m_quelle);
        ASSERT_TRUE(c.Connect());
        THvbQuery q;
        q.SetConnection(&c);
        // KARTEN is the fourth table of the source, which is why this test expects four OK lines.
        q.SetSQL(findTable(QStringLiteral("KARTEN"))->CreateSQL);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        q.SetSQL(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname) VALUES (11, 1, 1, 13, "
                                "'DF00000000001100', 'DF000000000011', :N)"));
        // Latin-1 has the ü but not the Ł, so a column or connection limited to Latin-1 would lose
        // that letter and the comparison at the end would fail.
        q.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("Müller-Łukasz"));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        c.Disconnect();
    }
    // The target database as an administrator makes it on a server whose default is latin1.
    THvbConnection c;
    ziel.Configure(c);
    {
        // The administrator logs in to a database that is already there, because the target cannot
        // be connected to before it is created.
        THvbConnection admin;
        admin.SetDatabaseTyp(HvbDBTy::DBKindMySQL);
        admin.SetServer(ziel.Config().value(QStringLiteral("server")));
        admin.SetPort(ziel.Config().value(QStringLiteral("port")).toInt());
        admin.SetUsername(c.Username());
        admin.SetPassword(c.Password());
        admin.SetDatabase(ziel.Config().value(QStringLiteral("database")));
        ASSERT_TRUE(admin.Connect()) << admin.LastErrorText().toStdString();
        QSqlQuery q(admin.SqlDatabase());
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET latin1").arg(c.Database())));
        ziel.SetCreated();
        // Checks the precondition on the server itself: with another default character set the
        // test would pass without having tested the latin1 case.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM "
                                          "information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'")
                               .arg(c.Database())) &&
                    q.next());
        ASSERT_EQ(q.value(0).toString(), QStringLiteral("latin1"));
        admin.Disconnect();
    }
    // With a name entirely in upper case, a field that changes input to upper case would go
    // unnoticed.
    ASSERT_NE(c.Username(), c.Username().toUpper()) << "the test server's user is lower case";
    TestKit::MessageAnswers antworten(mrYes);
    auto fenster = Fenster({QStringLiteral("/NeueDB=5")});
    control<QLineEdit>(fenster, QStringLiteral("edNeuServer"))
        ->setText(ziel.Config().value(QStringLiteral("server")) + QLatin1Char('/') +
                  ziel.Config().value(QStringLiteral("port")));
    // For MariaDB the database name goes into this combo box; the Firebird test uses the line edit
    // edNeuDatenbank.
    control<QComboBox>(fenster, QStringLiteral("cbNeuServerDatenbank"))->setEditText(c.Database());
    // Typed as the user types it: the name keeps its case.
    auto *benutzer = control<QLineEdit>(fenster, QStringLiteral("edNeuBenutzer"));
    benutzer->clear();
    // keyClicks sends real key events, so whatever the field does to each typed character takes
    // effect here; setText would not show that.
    QTest::keyClicks(benutzer, c.Username());
    EXPECT_EQ(benutzer->text(), c.Username());
    control<QLineEdit>(fenster, QStringLiteral("edNeuPasswort"))->setText(c.Password());
    fenster->bbCreateTableClick();
    const QString protokoll = fenster->ProtokollZeilen().join(QLatin1Char('\n'));
    EXPECT_TRUE(antworten.texts().contains(
        QStringLiteral("Tabellen erfolgreich in neue Datenbank übernommen")))
        << protokoll.toStdString();
    EXPECT_EQ(protokoll.count(QStringLiteral("=> OK:")), 4) << protokoll.toStdString();
    TRecDBParam p;
    GetDBParam(p);
    EXPECT_EQ(p.DB, 5);
    // The name must keep its case in the saved settings as well as in the field, since the next
    // start logs in with the saved one.
    EXPECT_EQ(p.Benutzer, c.Username());
    ASSERT_TRUE(c.Connect()) << c.LastErrorText().toStdString();
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("select Nachname from KARTEN where ID = 11"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Nachname")).AsString(),
              QStringLiteral("Müller-Łukasz"));
    q.Close();
    QSqlQuery t(c.SqlDatabase());
    // The row alone does not show how the table was made. TABLE_COLLATION does: a database's
    // default applies to tables created without a character set, so utf8mb4_bin in a latin1
    // database means the table was given its own.
    ASSERT_TRUE(
        t.exec(QStringLiteral("SELECT TABLE_COLLATION FROM information_schema.TABLES "
                              "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'KARTEN'")) &&
        t.next());
    EXPECT_EQ(t.value(0).toString(), QStringLiteral("utf8mb4_bin"));
    c.Disconnect();
}

TEST_F(DROVANA_DB_Main, AFailedCopyWritesNoConfiguration)
{
    TestKit::MessageAnswers antworten(mrYes);
    // The source is in order, so the failure comes from the target alone.
    FuelleQuelle();
    auto fenster = Fenster({QStringLiteral("/NeueDB=5")});
    // The address points at port 1 of the local machine, where no database server is expected, so
    // the connection fails without a network.
    control<QLineEdit>(fenster, QStringLiteral("edNeuServer"))
        ->setText(QStringLiteral("127.0.0.1/1"));
    fenster->bbCreateTableClick();
    TRecDBParam p;
    GetDBParam(p);
    // The settings still name the SQLite source; had they been changed before the copy succeeded,
    // the next start would look for a database that is not there.
    EXPECT_EQ(p.DB, 1);
    EXPECT_TRUE(fenster->ProtokollZeilen()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Fehler bei Verbindung:")));
    // The log lies beside the settings file, for the owner alone.
    struct stat log = {};
    // The file must exist even after a failed connection, since stat returns 0 only for a path it
    // can find.
    ASSERT_EQ(
        ::stat(QFile::encodeName(m_dir.filePath(QStringLiteral("DROVANA_DB.LOG"))).constData(),
               &log),
        0);
    // The mask drops the file type and keeps the nine permission bits: 0600 lets the owner read
    // and write and leaves group and others nothing.
    EXPECT_EQ(log.st_mode & 0777, 0600u);
}

} // namespace
