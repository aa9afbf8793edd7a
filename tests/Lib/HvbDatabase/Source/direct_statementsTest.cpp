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

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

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
                                          "typeof(B), quote(B), hex(T), hex(D) FROM W "
                                          "WHERE ID = %1")
                               .arg(id)));
        if (!q.next())
            return QStringLiteral("<no row>");
        QStringList parts;
        for (int i = 0; i < 12; ++i)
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
    using Set = std::function<void(THvbParam &)>;
    // A value read back as the QVariant it hands out, and one replaced by another.
    const auto readBack = [](Set set) -> Set {
        return [set](THvbParam &p) {
            set(p);
            p.SetValue(p.Value());
        };
    };
    const auto replaced = [](Set first, Set then) -> Set {
        return [first, then](THvbParam &p) {
            first(p);
            then(p);
        };
    };
    const Set aReading = [](THvbParam &p) { p.SetAsDateTime(45351.5); };
    const Set seven = [](THvbParam &p) { p.SetAsInteger(7); };
    const Set sevenAndAQuarter = [](THvbParam &p) { p.SetAsFloat(7.25); };
    const struct
    {
        const char *why;
        Set set;
        bool direct = true; // runs on the engine's handle (else through the driver)
    } cases[] = {
        {"integer", [](THvbParam &p) { p.SetAsInteger(-2147483647); }},
        {"zero", [](THvbParam &p) { p.SetAsInteger(0); }},
        {"number", [](THvbParam &p) { p.SetAsFloat(45123.999988425923); }},
        {"whole number", [](THvbParam &p) { p.SetAsFloat(3.0); }},
        {"text", [](THvbParam &p) { p.SetAsString(QStringLiteral("Müller, Jürgen ")); }},
        {"plain text", [](THvbParam &p) { p.SetAsString(QStringLiteral("Archiv/2024/03 ")); }},
        {"text with a zero character",
         [](THvbParam &p) { p.SetAsString(QString::fromUtf16(u"A\0B", 3)); }},
        {"text beyond the basic plane",
         [](THvbParam &p) { p.SetAsString(QString::fromUtf16(u"Fahrt \U0001F69B")); }},
        {"lone surrogate", [](THvbParam &p) { p.SetAsString(QString(QChar(0xD83D))); }},
        {"last ASCII character", [](THvbParam &p) { p.SetAsString(QStringLiteral("\x7f")); }},
        {"digits as text", [](THvbParam &p) { p.SetAsString(QStringLiteral("0042")); }},
        {"empty text", [](THvbParam &p) { p.SetAsString(QStringLiteral("")); }},
        {"null text", [](THvbParam &p) { p.SetAsString(QString()); }},
        {"no value", [](THvbParam &p) { p.Clear(); }},
        {"date and time", [](THvbParam &p) { p.SetAsDateTime(45123.5 + 1.0 / 86400000); }},
        {"day zero", [](THvbParam &p) { p.SetAsDateTime(0); }},
        {"before day zero", [](THvbParam &p) { p.SetAsDateTime(-700000.25); }},
        {"first day", [](THvbParam &p) { p.SetAsDateTime(-693593.5); }},
        {"last millisecond", [](THvbParam &p) { p.SetAsDateTime(2958465.999999988); }},
        {"no number", [](THvbParam &p) { p.SetAsDateTime(std::nan("")); }},
        {"date-time read back as a value", readBack(aReading)},
        {"date-time replaced by an integer", replaced(aReading, seven)},
        {"integer read back as a value", readBack([](THvbParam &p) { p.SetAsInteger(-12); })},
        {"number read back as a value", readBack([](THvbParam &p) { p.SetAsFloat(0.1); })},
        {"integer replaced by a number", replaced(seven, sevenAndAQuarter)},
        {"number replaced by a text",
         replaced(sevenAndAQuarter, [](THvbParam &p) { p.SetAsString(QStringLiteral("7,25")); })},
        {"integer replaced by no value", replaced(seven, [](THvbParam &p) { p.Clear(); })},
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

// One statement run row after row on the engine's handle, each column's value changing from
// row to row or staying (as the times of entry and change of a download's rows stay): every
// row holds its own values, as the driver stores that row alone.
TEST_P(DirectStatementsTest, RowAfterRowEachRowKeepsItsOwnValues)
{
    using Set = std::function<void(THvbParam &)>;
    const auto reading = [](double v) -> Set { return [v](THvbParam &p) { p.SetAsDateTime(v); }; };
    const auto integer = [](int v) -> Set { return [v](THvbParam &p) { p.SetAsInteger(v); }; };
    const auto number = [](double v) -> Set { return [v](THvbParam &p) { p.SetAsFloat(v); }; };
    const auto text = [](const char *v) -> Set {
        return [v](THvbParam &p) { p.SetAsString(QString::fromUtf8(v)); };
    };
    const Set none = [](THvbParam &p) { p.Clear(); };
    // The values of I, T, D, F and B of each row.
    const std::vector<std::vector<Set>> rows = {
        {integer(1), text("a"), reading(45351.5), number(1.5), none},
        {integer(1), text("a"), reading(45351.5), number(1.5), none},  // all as before
        {integer(2), text("b"), reading(45351.75), number(2.5), none}, // all changed
        {integer(2), text("b"), reading(45351.75), integer(3), reading(45351.75)},
        {integer(2), text("b"), reading(std::nan("")), number(2.5), reading(45351.75)},
        {integer(2), text("b"), reading(45351.75), number(2.5), reading(2958466.0)},
        {reading(45351.75), reading(45351.75), reading(45351.75), reading(0), reading(-0.0)},
        {none, none, none, none, none},
        {integer(0), text(""), reading(0), number(0), reading(45351.5)},
    };
    const QString sql =
        QStringLiteral("INSERT INTO W ( ID, I, T, D, F, B ) VALUES ( :ID, :I, :T, :D, :F, :B )");
    const char *const columns[] = {"I", "T", "D", "F", "B"};
    // The driver's rows first, each written alone with a query of its own; then the same rows
    // with one query on the engine's handle.
    for (const bool own : {false, true}) {
        m_connection.SetDirectStatements(own);
        THvbQuery shared;
        shared.SetConnection(&m_connection);
        shared.SetSQL(sql);
        int id = own ? 200 : 100;
        for (const auto &row : rows) {
            THvbQuery alone;
            alone.SetConnection(&m_connection);
            alone.SetSQL(sql);
            THvbQuery &q = own ? shared : alone;
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(++id);
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i](q.ParamByName(QString::fromLatin1(columns[i])));
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
    }
    for (int i = 1; i <= int(rows.size()); ++i)
        EXPECT_EQ(Stored(200 + i).toStdString(), Stored(100 + i).toStdString()) << "row " << i;
    ASSERT_NE(m_connection.Direct(), nullptr);
    EXPECT_EQ(m_connection.Direct()->keptCount(), 1) << "the rows ran on the engine's handle";
}

// Two statements kept side by side and run in turns, their values at the same places: each
// row holds the values of its own run, texts included, whichever statement ran in between.
TEST_P(DirectStatementsTest, StatementsRunInTurnsKeepTheirOwnValues)
{
    const QString first =
        QStringLiteral("INSERT INTO W ( ID, T, D, I ) VALUES ( :ID, :T, :D, :I )");
    const QString second =
        QStringLiteral("INSERT INTO W ( ID, T, F, B ) VALUES ( :ID, :T, :F, :B )");
    THvbQuery a;
    a.SetConnection(&m_connection);
    a.SetSQL(first);
    THvbQuery b;
    b.SetConnection(&m_connection);
    b.SetSQL(second);
    struct Row
    {
        int id;
        const char *text; // nullptr: no value
        double value;
        const char *stored; // what the row holds, worked out by hand
    };
    const Row rows[] = {
        {1, "erste", 45351.5, "'erste'|2024-02-29T12:00:00.000|7"},
        {2, "zweite", 2.5, "'zweite'|2.5|X'0102'"},
        {3, "erste", 45351.5, "'erste'|2024-02-29T12:00:00.000|7"},
        {4, nullptr, 2.5, "NULL|2.5|X'0102'"},
        {5, nullptr, 45352.0, "NULL|2024-03-01T00:00:00.000|7"},
        {6, "dritte", 2.5, "'dritte'|2.5|X'0102'"},
        {7, "vierte", 45352.0, "'vierte'|2024-03-01T00:00:00.000|7"},
    };
    for (const Row &r : rows) {
        THvbQuery &q = r.id % 2 ? a : b;
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(r.id);
        if (r.text)
            q.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(r.text));
        else
            q.ParamByName(QStringLiteral("T")).Clear();
        if (r.id % 2) {
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(r.value);
            q.ParamByName(QStringLiteral("I")).SetAsInteger(7);
        } else {
            q.ParamByName(QStringLiteral("F")).SetAsFloat(r.value);
            q.ParamByName(QStringLiteral("B")).SetAsBlob(QByteArray("\x01\x02", 2));
        }
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    ASSERT_NE(m_connection.Direct(), nullptr);
    EXPECT_EQ(m_connection.Direct()->keptCount(), 2) << "both ran on the engine's handle";
    for (const Row &r : rows) {
        const QString columns = r.id % 2
                                    ? QStringLiteral("quote(T) || '|' || D || '|' || I")
                                    : QStringLiteral("quote(T) || '|' || F || '|' || quote(B)");
        EXPECT_EQ(Value(QStringLiteral("SELECT %1 FROM W WHERE ID = %2").arg(columns).arg(r.id))
                      .toStdString(),
                  r.stored)
            << "row " << r.id;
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

TEST_P(DirectStatementsTest, DateTimesAreStoredAsTheirReadingText)
{
    // The reading of a date-time double (whole days since 30 December 1899, the fraction the
    // time of day; below zero the days count back and the fraction still counts forward),
    // worked out by hand from the calendar.
    const struct
    {
        double value;
        const char *text; // nullptr: stored as NULL
    } cases[] = {
        {0.0, "1899-12-30T00:00:00.000"},
        {45351.5, "2024-02-29T12:00:00.000"},  // a leap day
        {45352.0, "2024-03-01T00:00:00.000"},  // midnight after it
        {36585.75, "2000-02-29T18:00:00.000"}, // leap day of a century divisible by 400
        {60.999, "1900-02-28T23:58:33.600"},   // 1900 has no 29 February
        {61.0, "1900-03-01T00:00:00.000"},     // ... so its 1 March follows the 28th
        {45657.0 + 86399999.0 / 86400000, "2024-12-31T23:59:59.999"},
        {45011.0 + 2.5 / 24, "2023-03-26T02:30:00.000"}, // an hour the local clock skips
        {-0.25, "1899-12-30T06:00:00.000"},
        {-1.25, "1899-12-29T06:00:00.000"},
        {-511171.75, "0500-06-16T18:00:00.000"}, // a year below 1000
        {-328717.0, "0999-12-31T00:00:00.000"},
        {-115863.0, "1582-10-10T00:00:00.000"}, // the Gregorian calendar runs on backwards
        {-693593.0, "0001-01-01T00:00:00.000"}, // the first day
        {2958465.0, "9999-12-31T00:00:00.000"}, // the last day
        {2958466.0, nullptr},                   // after the last day
        {-693594.0, nullptr},                   // before the first day
        {std::numeric_limits<double>::infinity(), nullptr},
        {std::nan(""), nullptr},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "NULL");
        const auto set = [&c](THvbParam &p) { p.SetAsDateTime(c.value); };
        for (const bool direct : {false, true}) {
            ASSERT_TRUE(Insert(direct, ++id, set)) << m_error.toStdString();
            EXPECT_EQ(Value(QStringLiteral("SELECT quote(D) FROM W WHERE ID = %1").arg(id)),
                      c.text ? QStringLiteral("'%1'").arg(QLatin1String(c.text))
                             : QStringLiteral("NULL"));
        }
        char text[23];
        ASSERT_EQ(HvbMain::EmbeddedReadingText(c.value, text), c.text != nullptr);
        if (c.text)
            EXPECT_EQ(std::string(text, sizeof text), c.text);
    }
}

TEST_P(DirectStatementsTest, ReadingTextsEqualThoseOfTheirQDateTime)
{
    // Across the whole range, by steps that meet every month, leap years, negative days and
    // fractions of a millisecond: the text made from the double is the text of the QDateTime
    // that the parameter hands out as its value.
    std::vector<double> values;
    for (double v = -693600.0; v <= 2958470.0; v += 97.123456789)
        values.push_back(v);
    for (double v = -3.0; v <= 3.0; v += 1.0 / 4096)
        values.push_back(v);
    for (const double day : {45351.0, -1.0, 0.0, 2958465.0, -693593.0})
        for (int ms = -3; ms <= 3; ++ms)
            for (const double half : {0.0, 0.49, 0.5, 0.51})
                values.push_back(day + (ms + half) / 86400000.0);
    for (const double v : values) {
        THvbParam p;
        p.SetAsDateTime(v);
        const QDateTime reading = p.Value().toDateTime();
        ASSERT_EQ(reading, HvbMain::DateTimeToReading(v)) << v;
        char text[23];
        const bool has = HvbMain::EmbeddedReadingText(v, text);
        ASSERT_EQ(has, reading.date().isValid() && reading.time().isValid()) << v;
        if (has)
            ASSERT_EQ(QString::fromLatin1(text, sizeof text).toStdString(),
                      HvbMain::EmbeddedReadingText(reading).toStdString())
                << v;
    }
}

TEST_P(DirectStatementsTest, AQueryRunsWhatItNowSaysAfterItsStatementOrTheTablesChanged)
{
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE V ( ID INTEGER NOT NULL, T VARCHAR(10) )")));
    THvbQuery q;
    q.SetConnection(&m_connection);
    const auto run = [&](const char *sql, int id, const char *text) {
        q.SetSQL(QString::fromLatin1(sql));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(text));
        return q.ExecSQL();
    };
    ASSERT_TRUE(run("INSERT INTO W ( ID, T ) VALUES ( :ID, :T )", 1, "w1"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(5);
    ASSERT_TRUE(q.ExecSQL()) << "the same query again";
    ASSERT_TRUE(run("INSERT INTO V ( ID, T ) VALUES ( :ID, :T )", 2, "v2"));
    // A table defined anew drops the kept statements; the query still runs its own.
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE X ( ID INTEGER )")));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(3);
    q.ParamByName(QStringLiteral("T")).SetAsString(QStringLiteral("v3"));
    ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    // Switched off and on: a new handle's statements.
    m_connection.SetDirectStatements(false);
    m_connection.SetDirectStatements(true);
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(4);
    ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    // The parameters renamed by a new statement of the same query.
    q.SetSQL(QStringLiteral("UPDATE V SET T = :Neu WHERE ID = :Alt"));
    q.ParamByName(QStringLiteral("Alt")).SetAsInteger(4);
    q.ParamByName(QStringLiteral("Neu")).SetAsString(QStringLiteral("v4"));
    ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(ID || '=' || T, ' ') FROM "
                                   "( SELECT ID, T FROM W ORDER BY rowid )")),
              QStringLiteral("1=w1 5=w1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(ID || '=' || ifnull(T, '-'), ' ') FROM "
                                   "( SELECT ID, T FROM V ORDER BY rowid )")),
              QStringLiteral("2=v2 3=v3 4=v4"));
}
