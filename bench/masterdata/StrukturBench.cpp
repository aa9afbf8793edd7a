// Loading the organisation structure of a tenant at login: 200 units, 50 user groups with 10
// members and 10 rights each, 500 users, on SQLite.
#include "fo_DM_tables.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_Struktur.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds a throwaway SQLite tenant and measures two operations of tuStrukturBaum on it. The
// constructor creates the file, the tables and all rows through the small insert helpers, which
// share the one connection and so need it connected first. Each benchmark constructs its own
// database ahead of its timed loop, so the setup is not part of the result. The first benchmark
// repeats LadeStruktur, the second loads the tree once and repeats only ReplaceACL.
struct TStrukturDatenbank
{
    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, then the directory with the database file.
    QTemporaryDir dir;
    THvbConnection connection;

    TStrukturDatenbank()
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        // findTable's result is dereferenced at once, so each name must be a table it knows.
        for (const char *t : {"SATZZAEHLER", "BENUTZER", "EINSTELLUNGEN", "SVSTRUKTUR",
                              "SVBENUTZERGRUPPE", "SVMETHODE", "SVMETHODENRELATION", "SVACL"})
            Exec(findTable(QString::fromLatin1(t))->CreateSQL);
        TObjACL::PruefeMethodenTabelle(&connection);
        // One transaction holds all 1,800 inserts; SQLite would otherwise commit each of them on
        // its own.
        Exec(QStringLiteral("BEGIN"));
        // Units: the root, 9 sites and 190 cost centres below them.
        Einheit(1, -1);
        for (int s = 0; s < 9; ++s)
            Einheit(2 + s, 1);
        // Gives ids 11 to 200, dealt in turn to sites 2 to 10: units 11 and 20 both hang below
        // site 2.
        for (int k = 0; k < 190; ++k)
            Einheit(11 + k, 2 + k % 9);
        // 500 users in 50 groups of 10; each group has 10 rights of the catalogue.
        for (int u = 1; u <= 500; ++u)
            Exec(QStringLiteral("Insert into BENUTZER ( ID, Benutzer, Passwort, Stufe ) values ( "
                                "%1, 'U%1', '!', 0 )")
                     .arg(u));
        for (int g = 1; g <= 50; ++g) {
            Exec(QStringLiteral("Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe, Bezeichnung "
                                ") values ( %1, 1, %1, 'G%1' )")
                     .arg(g));
            // For type 2 the container is the group id, not a unit. Group 2 gets users 11 to 20,
            // so each user belongs to exactly one group.
            for (int m = 0; m < 10; ++m)
                Acl(g, 2, (g - 1) * 10 + m + 1);
            // The modulo keeps the catalogue number between 1 and AnzahlMethoden().
            for (int r = 0; r < 10; ++r)
                Exec(
                    QStringLiteral("Insert into SVMETHODENRELATION ( ObjektTyp, ID_Objekt, "
                                   "ID_Methode ) values ( 1, %1, %2 )")
                        .arg(g)
                        .arg(
                            TObjACL::Methode(1 + (g + r * 7) % TObjACL::AnzahlMethoden()).Methode));
            // 5 groups at the root, 15 at the sites, 30 at cost centres.
            const int einheit = g <= 5 ? 1 : g <= 20 ? 2 + g % 9 : 11 + (g * 37) % 190;
            // For type 1 the container is a unit and the object the group. Group 6 lands at site
            // 8, group 21 at cost centre 28 (777 % 190 = 17). As 37 and 190 share no factor, the
            // 30 groups get 30 different cost centres.
            Acl(einheit, 1, g);
        }
        Exec(QStringLiteral("COMMIT"));
        tuEinstellungen e(&connection);
        TRecEinstellungenSV sv;
        sv.Aktiv = true;
        e.SetSVEinstellungen(1, sv);
    }

    void Einheit(int id, int parent)
    {
        // A single arg(id) fills both places marked %1, the ID and the label.
        Exec(QStringLiteral("Insert into SVSTRUKTUR ( ID, Mandant, Ebene, ID_Parent, Bezeichnung "
                            ") values ( %1, 1, 0, %2, 'E%1' )")
                 .arg(id)
                 .arg(parent));
    }

    void Acl(int container, int typ, int objekt)
    {
        Exec(QStringLiteral("Insert into SVACL ( ID_Struktur, Objekttyp, ID_Objekt, StammTyp, "
                            "ID_Stamm ) values ( %1, %2, %3, 0, 0 )")
                 .arg(container)
                 .arg(typ)
                 .arg(objekt));
    }

    void Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};

void BM_tuStrukturBaum_LadeStruktur(benchmark::State &state)
{
    TStrukturDatenbank db;
    tuStrukturBaum baum(&db.connection);
    std::size_t rechte = 0;
    for (auto _ : state) {
        baum.LadeStruktur(1);
        benchmark::DoNotOptimize(baum.Wurzel());
    }
    // Counted after the loop, outside the measured time.
    for (const auto &e : baum.Einheiten())
        rechte += e->Rechte.size();
    state.counters["units"] = double(baum.Einheiten().size());
    state.counters["rights_items"] = double(rechte);
}
BENCHMARK(BM_tuStrukturBaum_LadeStruktur)->Unit(benchmark::kMillisecond);

void BM_tuStrukturBaum_ReplaceACL(benchmark::State &state)
{
    TStrukturDatenbank db;
    tuStrukturBaum baum(&db.connection);
    baum.LadeStruktur(1);
    // The statement is only input text for ReplaceACL; the loop does not run it.
    const QString select = QStringLiteral(
        "Select ID from Fahrzeuge {FROMACL} where Mandant = :Mandant {WHEREACL} order by RegNr ");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            baum.ReplaceACL(select, QStringLiteral("FAHRZEUGE"), svoFahrzeug, 3, 110, 10));
}
BENCHMARK(BM_tuStrukturBaum_ReplaceACL)->Unit(benchmark::kMicrosecond);

} // namespace

// Runs every benchmark linked into the program, since each BENCHMARK line registers itself before
// main starts.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
