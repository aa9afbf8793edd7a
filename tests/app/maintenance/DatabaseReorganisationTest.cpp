// The reorganisation of the embedded database: the repaired copy takes the current file's
// place with every row; a rename that fails at either step leaves the current database under
// its own name with its content; a server database is refused with the engine's reason.

#include "fo_Datenbankreorganisation_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "TestSql.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "message_answers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

/** The file's inode: the same file under its name, or another one put there. */
ino_t Inode(const QString &file)
{
    // Defines a zeroed variable, not a new type. The word struct is needed because stat is also
    // the name of the function called below.
    struct stat st
    {
    };
    // 0 stands for a file that cannot be read, so SetUp makes sure that the real one gives another
    // value.
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}

// Sets up an embedded database in a temporary folder with 150 drivers. The tests tell by the inode
// whether the database name still leads to the same file, which the row count alone could not
// show.
class DatabaseReorganisationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("drovana.sqlite"));
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_file;
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        // Taken again from the connection, so that the tests look at the file it really uses.
        m_file = m_dm.Connection()->Database();
        ASSERT_NE(Inode(m_file), ino_t(0)) << m_file.toStdString();
        ASSERT_TRUE(Exec(findTable(QStringLiteral("LOGBUCH"))->CreateSQL));
        ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE T_FAHRER (ID INTEGER PRIMARY KEY, "
                                        "NAME VARCHAR(40))")));
        for (int i = 1; i <= 200; ++i)
            ASSERT_TRUE(
                Exec(QStringLiteral("INSERT INTO T_FAHRER VALUES (%1, 'Fahrer %1')").arg(i)));
        // 200 rows less the 50 above ID 150 leave 150, the number that Drivers must give after
        // every run.
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM T_FAHRER WHERE ID > 150")));
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrOk);
    }
    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }
    // -1 means that the query failed, which keeps it apart from an empty table.
    int Drivers()
    {
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM T_FAHRER"));
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("N")).AsInteger() : -1;
    }
    bool HasLine(const DatabaseReorganisationRun &run, const QString &text)
    {
        // Compares the end of the line because a time stands in front of the text.
        for (const QString &line : run.Protocol())
            if (line.endsWith(text))
                return true;
        return false;
    }

    QTemporaryDir m_dir;
    QString m_file;
    // Declared after m_dir and therefore destroyed before it: the data module is gone when the
    // folder is deleted.
    TfoAbsDMBasis m_dm;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

TEST_F(DatabaseReorganisationTest, RepairedCopyTakesThePlaceOfTheDatabase)
{
    DatabaseReorganisationRun run(m_dm);
    run.ProgramDirectory = m_dir.path();
    int loggedOut = 0, loggedIn = 0;
    run.OnLogout = [&] { ++loggedOut; };
    run.OnLogin = [&] { ++loggedIn; };
    // Must be read before the run, while the name still belongs to the original file.
    const ino_t original = Inode(m_file);
    ASSERT_TRUE(run.Init());
    EXPECT_TRUE(run.CanStart());
    // The work file takes the base name with another extension: drovana.sqlite gives drovana.bak.
    EXPECT_EQ(run.WorkFile(), m_dir.filePath(QStringLiteral("drovana.bak")));
    EXPECT_TRUE(run.Reorganisation());
    EXPECT_FALSE(run.CanStart());
    EXPECT_EQ(loggedOut, 1);
    EXPECT_EQ(loggedIn, 1);
    EXPECT_TRUE(m_dm.Connection()->Connected());
    // The connection must not stay exclusive after the run.
    EXPECT_FALSE(m_dm.Connection()->Exclusive());
    EXPECT_EQ(Drivers(), 150);
    EXPECT_NE(Inode(m_file), original);
    // A rename keeps the inode, so this shows that the original itself was set aside and not a
    // copy of it.
    EXPECT_EQ(Inode(run.OldFile()), original);
    EXPECT_FALSE(QFileInfo::exists(run.WorkFile()));
    EXPECT_TRUE(
        HasLine(run, QStringLiteral("Sicherungsdatenbank als aktuelle Datenbank eingerichtet")));
    EXPECT_TRUE(HasLine(run, QStringLiteral("Datenbankreorganisation beendet")));
    // Each line starts with its time in the German form of the other maintenance protocols.
    const QRegularExpression stamp(QStringLiteral(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d \S)"));
    for (const QString &line : run.Protocol())
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(' ')))
            EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
    EXPECT_TRUE(m_answers->texts().last().startsWith(QStringLiteral("(130)")));
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(QStringLiteral("dbreorg.log"))));
}

TEST_F(DatabaseReorganisationTest, FailedRenameLeavesTheOriginalInPlace)
{
    // Either rename failing: the first (current aside) or the second (copy into place).
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        // Read anew in each pass, as both passes work on the same database.
        const ino_t original = Inode(m_file);
        DatabaseReorganisationRun run(m_dm);
        int renames = 0;
        run.Rename = [&](const QString &from, const QString &to) {
            // Only the call with the chosen number fails, without touching a file. With 2, the
            // first rename really moves the current file aside, and later calls work again, so a
            // move back through this hook can succeed.
            return ++renames == failing ? false : QFile::rename(from, to);
        };
        ASSERT_TRUE(run.Init());
        EXPECT_FALSE(run.Reorganisation());
        EXPECT_TRUE(run.Failed());
        // The answers collect the messages of both passes, so the last one belongs to this run.
        EXPECT_TRUE(m_answers->texts().last().startsWith(QStringLiteral("(104)")));
        EXPECT_TRUE(m_dm.Connection()->Connected());
        EXPECT_EQ(Drivers(), 150);
        // The same inode proves that the original file is back under its name, not a copy with
        // equal rows.
        EXPECT_EQ(Inode(m_file), original);
        EXPECT_TRUE(HasLine(
            run, failing == 1 ? QStringLiteral("Aktuelle Datenbank konnte nicht umbenannt werden")
                              : QStringLiteral("Aktuelle Datenbank wiederhergestellt")));
    }
}

TEST_F(DatabaseReorganisationTest, ServerKindIsRefusedWithTheEnginesReason)
{
    // The repair itself refuses any kind but the embedded one; the connection tells it.
    THvbConnection server;
    // Setting the kind is enough: the refusal is expected without a connection to a server.
    server.SetDatabaseTyp(HvbDBTy::DBKindMySQL);
    QString message;
    EXPECT_FALSE(server.RepairDatabase(m_dir.filePath(QStringLiteral("x.bak")), message));
    EXPECT_TRUE(message.contains(QStringLiteral("does not support 'repair database'")))
        << message.toStdString();
}

} // namespace
