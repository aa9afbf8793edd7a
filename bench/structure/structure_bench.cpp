// An organisation tree of 500 units (a top unit, 20 sites with 24 groups each, minus one) with
// 4,000 vehicles and 1,000 cards assigned: saved into an empty SQLite database in one
// transaction, and loaded from it with the free lists.
#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "un_SVBaum.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Both benchmarks fill a database through TBenchDatenbank and let BaueBaum put a tree together in
// a TSVBaum on its connection. The order is fixed: Laden and LadeFreieObjekte come first, because
// BaueBaum hands out what the free lists hold, and Speichern follows. The save run needs a new
// database for each pass, while the load run saves once and then reads the same rows again and
// again.
constexpr int Fahrzeuge = 4000;
constexpr int Karten = 1000;

struct TBenchDatenbank
{
    // Declared before the connection, so it is destroyed after it: the connection is gone before
    // the directory with its file is removed.
    QTemporaryDir dir;
    THvbConnection connection;

    explicit TBenchDatenbank(int nummer)
    {
        connection.SetDatabase(dir.filePath(QStringLiteral("bench%1.sqlite").arg(nummer)));
        connection.CreateDatabase();
        connection.Connect();
        // Every name here has to be one that findTable knows, as its result is used at once.
        for (const char *t :
             {"SATZZAEHLER", "SVSTRUKTUR", "SVACL", "SVBENUTZERGRUPPE", "FAHRZEUGE", "KARTEN"})
            Exec(findTable(QString::fromLatin1(t))->CreateSQL);
        // One transaction around all 5,000 inserts; otherwise SQLite would commit each of them on
        // its own.
        connection.StartTransaction();
        // arg replaces every %1 in the text, so i = 7 gives ID 7, 'VIN7' and 'K-B 7'. Mandant is 1
        // throughout, the number the benchmarks pass to Laden.
        for (int i = 1; i <= Fahrzeuge; ++i)
            Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                "PublicFahrzeug) VALUES (%1, 1, 'VIN%1', 13, 'K-B %1', 0)")
                     .arg(i));
        for (int i = 1; i <= Karten; ++i)
            Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, PublicKarte) "
                                "VALUES (%1, 1, 1, 13, 'K%1', 'I%1', 'Fahrer%1', 'V', 0)")
                     .arg(i));
        connection.Commit(true);
    }

    void Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};

/** The tree of 500 units, every vehicle and card on one of the 480 lowest units. */
void BaueBaum(TSVBaum &baum)
{
    TObjSVEinheit *oben = baum.createRoot(QStringLiteral("Unternehmen"));
    std::vector<TObjSVEinheit *> blaetter;
    for (int s = 0; s < 20; ++s) {
        TObjSVEinheit *standort = baum.NeueEinheit(oben, QStringLiteral("Standort %1").arg(s));
        // The count includes the root and the 20 sites, so it stops at 479 groups: 19 sites get 24
        // and the last gets 23.
        for (int g = 0; g < 24 && 1 + 20 + int(blaetter.size()) < 500; ++g)
            blaetter.push_back(baum.NeueEinheit(standort, QStringLiteral("Gruppe %1").arg(g)));
    }
    for (int art : {3, 4}) {
        const int anzahl = int(baum.Frei(art).size());
        // Runs from the last index down, so that an entry leaving the free list does not shift
        // those still to be moved. The remainder spreads them evenly: with 479 groups, index 3999
        // goes to group 167.
        for (int i = anzahl - 1; i >= 0; --i)
            baum.Verschiebe(art, blaetter[std::size_t(i) % blaetter.size()], true, {i});
    }
}

void BM_Speichern500Einheiten(benchmark::State &state)
{
    int nummer = 0;
    for (auto _ : state) {
        // Database, free lists and tree are made with the clock stopped; only Speichern is timed.
        state.PauseTiming();
        auto db = std::make_unique<TBenchDatenbank>(++nummer);
        TSVBaum baum(&db->connection);
        QString fehler;
        baum.Laden(1, fehler);
        baum.LadeFreieObjekte(fehler);
        BaueBaum(baum);
        state.ResumeTiming();
        if (!baum.Speichern(QStringLiteral("BENCH"), 46375.5, fehler))
            state.SkipWithError(fehler.toUtf8().constData());
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}
// The pass count is fixed because the untimed preparation far outweighs a short timed part, and
// the library would otherwise repeat it until enough time was measured.
BENCHMARK(BM_Speichern500Einheiten)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Laden500Einheiten(benchmark::State &state)
{
    TBenchDatenbank db(0);
    {
        // The inner block ends this tree's life before the timing, so each pass starts from a new
        // TSVBaum filled from the database.
        TSVBaum baum(&db.connection);
        QString fehler;
        baum.Laden(1, fehler);
        baum.LadeFreieObjekte(fehler);
        BaueBaum(baum);
        if (!baum.Speichern(QStringLiteral("BENCH"), 46375.5, fehler))
            state.SkipWithError(fehler.toUtf8().constData());
    }
    for (auto _ : state) {
        TSVBaum baum(&db.connection);
        QString fehler;
        // The node count catches a load that reports success but brings back an incomplete tree.
        if (!baum.Laden(1, fehler) || !baum.LadeFreieObjekte(fehler) || baum.Knoten().size() != 500)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_Laden500Einheiten)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
