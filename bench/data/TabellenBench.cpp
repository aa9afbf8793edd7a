// Costs of the table classes that every window asks: the rights check (asked for every menu
// action) and a typed settings read, on SQLite.
#include "fo_DM_tables.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Registry.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

/** A SQLite database with the tables the rights and settings need, and one user with rights. */
struct TBenchDatenbank
{
    QTemporaryDir dir;
    THvbConnection connection;
    int benutzer = 0;

    TBenchDatenbank()
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const char *t :
             {"SATZZAEHLER", "BENUTZER", "BENUTZERMANDREF", "MANDANT", "EINSTELLUNGEN",
              "SVBENUTZERGRUPPE", "SVMETHODE", "SVMETHODENRELATION", "SVACL"})
            Exec(findTable(QString::fromLatin1(t))->CreateSQL);
        TObjACL::PruefeMethodenTabelle(&connection);
        tuBenutzer b(&connection);
        b.Rec.Benutzer = QStringLiteral("BENCH");
        b.InsertSatz();
        benutzer = b.ID;
        Exec(QStringLiteral(
            "Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe ) values ( 1, 1, 1 )"));
        Exec(QStringLiteral("Insert into SVACL ( ID_Struktur, Objekttyp, ID_Objekt, StammTyp, "
                            "ID_Stamm ) values ( 1, 2, %1, 0, 0 )")
                 .arg(benutzer));
        // Every second method of the catalogue.
        for (int i = 1; i <= TObjACL::AnzahlMethoden(); i += 2)
            Exec(QStringLiteral("Insert into SVMETHODENRELATION ( ObjektTyp, ID_Objekt, ID_Methode "
                                ") values ( 1, 1, %1 )")
                     .arg(TObjACL::Methode(i).Methode));
    }

    void Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};

void BM_TObjACL_HatRecht(benchmark::State &state)
{
    TBenchDatenbank db;
    tuBenutzer b(&db.connection);
    b.ID = db.benutzer;
    b.ReadSatz();
    TObjACL acl;
    acl.LadeRechte(&b, 1);
    if (!acl.IstGeladen()) {
        state.SkipWithError("no rights loaded");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const TRecBenutzerRechte &m = TObjACL::Methode(1 + (i++ % TObjACL::AnzahlMethoden()));
        // range(0): 0 the exact pair, 1 any right of the group, 2 the right in any group
        const int gruppe = state.range(0) == 2 ? 0 : m.Gruppe;
        const int recht = state.range(0) == 1 ? 0 : m.Recht;
        benchmark::DoNotOptimize(acl.HatRecht(gruppe, recht));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TObjACL_HatRecht)->Arg(0)->Arg(1)->Arg(2);

void BM_tuEinstellungen_GetEinstellungenAllgemein(benchmark::State &state)
{
    TBenchDatenbank db;
    tuEinstellungen e(&db.connection);
    TRecEinstellungenAllgemein a;
    a.Mandant = 1;
    a.Benutzer = QStringLiteral("BENCH");
    e.SetEinstellungenAllgemein(a);
    for (auto _ : state)
        benchmark::DoNotOptimize(e.GetEinstellungenAllgemein(1, QStringLiteral("BENCH")));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_tuEinstellungen_GetEinstellungenAllgemein);

/** One new vehicle row per iteration, each in its own transaction as a single save does it. */
void BM_tuFahrzeuge_InsertSatz(benchmark::State &state)
{
    TBenchDatenbank db;
    db.Exec(findTable(QStringLiteral("FAHRZEUGE"))->CreateSQL);
    tuFahrzeuge f(&db.connection);
    f.InitRecFahrzeuge(f.Rec);
    f.Rec.Mandant = 1;
    f.Rec.VuManuName = QStringLiteral("Bench");
    int n = 0;
    for (auto _ : state) {
        f.Rec.VIN = QStringLiteral("WDB%1").arg(++n, 14, 10, QLatin1Char('0'));
        f.Rec.RegNr = QStringLiteral("B-DR %1").arg(n);
        f.InsertSatz();
        if (f.GetFehlercode() != 0) {
            state.SkipWithError(f.GetFehlertext().toUtf8().constData());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_tuFahrzeuge_InsertSatz);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
