// The database reset with the script the program ships, on every engine: the tenants'
// downloaded and archived data and the logbook go (the reset's own entry is written after),
// tenants, users, settings and master data stay, and the listed archive files are deleted.

#include "fo_DBReset_logic.h"

#include "HvbMain.h"
#include "TestEngines.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "message_answers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace TestEngines;

namespace {

// Builds the program's complete schema on the engine given as test parameter, adds one tenant with
// a few rows and one archive file, and counts what a reset leaves. SetUp puts the archive folder
// and the script into one temporary folder, and the test hands that folder to DatabaseResetRun as
// the program directory. The run and the helpers Exec and Rows share the connection of m_dm, so
// the counts are read from the database the run has worked on. The prepared yes must be in place
// before the run starts, because the reset asks first.
class ResetScriptEnginesTest : public ::testing::TestWithParam<TEngine>
{
protected:
    void SetUp() override
    {
        m_db = std::make_unique<TTestDatabase>(GetParam());
        DROVANA_REQUIRE_ENGINE(*m_db);
        ASSERT_TRUE(m_dir.isValid());
        m_archive = m_dir.filePath(QStringLiteral("archiv/m0001"));
        QDir().mkpath(m_archive);
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        s.DBParam.DB = m_db->Kind();
        m_dm.SetSystemEinstellungen(s);
        ASSERT_TRUE(m_db->CreateAndOpen(*m_dm.Connection()))
            << m_dm.Connection()->LastErrorText().toStdString();
        // The whole schema: the script must run on the database the program makes.
        for (const TRecTabellen &t : Tabellen)
            ASSERT_TRUE(Exec(t.CreateSQL)) << t.Tabelle.toStdString();
        // The kept tables get one row each, so a count of 1 afterwards means untouched. The
        // ARCHIVDATEIEN row holds folder and name of the file written below; through it the reset
        // can find F1.DDD on disk.
        for (const QString &sql : {
                 QStringLiteral("INSERT INTO MANDANT (Mandant, Name, ArchivVerzeichnis) VALUES "
                                "(1, 'Spedition', '%1')")
                     .arg(m_archive),
                 QStringLiteral("INSERT INTO BENUTZER (ID, Benutzer, Passwort) VALUES "
                                "(1, 'ADMIN', 'x')"),
                 QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel) VALUES "
                                "(1, 1, 'ALLGEMEIN01')"),
                 QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN) VALUES "
                                "(1, 1, 'WDB9634031L123456')"),
                 QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateiname, DateiPfad) "
                                "VALUES (1, 1, 'F1.DDD', '%1')")
                     .arg(m_archive),
                 QStringLiteral("INSERT INTO TAGE (ID, Mandant, Satzart, ID_Karte) VALUES "
                                "(1, 1, 1, 1)"),
                 QStringLiteral("INSERT INTO TAGE (ID, Mandant, Satzart, ID_Karte) VALUES "
                                "(2, 1, 1, 2)"),
                 QStringLiteral("INSERT INTO LOGBUCH (Mandant, Bereich) VALUES (1, 'IMPORT')"),
             })
            ASSERT_TRUE(Exec(sql)) << sql.toStdString() << ": " << m_lastError.toStdString();
        // f stays open until SetUp returns; its destructor then closes the file, before the test
        // body runs.
        QFile f(QDir(m_archive).filePath(QStringLiteral("F1.DDD")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The shipped script, beside the program as it is installed.
        ASSERT_TRUE(QFile::copy(QStringLiteral(RESET_SCRIPT_DIR "/Reset_drovana.sql"),
                                m_dir.filePath(QStringLiteral("Reset_drovana.sql"))));
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    bool Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(sql);
        const bool ok = q.ExecSQL();
        m_lastError = q.LastErrorText();
        return ok;
    }
    // Gives -1 when the query fails, so a table that is missing or unreadable is not taken for an
    // empty one.
    int Rows(const char *table)
    {
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM ") + QString::fromLatin1(table));
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("N")).AsInteger() : -1;
    }

    // Members are destroyed from the last to the first: the answers, then m_dm, then the folder,
    // and the test database at the end. Keep m_db before m_dm, so that the database outlives its
    // user.
    std::unique_ptr<TTestDatabase> m_db;
    QTemporaryDir m_dir;
    QString m_archive;
    QString m_lastError;
    TfoAbsDMBasis m_dm;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

TEST_P(ResetScriptEnginesTest, EmptiesTheTenantDataAndKeepsSettingsAndMasterData)
{
    DatabaseResetRun run(m_dm);
    run.ProgramDirectory = m_dir.path();
    QStringList errors;
    ASSERT_TRUE(run.Start(errors)) << errors.join(QLatin1Char('\n')).toStdString();
    // TAGEDATEIENREF and SBKOPF get no rows in SetUp; their 0 shows that the tables still exist
    // after the script and can be read.
    for (const char *gone : {"ARCHIVDATEIEN", "TAGE", "TAGEDATEIENREF", "SBKOPF"})
        EXPECT_EQ(Rows(gone), 0) << gone;
    // Only the reset's own entry.
    EXPECT_EQ(Rows("LOGBUCH"), 1);
    // A 0 here would mean that the script had emptied a table it must leave alone.
    for (const char *kept : {"MANDANT", "BENUTZER", "EINSTELLUNGEN", "FAHRZEUGE"})
        EXPECT_EQ(Rows(kept), 1) << kept;
    EXPECT_FALSE(QFileInfo::exists(QDir(m_archive).filePath(QStringLiteral("F1.DDD"))));
}

INSTANTIATE_TEST_SUITE_P(Engines, ResetScriptEnginesTest, AllEngines, PrintEngine);

} // namespace
