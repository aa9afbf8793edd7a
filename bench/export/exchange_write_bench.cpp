// The exchange file of variant 2 on SQLite: 5,000 chart discs with 8 events each and 200
// archive files with 100 days each (20,000 days), written from the database into a file with
// the records counted per second; and the export flags of those 25,000 rows (discs and days)
// set inside a transaction that is rolled back after each pass, on SQLite and on MariaDB.
#include "HvbMain.h"
#include "TestEngines.h"
#include "exchange_file.h"
#include "fo_DM_tables.h"
#include "tu_hlib.h"
#include "un_ExpAustausch.h"
#include "un_ExpKennzeichen.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

using namespace DrovanaExp;
using namespace TestEngines;

namespace {

// These sizes also fix the IDs: discs get 1 to 5,000 and days 1 to 20,000, and Schluessel builds
// its keys from the same constants.
constexpr int kScheiben = 5000;
constexpr int kEreignisse = 8;
constexpr int kDateien = 200;
constexpr int kTageJeDatei = 100;

// Ends the program on an SQL error, because measuring a half-filled database would give misleading
// numbers.
void Ausfuehren(THvbConnection &v, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(&v);
    q.SetSQL(sql);
    if (!q.ExecSQL())
        qFatal("%s", qPrintable(q.LastErrorText()));
}

/** The tables and rows of the run in a database of the engine. */
struct Bestand
{
    // Declared before the connection, so that on destruction the connection goes first and the
    // database it was opened on after it.
    std::unique_ptr<TTestDatabase> db;
    THvbConnection verbindung;
    // Stays false when the engine is not available or the database cannot be opened. The
    // benchmarks check it before they use the connection.
    bool ok = false;

    explicit Bestand(TEngine engine) : db(std::make_unique<TTestDatabase>(engine))
    {
        if (!db->Available() || !db->CreateAndOpen(verbindung))
            return;
        // The tables are made before the transaction starts, as MariaDB commits implicitly on such
        // statements. The result of findTable is used at once, so a name in this list has to be
        // one it knows.
        for (const char *t : {"SATZZAEHLER", "MANDANT", "KARTEN", "EDITFSDETAILDATEN",
                              "KARTENFAHRERINFO", "FAHRZEUGE", "SBKOPF", "SBEREIGNISSE",
                              "SONSTIGEZEITEN", "TAGE", "ARCHIVDATEIEN", "EDITDIGITALEDATEN"})
            Ausfuehren(verbindung, findTable(QString::fromLatin1(t))->CreateSQL);
        // One transaction around the inserts saves a commit for each of the more than 60,000 rows,
        // which would make the setup very slow on SQLite.
        verbindung.StartTransaction();
        Ausfuehren(verbindung, QStringLiteral("Insert into MANDANT (ID, Mandant, Name) values "
                                              "(1, 1, 'Eins')"));
        const TDateTime tag0 = EncodeDateTime(2024, 1, 1);
        THvbQuery kopf, ereignis, datei, tag;
        for (THvbQuery *q : {&kopf, &ereignis, &datei, &tag})
            q->SetConnection(&verbindung);
        kopf.SetSQL(QStringLiteral("Insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, "
                                   "Datum, Beginn, Ende, Dauer, KMBeginn, KMEnde, Bemerkung1) "
                                   "values (:ID, 1, :K, 1, :D, :B, :E, :Dauer, 1000, 1250, "
                                   "'Tour; Nord')"));
        ereignis.SetSQL(QStringLiteral("Insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, "
                                       "Dauer, Typ, GefKM) values (:ID, :K, :B, :E, :D, :T, 30)"));
        for (int s = 0; s < kScheiben; ++s) {
            // Integer division puts ten discs on one date, and s % 10 + 1 spreads them over cards
            // 1 to 10. Disc 25, for example, falls on 3 January with card 6, and the 5,000 discs
            // cover 500 days.
            const TDateTime d = tag0 + s / 10;
            kopf.ParamByName(QStringLiteral("ID")).SetAsInteger(s + 1);
            kopf.ParamByName(QStringLiteral("K")).SetAsInteger(s % 10 + 1);
            kopf.ParamByName(QStringLiteral("D")).SetAsDateTime(d);
            kopf.ParamByName(QStringLiteral("B")).SetAsDateTime(d + 0.25);
            kopf.ParamByName(QStringLiteral("E")).SetAsDateTime(d + 0.75);
            kopf.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(0.5);
            if (!kopf.ExecSQL())
                qFatal("%s", qPrintable(kopf.LastErrorText()));
            for (int e = 0; e < kEreignisse; ++e) {
                // Gives IDs without gaps or overlaps: the second disc (s = 1) has the events 9 to
                // 16.
                ereignis.ParamByName(QStringLiteral("ID")).SetAsInteger(s * kEreignisse + e + 1);
                ereignis.ParamByName(QStringLiteral("K")).SetAsInteger(s + 1);
                // The eight events split the disc's twelve hours from 06:00 to 18:00 into pieces
                // of 1/16 day, or 90 minutes. Event 1 runs from 07:30 to 09:00, and the last one
                // ends at d + 0.75, just where the disc ends.
                ereignis.ParamByName(QStringLiteral("B")).SetAsDateTime(d + 0.25 + e / 16.0);
                ereignis.ParamByName(QStringLiteral("E")).SetAsDateTime(d + 0.25 + (e + 1) / 16.0);
                ereignis.ParamByName(QStringLiteral("D")).SetAsDateTime(1 / 16.0);
                ereignis.ParamByName(QStringLiteral("T")).SetAsInteger(e % 4);
                if (!ereignis.ExecSQL())
                    qFatal("%s", qPrintable(ereignis.LastErrorText()));
            }
        }
        datei.SetSQL(QStringLiteral("Insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, "
                                    "Dateipfad, Herkunft, ID_Karte) values (:ID, 1, :N, "
                                    "'nirgends', 5, 1)"));
        tag.SetSQL(QStringLiteral("Insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                  "Datum, Beginn, Ende, ID_ArchivDatei) values (:ID, 1, 200, :K, "
                                  "-1, :D, :D2, :E, :A)"));
        for (int a = 0; a < kDateien; ++a) {
            datei.ParamByName(QStringLiteral("ID")).SetAsInteger(a + 1);
            datei.ParamByName(QStringLiteral("N"))
                .SetAsString(QStringLiteral("karte%1.ddd").arg(a));
            if (!datei.ExecSQL())
                qFatal("%s", qPrintable(datei.LastErrorText()));
            for (int t = 0; t < kTageJeDatei; ++t) {
                const TDateTime d = tag0 + t;
                // The days are numbered through across the files: file a = 1 holds the IDs 101 to
                // 200. Schluessel relies on this unbroken run from 1 to 20,000.
                tag.ParamByName(QStringLiteral("ID")).SetAsInteger(a * kTageJeDatei + t + 1);
                tag.ParamByName(QStringLiteral("D")).SetAsDateTime(d);
                tag.ParamByName(QStringLiteral("D2")).SetAsDateTime(d);
                // About nine seconds before midnight, so the end still lies on the same date.
                tag.ParamByName(QStringLiteral("E")).SetAsDateTime(d + 0.9999);
                tag.ParamByName(QStringLiteral("A")).SetAsInteger(a + 1);
                tag.ParamByName(QStringLiteral("K")).SetAsInteger(a + 1);
                if (!tag.ExecSQL())
                    qFatal("%s", qPrintable(tag.LastErrorText()));
            }
        }
        verbindung.Commit();
        ok = true;
    }
};

// Built at the first call and then shared by the writing benchmark and the SQLite run of the flag
// benchmark. Whoever uses it has to leave its rows unchanged, or the other one measures different
// data.
Bestand &SQLiteBestand()
{
    static Bestand b(TEngine::SQLite);
    return b;
}

// The settings for the writer. The export time is fixed rather than read from the clock, so that
// repeated runs work with the same input.
AustauschKontext Kontext(const QString &verzeichnis)
{
    AustauschKontext k;
    k.variante = 2;
    k.umfang = 2;
    k.mandant = 1;
    k.lokaleZeit = false;
    k.auswahl.tenantIndex = 1;
    k.verzeichnis = verzeichnis;
    k.exportZeitpunkt = EncodeDateTime(2024, 5, 3, 10, 0);
    return k;
}

void BM_AustauschdateiSchreiben(benchmark::State &state)
{
    Bestand &b = SQLiteBestand();
    if (!b.ok) {
        state.SkipWithError("the database cannot be made");
        return;
    }
    QTemporaryDir dir;
    std::int64_t saetze = 0;
    for (auto _ : state) {
        ExchangeFileWriter datei;
        datei.Open(dir.filePath(QStringLiteral("digital.txt")), false);
        ExportAustauschSchreiber s(&b.verbindung, datei, Kontext(dir.path()));
        // Closing belongs to the timed work and to the success check, since buffered output may
        // fail to reach the disk only then.
        if (!s.ExportiereDigitaleDaten() || !datei.Close()) {
            state.SkipWithError(s.Fehler().toUtf8().constData());
            return;
        }
        // Summed over the rounds, because the rate counter divides the total by the time of the
        // whole run, here the wall clock time because of UseRealTime.
        saetze += datei.Lines();
        benchmark::DoNotOptimize(s.ExportSchluessel.size());
    }
    state.counters["records/s"] = benchmark::Counter(double(saetze), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AustauschdateiSchreiben)->Unit(benchmark::kMillisecond)->UseRealTime();

// The keys of the flagged rows in the form kind;ID, with 8 for the discs and 10 for the days:
// "8;1" to "8;5000", then "10;1" to "10;20000".
QStringList Schluessel()
{
    QStringList s;
    for (int i = 1; i <= kScheiben; ++i)
        s << QStringLiteral("8;%1").arg(i);
    for (int i = 1; i <= kDateien * kTageJeDatei; ++i)
        s << QStringLiteral("10;%1").arg(i);
    return s;
}

// Sets the flags of the 25,000 rows in one call per pass. SQLite works on the shared database,
// while another engine gets a database of its own that is freed on return. Either one is filled
// before the timed loop begins.
void BM_Kennzeichen(benchmark::State &state, TEngine engine)
{
    std::unique_ptr<Bestand> eigener;
    Bestand *b = nullptr;
    if (engine == TEngine::SQLite)
        b = &SQLiteBestand();
    else {
        eigener = std::make_unique<Bestand>(engine);
        b = eigener.get();
    }
    if (!b->ok) {
        state.SkipWithError("the server is not configured");
        return;
    }
    const QStringList schluessel = Schluessel();
    for (auto _ : state) {
        b->verbindung.StartTransaction();
        QString fehler;
        if (AktualisiereExportkennzeichen(&b->verbindung, 2, true, schluessel, {}, &fehler) !=
            KennzeichenErgebnis::Gesetzt) {
            // Ends the open transaction before leaving, as the shared SQLite database lives on
            // after this function.
            b->verbindung.Rollback();
            state.SkipWithError(fehler.toUtf8().constData());
            return;
        }
        state.PauseTiming();
        // Takes the flags back, so that the next pass again starts from unflagged rows. The
        // rollback itself is not timed.
        b->verbindung.Rollback();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(schluessel.size());
}
// A fixed number of passes keeps the library from repeating this long run to find a count by
// itself.
BENCHMARK_CAPTURE(BM_Kennzeichen, SQLite, TEngine::SQLite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Kennzeichen, MariaDB, TEngine::MariaDB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
