/*
 * Exercises a database layer end to end: the parameterised tests run one body per engine, while
 * the plain tests cover connections, queries, scripts, the statement cache and field conversion on
 * their own. The parameterised tests share the connection and last error text held by their
 * fixture and reach them through Exec or through query objects bound to that connection. They
 * create tables, change them and read the result back through the same layer, so conversion,
 * binding and reading are checked together. Some tests open a second connection on the same
 * database to play another workstation. The tests of database files also look at the disk
 * directly, through permissions, folder contents and inotify events.
 */
#include "HvbMain.h"
#include "HvbConvertSQL.h"
#include "TestEngines.h"
#include "TestSupport.h"
#include "db_log.h"
#include "db_statements.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestEngines;

namespace {

// The same DDL on every engine: primary key with index name, inline indexes, a date default,
// a BLOB, an EXTENDED column, NOW in an insert and an ALTER TABLE ADD.
const QString DemoCreate = QStringLiteral(
    "CREATE TABLE Demo ( ID INTEGER DEFAULT 0 NOT NULL, Name VARCHAR(30), Wert EXTENDED,\n"
    " Erfasst TIMESTAMP DEFAULT 0, Geaendert DATETIME, Stufe INTEGER DEFAULT 0 MINVALUE 0 MAXVALUE "
    "9,\n"
    " Bild BLOB, PRIMARY KEY IndexName (ID), UNIQUE INDEX IDX_DEMO_NAME ( Name ), INDEX "
    "IDX_DEMO_ERF ( Erfasst ) )");

// The test parameter is the engine, which bodies read with GetParam where engines rightly differ.
// Apart from SetUp the fixture adds nothing, so the connection state used by the bodies is
// inherited.
class HvbEngine : public TEngineTest
{
protected:
    void SetUp() override
    {
        OpenDatabase();
        // In googletest a skip or fatal assertion inside a called function leaves only that
        // function, so the outcome has to be asked here before the connection is touched any
        // further.
        if (Stopped())
            return;
        // Connections can be looked up by this name without regard to case, so it is made unique;
        // a name shared with another live connection could resolve to the wrong one.
        m_connection.SetDatabaseName(QStringLiteral("dbTest") + UniqueName(QString()));
    }
};

} // namespace

// Row 1 carries bound values, row 2 is plain text with NOW, and row 3 must be refused. Row 1
// leaves out Erfasst and Stufe on purpose, so that their defaults can be read back at the end.
TEST_P(HvbEngine, SameDdlRunsOnEveryEngine)
{
    ASSERT_TRUE(Exec(DemoCreate)) << m_lastError.toStdString();
    // Engines may fold the case of unquoted identifiers, so the name is compared without it.
    EXPECT_TRUE(m_connection.GetTableNames().contains(QStringLiteral("Demo"), Qt::CaseInsensitive));

    // A leap day with a time that is neither midnight nor a full minute, so that a lost time part
    // or a slip by a day shows up.
    const QDateTime changed(QDate(2024, 2, 29), QTime(17, 45, 12));
    THvbQuery insert;
    insert.SetConnection(&m_connection);
    insert.SetSQL(QStringLiteral("INSERT INTO Demo (ID, Name, Wert, Geaendert, Bild) VALUES (:ID, "
                                 ":Name, :Wert, :Geaendert, :Bild)"));
    insert.ParamByName(QStringLiteral("ID")).SetAsInteger(1);
    // The umlaut tests the encoding, the apostrophe would end a literal if the value were pasted
    // into the statement, and the double blank would shrink if the blank squeezing that SetSQL
    // does on statement text reached bound values.
    insert.ParamByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Müller's  Spedition"));
    insert.ParamByName(QStringLiteral("Wert")).SetAsFloat(12.5);
    insert.ParamByName(QStringLiteral("Geaendert"))
        .SetAsDateTime(HvbMain::QDateTimeToDateTime(changed));
    // The length is given because the data starts with a zero byte, where a C string would end:
    // three bytes and the seven of " binary" make 10.
    const QByteArray blob("\x00\x01\xff binary", 10);
    insert.ParamByName(QStringLiteral("Bild")).SetAsBlob(blob);
    ASSERT_TRUE(insert.ExecSQL()) << insert.LastErrorText().toStdString();
    ASSERT_TRUE(
        Exec(QStringLiteral("INSERT INTO Demo (ID, Name, Erfasst) VALUES (2, 'zwei', NOW)")))
        << m_lastError.toStdString();

    // A second row with the same name breaks the unique index split off the CREATE TABLE.
    EXPECT_FALSE(Exec(QStringLiteral("INSERT INTO Demo (ID, Name) VALUES (3, 'zwei')")));
    EXPECT_FALSE(m_lastError.isEmpty());

    // SQLite's own grammar has no parentheses around an added column, so this text only works if
    // it is converted before the engine sees it.
    ASSERT_TRUE(Exec(QStringLiteral("Alter Table Demo add (Bemerkung VARCHAR(40))")))
        << m_lastError.toStdString();
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE Demo SET Bemerkung = 'neu' WHERE ID = 1")));

    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("SELECT * FROM Demo ORDER BY ID"));
    ASSERT_TRUE(q.Open()) << q.LastErrorText().toStdString();
    // Two rows, not three: the refused insert must leave nothing behind.
    EXPECT_EQ(q.RecordCount(), 2);
    // The field is asked for as "name" although the column was created as "Name", so the lookup
    // has to ignore case. trimmed() cuts blanks at the ends only; the double blank inside the name
    // is still compared.
    EXPECT_EQ(q.FieldByName(QStringLiteral("name")).AsString().trimmed(),
              QStringLiteral("Müller's  Spedition"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("Wert")).AsFloat(), 12.5);
    // The time of day survives on every engine.
    EXPECT_EQ(HvbMain::DateTimeToQDateTime(q.FieldByName(QStringLiteral("Geaendert")).AsDateTime()),
              changed);
    // The date default of a column the insert left out.
    EXPECT_EQ(
        HvbMain::DateTimeToQDateTime(q.FieldByName(QStringLiteral("Erfasst")).AsDateTime()).date(),
        QDate(1899, 12, 30));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Bild")).AsBytes(), blob);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Bemerkung")).AsString().trimmed(),
              QStringLiteral("neu"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Stufe")).AsInteger(), 0);
    // Moves on to row 2, whose Erfasst was filled by NOW.
    q.Next();
    ASSERT_FALSE(q.Eof());
    const QDateTime now =
        HvbMain::DateTimeToQDateTime(q.FieldByName(QStringLiteral("Erfasst")).AsDateTime());
    // The absolute difference allows for a server clock that runs a little ahead or behind, and
    // 120 seconds leave room for a slow run, while a time shifted by a whole hour would still
    // fail.
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 120);
    q.Next();
    EXPECT_TRUE(q.Eof());
    // An unknown column yields a field that reports itself invalid, even with the query at its
    // end, so callers can test for a column without an error being raised.
    EXPECT_FALSE(q.FieldByName(QStringLiteral("NoSuchField")).IsValid());
}

// Shows that ExecSQL takes a whole script, and that THvbScript stops at the first statement that
// fails without undoing the earlier ones.
TEST_P(HvbEngine, ScriptRunsEachStatementWithItsIndexes)
{
    THvbQuery q;
    q.SetConnection(&m_connection);
    // The semicolon inside 'a;b' must not split the statement, and the separator after the last
    // insert must not produce an empty statement that fails. The index written inside the CREATE
    // TABLE has to exist before the next insert.
    q.SetSQL(QStringLiteral("CREATE TABLE S1 ( ID INTEGER NOT NULL, Txt VARCHAR(10), PRIMARY KEY "
                            "IndexName (ID), UNIQUE INDEX IDX_S1_TXT ( Txt ) );\n"
                            "INSERT INTO S1 (ID, Txt) VALUES (1, 'a;b');\n"
                            "INSERT INTO S1 (ID, Txt) VALUES (2, 'c');\n"));
    ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    EXPECT_FALSE(Exec(QStringLiteral("INSERT INTO S1 (ID, Txt) VALUES (3, 'c')")))
        << "the unique index exists";
    q.SetSQL(QStringLiteral("SELECT Txt FROM S1 WHERE ID = :ID"));
    // Parameter names ignore case: :ID is set here through "id".
    q.ParamByName(QStringLiteral("id")).SetAsInteger(1);
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(QStringLiteral("TXT")).AsString().trimmed(), QStringLiteral("a;b"));

    // A failing statement ends the script; the statements before it stay done.
    THvbScript script;
    script.SetConnection(&m_connection);
    // NoTable does not exist, so the second statement fails: row 4 is already stored by then and
    // row 5 is never tried.
    script.SetSQL(QStringLiteral("INSERT INTO S1 (ID, Txt) VALUES (4, 'd'); INSERT INTO NoTable "
                                 "(X) VALUES (1); INSERT INTO S1 (ID, Txt) VALUES (5, 'e')"));
    EXPECT_FALSE(script.Execute());
    EXPECT_FALSE(script.LastErrorText().isEmpty());
    q.Close();
    q.SetSQL(QStringLiteral("SELECT ID FROM S1 ORDER BY ID"));
    ASSERT_TRUE(q.Open());
    // The rows are 1, 2 and 4; row 3 broke the unique index and row 5 came after the failure.
    EXPECT_EQ(q.RecordCount(), 3);
}

// A script goes on past a refused CREATE INDEX if the same index is really there, whereas a single
// statement reports the refusal. Each case therefore runs twice: in a script followed by an
// insert, and alone.
TEST_P(HvbEngine, IndexCountsAsMadeOnlyWhenItReallyIsThere)
{
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE IA ( ID INTEGER NOT NULL, Name VARCHAR(20), "
                                    "Ort VARCHAR(20), UNIQUE INDEX IDX_IA_NAME ( Name ) )")))
        << m_lastError.toStdString();
    // Index, table and column names are matched without regard to case.
    EXPECT_TRUE(m_connection.IndexMatches(QStringLiteral("idx_ia_name"), QStringLiteral("ia"),
                                          {QStringLiteral("name")}));
    // The column list has to match as a whole: an index on Name alone does not count as one on
    // Name and Ort.
    EXPECT_FALSE(m_connection.IndexMatches(QStringLiteral("IDX_IA_NAME"), QStringLiteral("IA"),
                                           {QStringLiteral("Name"), QStringLiteral("Ort")}));
    // MariaDB names an index within its table only; the others within the database.
    const bool namesPerTable = GetParam() == TEngine::MariaDB;
    const struct
    {
        const char *why;
        QString script;
        // The result expected of the script only; the statement run alone afterwards is refused in
        // each case.
        bool ok;
    } cases[] = {
        {"the same index again", QStringLiteral("CREATE UNIQUE INDEX IDX_IA_NAME ON IA ( Name )"),
         true},
        {"the name on other columns",
         QStringLiteral("CREATE UNIQUE INDEX IDX_IA_NAME ON IA ( Ort )"), false},
        {"the name taken by another table's index",
         QStringLiteral("CREATE TABLE IB ( ID INTEGER NOT NULL, Name VARCHAR(20), UNIQUE INDEX "
                        "IDX_IA_NAME ( Name ) )"),
         namesPerTable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        THvbScript script;
        script.SetConnection(&m_connection);
        // The added insert makes the script go on after the statement under test, so a tolerated
        // refusal must also leave the connection fit for more work.
        script.SetSQL(c.script + QStringLiteral("; INSERT INTO IA (ID, Name) VALUES (1, 'x')"));
        EXPECT_EQ(script.Execute(), c.ok) << script.LastErrorText().toStdString();
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(c.script);
        // For the third case this is the second attempt to create IB. The script has already made
        // that table, so the statement fails on every engine, including the one where the script
        // succeeded.
        EXPECT_FALSE(q.ExecSQL()) << "a statement run alone reports the engine's refusal";
        EXPECT_FALSE(q.LastErrorText().isEmpty());
        // Takes away the row a successful script stored; otherwise the next 'x' would break the
        // unique index and hide what the next case is about.
        Exec(QStringLiteral("DELETE FROM IA"));
    }
    // The CREATE TABLE and its index reach the engine as separate statements, so the table remains
    // when the index name is refused. Finding the table alone is therefore no proof that its
    // indexes exist.
    if (!namesPerTable) {
        ASSERT_TRUE(
            m_connection.GetTableNames().contains(QStringLiteral("IB"), Qt::CaseInsensitive));
        EXPECT_FALSE(m_connection.IndexMatches(QStringLiteral("IDX_IA_NAME"), QStringLiteral("IB"),
                                               {QStringLiteral("Name")}))
            << "the table is there without its unique index";
    }
}

// The list of index names answers as IndexExists does for each: an index made with its table,
// named in any case, is listed in upper case until it is dropped.
TEST_P(HvbEngine, IndexNamesListEveryIndexOfTheDatabase)
{
    // One index is named in lower case and one in upper case, so that the folding to upper case in
    // the list is really tested.
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE IN1 ( ID INTEGER NOT NULL, Name VARCHAR(20), "
                                    "Ort VARCHAR(20), INDEX idx_in1_name ( Name ), UNIQUE INDEX "
                                    "IDX_IN1_ORT ( Ort ) )")))
        << m_lastError.toStdString();
    const std::optional<QSet<QString>> names = m_connection.IndexNames();
    // The optional must hold a list before it is dereferenced below, so a missing one ends the
    // test here.
    ASSERT_TRUE(names.has_value());
    for (const QString &index : {QStringLiteral("IDX_IN1_NAME"), QStringLiteral("IDX_IN1_ORT")}) {
        EXPECT_TRUE(names->contains(index)) << index.toStdString();
        EXPECT_TRUE(m_connection.IndexExists(index)) << index.toStdString();
    }
    // The set itself compares exactly, so a caller has to put a name in upper case before looking
    // it up; IndexExists is the way to ask in any case.
    EXPECT_FALSE(names->contains(QStringLiteral("idx_in1_name")));
    // SQLite would read the part before the dot as a database name rather than a table, so this
    // form too depends on conversion.
    ASSERT_TRUE(Exec(QStringLiteral("DROP INDEX IN1.IDX_IN1_NAME"))) << m_lastError.toStdString();
    // The list has to be fetched again, because the first one is a snapshot from before the drop.
    const std::optional<QSet<QString>> after = m_connection.IndexNames();
    ASSERT_TRUE(after.has_value());
    EXPECT_FALSE(after->contains(QStringLiteral("IDX_IN1_NAME")));
    EXPECT_FALSE(m_connection.IndexExists(QStringLiteral("IDX_IN1_NAME")));
    EXPECT_TRUE(after->contains(QStringLiteral("IDX_IN1_ORT")));
}

// The table list follows every change of the tables, whoever made it: this connection in and
// out of a transaction (also one rolled back), a temporary table, another workstation.
TEST_P(HvbEngine, TableNamesFollowEveryChangeOfTheTables)
{
    // Asks the connection afresh on each call, so every check below sees the list as it is at that
    // moment.
    auto has = [this](const char *table) {
        return m_connection.GetTableNames().contains(QLatin1String(table), Qt::CaseInsensitive);
    };
    // The table must be missing at first; otherwise finding it later would prove nothing.
    ASSERT_FALSE(has("TN1"));
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE TN1 ( ID INTEGER NOT NULL )")))
        << m_lastError.toStdString();
    EXPECT_TRUE(has("TN1"));
    EXPECT_TRUE(has("TN1")) << "asked again without a change";
    if (GetParam() == TEngine::SQLite) { // the engine that takes a table's creation back
        ASSERT_TRUE(m_connection.StartTransaction());
        ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE TN2 ( ID INTEGER NOT NULL )")))
            << m_lastError.toStdString();
        EXPECT_TRUE(has("TN2")) << "seen by its own transaction before the commit";
        ASSERT_TRUE(m_connection.Rollback());
        // The list was read inside the transaction while TN2 existed. A remembered copy of that
        // answer would still name the table here, since no statement ran after the rollback that
        // could have renewed it.
        EXPECT_FALSE(has("TN2")) << "gone with the rollback";
    }
    {
        // The changes go through a second connection to the same database, so the fixture's
        // connection runs no statement of its own that would tell it of them.
        THvbConnection other;
        m_db->Configure(other);
        ASSERT_TRUE(other.Connect()) << other.LastErrorText().toStdString();
        THvbQuery change;
        // The query is declared after the connection it points to, so it is destroyed first.
        change.SetConnection(&other);
        change.SetSQL(QStringLiteral("CREATE TABLE TN3 ( ID INTEGER NOT NULL )"));
        ASSERT_TRUE(change.ExecSQL()) << change.LastErrorText().toStdString();
        change.SetSQL(QStringLiteral("DROP TABLE TN1"));
        ASSERT_TRUE(change.ExecSQL()) << change.LastErrorText().toStdString();
    }
    EXPECT_TRUE(has("TN3")) << "made by another workstation";
    EXPECT_FALSE(has("TN1")) << "dropped by another workstation";
    // SQLite keeps temporary tables in a schema of their own, visible to this connection only, so
    // reading the main schema alone would miss TN4.
    if (GetParam() == TEngine::SQLite) {
        ASSERT_TRUE(Exec(QStringLiteral("CREATE TEMP TABLE TN4 ( ID INTEGER )")));
        EXPECT_TRUE(has("TN4")) << "a temporary table";
    }
}

// Equality and unique indexes must tell upper from lower case on each engine, including those
// whose usual collation would treat the two spellings as one.
TEST_P(HvbEngine, TextsCompareWithTheirCase)
{
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE CS ( ID INTEGER NOT NULL, Name VARCHAR(20), "
                                    "UNIQUE INDEX IDX_CS_NAME ( Name ) )")));
    EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO CS (ID, Name) VALUES (1, 'Maier')")));
    EXPECT_TRUE(Exec(QStringLiteral("INSERT INTO CS (ID, Name) VALUES (2, 'MAIER')")))
        << "names that differ in case only are two names: " << m_lastError.toStdString();
    EXPECT_FALSE(Exec(QStringLiteral("INSERT INTO CS (ID, Name) VALUES (3, 'Maier')")));
    // With 'Maier' and 'MAIER' stored, each finds only its own row, the unstored 'maier' finds
    // none, and a trailing blank makes a different text where the engine compares it.
    const struct
    {
        const char *wert;
        int anzahl;
    } cases[] = {{"Maier", 1}, {"maier", 0}, {"MAIER", 1}, {"Maier ", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wert);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT count(*) N FROM CS WHERE Name = :Name"));
        q.ParamByName(QStringLiteral("Name")).SetAsString(QString::fromLatin1(c.wert));
        ASSERT_TRUE(q.Open()) << q.LastErrorText().toStdString();
        // The statement has already run on each engine at this point; only the comparison of the
        // count is left out.
        if (GetParam() != TEngine::SQLite && std::string(c.wert).ends_with(' '))
            continue; // the server engines compare without trailing blanks (PAD SPACE)
        EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), c.anzahl);
    }
}

// Covers four ways a column gets its type: TIMESTAMP, DATETIME, TIMESTAMP with a default, and a
// column added later. MariaDB keeps no fraction of a second unless the type asks for it, so each
// way has to be converted with that in mind.
TEST_P(HvbEngine, DateTimesKeepTheirMilliseconds)
{
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE MS ( ID INTEGER NOT NULL, A TIMESTAMP, "
                                    "B DATETIME, C TIMESTAMP DEFAULT 0 )")));
    ASSERT_TRUE(Exec(QStringLiteral("ALTER TABLE MS ADD ( D TIMESTAMP )")));
    // A time two seconds before midnight on a leap day, so that even a small shift forward also
    // changes the date.
    const QDateTime value(QDate(2024, 2, 29), QTime(23, 59, 58, 987));
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("INSERT INTO MS (ID, A, B, C, D) VALUES (1, :A, :B, :C, :D)"));
    for (const char *column : {"A", "B", "C", "D"})
        q.ParamByName(QString::fromLatin1(column))
            .SetAsDateTime(HvbMain::QDateTimeToDateTime(value));
    ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    q.SetSQL(QStringLiteral("SELECT A, B, C, D FROM MS"));
    ASSERT_TRUE(q.Open());
    for (const char *column : {"A", "B", "C", "D"}) {
        SCOPED_TRACE(column);
        const QDateTime read =
            HvbMain::DateTimeToQDateTime(q.FieldByName(QString::fromLatin1(column)).AsDateTime());
        // The value travels as a count of days with a fraction. At this size a double still
        // resolves well below a microsecond, so all 987 milliseconds must come back.
        EXPECT_EQ(read.time().msec(), 987) << read.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(read.date(), value.date());
    }
}

TEST_P(HvbEngine, TransactionsCommitAndRollBack)
{
    // The table is made before any transaction starts, because on MariaDB creating a table commits
    // the open one and would spoil the rollback checked next.
    ASSERT_TRUE(
        Exec(QStringLiteral("CREATE TABLE T1 ( ID INTEGER NOT NULL, PRIMARY KEY IndexName (ID))")));
    ASSERT_TRUE(m_connection.StartTransaction()) << m_connection.LastErrorText().toStdString();
    EXPECT_TRUE(m_connection.InTransaction());
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T1 (ID) VALUES (1)")));
    ASSERT_TRUE(m_connection.Rollback());
    EXPECT_FALSE(m_connection.InTransaction());
    ASSERT_TRUE(m_connection.StartTransaction());
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO T1 (ID) VALUES (2)")));
    ASSERT_TRUE(m_connection.Commit(true));
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("SELECT ID FROM T1"));
    ASSERT_TRUE(q.Open());
    // Row 1 was rolled back and row 2 committed, so exactly one row with ID 2 may be left.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
}

TEST_P(HvbEngine, ServerTimeAndExistingDatabase)
{
    const double serverNow = m_connection.GetServerDateTime();
    // A failed request gives -1, so the value has to be positive before it is turned into a date.
    ASSERT_GT(serverNow, 0);
    EXPECT_LT(qAbs(HvbMain::DateTimeToQDateTime(serverNow).secsTo(QDateTime::currentDateTime())),
              120);
    // Creating a database that is there already succeeds and leaves the connection closed.
    m_connection.Disconnect();
    // Both calls have to work while this connection is closed, since a program asks them before it
    // can open the database.
    EXPECT_TRUE(m_connection.DatabaseExists());
    EXPECT_TRUE(m_connection.CreateDatabase());
    EXPECT_FALSE(m_connection.Connected());
}

// Checks that keeping statements for reuse never shows through: not in bound values, nor after a
// failed row, a commit, a change of the table or a new connection.
TEST_P(HvbEngine, ReusedStatementsBindEachCallsValuesAndSeeSchemaChanges)
{
    ASSERT_TRUE(Exec(QStringLiteral(
        "CREATE TABLE K1 ( ID INTEGER NOT NULL, Txt VARCHAR(20), PRIMARY KEY IndexName (ID))")))
        << m_lastError.toStdString();
    const QString insertText = QStringLiteral("INSERT INTO K1 (ID, Txt) VALUES (:ID, :Txt)");
    const QString selectText = QStringLiteral("SELECT * FROM K1 WHERE ID = :ID");
    // Two inserts with one text are used because statements kept by their text could be shared
    // between query objects, and one object's values could then turn up in the other's row.
    THvbQuery insert, second, select;
    for (THvbQuery *q : {&insert, &second, &select})
        q->SetConnection(&m_connection);
    insert.SetSQL(insertText);
    second.SetSQL(insertText); // another query object with the same text
    select.SetSQL(selectText);

    // Rows written in turn by two queries of one text, one row failing in between, inside and
    // outside a transaction: each row holds the values its own call bound.
    const struct
    {
        THvbQuery *query;
        int id;
        const char *txt; // null: bound as NULL
        bool ok;
    } rows[] = {
        {&insert, 1, "eins", true}, {&second, 2, nullptr, true}, {&insert, 1, "doppelt", false},
        {&second, 3, "drei", true}, {&insert, 4, "vier", true},
    };
    ASSERT_TRUE(m_connection.StartTransaction()) << m_connection.LastErrorText().toStdString();
    // The order is 1, 2, 1 again, 3, 4. The repeated 1 breaks the primary key, and the later rows
    // show that the refused one harmed neither the statement nor the transaction.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.id);
        r.query->ParamByName(QStringLiteral("ID")).SetAsInteger(r.id);
        // A query keeps its parameter values between calls, so NULL has to be set by Clear. The
        // second query binds NULL for row 2 and a text for row 3, which would expose a null state
        // left over from the earlier call.
        if (r.txt)
            r.query->ParamByName(QStringLiteral("Txt")).SetAsString(QString::fromUtf8(r.txt));
        else
            r.query->ParamByName(QStringLiteral("Txt")).Clear();
        EXPECT_EQ(r.query->ExecSQL(), r.ok) << r.query->LastErrorText().toStdString();
        // Splits the work into two transactions: rows 1 to 3 are committed here, row 4 belongs to
        // the next one.
        if (r.id == 3) {
            // A commit in the middle: no kept statement may still be running.
            ASSERT_TRUE(m_connection.Commit(true)) << m_connection.LastErrorText().toStdString();
            ASSERT_TRUE(m_connection.StartTransaction());
        }
    }
    ASSERT_TRUE(m_connection.Commit(true)) << m_connection.LastErrorText().toStdString();

    // Runs the same select again for each call and tells three results apart: no row, a NULL and a
    // text. It uses EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    const auto txtOf = [&](int id) {
        select.Close();
        select.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        EXPECT_TRUE(select.Open()) << select.LastErrorText().toStdString();
        return select.Eof() ? QStringLiteral("<none>")
               : select.FieldByName(QStringLiteral("Txt")).IsNull()
                   ? QStringLiteral("<null>")
                   : select.FieldByName(QStringLiteral("Txt")).AsString().trimmed();
    };
    // Still the first text: "doppelt" was bound for the same key but refused.
    EXPECT_EQ(txtOf(1), QStringLiteral("eins"));
    EXPECT_EQ(txtOf(2), QStringLiteral("<null>"));
    EXPECT_EQ(txtOf(3), QStringLiteral("drei"));
    EXPECT_EQ(txtOf(4), QStringLiteral("vier"));
    EXPECT_EQ(txtOf(5), QStringLiteral("<none>"));

    // A column added after the statements were first run shows in the same SELECT *.
    ASSERT_TRUE(Exec(QStringLiteral("Alter Table K1 add (Neu VARCHAR(10))")))
        << m_lastError.toStdString();
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE K1 SET Neu = 'x' WHERE ID = 4")));
    // This call also opens the select on row 4, and the next line reads the new column from that
    // open row, so the two must stay in this order.
    EXPECT_EQ(txtOf(4), QStringLiteral("vier"));
    EXPECT_EQ(select.FieldByName(QStringLiteral("Neu")).AsString().trimmed(), QStringLiteral("x"));
    // The insert names its columns, so the text prepared before the table grew still fits and
    // leaves the new column out.
    second.ParamByName(QStringLiteral("ID")).SetAsInteger(6);
    second.ParamByName(QStringLiteral("Txt")).SetAsString(QStringLiteral("sechs"));
    ASSERT_TRUE(second.ExecSQL()) << second.LastErrorText().toStdString();
    EXPECT_EQ(txtOf(6), QStringLiteral("sechs"));

    // After the connection was closed and opened again, the same queries run on.
    m_connection.Disconnect();
    // Prepared statements end with the session that made them, so the query objects have to
    // prepare again without being told.
    ASSERT_TRUE(m_connection.Connect()) << m_connection.LastErrorText().toStdString();
    insert.ParamByName(QStringLiteral("ID")).SetAsInteger(5);
    insert.ParamByName(QStringLiteral("Txt")).SetAsString(QStringLiteral("fünf"));
    ASSERT_TRUE(insert.ExecSQL()) << insert.LastErrorText().toStdString();
    // The select was last opened on the old session as well, so this call proves the same for
    // reading as the insert did for writing.
    EXPECT_EQ(txtOf(5), QStringLiteral("fünf"));
}

// Reuse has two sides: a select must not be prepared anew for each call, yet it must not rely on a
// column width that another connection has changed since.
TEST_P(HvbEngine, AReusedSelectIsNotPreparedAgainAndReadsAColumnWidenedMeanwhile)
{
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE K2 ( ID INTEGER NOT NULL, Txt VARCHAR(5), Wert "
                                    "INTEGER, PRIMARY KEY IndexName (ID))")))
        << m_lastError.toStdString();
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO K2 (ID, Txt, Wert) VALUES (1, 'abc', 10)")));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO K2 (ID, Txt, Wert) VALUES (2, 'defgh', 20)")));
    THvbQuery select;
    select.SetConnection(&m_connection);
    select.SetSQL(QStringLiteral("SELECT Txt, Wert FROM K2 WHERE ID >= :Von ORDER BY ID"));
    // Gives each row as "Txt=Wert", so rows(2) yields just "defgh=20". The number is read beside
    // the text so that damage to the column after a too long text would show as well.
    const auto rows = [&](int from) {
        select.Close();
        select.ParamByName(QStringLiteral("Von")).SetAsInteger(from);
        EXPECT_TRUE(select.Open()) << select.LastErrorText().toStdString();
        QStringList seen;
        for (; !select.Eof(); select.Next())
            seen << select.FieldByName(QStringLiteral("Txt")).AsString().trimmed() +
                        QLatin1Char('=') + select.FieldByName(QStringLiteral("Wert")).AsString();
        return seen;
    };
    // The server's own count of the statements this session prepared.
    const auto prepared = [&] {
        // The counter belongs to the session, so it must be asked through the connection under
        // test; statements of other connections do not enter it.
        THvbQuery status;
        status.SetConnection(&m_connection);
        status.SetSQL(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'"));
        EXPECT_TRUE(status.Open()) << status.LastErrorText().toStdString();
        return status.FieldByName(QStringLiteral("Value")).AsInteger();
    };
    EXPECT_EQ(rows(1), (QStringList{QStringLiteral("abc=10"), QStringLiteral("defgh=20")}));
    // Taken only after the first run, which is the one that may prepare the select. Other engines
    // do not know this status query, so they get a plain 0.
    const int before = GetParam() == TEngine::MariaDB ? prepared() : 0;
    EXPECT_EQ(rows(2), QStringList{QStringLiteral("defgh=20")});
    // No ID reaches 3; an empty result must not make the statement unfit for reuse.
    EXPECT_EQ(rows(3), QStringList());
    if (GetParam() == TEngine::MariaDB) {
        // Equal counts also mean that reading the counter adds nothing to it.
        EXPECT_EQ(prepared(), before) << "the select runs again as it was prepared";
    }

    // Another workstation widens the column and stores a text longer than it held before.
    const QString lang = QStringLiteral("a text far longer than five characters");
    {
        THvbConnection other;
        m_db->Configure(other);
        ASSERT_TRUE(other.Connect()) << other.LastErrorText().toStdString();
        THvbQuery change;
        change.SetConnection(&other);
        // SQLite has no MODIFY clause, so there the conversion has to turn this into something
        // that engine accepts.
        change.SetSQL(QStringLiteral("ALTER TABLE K2 MODIFY Txt VARCHAR(40)"));
        ASSERT_TRUE(change.ExecSQL()) << change.LastErrorText().toStdString();
        change.SetSQL(QStringLiteral("UPDATE K2 SET Txt = :Txt WHERE ID = 1"));
        // The text has 38 characters: it fits the new width of 40 but not the 5 the waiting select
        // knew when it was first run.
        change.ParamByName(QStringLiteral("Txt")).SetAsString(lang);
        ASSERT_TRUE(change.ExecSQL()) << change.LastErrorText().toStdString();
    }
    EXPECT_EQ(rows(1), (QStringList{lang + QStringLiteral("=10"), QStringLiteral("defgh=20")}));
    // Read twice, because the first run after the change may have to adapt and the second has to
    // work with what that left behind.
    EXPECT_EQ(rows(1), (QStringList{lang + QStringLiteral("=10"), QStringLiteral("defgh=20")}));
}

TEST_P(HvbEngine, AWalkHandsTheRowsOverInOrderAndMayStopOrQueryMeanwhile)
{
    ASSERT_TRUE(Exec(QStringLiteral(
        "CREATE TABLE W1 ( ID INTEGER NOT NULL, Txt VARCHAR(20), PRIMARY KEY IndexName (ID))")))
        << m_lastError.toStdString();
    // Both %1 marks are replaced by the same number, so row 3 holds the text 'T3'.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO W1 (ID, Txt) VALUES (%1, 'T%1')").arg(i)));
    const struct
    {
        const char *sql;
        int stopAfter; // rows taken before the handler says stop (0: never)
        QStringList expected;
    } cases[] = {
        {"SELECT * FROM W1 ORDER BY ID", 0, {"T1", "T2", "T3", "T4", "T5"}},
        {"SELECT ID, Txt FROM W1 WHERE ID >= :Von ORDER BY ID DESC", 0, {"T5", "T4", "T3", "T2"}},
        {"SELECT ID, Txt FROM W1 ORDER BY ID", 2, {"T1", "T2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        THvbQuery walk, meanwhile;
        walk.SetConnection(&m_connection);
        meanwhile.SetConnection(&m_connection);
        walk.SetSQL(QString::fromLatin1(c.sql));
        // Only the second statement has this parameter. With 2 as its lower bound and the order
        // reversed, it yields T5 down to T2.
        if (walk.SQLText().contains(QLatin1String(":Von")))
            walk.ParamByName(QStringLiteral("Von")).SetAsInteger(2);
        meanwhile.SetSQL(QStringLiteral("SELECT count(*) N FROM W1 WHERE ID <= :ID"));
        QStringList seen;
        QList<int> counts;
        // The handler answers true to get the next row and false to stop. Stopping early is no
        // failure: ForEachRow must return true in the third case too.
        ASSERT_TRUE(walk.ForEachRow([&](const THvbRow &row) {
            seen << row.Field(row.Index(QStringLiteral("TXT"))).AsString().trimmed();
            // Another statement of the same connection while the walk is under way.
            meanwhile.Close();
            // Each row brings its own ID to the inner select, so the walk and the other statement
            // have to keep their positions apart on one connection.
            meanwhile.ParamByName(QStringLiteral("ID"))
                .SetAsInteger(row.Field(row.Index(QStringLiteral("id"))).AsInteger());
            EXPECT_TRUE(meanwhile.Open()) << meanwhile.LastErrorText().toStdString();
            counts << meanwhile.FieldByName(QStringLiteral("N")).AsInteger();
            // With stopAfter 2 the first row gives 1 < 2 and goes on, and the second gives 2 < 2
            // and stops, so the row that ends the walk is still counted.
            return c.stopAfter == 0 || seen.size() < c.stopAfter;
        })) << walk.LastErrorText().toStdString();
        EXPECT_EQ(seen, c.expected);
        ASSERT_EQ(counts.size(), seen.size());
        // The IDs run from 1 without gaps, so the count up to an ID equals that ID: for the
        // descending walk the first row is T5 and its count is 5.
        EXPECT_EQ(counts.front(), seen.front().mid(1).toInt());
        EXPECT_FALSE(walk.Active()) << "a walk keeps no rows";
    }
    THvbQuery broken;
    broken.SetConnection(&m_connection);
    broken.SetSQL(QStringLiteral("SELECT * FROM NoSuchTable"));
    int calls = 0;
    // The statement fails before there is a row, so the handler must not be called at all and the
    // error text must be set.
    EXPECT_FALSE(broken.ForEachRow([&](const THvbRow &) { return ++calls > 0; }));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(broken.LastErrorText().isEmpty());
}

// Gives the parameterised tests their engines; without it they would have none to run on.
// PrintEngine supplies the name shown for each engine.
INSTANTIATE_TEST_SUITE_P(AllEngines, HvbEngine, AllEngines, PrintEngine);

// ---------------------------------------------------------------------------------------------
TEST(THvbConnection, ProviderNameSelectsOnlyKnownProviders)
{
    THvbConnection c;
    EXPECT_EQ(c.DatabaseTyp(), HvbDBTy::DBKindEmbedded);
    EXPECT_EQ(c.GetProviderTyp(), HvbDBTy::ProviderTypEmbedded);
    // An unknown name raises no error, and the kind is still the embedded one afterwards.
    c.SetProviderName(QStringLiteral("Paradox"));
    EXPECT_EQ(c.DatabaseTyp(), HvbDBTy::DBKindEmbedded);
    // Blanks around the name and its case do not matter, and the provider type moves together with
    // the kind.
    c.SetProviderName(QStringLiteral("  mysql server "));
    EXPECT_EQ(c.DatabaseTyp(), HvbDBTy::DBKindMySQL);
    EXPECT_EQ(c.GetProviderTyp(), HvbDBTy::ProviderTypServer);
    c.SetProviderName(QStringLiteral("sqlITE"));
    EXPECT_EQ(c.DatabaseTyp(), HvbDBTy::DBKindEmbedded);
    // The name is handed back as it was written, not in the spelling under which it was
    // recognised.
    EXPECT_EQ(c.ProviderName(), QStringLiteral("sqlITE"));
}

TEST(THvbConnection, MissingDriverGivesClearError)
{
    for (const std::uint8_t kind : {HvbDBTy::DBKindOracle, HvbDBTy::DBKindDB2}) {
        SCOPED_TRACE(int(kind));
        // With the driver installed, Connect would get as far as looking for a server and fail for
        // another reason, so that kind is left out.
        if (QSqlDatabase::isDriverAvailable(HvbDBTy::QtDriverNames[kind]))
            continue;
        THvbConnection c;
        c.SetDatabaseTyp(kind);
        c.SetDatabase(QStringLiteral("DROVANA"));
        EXPECT_FALSE(c.Connect());
        // The message has to name the missing Qt driver, so that the user can tell what to
        // install.
        EXPECT_TRUE(c.LastErrorText().contains(HvbDBTy::QtDriverNames[kind]))
            << c.LastErrorText().toStdString();
        EXPECT_FALSE(c.CreateDatabase());
        // -1 is the sign of failure here; a caller has to check for it before using the value as a
        // date.
        EXPECT_EQ(c.GetServerDateTime(), -1);
    }
}

TEST(THvbConnection, FindConnectionAndOptions)
{
    THvbConnection first, second;
    // The two names differ in case only and count as the same, so the lookup has to settle on one:
    // the first connection is found.
    first.SetDatabaseName(QStringLiteral("dbLookup"));
    second.SetDatabaseName(QStringLiteral("DBLOOKUP"));
    EXPECT_EQ(THvbConnection::FindConnection(QStringLiteral("dblookup")), &first);
    EXPECT_EQ(THvbConnection::FindConnection(QStringLiteral("none")), nullptr);

    // The second call must replace the first entry instead of adding another. The time-out is
    // given in seconds and listed in milliseconds, so 9 becomes 9000.
    first.SetLockTimeout(7);
    first.SetLockTimeout(9);
    EXPECT_EQ(first.SpecificOptions().filter(QStringLiteral("SQL Server.LockTimeout")),
              QStringList{QStringLiteral("SQL Server.LockTimeout=9000")});
}

TEST(THvbConnection, QueryWithoutConnectionDoesNothing)
{
    THvbQuery q;
    q.SetDatabaseName(QStringLiteral("nowhere"));
    q.SetSQL(QStringLiteral("SELECT 1"));
    // Open reports success although nothing was opened, so a true result alone does not promise
    // rows; Active and Eof tell the real state. ExecSQL does report the missing connection.
    EXPECT_TRUE(q.Open());
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.Eof());
    EXPECT_FALSE(q.ExecSQL());
}

TEST(THvbConnection, AnExclusiveOpenOfAFileInUseIsRefusedAtOnce)
{
    // Declared before the connections, so it is destroyed after them.
    TTestDatabase db(TEngine::SQLite);
    // Another program's connection, idle between its statements.
    THvbConnection anderes;
    ASSERT_TRUE(db.CreateAndOpen(anderes));
    const auto ausfuehren = [](THvbConnection &c, const QString &sql) {
        THvbQuery q;
        q.SetConnection(&c);
        q.SetSQL(sql);
        return q.ExecSQL();
    };
    ASSERT_TRUE(ausfuehren(anderes, QStringLiteral("CREATE TABLE T ( ID INTEGER)")));
    ASSERT_TRUE(ausfuehren(anderes, QStringLiteral("INSERT INTO T (ID) VALUES (1)")));

    THvbConnection exklusiv;
    db.Configure(exklusiv);
    // Long enough that waiting for the lock would be plain to see in the time measured below.
    exklusiv.SetLockTimeout(5);
    exklusiv.SetExclusive(true);
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(exklusiv.Connect());
    // Refused without waiting for the lock time-out of 5 s.
    EXPECT_LT(uhr.elapsed(), 1000);
    EXPECT_FALSE(exklusiv.Connected());
    EXPECT_FALSE(exklusiv.LastErrorText().isEmpty());
    // The refused attempt must leave no lock behind that would hinder the connection already at
    // work.
    EXPECT_TRUE(ausfuehren(anderes, QStringLiteral("INSERT INTO T (ID) VALUES (2)")));

    // Once the other connection has gone the file is this one's alone.
    anderes.Disconnect();
    ASSERT_TRUE(exklusiv.Connect()) << exklusiv.LastErrorText().toStdString();
    EXPECT_TRUE(ausfuehren(exklusiv, QStringLiteral("INSERT INTO T (ID) VALUES (3)")));
    THvbConnection spaeter;
    db.Configure(spaeter);
    // No waiting, so that the expected refusal comes without delay.
    spaeter.SetLockTimeout(0);
    // Either step may refuse: opening the file or reading from it for the first time. The combined
    // condition accepts both.
    EXPECT_FALSE(spaeter.Connect() && ausfuehren(spaeter, QStringLiteral("SELECT ID FROM T")));
    // Shared again, the file takes other connections.
    exklusiv.Disconnect();
    // Sharing is set while the connection is closed and takes effect with the next Connect.
    exklusiv.SetExclusive(false);
    ASSERT_TRUE(exklusiv.Connect());
    // The earlier Connect may have succeeded with only the select refused, so this connection is
    // closed before it starts anew.
    spaeter.Disconnect();
    ASSERT_TRUE(spaeter.Connect());
    EXPECT_TRUE(ausfuehren(spaeter, QStringLiteral("SELECT ID FROM T")));
}

TEST(THvbConnection, CompactAndRepairEmbeddedDatabase)
{
    TTestDatabase db(TEngine::SQLite);
    THvbConnection c;
    ASSERT_TRUE(db.CreateAndOpen(c));
    {
        // The block ends the query before the connection is closed further down.
        THvbQuery q;
        q.SetConnection(&c);
        q.SetSQL(QStringLiteral("CREATE TABLE Big ( ID INTEGER, Data BLOB)"));
        ASSERT_TRUE(q.ExecSQL());
        q.SetSQL(QStringLiteral("INSERT INTO Big (ID, Data) VALUES (:ID, :Data)"));
        // Writes 200 times 4000 bytes, about 800 kB. Deleting the rows then only marks their pages
        // as free, so the file stays large and compaction has something to give back.
        for (int i = 0; i < 200; ++i) {
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            q.ParamByName(QStringLiteral("Data")).SetAsBlob(QByteArray(4000, char(i)));
            ASSERT_TRUE(q.ExecSQL());
        }
        q.SetSQL(QStringLiteral("DELETE FROM Big"));
        ASSERT_TRUE(q.ExecSQL());
    }
    QString error;
    // Both operations need the file to themselves and refuse while this very connection is open.
    EXPECT_FALSE(c.RepairDatabase(QString(), error));
    EXPECT_EQ(error, QStringLiteral("Cannot perform this operation on an open database"));
    EXPECT_FALSE(c.CompactDatabase());
    c.Disconnect();

    // Measured after closing, because SQLite writes its log back into the database file when the
    // last connection goes.
    const qint64 before = QFileInfo(db.Database()).size();
    // Starts at a value that is no percentage, so a callback that is never called would show.
    int lastPercent = -1;
    c.OnCompactProgress = [&](int percent) { lastPercent = percent; };
    EXPECT_TRUE(c.CompactDatabase());
    EXPECT_EQ(lastPercent, 100);
    EXPECT_LT(QFileInfo(db.Database()).size(), before);
    // The variable still holds the refusal from above, so the empty text afterwards also shows
    // that a success clears it.
    EXPECT_TRUE(c.RepairDatabase(QString(), error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_TRUE(c.Connect());
    EXPECT_TRUE(c.GetTableNames().contains(QStringLiteral("Big")));

    THvbConnection server;
    server.SetDatabaseTyp(HvbDBTy::DBKindMySQL);
    // A server engine is refused by its kind alone; this connection was never opened.
    EXPECT_FALSE(server.RepairDatabase(QString(), error));
    EXPECT_TRUE(error.endsWith(QStringLiteral(" does not support 'repair database' !")));
}

namespace {

// Gives the permission bits including the set-ID and sticky bits, or 0 if the file cannot be
// examined. No test expects 0, so a missing file fails the comparison instead of passing it.
mode_t Rechte(const QString &pfad)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

/** The process's file-creation mask for the life of the object (a common 022 by default). */
class Umask
{
public:
    // umask sets the new mask and returns the old one in a single call. Under 022 a file asked for
    // with 0666 gets 0644, so others could read it unless the creating code restricts it itself.
    explicit Umask(mode_t mask = 022) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    // The mask found on construction, put back on destruction; it applies to the whole process.
    mode_t m_old;
};

} // namespace

// A new database holds personal data and password check values: the file, its log and its
// shared-memory file, a compacted copy and a folder made for it are the owner's alone, whatever
// the user's file-creation mask lets others read.
TEST(THvbConnection, NewDatabaseFilesAreTheOwnersAlone)
{
    // The object needs a name: an unnamed one would be destroyed at the end of this line and put
    // the old mask back at once.
    const Umask mask;
    QTemporaryDir dir;
    // Neither "neu" nor "daten" exists yet, so creating the database has to make two levels of
    // folders, both of which are checked below.
    const QString ordner = dir.filePath(QStringLiteral("neu/daten"));
    const QString datei = ordner + QStringLiteral("/drovana.sqlite");
    THvbConnection c;
    c.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
    c.SetDatabase(datei);
    ASSERT_TRUE(c.CreateDatabase()) << c.LastErrorText().toStdString();
    ASSERT_TRUE(c.Connect()) << c.LastErrorText().toStdString();
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("CREATE TABLE Zeilen ( ID INTEGER )"));
    ASSERT_TRUE(q.ExecSQL());
    // A write makes SQLite create the log and shared-memory files that are examined next.
    q.SetSQL(QStringLiteral("INSERT INTO Zeilen ( ID ) VALUES ( 1 )"));
    ASSERT_TRUE(q.ExecSQL());
    const struct
    {
        const char *why;
        QString pfad;
        mode_t rechte;
    } faelle[] = {
        {"database file", datei, 0600},
        {"write-ahead log", datei + QStringLiteral("-wal"), 0600},
        {"shared memory", datei + QStringLiteral("-shm"), 0600},
        {"folder made for it", ordner, 0700},
        {"its parent made for it", dir.filePath(QStringLiteral("neu")), 0700},
    };
    // This has to run while the connection is open, because SQLite removes the two side files when
    // the last connection closes.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        ASSERT_TRUE(QFileInfo::exists(f.pfad));
        EXPECT_EQ(Rechte(f.pfad), f.rechte);
    }
    c.Disconnect();
    // Compaction puts a newly written file in place of the old one, so the restricted rights have
    // to be set again and do not simply carry over.
    ASSERT_TRUE(c.CompactDatabase()) << c.LastErrorText().toStdString();
    EXPECT_EQ(Rechte(datei), mode_t(0600)) << "the compacted copy in its place";
    const QString kopie = dir.filePath(QStringLiteral("kopie.sqlite"));
    ASSERT_TRUE(c.CompactDatabase(kopie));
    EXPECT_EQ(Rechte(kopie), mode_t(0600));
}

namespace {

/**
 * Reads the database named by DROVANA_READONLY_DB and tries to change it: the checks of the
 * read-only open. Run in this process, or in a child process as a user who cannot write there.
 */
void LiestSchreibgeschuetzteDatenbank(const QString &datei)
{
    THvbConnection c;
    c.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
    c.SetDatabase(datei);
    // A failed assertion leaves only this function, not the test that called it.
    ASSERT_TRUE(c.Connect()) << c.LastErrorText().toStdString();
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("SELECT count(*) Anzahl FROM Zeilen"));
    ASSERT_TRUE(q.Open()) << q.LastErrorText().toStdString();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Anzahl")).AsInteger(), 2);
    q.Close();
    // The refusal comes when the transaction is started, before any work has been done that could
    // not be saved.
    EXPECT_FALSE(c.StartTransaction());
    EXPECT_TRUE(c.LastErrorText().contains(QStringLiteral("is read-only")))
        << c.LastErrorText().toStdString();
    q.SetSQL(QStringLiteral("INSERT INTO Zeilen ( ID ) VALUES ( 3 )"));
    EXPECT_FALSE(q.ExecSQL());
}

} // namespace

// The child's half of the next test: runs only when started by it.
TEST(THvbConnection, DISABLED_ReadOnlyDatabaseChild)
{
    // A test body takes no arguments, so the path reaches the child process through its
    // environment.
    LiestSchreibgeschuetzteDatenbank(qEnvironmentVariable("DROVANA_READONLY_DB"));
}

// A database in write-ahead mode whose file and folder cannot be written (a read-only medium, a
// colleague's archive) is read as it stands, without its log and shared-memory files; a change
// is refused with a plain reason, and the folder stays as it was.
TEST(THvbConnection, ReadOnlyDatabaseIsReadAndRefusesChanges)
{
    QTemporaryDir dir;
    const QString ordner = dir.filePath(QStringLiteral("nurlesen"));
    const QString datei = ordner + QStringLiteral("/drovana.sqlite");
    {
        // The connection has to be gone before the folder is locked, so that SQLite can write its
        // log back and remove the side files.
        THvbConnection c;
        c.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
        c.SetDatabase(datei);
        ASSERT_TRUE(c.CreateDatabase());
        ASSERT_TRUE(c.Connect());
        THvbQuery q;
        q.SetConnection(&c);
        // The last statement only asks for the journal mode and does not change it.
        for (const char *sql :
             {"CREATE TABLE Zeilen ( ID INTEGER )", "INSERT INTO Zeilen ( ID ) VALUES ( 1 )",
              "INSERT INTO Zeilen ( ID ) VALUES ( 2 )", "PRAGMA journal_mode"}) {
            q.SetSQL(QString::fromLatin1(sql));
            ASSERT_TRUE(q.ExecSQL()) << sql;
        }
    }
    {
        // The file is in write-ahead mode (header bytes 18 and 19 are 2, SQLite file format).
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray kopf = f.read(20);
        ASSERT_EQ(kopf.size(), 20);
        EXPECT_EQ(int(kopf.at(18)), 2);
        EXPECT_EQ(int(kopf.at(19)), 2);
    }
    // The state to compare with at the end: the database file alone, hidden files included in the
    // search.
    const QStringList vorher = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(vorher, QStringList{QStringLiteral("drovana.sqlite")});
    // A QTemporaryDir is open to its owner only. Another user must be able to pass through it to
    // reach the database, or the child would fail for the wrong reason.
    ASSERT_TRUE(QFile::setPermissions(
        dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Deleting files needs write permission on their folder, so it is given back for the temporary
    // folder to be cleaned up. Being declared after that folder, the guard runs first, also when
    // an assertion ends the test early.
    const auto zurueck = qScopeGuard([&] {
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    });
    if (::geteuid() != 0) {
        LiestSchreibgeschuetzteDatenbank(datei);
    } else {
        // The superuser may write anywhere: the checks run as a user who may not.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child gets a copy of the whole environment plus this entry, so whatever else it
        // needs to run stays in place.
        env.insert(QStringLiteral("DROVANA_READONLY_DB"), datei);
        QByteArray ausgabe;
        // setpriv starts the child with another user and group, and dropping the supplementary
        // groups keeps any inherited group right from allowing a write. The child's output is
        // shown if it fails.
        EXPECT_TRUE(
            RunTestInChild(QStringLiteral("THvbConnection.DISABLED_ReadOnlyDatabaseChild"), ausgabe,
                           {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                            QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")},
                           &env))
            << ausgabe.constData();
    }
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), vorher)
        << "no log or shared-memory file was made";
}

TEST(THvbConnection, InPlaceRepairAndCompactNeverLeaveThePathEmpty)
{
    // Each replaces the database file by a rebuilt copy. The folder is watched: the database
    // may only be replaced by a rename onto it, never deleted or moved away first.
    const struct
    {
        const char *why;
        // Returns whether the operation succeeded; the connection it is given is closed.
        std::function<bool(THvbConnection &)> run;
    } cases[] = {
        {"repair of a damaged index",
         [](THvbConnection &c) {
             QString error;
             const bool ok = c.RepairDatabase(QString(), error);
             EXPECT_TRUE(error.isEmpty()) << error.toStdString();
             return ok;
         }},
        {"compaction", [](THvbConnection &c) { return c.CompactDatabase(); }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.why);
        TTestDatabase db(TEngine::SQLite);
        THvbConnection c;
        ASSERT_TRUE(db.CreateAndOpen(c));
        {
            // Uses Qt's query directly, so the statements reach SQLite without being converted.
            // The block ends the query before the connection is closed.
            QSqlQuery q(c.SqlDatabase());
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE T ( A INTEGER, B INTEGER )")));
            // Row i holds A = i and B = 99 - i, so A runs from 0 to 49 and B from 99 down to 50.
            // The two ranges do not meet, which makes entries of the wrong column easy to detect
            // later.
            for (int i = 0; i < 50; ++i)
                ASSERT_TRUE(
                    q.exec(QStringLiteral("INSERT INTO T VALUES (%1, %2)").arg(i).arg(99 - i)));
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE INDEX IDX_T ON T ( A )")));
            // The index now claims to cover column B while its entries are those of A.
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA writable_schema = ON")));
            // Only the stored definition changes; the index entries are not rebuilt. Closing the
            // connection afterwards makes the next one read the altered definition.
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX IDX_T "
                                              "ON T ( B )' WHERE name = 'IDX_T'")));
        }
        c.Disconnect();
        const QFileInfo file(db.Database());
        // Without blocking, a read on an empty queue returns at once, which is what ends the loop
        // below.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        // The folder is watched, not the file, because the question is what happens to the name.
        // The watch has to stand before the operation runs, or its events would be missed.
        ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(file.absolutePath()).constData(),
                                    IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO),
                  0);
        EXPECT_TRUE(k.run(c));
        QStringList events;
        // The events are read in place as structures, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
            for (char *p = buffer; p < buffer + n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(p);
                const QString name = e->len ? QFile::decodeName(e->name) : QString();
                events << ((e->mask & IN_DELETE)       ? QStringLiteral("deleted ")
                           : (e->mask & IN_MOVED_FROM) ? QStringLiteral("moved away ")
                                                       : QStringLiteral("moved in ")) +
                              name;
                // The length counts the name with its padding, so this step lands exactly on the
                // next event.
                p += sizeof(inotify_event) + e->len;
            }
        close(watch);
        EXPECT_FALSE(events.contains(QStringLiteral("deleted ") + file.fileName()))
            << events.join(QStringLiteral(", ")).toStdString();
        EXPECT_FALSE(events.contains(QStringLiteral("moved away ") + file.fileName()))
            << events.join(QStringLiteral(", ")).toStdString();
        // A rename onto an existing file is reported only as the name moving in, with no deletion
        // of the file it replaces, so this event without the two above shows that the path was
        // never empty.
        EXPECT_TRUE(events.contains(QStringLiteral("moved in ") + file.fileName()))
            << events.join(QStringLiteral(", ")).toStdString();
        // No temporary copy may be left beside the database.
        EXPECT_FALSE(QFileInfo::exists(db.Database() + QStringLiteral(".tmp")));
        ASSERT_TRUE(c.Connect());
        QSqlQuery q(c.SqlDatabase());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM T")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 50) << "every row survives the copy";
        if (std::string(k.why).starts_with("repair")) {
            // Each B is at least 50, so all 50 rows match. Through the damaged index the search
            // would meet the values of A, none above 49, and find nothing.
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM T WHERE B >= 50")));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 50) << "the index is built anew";
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
        }
        // Releases the statement, which would otherwise still hold the database when the
        // connection is closed.
        q.finish();
        c.Disconnect();
    }
}

// The parameters of a statement: each name once in the order of its first place, whatever its
// case ("::" casts and quoted text name none); a new statement keeps the values given to its
// names before, taking the new spelling.
TEST(THvbQuery, ParameterNamesComeOnceAndKeepTheirValuesAcrossStatements)
{
    const struct
    {
        const char *sql;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b OR a = :a OR C = :B", {"A", "b"}},
        {"SELECT ':X', \":Y\", Z::text FROM T WHERE W = :W_1", {"W_1"}},
        {"UPDATE T SET Name = :Name, Zahl = :Zahl WHERE ID = :ID AND Name <> :NAME",
         {"Name", "Zahl", "ID"}},
        {"SELECT 1", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(THvbQuery::ParseParamNames(QString::fromLatin1(c.sql)), c.names) << c.sql;

    QString viele = QStringLiteral("INSERT INTO T VALUES (");
    for (int i = 0; i < 120; ++i)
        viele += QStringLiteral(":P%1, :p%1, ").arg(i);
    const QStringList namen = THvbQuery::ParseParamNames(viele + QStringLiteral("1)"));
    ASSERT_EQ(namen.size(), 120);
    EXPECT_EQ(namen.first(), QStringLiteral("P0"));
    EXPECT_EQ(namen.last(), QStringLiteral("P119"));

    THvbQuery q;
    // A is 7 and B is "acht" before the text changes. The new text keeps only b, used twice and
    // still "acht", and adds C, which starts as null; B2 is a column and no parameter.
    q.SetSQL(QStringLiteral("SELECT * FROM T WHERE A = :A AND B = :B"));
    q.ParamByName(QStringLiteral("A")).SetAsInteger(7);
    q.ParamByName(QStringLiteral("B")).SetAsString(QStringLiteral("acht"));
    q.SetSQL(QStringLiteral("SELECT * FROM T WHERE b = :b AND C = :C AND B2 = :b"));
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params()[0].Name(), QStringLiteral("b"));
    EXPECT_EQ(q.Params()[0].AsString(), QStringLiteral("acht"));
    EXPECT_EQ(q.Params()[1].Name(), QStringLiteral("C"));
    EXPECT_TRUE(q.Params()[1].Value().isNull());
}

TEST(THvbQuery, ScriptDetectionAndParamValuesInTrace)
{
    // A semicolon inside a literal separates nothing.
    EXPECT_FALSE(THvbQuery::IsScript(QStringLiteral("INSERT INTO T (A) VALUES ('x;y')")));
    // One statement with a semicolon at its end already counts as a script, even with a line break
    // behind it.
    EXPECT_TRUE(THvbQuery::IsScript(QStringLiteral("UPDATE T SET A = 1;\r\n")));
    EXPECT_TRUE(THvbQuery::IsScript(QStringLiteral("DELETE FROM A; DELETE FROM B")));
    EXPECT_FALSE(THvbQuery::IsScript(QStringLiteral("SELECT 1")));

    THvbQuery q;
    q.SetSQL(
        QStringLiteral("UPDATE Benutzer SET  Passwort = :Passwort, Name = :Name  WHERE ID = :ID"));
    EXPECT_EQ(
        q.SQLText(),
        QStringLiteral("UPDATE Benutzer SET Passwort = :Passwort, Name = :Name WHERE ID = :ID"));
    q.ParamByName(QStringLiteral("Passwort")).SetAsString(QStringLiteral("geheim"));
    q.ParamByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Maier"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(4);
    // The text is meant for reading, not for running: strings appear without quotes, and the value
    // of the password parameter is replaced by stars.
    const QString shown = THvbQuery::SQLWithParamValues(&q);
    EXPECT_EQ(shown,
              QStringLiteral("UPDATE Benutzer SET Passwort = *****, Name = Maier WHERE ID = 4"));
    // A null pointer is allowed and gives a fixed message.
    EXPECT_EQ(THvbQuery::SQLWithParamValues(nullptr),
              QStringLiteral("Invalid or unassigned query !"));

    q.SetSQL(QStringLiteral(
        "CREATE DATABASE 'x.fdb' USER 'SYSDBA' PASSWORD 'it''s secret' PAGE_SIZE 4096"));
    // The doubled quote belongs to the literal and does not end it. Masking that stopped at the
    // first quote would leave "s secret" in view.
    EXPECT_FALSE(THvbQuery::SQLWithParamValues(&q).contains(QStringLiteral("secret")));
    // Two blanks inside a quoted literal stay as written.
    q.SetSQL(QStringLiteral("INSERT INTO T (A) VALUES ('a  b')"));
    EXPECT_EQ(q.SQLText(), QStringLiteral("INSERT INTO T (A) VALUES ('a  b')"));
}

TEST(StatementCache, WorksOutEachTextOnceAndNowEveryTime)
{
    // The cache is shared by the whole process, so texts left by other tests are dropped before
    // conversions are counted.
    StatementCache::Clear();
    using StatementCache::Use;
    const QString create = QStringLiteral(
        "CREATE TABLE C1 ( ID INTEGER NOT NULL, Txt VARCHAR(10), PRIMARY KEY IndexName (ID), "
        "INDEX IDX_C1_TXT ( Txt ) )");
    const QString insert = QStringLiteral("INSERT INTO C1 (ID, Txt) VALUES (:ID, :Txt)");
    const QString withNow = QStringLiteral("INSERT INTO C1 (ID, Erfasst) VALUES (:ID, NOW)");
    const QString script = QStringLiteral("DELETE FROM A; DELETE FROM B");
    const struct
    {
        QString text;
        Use use;
        std::uint8_t kind;
        // Whether a second request is answered without another conversion.
        bool remembered;
    } cases[] = {
        {create, Use::Execute, HvbDBTy::DBKindEmbedded, true},
        {create, Use::Execute, HvbDBTy::DBKindFirebird, true},
        {create, Use::Execute, HvbDBTy::DBKindMySQL, true},
        {insert, Use::Execute, HvbDBTy::DBKindEmbedded, true},
        {insert, Use::Open, HvbDBTy::DBKindEmbedded, true},
        {script, Use::Execute, HvbDBTy::DBKindEmbedded, true},
        {withNow, Use::Execute, HvbDBTy::DBKindFirebird, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " kind " + std::to_string(c.kind));
        // The counter is compared with its value before each case, so its absolute level does not
        // matter.
        const std::uint64_t before = StatementCache::Conversions();
        const auto first = StatementCache::Facts(c.text, c.use, c.kind);
        // The create text is worked out once for each of three engine kinds and the insert once
        // for each use, so text, use and kind together decide whether an entry fits.
        EXPECT_EQ(StatementCache::Conversions(), before + 1);
        const auto again = StatementCache::Facts(QString(c.text), c.use, c.kind);
        // A remembered text stays at one conversion. The text with NOW takes two, because the
        // result for one moment must not be served at a later one.
        EXPECT_EQ(StatementCache::Conversions(), before + (c.remembered ? 1 : 2));
        EXPECT_EQ(again->script, THvbQuery::IsScript(c.text));
        // For a script only the script mark is compared here.
        if (again->script)
            continue;
        // The same facts as the conversion and the parameter parse give on their own.
        QStringList followUps;
        // A text that is opened is expected back unconverted; one that is executed goes through
        // ConvertSQL, which may also split off follow-up statements such as the index of C1.
        const QString converted =
            c.use == Use::Open ? c.text : ConvertSQL(c.text, followUps, c.kind);
        // Two conversions of NOW may differ because time has passed between them, so their texts
        // are not compared.
        if (!c.text.contains(QLatin1String("NOW"))) {
            EXPECT_EQ(again->converted, converted);
            EXPECT_EQ(again->followUps, followUps);
        }
        // The names come from the converted text, since that is the one whose parameters are
        // bound.
        EXPECT_EQ(again->paramNames, THvbQuery::ParseParamNames(converted));
        EXPECT_EQ(again->definition, c.text.startsWith(QLatin1String("CREATE")));
    }
}

TEST(THvbScript, ErrorCodeOfMessage)
{
    // The sign belongs to the code, and the words after the number are ignored.
    EXPECT_EQ(THvbScript::ErrorCodeOfMessage(
                  QStringLiteral("unsuccessful metadata update SQLCODE = -607 more")),
              -607);
    // Without an equals sign the number in the text is still found; with no number at all the
    // result is 0, which therefore means that no code was given.
    EXPECT_EQ(THvbScript::ErrorCodeOfMessage(QStringLiteral("no equals 42 here")), 42);
    EXPECT_EQ(THvbScript::ErrorCodeOfMessage(QStringLiteral("nothing")), 0);
}

// The texts vary in their separator, in midnight and other times, and in whether milliseconds are
// present; each must give the same kind of day number.
TEST(THvbField, ReadsTheEmbeddedDatabasesTextReadingsAsDays)
{
    // Day numbers as spreadsheets count them from 30 December 1899 (2000-01-01 is 36526).
    const struct
    {
        const char *text;
        // Whole days with the time as a fraction: 06:00 adds 6/24 and gives 36526.25, 18:00 adds
        // 0.75.
        double days;
    } cases[] = {
        {"1899-12-30T00:00:00.000", 0.0},
        {"2000-01-01T06:00:00.000", 36526.25},
        {"2000-01-01 18:00:00", 36526.75},
        {"2024-02-29T12:00:00", 45351.5},
        {"2024-03-31T02:30:00.000", 45382 + 2.5 / 24}, // skipped by zones that change in spring
        {"2024-03-15T00:00:00.500", 45366 + 0.5 / 86400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const THvbField f(QStringLiteral("T"), QString::fromLatin1(c.text));
        // The tolerance of 1e-9 days is under a tenth of a millisecond, so the half second of the
        // last case, about 5.8e-6 days, cannot get lost in it.
        EXPECT_NEAR(f.AsDateTime(), c.days, 1e-9);
    }
}
