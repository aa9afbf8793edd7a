#include "wal_checkpointer.h"

#include "HvbMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

namespace {

constexpr int PageSize = 1024;
constexpr int Limit = 32; // pages

class WalCheckpointerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("log.sqlite"));
        ASSERT_EQ(sqlite3_open(m_file.toUtf8().constData(), &m_db), SQLITE_OK);
        // The writer waits while the thread holds the log for a moment, as the program's
        // connections do (their lock wait); without it a write now and then ends with "busy".
        sqlite3_busy_timeout(m_db, 5000);
        Exec("PRAGMA page_size = " + std::to_string(PageSize));
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = NORMAL");
        Exec("CREATE TABLE Zeilen (ID INTEGER PRIMARY KEY, Daten BLOB)");
    }

    void TearDown() override { sqlite3_close(m_db); }

    void Exec(const std::string &sql)
    {
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
    }

    /** One transaction per row, each a few pages. */
    void WriteRows(int from, int count)
    {
        for (int i = from; i < from + count; ++i)
            Exec("INSERT INTO Zeilen VALUES (" + std::to_string(i) + ", zeroblob(3000))");
    }

    qint64 LogPages() const { return QFileInfo(m_file + QStringLiteral("-wal")).size() / PageSize; }

    int Rows(sqlite3 *db)
    {
        sqlite3_stmt *s = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Zeilen", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return n;
    }

    QTemporaryDir m_dir;
    QString m_file;
    sqlite3 *m_db = nullptr;
};

/** The threads of this process. */
qsizetype ThreadCount()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

/** How often this process has the file open. */
int OpenCount(const QString &file)
{
    const QString target = QFileInfo(file).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int n = 0;
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        n += QFileInfo(fds.filePath(fd)).symLinkTarget() == target ? 1 : 0;
    return n;
}

} // namespace

TEST_F(WalCheckpointerTest, CopiesTheLogBackBesideTheWriterAndTheLogStartsOver)
{
    const int rows = 400; // some 1,600 pages in all, fifty times the limit
    {
        WalCheckpointer copier(m_db, m_file, Limit);
        for (int round = 0; round < rows / 50; ++round) {
            WriteRows(round * 50, 50);
            QThread::msleep(20); // room for the thread between the writer's bursts
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (copier.Runs() == 0 && std::chrono::steady_clock::now() < until)
            QThread::msleep(10);
        EXPECT_GT(copier.Runs(), 0);
    }
    // A copy that took the whole log let the next transaction start it over, and from four
    // times the limit on the writer copies itself: the file of the log (which never shrinks)
    // stays near that size, far below the 1,200 and more pages written.
    EXPECT_LT(LogPages(), 8 * Limit);

    // Everything committed is in the file: a new connection after closing sees it, intact.
    sqlite3_close(m_db);
    m_db = nullptr;
    ASSERT_FALSE(QFileInfo::exists(m_file + QStringLiteral("-wal")));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(m_file.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(Rows(db), rows);
    sqlite3_stmt *s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(WalCheckpointerTest, WriterCopiesItselfWhenTheThreadCannotOpenTheFile)
{
    // The thread's own connection fails (no such file): the writer copies as it did alone.
    WalCheckpointer copier(m_db, m_dir.filePath(QStringLiteral("missing.sqlite")), Limit);
    QThread::msleep(50); // the thread has given up its connection
    WriteRows(0, 400);
    EXPECT_EQ(copier.Runs(), 0);
    EXPECT_LT(LogPages(), Limit + 16);
    EXPECT_EQ(Rows(m_db), 400);
}

TEST_F(WalCheckpointerTest, StartsItsThreadAndConnectionOnlyOnceTheLogPassesTheLimit)
{
    const qsizetype threads = ThreadCount();
    const int opened = OpenCount(m_file);
    ASSERT_EQ(opened, 1); // the writer's own
    WalCheckpointer copier(m_db, m_file, Limit);
    WriteRows(0, 2); // a few pages, below the limit
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(OpenCount(m_file), opened);

    WriteRows(2, 40); // far past it
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (OpenCount(m_file) == opened && std::chrono::steady_clock::now() < until)
        QThread::msleep(10);
    EXPECT_EQ(ThreadCount(), threads + 1);
    EXPECT_EQ(OpenCount(m_file), opened + 1);
    // From then on the thread copies.
    while (copier.Runs() == 0 && std::chrono::steady_clock::now() < until) {
        WriteRows(100, 10);
        Exec("DELETE FROM Zeilen WHERE ID >= 100");
        QThread::msleep(10);
    }
    EXPECT_GT(copier.Runs(), 0);
    EXPECT_EQ(Rows(m_db), 42);
}

TEST_F(WalCheckpointerTest, AfterDetachingTheConnectionCopiesByItselfAgain)
{
    {
        WalCheckpointer copier(m_db, m_file, Limit);
    }
    WriteRows(0, 400);
    EXPECT_LT(LogPages(), Limit + 16);
}

TEST(WalCheckpointerConnection, AnEmbeddedFileKeepsItsDataAcrossCopiesAndReopening)
{
    // Through the connection class: a file written past the copy limit in many transactions
    // reads back complete after reconnecting.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("db.sqlite"));
    const QByteArray blob(512 * 1024, 'x');
    {
        THvbConnection c;
        c.SetDatabase(file);
        ASSERT_TRUE(c.CreateDatabase());
        ASSERT_TRUE(c.Connect());
        THvbQuery q;
        q.SetConnection(&c);
        q.SetSQL(QStringLiteral("CREATE TABLE Blobs (ID INTEGER NOT NULL PRIMARY KEY, B BLOB)"));
        ASSERT_TRUE(q.ExecSQL());
        // 80 transactions of 256 pages each: 20,480 pages, past the limit of 16,384.
        for (int i = 0; i < 80; ++i) {
            ASSERT_TRUE(c.StartTransaction());
            q.SetSQL(QStringLiteral("INSERT INTO Blobs (ID, B) VALUES (:ID, :B)"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            q.ParamByName(QStringLiteral("B")).SetAsBlob(blob);
            ASSERT_TRUE(q.ExecSQL());
            ASSERT_TRUE(c.Commit());
        }
        c.Disconnect();
    }
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    THvbConnection c;
    c.SetDatabase(file);
    ASSERT_TRUE(c.Connect());
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("SELECT count(*) AS N, sum(length(B)) AS L FROM Blobs"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 80);
    EXPECT_EQ(q.FieldByName(QStringLiteral("L")).AsFloat(), 80.0 * blob.size());
}
