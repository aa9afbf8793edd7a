// One refresh of a monitor window with 200 vehicles whose devices have reported 2 million
// positions (10,000 each), a telematics state and 30 stored NMEA days each: the latest position
// and state of every object read again, with news and without, on SQLite and on the MariaDB
// server of DROVANA_TEST_MYSQL; beside them the same refresh with every statement prepared
// again, as an engine that keeps none does it.
#include "HvbMain.h"
#include "TestEngines.h"
#include "fo_DM_tables.h"
#include "un_TrackingQueries.h"

#include <QStringList>

#include <benchmark/benchmark.h>

using namespace TestEngines;

namespace {

constexpr int Objekte = 200;
constexpr int ProGeraet = 10000;
constexpr TDateTime Beginn = 46000.0; // 9 December 2025

bool Ausfuehren(THvbConnection &c, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(sql);
    return q.ExecSQL();
}

/** A time as a literal the way the engine's driver writes a bound time. */
bool g_iso = true;
QString Zeit(TDateTime t)
{
    return QStringLiteral("'") +
           HvbMain::DateTimeToReading(t).toString(g_iso ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                        : QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral("'");
}

/** The tables and rows of the monitor, written in statements of 1,000 rows. */
bool Fuellen(THvbConnection &c)
{
    for (const char *t : {"SATZZAEHLER", "ZUWEISUNGEN", "FAHRZEUGE", "KARTEN", "TMGPSDATEN",
                          "TMDTCDATEN", "GEODATEN"}) {
        const TRecTabellen *e = findTable(QString::fromLatin1(t));
        if (!e || !Ausfuehren(c, e->CreateSQL))
            return false;
    }
    c.StartTransaction();
    for (int i = 1; i <= Objekte; ++i) {
        Ausfuehren(c, QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) "
                                     "VALUES (%1, 1, 1, 'F-TM %1', 'VIN%1')")
                          .arg(i));
        Ausfuehren(c, QStringLiteral("INSERT INTO ZUWEISUNGEN (ID, Mandant, Bereich, Bezeichnung, "
                                     "ID_Stammsatz, ID_Geraet, DatumAb, DatumBis) VALUES (%1, 1, "
                                     "0, 'Z %1', %1, %1, %2, %3)")
                          .arg(i)
                          .arg(Zeit(Beginn - 10), Zeit(Beginn + 100)));
        Ausfuehren(c, QStringLiteral("INSERT INTO TMDTCDATEN (ID, ID_Geraete, Datum, dtcGeschw, "
                                     "dtcGeschwDa, dtcKNrFahrer1, dtcKNrFahrer1Da) VALUES (%1, %1, "
                                     "%2, 50, 1, 'X', 0)")
                          .arg(i)
                          .arg(Zeit(Beginn + 5)));
    }
    // Thirty stored NMEA days of each device before its telematics rows began.
    for (int g = 1; g <= Objekte; ++g) {
        QStringList tage;
        for (int d = 0; d < 30; ++d)
            tage << QStringLiteral("(%1,%2,500,%3,%4,1)")
                        .arg((g - 1) * 30 + d + 1)
                        .arg(g)
                        .arg(Zeit(Beginn - 30 + d), Zeit(Beginn - 30 + d + 0.99));
        if (!Ausfuehren(c, QStringLiteral("INSERT INTO GEODATEN (ID, ID_Source, Satzart, "
                                          "StartDateTime, EndDateTime, RecordCount) VALUES ") +
                               tage.join(QLatin1Char(','))))
            return false;
    }
    QStringList werte;
    const auto schreiben = [&] {
        const bool ok =
            Ausfuehren(c, QStringLiteral("INSERT INTO TMGPSDATEN (ID, ID_Geraete, Datum, "
                                         "gpsLat, gpsLng, gpsAlt, gpsDatum, gpsGeschw, "
                                         "gpsRC) VALUES ") +
                              werte.join(QLatin1Char(',')));
        werte.clear();
        return ok;
    };
    for (int g = 1; g <= Objekte; ++g)
        for (int k = 0; k < ProGeraet; ++k) {
            const TDateTime t = Beginn + k / 1440.0;
            werte << QStringLiteral("(%5,%1,%2,%3,%4,100,%2,60,1)")
                         .arg(g)
                         .arg(Zeit(t))
                         .arg(50.0 + k * 1e-4, 0, 'f', 6)
                         .arg(8.0 + g * 1e-3, 0, 'f', 6)
                         .arg((g - 1) * ProGeraet + k + 1);
            if (werte.size() == 1000 && !schreiben())
                return false;
        }
    if (!werte.isEmpty() && !schreiben())
        return false;
    return c.Commit(true);
}

/**
 * One refresh of all objects: with news, every object has a newer position and state (the
 * detail rows are read too); without, nothing changed since the last refresh (the stored NMEA
 * days are asked instead). With `afresh` the connection forgets its prepared statements before
 * each refresh, so that the engine prepares every statement again: what keeping them saves.
 */
void BM_Refresh(benchmark::State &state, TEngine engine, bool news, bool afresh = false)
{
    TTestDatabase db(engine);
    if (!db.Available()) {
        state.SkipWithError("the server is not configured");
        return;
    }
    THvbConnection c;
    g_iso = engine == TEngine::SQLite;
    if (!db.CreateAndOpen(c) || !Fuellen(c)) {
        state.SkipWithError("the database cannot be made");
        return;
    }
    TrackingQueries abfragen(&c, 1);
    std::vector<TMonitorData> zeilen(Objekte);
    for (int i = 0; i < Objekte; ++i) {
        zeilen[std::size_t(i)].Zuweisung = i + 1;
        if (!abfragen.LoadAssignment(zeilen[std::size_t(i)])) {
            state.SkipWithError(abfragen.LastError().toUtf8().constData());
            return;
        }
    }
    std::vector<TMonitorData *> alle;
    for (TMonitorData &z : zeilen)
        alle.push_back(&z);
    if (!news && !abfragen.ReadPositions(alle, Beginn + 8)) {
        state.SkipWithError(abfragen.LastError().toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        if (news)
            for (TMonitorData &z : zeilen) {
                z.PositionTime = 0;
                z.State = T_TMDTCDatenRec();
            }
        if (afresh)
            c.ForgetPreparedQueries();
        if (!abfragen.ReadPositions(alle, Beginn + 8)) {
            state.SkipWithError(abfragen.LastError().toUtf8().constData());
            return;
        }
    }
    if (!zeilen.front().Found || zeilen.front().PositionTime <= 0 ||
        zeilen.back().State.dtcGeschw != 50)
        state.SkipWithError("the refresh found no position");
    state.counters["objects"] = Objekte;
}
BENCHMARK_CAPTURE(BM_Refresh, SQLite, TEngine::SQLite, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Refresh, SQLiteUnchanged, TEngine::SQLite, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Refresh, MariaDB, TEngine::MariaDB, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Refresh, MariaDBUnchanged, TEngine::MariaDB, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Refresh, MariaDBPreparedAfresh, TEngine::MariaDB, true, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Refresh, SQLitePreparedAfresh, TEngine::SQLite, true, true)
    ->Unit(benchmark::kMillisecond);

} // namespace
