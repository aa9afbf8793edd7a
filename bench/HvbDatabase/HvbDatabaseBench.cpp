// Costs of the data layer: converting a schema statement, and inserting rows through a table
// class of the schema (record number from the counter row plus the insert) on SQLite, in one
// committed transaction per file as archiving writes them.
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

// One transaction per iteration, as archiving one file writes it: begun, the given number of
// archived-file rows inserted through the table class (each key from the counter row), and
// committed to the file; wall-clock time, since the engine's file work is part of the cost.
// 1 row: a file's own record; 290: about as many rows as one archived card download writes.
void BM_TableClassInsertPerFileTransaction(benchmark::State &state)
{
    const int rows = int(state.range(0));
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
    connection.AutoTransaction = false; // the rows belong to the iteration's transaction
    int n = 0;
    for (auto _ : state) {
        if (!connection.StartTransaction()) {
            state.SkipWithError("no transaction");
            break;
        }
        bool ok = true;
        for (int i = 0; i < rows && ok; ++i) {
            table.InitSatz();
            table.Rec.Mandant = 1;
            table.Rec.Dateiname = QStringLiteral("M_20240301_1200_D_%1.DDD").arg(++n);
            table.Rec.Dateipfad = QStringLiteral("Archiv/2024/03");
            table.Rec.ArchivDatum = 45352.5;
            table.Rec.ArchivBenutzer = QStringLiteral("BENCH");
            table.InsertSatz();
            ok = table.GetFehlercode() == 0 && table.ID == n;
        }
        if (!ok || !connection.Commit(true)) {
            state.SkipWithError("insert or commit failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows/transaction"] = rows;
}
BENCHMARK(BM_TableClassInsertPerFileTransaction)
    ->Arg(1)
    ->Arg(290)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
