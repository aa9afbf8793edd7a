// Rows written on the embedded engine's own handle against the same rows written through the Qt
// driver: every value is stored with the same type and the same bytes, and a failing statement
// reports the same error.
#include "direct_statements.h"
#include "HvbMain.h"
#include "TestEngines.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

using namespace TestEngines;

namespace {

class DirectStatementsTest : public TEngineTest
{
protected:
    void SetUp() override
    {
        OpenDatabase();
        if (Stopped())
            return;
        m_connection.SetDatabaseName(QStringLiteral("dbDirect") + UniqueName(QString()));
        ASSERT_TRUE(Exec(QStringLiteral(
            "CREATE TABLE W ( ID INTEGER NOT NULL, I INTEGER, T VARCHAR(40), D TIMESTAMP, "
            "F DOUBLE PRECISION, B BLOB, PRIMARY KEY IndexName (ID) )")))
            << m_lastError.toStdString();
    }

    /** Type and SQL literal of every column of the row, as the engine holds them. */
    QString Stored(int id)
    {
        QSqlQuery q(m_connection.SqlDatabase());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT typeof(I), quote(I), typeof(T), quote(T), "
                                          "typeof(D), quote(D), typeof(F), quote(F), "
                                          "typeof(B), quote(B) FROM W WHERE ID = %1")
                               .arg(id)));
        if (!q.next())
            return QStringLiteral("<no row>");
        QStringList parts;
        for (int i = 0; i < 10; ++i)
            parts << q.value(i).toString();
        return parts.join(QLatin1Char('|'));
    }

    /** Inserts one row with the same value bound to every column, directly or through Qt. */
    bool Insert(bool direct, int id, const std::function<void(THvbParam &)> &set)
    {
        m_connection.SetDirectStatements(direct);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "INSERT INTO W ( ID, I, T, D, F, B ) VALUES ( :ID, :I, :T, :D, :F, :B )"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        for (const char *c : {"I", "T", "D", "F", "B"})
            set(q.ParamByName(QString::fromLatin1(c)));
        const bool ok = q.ExecSQL();
        m_error = q.LastErrorText();
        m_rows = q.RowsAffected();
        return ok;
    }

    QString m_error;
    int m_rows = -1;
};

INSTANTIATE_TEST_SUITE_P(Embedded, DirectStatementsTest, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

TEST_P(DirectStatementsTest, EveryValueIsStoredAsTheDriverStoresIt)
{
    const struct
    {
        const char *why;
        std::function<void(THvbParam &)> set;
        bool direct = true; // runs on the engine's handle (else through the driver)
    } cases[] = {
        {"integer", [](THvbParam &p) { p.SetAsInteger(-2147483647); }},
        {"zero", [](THvbParam &p) { p.SetAsInteger(0); }},
        {"number", [](THvbParam &p) { p.SetAsFloat(45123.999988425923); }},
        {"whole number", [](THvbParam &p) { p.SetAsFloat(3.0); }},
        {"text", [](THvbParam &p) { p.SetAsString(QStringLiteral("Müller, Jürgen ")); }},
        {"digits as text", [](THvbParam &p) { p.SetAsString(QStringLiteral("0042")); }},
        {"empty text", [](THvbParam &p) { p.SetAsString(QStringLiteral("")); }},
        {"null text", [](THvbParam &p) { p.SetAsString(QString()); }},
        {"no value", [](THvbParam &p) { p.Clear(); }},
        {"date and time", [](THvbParam &p) { p.SetAsDateTime(45123.5 + 1.0 / 86400000); }},
        {"day zero", [](THvbParam &p) { p.SetAsDateTime(0); }},
        {"before day zero", [](THvbParam &p) { p.SetAsDateTime(-700000.25); }},
        {"bytes", [](THvbParam &p) { p.SetAsBlob(QByteArray("\x00\x01\xff", 3)); }},
        {"empty bytes", [](THvbParam &p) { p.SetAsBlob(QByteArray("")); }},
        {"null bytes", [](THvbParam &p) { p.SetAsBlob(QByteArray()); }},
        {"flag", [](THvbParam &p) { p.SetValue(true); }},
        {"large integer", [](THvbParam &p) { p.SetValue(qint64(1) << 40); }},
        {"unsigned", [](THvbParam &p) { p.SetValue(4000000000u); }},
        {"local date-time",
         [](THvbParam &p) { p.SetValue(QDateTime(QDate(2023, 3, 26), QTime(2, 30))); }},
        {"invalid date-time", [](THvbParam &p) { p.SetValue(QDateTime()); }},
        {"date (bound as the driver's own text)",
         [](THvbParam &p) { p.SetValue(QDate(2024, 2, 29)); }, false},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const int viaQt = ++id;
        const int direct = ++id;
        ASSERT_TRUE(Insert(false, viaQt, c.set)) << m_error.toStdString();
        EXPECT_EQ(m_rows, 1);
        ASSERT_TRUE(Insert(true, direct, c.set)) << m_error.toStdString();
        EXPECT_EQ(m_rows, 1);
        EXPECT_EQ(Stored(direct).toStdString(), Stored(viaQt).toStdString());
        ASSERT_NE(m_connection.Direct(), nullptr);
        EXPECT_EQ(m_connection.Direct()->keptCount(), c.direct ? 1 : 0)
            << "which way the insert ran";
    }
}

TEST_P(DirectStatementsTest, FailuresAndCountsAreThoseOfTheDriver)
{
    const auto one = [](THvbParam &p) { p.SetAsInteger(1); };
    ASSERT_TRUE(Insert(false, 1, one)) << m_error.toStdString();
    ASSERT_TRUE(Insert(false, 2, one)) << m_error.toStdString();

    // A key taken twice: the same refusal, inside a transaction that goes on afterwards.
    ASSERT_TRUE(m_connection.StartTransaction());
    EXPECT_FALSE(Insert(false, 1, one));
    const QString viaQt = m_error;
    EXPECT_FALSE(Insert(true, 1, one));
    EXPECT_EQ(m_error.toStdString(), viaQt.toStdString());
    EXPECT_FALSE(viaQt.isEmpty());
    EXPECT_TRUE(Insert(true, 3, one)) << m_error.toStdString();
    ASSERT_TRUE(m_connection.Commit(true)) << m_connection.LastErrorText().toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM W")), QStringLiteral("3"));

    // Rows changed by an update and a delete, counted alike.
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct);
        m_connection.SetDirectStatements(direct);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("UPDATE W SET T = :T WHERE I = :I"));
        q.ParamByName(QStringLiteral("T"))
            .SetAsString(direct ? QStringLiteral("d") : QStringLiteral("q"));
        q.ParamByName(QStringLiteral("I")).SetAsInteger(1);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        EXPECT_EQ(q.RowsAffected(), direct ? 2 : 3); // the first round deletes a row
        q.SetSQL(QStringLiteral("DELETE FROM W WHERE ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(direct ? 3 : 2);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        EXPECT_EQ(q.RowsAffected(), 1);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(99);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        EXPECT_EQ(q.RowsAffected(), 0);
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT T FROM W")), QStringLiteral("d"));

    // A statement the engine cannot prepare fails as it fails through the driver.
    QString fehler[2];
    for (const bool direct : {false, true}) {
        m_connection.SetDirectStatements(direct);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO Fehlt ( ID ) VALUES ( :ID )"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(1);
        EXPECT_FALSE(q.ExecSQL());
        fehler[direct ? 1 : 0] = q.LastErrorText();
    }
    EXPECT_EQ(fehler[1].toStdString(), fehler[0].toStdString());
}
