// Costs of the data layer: converting a schema statement, and inserting rows through a table
// class of the schema (record number from the counter row plus the insert) on SQLite, all rows
// inside one open transaction as an import writes them.
#include "HvbConvertSQL.h"
#include "Tu_AbsBasis.h"
#include "fo_DM_tables.h"
#include "tu_ArchivDateien.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_ConvertSQL_CreateTable(benchmark::State &state)
{
    const QString sql = findTable(QStringLiteral("KARTEN"))->CreateSQL;
    for (auto _ : state) {
        QStringList followUps;
        benchmark::DoNotOptimize(ConvertSQL(sql, followUps, std::uint8_t(state.range(0))));
    }
}
BENCHMARK(BM_ConvertSQL_CreateTable)->Arg(1)->Arg(2)->Arg(5);

// One archived-file row per iteration through the table class, its key from the counter row;
// wall-clock time, since the engine's file work is part of the cost.
void BM_TableClassInsertInTransaction(benchmark::State &state)
{
    QTemporaryDir dir;
    THvbConnection connection;
    connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
    connection.CreateDatabase();
    if (!connection.Connect()) {
        state.SkipWithError("database not opened");
        return;
    }
    THvbQuery q;
    q.SetConnection(&connection);
    q.SetSQL(findTable(QStringLiteral("SATZZAEHLER"))->CreateSQL);
    q.ExecSQL();
    tuArchivDateien table(&connection); // creates its table from the schema list
    if (!connection.StartTransaction()) {
        state.SkipWithError("no transaction");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        table.InitSatz();
        table.Rec.Mandant = 1;
        table.Rec.Dateiname = QStringLiteral("M_20240301_1200_D_%1.DDD").arg(++n);
        table.Rec.Dateipfad = QStringLiteral("Archiv/2024/03");
        table.Rec.ArchivDatum = 45352.5;
        table.Rec.ArchivBenutzer = QStringLiteral("BENCH");
        table.InsertSatz();
        if (table.GetFehlercode() != 0 || table.ID != n) {
            state.SkipWithError("insert failed");
            break;
        }
    }
    connection.Commit(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableClassInsertInTransaction)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
