// The database copy: 100,000 rows (among them 200 chart-disc headers with a picture of 200 KB)
// from SQLite into SQLite, MariaDB and Firebird (the servers of DROVANA_TEST_MYSQL and
// DROVANA_TEST_FIREBIRD), reported as rows per second.
#include "HvbMain.h"
#include "TestEngines.h"
#include "fo_DM_tables.h"
#include "settings_file.h"
#include "un_DatenbankKopie.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace TestEngines;

namespace {

constexpr int Tage = 99800;
constexpr int Bilder = 200;

void Ausfuehren(THvbConnection &v, const QString &sql, const QVariantList &werte = {})
{
    THvbQuery q;
    q.SetConnection(&v);
    q.SetSQL(sql);
    const QStringList namen = THvbQuery::ParseParamNames(sql);
    for (int i = 0; i < werte.size() && i < namen.size(); ++i)
        q.ParamByName(namen.at(i)).SetValue(werte.at(i));
    q.ExecSQL();
}

/** The source: a SQLite file with the days and the chart-disc headers. */
struct TQuelle
{
    TTestDatabase db{TEngine::SQLite};
    THvbConnection verbindung;

    TQuelle()
    {
        db.CreateAndOpen(verbindung);
        for (const char *t : {"SATZZAEHLER", "TAGE", "SBKOPF"})
            Ausfuehren(verbindung, findTable(QString::fromLatin1(t))->CreateSQL);
        const QDateTime t0(QDate(2026, 1, 1), QTime(6, 0));
        verbindung.StartTransaction();
        THvbQuery q;
        q.SetConnection(&verbindung);
        q.SetSQL(QStringLiteral("INSERT INTO TAGE (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Satzart, ErfDatum) VALUES (:ID, 1, :K, 0, :D, 200, :E)"));
        for (int i = 1; i <= Tage; ++i) {
            q.ParamByName(QStringLiteral("ID")).SetValue(i);
            q.ParamByName(QStringLiteral("K")).SetValue(i % 500);
            q.ParamByName(QStringLiteral("D")).SetValue(t0.date().addDays(i / 500));
            q.ParamByName(QStringLiteral("E")).SetValue(t0.addSecs(i));
            q.ExecSQL();
        }
        QByteArray bild(200 * 1024, '\0');
        for (int i = 0; i < bild.size(); ++i)
            bild[i] = char(i * 13);
        q.SetSQL(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Beginn, Bild) VALUES (:ID, 1, :K, 0, :D, :B, :Bild)"));
        for (int i = 1; i <= Bilder; ++i) {
            q.ParamByName(QStringLiteral("ID")).SetValue(i);
            q.ParamByName(QStringLiteral("K")).SetValue(i);
            q.ParamByName(QStringLiteral("D")).SetValue(t0.date());
            q.ParamByName(QStringLiteral("B")).SetValue(t0);
            q.ParamByName(QStringLiteral("Bild")).SetValue(bild);
            q.ExecSQL();
        }
        verbindung.Commit(true);
    }
};

TQuelle &Quelle()
{
    static TQuelle quelle;
    return quelle;
}

void BM_Kopie(benchmark::State &state, TEngine engine)
{
    TTestDatabase ziel(engine);
    if (!ziel.Available()) {
        state.SkipWithError("the server is not configured");
        return;
    }
    THvbConnection verbindung;
    if (!ziel.CreateAndOpen(verbindung)) {
        state.SkipWithError("the target database cannot be made");
        return;
    }
    TQuelle &quelle = Quelle();
    std::int64_t zeilen = 0;
    for (auto _ : state) {
        DatabaseCopy kopie(&quelle.verbindung, &verbindung);
        if (kopie.KopiereTabellen() != DatabaseCopy::Erfolg) {
            state.SkipWithError(kopie.Protokoll().join(QLatin1Char('\n')).toUtf8().constData());
            return;
        }
        zeilen += Tage + Bilder;
    }
    state.counters["rows/s"] = benchmark::Counter(double(zeilen), benchmark::Counter::kIsRate);
    verbindung.Disconnect();
}
BENCHMARK_CAPTURE(BM_Kopie, SQLite, TEngine::SQLite)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Kopie, MariaDB, TEngine::MariaDB)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Kopie, Firebird, TEngine::Firebird)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
