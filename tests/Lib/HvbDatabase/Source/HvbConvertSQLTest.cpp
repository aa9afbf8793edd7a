/*
 * Checks the SQL conversion purely as text: a statement goes in together with a database kind, and
 * the converted statement is compared with the wording expected for that kind. CREATE TABLE can
 * yield more than one statement, so indexes declared inside it are expected in a separate list of
 * follow-up statements, in a fixed order. Larger tests hold their inputs and expected texts in a
 * local table of cases and loop over it, with a trace naming the case that fails. No test opens a
 * connection, so blanks, letter case and brackets in the expected texts count exactly. The last
 * test covers the helper that reads inline index names from a statement not yet converted.
 */
#include "HvbConvertSQL.h"
#include "HvbDBTy.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace HvbDBTy;

namespace {

// Shortens the calls that look only at the returned statement: without a list of the caller's, the
// follow-up statements go into a local one and are dropped on return. A test that checks indexes
// has to pass its own list.
QString Convert(const QString &sql, std::uint8_t kind, QStringList *followUps = nullptr)
{
    QStringList local;
    // Binds to one of two existing lists without a copy, so what ConvertSQL appends lands directly
    // in the caller's list when there is one.
    QStringList &list = followUps ? *followUps : local;
    return ConvertSQL(sql, list, kind);
}

// One statement carrying many features at once: EXTENDED, a time stamp with a numeric default,
// range limits, a named primary key, a unique and a plain inline index, and both kinds of line
// break. The unique index stands before the plain one. The expected texts of
// CreateTableForEveryKind are built around these columns, so a change here has to be carried over
// there.
const QString DemoTable = QStringLiteral(
    "CREATE TABLE Demo ( ID INTEGER NOT NULL, Wert EXTENDED, Erf TIMESTAMP DEFAULT 0,\r\n"
    "  Tag DATE, Bild BLOB, Stufe INTEGER DEFAULT 0 MINVALUE 0 MAXVALUE 9,\n"
    "  PRIMARY KEY IndexName (ID), UNIQUE INDEX IDX_DEMO_ERF ( Erf, ID ), INDEX IDX_DEMO_TAG ( Tag "
    ") )");

} // namespace

// Blank handling does not depend on the kind, so each case has a single expected text that has to
// hold for all six kinds.
TEST(ConvertSQL, NormalisesBlanksOutsideQuotedLiterals)
{
    const struct
    {
        const char *why;
        QString in;
        QString out;
    } cases[] = {
        {"runs of blanks and blanks before comma and bracket",
         QStringLiteral("SELECT  a ,b  FROM t WHERE (x = 1 )"),
         QStringLiteral("SELECT a,b FROM t WHERE (x = 1)")},
        {"a line break becomes a blank", QStringLiteral("SELECT a\r\nFROM t"),
         QStringLiteral("SELECT a FROM t")},
        {"a quoted literal keeps its blanks", QStringLiteral("UPDATE t SET a = 'x  ,  y )' ,b=1"),
         QStringLiteral("UPDATE t SET a = 'x  ,  y )',b=1")},
        {"a doubled quote stays inside the literal", QStringLiteral("SELECT 'it''s  here'  FROM t"),
         QStringLiteral("SELECT 'it''s  here' FROM t")},
        {"leading and trailing blanks go", QStringLiteral("  DELETE FROM t  \n"),
         QStringLiteral("DELETE FROM t")},
    };
    // The kinds are counted here as plain numbers from 1 to 6; a kind with a higher number would
    // not be covered until the bound is raised.
    for (std::uint8_t kind = 1; kind <= 6; ++kind) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.why) + " kind " + std::to_string(kind));
            // A fresh list for each case, because ConvertSQL appends and an entry left from an
            // earlier case would fail the emptiness check.
            QStringList followUps;
            EXPECT_EQ(ConvertSQL(c.in, followUps, kind).toStdString(), c.out.toStdString());
            EXPECT_TRUE(followUps.isEmpty());
        }
    }
}

TEST(ConvertSQL, CreateTableForEveryKind)
{
    const QString head = QStringLiteral("CREATE TABLE Demo ( ID INTEGER NOT NULL, ");
    // Stufe loses MINVALUE 0 MAXVALUE 9 but keeps its integer default 0, and the primary key loses
    // the name IndexName. This holds for every kind, so it stands outside the table of cases.
    const QString tail = QStringLiteral(", Stufe INTEGER DEFAULT 0, PRIMARY KEY (ID))");
    // DEFAULT 0 on the time stamp has to come out as midnight of 30 December 1899 in the literal
    // form of each kind: with a T and milliseconds for the embedded one, with a T only for MSSQL,
    // inside TO_DATE for Oracle, with a blank for the others.
    const struct
    {
        std::uint8_t kind;
        QString columns;
    } cases[] = {
        {DBKindEmbedded, QStringLiteral("Wert DOUBLE PRECISION, Erf TIMESTAMP DEFAULT "
                                        "'1899-12-30T00:00:00.000', Tag DATE, Bild BLOB")},
        {DBKindFirebird, QStringLiteral("Wert DOUBLE PRECISION, Erf TIMESTAMP DEFAULT '1899-12-30 "
                                        "00:00:00', Tag DATE, Bild BLOB")},
        {DBKindMSSQL, QStringLiteral("Wert DOUBLE PRECISION, Erf DATETIME DEFAULT "
                                     "'1899-12-30T00:00:00', Tag DATETIME, Bild IMAGE")},
        {DBKindOracle, QStringLiteral("Wert DOUBLE PRECISION, Erf DATE DEFAULT TO_DATE('30.12.1899 "
                                      "00:00:00','DD.MM.YYYY HH24:MI:SS'), Tag DATE, Bild BLOB")},
        {DBKindMySQL, QStringLiteral("Wert DOUBLE PRECISION, Erf DATETIME(3) DEFAULT '1899-12-30 "
                                     "00:00:00', Tag DATE, Bild LONGBLOB")},
        {DBKindDB2, QStringLiteral("Wert DOUBLE PRECISION, Erf TIMESTAMP DEFAULT '1899-12-30 "
                                   "00:00:00', Tag DATE, Bild BLOB")},
    };
    for (const auto &c : cases) {
        // The kind serves as index into DatabaseKindNames, so each case needs a kind that has an
        // entry there.
        SCOPED_TRACE(DatabaseKindNames[c.kind].toStdString());
        QStringList followUps{QStringLiteral("kept")};
        // MySQL's tables carry the character set of the databases the program creates, so
        // that a database of another default (latin1) still takes every text.
        const QString options = c.kind == DBKindMySQL
                                    ? QStringLiteral(" DEFAULT CHARACTER SET utf8mb4 COLLATE "
                                                     "utf8mb4_bin")
                                    : QString();
        EXPECT_EQ(Convert(DemoTable, c.kind, &followUps).toStdString(),
                  (head + c.columns + tail + options).toStdString());
        // Unique indexes first, each on the table with its columns as written; the list is
        // appended to, not cleared.
        EXPECT_EQ(
            followUps,
            (QStringList{QStringLiteral("kept"),
                         QStringLiteral("CREATE UNIQUE INDEX IDX_DEMO_ERF ON Demo ( Erf, ID)"),
                         QStringLiteral("CREATE INDEX IDX_DEMO_TAG ON Demo ( Tag)")}));
    }
}

TEST(ConvertSQL, DateTimeColumnKeepsTimeOfDayOnFirebird)
{
    // Dialect-3 DATE holds no time of day: both time-stamp types become TIMESTAMP.
    const QString sql = QStringLiteral(
        "CREATE TABLE T ( A TIMESTAMP, B DATETIME, C DATE, PRIMARY KEY IndexName (A))");
    // C was declared as a plain DATE and stays one; only the columns declared with a time of day
    // change their type.
    EXPECT_EQ(Convert(sql, DBKindFirebird).toStdString(),
              "CREATE TABLE T ( A TIMESTAMP, B TIMESTAMP, C DATE, PRIMARY KEY (A))");
}

TEST(ConvertSQL, TableWithoutIndexesGivesNoFollowUp)
{
    QStringList followUps;
    // The converted text is ignored here; only the list matters.
    Convert(QStringLiteral("CREATE TABLE T ( A INTEGER, B EXTENDED)"), DBKindMySQL, &followUps);
    EXPECT_TRUE(followUps.isEmpty());
    // EXTENDED at the very end is replaced as well.
    EXPECT_EQ(Convert(QStringLiteral("ALTER TABLE T ADD B EXTENDED"), DBKindFirebird).toStdString(),
              "ALTER TABLE T ADD B DOUBLE PRECISION");
}

TEST(ConvertSQL, SinglePrecisionBecomesDoubleOnMySQLOnly)
{
    // MySQL reads FLOAT back with six significant digits; the other engines keep FLOAT.
    const QString sql = QStringLiteral("CREATE TABLE T ( A FLOAT, B FLOAT, C INTEGER)");
    for (const std::uint8_t kind :
         {DBKindEmbedded, DBKindFirebird, DBKindMSSQL, DBKindOracle, DBKindMySQL, DBKindDB2}) {
        // The cast makes the trace show a number; a std::uint8_t would be streamed as a character.
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(Convert(sql, kind).toStdString(),
                  kind == DBKindMySQL ? "CREATE TABLE T ( A DOUBLE, B DOUBLE, C INTEGER) DEFAULT "
                                        "CHARACTER SET utf8mb4 COLLATE utf8mb4_bin"
                                      : "CREATE TABLE T ( A FLOAT, B FLOAT, C INTEGER)");
    }
    // ALTER TABLE gets no character set clause, unlike CREATE TABLE above. FLOAT also has to be
    // recognised as the last word, with no comma or bracket after it.
    EXPECT_EQ(Convert(QStringLiteral("ALTER TABLE T ADD B FLOAT"), DBKindMySQL).toStdString(),
              "ALTER TABLE T ADD B DOUBLE");
}

TEST(ConvertSQL, AlterTableForEveryKind)
{
    const QString add = QStringLiteral("Alter Table Karten add (Basisgehalt EXTENDED)");
    const QString drop = QStringLiteral("Alter Table Karten drop (Basisgehalt)");
    // Only the outer brackets may go: the pair around the length 15 belongs to the type and has to
    // survive.
    const QString modify =
        QStringLiteral("Alter Table KfzStatusTexte modify ( StatusAn VARCHAR(15) )");
    const QString addDefault =
        QStringLiteral("Alter Table KfzStatusTexte add (ColorAn INTEGER DEFAULT 0)");
    // An empty text means that the kind gets no statement at all, as for modify on the embedded
    // database. Bracket handling differs by kind and by action: Oracle keeps the brackets for drop
    // but loses them for add and modify, while DB2 keeps them in all three. The spelling "Alter
    // Table" stays as written.
    const struct
    {
        std::uint8_t kind;
        const char *add;
        const char *drop;
        const char *modify;
    } cases[] = {
        {DBKindEmbedded, "Alter Table Karten add Basisgehalt DOUBLE PRECISION",
         "Alter Table Karten drop Basisgehalt", ""},
        {DBKindFirebird, "Alter Table Karten add Basisgehalt DOUBLE PRECISION",
         "Alter Table Karten drop Basisgehalt",
         "Alter Table KfzStatusTexte ALTER COLUMN StatusAn TYPE VARCHAR(15)"},
        {DBKindMSSQL, "Alter Table Karten add Basisgehalt DOUBLE PRECISION",
         "Alter Table Karten drop COLUMN Basisgehalt",
         "Alter Table KfzStatusTexte ALTER COLUMN StatusAn VARCHAR(15)"},
        {DBKindOracle, "Alter Table Karten add Basisgehalt DOUBLE PRECISION",
         "Alter Table Karten drop (Basisgehalt)",
         "Alter Table KfzStatusTexte modify StatusAn VARCHAR(15)"},
        {DBKindMySQL, "Alter Table Karten add Basisgehalt DOUBLE PRECISION",
         "Alter Table Karten drop Basisgehalt",
         "Alter Table KfzStatusTexte modify StatusAn VARCHAR(15)"},
        {DBKindDB2, "Alter Table Karten add (Basisgehalt DOUBLE PRECISION)",
         "Alter Table Karten drop (Basisgehalt)",
         "Alter Table KfzStatusTexte modify ( StatusAn VARCHAR(15))"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(DatabaseKindNames[c.kind].toStdString());
        EXPECT_EQ(Convert(add, c.kind).toStdString(), c.add);
        EXPECT_EQ(Convert(drop, c.kind).toStdString(), c.drop);
        EXPECT_EQ(Convert(modify, c.kind).toStdString(), c.modify);
        // DB2 keeps the brackets around the added column, so the text shared by the other five
        // kinds does not fit it.
        if (c.kind != DBKindDB2)
            EXPECT_EQ(Convert(addDefault, c.kind).toStdString(),
                      "Alter Table KfzStatusTexte add ColorAn INTEGER DEFAULT 0");
    }
    // A definition without enclosing brackets keeps its own.
    EXPECT_EQ(Convert(QStringLiteral("ALTER TABLE T ADD N VARCHAR(20)"), DBKindMySQL).toStdString(),
              "ALTER TABLE T ADD N VARCHAR(20)");
}

TEST(ConvertSQL, CoveringIndexOnlyWhereAnIndexAnswersASelectAlone)
{
    // In a table and as a statement of its own: a plain index on SQLite and MySQL, nothing on
    // the others (Firebird's keys have no room for a list's texts).
    const QString table = QStringLiteral(
        "CREATE TABLE K ( ID INTEGER NOT NULL, N VARCHAR(72), M INTEGER, PRIMARY KEY IndexName "
        "(ID), INDEX IDX_K_M ( M ), COVERING INDEX IDX_K_LISTE ( N, M ) )");
    // Written in mixed case on purpose of the comparison below: the converted statement starts
    // with CREATE INDEX in capitals and without the word COVERING.
    const QString statement = QStringLiteral("Create COVERING INDEX IDX_K_LISTE ON K ( N, M )");
    for (std::uint8_t kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(int(kind));
        const bool covering = kind == DBKindEmbedded || kind == DBKindMySQL;
        QStringList followUps;
        // The table text is the same with or without support for covering indexes, because no
        // index clause stays inside it; only MySQL adds its options.
        EXPECT_EQ(
            Convert(table, kind, &followUps).toStdString(),
            std::string("CREATE TABLE K ( ID INTEGER NOT NULL, N VARCHAR(72), M INTEGER, "
                        "PRIMARY KEY (ID))") +
                (kind == DBKindMySQL ? " DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin" : ""));
        QStringList expected{QStringLiteral("CREATE INDEX IDX_K_M ON K ( M)")};
        // The covering index comes first although the table names it after IDX_K_M, so the
        // follow-ups do not simply keep the written order. The embedded kind gives IDX_K_LISTE,
        // then IDX_K_M; Firebird gives IDX_K_M alone.
        if (covering)
            expected.prepend(QStringLiteral("CREATE INDEX IDX_K_LISTE ON K ( N, M)"));
        EXPECT_EQ(followUps, expected);
        EXPECT_EQ(Convert(statement, kind).toStdString(),
                  covering ? "CREATE INDEX IDX_K_LISTE ON K ( N, M)" : "");
    }
}

TEST(ConvertSQL, DropIndexNamedAsTableDotIndex)
{
    const QString sql = QStringLiteral("Drop Index Tage.IDX_TAGE_SA_DATUM");
    for (std::uint8_t kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(int(kind));
        // MySQL and MSSQL look an index up within its table, so the part before the dot moves
        // behind ON; for the other kinds it is dropped.
        const bool withTable = kind == DBKindMySQL || kind == DBKindMSSQL;
        EXPECT_EQ(Convert(sql, kind).toStdString(), withTable
                                                        ? "DROP INDEX IDX_TAGE_SA_DATUM ON Tage"
                                                        : "DROP INDEX IDX_TAGE_SA_DATUM");
    }
}

TEST(ConvertSQL, NowInInsertValuesBecomesDateLiteral)
{
    // Only the first and the last value may be replaced. KNOWN contains the letters, 'NOW' is a
    // quoted text and NOWADAYS merely begins with them; the last NOW touches the closing bracket.
    const QString sql = QStringLiteral(
        "INSERT INTO Logbuch (DatumZeit, KNOWN, Text) VALUES (NOW, 'NOW', NOWADAYS,NOW)");
    const struct
    {
        std::uint8_t kind;
        // The value is the time of the conversion, so a pattern checks its form and not its
        // content.
        const char *pattern;
    } cases[] = {
        {DBKindEmbedded, "'\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}'"},
        {DBKindFirebird, "'\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d'"},
        {DBKindMySQL, "'\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d'"},
        {DBKindOracle,
         "TO_DATE\\('\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d','DD.MM.YYYY HH24:MI:SS'\\)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const QString p = QString::fromLatin1(c.pattern);
        // A single arg call fills both places of %1. The anchors at both ends make the remaining
        // text count as well, so a replacement in the wrong place fails the match.
        const QRegularExpression expected(
            QStringLiteral("^INSERT INTO Logbuch \\(DatumZeit, KNOWN, Text\\) VALUES \\(%1, 'NOW', "
                           "NOWADAYS,%1\\)$")
                .arg(p));
        const QString out = Convert(sql, c.kind);
        EXPECT_TRUE(expected.match(out).hasMatch()) << out.toStdString();
    }
}

TEST(ConvertSQL, TimestampDefaultsAndOtherStatements)
{
    // Day comes before month in the input: '24.12.2020 18:30:05' becomes '2020-12-24 18:30:05'.
    EXPECT_EQ(
        Convert(QStringLiteral("ALTER TABLE T ADD (Z TIMESTAMP DEFAULT '24.12.2020 18:30:05')"),
                DBKindMySQL)
            .toStdString(),
        "ALTER TABLE T ADD Z DATETIME(3) DEFAULT '2020-12-24 18:30:05'");
    // A date without quotes is accepted too and gains them: 01.02.2003 is the first of February,
    // hence '2003-02-01'.
    EXPECT_EQ(
        Convert(QStringLiteral("ALTER TABLE T ADD (Z DATE DEFAULT 01.02.2003)"), DBKindFirebird)
            .toStdString(),
        "ALTER TABLE T ADD Z DATE DEFAULT '2003-02-01'");
    // SELECT, UPDATE and DELETE are only normalised.
    for (const char *sql : {"SELECT NOW, EXTENDED FROM T", "UPDATE T SET A = NOW",
                            "DELETE FROM T WHERE B = 'DATE'"}) {
        SCOPED_TRACE(sql);
        // The inputs hold no surplus blanks, so each has to come back unchanged; NOW and EXTENDED
        // are left alone outside the statements that convert them.
        EXPECT_EQ(Convert(QString::fromLatin1(sql), DBKindMySQL).toStdString(), sql);
    }
}

TEST(ConvertSQL, KeywordsInAnyCaseAlsoBesideTextBeyondAscii)
{
    // The same statement with keywords and types in lower case, once all ASCII and once with a
    // default text of umlauts: both convert alike, the literal kept as written.
    const struct
    {
        const char *why;
        QString literal;
    } cases[] = {
        {"ASCII only", QStringLiteral("'Gruss'")},
        {"umlauts in a literal", QStringLiteral("'Grüße'")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QStringList followUps;
        const QString sql = QStringLiteral("create table T ( A extended, B blob, C varchar(9) "
                                           "default %1, primary key IndexName (A), index "
                                           "IDX_T_B ( B ) )")
                                .arg(c.literal);
        // Replaced parts appear in capitals, such as DOUBLE PRECISION and PRIMARY KEY, while
        // untouched words like create table and varchar keep their lower case.
        EXPECT_EQ(Convert(sql, DBKindMySQL, &followUps).toStdString(),
                  QStringLiteral("create table T ( A DOUBLE PRECISION, B LONGBLOB, C varchar(9) "
                                 "default %1, PRIMARY KEY (A)) DEFAULT CHARACTER SET utf8mb4 "
                                 "COLLATE utf8mb4_bin")
                      .arg(c.literal)
                      .toStdString());
        // CREATE is put in front by the conversion, whereas index is taken over as the statement
        // spelled it, which gives the mixed case.
        EXPECT_EQ(followUps, QStringList{QStringLiteral("CREATE index IDX_T_B ON T ( B)")});
    }
}

// A name counts when it follows the whole word INDEX and a bracket comes next, with or without a
// blank between. Names come back in capitals, idx_t_a as IDX_T_A, and in the order written, unlike
// the follow-up statements of ConvertSQL.
TEST(ConvertSQL, InlineIndexNamesAreTheNamesBeforeAnIndexBracket)
{
    const struct
    {
        const char *why;
        QString statement;
        // An empty list is the expected answer for a statement that declares no index inside a
        // table.
        QStringList names;
    } cases[] = {
        {"plain, unique and covering, any case and spacing",
         QStringLiteral("CREATE TABLE T ( A INTEGER, B INTEGER, Index idx_t_a (A), UNIQUE\n"
                        "INDEX IDX_T_B( B ), Covering Index IDX_T_AB ( A, B ) )"),
         {QStringLiteral("IDX_T_A"), QStringLiteral("IDX_T_B"), QStringLiteral("IDX_T_AB")}},
        {"a separate index statement names its table before the bracket",
         QStringLiteral("Create Index IDX_T_A ON T (A)"),
         {}},
        {"a drop names table and index joined by a dot",
         QStringLiteral("DROP INDEX T.IDX_T_A"),
         {}},
        {"a word that only ends in INDEX",
         QStringLiteral("CREATE TABLE T ( REINDEX (A), A INTEGER )"),
         {}},
        {"the primary key's name is not an index of its own",
         QStringLiteral("CREATE TABLE T ( A INTEGER, PRIMARY KEY IDX_T_PK (A) )"),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(HvbConvertSQL::InlineIndexNames(c.statement), c.names);
    }
}
