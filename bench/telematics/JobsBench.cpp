// The job list of a device with 1,000 jobs fetched from a telematics service on loopback
// (EnumJobs) and compared with the device's 1,000 rows in a new embedded database.
#include "TelematikTestDienst.h"
#include "bench_database.h"
#include "tu_Einstellungen.h"
#include "upGeraeteJobs.h"

#include <benchmark/benchmark.h>

namespace {

// Builds each job once as a record and gives it to both sides, as a job at the loopback service
// and as a row in the table, so that the comparison has nothing to change. All of this is done
// before the loop. Each pass then fetches the list with LadeAuftragsliste and compares it with
// Abgleich, in that order. A pass that finds a difference ends the run, since the timing is meant
// for equal lists only.
void EnumJobsAndCompareThousandJobs(benchmark::State &state)
{
    BenchDatabase db;
    TelematikTestDienst dienst;
    TRecEinstellungenTM tm;
    tm.Host = QStringLiteral("127.0.0.1");
    tm.Port = dienst.Port();
    tuEinstellungen(db.connection).SetTMServer(0, tm);
    TGeraeteJobLogik logik(db.connection);
    logik.Benutzer = QStringLiteral("BENCH");
    logik.SetGeraet(1, QStringLiteral("BOX-1"), GetGeraetetypIndex(410));
    db.connection->StartTransaction();
    for (int i = 1; i <= 1000; ++i) {
        TRecGeraeteJobs s;
        s.JOBID = i;
        s.AKTIV = 1;
        s.ZEITRAUM = JobModeText(i % 32);
        s.JOBSTATUS = QStringLiteral("HOLD");
        s.ZEITPUNKT1_CHECK = 1;
        // A fraction of a day in whole minutes: i = 720 gives 0.5, and the last job, 1000, about
        // 0.694.
        s.ZEITPUNKT1 = (i % 1440) / 1440.0;
        s.DIENST = 1;
        s.AKTIVITAETEN = 1;
        s.A_VONDATUM = EncodeDateTime(2026, 1, 1);
        s.AKTLTZTAGE = 1;
        s.A_TAGE = 7;
        THSvcRemoteJobInfoClass job;
        AuftragAusSatz(s, job);
        dienst.Lege(QStringLiteral("BOX-1"), job);
        // Set after the job was made from the record; it ties the row to device 1, the one chosen
        // in SetGeraet.
        s.ID_GERAETE = 1;
        logik.Tabelle().InitSatz();
        logik.Tabelle().Rec = s;
        logik.Tabelle().InsertSatz();
    }
    db.connection->Commit();
    for (auto _ : state) {
        if (!logik.Dienst.LadeAuftragsliste() || logik.Dienst.DienstAnzahl != 1000) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("EnumJobs failed");
            break;
        }
        const TAbgleichErgebnis e = logik.Abgleich();
        if (e.Modifiziert != 0 || e.Uebernommen != 0) {
            state.SkipWithError("the rows should compare equal");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(EnumJobsAndCompareThousandJobs)->Unit(benchmark::kMillisecond);

} // namespace
