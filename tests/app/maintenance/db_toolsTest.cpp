/*
 * Runs the maintenance tools on an embedded database in a temporary folder and checks the result,
 * the messages, the marker file and the exclusive state of the connection. The fixture tests go
 * through runDatabaseTool, with the answer to questions taken from a member they can change.
 * Because the marker exists only while a tool works, it is read from inside the operation, through
 * the connection's BeforeCompact hook or an operation made by the test. The last test uses the
 * full data module with its start-up check and calls the tool's operation directly, so no question
 * is asked there.
 */
#include "db_tools.h"

#include "HvbMain.h"
#include "TestSql.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM.h"
#include "fo_DM_tables.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

/** An embedded database with the user table, opened by a bare data module. */
class DBWerkzeugTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings have to be in the data module before ConfigDatabase, and the file has to be
        // created before it can be opened.
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_dir.filePath(QStringLiteral("drovana.sqlite"));
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        // The table comes from the program's own definition, so its columns cannot drift away from
        // what the tools query.
        ASSERT_TRUE(Exec(findTable(QStringLiteral("BENUTZER"))->CreateSQL));
        // ADMIN is already marked active and is also the user the tests pass to runDatabaseTool,
        // so this row must not count as somebody else.
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BENUTZER (ID, Benutzer, Passwort, Aktiv) "
                                        "VALUES (1, 'ADMIN', 'x', 1)")));
        // Questions get the test's answer, notes an OK.
        m_answers = std::make_unique<TestKit::MessageAnswers>(
            [this](const QString &, int kind, const TMsgDlgButtons &) {
                // The member is read when the question comes, so a test can change the answer
                // after SetUp.
                return kind == mtConfirmation ? m_antwort : int(mrOk);
            });
    }

    void TearDown() override
    {
        // The answers object is destroyed here rather than with the fixture, so that its clean-up
        // is over before the mode is set.
        m_answers.reset();
        SetUnattendedMode(true);
    }

    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }

    QString Marker() const
    {
        // The marker's name is derived from drovana.abs in the database folder, although the
        // database itself is drovana.sqlite.
        return readDbMaintenanceLog(m_dir.filePath(QStringLiteral("drovana.abs")));
    }
    bool MarkerDa() const
    {
        return QFile::exists(GetDBWartungLogName(m_dir.filePath(QStringLiteral("drovana.abs"))));
    }

    // Members are destroyed in reverse order, so the data module is gone before its folder is
    // removed.
    QTemporaryDir m_dir;
    TfoAbsDMBasis m_dm;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
    int m_antwort = mrYes;
};

} // namespace

TEST_F(DBWerkzeugTest, EveryToolStopsWhileAnotherUserIsLoggedIn)
{
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BENUTZER (ID, Benutzer, Passwort, Aktiv) VALUES "
                                    "(2, 'OTTO', 'x', 1)")));
    const struct
    {
        const char *why;
        TDBWerkzeug werkzeug;
    } cases[] = {
        {"compact", KomprimierenWerkzeug(m_dm)},
        {"repair", ReparierenWerkzeug(m_dm)},
        {"update the tables", TabellenAktualisierenWerkzeug(m_dm)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Texts accumulate over the cases; without clearing, the second tool would be compared
        // with two messages.
        m_answers->clear();
        EXPECT_EQ(runDatabaseTool(m_dm, QStringLiteral("ADMIN"), m_dir.path(), c.werkzeug),
                  TDBWerkzeugErgebnis::AndererBenutzerAktiv);
        // The message is the only text, which shows that the tool stopped before asking its own
        // question.
        EXPECT_EQ(
            m_answers->texts(),
            QStringList({QStringLiteral("(145) Abbruch! Die maximal zulässige Anzahl von Benutzern "
                                        "sind bereits aktiv!")}));
        EXPECT_FALSE(MarkerDa());
    }
    // The same user logged in twice is no other user.
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE BENUTZER SET Aktiv = 0 WHERE Benutzer = 'OTTO'")));
    // Answering No makes Abgelehnt the proof that the run got past the user check to the question,
    // without compacting anything.
    m_antwort = mrNo;
    EXPECT_EQ(
        runDatabaseTool(m_dm, QStringLiteral("ADMIN"), m_dir.path(), KomprimierenWerkzeug(m_dm)),
        TDBWerkzeugErgebnis::Abgelehnt);
}

TEST_F(DBWerkzeugTest, CompactingHoldsTheMarkerDuringTheVacuum)
{
    QString waehrend;
    // The hook runs in the middle of the compaction. After the call the marker is gone again, so
    // this is the only moment to see it.
    m_dm.Connection()->BeforeCompact = [&] { waehrend = Marker(); };
    EXPECT_EQ(
        runDatabaseTool(m_dm, QStringLiteral("ADMIN"), m_dir.path(), KomprimierenWerkzeug(m_dm)),
        TDBWerkzeugErgebnis::Erfolgreich);
    EXPECT_EQ(waehrend, QStringLiteral("Compact"));
    EXPECT_FALSE(MarkerDa());
    EXPECT_TRUE(m_answers->texts().contains(QStringLiteral("Datenbank erfolgreich komprimiert !")));
    EXPECT_TRUE(m_dm.Connection()->Connected());
    EXPECT_FALSE(m_dm.Connection()->Exclusive()) << "the database is shared again";
}

TEST_F(DBWerkzeugTest, MarkerIsRemovedWhenTheOperationFails)
{
    // VACUUM INTO cannot write where a folder of the target's name stands.
    const QString ziel = m_dm.Connection()->Database() + QStringLiteral(".tmp");
    // The extra subfolder keeps the target from being empty, so it cannot be cleared away like an
    // empty folder: drovana.sqlite.tmp/belegt blocks drovana.sqlite.tmp.
    ASSERT_TRUE(QDir().mkpath(ziel + QStringLiteral("/belegt")));
    QString waehrend;
    m_dm.Connection()->BeforeCompact = [&] { waehrend = Marker(); };
    EXPECT_EQ(
        runDatabaseTool(m_dm, QStringLiteral("ADMIN"), m_dir.path(), KomprimierenWerkzeug(m_dm)),
        TDBWerkzeugErgebnis::Fehlgeschlagen);
    EXPECT_EQ(waehrend, QStringLiteral("Compact"));
    EXPECT_FALSE(MarkerDa());
    EXPECT_TRUE(m_answers->texts().contains(QStringLiteral("Datenbank nicht komprimiert !")));

    // A tool made by hand shows that an exception is handled like a failed operation: it must not
    // leave runDatabaseTool, and marker and exclusive access must be given back.
    TDBWerkzeug werfend;
    werfend.Marker = QStringLiteral("DBUpdate");
    // The body has no return statement, so without the stated bool the lambda would return void
    // and not fit the operation.
    werfend.Operation = [&]() -> bool {
        waehrend = Marker();
        throw std::runtime_error("broken");
    };
    EXPECT_EQ(runDatabaseTool(m_dm, QStringLiteral("ADMIN"), m_dir.path(), werfend),
              TDBWerkzeugErgebnis::Fehlgeschlagen);
    EXPECT_EQ(waehrend, QStringLiteral("DBUpdate"));
    EXPECT_FALSE(MarkerDa());
    EXPECT_FALSE(m_dm.Connection()->Exclusive());
}

TEST_F(DBWerkzeugTest, CompactingDropsTheOlderTablesFirstAndStopsWhenOneStays)
{
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE OLD_KARTEN_1 (ID INTEGER)")));
    bool komprimiert = false;
    // The flag tells whether the run got as far as the compaction itself, which the result alone
    // does not show.
    m_dm.Connection()->BeforeCompact = [&] { komprimiert = true; };
    EXPECT_EQ(
        runDatabaseTool(m_dm, QStringLiteral("ADMIN"), m_dir.path(), KomprimierenWerkzeug(m_dm)),
        TDBWerkzeugErgebnis::Erfolgreich);
    EXPECT_TRUE(komprimiert);
    EXPECT_FALSE(m_dm.Connection()->GetTableNames().contains(QStringLiteral("OLD_KARTEN_1")));

    // A name that is no plain identifier is never put into a statement: it stays, and then
    // nothing is compacted and no message follows the question.
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE \"OLD_ KARTEN\" (ID INTEGER)")));
    // The first run left the flag true and its messages in the list; both are reset so that the
    // checks below speak of the second run only.
    komprimiert = false;
    m_answers->clear();
    EXPECT_EQ(
        runDatabaseTool(m_dm, QStringLiteral("ADMIN"), m_dir.path(), KomprimierenWerkzeug(m_dm)),
        TDBWerkzeugErgebnis::Fehlgeschlagen);
    EXPECT_FALSE(komprimiert);
    EXPECT_EQ(m_answers->texts(), QStringList{QStringLiteral("Datenbank komprimieren ?")});
    EXPECT_FALSE(MarkerDa());
}

// "Tabellen aktualisieren" on a database of the current version: no step it has runs again, what
// its tables lack comes back, its rows and version stay, and the next start opens it.
TEST(TabellenAktualisieren, ACurrentDatabaseStaysCurrentAndGetsWhatItLacks)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    {
        // The inner block closes the file, so the text is on disk before the settings are read.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One arg call replaces both %1, so folder and database name agree.
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n")
                    .arg(dir.path())
                    .toUtf8());
    }
    SetIniFileName(ini);
    DatabaseWindows windows;
    // Should the start ask for a database, this says yes at once and changes nothing, so no window
    // opens and the configured one is used.
    windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(windows));
    // A failed ASSERT leaves the test early, so the global settings are reset by a destructor.
    // Being declared before the data modules, it runs after they are destroyed.
    struct Reset
    {
        ~Reset()
        {
            SetDatabaseWindows({});
            SetIniFileName(QString());
            SetUnattendedMode(true);
        }
    } reset;
    const auto start = [&](TfoDM &dm) {
        TRecSystemEinstellungen s;
        s.DBPfad = dir.path();
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        return dm.CheckDatenbank(true, true);
    };
    // Gives the first column of the first row as text. A failed query or an empty result gives
    // "-", which cannot be mistaken for a count of 0.
    const auto value = [](TfoDM &dm, const QString &sql) {
        THvbQuery q;
        q.SetConnection(dm.Connection());
        q.SetSQL(sql);
        return q.Open() && !q.Eof() ? q.FieldByName(q.GetFieldNames().value(0)).AsString()
                                    : QStringLiteral("-");
    };
    const auto exec = [](TfoDM &dm, const QString &sql) {
        THvbQuery q;
        q.SetConnection(dm.Connection());
        q.SetSQL(sql);
        return q.ExecSQL();
    };
    {
        TfoDM dm;
        // The folder holds only the settings file so far, so this start has to create the
        // database.
        ASSERT_TRUE(start(dm));
        ASSERT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION);
        // A column of an early step and an index of a later one are lost.
        ASSERT_TRUE(exec(dm, QStringLiteral("ALTER TABLE TERMINAL DROP COLUMN IndoorComPort")));
        ASSERT_TRUE(exec(dm, QStringLiteral("DROP INDEX IDX_TEXTE_TextNr")));
        const QString texte = value(dm, QStringLiteral("SELECT count(*) FROM TEXTE"));
        // Created only after the start, so that its list holds nothing but the messages of the
        // update.
        TestKit::MessageAnswers answers(TestKit::MessageAnswers::yesWhereOffered);
        const TDBWerkzeug werkzeug = TabellenAktualisierenWerkzeug(dm);
        EXPECT_EQ(werkzeug.Frage, QStringLiteral("Datenbank ab Version 4 aktualisieren ?"));
        // Called without runDatabaseTool, so the question is never shown; that is why its text is
        // checked separately above and only the closing message is expected below.
        ASSERT_TRUE(werkzeug.Operation());
        EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Tabellen aktualisiert !")});
        EXPECT_EQ(dm.GetDBVersion(), TfoDM::DBVERSION);
        EXPECT_TRUE(dm.Connection()->ColumnExists(QStringLiteral("TERMINAL"),
                                                  QStringLiteral("IndoorComPort")));
        EXPECT_TRUE(dm.Connection()->IndexExists(QStringLiteral("IDX_TEXTE_TextNr")));
        // The column that step 18 adds and drops again and step 19 adds for good is there.
        EXPECT_TRUE(
            dm.Connection()->ColumnExists(QStringLiteral("KARTEN"), QStringLiteral("Basisgehalt")));
        EXPECT_EQ(value(dm, QStringLiteral("SELECT count(*) FROM TEXTE")), texte);
        EXPECT_EQ(value(dm, QStringLiteral("SELECT count(*) FROM LOGBUCH WHERE Stufe = 9000")),
                  QStringLiteral("0"));
        // The column added again is logged as its step's run logs a statement: the step's number
        // and the statement's number in the step (the statements of the step 5 as the data module
        // gives them, ";"-separated).
        int nummer = 0;
        // Counts from 1 and skips blank parts, as a closing ";" leaves one: in "a; ;b" the
        // statement b is number 2. The loop stops at the statement naming the column.
        for (const QString &teil : dm.GetUpdateScript(5).split(QLatin1Char(';'))) {
            if (teil.trimmed().isEmpty())
                continue;
            ++nummer;
            if (teil.contains(QLatin1String("IndoorComPort")))
                break;
        }
        // A number above 1 makes the log check meaningful, since a constant 1 in the message would
        // not pass.
        ASSERT_GT(nummer, 1);
        EXPECT_EQ(value(dm, QStringLiteral("SELECT Meldung FROM LOGBUCH WHERE Bereich = 'DATABASE' "
                                           "AND Stufe = 0 AND Meldung LIKE 'Datenbankabgleich%'")),
                  QStringLiteral("Datenbankabgleich ausgeführt - Script: 5 - SQL: %1").arg(nummer));
        // The first module lets go of the database before the second one opens the same file.
        dm.CloseDatabase();
    }
    // A fresh module reads settings and version anew, so this shows what is stored, not what the
    // first module still held in memory.
    TfoDM next;
    EXPECT_TRUE(start(next));
    EXPECT_EQ(next.GetDBVersion(), TfoDM::DBVERSION);
}
