// What each engine's dialect claims is checked against the engine itself.

#include "sql_dialect.h"

#include "HvbMain.h"
#include "TestEngines.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <thread>

using namespace TestEngines;

namespace {

// Fixture for the checks that need a live engine. Each test asks the connection's dialect what it
// claims, then runs real statements on the same connection and compares the outcome, so no
// expected result is tied to an engine by name.
class SqlDialectEngine : public TEngineTest
{
protected:
    void SetUp() override
    {
        OpenDatabase();
        // Set-up steps that need the open database belong below this check.
        if (Stopped())
            return;
    }

    // Takes the connection as an argument because the two-writer test runs statements on a second
    // one. The declaration hides any Exec of the base class, so tests of this fixture name
    // m_connection themselves. With error given, it is overwritten on success as well as on
    // failure.
    bool Exec(THvbConnection &connection, const QString &sql, QSqlError *error = nullptr)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        const bool ok = q.ExecSQL();
        // Read while q is still alive, as the error belongs to the query and q ends with this
        // call.
        if (error)
            *error = q.LastError();
        return ok;
    }
};

} // namespace

// The round trip goes through a bound parameter and a field read, then the same value goes through
// storedDateTime: the prediction has to match what the table gave back, whether or not the engine
// keeps fractions.
TEST_P(SqlDialectEngine, StoresTimeStampsAsItSays)
{
    const SqlDialect &dialect = m_connection.dialect();
    ASSERT_TRUE(Exec(m_connection, QStringLiteral("CREATE TABLE Stempel ( ID INTEGER NOT NULL, "
                                                  "Zeit TIMESTAMP, PRIMARY KEY IndexName (ID))")));
    // 17 December 2026, 10:11:12.345 as days since 30 December 1899.
    const double value = 46373.0 + (10 * 3600 + 11 * 60 + 12.345) / 86400.0;
    THvbQuery insert;
    insert.SetConnection(&m_connection);
    insert.SetSQL(QStringLiteral("INSERT INTO Stempel ( ID, Zeit ) VALUES ( 1, :Zeit )"));
    insert.ParamByName(QStringLiteral("Zeit")).SetAsDateTime(value);
    ASSERT_TRUE(insert.ExecSQL()) << insert.LastErrorText().toStdString();
    THvbQuery read;
    read.SetConnection(&m_connection);
    read.SetSQL(QStringLiteral("SELECT Zeit FROM Stempel"));
    ASSERT_TRUE(read.Open());
    const double stored = read.FieldByName(QStringLiteral("Zeit")).AsDateTime();
    // The tolerance is half a millisecond written in days. A double near 46373 has steps of less
    // than a microsecond, so the calculation of the value cannot use it up, while a lost .345 s is
    // far outside it.
    EXPECT_NEAR(stored, dialect.storedDateTime(value), 0.5 / 86400000.0);
    // The fraction is either kept or cut, never rounded up to the next second.
    const double wholeSecond = 46373.0 + (10 * 3600 + 11 * 60 + 12) / 86400.0;
    // For 10:11:12.345 this expects 10:11:12.345 with the capability and 10:11:12.000 without it.
    // It checks the dialect's own arithmetic, apart from what the engine stored above.
    EXPECT_NEAR(dialect.storedDateTime(value),
                dialect.has(SqlDialect::Capability::FractionalSeconds) ? value : wholeSecond,
                0.5 / 86400000.0);
}

// SQLite's "PRAGMA temp_store" reads 0 for the default and 2 for memory (sqlite.org/pragma.html);
// an engine without the setting has neither statement.
TEST_P(SqlDialectEngine, KeepsTheTemporaryStoreInMemoryWhereItHasTheSetting)
{
    const SqlDialect &dialect = m_connection.dialect();
    const QString memory = dialect.tempStoreSql(true);
    const QString standard = dialect.tempStoreSql(false);
    // The two statements come as a pair: an engine that could switch to memory but not back, or
    // the reverse, fails here.
    EXPECT_EQ(memory.isEmpty(), standard.isEmpty());
    if (memory.isEmpty())
        return;
    // Asks the engine anew with a fresh query at each call. The -1 of a failed query equals
    // neither expected setting, so a failure cannot pass for a result.
    const auto stored = [this] {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("PRAGMA temp_store"));
        return q.Open() ? q.FieldByName(QStringLiteral("temp_store")).AsInteger() : -1;
    };
    ASSERT_TRUE(Exec(m_connection, memory));
    EXPECT_EQ(stored(), 2);
    // Memory was set first on purpose: reading 0 now proves that this statement changed the
    // setting back from 2, not that it was at its default all along.
    ASSERT_TRUE(Exec(m_connection, standard));
    EXPECT_EQ(stored(), 0);
}

TEST_P(SqlDialectEngine, RefusesLongTextsWhereItEnforcesWidths)
{
    const SqlDialect &dialect = m_connection.dialect();
    ASSERT_TRUE(Exec(m_connection, QStringLiteral("CREATE TABLE Kurz ( ID INTEGER NOT NULL, "
                                                  "Text VARCHAR(3), PRIMARY KEY IndexName (ID))")));
    // Six characters go into a column of three. The insert may succeed or fail, and either is
    // right as long as it is the opposite of the claimed capability; hence its result is kept
    // instead of asserted.
    const bool stored =
        Exec(m_connection, QStringLiteral("INSERT INTO Kurz ( ID, Text ) VALUES ( 1, 'ABCDEF' )"));
    EXPECT_EQ(stored, !dialect.has(SqlDialect::Capability::TextWidthEnforced));
}

// A table's column widths come either from the declared types the dialect's statement lists
// (as written in CREATE TABLE) or from the driver's record of the table.
TEST_P(SqlDialectEngine, ListsTheDeclaredColumnTypesWhereTheRecordHasNoWidths)
{
    const SqlDialect &dialect = m_connection.dialect();
    ASSERT_TRUE(Exec(m_connection, QStringLiteral("CREATE TABLE Breiten ( ID INTEGER NOT NULL, "
                                                  "Name VARCHAR(40), Zeit TIMESTAMP )")));
    // Engines differ in how they keep an unquoted name; Firebird, for one, folds it to upper case.
    // The table is therefore looked up without regard to case, and the engine's own spelling is
    // used from here on, since the record and the bound name below may need it exactly.
    QString table;
    for (const QString &name : m_connection.GetTableNames(true))
        if (name.compare(QStringLiteral("Breiten"), Qt::CaseInsensitive) == 0)
            table = name;
    ASSERT_FALSE(table.isEmpty());
    const QString sql = dialect.declaredColumnTypesSql();
    // An empty statement means that the dialect leaves the widths to the driver's record, so the
    // record must then supply one. Field 1 is Name, the only column declared with a width.
    if (sql.isEmpty()) {
        const QSqlRecord record = m_connection.SqlDatabase().record(table);
        ASSERT_EQ(record.count(), 3);
        EXPECT_GT(record.field(1).length(), 0) << "the record of the table has no widths";
        return;
    }
    QSqlQuery q(m_connection.SqlDatabase());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    q.bindValue(QStringLiteral(":T"), table);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList types;
    while (q.next())
        types << q.value(0).toString();
    // Compares order as well as text: the types have to come in the order of the columns, with the
    // width in brackets and without the NOT NULL of ID.
    EXPECT_EQ(types, (QStringList{QStringLiteral("INTEGER"), QStringLiteral("VARCHAR(40)"),
                                  QStringLiteral("TIMESTAMP")}));
}

// A search compares upper( column ) in SQL with a term folded in the program, so both must fold
// alike or rows are missed. SQLite's built-in upper() changes ASCII letters only and would make
// "MüLLER" of "Müller", where the search term is "MÜLLER".
TEST_P(SqlDialectEngine, UpperInSqlFoldsLikeTheSearchTerm)
{
    ASSERT_TRUE(
        Exec(m_connection, QStringLiteral("CREATE TABLE Namen ( ID INTEGER NOT NULL, "
                                          "Name VARCHAR(40), PRIMARY KEY IndexName (ID))")));
    // Beyond umlauts the names hold a sharp s, which has to stay as it is ("HAUPTSTRAßE"), and
    // letters outside Latin-1 such as Š and Œ. The last one is the plain ASCII case with digits.
    const QString namen[] = {QStringLiteral("Müller"), QStringLiteral("Özdemir"),
                             QStringLiteral("Hauptstraße"), QStringLiteral("Ærø Šibenik Œuvre"),
                             QStringLiteral("plain ascii 42")};
    for (int i = 0; i < int(std::size(namen)); ++i) {
        THvbQuery insert;
        insert.SetConnection(&m_connection);
        insert.SetSQL(QStringLiteral("INSERT INTO Namen ( ID, Name ) VALUES ( :ID, :Name )"));
        insert.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
        insert.ParamByName(QStringLiteral("Name")).SetAsString(namen[i]);
        ASSERT_TRUE(insert.ExecSQL()) << insert.LastErrorText().toStdString();
    }
    for (int i = 0; i < int(std::size(namen)); ++i) {
        SCOPED_TRACE(namen[i].toStdString());
        THvbQuery read;
        read.SetConnection(&m_connection);
        // The alias gives the computed column a name that FieldByName can find on every engine.
        read.SetSQL(QStringLiteral("SELECT upper( Name ) Gross FROM Namen WHERE ID = :ID"));
        read.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
        ASSERT_TRUE(read.Open()) << read.LastErrorText().toStdString();
        EXPECT_EQ(read.FieldByName(QStringLiteral("Gross")).AsString(),
                  SqlDialect::searchUpper(namen[i]));
    }
}

// Two connections write the same row, the first inside an open transaction. The second must fail,
// and isLockConflict must recognise that failure while refusing an ordinary error.
TEST_P(SqlDialectEngine, TellsARowHeldByAnotherWriterFromOtherErrors)
{
    ASSERT_TRUE(Exec(m_connection, QStringLiteral("CREATE TABLE Zeile ( ID INTEGER NOT NULL, "
                                                  "Wert INTEGER, PRIMARY KEY IndexName (ID))")));
    ASSERT_TRUE(
        Exec(m_connection, QStringLiteral("INSERT INTO Zeile ( ID, Wert ) VALUES ( 1, 0 )")));

    // The counter-check comes first: an update of an unknown table fails too, but must not be
    // taken for a held row.
    QSqlError other;
    EXPECT_FALSE(Exec(m_connection, QStringLiteral("UPDATE NoSuchTable SET Wert = 1"), &other));
    EXPECT_FALSE(m_connection.dialect().isLockConflict(other)) << other.text().toStdString();

    // The first writer holds the row; the second one must be told it is held.
    ASSERT_TRUE(m_connection.StartTransaction());
    ASSERT_TRUE(Exec(m_connection, QStringLiteral("UPDATE Zeile SET Wert = 1 WHERE ID = 1")));
    // Decides who ends the wait: without a limit the holder has to finish before the second writer
    // can return, otherwise the second writer gives up by itself.
    const bool waitsWithoutLimit = GetParam() == TEngine::Firebird;
    // Atomic because this thread polls it while the other runs. The remaining results are plain
    // variables, read only after join().
    std::atomic<bool> writing{false};
    QSqlError held;
    // The starting values stand for "never got there": if the second connection fails, the kind
    // stays 0 and the comparison after the join stops the test, instead of an untouched result
    // passing for a refusal.
    bool secondStored = true;
    std::uint8_t secondKind = 0;
    // The thread has a connection of its own, created, used and closed within it, as Qt ties a
    // connection to the thread that made it. It asserts nothing and only hands its results out.
    std::thread second([&] {
        THvbConnection connection;
        m_db->Configure(connection);
        // One second, set before connecting: the embedded engine takes the wait from its connect
        // options, which are read when the database is opened.
        connection.SetLockTimeout(1);
        if (!connection.Connect())
            return;
        secondKind = connection.dialect().kind();
        writing = true;
        secondStored =
            Exec(connection, QStringLiteral("UPDATE Zeile SET Wert = 2 WHERE ID = 1"), &held);
    });
    if (waitsWithoutLimit) {
        // Firebird's client waits on the lock until the holder ends; a holder that commits
        // leaves the waiter an update conflict.
        while (!writing)
            QThread::msleep(10);
        // The flag says only that the update is about to start. The pause gives it time to reach
        // the lock before the holder ends.
        QThread::msleep(500);
        // It has to be a commit: after a rollback the waiting update would simply go through.
        // EXPECT is used up to the join because an ASSERT would return and destroy a thread still
        // joinable, which ends the program.
        EXPECT_TRUE(m_connection.Commit(true));
        second.join();
    } else {
        // The join comes before the rollback, so the row stays held for the whole wait of the
        // second writer. Rolling back first would free the row and let its update succeed.
        second.join();
        EXPECT_TRUE(m_connection.Rollback());
    }
    ASSERT_EQ(secondKind, m_connection.dialect().kind());
    EXPECT_FALSE(secondStored);
    EXPECT_TRUE(m_connection.dialect().isLockConflict(held))
        << held.nativeErrorCode().toStdString() << ": " << held.text().toStdString();
}

TEST_P(SqlDialectEngine, ReadsSequencesWhereItHasThem)
{
    const SqlDialect &dialect = m_connection.dialect();
    const QString sql = dialect.nextSequenceValueSql(QStringLiteral("GEN_TEST"));
    if (!dialect.has(SqlDialect::Capability::Sequences)) {
        EXPECT_TRUE(sql.isEmpty());
        return;
    }
    QSqlQuery create(m_connection.SqlDatabase());
    ASSERT_TRUE(create.exec(QStringLiteral("CREATE SEQUENCE GEN_TEST")))
        << create.lastError().text().toStdString();
    // The first number is left open, as it is the engine's choice; only the step is checked. If
    // the first call gives 1, the second must give 2.
    int previous = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QSqlQuery next(m_connection.SqlDatabase());
        ASSERT_TRUE(next.exec(sql) && next.next()) << next.lastError().text().toStdString();
        const int value = next.value(0).toInt();
        if (i > 0) {
            EXPECT_EQ(value, previous + 1);
        }
        previous = value;
    }
}

TEST_P(SqlDialectEngine, HandsBackAnUpdatedRowWhereItSays)
{
    const SqlDialect &dialect = m_connection.dialect();
    if (!dialect.has(SqlDialect::Capability::UpdateReturning))
        return; // the counter step then reads the row in a statement of its own
    ASSERT_TRUE(Exec(m_connection, QStringLiteral("CREATE TABLE Zaehler ( ID INTEGER NOT NULL, "
                                                  "Wert INTEGER, PRIMARY KEY IndexName (ID))")));
    ASSERT_TRUE(
        Exec(m_connection, QStringLiteral("INSERT INTO Zaehler ( ID, Wert ) VALUES ( 7, 41 )")));
    // An UPDATE with RETURNING yields rows, so it is run with Open and read like a SELECT, not
    // with ExecSQL.
    THvbQuery step;
    step.SetConnection(&m_connection);
    step.SetSQL(QStringLiteral("UPDATE Zaehler SET Wert = Wert + 1 WHERE ID = :ID RETURNING Wert"));
    for (const int expected : {42, 43}) {
        SCOPED_TRACE(expected);
        // The query is used again with the same text, so the previous result is closed before the
        // next run. In the first round there is none yet.
        step.Close();
        step.ParamByName(QStringLiteral("ID")).SetAsInteger(7);
        ASSERT_TRUE(step.Open()) << step.LastErrorText().toStdString();
        ASSERT_FALSE(step.Eof());
        EXPECT_EQ(step.FieldByName(QStringLiteral("Wert")).AsInteger(), expected);
    }
    // No row matched: no row comes back, nothing changed.
    step.Close();
    step.ParamByName(QStringLiteral("ID")).SetAsInteger(8);
    ASSERT_TRUE(step.Open());
    EXPECT_TRUE(step.Eof());
    // A separate SELECT shows that the 43 handed back is what the table holds, and that the run
    // for ID 8 left row 7 alone.
    THvbQuery read;
    read.SetConnection(&m_connection);
    read.SetSQL(QStringLiteral("SELECT Wert FROM Zaehler WHERE ID = 7"));
    ASSERT_TRUE(read.Open());
    EXPECT_EQ(read.FieldByName(QStringLiteral("Wert")).AsInteger(), 43);
}

// Runs the tests above once for each engine of the list. The plain tests below open no database.
INSTANTIATE_TEST_SUITE_P(AllEngines, SqlDialectEngine, AllEngines, PrintEngine);

// An unknown kind still yields a dialect that can be asked: it is invalid, has no capabilities and
// no addressing. Callers get a reference in any case and have to check isValid().
TEST(SqlDialect, KindsOutsideTheRangeHaveNoEngine)
{
    for (const int kind : {0, 7, 255}) {
        SCOPED_TRACE(kind);
        const SqlDialect &dialect = SqlDialect::forKind(std::uint8_t(kind));
        EXPECT_FALSE(dialect.isValid());
        EXPECT_EQ(dialect.capabilities(), SqlDialect::Capabilities());
        EXPECT_EQ(dialect.addressing(), SqlDialect::Addressing::None);
    }
    EXPECT_TRUE(SqlDialect::embedded().has(SqlDialect::Capability::Embedded));
}

TEST(SqlDialect, CreatesMissingDatabasesAsTheKindAllows)
{
    using Creation = SqlDialect::Creation;
    // The name holds the closing bracket, the backtick and the apostrophe, so that each way of
    // quoting meets its own character. SQL Server doubles ] inside [ ] and ' inside N' ', MySQL
    // doubles only the backtick; the other characters must stay single.
    const QString name = QStringLiteral("Dro]van`a'x");
    // The folder already ends in a separator: the statement joins folder, name and "_Data.mdf"
    // without adding one.
    const QString folder = QStringLiteral("D:\\Data\\");
    const struct
    {
        std::uint8_t kind;
        Creation creation;
        QString statement;
    } cases[] = {
        {HvbDBTy::DBKindEmbedded, Creation::File, QString()},
        {HvbDBTy::DBKindFirebird, Creation::Tool, QString()},
        {HvbDBTy::DBKindMSSQL, Creation::Statement,
         QStringLiteral("CREATE DATABASE [Dro]]van`a'x] ON PRIMARY ( NAME = [Dro]]van`a'x], "
                        "FILENAME = N'D:\\Data\\Dro]van`a''x_Data.mdf', SIZE = 3 MB, MAXSIZE = "
                        "UNLIMITED, FILEGROWTH = 10 % ) LOG ON ( NAME = [Dro]]van`a'x_log], "
                        "FILENAME = N'D:\\Data\\Dro]van`a''x_Data.ldf', SIZE = 1MB, MAXSIZE = "
                        "5MB, FILEGROWTH = 1MB )")},
        {HvbDBTy::DBKindOracle, Creation::None, QString()},
        {HvbDBTy::DBKindMySQL, Creation::Statement,
         QStringLiteral("CREATE DATABASE `Dro]van``a'x` CHARACTER SET utf8mb4 COLLATE "
                        "utf8mb4_bin")},
        {HvbDBTy::DBKindDB2, Creation::None, QString()},
    };
    for (const auto &c : cases) {
        const SqlDialect &dialect = SqlDialect::forKind(c.kind);
        SCOPED_TRACE(dialect.name().toStdString());
        EXPECT_EQ(dialect.creation(), c.creation);
        // Only the kinds created by a statement return one; for a file, a tool or no creation at
        // all the text is empty.
        EXPECT_EQ(dialect.createDatabaseSql(name, folder), c.statement);
        EXPECT_EQ(dialect.creationTools().isEmpty(), c.creation != Creation::Tool);
    }
    // The tool's script names the file on its server; quotes inside are doubled.
    const SqlDialect &firebird = SqlDialect::forKind(HvbDBTy::DBKindFirebird);
    EXPECT_EQ(firebird.createDatabaseScript(QStringLiteral("db.example"), 3051,
                                            QStringLiteral("/srv/a'b.fdb"),
                                            QStringLiteral("SYSDBA"), QStringLiteral("pa'ss")),
              QStringLiteral("CREATE DATABASE 'db.example/3051:/srv/a''b.fdb' USER 'SYSDBA' "
                             "PASSWORD 'pa''ss' PAGE_SIZE 4096 DEFAULT CHARACTER SET UTF8;\n"
                             "COMMIT;\nQUIT;\n"));
    // Without a host and with port 0 the file stands alone, with neither "host/port:" nor a stray
    // colon before it.
    EXPECT_TRUE(firebird
                    .createDatabaseScript(QString(), 0, QStringLiteral("/srv/b.fdb"),
                                          QStringLiteral("u"), QStringLiteral("p"))
                    .startsWith(QStringLiteral("CREATE DATABASE '/srv/b.fdb' USER 'u'")));
}

TEST(SqlDialect, PointsASessionAtItsDatabase)
{
    // The first option supplies the DRIVER part of the ODBC text. The second has no place there,
    // and the exact comparison below would show it if it got in.
    const QStringList options = {QStringLiteral("SQL Server.OdbcDriver=FreeTDS"),
                                 QStringLiteral("SQL Server.LockTimeout=5000")};
    const struct
    {
        const char *why;
        std::uint8_t kind;
        QString host;
        int port;
        // False asks for a session with the server alone, before the database exists. SQL Server
        // then drops DATABASE= and MySQL gets an empty name, while Firebird keeps the file, as it
        // has no session without one.
        bool withDatabase;
        QString databaseName; // what the driver is given as its database
        QString hostName;
        // -1 is what QSqlDatabase reports for a port never set. It is expected for port 0, and for
        // SQL Server even with 1433, because there the port is part of the text
        // ("SERVER=srv,1433").
        int hostPort;
    } cases[] = {
        {"a file", HvbDBTy::DBKindEmbedded, QString(), 0, true, QStringLiteral("drovana"),
         QString(), -1},
        {"a file on a server", HvbDBTy::DBKindFirebird, QStringLiteral("srv"), 3051, true,
         QStringLiteral("drovana"), QStringLiteral("srv"), 3051},
        {"no session without the file", HvbDBTy::DBKindFirebird, QStringLiteral("srv"), 0, false,
         QStringLiteral("drovana"), QStringLiteral("srv"), -1},
        {"an ODBC text with the driver of the options", HvbDBTy::DBKindMSSQL, QStringLiteral("srv"),
         1433, true,
         QStringLiteral("DRIVER={FreeTDS};SERVER=srv,1433;TrustServerCertificate=yes;"
                        "DATABASE=drovana;"),
         QString(), -1},
        {"an ODBC text for the server alone", HvbDBTy::DBKindMSSQL, QStringLiteral("srv"), 0, false,
         QStringLiteral("DRIVER={FreeTDS};SERVER=srv;TrustServerCertificate=yes;"), QString(), -1},
        {"a service name", HvbDBTy::DBKindOracle, QStringLiteral("TNS1"), 0, true,
         QStringLiteral("TNS1"), QString(), -1},
        {"no service name", HvbDBTy::DBKindOracle, QString(), 0, true, QStringLiteral("drovana"),
         QString(), -1},
        {"the default host", HvbDBTy::DBKindMySQL, QString(), 0, true, QStringLiteral("drovana"),
         QStringLiteral("localhost"), -1},
        {"the server alone", HvbDBTy::DBKindMySQL, QStringLiteral("srv"), 3307, false, QString(),
         QStringLiteral("srv"), 3307},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString handle = QStringLiteral("session-target-test");
        {
            // Any driver carries the names; none is opened.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), handle);
            SqlDialect::forKind(c.kind).setSessionTarget(
                db, c.host, c.port, QStringLiteral("drovana"), options, c.withDatabase);
            EXPECT_EQ(db.databaseName(), c.databaseName);
            EXPECT_EQ(db.hostName(), c.hostName);
            EXPECT_EQ(db.port(), c.hostPort);
        }
        // Qt wants no QSqlDatabase object left when a connection is removed, hence the inner block
        // that ends db first. Removing it in each round also keeps one case's host or port from
        // showing up in the next.
        QSqlDatabase::removeDatabase(handle);
    }
    // The lock wait goes into the embedded engine's options in milliseconds.
    EXPECT_EQ(SqlDialect::embedded().connectOptions(3),
              QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    // Firebird's options carry the character set and no lock wait, whatever number is passed; this
    // is why the two-writer test has to end the holder itself.
    EXPECT_EQ(SqlDialect::forKind(HvbDBTy::DBKindFirebird).connectOptions(3),
              QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

// The simple mapping turns one character into one character, so the length in characters stays.
// The full mapping, which QString::toUpper uses, would make "STRASSE" of "straße" and "FF" of the
// ligature.
TEST(SqlDialect, SearchUpperIsTheSimpleCaseMapping)
{
    // Simple uppercase mappings of Unicode's UnicodeData.txt (field 12).
    const struct
    {
        // The Deseret letter lies beyond U+FFFF and takes two QChars, so it is folded only if the
        // mapping works on whole code points. The characters without a simple capital must come
        // back unchanged.
        QString text, upper;
    } cases[] = {
        {QStringLiteral("müller"), QStringLiteral("MÜLLER")},
        {QStringLiteral("öz"), QStringLiteral("ÖZ")},
        {QStringLiteral("straße"), QStringLiteral("STRAßE")}, // U+00DF has no simple capital
        {QStringLiteral("\u00FF"), QStringLiteral("\u0178")}, // y with diaeresis
        {QStringLiteral("\u01C6"), QStringLiteral("\u01C4")}, // dz with caron
        {QStringLiteral("\u0161\u017E\u0153"), QStringLiteral("\u0160\u017D\u0152")},
        {QString::fromUcs4(U"\U00010428"), QString::fromUcs4(U"\U00010400")}, // Deseret
        {QStringLiteral("\uFB00"), QStringLiteral("\uFB00")},                 // ligature ff: none
        {QStringLiteral("abc 123 XYZ"), QStringLiteral("ABC 123 XYZ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SqlDialect::searchUpper(c.text), c.upper);
    }
}
