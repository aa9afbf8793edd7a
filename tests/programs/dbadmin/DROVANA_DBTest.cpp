// The administration program's decisions without a window: the "/NeueDB" numbering, the
// switches, the field check, the configuration written per kind and read back, the connection
// test per engine, and on the Firebird server a database and the product user created (who then
// logs in) and a failed creation reported.

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "TestEngines.h"
#include "db_admin.h"
#include "db_params.h"
#include "settings_file.h"
#include "un_DROVANA_DB.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace TestEngines;

namespace {

// Each test runs with its own settings file in a fresh temporary folder, so what one test writes
// is never read by the next. The tests call the program's functions directly and compare their
// results and messages.
class DROVANA_DB : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
    }
    // The name set in SetUp outlives the fixture, so it is reset before m_dir removes its folder.
    void TearDown() override { SetIniFileName(QString()); }

    /** The fields that reach the test server of the engine. */
    static TDatenbankFelder Felder(TTestDatabase &db)
    {
        // This connection is never opened; it only carries the user, password and database that
        // Configure puts into it.
        THvbConnection c;
        db.Configure(c);
        TDatenbankFelder f;
        f.Art = db.Kind();
        f.Benutzer = c.Username();
        f.Passwort = c.Password();
        // Server engines get host and port joined by a slash, in the form "db.example/3306"; for
        // SQLite the server stays empty. The database then goes into Datei for kinds 1 and 2 and
        // into Name for the higher kinds.
        if (db.Engine() != TEngine::SQLite)
            f.Server = db.Config().value(QStringLiteral("server")) + QLatin1Char('/') +
                       db.Config().value(QStringLiteral("port"));
        (f.Art <= 2 ? f.Datei : f.Name) = c.Database();
        return f;
    }

    QTemporaryDir m_dir;
};

TEST_F(DROVANA_DB, NeueDBNumberingAndSwitches)
{
    // The switch's numbers are not the program's kinds: "1" and "2" both give 2, and "3" and "4"
    // cross over to 4 and 3. An unknown number, an empty text and a letter all fall back to 1.
    const struct
    {
        const char *text;
        int art;
    } arten[] = {{"0", 1}, {"1", 2}, {"2", 2}, {"3", 4}, {"4", 3},
                 {"5", 5}, {"9", 1}, {"", 1},  {"x", 1}};
    for (const auto &a : arten) {
        SCOPED_TRACE(a.text);
        EXPECT_EQ(NeueDBArt(QString::fromLatin1(a.text)), a.art);
    }
    // The texts confirm the crossing: "4" becomes kind 3, MSSQL-Server, and "3" becomes kind 4,
    // Oracle.
    EXPECT_EQ(DatenbankArtText(NeueDBArt(QStringLiteral("4"))), QStringLiteral("MSSQL-Server"));
    EXPECT_EQ(DatenbankArtText(NeueDBArt(QStringLiteral("3"))), QStringLiteral("Oracle"));

    const QString p = QStringLiteral("drovana_db");
    // The defaults depend on what was given. With no argument at all NeueDB is "2", but with other
    // arguments and no /NeueDB it is empty, and the /Skin=2 beside it is ignored in favour of "4".
    // Once /NeueDB is there, a missing /Saturation gives an empty text while a missing /HUEOffset
    // still gives "0".
    const struct
    {
        const char *why;
        QStringList args;
        const char *neueDB, *skin, *saturation, *hue;
        bool gegeben;
    } faelle[] = {
        {"no argument", {p}, "2", "4", "0", "0", false},
        {"all four",
         {p, "/NeueDB=5", "/Skin=7", "/Saturation=30", "/HUEOffset=12"},
         "5",
         "7",
         "30",
         "12",
         true},
        {"lower case, first wins",
         {p, "/neuedb=1", "/NEUEDB=3", "/skin=2"},
         "1",
         "2",
         "",
         "0",
         true},
        {"arguments without NeueDB", {p, "/Skin=2"}, "", "4", "0", "0", false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        const TDBAdminSchalter s = LeseParameter(f.args);
        EXPECT_EQ(s.NeueDB, QString::fromLatin1(f.neueDB));
        EXPECT_EQ(s.Skin, QString::fromLatin1(f.skin));
        EXPECT_EQ(s.Saturation, QString::fromLatin1(f.saturation));
        EXPECT_EQ(s.HUEOffset, QString::fromLatin1(f.hue));
        EXPECT_EQ(s.NeueDBGegeben, f.gegeben);
    }
}

TEST_F(DROVANA_DB, FieldCheckNamesEachEmptyField)
{
    // The numbers open the messages, in the order in which they must come. Kind 1 asks for one
    // field only, and kind 4 is the one server kind that does without 353.
    const struct
    {
        int art;
        QList<int> nummern;
    } faelle[] = {{1, {354}},
                  {2, {351, 352, 353, 354}},
                  {3, {351, 352, 353, 355}},
                  {4, {351, 352, 355}},
                  {5, {351, 352, 353, 355}}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        TDatenbankFelder leer;
        leer.Art = f.art;
        // Two blanks instead of nothing: a field holding only blanks must count as empty.
        leer.Benutzer = leer.Passwort = leer.Server = leer.Datei = leer.Name = QStringLiteral("  ");
        const std::vector<TEingabeFehler> fehler = PruefeEingaben(leer);
        // The count has to stop the test when it differs, because the loop below indexes both
        // lists by the same position.
        ASSERT_EQ(int(fehler.size()), int(f.nummern.size()));
        for (int i = 0; i < f.nummern.size(); ++i)
            EXPECT_TRUE(
                fehler[std::size_t(i)].Text.startsWith(QStringLiteral("(%1)").arg(f.nummern[i])))
                << fehler[std::size_t(i)].Text.toStdString();
        TDatenbankFelder voll = leer;
        voll.Benutzer = voll.Passwort = voll.Server = voll.Datei = voll.Name = QStringLiteral("x");
        EXPECT_TRUE(PruefeEingaben(voll).empty());
    }
    TDatenbankFelder f;
    f.Art = 2;
    EXPECT_EQ(PruefeEingaben(f).front().Text,
              QStringLiteral("(351) Benutzername für Datenbankanmeldung fehlt"));
    // Besides its text, an error carries the name of the input field it belongs to.
    EXPECT_EQ(PruefeEingaben(f).front().Feld, QStringLiteral("edNeuBenutzer"));
}

TEST_F(DROVANA_DB, ConfigurationPerKindIsReadBack)
{
    // Only the path matters here; the test itself creates neither the folder nor the file.
    const QString datei = m_dir.filePath(QStringLiteral("neu/drovana.sqlite"));
    // Kind 1 is given a user, a password and a server on purpose, to show that they are dropped.
    // The apostrophe and the equals sign in the other passwords have to survive the way through a
    // file of key=value lines.
    const struct
    {
        int art;
        const char *benutzer, *passwort, *server, *datei, *name;
    } faelle[] = {
        {1, "SYSDBA", "geheim", "host", "", ""},
        {2, "DROVANA", "pa'ss", "localhost", "/srv/fb/drovana.fdb", ""},
        {5, "DROVANA", "x=y", "db.example/3306", "", "DROVANA"},
    };
    // All cases write to the same settings file one after another, so a value left over from the
    // kind before would show up in the comparison.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        TDatenbankFelder neu;
        neu.Art = f.art;
        neu.Benutzer = QString::fromLatin1(f.benutzer);
        neu.Passwort = QString::fromLatin1(f.passwort);
        neu.Server = QString::fromLatin1(f.server);
        neu.Datei = f.art == 1 ? datei : QString::fromLatin1(f.datei);
        neu.Name = QString::fromLatin1(f.name);
        neu.Archiv = m_dir.path();
        TRecDBParam geschrieben;
        SchreibeKonfiguration(neu, geschrieben);
        // The checks use what is read back from the settings, not the record that
        // SchreibeKonfiguration was handed.
        TRecDBParam p;
        GetDBParam(p);
        EXPECT_EQ(p.DB, f.art);
        // The password never stands in the file in clear.
        QFile ini(GetIniFileName());
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray inhalt = ini.readAll();
        EXPECT_FALSE(inhalt.contains(QByteArray("=") + f.passwort)) << inhalt.toStdString();
        if (f.art == 1) {
            EXPECT_TRUE(p.Benutzer.isEmpty());
            EXPECT_TRUE(p.Passwort.isEmpty());
            EXPECT_TRUE(p.Server.isEmpty());
            EXPECT_EQ(p.Datenbank, datei);
            // For kind 1 the path is the folder of the database file with a closing slash; the
            // other kinds keep the archive folder as entered.
            EXPECT_EQ(p.Pfad, QFileInfo(datei).absolutePath() + QLatin1Char('/'));
        } else {
            EXPECT_EQ(p.Benutzer, neu.Benutzer);
            EXPECT_EQ(p.Passwort, neu.Passwort);
            EXPECT_EQ(p.Server, neu.Server);
            EXPECT_EQ(p.Datenbank, neu.Datenbank());
            EXPECT_EQ(p.Pfad, neu.Archiv);
        }
        const TDatenbankFelder gelesen = LeseKonfiguration();
        EXPECT_EQ(gelesen.Art, f.art);
        EXPECT_EQ(gelesen.Datenbank(), f.art == 1 ? datei : neu.Datenbank());
    }
}

TEST_F(DROVANA_DB, ADamagedSettingsFileGivesTheDefaults)
{
    QFile ini(GetIniFileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The damage covers bytes that are not valid UTF-8, a section header without its bracket, a
    // word where the kind's number belongs, a line without a key, a password that is no encoded
    // text and a key without a value. Reading must still end in kind 1 with no user.
    ini.write("\xff\xfe[System\nDB=zwei\n=\n[System]\nDBPasswort=%%%\nDBName\n");
    ini.close();
    const TDatenbankFelder f = LeseKonfiguration();
    EXPECT_EQ(f.Art, 1);
    EXPECT_TRUE(f.Benutzer.isEmpty());
    EXPECT_TRUE(f.Datei.endsWith(QStringLiteral("/drovana.sqlite"))) << f.Datei.toStdString();
}

TEST_F(DROVANA_DB, TnsNamesTakeAliasLinesOnly)
{
    // Only "PROD =" and "LETZTE=(A)" count, and they come back in lower case. The comment, the
    // lines opening with a bracket and the indented lines give nothing, although two of those hold
    // an equals sign. The last entry counts without a line end.
    EXPECT_EQ(ReadTnsNames(QStringLiteral("# Kommentar\r\nPROD =\r\n  (DESCRIPTION =\r\n(x)\r\n"
                                          ")\r\n\tTAB = 1\r\n Test.World = (\r\nLETZTE=(A)")),
              (QStringList{QStringLiteral("prod"), QStringLiteral("letzte")}));
    EXPECT_TRUE(ReadTnsNames(QString()).isEmpty());
    EXPECT_TRUE(ReadTnsNames(QStringLiteral("=ohne Namen\n")).isEmpty());
}

// Adds the engine as parameter to the plain fixture, so these tests have the same private settings
// file and folder.
class DROVANA_DB_Engine : public DROVANA_DB, public ::testing::WithParamInterface<TEngine>
{
};

TEST_P(DROVANA_DB_Engine, ConnectionTest)
{
    TTestDatabase db(GetParam());
    DROVANA_REQUIRE_ENGINE(db);
    THvbConnection c;
    ASSERT_TRUE(db.CreateAndOpen(c)) << c.LastErrorText().toStdString();
    // The database stays, but this session ends, so that connectDatabase has to log in by itself
    // from the fields alone.
    c.Disconnect();
    const TDatenbankFelder f = Felder(db);
    QString fehler;
    THvbConnection test;
    EXPECT_TRUE(connectDatabase(test, f, fehler)) << fehler.toStdString();
    test.Disconnect();
    // Exactly one field is spoiled. Kind 1 is pointed at a file in a missing folder, since SQLite
    // would create a missing file but not its folder; the other kinds get a wrong password.
    TDatenbankFelder falsch = f;
    if (f.Art == 1)
        falsch.Datei = m_dir.filePath(QStringLiteral("fehlt/keine.sqlite"));
    else
        falsch.Passwort += QStringLiteral("falsch");
    EXPECT_FALSE(connectDatabase(test, falsch, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // An empty password is skipped because every text contains the empty text. The wrong password
    // begins with the right one, so a message quoting either of them would be caught.
    if (!f.Passwort.isEmpty()) {
        EXPECT_FALSE(fehler.contains(f.Passwort)) << fehler.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(AllEngines, DROVANA_DB_Engine, AllEngines, PrintEngine);

TEST_F(DROVANA_DB, ListedKindsWithoutDriverAreRefused)
{
    for (int art : {3, 4}) {
        SCOPED_TRACE(art);
        TDatenbankFelder f;
        f.Art = art;
        // The fields are filled so that the refusal comes from the missing driver and not from an
        // empty entry.
        f.Benutzer = f.Passwort = f.Server = f.Name = QStringLiteral("x");
        THvbConnection c;
        QString fehler;
        EXPECT_FALSE(connectDatabase(c, f, fehler));
        EXPECT_TRUE(fehler.contains(QStringLiteral("not installed"))) << fehler.toStdString();
    }
}

TEST_F(DROVANA_DB, FirebirdDatabaseAndProductUser)
{
    TTestDatabase db(TEngine::Firebird);
    DROVANA_REQUIRE_ENGINE(db);
    const TDatenbankFelder f = Felder(db);
    THvbConnection ziel;
    QString fehler;
    ASSERT_EQ(ErstelleFirebirdDatenbank(ziel, f, false, fehler), TErstellung::Erstellt)
        << fehler.toStdString();
    // The database was made by the program's function and not by db, which therefore has to be
    // told.
    db.SetCreated();
    // Without the overwrite flag an existing database is reported as such, which is neither a
    // success nor an error.
    EXPECT_EQ(ErstelleFirebirdDatenbank(ziel, f, false, fehler), TErstellung::Vorhanden);
    // Overwritten: a table made before is gone.
    ASSERT_TRUE(ziel.Connect());
    QSqlQuery(ziel.SqlDatabase()).exec(QStringLiteral("CREATE TABLE ALT (A INTEGER)"));
    ziel.Disconnect();
    ASSERT_EQ(ErstelleFirebirdDatenbank(ziel, f, true, fehler), TErstellung::Erstellt)
        << fehler.toStdString();
    ASSERT_TRUE(ziel.Connect());
    EXPECT_FALSE(ziel.GetTableNames().contains(QStringLiteral("ALT"), Qt::CaseInsensitive));
    ziel.Disconnect();

    // The product user, named and protected by the settings, created through the server's
    // administrator; a second creation reports the engine's reason.
    const QString name = UniqueName(QStringLiteral("DRV_")).toUpper();
    WriteIniString(QStringLiteral("System"), QStringLiteral("DBAdminBenutzer"), f.Benutzer);
    WriteIniString(QStringLiteral("System"), QStringLiteral("DBAdminPasswort"),
                   EncodeDBPassword(f.Passwort));
    WriteIniString(QStringLiteral("System"), QStringLiteral("DBEigenerBenutzer"), name);
    // The apostrophe would end an SQL literal early if it were not doubled; the login below shows
    // that the password arrived whole.
    WriteIniString(QStringLiteral("System"), QStringLiteral("DBEigenesPasswort"),
                   EncodeDBPassword(QStringLiteral("Pw'7x")));
    ASSERT_TRUE(LegeProduktbenutzerAn(f, fehler)) << fehler.toStdString();
    EXPECT_FALSE(LegeProduktbenutzerAn(f, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(fehler.contains(QStringLiteral("Pw'7x")));
    TDatenbankFelder als = f;
    als.Benutzer = name;
    als.Passwort = QStringLiteral("Pw'7x");
    THvbConnection anmeldung;
    EXPECT_TRUE(connectDatabase(anmeldung, als, fehler)) << fehler.toStdString();
    anmeldung.Disconnect();
    // The user would outlive the test database, so the administrator's login removes it again.
    THvbConnection admin;
    KonfiguriereVerbindung(admin, f);
    ASSERT_TRUE(admin.Connect());
    QSqlQuery(admin.SqlDatabase()).exec(QStringLiteral("DROP USER %1").arg(name));
    admin.Disconnect();

    // A name that is no identifier never reaches the server.
    EXPECT_FALSE(CreateFirebirdUser(admin, QStringLiteral("X; DROP"), QStringLiteral("p"), fehler));
}

TEST_F(DROVANA_DB, AFailedFirebirdCreationIsReported)
{
    TTestDatabase db(TEngine::Firebird);
    DROVANA_REQUIRE_ENGINE(db);
    TDatenbankFelder f = Felder(db);
    // Server and login stay valid and only the folder is missing, so the failure comes from
    // creating the file and must be told apart from Vorhanden.
    f.Datei = QStringLiteral("/nicht/vorhanden/ordner/drovana.fdb");
    THvbConnection ziel;
    QString fehler;
    EXPECT_EQ(ErstelleFirebirdDatenbank(ziel, f, false, fehler), TErstellung::Fehler);
    EXPECT_FALSE(fehler.isEmpty());
}

} // namespace
