// The logbook window's read of 200,000 rows with the in-memory filters of an administrator,
// and the deletion of 10,000 selected rows, on SQLite (main() is StrukturBench's).
#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "fo_Logbuch_logic.h"
#include "tu_Registry.h"
#include "tu_hlib.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

/** A file database whose logbook holds `anzahl` rows of 4 tenants, 8 users and 21 areas. */
struct TLogbuchDatenbank
{
    QTemporaryDir dir;
    THvbConnection connection;

    explicit TLogbuchDatenbank(int anzahl)
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        Exec(findTable(QStringLiteral("LOGBUCH"))->CreateSQL);
        Fuelle(anzahl);
    }

    void Fuelle(int anzahl)
    {
        const double start = EncodeDateTime(2024, 1, 1);
        connection.StartTransaction();
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(QStringLiteral("Insert into LOGBUCH ( DatumZeit, Mandant, Benutzer, Bereich, "
                                "Meldung, Stufe, Akzeptiert, AkzeptVon, AkzeptDatum ) values ( "
                                ":D, :M, :B, :R, :T, :S, 0, '', :Z )"));
        const auto &bereiche = LogbuchBereiche();
        for (int i = 0; i < anzahl; ++i) {
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(start + i / 1440.0);
            q.ParamByName(QStringLiteral("M")).SetAsInteger(1 + i % 4);
            q.ParamByName(QStringLiteral("B")).SetAsString(QStringLiteral("USER%1").arg(i % 8));
            q.ParamByName(QStringLiteral("R"))
                .SetAsString(QString::fromLatin1(bereiche[std::size_t(i % 21)].Code));
            q.ParamByName(QStringLiteral("T")).SetAsString(QStringLiteral("Meldung %1").arg(i));
            q.ParamByName(QStringLiteral("S")).SetAsInteger((i * 7) % 120);
            q.ParamByName(QStringLiteral("Z")).SetAsDateTime(0);
            q.ExecSQL();
        }
        connection.Commit();
    }

    void Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};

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
    for (auto _ : state) {
        state.PauseTiming();
        TLogbuchDatenbank db(100000);
        LogbuchAuswahl a;
        a.Benutzerstufe = 9000;
        a.Zeitraum = {{EncodeDateTime(2024, 1, 1), EncodeDateTime(2024, 1, 1) + 9999 / 1440.0}};
        const LogbuchErgebnis e = readLogbook(&db.connection, a);
        if (e.Zeilen.size() != 10000)
            state.SkipWithError("selection is not 10,000 rows");
        state.ResumeTiming();
        const std::optional<int> geloescht = deleteLogbookRows(&db.connection, e.Zeilen);
        if (geloescht != 10000)
            state.SkipWithError("delete failed");
    }
}
BENCHMARK(BM_Logbuch_Loeschen10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
