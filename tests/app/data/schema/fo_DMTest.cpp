#include "fo_DM.h"
#include "HvbConvertSQL.h"
#include "TestEngines.h"
#include "databasewindows.h"
#include "db_log.h"
#include "fo_DM_tables.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace TestEngines;

namespace {

/** What the user types into the database dialog. */
struct TDialogEingabe
{
    // Holds the SQLite file or the Firebird database; for MariaDB it stays empty and
    // ServerDatenbank carries the name instead.
    QString Datenbank;
    QString ServerDatenbank;
    QString Benutzer;
    QString Passwort;
    QString Server;
    QString Archiv;
};

/**
 * Stands in for the database selection while it is installed: saves what the user types, as
 * the dialog's save button does, and counts how often it was asked for.
 */
class TDialogFahrer
{
public:
    // The installed callback captures this, so the object has to stay where it was built until its
    // destructor takes the callback out again. A copy would leave the callback pointing at the
    // first object.
    explicit TDialogFahrer(TDialogEingabe eingabe) : m_eingabe(std::move(eingabe))
    {
        DatabaseWindows windows;
        windows.selectDatabase = [this](const TRecSystemEinstellungen &system, const QString &) {
            ++Gezeigt;
            DatabaseChoice choice;
            // Engine kind and lock timeout come from the settings handed in by the caller, not
            // from the typed entry; everything else is what the user would have typed.
            choice.kind = system.DBParam.DB;
            choice.databaseFile = m_eingabe.Datenbank;
            choice.serverDatabase = m_eingabe.ServerDatenbank;
            choice.user = m_eingabe.Benutzer;
            choice.password = m_eingabe.Passwort;
            choice.server = m_eingabe.Server;
            choice.archive = m_eingabe.Archiv;
            choice.lockTimeout = system.DBParam.LockTimeout;
            // SaveDatabaseChoice needs a target for the parameters, but the result is dropped
            // here. The tests see the effect through the settings file and through the settings
            // the module holds after its check.
            TRecDBParam saved;
            SaveDatabaseChoice(choice, saved);
            return true;
        };
        SetDatabaseWindows(std::move(windows));
    }
    // Installs an empty set of windows, not the set that was there before. Without this the global
    // callback would go on pointing into a destroyed object.
    ~TDialogFahrer() { SetDatabaseWindows({}); }
    int Gezeigt = 0;

private:
    TDialogEingabe m_eingabe;
};

/** Columns and index names of a creation statement of the schema list. */
void Bestandteile(const QString &create, QStringList &columns, QStringList &indexes,
                  QStringList &covering)
{
    // Splits the text behind the first opening bracket at commas of depth 0. In "( ID INTEGER,
    // Wert NUMERIC(10,2), INDEX I1 ( A, B ) )" the commas within NUMERIC and I1 are at depth 1 and
    // stay, which leaves three items. The last bracket takes the depth to -1, which stores the
    // last item and ends the loop, so table options behind it are ignored.
    const QString body = create.mid(create.indexOf(QLatin1Char('(')) + 1);
    int depth = 0;
    QString item;
    QStringList items;
    for (const QChar c : body) {
        if (c == QLatin1Char('('))
            ++depth;
        if (c == QLatin1Char(')'))
            --depth;
        if ((c == QLatin1Char(',') && depth == 0) || depth < 0) {
            items << item.trimmed();
            item.clear();
            if (depth < 0)
                break;
            continue;
        }
        item += c;
    }
    for (const QString &i : items) {
        // The name is found by its position among the words: third for "UNIQUE INDEX X ( A )",
        // second for "INDEX X ( A )", first for a column. The schema list therefore has to put a
        // blank between an index name and its bracket, and has to write these keywords in
        // capitals, or the item is taken for something else.
        const QStringList words = i.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (i.startsWith(QStringLiteral("PRIMARY KEY")))
            continue;
        if (i.startsWith(QStringLiteral("UNIQUE INDEX")))
            indexes << words.at(2);
        else if (i.startsWith(QStringLiteral("COVERING INDEX")))
            covering << words.at(2);
        else if (i.startsWith(QStringLiteral("INDEX")))
            indexes << words.at(1);
        else
            columns << words.at(0);
    }
}

// Fixture for the tests that run once per engine. Start() plays a program start with the full
// check, openProtected() only opens the database so that a test can inspect or damage it, and
// m_settings carries the connection data from one start to the next.
class TfoDMEngine : public ::testing::TestWithParam<TEngine>
{
protected:
    void SetUp() override
    {
        // The test run has nobody to answer a window, so unattended mode is set here for the
        // program and again below in the settings handed to the module.
        SetUnattendedMode(true);
        m_db = std::make_unique<TTestDatabase>(GetParam());
        DROVANA_REQUIRE_ENGINE(*m_db);
        ASSERT_TRUE(m_dir.isValid());
        SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
        // Serves only to learn the database name that Configure() puts into it; the modules under
        // test build their own connections.
        THvbConnection probe;
        m_db->Configure(probe);
        m_db->SetCreated();
        m_settings.Unbeaufsichtigt = true;
        m_settings.DBPfad = m_dir.path();
        m_settings.DBParam.DB = m_db->Kind();
        const auto &c = m_db->Config();
        m_eingabe.Archiv = m_dir.path();
        // For SQLite only the typed entry names the file, m_settings.DBParam.Datenbank is left
        // alone. For the two servers the settings and the entry get the same database and server.
        switch (GetParam()) {
        case TEngine::SQLite:
            m_eingabe.Datenbank = m_dir.filePath(QStringLiteral("drovana.sqlite"));
            break;
        case TEngine::Firebird:
            // Firebird's own form "host/port", so a server on another port than 3050 is found.
            m_settings.DBParam.Server = c.value(QStringLiteral("server")) + QLatin1Char('/') +
                                        c.value(QStringLiteral("port"), QStringLiteral("3050"));
            m_settings.DBParam.Datenbank = probe.Database();
            m_eingabe.Datenbank = probe.Database();
            m_eingabe.Server = m_settings.DBParam.Server;
            break;
        case TEngine::MariaDB:
            // MariaDB takes "host:port", where Firebird above takes "host/port". There is no
            // default port here, so the engine's configuration has to name one.
            m_settings.DBParam.Server = c.value(QStringLiteral("server")) + QLatin1Char(':') +
                                        c.value(QStringLiteral("port"));
            m_settings.DBParam.Datenbank = probe.Database();
            m_eingabe.ServerDatenbank = probe.Database();
            m_eingabe.Server = m_settings.DBParam.Server;
            break;
        }
        m_settings.DBParam.Benutzer = c.value(QStringLiteral("user"));
        m_settings.DBParam.Passwort = c.value(QStringLiteral("password"));
        if (GetParam() != TEngine::SQLite) {
            m_eingabe.Benutzer = m_settings.DBParam.Benutzer;
            m_eingabe.Passwort = m_settings.DBParam.Passwort;
        }
    }

    void TearDown() override
    {
        // Settings file name and log observer are global to the process. They are reset so that
        // the next test does not write into the folder that is about to be deleted.
        SetIniFileName(QString());
        DbLog::SetObserver(nullptr);
    }

    /** A start of the program: a new data module checks the database. */
    bool Start(TfoDM &dm)
    {
        dm.SetSystemEinstellungen(m_settings);
        TDialogFahrer fahrer(m_eingabe);
        const bool ok = dm.CheckDatenbank(true, true);
        m_dialogGezeigt += fahrer.Gezeigt;
        return ok;
    }

    // Takes the settings over only after a successful check. The next start then knows the
    // database that the dialog chose and needs no dialog; a refused start leaves m_settings as it
    // was.
    bool Start()
    {
        TfoDM dm;
        const bool ok = Start(dm);
        if (ok)
            m_settings = dm.GetSystemEinstellungen();
        return ok;
    }

    // First column of the first row as a number, whatever its name or alias. A statement that
    // fails or finds no row gives -1, which no count(*) can return.
    int Zahl(TfoDM &dm, const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(dm.Connection());
        q.SetSQL(sql);
        if (!q.Open() || q.Eof())
            return -1;
        return q.FieldByName(q.GetFieldNames().value(0)).AsInteger();
    }

    // Goes through THvbQuery and so through the dialect conversion; one statement text can serve
    // all engines. The result tells whether the statement succeeded, which most callers assert.
    bool Exec(TfoDM &dm, const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(dm.Connection());
        q.SetSQL(sql);
        return q.ExecSQL();
    }

    /** Messages of the logbook rows of a level, oldest first. */
    QStringList Meldungen(TfoDM &dm, int stufe)
    {
        // The texts are trimmed so that they compare equal to literals even where an engine pads
        // them. A query that cannot be opened gives an empty list, just like a level without rows.
        THvbQuery q;
        q.SetConnection(dm.Connection());
        q.SetSQL(QStringLiteral("SELECT Meldung FROM LOGBUCH WHERE Stufe = :Stufe"));
        q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(stufe);
        QStringList texts;
        if (q.Open())
            for (; !q.Eof(); q.Next())
                texts << q.FieldByName(QStringLiteral("Meldung")).AsString().trimmed();
        return texts;
    }

    /** Opens the database of the settings in a data module of its own. */
    void openProtected(TfoDM &dm)
    {
        // Does not run CheckDatenbank(), so nothing is created, repaired or updated: the test sees
        // the database as the last start left it. The assertion only leaves this helper, the
        // calling test goes on after a failure.
        dm.SetSystemEinstellungen(m_settings);
        dm.ConfigDatabase();
        ASSERT_TRUE(dm.OpenDatabase());
    }

    /** Row counts of every table and the settings, as one comparable text. */
    QString Zustand(TfoDM &dm)
    {
        // Builds a text such as "REGION=4 ..." followed by key/number/date for the settings rows.
        // A table that cannot be read shows as "=-1". The settings are sorted by key because the
        // order of rows is otherwise up to the engine and two equal states could give different
        // texts.
        QStringList parts;
        for (const TRecTabellen &t : Tabellen)
            parts << t.Tabelle + QLatin1Char('=') +
                         QString::number(
                             Zahl(dm, QStringLiteral("SELECT count(*) N FROM ") + t.Tabelle));
        THvbQuery q;
        q.SetConnection(dm.Connection());
        q.SetSQL(QStringLiteral(
            "SELECT Schluessel, Wert_Int, Wert_Datum FROM EINSTELLUNGEN ORDER BY Schluessel"));
        q.Open();
        for (; !q.Eof(); q.Next())
            parts << q.FieldByName(QStringLiteral("Schluessel")).AsString() + QLatin1Char('/') +
                         q.FieldByName(QStringLiteral("Wert_Int")).AsString() + QLatin1Char('/') +
                         QString::number(q.FieldByName(QStringLiteral("Wert_Datum")).AsDateTime(),
                                         'f', 6);
        return parts.join(QLatin1Char(' '));
    }

    // Declared before m_db and so destroyed after it: the folder still exists while the test
    // database is being cleaned up.
    QTemporaryDir m_dir;
    std::unique_ptr<TTestDatabase> m_db;
    // Connection data handed to each module. SetUp() fills it, and a successful Start() without
    // arguments replaces it with what the module ended up using.
    TRecSystemEinstellungen m_settings;
    TDialogEingabe m_eingabe;
    // Sum over all starts of the current test; a new fixture object begins at 0 again.
    int m_dialogGezeigt = 0;
    // Number of "(438)" rows before the second start, so that the test can ask for exactly one
    // more instead of relying on none being there.
    int m_meldungen438 = 0;
};

} // namespace

// Builds a database from nothing and compares it with the schema list, then checks default rows,
// accounts, time groups and the settings file, and at last that another start changes nothing. The
// order matters: the password chosen on the way is stored before the comparison state is taken, so
// it does not count as a change.
TEST_P(TfoDMEngine, NewDatabaseGetsTheWholeSchemaAndDefaultData)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_dialogGezeigt, 1) << "the missing database brings up the selection dialog";
    TfoDM dm;
    dm.SetSystemEinstellungen(m_settings);
    dm.ConfigDatabase();
    ASSERT_TRUE(dm.OpenDatabase());
    // A reference into dm: query, login and settings objects below use this connection, so dm must
    // stay open until CloseDatabase() further down.
    THvbConnection &c = *dm.Connection();

    const QStringList names = c.GetTableNames();
    // Walks both schema lists through a pointer to their first entry. The comparison with
    // &Tabellen[0] tells which list it is and so which size bounds the inner loop.
    for (const auto *list : {&Tabellen[0], &KlassenTabellen[0]}) {
        const std::size_t count = list == &Tabellen[0] ? Tabellen.size() : KlassenTabellen.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TRecTabellen &t = list[i];
            SCOPED_TRACE(t.Tabelle.toStdString());
            ASSERT_TRUE(names.contains(t.Tabelle, Qt::CaseInsensitive));
            QStringList columns, indexes, covering;
            Bestandteile(t.CreateSQL, columns, indexes, covering);
            // The expected names come from the same creation statement the program uses, so a
            // column or index added to the schema list is checked here without a change to the
            // test.
            for (const QString &column : columns)
                EXPECT_TRUE(c.ColumnExists(t.Tabelle, column)) << column.toStdString();
            for (const QString &index : indexes)
                EXPECT_TRUE(c.IndexExists(index)) << index.toStdString();
            // An index that answers a select alone only where the engine can use one so.
            for (const QString &index : covering)
                EXPECT_EQ(c.IndexExists(index), GetParam() != TEngine::Firebird)
                    << index.toStdString();
        }
    }
    // Two values have to agree with the program: the database version, and the version up to which
    // the tables were checked. A new database gets both at once instead of running through the old
    // scripts.
    EXPECT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION);
    EXPECT_EQ(dm.GetCheckTabellen(), TfoDM::DBVERSION);
    EXPECT_EQ(
        Zahl(dm, QStringLiteral("SELECT LastID FROM SATZZAEHLER WHERE Tabelle = 'EINSTELLUNGEN'")),
        Zahl(dm, QStringLiteral("SELECT max(ID) N FROM EINSTELLUNGEN")))
        << "the counter row follows every settings row: script, CHECKTABELLEN, time groups, "
           "holiday years, update keys";
    EXPECT_EQ(Zahl(dm, QStringLiteral("SELECT count(*) N FROM REGION")), 4)
        << "two regions of each group";
    EXPECT_GT(Zahl(dm, QStringLiteral("SELECT count(*) N FROM REGIONFEIERTAGE")), 0);
    // Exactly one row, since only one start has run so far; opening the database with
    // OpenDatabase() above must not count as a start.
    EXPECT_EQ(Zahl(dm, QStringLiteral("SELECT count(*) N FROM LOGBUCH WHERE Bereich = 'INIT' AND "
                                      "Meldung = 'START SYSTEM'")),
              1);
    EXPECT_EQ(Zahl(dm, QStringLiteral("SELECT Mandant FROM MANDANT")), 1);

    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("SELECT Name, ArchivVerzeichnis FROM MANDANT WHERE Mandant = 1"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Name")).AsString().trimmed(),
              QStringLiteral("Mandant 1 (Unternehmen)"));
    // The stored path has a backslash on every platform, while the folder on disk is looked up
    // with a slash below the database path. The program has to translate between the two.
    EXPECT_EQ(q.FieldByName(QStringLiteral("ArchivVerzeichnis")).AsString().trimmed(),
              QStringLiteral("archiv\\m0001"));
    EXPECT_TRUE(QDir(m_dir.filePath(QStringLiteral("archiv/m0001"))).exists());

    // Sorted by name, because the collected list is compared with a fixed list in that order at
    // the end.
    q.SetSQL(QStringLiteral(
        "SELECT Benutzer, Passwort, Stufe, StrukturAdmin FROM BENUTZER ORDER BY Benutzer"));
    ASSERT_TRUE(q.Open());
    QStringList users;
    for (; !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("Benutzer")).AsString().trimmed();
        users << name;
        const QString check = q.FieldByName(QStringLiteral("Passwort")).AsString().trimmed();
        EXPECT_FALSE(check.contains(QStringLiteral("DROVANA"))) << "no password in readable form";
        // No account has a password known outside: four carry the new-user marker, the
        // support account has none that can be entered.
        const bool marker =
            tuBenutzer::PasswortPasst(tuBenutzer::NeuerBenutzerKennung().toUpper(), check);
        EXPECT_EQ(marker, name != QStringLiteral("HVB")) << name.toStdString();
        for (const QString &known :
             {QStringLiteral("DROVANA"), QStringLiteral("HVBSUPPORT"), QString()})
            EXPECT_FALSE(tuBenutzer::PasswortPasst(known, check)) << name.toStdString();
        if (name == QStringLiteral("HVB"))
            EXPECT_EQ(q.FieldByName(QStringLiteral("Stufe")).AsInteger(), 10000);
        if (name == QStringLiteral("SYS999"))
            EXPECT_EQ(q.FieldByName(QStringLiteral("StrukturAdmin")).AsInteger(), 1);
    }
    EXPECT_EQ(users,
              (QStringList{QStringLiteral("ADMIN"), QStringLiteral("DEMO"), QStringLiteral("HVB"),
                           QStringLiteral("SYS001"), QStringLiteral("SYS999")}));
    {
        // The first administrator logs in by choosing a password; the support account cannot.
        tuBenutzer login(&c);
        // The expected codes separate two cases whatever password is entered: -2 for an account
        // that still has to choose its password, -3 for the support account, which refuses.
        const struct
        {
            const char *benutzer;
            const char *passwort;
            int erwartet;
        } logins[] = {
            {"ADMIN", "DROVANA", -2},    {"SYS999", "", -2},        {"DEMO", "DROVANA", -2},
            {"SYS001", "", -2},          {"HVB", "HVBSUPPORT", -3}, {"HVB", "", -3},
            {"HVB", "Wolkenbruch7", -3},
        };
        for (const auto &l : logins) {
            SCOPED_TRACE(l.benutzer);
            EXPECT_EQ(login.PruefeAnmeldung(QString::fromLatin1(l.benutzer),
                                            QString::fromLatin1(l.passwort)),
                      l.erwartet);
        }
        // Repeated for ADMIN because the table above ended with the support account: login.Rec is
        // changed and written back next, and it has to be the administrator's record.
        ASSERT_EQ(login.PruefeAnmeldung(QStringLiteral("ADMIN"), QString()), -2);
        login.Rec.Passwort = QStringLiteral("EIGENES9");
        login.UpdateSatz();
        // A positive result is a successful login, so the chosen password was stored and the
        // new-user marker is gone.
        EXPECT_GT(login.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("EIGENES9")), 0);
    }

    // The ten groups of other times of tenant 1 in the default language.
    tuEinstellungen settings(&c);
    // The key has two blanks before the 0 and has to be matched exactly so. The value is one text
    // of four parts separated by tabs.
    ASSERT_TRUE(settings.LeseSchluessel(1, QStringLiteral("SONSTIGEZEIT_  0_00")));
    EXPECT_EQ(settings.Rec.Wert_Char, QStringLiteral("Urlaub\tUrl\t0\t0"));
    TRecZeitGruppen gruppen;
    settings.GetZeitGruppen(1, 0, gruppen);
    // Index 9 is the last of the ten groups, so this also shows that the list was filled to its
    // end. Name and short form are taken from different entries to check both fields.
    EXPECT_EQ(gruppen.Gruppen[9].Name, QStringLiteral("Sonstige Zeiten"));
    EXPECT_EQ(gruppen.Gruppen[3].Kuerzel, QStringLiteral("InD"));
    EXPECT_FALSE(gruppen.ManuellUTC);

    // The dialog wrote the System section of the settings file.
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("System/DB")).toInt(), int(m_db->Kind()));
    if (GetParam() != TEngine::SQLite) {
        // Stored protected like the tenants' passwords, not merely coded.
        const QString stored = ini.value(QStringLiteral("System/DBPasswort")).toString();
        EXPECT_TRUE(stored.startsWith(QStringLiteral("ENC1:"))) << stored.toStdString();
        EXPECT_NE(DecodeText64(stored), m_settings.DBParam.Passwort);
        // The way back: reading the parameters must give the plain password again, otherwise the
        // next program start could not connect.
        TRecDBParam param;
        GetDBParam(param);
        EXPECT_EQ(param.Passwort, m_settings.DBParam.Passwort);
    }
    dm.CloseDatabase();

    // A second start on the same database changes nothing.
    TfoDM first;
    // The state is read by a module that only opens the database, then a full start runs, then
    // another module reads it again. The comparison covers the row counts of the tables in
    // Tabellen and the settings rows, so a default row inserted twice would show.
    first.SetSystemEinstellungen(m_settings);
    first.ConfigDatabase();
    ASSERT_TRUE(first.OpenDatabase());
    const QString before = Zustand(first);
    first.CloseDatabase();
    ASSERT_TRUE(Start());
    TfoDM second;
    second.SetSystemEinstellungen(m_settings);
    second.ConfigDatabase();
    ASSERT_TRUE(second.OpenDatabase());
    EXPECT_EQ(Zustand(second).toStdString(), before.toStdString());
    EXPECT_EQ(m_dialogGezeigt, 1) << "an existing database needs no dialog";
}

// The settings file lies in a folder of its own, as the start script lays it out: the working
// folders of a successful check are made there, not beside the program.
TEST_P(TfoDMEngine, WorkingFoldersLieBesideTheSettingsFile)
{
    // If both folders were the same, the test could not tell a folder made beside the settings
    // file from one made beside the program.
    ASSERT_NE(QDir::cleanPath(m_dir.path()), QDir::cleanPath(GetProgramDir()));
    ASSERT_TRUE(Start());
    for (const char *folder : {"Import", "AutoImport", "backup"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(QFileInfo(m_dir.filePath(QString::fromLatin1(folder))).isDir());
    }
}

// Follows one database through four states: a dropped table with version 31, a clean update, a
// script that fails, and a version above the program's. Each stage builds on what the one before
// left behind.
TEST_P(TfoDMEngine, MissingTableOlderVersionFailingAndNewerDatabase)
{
    ASSERT_TRUE(Start());
    {
        TfoDM dm;
        dm.SetSystemEinstellungen(m_settings);
        dm.ConfigDatabase();
        ASSERT_TRUE(dm.OpenDatabase());
        ASSERT_TRUE(Exec(dm, QStringLiteral("DROP TABLE SVMETHODE")));
        // Taken before the repairing start, since creating the new database may already have
        // logged this text.
        m_meldungen438 =
            Zahl(dm, QStringLiteral("SELECT count(*) N FROM LOGBUCH WHERE Stufe = 20 AND Meldung = "
                                    "'(438) Tabelle SVMETHODE nicht vorhanden. Neu angelegt'"));
        // Only the stored number goes back, the tables stay current. The scripts from 32 on
        // therefore meet columns and indexes that exist already and still have to end as done.
        ASSERT_TRUE(dm.SetDBVersion(31));
    }
    // Clears the logs of earlier runs. A log found after the next start must then have been
    // written by that start.
    for (int n = 30; n <= TfoDM::DBVERSION; ++n)
        QFile::remove(m_dir.filePath(QStringLiteral("DBUpdate%1.log").arg(n)));

    ASSERT_TRUE(Start());
    TfoDM dm;
    dm.SetSystemEinstellungen(m_settings);
    dm.ConfigDatabase();
    ASSERT_TRUE(dm.OpenDatabase());
    EXPECT_TRUE(dm.Connection()->GetTableNames().contains(QStringLiteral("SVMETHODE"),
                                                          Qt::CaseInsensitive));
    // The index belongs to the table that was dropped, so the repair has to bring back both.
    EXPECT_TRUE(dm.Connection()->IndexExists(QStringLiteral("IDX_METHODE_GRUPPE")));
    EXPECT_EQ(
        Zahl(dm, QStringLiteral("SELECT count(*) N FROM LOGBUCH WHERE Stufe = 20 AND Meldung = "
                                "'(438) Tabelle SVMETHODE nicht vorhanden. Neu angelegt'")),
        m_meldungen438 + 1);
    // Exactly the scripts after the stored version ran, each with its log.
    EXPECT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION);
    // The stored version 31 counts as done: the first script to run is 32, the last is DBVERSION.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("DBUpdate31.log"))));
    for (int n = 32; n <= TfoDM::DBVERSION; ++n)
        EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("DBUpdate%1.log").arg(n)))) << n;
    EXPECT_TRUE(dm.Connection()->IndexExists(QStringLiteral("IDX_TMGPSDATEN_GIDGPSDATUM")));

    // A script that fails keeps the version where the last good one left it.
    class TfoDMFehler : public TfoDM
    {
    public:
        // Replaces script 33 with a statement on a table that does not exist; the other numbers
        // keep their real scripts.
        QString GetUpdateScript(int n) override
        {
            return n == 33 ? QStringLiteral("Alter Table KEINETABELLE add (X INTEGER)")
                           : TfoDM::GetUpdateScript(n);
        }
    };
    // The version is written while dm is still open, then dm is closed so that the failing module
    // has the database to itself.
    ASSERT_TRUE(dm.SetDBVersion(31));
    dm.CloseDatabase();
    // The successful update above wrote these logs. They have to go, or the checks that steps 34
    // to 36 did not run would find the old files.
    QFile::remove(m_dir.filePath(QStringLiteral("DBUpdate34.log")));
    QFile::remove(m_dir.filePath(QStringLiteral("DBUpdate35.log")));
    QFile::remove(m_dir.filePath(QStringLiteral("DBUpdate36.log")));
    {
        // The inner block destroys the failing module before dm opens the same database again.
        TfoDMFehler failing;
        EXPECT_FALSE(Start(failing));
    }
    ASSERT_TRUE(dm.OpenDatabase());
    // From 31, step 32 succeeds and is recorded, step 33 fails and stops the run, so 32 remains
    // and no later script may start.
    EXPECT_EQ(dm.GetDBVersion(), 32);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("DBUpdate34.log"))));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("DBUpdate35.log"))));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("DBUpdate36.log"))));
    EXPECT_GE(Zahl(dm, QStringLiteral("SELECT count(*) N FROM LOGBUCH WHERE Stufe = 9000")), 2);

    // A database of a newer program is refused and left as it is.
    ASSERT_TRUE(dm.SetDBVersion(TfoDM::DBVERSION + 1));
    dm.CloseDatabase();
    EXPECT_FALSE(Start());
    ASSERT_TRUE(dm.OpenDatabase());
    EXPECT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION + 1);
}

// Sets up three counters, one too high, one too low and one whose name is no table of the schema,
// and lets a single call bring them up to date.
TEST_P(TfoDMEngine, CountersOnlyRiseAndNameSchemaTables)
{
    ASSERT_TRUE(Start());
    TfoDM dm;
    dm.SetSystemEinstellungen(m_settings);
    dm.ConfigDatabase();
    ASSERT_TRUE(dm.OpenDatabase());
    ASSERT_TRUE(Exec(
        dm, QStringLiteral("UPDATE SATZZAEHLER SET LastID = 100 WHERE Tabelle = 'EINSTELLUNGEN'")));
    // The counter lies below the largest key in MANDANT and has to be raised to it; otherwise the
    // next new row could get an ID that is taken.
    ASSERT_TRUE(
        Exec(dm, QStringLiteral("UPDATE SATZZAEHLER SET LastID = 0 WHERE Tabelle = 'MANDANT'")));
    // The name of this row is not in the schema list, so it must be passed over: its counter stays
    // 0, and the call still reports success for the others.
    ASSERT_TRUE(Exec(
        dm,
        QStringLiteral(
            "INSERT INTO SATZZAEHLER ( Tabelle, LastID ) VALUES ( 'MANDANT; DROP TABLE X', 0 )")));
    EXPECT_TRUE(dm.AktualisiereSatzzaehler());
    EXPECT_EQ(
        Zahl(dm, QStringLiteral("SELECT LastID FROM SATZZAEHLER WHERE Tabelle = 'EINSTELLUNGEN'")),
        100)
        << "a counter above the largest key stays";
    EXPECT_EQ(Zahl(dm, QStringLiteral("SELECT LastID FROM SATZZAEHLER WHERE Tabelle = 'MANDANT'")),
              Zahl(dm, QStringLiteral("SELECT max(ID) M FROM MANDANT")));
    EXPECT_EQ(
        Zahl(dm, QStringLiteral(
                     "SELECT LastID FROM SATZZAEHLER WHERE Tabelle = 'MANDANT; DROP TABLE X'")),
        0);

    // A creation script that begins with a drop never empties an existing table.
    class tuMitDrop : public TuAbsFBasis
    {
    public:
        // Uses the open connection of dm and claims the name of a table that exists and has a row.
        // CreateTable() has to give up before the first statement of the script runs.
        explicit tuMitDrop(THvbConnection *c) { SetConnection(c); }
        QString GetTabellenname() const override { return QStringLiteral("MANDANT"); }
        QString GetCreateSQL() override
        {
            return QStringLiteral("DROP TABLE MANDANT; CREATE TABLE MANDANT ( ID INTEGER )");
        }
    };
    tuMitDrop table(dm.Connection());
    EXPECT_FALSE(table.CreateTable());
    // The one tenant row is still there, which it would not be had the drop been carried out.
    EXPECT_EQ(Zahl(dm, QStringLiteral("SELECT count(*) N FROM MANDANT")), 1);
}

// A statement of an update script may fail because its work was done before. The cases show that
// this is accepted only when the result is really in place: three statements fail for other
// reasons and stop the update, one repeats finished work and lets it go on.
TEST_P(TfoDMEngine, UpdateStatementCountsAsDoneOnlyWhenItsEffectIsThere)
{
    ASSERT_TRUE(Start());
    class TfoDMSkript : public TfoDM
    {
    public:
        // Text to run as script 33, set by the test before the start; the other steps use the real
        // scripts.
        QString Skript33;
        QString GetUpdateScript(int n) override
        {
            return n == 33 ? Skript33 : TfoDM::GetUpdateScript(n);
        }
    };
    const QString fehler039 =
        QStringLiteral("(039) Fehler bei Anpassung der Datenbank auf Version 33");
    // Besides the statement, an entry says whether the step has to count as done. In the last case
    // the source column is gone and the target column exists, as a completed rename leaves it, so
    // nothing is left to copy.
    const struct
    {
        const char *why;
        QString statement;
        bool done;
    } cases[] = {
        {"a literal breaks a unique key",
         QStringLiteral("Update EINSTELLUNGEN Set Schluessel = 'DBVERSION'"), false},
        {"NULL into a column that takes none",
         QStringLiteral("Update EINSTELLUNGEN Set Schluessel = NULL Where Mandant = 0"), false},
        {"a number and a literal into a column that is missing",
         QStringLiteral("Update EINSTELLUNGEN Set Wert_Int = 1, KeineSpalte = 'x'"), false},
        {"the copy of a column that a rename dropped",
         QStringLiteral("Update GEODATEN set ID_Source = Source_ID"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        {
            // This module is closed at the end of the block, before the start below opens the
            // database with a module of its own.
            TfoDM dm;
            openProtected(dm);
            ASSERT_TRUE(dm.SetDBVersion(31));
        }
        // The log is searched for an error line at the end of the round, so one written by an
        // earlier start must not be left.
        QFile::remove(m_dir.filePath(QStringLiteral("DBUpdate33.log")));
        {
            TfoDMSkript skript;
            skript.Skript33 = c.statement;
            EXPECT_EQ(Start(skript), c.done);
        }
        TfoDM dm;
        openProtected(dm);
        // A failing script 33 leaves 32, the last good step. If the statement counts as done, the
        // later scripts run as well and the version reaches DBVERSION.
        EXPECT_EQ(dm.GetDBVersion(), c.done ? TfoDM::DBVERSION : 32);
        EXPECT_EQ(Meldungen(dm, 9000).contains(fehler039), !c.done);
        // The log is expected in both outcomes. Only the failed statement may appear in it behind
        // "Error: ", with its full text on a line of its own.
        QFile log(m_dir.filePath(QStringLiteral("DBUpdate33.log")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_EQ(
            text.contains(QStringLiteral("\r\nError: ") + c.statement + QStringLiteral("\r\n")),
            !c.done)
            << text.toStdString();
        // Rows of earlier cases are cleared so that each case shows its own.
        Exec(dm, QStringLiteral("DELETE FROM LOGBUCH WHERE Stufe = 9000"));
    }
}

// Creating a table or its index is blocked in two ways, and the check has to say why. After the
// obstacle is removed, the next start has to repair the table without help. The starts in between
// succeed even though SVMETHODE is incomplete.
TEST_P(TfoDMEngine, TableCheckGivesReasonsAndRepairsMissingIndexes)
{
    ASSERT_TRUE(Start());
    // Firebird does not know a SELECT without FROM; RDB$DATABASE is its system table with exactly
    // one row.
    const QString view =
        GetParam() == TEngine::Firebird
            ? QStringLiteral("CREATE VIEW SVMETHODE (A) AS SELECT 1 FROM RDB$DATABASE")
            : QStringLiteral("CREATE VIEW SVMETHODE AS SELECT 1 AS A");
    const QString prefix453 =
        QStringLiteral("(453) Tabelle SVMETHODE nicht vorhanden. Neuanlage fehlgeschlagen: ");
    // Returns the part behind the fixed prefix, which is the engine's reason, and then deletes all
    // rows of level 30. The next call therefore sees only what a later start has logged.
    auto reasons453 = [&](TfoDM &dm) {
        QStringList reasons;
        for (const QString &m : Meldungen(dm, 30))
            if (m.startsWith(prefix453))
                reasons << m.mid(prefix453.size());
        Exec(dm, QStringLiteral("DELETE FROM LOGBUCH WHERE Stufe = 30"));
        return reasons;
    };
    // IndexMatches() gets table and columns as well as the name. A plain look-up by name would
    // also be satisfied by the index of FREMD further down.
    const QStringList gruppeRecht = {QStringLiteral("Gruppe"), QStringLiteral("Recht")};

    // A view holds the name of a missing table: the logbook names the engine's reason.
    {
        TfoDM dm;
        openProtected(dm);
        ASSERT_TRUE(Exec(dm, QStringLiteral("DROP TABLE SVMETHODE")));
        ASSERT_TRUE(Exec(dm, view));
    }
    ASSERT_TRUE(Start());
    {
        TfoDM dm;
        openProtected(dm);
        const QStringList reasons = reasons453(dm);
        // Exactly one message per start: the failure is reported once and not repeated for further
        // attempts.
        ASSERT_EQ(reasons.size(), 1);
        EXPECT_FALSE(reasons.first().isEmpty());
        EXPECT_NE(reasons.first(), QStringLiteral("SVMETHODE"))
            << "the reason, not the table again";
        // Frees the name again, so the next start can create the real table.
        ASSERT_TRUE(Exec(dm, QStringLiteral("DROP VIEW SVMETHODE")));
        if (GetParam() != TEngine::MariaDB) {
            // Index names are names of the whole database here: another table takes it.
            ASSERT_TRUE(Exec(dm, QStringLiteral("CREATE TABLE FREMD ( Gruppe INTEGER, UNIQUE "
                                                "INDEX IDX_METHODE_GRUPPE ( Gruppe ) )")));
        }
    }
    if (GetParam() != TEngine::MariaDB) {
        ASSERT_TRUE(Start());
        TfoDM dm;
        openProtected(dm);
        EXPECT_EQ(reasons453(dm).size(), 1) << "a table without its unique index is a failure";
        EXPECT_FALSE(dm.Connection()->IndexMatches(QStringLiteral("IDX_METHODE_GRUPPE"),
                                                   QStringLiteral("SVMETHODE"), gruppeRecht));
        // With FREMD its index goes too, and the name is free for SVMETHODE at the next start.
        ASSERT_TRUE(Exec(dm, QStringLiteral("DROP TABLE FREMD")));
    } else {
        // Index names are names within a table here: the unique index is simply dropped.
        ASSERT_TRUE(Start());
        // The start just before created the table with its index, as nothing stood in the way.
        // Dropping the index by hand brings MariaDB to the same point as the other branch: a table
        // that lacks its unique index.
        TfoDM dm;
        openProtected(dm);
        ASSERT_TRUE(Exec(dm, QStringLiteral("DROP INDEX SVMETHODE.IDX_METHODE_GRUPPE")));
    }
    // The next start gives the table its unique index.
    ASSERT_TRUE(Start());
    TfoDM dm;
    openProtected(dm);
    EXPECT_TRUE(dm.Connection()->IndexMatches(QStringLiteral("IDX_METHODE_GRUPPE"),
                                              QStringLiteral("SVMETHODE"), gruppeRecht));
    // The repair of a lone index has a message of its own at level 20, different from the one for
    // a newly created table.
    EXPECT_TRUE(Meldungen(dm, 20).contains(
        QStringLiteral("Index IDX_METHODE_GRUPPE der Tabelle SVMETHODE fehlte. Neu angelegt")));
}

// Days and other times carry an index for the look-up by card (and vehicle) and start: a new
// database has them, and an older one gets them from its update step.
TEST_P(TfoDMEngine, DaysAndOtherTimesGetTheIndexOfTheCardStartLookUp)
{
    // The columns stand in index order, which is part of what IndexMatches() is asked. TAGE has
    // the vehicle between card and start, SONSTIGEZEITEN has not.
    const struct
    {
        QString table, index;
        QStringList columns;
    } indexes[] = {
        {QStringLiteral("TAGE"),
         QStringLiteral("IDX_TAGE_KARTE_BEGINN"),
         {QStringLiteral("Mandant"), QStringLiteral("ID_Karte"), QStringLiteral("ID_Fahrzeug"),
          QStringLiteral("Beginn")}},
        {QStringLiteral("SONSTIGEZEITEN"),
         QStringLiteral("IDX_SZ_KARTE_BEGINN"),
         {QStringLiteral("Mandant"), QStringLiteral("ID_Karte"), QStringLiteral("Beginn")}},
    };
    ASSERT_TRUE(Start());
    {
        TfoDM dm;
        openProtected(dm);
        for (const auto &i : indexes) {
            EXPECT_TRUE(dm.Connection()->IndexMatches(i.index, i.table, i.columns))
                << i.index.toStdString();
            // Removes the index and confirms that it is gone; otherwise the check after the update
            // could pass without anything having been created.
            ASSERT_TRUE(Exec(dm, QStringLiteral("DROP INDEX %1.%2").arg(i.table, i.index)));
            ASSERT_FALSE(dm.Connection()->IndexExists(i.index));
        }
        // With 34 stored, step 35 is the first to run, and its log is the one looked at below.
        ASSERT_TRUE(dm.SetDBVersion(34));
    }
    const QString log = m_dir.filePath(QStringLiteral("DBUpdate35.log"));
    QFile::remove(log);
    ASSERT_TRUE(Start());
    TfoDM dm;
    openProtected(dm);
    EXPECT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION);
    for (const auto &i : indexes)
        EXPECT_TRUE(dm.Connection()->IndexMatches(i.index, i.table, i.columns))
            << i.index.toStdString();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the update step ran";
    // A failed statement is logged with "Error", so its absence shows that the step itself went
    // through. This matters because the table check repairs indexes too, and the index alone would
    // not prove the step.
    EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Error")));
}

// The card overview reads its list, search and order from one index of the cards where an
// index can answer a select alone (SQLite, MariaDB); Firebird, whose keys have no room for the
// list's texts, goes without. A new database has it, an older one gets it from its update step.
TEST_P(TfoDMEngine, TheCardOverviewReadsItsListFromOneIndex)
{
    const QString index = QStringLiteral("IDX_KARTEN_UEBERSICHT");
    const QStringList columns{QStringLiteral("NachVorname"),  QStringLiteral("Nachname"),
                              QStringLiteral("Vorname"),      QStringLiteral("Name"),
                              QStringLiteral("Kartennummer"), QStringLiteral("Mitgliedsstaat"),
                              QStringLiteral("Kartentyp"),    QStringLiteral("Mandant"),
                              QStringLiteral("PublicKarte"),  QStringLiteral("ArchivKarte")};
    // Decides what is expected throughout the test: with it the index must exist, be dropped and
    // come back; without it the index must not exist at any point.
    const bool covering = GetParam() != TEngine::Firebird;
    ASSERT_TRUE(Start());
    {
        TfoDM dm;
        openProtected(dm);
        if (covering) {
            EXPECT_TRUE(dm.Connection()->IndexMatches(index, QStringLiteral("KARTEN"), columns));
            ASSERT_TRUE(Exec(dm, QStringLiteral("DROP INDEX KARTEN.%1").arg(index)));
        }
        // Holds for all engines here: dropped just now where it existed, never created on
        // Firebird.
        ASSERT_FALSE(dm.Connection()->IndexExists(index));
        ASSERT_TRUE(dm.SetDBVersion(35));
    }
    const QString log = m_dir.filePath(QStringLiteral("DBUpdate36.log"));
    QFile::remove(log);
    ASSERT_TRUE(Start());
    TfoDM dm;
    openProtected(dm);
    // At least 36, because the program may have later steps that run in the same start.
    EXPECT_GE(dm.GetDBVersion(), 36);
    if (covering)
        EXPECT_TRUE(dm.Connection()->IndexMatches(index, QStringLiteral("KARTEN"), columns));
    else
        EXPECT_FALSE(dm.Connection()->IndexExists(index));
    // Step 36 runs on Firebird as well and leaves a log without errors, although it creates no
    // index there.
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the update step ran";
    EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Error")));
}

// The days carry the unique indexes of tenant, record type, card, vehicle and date in both
// orders and the one of the card start look-up, and no index of tenant, record type and date
// beside them: a new database goes without it, and an older one drops it in its update step.
TEST_P(TfoDMEngine, DaysGoWithoutTheIndexOfTenantRecordTypeAndDate)
{
    // This index must be absent from a new database and vanish from an older one, the reverse of
    // the two tests before.
    const QString index = QStringLiteral("IDX_TAGE_MANDANT_SA_DATUM");
    // Indexes that have to survive the step. They are checked with their columns before and after,
    // so that dropping the one index is shown not to touch its neighbours on the same table.
    const struct
    {
        QString index;
        QStringList columns;
    } kept[] = {
        {QStringLiteral("IDX_TAGE_SA_DATUM"),
         {QStringLiteral("Mandant"), QStringLiteral("Satzart"), QStringLiteral("ID_Karte"),
          QStringLiteral("ID_Fahrzeug"), QStringLiteral("Datum")}},
        {QStringLiteral("IDX_TAGE_DATUM_SA"),
         {QStringLiteral("Mandant"), QStringLiteral("Datum"), QStringLiteral("Satzart"),
          QStringLiteral("ID_Karte"), QStringLiteral("ID_Fahrzeug")}},
        {QStringLiteral("IDX_TAGE_KARTE_BEGINN"),
         {QStringLiteral("Mandant"), QStringLiteral("ID_Karte"), QStringLiteral("ID_Fahrzeug"),
          QStringLiteral("Beginn")}},
    };
    ASSERT_TRUE(Start());
    {
        TfoDM dm;
        openProtected(dm);
        EXPECT_FALSE(dm.Connection()->IndexExists(index));
        for (const auto &k : kept)
            EXPECT_TRUE(dm.Connection()->IndexMatches(k.index, QStringLiteral("TAGE"), k.columns))
                << k.index.toStdString();
        // As a database of the version before has it.
        ASSERT_TRUE(Exec(
            dm, QStringLiteral("Create INDEX %1 ON TAGE ( Mandant, Satzart, Datum )").arg(index)));
        // Makes sure the index was really created, or its absence after the update would prove
        // nothing.
        ASSERT_TRUE(dm.Connection()->IndexExists(index));
        // With 38 stored, the next start begins at step 39, the one that drops the index.
        ASSERT_TRUE(dm.SetDBVersion(38));
    }
    const QString log = m_dir.filePath(QStringLiteral("DBUpdate39.log"));
    QFile::remove(log);
    ASSERT_TRUE(Start());
    TfoDM dm;
    openProtected(dm);
    EXPECT_GE(dm.GetDBVersion(), 39);
    EXPECT_FALSE(dm.Connection()->IndexExists(index));
    for (const auto &k : kept)
        EXPECT_TRUE(dm.Connection()->IndexMatches(k.index, QStringLiteral("TAGE"), k.columns))
            << k.index.toStdString();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the update step ran";
    EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Error")));
}

// Covers all tests of this fixture, also the one defined further down: GoogleTest collects them by
// suite, no matter on which side of this line they stand.
INSTANTIATE_TEST_SUITE_P(AllEngines, TfoDMEngine, AllEngines, PrintEngine);

namespace {
/** What only the MariaDB server needs: collation and date-time types of older databases. */
class TfoDMMariaDB : public TfoDMEngine
{
};
} // namespace

// TfoDMMariaDB is a suite of its own and needs the instantiation below. Only the tests written for
// it run there; those of the base fixture are not repeated.
TEST_P(TfoDMMariaDB, OlderDatabaseGetsMillisecondsAndNamesItsCollation)
{
    ASSERT_TRUE(Start());
    const QString zeile = QStringLiteral("Sortierfolge der Datenbank: utf8mb4_general_ci (Groß- "
                                         "und Kleinschreibung werden nicht unterschieden)");
    // Number of decimal places of the seconds in a date-time column: 3 for milliseconds, 0 for
    // whole seconds. A wrong table or column name finds no row and gives -1.
    auto precision = [&](TfoDM &dm, const char *table, const char *column) {
        return Zahl(dm, QStringLiteral("SELECT DATETIME_PRECISION FROM information_schema.COLUMNS "
                                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' AND "
                                       "COLUMN_NAME = '%2'")
                            .arg(QLatin1String(table), QLatin1String(column)));
    };
    {
        TfoDM dm;
        openProtected(dm);
        EXPECT_EQ(precision(dm, "LOGBUCH", "DatumZeit"), 3);
        EXPECT_EQ(precision(dm, "EINSTELLUNGEN", "Wert_Datum"), 3);
        EXPECT_FALSE(Meldungen(dm, 20).contains(zeile)) << "a new database compares with case";
        // As an older version left it: whole seconds and a collation without case. The
        // statements go to the server as written, past the dialect conversion.
        QSqlQuery roh(dm.Connection()->SqlDatabase());
        // DATETIME without a precision means whole seconds in MariaDB. MODIFY replaces the whole
        // column definition, so the default of Wert_Datum has to be repeated in the next statement
        // or it would be lost.
        ASSERT_TRUE(roh.exec(QStringLiteral("ALTER TABLE LOGBUCH MODIFY DatumZeit DATETIME")));
        ASSERT_TRUE(roh.exec(QStringLiteral("ALTER TABLE EINSTELLUNGEN MODIFY Wert_Datum "
                                            "DATETIME DEFAULT '1899-12-30 00:00:00'")));
        // Changes only the default collation of the database; existing tables keep theirs. The
        // message expected after the next start therefore has to come from the database's own
        // setting.
        ASSERT_TRUE(roh.exec(QStringLiteral("ALTER DATABASE `%1` COLLATE utf8mb4_general_ci")
                                 .arg(dm.Connection()->Database())));
        // Confirms that the column really lost its milliseconds before the start that has to bring
        // them back.
        ASSERT_EQ(precision(dm, "LOGBUCH", "DatumZeit"), 0);
    }
    ASSERT_TRUE(Start());
    TfoDM dm;
    openProtected(dm);
    EXPECT_EQ(precision(dm, "LOGBUCH", "DatumZeit"), 3);
    EXPECT_EQ(precision(dm, "EINSTELLUNGEN", "Wert_Datum"), 3);
    // The same trap as above for the program's own change: widening the column must carry the
    // default along. The text is not passed through arg(), which would take the "%18" in it for a
    // place marker.
    EXPECT_EQ(Zahl(dm, QStringLiteral("SELECT count(*) N FROM information_schema.COLUMNS WHERE "
                                      "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'EINSTELLUNGEN' "
                                      "AND COLUMN_NAME = 'Wert_Datum' AND COLUMN_DEFAULT LIKE "
                                      "'%1899-12-30%'")),
              1)
        << "the default stays";
    EXPECT_TRUE(Meldungen(dm, 20).contains(zeile));
    EXPECT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION) << "the older database keeps working";
}

// Only one engine, since the tests of this suite speak to the MariaDB server directly.
INSTANTIATE_TEST_SUITE_P(MariaDB, TfoDMMariaDB, ::testing::Values(TEngine::MariaDB), PrintEngine);

// Needs no database: the scripts come from an object that was never connected. Numbers just
// outside 1 to DBVERSION have to give an empty script.
TEST(TfoDM, UpdateScriptsAndNames)
{
    TfoDM dm;
    EXPECT_TRUE(dm.GetUpdateScript(0).isEmpty());
    EXPECT_TRUE(dm.GetUpdateScript(TfoDM::DBVERSION + 1).isEmpty());
    for (int n = 1; n <= TfoDM::DBVERSION; ++n) {
        SCOPED_TRACE(n);
        const QString script = dm.GetUpdateScript(n);
        ASSERT_FALSE(script.isEmpty());
        // Every table named in a script is spelled as the schema list spells it.
        static const QRegularExpression table(
            QStringLiteral("\\b(?:Alter Table|ON|Update|Drop index)\\s+(\\w+)"),
            QRegularExpression::CaseInsensitiveOption);
        // Goes through all matches of a script. For "Drop index TAGE.IDX_X" the capture ends at
        // the dot and gives TAGE, the table, and not the index.
        auto it = table.globalMatch(script);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            EXPECT_NE(findTable(name), nullptr) << name.toStdString();
            // findTable() shows only that the name is known; this line also demands capitals, as a
            // server may tell table names apart by case.
            EXPECT_EQ(name, name.toUpper());
        }
    }
    // Pins the size of two scripts, so a statement lost or doubled while editing is noticed.
    // Unlike the pattern above, count() looks at case, so the statements have to be spelled "Alter
    // Table".
    EXPECT_EQ(dm.GetUpdateScript(34).count(QStringLiteral("Alter Table")), 90);
    EXPECT_EQ(dm.GetUpdateScript(1).count(QStringLiteral("Alter Table")), 15);
}

// The table check passes over a table whose indexes the database has without converting its
// statement: that holds only when every index the conversion splits off, for every kind, is
// named in the statement as written.
TEST(TfoDM, EveryIndexSplitOffATableIsNamedInItsStatement)
{
    // Takes the name out of a split-off statement: "CREATE INDEX X ON T ( A )" gives X.
    static const QRegularExpression name(QStringLiteral("\\bINDEX\\s+(\\w+)\\s+ON\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Includes kinds that no engine test here connects to. The conversion works on text alone and
    // can be checked for them too.
    const std::uint8_t kinds[] = {HvbDBTy::DBKindEmbedded, HvbDBTy::DBKindFirebird,
                                  HvbDBTy::DBKindMSSQL,    HvbDBTy::DBKindOracle,
                                  HvbDBTy::DBKindMySQL,    HvbDBTy::DBKindDB2};
    int splitOff = 0;
    // An assertion inside leaves only this call, so the entries that follow are still checked and
    // reported under their own table names.
    auto check = [&](const TRecTabellen &entry) {
        SCOPED_TRACE(entry.Tabelle.toStdString());
        const QStringList named = HvbConvertSQL::InlineIndexNames(entry.CreateSQL);
        for (const std::uint8_t kind : kinds) {
            SCOPED_TRACE(int(kind));
            QStringList indexes;
            // Only the list of split-off statements is of interest; the converted table statement
            // is dropped. A fresh list per kind keeps the results of different kinds apart.
            ConvertSQL(entry.CreateSQL, indexes, kind);
            for (const QString &statement : indexes) {
                const QString index = name.match(statement).captured(1);
                ASSERT_FALSE(index.isEmpty()) << statement.toStdString();
                // The comparison is exact after toUpper(), so InlineIndexNames() has to return its
                // names in capitals.
                EXPECT_TRUE(named.contains(index.toUpper())) << statement.toStdString();
                ++splitOff;
            }
        }
    };
    for (const TRecTabellen &entry : Tabellen)
        check(entry);
    for (const TRecTabellen &entry : KlassenTabellen)
        check(entry);
    // Without a single split-off index the loops would pass without having compared anything.
    EXPECT_GT(splitOff, 0) << "the schema has indexes inside its tables";
}

// A step that fails leaves the stored version at the step before; where the engine takes
// changes of tables into a transaction (the embedded one) none of the step's changes stay. The
// update of the tables from version 4 on a current database runs no step again and keeps it
// current on every engine.
TEST_P(TfoDMEngine, AFailedStepKeepsTheVersionAndTheTablesUpdateKeepsADatabaseCurrent)
{
    ASSERT_TRUE(Start());
    class TfoDMFehler : public TfoDM
    {
    public:
        // Replaces the last step by two statements: the first adds a column and works, the second
        // names a table that does not exist. Whether NeuX is there afterwards tells if the step
        // was rolled back as a whole.
        QString GetUpdateScript(int n) override
        {
            return n == TfoDM::DBVERSION
                       ? QStringLiteral("Alter Table TERMINAL add (NeuX INTEGER);"
                                        "Alter Table KEINETABELLE add (X INTEGER);")
                       : TfoDM::GetUpdateScript(n);
        }
    };
    {
        TfoDM dm;
        openProtected(dm);
        // One below the current version, so that exactly the replaced last step is due.
        ASSERT_TRUE(dm.SetDBVersion(TfoDM::DBVERSION - 1));
    }
    {
        TfoDMFehler failing;
        EXPECT_FALSE(Start(failing));
    }
    TfoDM dm;
    openProtected(dm);
    EXPECT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION - 1);
    // True for the servers, where the added column stays, and false for SQLite, where the
    // transaction takes it back.
    EXPECT_EQ(dm.Connection()->ColumnExists(QStringLiteral("TERMINAL"), QStringLiteral("NeuX")),
              GetParam() != TEngine::SQLite);
    // The failure is in the logbook although the step's own changes went.
    EXPECT_GE(Meldungen(dm, 9000).size(), 2);
    // Removes what the failed step left on the servers, so that all engines go on from the same
    // tables.
    if (dm.Connection()->ColumnExists(QStringLiteral("TERMINAL"), QStringLiteral("NeuX")))
        ASSERT_TRUE(Exec(dm, QStringLiteral("ALTER TABLE TERMINAL DROP NeuX")));
    // dm is a plain TfoDM, so the real last script runs now and the update that failed before is
    // completed.
    ASSERT_TRUE(dm.CheckDBVersion());
    ASSERT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION);

    // Nothing of the rows changes, no error is logged, the next start opens the database.
    const QString before = Zustand(dm);
    // The rows of the failure above are still in the logbook, so the later check compares with
    // this number and not with 0.
    const qsizetype errors = Meldungen(dm, 9000).size();
    // Starts from version 4 although the database is current. The stored version, the row counts
    // and the settings must come out unchanged, and no new error may be logged.
    EXPECT_TRUE(dm.AktualisiereTabellen(4));
    EXPECT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION);
    EXPECT_TRUE(
        dm.Connection()->ColumnExists(QStringLiteral("KARTEN"), QStringLiteral("Basisgehalt")));
    EXPECT_EQ(Zustand(dm).toStdString(), before.toStdString());
    EXPECT_EQ(Meldungen(dm, 9000).size(), errors);
    // Closed first, so that the last start opens the database as a new program run would.
    dm.CloseDatabase();
    EXPECT_TRUE(Start());
}
