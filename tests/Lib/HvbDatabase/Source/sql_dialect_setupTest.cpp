// What each engine's setup answers claim is checked against the engine itself.

#include "sql_dialect_setup.h"

#include "HvbMain.h"
#include "TestEngines.h"
#include "sql_dialect.h"

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

class DialectSetupEngine : public TEngineTest
{
protected:
    void SetUp() override { OpenDatabase(); }
};

} // namespace

// Firebird has no list of rows after VALUES (its INSERT takes one row or a select), SQLite and
// MariaDB take one ("VALUES (1), (2)"): rows several to a statement go as a union there.
TEST_P(DialectSetupEngine, TakesAListOfRowsUnlessItInsertsAUnion)
{
    const SqlDialect &dialect = m_connection.dialect();
    ASSERT_TRUE(Exec(
        QStringLiteral("CREATE TABLE Zeilen ( ID INTEGER NOT NULL, PRIMARY KEY IndexName (ID))")))
        << m_lastError.toStdString();
    const bool list = Exec(QStringLiteral("INSERT INTO Zeilen ( ID ) VALUES ( 1 ), ( 2 )"));
    EXPECT_EQ(list, !DialectSetup::insertsRowsAsUnion(dialect)) << m_lastError.toStdString();
    if (list)
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM Zeilen")), QStringLiteral("2"));
}

// A step of a schema update runs in a transaction only where a rollback takes the new table
// with it; MariaDB commits before a CREATE TABLE (implicit commit), so its steps may not.
TEST_P(DialectSetupEngine, RunsUpdateStepsInATransactionOnlyWhereARollbackUndoesThem)
{
    const bool inTransaction = DialectSetup::updateStepsInTransaction(m_connection.dialect());
    ASSERT_TRUE(m_connection.StartTransaction());
    ASSERT_TRUE(Exec(
        QStringLiteral("CREATE TABLE Schritt ( ID INTEGER NOT NULL, PRIMARY KEY IndexName (ID))")))
        << m_lastError.toStdString();
    m_connection.Rollback();
    const bool kept =
        m_connection.GetTableNames().contains(QStringLiteral("Schritt"), Qt::CaseInsensitive);
    EXPECT_FALSE(inTransaction && kept);
    if (GetParam() == TEngine::MariaDB)
        EXPECT_TRUE(kept);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, DialectSetupEngine, AllEngines, PrintEngine);

TEST(DialectSetup, OffersTheSuitesKindsWithTheEmbeddedOneFirst)
{
    const std::vector<std::uint8_t> kinds = DialectSetup::offeredKinds();
    ASSERT_FALSE(kinds.empty());
    EXPECT_TRUE(SqlDialect::forKind(kinds.front()).has(SqlDialect::Capability::Embedded));
    for (std::uint8_t kind : kinds)
        EXPECT_TRUE(DialectSetup::isOffered(kind));
    EXPECT_FALSE(DialectSetup::isOffered(0));
    EXPECT_FALSE(DialectSetup::isOffered(7));
}
