// Costs of the data layer: converting a schema statement, and inserting rows through a table
// class (record number from the counter row plus the insert, in one transaction) on SQLite.
#include "HvbConvertSQL.h"
#include "Tu_AbsBasis.h"
#include "fo_DM_tables.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_ConvertSQL_CreateTable(benchmark::State &state)
{
    const QString sql = FindeTabelle(QStringLiteral("KARTEN"))->CreateSQL;
    for (auto _ : state) {
        QStringList followUps;
        benchmark::DoNotOptimize(ConvertSQL(sql, followUps, std::uint8_t(state.range(0))));
    }
}
BENCHMARK(BM_ConvertSQL_CreateTable)->Arg(1)->Arg(2)->Arg(5);

class tuBench : public TuAbsFBasis
{
public:
    explicit tuBench(THvbConnection *c)
    {
        SetConnection(c);
        Initialize();
    }
    QString Name;
    QString GetTabellenname() const override { return QStringLiteral("BENCH"); }
    QString GetCreateSQL() override
    {
        return QStringLiteral("CREATE TABLE BENCH ( ID INTEGER NOT NULL, Name VARCHAR(30), PRIMARY "
                              "KEY IndexName (ID))");
    }
    QString GetInsertSQL() override
    {
        return QStringLiteral("INSERT INTO BENCH ( ID, Name ) VALUES ( :ID, :Name )");
    }
    void SetSatz(THvbQuery &q) override { q.ParamByName(QStringLiteral("Name")).SetAsString(Name); }
};

void BM_TuAbsFBasis_InsertSQLite(benchmark::State &state)
{
    QTemporaryDir dir;
    THvbConnection connection;
    connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
    connection.CreateDatabase();
    connection.Connect();
    THvbQuery q;
    q.SetConnection(&connection);
    q.SetSQL(FindeTabelle(QStringLiteral("SATZZAEHLER"))->CreateSQL);
    q.ExecSQL();
    tuBench table(&connection);
    int n = 0;
    for (auto _ : state) {
        table.Name = QString::number(++n);
        table.InsertSatz();
        if (table.GetFehlercode() != 0)
            state.SkipWithError("insert failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TuAbsFBasis_InsertSQLite);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
