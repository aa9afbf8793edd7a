// The reset of the database by its script: the tenants' data go, the archive files the archive
// table lists are deleted after the commit and nothing else; a script that fails rolls back and
// deletes no file.

#include "fo_DBReset_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "TestSql.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "message_answers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class DatabaseResetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_archive = m_dir.filePath(QStringLiteral("archiv/m0001"));
        QDir().mkpath(m_archive);
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_dir.filePath(QStringLiteral("drovana.sqlite"));
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        for (const char *t : {"MANDANT", "ARCHIVDATEIEN", "LOGBUCH"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL)) << t;
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO MANDANT (Mandant, Name, ArchivVerzeichnis) "
                                        "VALUES (1, 'Spedition', '%1')")
                             .arg(m_archive)));
        for (int id : {1, 2})
            ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateiname, "
                                            "DateiPfad) VALUES (%1, 1, 'F%1.DDD', '%2')")
                                 .arg(id)
                                 .arg(m_archive)));
        for (const char *name : {"F1.DDD", "F2.DDD", "notiz.txt"}) {
            QFile f(QDir(m_archive).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }
    int Rows(const QString &table)
    {
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("N")).AsInteger() : -1;
    }
    void Script(const QByteArray &text)
    {
        QFile f(m_dir.filePath(QStringLiteral("Reset_drovana.sql")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    bool Exists(const char *name) const
    {
        return QFileInfo::exists(QDir(m_archive).filePath(QString::fromLatin1(name)));
    }

    QTemporaryDir m_dir;
    QString m_archive;
    TfoAbsDMBasis m_dm;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

TEST_F(DatabaseResetTest, MissingScriptIsNamed)
{
    DatabaseResetRun run(m_dm);
    run.ProgramDirectory = m_dir.path();
    EXPECT_EQ(run.MissingScriptMessage(false),
              QStringLiteral("(096) Die Scriptdatei \"Reset_drovana.sql\" ist nicht vorhanden! "
                             "\r\nEin Rücksetzen der Datenbank ist deshalb nicht möglich!"));
    Script("DELETE FROM ARCHIVDATEIEN;");
    EXPECT_TRUE(run.MissingScriptMessage(true).isEmpty());
}

TEST_F(DatabaseResetTest, DeletesOnlyListedFilesAfterTheCommit)
{
    Script("DELETE FROM ARCHIVDATEIEN;\nDELETE FROM LOGBUCH;\n");
    DatabaseResetRun run(m_dm);
    run.ProgramDirectory = m_dir.path();
    QStringList errors;
    ASSERT_TRUE(run.Start(errors)) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("ARCHIVDATEIEN")), 0);
    EXPECT_EQ(Rows(QStringLiteral("MANDANT")), 1);
    EXPECT_FALSE(Exists("F1.DDD"));
    EXPECT_FALSE(Exists("F2.DDD"));
    EXPECT_TRUE(Exists("notiz.txt"));
    EXPECT_TRUE(run.Protocol().contains(QStringLiteral("Alle Dateien gelöscht in: ") +
                                        QDir::cleanPath(m_archive)));
    EXPECT_EQ(run.Protocol().last(), QStringLiteral("Rücksetzen der Datenbank beendet"));
    EXPECT_FALSE(m_dm.Connection()->Exclusive());
}

TEST_F(DatabaseResetTest, FailingScriptRollsBackAndDeletesNothing)
{
    Script("DELETE FROM ARCHIVDATEIEN;\nDELETE FROM NO_SUCH_TABLE;\n");
    DatabaseResetRun run(m_dm);
    run.ProgramDirectory = m_dir.path();
    QStringList errors;
    EXPECT_FALSE(run.Start(errors));
    EXPECT_EQ(Rows(QStringLiteral("ARCHIVDATEIEN")), 2);
    EXPECT_TRUE(Exists("F1.DDD"));
    EXPECT_TRUE(run.Protocol().contains(QStringLiteral(
        "Verarbeitung fehlerhaft! Alle Änderungen an der Datenbank wurden rückgängig gemacht!")));
}

TEST_F(DatabaseResetTest, NoWithoutTheAnswerYes)
{
    Script("DELETE FROM ARCHIVDATEIEN;");
    m_answers->setAnswer(mrNo);
    DatabaseResetRun run(m_dm);
    run.ProgramDirectory = m_dir.path();
    QStringList errors;
    EXPECT_FALSE(run.Start(errors));
    EXPECT_EQ(Rows(QStringLiteral("ARCHIVDATEIEN")), 2);
}

} // namespace
