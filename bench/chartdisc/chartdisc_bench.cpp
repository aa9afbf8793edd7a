// One day of the real vehicle-unit sample as a chart disc (the file read and parsed each time),
// and the 24-hour circle and the time bar of the detail view painted with that disc.

#include "C0201C.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "fo_EditSchaublattdaten_logic.h"
#include "fo_SchaublattprotokollFahrer_logic.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "un_SBTypes.h"
#include "un_SchaublattDetailansicht.h"
#include "un_UniEreignis.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

// Both sample benchmarks take this same day, 14 August 2022, so their times describe one disc. The
// initialiser is positional and relies on the field order of TRecDTGDaten.
TRecDTGDaten Beispieltag()
{
    return {8,
            QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("vu-gen1-a.ddd")),
            EncodeDateTime(2022, 8, 14)};
}

void BM_FETagAlsSchaublatt(benchmark::State &state)
{
    const TRecDTGDaten rec = Beispieltag();
    std::size_t taetigkeiten = 0;
    for (auto _ : state) {
        auto sb = GetDTGDateiAsSchaublatt(rec, 0, false);
        if (!sb) {
            // SkipWithError only marks the run as failed; the return is what keeps an empty result
            // from being dereferenced below.
            state.SkipWithError("the sample did not load");
            return;
        }
        taetigkeiten = sb->GetTaetigkeiten().size();
        benchmark::DoNotOptimize(sb);
    }
    state.counters["activities"] = double(taetigkeiten);
}
BENCHMARK(BM_FETagAlsSchaublatt)->Unit(benchmark::kMillisecond);

void BM_KreisUndBalkenMalen(benchmark::State &state)
{
    // Loaded once, ahead of the timed loop, so that reading and parsing the file do not count
    // towards the painting.
    auto sb = GetDTGDateiAsSchaublatt(Beispieltag(), 0, false);
    if (!sb) {
        state.SkipWithError("the sample did not load");
        return;
    }
    TSchaublatt kreis;
    kreis.resize(420, 420);
    kreis.show();
    TZeitStrahl balken;
    TimeBarCore &bar = balken.Bar();
    bar.AddArea(ttbGraph);
    bar.AddArea(ttbFerryTrainScope, 24);
    bar.AddArea(ttbTimeLine, 22);
    bar.AddArea(ttbZoomAndPan, 22);
    bar.AddArea(ttbLegend, 36);
    balken.resize(800, 200);
    balken.show();
    // The loop hands the disc to the circle's core alone; the bar's core is joined to it here,
    // before the first pass. balken is declared after kreis and is therefore destroyed first,
    // while the core it is linked to still exists.
    balken.Core().LinkEventList(kreis.Core());
    // Handles the events queued by showing the two widgets now, so that they do not fall into the
    // first timed pass.
    QApplication::processEvents();
    for (auto _ : state) {
        ShowSchaublattInTimeBar(*sb, &kreis.Core());
        kreis.FitToEvents(0, true);
        // Times are counted in days, so 1.5 / 24 is 90 minutes of margin on either side: a disc
        // from 06:00 to 16:00 is shown from 04:30 to 17:30.
        balken.SetAnzVon(sb->Header.Beginn - 1.5 / 24);
        balken.SetAnzBis(sb->Header.Ende + 1.5 / 24);
        const QImage a = kreis.Render();
        const QImage b = balken.Render();
        benchmark::DoNotOptimize(a.constBits());
        benchmark::DoNotOptimize(b.constBits());
    }
}
BENCHMARK(BM_KreisUndBalkenMalen)->Unit(benchmark::kMillisecond);

/**
 * The data administration's list of 100,000 stored discs of 100 drivers: the headers read with
 * card and vehicle, filed under their sort keys and written into the grid.
 */
void BM_SchaublattVerwaltungListe(benchmark::State &state)
{
    // Declared before the connection, so the folder is removed only after db has been destroyed.
    QTemporaryDir dir;
    TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
    THvbConnection db;
    db.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
    if (!db.CreateDatabase() || !db.Connect()) {
        state.SkipWithError("no database");
        return;
    }
    const auto exec = [&db](const QString &sql) {
        THvbQuery q;
        q.SetConnection(&db);
        q.SetSQL(sql);
        return q.ExecSQL();
    };
    for (const char *t : {"SATZZAEHLER", "KARTEN", "FAHRZEUGE", "SBKOPF"})
        exec(findTable(QString::fromLatin1(t))->CreateSQL);
    exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (1, 1, "
                        "'WDB1', 1, 'B-X 1')"));
    // One transaction spans the cards and all 100,000 headers; otherwise SQLite would commit each
    // insert by itself and the preparation would take far longer.
    db.StartTransaction();
    THvbQuery karte;
    karte.SetConnection(&db);
    karte.SetSQL(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                                "PersonalNr) values (:ID, 1, 1, 1, :N, :N2, :NN, 'Max', :K, :P)"));
    for (int i = 1; i <= 100; ++i) {
        // A "D" and 13 digits give 14 characters: card 7 becomes D0000000000007, with personnel
        // number 1007.
        const QString nummer = QStringLiteral("D%1").arg(i, 13, 10, QLatin1Char('0'));
        karte.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
        karte.ParamByName(QStringLiteral("N")).SetAsString(nummer);
        karte.ParamByName(QStringLiteral("N2")).SetAsString(nummer);
        karte.ParamByName(QStringLiteral("NN")).SetAsString(QStringLiteral("Fahrer%1").arg(i));
        karte.ParamByName(QStringLiteral("K")).SetAsString(QStringLiteral("FAHRER%1,MAX").arg(i));
        karte.ParamByName(QStringLiteral("P")).SetAsString(QString::number(1000 + i));
        karte.ExecSQL();
    }
    THvbQuery kopf;
    kopf.SetConnection(&db);
    kopf.SetSQL(QStringLiteral(
        "insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, Dauer, "
        "KMBeginn, KMEnde, GefKM, Team, Satzart) values (:ID, 1, :K, 1, :D, :B, :E, :Dauer, 1000, "
        "1300, 300, 0, 1000)"));
    const double start = EncodeDateTime(2020, 1, 1);
    for (int i = 0; i < 100000; ++i) {
        // The integer division puts 100 discs on each day, one per card. For i = 250 that is day
        // 2, 3 January 2020 at 06:00, with card 51; the 0.4 days below let it end at 15:36.
        const double beginn = start + i / 100 + 6.0 / 24;
        kopf.ParamByName(QStringLiteral("ID")).SetAsInteger(i + 1);
        kopf.ParamByName(QStringLiteral("K")).SetAsInteger(i % 100 + 1);
        kopf.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        kopf.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        kopf.ParamByName(QStringLiteral("E")).SetAsDateTime(beginn + 0.4);
        kopf.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(0.4);
        kopf.ExecSQL();
    }
    db.Commit();
    DriverProtocolSelection auswahl;
    auswahl.Mandant = 1;
    std::size_t zeilen = 0;
    double lesen = 0, fuellen = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // List and grid are new in each pass, so no rows are carried over from the pass before.
        SBVerwaltung::DiscList liste;
        liste.SetSelection(auswahl);
        THStringGrid grid;
        if (!liste.LeseDaten(&db)) {
            state.SkipWithError("the select failed");
            // Leaves the loop but not the function, so that the registry file name is still reset
            // at the end.
            break;
        }
        // restart() returns the milliseconds since the start and begins again at zero, so the
        // grid's time below excludes the reading.
        lesen += double(timer.restart());
        liste.FuelleGrid(grid);
        fuellen += double(timer.elapsed());
        zeilen = std::size_t(grid.RowCount() - 1);
    }
    state.counters["rows"] = double(zeilen);
    // Where the time goes: the select with the filing, and the grid.
    state.counters["read_ms"] = benchmark::Counter(lesen, benchmark::Counter::kAvgIterations);
    // The sums cover all passes and kAvgIterations divides them: three passes of 400 ms add up to
    // 1200 and are reported as 400.
    state.counters["grid_ms"] = benchmark::Counter(fuellen, benchmark::Counter::kAvgIterations);
    // The name is shared by the whole process, and its folder disappears with dir; a later
    // benchmark must not go on using that path.
    TRegistryIni::SetFileName(QString());
}
// With a fixed count the library does not call the function repeatedly to find one; each call
// would fill the database again.
BENCHMARK(BM_SchaublattVerwaltungListe)->Unit(benchmark::kMillisecond)->Iterations(3);

/**
 * The shift run of 50 drivers over 365 days in memory: ten activities a day filed into the
 * event list, cut into shifts and written into the grid.
 */
void BM_SchichtprotokollLauf(benchmark::State &state)
{
    // Built once outside the timing: 50 * 365 * 10 = 182,500 events, ordered by driver and then by
    // time.
    std::vector<TRecUniEreignis> ereignisse;
    const double start = EncodeDateTime(2024, 1, 1);
    for (int f = 0; f < 50; ++f) {
        for (int t = 0; t < 365; ++t) {
            for (int i = 0; i < 10; ++i) {
                TRecUniEreignis e;
                e.Kartennummer = QStringLiteral("D%1").arg(f, 13, 10, QLatin1Char('0'));
                e.Nachname = QStringLiteral("Fahrer%1").arg(f);
                e.Vorname = QStringLiteral("Max");
                // The ten hours follow each other without a gap from 06:00 to 16:00, which leaves
                // 14 free hours before the driver's next day.
                e.Beginn = start + t + (6 + i) / 24.0;
                e.Ende = e.Beginn + 1.0 / 24;
                e.Dauer = 1.0 / 24;
                e.Typ = i % 4;
                e.Herkunft = Schichtprotokoll::Fahrerkarte;
                // The ten activities of a day share one ID. As t stays below 1000, drivers cannot
                // collide: f = 3 and t = 200 give 3200.
                e.ID = f * 1000 + t;
                e.RegNr = QStringLiteral("D B-X %1").arg(f);
                ereignisse.push_back(e);
            }
        }
    }
    int zeilen = 0;
    for (auto _ : state) {
        Schichtprotokoll::ShiftEvents events;
        for (const TRecUniEreignis &e : ereignisse)
            events.AddEreignis(e, 0);
        THStringGrid grid;
        Schichtprotokoll::ShiftGrid rows(grid);
        rows.InitGrid();
        const Schichtprotokoll::Optionen o;
        // Each shift goes through the callback straight into the grid, so InitGrid has to come
        // first. The lambda holds references to rows and o, which both outlive the call.
        events.BildeSchichten(o, [&](const TObjFahrerTageswert &s) { rows.AddSchichtZeile(s, o); });
        zeilen = rows.Zeilen();
    }
    state.counters["shifts"] = zeilen;
}
BENCHMARK(BM_SchichtprotokollLauf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin in the QApplication constructor, so the variable must be set
    // before it. A value from the environment is kept; otherwise the widgets paint without a
    // display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
