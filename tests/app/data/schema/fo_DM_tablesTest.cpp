/*
 * Runs the create statement of each entry in Tabellen and KlassenTabellen on a new test database,
 * once per engine, then looks for the names from Tabellen in the table list the connection
 * reports.
 */
#include "fo_DM_tables.h"
#include "TestEngines.h"

#include <QSqlRecord>

using namespace TestEngines;

namespace {
class SchemaEngine : public ::testing::TestWithParam<TEngine>
{
};
} // namespace

TEST_P(SchemaEngine, EveryTableOfTheSchemaIsCreated)
{
    TTestDatabase db(GetParam());
    DROVANA_REQUIRE_ENGINE(db);
    THvbConnection connection;
    ASSERT_TRUE(db.CreateAndOpen(connection)) << connection.LastErrorText().toStdString();
    // The loop goes over pointers to the first elements, so the length is lost and has to be
    // picked again by comparing addresses.
    for (const auto *list : {&Tabellen[0], &KlassenTabellen[0]}) {
        const std::size_t count = list == &Tabellen[0] ? Tabellen.size() : KlassenTabellen.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TRecTabellen &t = list[i];
            SCOPED_TRACE(t.Tabelle.toStdString());
            THvbQuery q;
            q.SetConnection(&connection);
            q.SetSQL(t.CreateSQL);
            EXPECT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString() << "\n"
                                     << q.SQLText().toStdString();
        }
    }
    const QStringList names = connection.GetTableNames();
    for (const TRecTabellen &t : Tabellen)
        EXPECT_TRUE(names.contains(t.Tabelle)) << t.Tabelle.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllEngines, SchemaEngine, AllEngines, PrintEngine);
