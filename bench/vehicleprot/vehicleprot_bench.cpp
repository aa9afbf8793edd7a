// The vehicle protocols' reading: the speed runs of 100 archived vehicle-unit downloads (the
// checked-in sample, one copy per vehicle) from a SQLite database, each download re-parsed,
// its detailed speed filtered and merged into runs with the driver of the driver slot.

#include "HvbMain.h"
#include "TestSupport.h"
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug_logic.h"
#include "fo_DM_tables.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "vehicleprot_bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives for the whole program
}

constexpr int kDownloads = 100;

/** 100 vehicles, each with its own copy of the sample download and one day row naming it. */
struct SpeedDatabase
{
    QTemporaryDir dir;
    THvbConnection connection;

    SpeedDatabase()
    {
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const char *t : {"SATZZAEHLER", "FAHRZEUGE", "TAGE", "ARCHIVDATEIEN"})
            exec(findTable(QString::fromLatin1(t))->CreateSQL);
        QFile probe(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")));
        probe.open(QIODevice::ReadOnly);
        const QByteArray sample = probe.readAll();
        exec(QStringLiteral("begin"));
        for (int v = 1; v <= kDownloads; ++v) {
            const QString name = QStringLiteral("fe%1.ddd").arg(v);
            QFile datei(dir.filePath(name));
            datei.open(QIODevice::WriteOnly);
            datei.write(sample);
            datei.close();
            exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values "
                                "(%1, 1, 'VIN%1', 13, 'B-%1')")
                     .arg(v));
            exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad) "
                                "values (%1, 1, '%2', '%3')")
                     .arg(v)
                     .arg(name, dir.path()));
            exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Fahrzeug, "
                                "ID_Archivdatei, Datum) values (%1, 1, 100, %1, %1, "
                                "'2022-09-04')")
                     .arg(v));
        }
        exec(QStringLiteral("commit"));
    }

    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};

/** Argument: the speed threshold (90 the default, 1 takes nearly every segment). */
void BM_SpeedRunsOfArchivedDownloads(benchmark::State &state)
{
    ensureApplication();
    static SpeedDatabase db;
    VehicleSpeedSelection auswahl;
    auswahl.KMHAb = int(state.range(0));
    std::size_t laeufe = 0;
    for (auto _ : state) {
        VehicleSpeedRuns runs;
        runs.SetSelection(auswahl);
        runs.LeseDaten(&db.connection);
        laeufe = runs.Laeufe().size();
    }
    state.counters["downloads"] = kDownloads;
    state.counters["runs"] = double(laeufe);
}
BENCHMARK(BM_SpeedRunsOfArchivedDownloads)
    ->Arg(90)
    ->Arg(1)
    ->Arg(999)
    ->Unit(benchmark::kMillisecond);

} // namespace
