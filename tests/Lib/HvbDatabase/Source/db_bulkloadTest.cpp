// The insert statement of a bulk load on an embedded file: each value is stored with the same
// storage class and bytes as the connection's driver stores it, a refused row reports the
// engine's message and the statement goes on with the next row.

#include "db_bulkload.h"

#include "HvbMain.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Gives each test its own database file in a new temporary folder, with two tables that differ
// only in name, so a row written one way can be compared with the same row written another way.
class BulkInsertTest : public ::testing::Test
{
protected:
    // A failed ASSERT here ends the set-up and the test body is then skipped, but TearDown still
    // runs, so Disconnect is also called on a connection that was never opened.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_connection.SetDatabase(m_dir.filePath(QStringLiteral("bulk.sqlite")));
        ASSERT_TRUE(m_connection.CreateDatabase());
        ASSERT_TRUE(m_connection.Connect()) << m_connection.LastErrorText().toStdString();
        // Columns without a declared type keep each value as it was bound.
        for (const char *table : {"Driver", "Bulk"})
            ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, W, "
                                            "Zahl INTEGER, Text VARCHAR(20), Stempel TIMESTAMP)")
                                 .arg(QLatin1String(table))));
    }
    void TearDown() override { m_connection.Disconnect(); }

    // The query is local, so its statement is released on return and holds nothing open on the
    // table.
    bool Exec(const QString &sql)
    {
        QSqlQuery q(m_connection.SqlDatabase());
        return q.exec(sql);
    }

    /** Each row as "id|type|literal" for each column, in the order of the IDs. */
    QStringList Stored(const QString &table)
    {
        // typeof() gives the storage class and quote() the value as an SQL literal. Together they
        // keep apart what toString() alone would merge: NULL, the empty text '' and the empty blob
        // X''.
        QSqlQuery q(m_connection.SqlDatabase());
        EXPECT_TRUE(
            q.exec(QStringLiteral(
                       "SELECT ID, typeof(W), quote(W), typeof(Zahl), quote(Zahl), typeof(Text), "
                       "quote(Text), typeof(Stempel), quote(Stempel) FROM %1 ORDER BY ID")
                       .arg(table)));
        QStringList rows;
        while (q.next()) {
            QStringList fields;
            // Nine fields: the ID, then a type and a literal for each of the four other columns.
            for (int i = 0; i < 9; ++i)
                fields << q.value(i).toString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Declared before the connection and so destroyed after it: the folder is removed only once
    // the connection object is gone.
    QTemporaryDir m_dir;
    THvbConnection m_connection;
};

TEST_F(BulkInsertTest, EachValueIsStoredAsTheDriverStoresIt)
{
    const QDateTime stamp(QDate(2026, 12, 19), QTime(8, 30, 15, 123));
    // The value at index i is stored under ID i + 1. The spot checks at the end address rows by
    // index, so a new value belongs at the end of the list, or those indices must move with it.
    const QList<QVariant> values = {
        QVariant(),
        QVariant(QMetaType(QMetaType::QString)),
        QVariant(QMetaType(QMetaType::LongLong)),
        QString(),
        QStringLiteral(""),
        QStringLiteral("  Größe Öl  "),
        QByteArray(),
        QByteArray("", 0),
        QByteArray("\0\1\2\xff", 4),
        42,
        true,
        std::numeric_limits<qlonglong>::max(),
        std::numeric_limits<qlonglong>::min(),
        4000000000u,
        std::numeric_limits<qulonglong>::max(),
        1234.5625,
        -0.1,
        QVariant(1.5f),
        stamp,
        QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC),
        QDateTime(QDate(2026, 7, 1), QTime(23, 59, 59, 999), QTimeZone(3600)),
        QDateTime(),
        QDate(2026, 12, 1),
        QDate(),
        QTime(8, 30, 1, 5),
        QTime(),
        QStringLiteral("2026-12-19T08:30:15.123"),
        QStringLiteral("123"),
        QStringLiteral(" 12 "),
    };
    // What the connection's driver stores, each date-time as the text of its wall-clock time
    // (as the embedded file keeps date-times).
    const auto asBefore = [](const QVariant &v) {
        // An invalid date-time skips this branch and is bound to the driver unchanged.
        if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid()) {
            const QDateTime dt = v.toDateTime();
            // Date and time are taken over as they read, without converting the zone: 23:59:59.999
            // at offset 3600 stays "2026-07-01T23:59:59.999". Rebuilding them as UTC matters for a
            // time such as 02:30 on 2026-03-29, which does not exist as local time where the
            // clocks go forward that night.
            return QVariant(QDateTime(dt.date(), dt.time(), Qt::UTC)
                                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
        }
        return v;
    };
    QSqlQuery driver(m_connection.SqlDatabase());
    ASSERT_TRUE(driver.prepare(QStringLiteral("INSERT INTO Driver (ID, W, Zahl, Text, Stempel) "
                                              "VALUES (:ID, :W, :Zahl, :Text, :Stempel)")));
    TBulkInsert bulk(m_connection, QStringLiteral("INSERT INTO Bulk (ID, W, Zahl, Text, Stempel) "
                                                  "VALUES (:ID, :W, :Zahl, :Text, :Stempel)"));
    ASSERT_TRUE(bulk.Ok()) << bulk.ErrorText().toStdString();
    // Both statements write within this one transaction, and the tables are compared after the
    // commit.
    ASSERT_TRUE(m_connection.StartTransaction());
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant &v = values[i];
        driver.bindValue(QStringLiteral(":ID"), i + 1);
        // The same value goes into all four columns because the declared type changes what is
        // kept: the text "123" stays text in W but becomes the integer 123 in Zahl, while 42
        // becomes the text '42' in Text.
        for (const char *name : {":W", ":Zahl", ":Text", ":Stempel"})
            driver.bindValue(QLatin1String(name), asBefore(v));
        ASSERT_TRUE(driver.exec()) << i;
        // By position as the copy binds, and once by name.
        bulk.Bind(0, QStringLiteral(":ID"), i + 1);
        bulk.Bind(1, QStringLiteral(":W"), v);
        bulk.Bind(2, QStringLiteral(":Zahl"), v);
        bulk.Bind(3, QStringLiteral(":Text"), v);
        // This overload gets no position, so it has to find the parameter by its name. A miss
        // would show as a different Stempel in the comparison.
        bulk.Bind(QStringLiteral(":Stempel"), v);
        ASSERT_TRUE(bulk.Exec()) << i << ": " << bulk.ErrorText().toStdString();
        EXPECT_EQ(bulk.RowsAffected(), 1);
    }
    ASSERT_TRUE(m_connection.Commit(true));
    const QStringList before = Stored(QStringLiteral("Driver"));
    // The sizes are asserted first because the loop and the spot checks index both lists without a
    // further check.
    ASSERT_EQ(before.size(), values.size());
    const QStringList after = Stored(QStringLiteral("Bulk"));
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < int(before.size()); ++i)
        EXPECT_EQ(after[i].toStdString(), before[i].toStdString());
    // Spot checks against the engine's own literals.
    EXPECT_EQ(before[0], QStringLiteral("1|null|NULL|null|NULL|null|NULL|null|NULL"));
    // Sections 1 and 2 are the type and literal of W, section 0 being the ID. Comparing the two
    // tables alone would not notice if both were wrong in the same way.
    EXPECT_EQ(before[4].section(QLatin1Char('|'), 1, 2), QStringLiteral("text|''"));
    EXPECT_EQ(before[7].section(QLatin1Char('|'), 1, 2), QStringLiteral("blob|X''"));
    EXPECT_EQ(before[11].section(QLatin1Char('|'), 1, 2),
              QStringLiteral("integer|9223372036854775807"));
    EXPECT_EQ(before[18].section(QLatin1Char('|'), 1, 2),
              QStringLiteral("text|'2026-12-19T08:30:15.123'"));
}

TEST_F(BulkInsertTest, ARefusedRowGivesTheEnginesMessageAndTheNextRowIsTaken)
{
    // One statement carries two rows, so the positions run on across them: 0 and 1 for the first
    // row, 2 and 3 for the second.
    TBulkInsert bulk(
        m_connection,
        QStringLiteral("INSERT INTO Bulk (ID, W) VALUES (:ID_0, :W_0), (:ID_1, :W_1)"));
    ASSERT_TRUE(bulk.Ok()) << bulk.ErrorText().toStdString();
    ASSERT_TRUE(m_connection.StartTransaction());
    // Binds all four parameters on each call, so no value of an earlier run, refused or not, is
    // carried into the next.
    const auto run = [&bulk](int a, int b) {
        bulk.Bind(0, QStringLiteral(":ID_0"), a);
        bulk.Bind(1, QStringLiteral(":W_0"), QStringLiteral("a"));
        bulk.Bind(2, QStringLiteral(":ID_1"), b);
        bulk.Bind(3, QStringLiteral(":W_1"), QStringLiteral("b"));
        return bulk.Exec();
    };
    ASSERT_TRUE(run(1, 2));
    EXPECT_EQ(bulk.RowsAffected(), 2);
    // ID 3 is free, but ID 1 is taken by the first run. The engine undoes the whole statement,
    // including the row with ID 3, and leaves the transaction open.
    EXPECT_FALSE(run(3, 1));
    EXPECT_TRUE(bulk.ErrorText().contains(QLatin1String("UNIQUE")))
        << bulk.ErrorText().toStdString();
    // Succeeds only if the refused run left no row 3 behind and the prepared statement can be used
    // again after an error.
    ASSERT_TRUE(run(3, 4)) << bulk.ErrorText().toStdString();
    ASSERT_TRUE(m_connection.Commit(true));
    QSqlQuery q(m_connection.SqlDatabase());
    // The inner SELECT sorts the IDs before they are joined, so the expected text does not depend
    // on the order of insertion.
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM Bulk ORDER BY ID)")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1,2,3,4"));
    // A statement the engine cannot prepare is reported, not run.
    TBulkInsert falsch(m_connection, QStringLiteral("INSERT INTO Fehlt (ID) VALUES (:ID)"));
    EXPECT_FALSE(falsch.Ok());
    EXPECT_FALSE(falsch.Exec());
    // The message is read after the failed Exec and must still name the table that does not exist.
    EXPECT_TRUE(falsch.ErrorText().contains(QLatin1String("Fehlt")));
}

} // namespace
