// The logbook window's read of 200,000 rows with the in-memory filters of an administrator,
// and the deletion of 10,000 selected rows, on SQLite (main() is StrukturBench's).
#include "logbook_database.h"

#include <benchmark/benchmark.h>

namespace {

// A selection with areas and levels set, so the in-memory filters have work to do. The read below
// expects the full 200,000 rows, so these filters must let the whole fixture through.
LogbuchAuswahl Administrator()
{
    LogbuchAuswahl a;
    a.Benutzerstufe = 9000;
    a.Login = QStringLiteral("ADMIN");
    a.AktuellerMandant = 1;
    a.Bereiche = QStringList{QStringLiteral("LOGIN"), QStringLiteral("DBREORG")};
    a.Stufen = QList<int>{0, 1, 3};
    return a;
}

void BM_Logbuch_Lesen200000(benchmark::State &state)
{
    TLogbuchDatenbank db(200000);
    for (auto _ : state) {
        const LogbuchErgebnis e = readLogbook(&db.connection, Administrator());
        if (!e.Ok || e.Anzahl != 200000)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(e.Zeilen.size());
    }
}
BENCHMARK(BM_Logbuch_Lesen200000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Logbuch_Loeschen10000(benchmark::State &state)
{
    // The rows are gone after a round, so a new database of 100,000 rows is filled each time with
    // the clock stopped.
    for (auto _ : state) {
        state.PauseTiming();
        TLogbuchDatenbank db(100000);
        LogbuchAuswahl a;
        a.Benutzerstufe = 9000;
        // TDateTime counts in days, so 9999 / 1440.0 is 9,999 minutes. With a row per minute and
        // both ends included that makes 10,000 rows, which is checked before the clock starts.
        a.Zeitraum = {{EncodeDateTime(2024, 1, 1), EncodeDateTime(2024, 1, 1) + 9999 / 1440.0}};
        const LogbuchErgebnis e = readLogbook(&db.connection, a);
        if (e.Zeilen.size() != 10000)
            state.SkipWithError("selection is not 10,000 rows");
        state.ResumeTiming();
        const std::optional<int> geloescht = deleteLogbookRows(&db.connection, e.Zeilen);
        // An empty optional also compares unequal to 10000, so a failed delete and a wrong count
        // end in the same message.
        if (geloescht != 10000)
            state.SkipWithError("delete failed");
    }
}
BENCHMARK(BM_Logbuch_Loeschen10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
