#include "wal_write_buffer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace {

class WalWriteBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WalWriteBuffer::Install());
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("log.sqlite")).toStdString();
        m_writer = Open();
        Exec(m_writer, "PRAGMA page_size = 1024");
        Exec(m_writer, "PRAGMA journal_mode = WAL");
        Exec(m_writer, "PRAGMA synchronous = NORMAL");
        Exec(m_writer, "CREATE TABLE Zeilen (ID INTEGER PRIMARY KEY, Daten BLOB)");
        m_reader = Open();
    }

    void TearDown() override
    {
        sqlite3_close(m_reader);
        sqlite3_close(m_writer);
    }

    sqlite3 *Open()
    {
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open(m_file.c_str(), &db), SQLITE_OK);
        return db;
    }

    static void Exec(sqlite3 *db, const std::string &sql)
    {
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << " in " << sql;
    }

    /** Inserts rows first .. first + count - 1 of `bytes` bytes each (no transaction of its own).
     */
    static void Insert(sqlite3 *db, int first, int count, int bytes)
    {
        sqlite3_stmt *s = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "INSERT INTO Zeilen VALUES (?, randomblob(?))", -1, &s, nullptr),
            SQLITE_OK);
        for (int i = first; i < first + count; ++i) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_int(s, 2, bytes);
            ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }

    /** "rows:bytes" of the table as `db` reads it. */
    static std::string Content(sqlite3 *db)
    {
        sqlite3_stmt *s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT count(*), total(length(Daten)) FROM Zeilen", -1,
                                     &s, nullptr),
                  SQLITE_OK);
        std::string out = "no result";
        if (sqlite3_step(s) == SQLITE_ROW)
            out = std::to_string(sqlite3_column_int(s, 0)) + ":" +
                  std::to_string(sqlite3_column_int64(s, 1));
        sqlite3_finalize(s);
        return out;
    }

    static std::string IntegrityCheck(sqlite3 *db)
    {
        sqlite3_stmt *s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
        std::string out;
        if (sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    }

    QTemporaryDir m_dir;
    std::string m_file;
    sqlite3 *m_writer = nullptr;
    sqlite3 *m_reader = nullptr;
};

} // namespace

// Each commit is seen whole by another connection as soon as it returns, and its pages went to
// the system in far fewer writes than the two per page the engine makes.
TEST_F(WalWriteBufferTest, EachCommitIsVisibleAtOnceAndGathered)
{
    const WalWriteBuffer::Counts before = WalWriteBuffer::ReadCounts();
    for (int run = 0; run < 20; ++run) {
        Exec(m_writer, "BEGIN IMMEDIATE");
        Insert(m_writer, run * 40, 40, 900);
        Exec(m_writer, "COMMIT");
        EXPECT_EQ(Content(m_reader),
                  std::to_string((run + 1) * 40) + ":" + std::to_string((run + 1) * 40 * 900))
            << "after commit " << run;
    }
    const WalWriteBuffer::Counts after = WalWriteBuffer::ReadCounts();
    const long long writes = after.SystemWrites - before.SystemWrites;
    const long long pieces = after.Gathered - before.Gathered;
    EXPECT_GT(writes, 0);
    EXPECT_GE(pieces, 20 * writes) << "a commit of some 40 pages is 80 pieces in a few writes";
}

// Transactions larger than what is kept at once, and a transaction whose pages spilled into the
// log before it was rolled back (its frames are later overwritten from an earlier offset): the
// file holds exactly what was committed, read by a new connection after all are closed.
TEST_F(WalWriteBufferTest, LargeAndRolledBackTransactionsLeaveExactlyTheCommitted)
{
    Exec(m_writer, "PRAGMA cache_size = 8"); // pages spill into the log inside a transaction
    Exec(m_writer, "BEGIN IMMEDIATE");
    Insert(m_writer, 0, 300, 3000); // about 1 MB: several writes of what is kept
    Exec(m_writer, "COMMIT");
    Exec(m_writer, "BEGIN IMMEDIATE");
    Insert(m_writer, 1000, 200, 2000);
    Exec(m_writer, "ROLLBACK");
    EXPECT_EQ(Content(m_reader), "300:900000");
    Exec(m_writer, "BEGIN IMMEDIATE");
    Insert(m_writer, 2000, 10, 500);
    Exec(m_writer, "COMMIT");
    EXPECT_EQ(Content(m_reader), "310:905000");

    sqlite3_close(m_reader);
    m_reader = nullptr;
    sqlite3_close(m_writer);
    m_writer = Open();
    EXPECT_EQ(Content(m_writer), "310:905000");
    EXPECT_EQ(IntegrityCheck(m_writer), "ok");
}
