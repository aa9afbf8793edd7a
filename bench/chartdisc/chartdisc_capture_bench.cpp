// Capturing discs: one evaluated disc of 40 activities checked (sums, order, stored overlaps)
// and saved into a database that holds 100,000 discs, and the listing of an import directory
// of 5,000 disc files.

#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "fo_SchaublattImport_logic.h"
#include "fo_Schaublattauswertung_logic.h"
#include "tu_Registry.h"
#include "tu_hlib.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

/** 100,000 stored discs of 100 drivers, one a day each, with IDs above the record counter's. */
bool FillDiscs(THvbConnection &db, const QString &file)
{
    db.SetDatabase(file);
    if (!db.CreateDatabase() || !db.Connect())
        return false;
    const auto exec = [&db](const QString &sql) {
        THvbQuery q;
        q.SetConnection(&db);
        q.SetSQL(sql);
        return q.ExecSQL();
    };
    // The statements come from the program's own table list, so the inserts below must name
    // columns that exist there.
    for (const char *t : {"SATZZAEHLER", "SBKOPF", "SBEREIGNISSE", "TAGE"})
        if (!exec(findTable(QString::fromLatin1(t))->CreateSQL))
            return false;
    db.StartTransaction();
    THvbQuery kopf;
    kopf.SetConnection(&db);
    kopf.SetSQL(QStringLiteral(
        "insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, Dauer, "
        "KMBeginn, KMEnde, GefKM, Team, Satzart) values (:ID, 1, :K, 1, :D, :B, :E, :Dauer, 1000, "
        "1300, 300, 0, 1000)"));
    const double start = EncodeDateTime(2020, 1, 1);
    for (int i = 0; i < 100000; ++i) {
        // Discs 0 to 99 fall on the first day, one per card, and the last hundred on day 999,
        // which is 26 September 2022. The benchmark's own discs start in 2024 and rely on that
        // gap.
        const double beginn = start + i / 100 + 6.0 / 24;
        kopf.ParamByName(QStringLiteral("ID")).SetAsInteger(10000000 + i);
        kopf.ParamByName(QStringLiteral("K")).SetAsInteger(i % 100 + 1);
        kopf.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        kopf.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        kopf.ParamByName(QStringLiteral("E")).SetAsDateTime(beginn + 0.4);
        kopf.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(0.4);
        kopf.ExecSQL();
    }
    return db.Commit();
}

// The stored discs are filled in once; a timed pass then covers the check of the sums, the search
// for overlaps and the save.
void BM_SchaublattPruefenUndSpeichern(benchmark::State &state)
{
    QTemporaryDir dir;
    TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
    THvbConnection db;
    if (!FillDiscs(db, dir.filePath(QStringLiteral("bench.sqlite")))) {
        state.SkipWithError("no database");
        return;
    }
    // Each disc goes to a day after the stored ones, so that it is saved and not refused.
    double tag = EncodeDateTime(2024, 1, 1);
    int gespeichert = 0;
    for (auto _ : state) {
        // Building the disc is preparation and is kept out of the measured time.
        state.PauseTiming();
        TObjSchaublatt disc(1);
        // Card 7 is one of the 100 filled cards, so the overlap search deals with a card that
        // already has 1,000 stored discs.
        disc.Header.ID_Karte = 7;
        disc.Header.ID_Fahrzeug = 1;
        disc.Header.Datum = tag;
        for (int i = 0; i < 40; ++i) {
            TRecSBTaetigkeit t;
            t.Typ = i % 4;
            // Minutes of the day as a fraction of 1440: the first activity begins at minute 240,
            // 04:00, and the last, i = 39, runs from 13:45 to 14:00, without gaps between them.
            t.Beginn = tag + (240 + i * 15) / 1440.0;
            t.Ende = t.Beginn + 15 / 1440.0;
            t.Dauer = t.Ende - t.Beginn;
            disc.AddTaetigkeit(t);
        }
        // Has to follow the last AddTaetigkeit and precede the timed part, which passes
        // Header.Beginn and Header.Ende to the overlap search.
        disc.CalcBeginnEnde();
        disc.Status = 1;
        tag += 1;
        state.ResumeTiming();
        const bool ok = SBAuswertung::CheckSummen(disc, 1).Ok;
        QStringList liste;
        SBAuswertung::SammleUeberschneidungen(&db, 1, 7, disc.Header.Beginn, disc.Header.Ende,
                                              liste);
        // The order matters: the disc is written only when its sums are right and no overlap was
        // collected, and it counts only when the result is 0.
        if (ok && liste.isEmpty() &&
            SBAuswertung::SchreibeSchaublatt(&db, disc, 1, QStringLiteral("BENCH"), false)
                    .Ergebnis == 0)
            ++gespeichert;
    }
    // A refused disc skips work and would make the mean look too good, so one miss fails the whole
    // run.
    if (gespeichert != int(state.iterations()))
        state.SkipWithError("a disc was not saved");
    state.counters["saved"] = gespeichert;
    TRegistryIni::SetFileName(QString());
}
// The count is fixed so that the 100,000 discs are filled in only once; the 200 saved discs take
// one day each.
BENCHMARK(BM_SchaublattPruefenUndSpeichern)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ImportVerzeichnisListen(benchmark::State &state)
{
    QTemporaryDir dir;
    // Even numbers become hvc files and odd ones jpg, 2,500 of each. File 257 is disc 57 of stack
    // 2: SB_000257_0001.jpg.
    for (int i = 0; i < 5000; ++i) {
        // 50 stacks of 100 discs, containers and pictures.
        QFile f(dir.filePath(QStringLiteral("SB_%1%2_0001.%3")
                                 .arg(i / 100, 4, 10, QLatin1Char('0'))
                                 .arg(i % 100, 2, 10, QLatin1Char('0'))
                                 .arg(i % 2 ? QStringLiteral("jpg") : QStringLiteral("hvc"))));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    const QString muster = SBImport::DateiMuster(0, true, 1);
    int zeilen = 0;
    for (auto _ : state) {
        // The directory is read anew in each pass, while the pattern is made once before the loop.
        const SBImport::TImportListe l = SBImport::ListeImportVerzeichnis(dir.path(), muster);
        zeilen = int(l.Zeilen.size());
        benchmark::DoNotOptimize(l);
    }
    state.counters["rows"] = zeilen;
}
BENCHMARK(BM_ImportVerzeichnisListen)->Unit(benchmark::kMillisecond);

} // namespace
