// An exchange file of 100,000 records (50,000 days and 50,000 other times: 100 cards of one
// tenant over 500 days) checked against and imported into a new SQLite database, created and
// brought up to date the way the programs do it (with every index the update steps add).
#include "bench_database.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "import_run.h"
#include "settings_file.h"
#include "tu_Karten.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

constexpr int kKarten = 100;
constexpr int kTage = 500;

struct BenchDatenbank : BenchDatabase
{
    QList<int> karten;

    BenchDatenbank()
    {
        tuKarten k(connection);
        for (int i = 0; i < kKarten; ++i) {
            k.InitSatz();
            tuKarten::InitRecKarten(k.Rec);
            k.Rec.Mandant = 1;
            k.Rec.Kartentyp = 1;
            k.Rec.Kartennummer = QStringLiteral("DF%1").arg(i, 14, 10, QLatin1Char('0'));
            k.InsertSatz();
            karten << k.ID;
        }
    }

    /** The exchange file: per card and day one day record and one other-time record. */
    QString Austauschdatei()
    {
        const QString pfad = dir.filePath(QStringLiteral("export.txt"));
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write("000;DROVANA;\r\n");
        const QString erf = DateTimeToStampStr(EncodeDateTime(2024, 12, 31));
        const QString null = DateTimeToStampStr(0);
        int id = 1;
        for (const int karte : karten) {
            for (int t = 0; t < kTage; ++t) {
                const TDateTime tag = EncodeDateTime(2023, 1, 1) + t;
                const QString von = DateTimeToStampStr(tag);
                const QString bis = DateTimeToStampStr(tag + 86399.0 / 86400);
                f.write(QStringLiteral("140;%1;1;400;%2;-1;%3;%3;%4;0;0;0;-1;%5;x;%6;;%6;;"
                                       "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;\r\n")
                            .arg(id++)
                            .arg(karte)
                            .arg(von, bis, erf, null)
                            .toUtf8());
                f.write(QStringLiteral("120;%1;1;%2;%3;%3;%4;%5;;;%6;x;0;0;0;0;0;0;0;0;0;0;0;0;0;"
                                       "0;0;\r\n")
                            .arg(id++)
                            .arg(karte)
                            .arg(von, bis)
                            .arg(t % 10)
                            .arg(erf)
                            .toUtf8());
            }
        }
        return pfad;
    }
};

TRecImpEinstellungen Einstellungen()
{
    TRecImpEinstellungen e;
    e.Variante = 1;
    return e;
}

void BM_ImportRun_Pruefe(benchmark::State &state)
{
    BenchDatenbank db;
    const QString datei = db.Austauschdatei();
    for (auto _ : state) {
        ImportRun lauf(db.connection, Einstellungen(), 1);
        if (!lauf.Pruefe({datei}))
            state.SkipWithError("check found errors");
    }
    state.SetItemsProcessed(state.iterations() * kKarten * kTage * 2);
}
BENCHMARK(BM_ImportRun_Pruefe)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportRun_Importiere(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BenchDatenbank db;
        const QString datei = db.Austauschdatei();
        ImportRun lauf(db.connection, Einstellungen(), 1);
        state.ResumeTiming();
        if (lauf.Importiere({datei}) != 0)
            state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * kKarten * kTage * 2);
}
BENCHMARK(BM_ImportRun_Importiere)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
