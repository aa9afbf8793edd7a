// The save of one day of other times with 10 entries on SQLite: the day's rows deleted and
// written again with the day row, in one transaction (main() is StrukturBench's).
#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "un_SonstigeZeiten.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A temporary SQLite database with the tables that the save touches. The connection is declared
// after the folder and so ends before the folder is removed.
struct TSonstigeZeitenDatenbank
{
    QTemporaryDir dir;
    THvbConnection connection;

    TSonstigeZeitenDatenbank()
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const QString &t : {QStringLiteral("SATZZAEHLER"), QStringLiteral("SONSTIGEZEITEN"),
                                 QStringLiteral("TAGE"), QStringLiteral("TAGEDATEIENREF")}) {
            THvbQuery q;
            q.SetConnection(&connection);
            q.SetSQL(findTable(t)->CreateSQL);
            q.ExecSQL();
        }
    }
};

void BM_SonstigeZeitenSpeichern10(benchmark::State &state)
{
    TSonstigeZeitenDatenbank db;
    TObjSonstigeZeiten liste(&db.connection);
    // Default time groups, as no settings are loaded here.
    liste.SetGruppen(TRecZeitGruppen());
    liste.Mandant = 1;
    liste.ID_Karte = 7;
    liste.Benutzer = QStringLiteral("BENCH");
    const TDateTime tag = EncodeDateTime(2024, 3, 4);
    // The list and its entries carry the same tenant, card and day; these fields name the day that
    // the save replaces.
    liste.Datum = tag;
    for (int i = 0; i < 10; ++i) {
        TRecSonstigeZeiten rec;
        rec.Mandant = 1;
        rec.ID_Karte = 7;
        rec.Datum = tag;
        // Dates count in days, so an hour is 1 / 24 and a minute 1 / 1440. Entry 0 runs from 6:00
        // to 6:45 and entry 9 from 15:00 to 15:45; the quarter of an hour between them keeps the
        // entries from overlapping.
        rec.Beginn = tag + (6 + i) / 24.0;
        rec.Ende = tag + (6 + i) / 24.0 + 45 / 1440.0;
        rec.Zeitgruppe = i % 10;
        rec.Bemerkung1 = QStringLiteral("Bemerkung %1").arg(i);
        liste.Hinzufuegen(rec);
    }
    // The same ten entries are saved in each round. Only the first save meets an empty day; the
    // later ones replace rows.
    for (auto _ : state) {
        if (!liste.Speichern())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SonstigeZeitenSpeichern10)->Unit(benchmark::kMillisecond);

} // namespace
