// From a tag's UID to the written check row and the updated card: the driver looked up among
// 1,000 cards, the row keyed from the record counter and the card's dates, in one transaction,
// on SQLite (the mode that accepts as soon as the tag is read).
#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "un_FSKontrolle.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct TBenchDatenbank
{
    QTemporaryDir dir;
    THvbConnection connection;

    TBenchDatenbank()
    {
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const char *t : {"SATZZAEHLER", "KARTEN", "EDITFSSICHTKONTROLLE"})
            Exec(findTable(QString::fromLatin1(t))->CreateSQL);
        connection.StartTransaction();
        for (int i = 1; i <= 1000; ++i)
            Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, FSSKRFID, "
                                "FSSKTage, PublicKarte) VALUES (%1, 1, 1, 1, 'K%1', 'I%1', "
                                "'Fahrer%1', 'Vorname', '%2', 90, 0)")
                     .arg(i)
                     .arg(Uid(i)));
        connection.Commit(true);
    }

    static QString Uid(int i) { return QStringLiteral("04%1").arg(i, 12, 16, QLatin1Char('0')); }

    void Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};

void BM_TagZuZeileUndKarte(benchmark::State &state)
{
    TBenchDatenbank db;
    InspectionFlow flow;
    flow.Connection = &db.connection;
    flow.Mandant = 1;
    flow.Benutzer = QStringLiteral("BENCH");
    flow.Station = QStringLiteral("PFORTE");
    flow.Einstellungen.RFIDZuordnung = ZuordnungSofort;
    flow.OnFehlerDialog = [&state](const QString &text) {
        state.SkipWithError(text.toUtf8().constData());
    };
    int i = 0;
    for (auto _ : state) {
        flow.LeserAktualisieren(TBenchDatenbank::Uid(i % 1000 + 1), true);
        if (!flow.Erfasst()) {
            state.SkipWithError("the check was not recorded");
            return;
        }
        state.PauseTiming();
        flow.LeserAktualisieren(QString(), true); // the tag is taken away
        state.ResumeTiming();
        ++i;
    }
    state.counters["checks"] = double(i);
}
BENCHMARK(BM_TagZuZeileUndKarte)->Unit(benchmark::kMillisecond);

} // namespace
