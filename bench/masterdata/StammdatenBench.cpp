// The vehicle overview over 10,000 vehicles of a tenant with the organisation structure active
// (the list narrowed by the access lists), and the calibration search over 1,000 archived
// workshop-card files of 3 calibration records each, on SQLite (main() is StrukturBench's).
#include "HvbMain.h"
#include "WorkshopCardFile.h"
#include "access_list.h"
#include "fo_DM_tables.h"
#include "fo_FahrzeugUebersicht_logic.h"
#include "fo_RechercheKalibrierungsdaten_logic.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_Struktur.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct TStammdatenbank
{
    QTemporaryDir dir;
    THvbConnection connection;

    // Creates SATZZAEHLER and then the tables named by the caller, so a benchmark lists just what
    // it needs. The names must be known to findTable, whose result is dereferenced at once.
    explicit TStammdatenbank(const std::vector<const char *> &tabellen)
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        Exec(findTable(QStringLiteral("SATZZAEHLER"))->CreateSQL);
        for (const char *t : tabellen)
            Exec(findTable(QString::fromLatin1(t))->CreateSQL);
    }

    // Binds the values by position, in the order in which ParseParamNames returns the names. The
    // loop ends at the shorter of the two lists, so statements without parameters can leave werte
    // out.
    bool Exec(const QString &sql, const QVariantList &werte = {})
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size() && i < werte.size(); ++i)
            q.ParamByName(namen.at(i)).SetValue(werte.at(i));
        return q.ExecSQL();
    }
};

void BM_FahrzeugUebersicht_MitStruktur(benchmark::State &state)
{
    TStammdatenbank db({"FAHRZEUGE", "BENUTZER", "EINSTELLUNGEN", "SVSTRUKTUR", "SVBENUTZERGRUPPE",
                        "SVMETHODE", "SVMETHODENRELATION", "SVACL"});
    // Needs the tables that the constructor has just made, so it cannot come earlier.
    TObjACL::PruefeMethodenTabelle(&db.connection);
    // Opens one transaction for more than 20,000 inserts, closed by the COMMIT below; otherwise
    // SQLite would commit after each of them.
    db.Exec(QStringLiteral("BEGIN"));
    // The root, 20 sites; the user's group holds the vehicle list right at 10 of the sites.
    db.Exec(QStringLiteral("Insert into SVSTRUKTUR ( ID, Mandant, Ebene, ID_Parent, Bezeichnung "
                           ") values ( 1, 1, 0, -1, 'Firma' )"));
    // The sites get the IDs 2 to 21 below root 1. arg() replaces both places marked %1, so site 2
    // is named S2.
    for (int s = 0; s < 20; ++s)
        db.Exec(QStringLiteral("Insert into SVSTRUKTUR ( ID, Mandant, Ebene, ID_Parent, "
                               "Bezeichnung ) values ( %1, 1, 1, 1, 'S%1' )")
                    .arg(2 + s));
    db.Exec(QStringLiteral("Insert into BENUTZER ( ID, Benutzer, Passwort, Stufe ) values ( 1, "
                           "'U1', '!', 0 )"));
    db.Exec(QStringLiteral("Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe, Bezeichnung ) "
                           "values ( 1, 1, 1, 'G1' )"));
    // Writes one access-list row: the container, then the type and ID of the object placed in it.
    // It serves for group membership, for the rights at a site and for the vehicles of a site.
    const auto acl = [&](int container, int typ, int objekt) {
        db.Exec(QStringLiteral("Insert into SVACL ( ID_Struktur, Objekttyp, ID_Objekt, StammTyp, "
                               "ID_Stamm ) values ( %1, %2, %3, 0, 0 )")
                    .arg(container)
                    .arg(typ)
                    .arg(objekt));
    };
    acl(1, 2, 1); // group 1 has the user as member
    // Grants the group the sites with even IDs: 2, 4 and so on up to 20.
    for (int s = 0; s < 10; ++s)
        acl(2 + s * 2, 1, 1);
    // Methods are numbered from 1. Only those with group 110 and right 10 are linked to the user's
    // group.
    for (int m = 1; m <= TObjACL::AnzahlMethoden(); ++m)
        if (TObjACL::Methode(m).Gruppe == 110 && TObjACL::Methode(m).Recht == 10)
            db.Exec(QStringLiteral("Insert into SVMETHODENRELATION ( ObjektTyp, ID_Objekt, "
                                   "ID_Methode ) values ( 1, 1, %1 )")
                        .arg(TObjACL::Methode(m).Methode));
    for (int f = 1; f <= 10000; ++f) {
        db.Exec(QStringLiteral("Insert into FAHRZEUGE ( ID, Mandant, VIN, RegLand, RegNr, "
                               "Matchcode ) values ( %1, 1, 'VIN%1', 13, 'HH-F %1', 'M%1' )")
                    .arg(f));
        // 2 + f % 20 puts 500 vehicles at each site: vehicle 1 at site 3, vehicle 20 at site 2.
        // Even vehicle numbers fall on the granted sites, which makes 5,000 of the 10,000.
        acl(2 + f % 20, svoFahrzeug, f);
    }
    db.Exec(QStringLiteral("COMMIT"));
    tuEinstellungen e(&db.connection);
    TRecEinstellungenSV sv;
    // Switches the structure on for tenant 1 before the tree is loaded.
    sv.Aktiv = true;
    e.SetSVEinstellungen(1, sv);
    tuStrukturBaum baum(&db.connection);
    baum.LadeStruktur(1);
    // The filter hands the statement to the tree, which rewrites it by the access lists. It holds
    // baum by reference, so baum must outlive it.
    const AccessListFilter filter(
        [&baum](const QString &select, const QString &alias, int typ, int gruppe, int recht) {
            return baum.ReplaceACL(select, alias, typ, 1, gruppe, recht);
        });
    int zeilen = 0;
    for (auto _ : state) {
        THvbQuery q;
        q.SetConnection(&db.connection);
        // Built inside the loop, so the rewriting by the access lists is part of the measured
        // time, along with the query itself.
        q.SetSQL(FahrzeugUebersichtSQL(QString(), 2, false, filter));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(1);
        q.Open();
        zeilen = q.RecordCount();
        benchmark::DoNotOptimize(zeilen);
    }
    state.counters["rows"] = zeilen;
}
BENCHMARK(BM_FahrzeugUebersicht_MitStruktur)->Unit(benchmark::kMillisecond);

void BM_KalibrierungSuche_1000Dateien(benchmark::State &state)
{
    using namespace WorkshopCardFile;
    TStammdatenbank db({"KARTEN", "TAGE", "ARCHIVDATEIEN"});
    const QString archiv = db.dir.filePath(QStringLiteral("archiv"));
    QDir().mkpath(archiv);
    db.Exec(QStringLiteral("BEGIN"));
    // Cards WS1 to WS50, which the 1,000 files share: 20 files to a card.
    for (int k = 1; k <= 50; ++k)
        db.Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                               "Kartennummer, Identnummer) values (%1, 1, 2, 13, 'WS%1', 'WS%1')")
                    .arg(k));
    for (int d = 1; d <= 1000; ++d) {
        std::vector<QByteArray> records;
        for (int r = 0; r < 3; ++r) {
            Calibration c;
            // 13 characters and a four-digit number from 1000 to 1499 make a VIN of 17 characters.
            // File 1 gets the endings 1003, 1004 and 1005; the numbers repeat after 500 records,
            // so the same vehicle turns up in several files.
            c.VIN = QByteArray("WDB1234567890") + QByteArray::number(1000 + (d * 3 + r) % 500);
            // Adds 3600 per file and 1 per record, so no two records carry the same time.
            c.OldTime = Tr(2020, 1, 1) + std::uint32_t(d * 3600 + r);
            records.push_back(Record(c));
        }
        const QString name = QStringLiteral("C_%1.DDD").arg(d);
        QFile f(QDir(archiv).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(File(Identification(), CalibrationEF(records, 88), 88));
        f.close();
        // The archive row names the file and its folder and gives the card as 1 + d % 50: file 50
        // belongs to card 1.
        db.Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, DateiPfad, "
                               "ID_Karte) values (:I, 1, :N, :P, :K)"),
                {d, name, archiv, 1 + d % 50});
        // The day row ties the same card to archive file d, one day later for each file. The date
        // is converted to a QDateTime because Exec binds plain values and would pass a double on
        // as a number.
        db.Exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                               "Datum, ID_ArchivDatei) values (:I, 1, 300, :K, -1, :D, :A)"),
                {d, 1 + d % 50, DateTimeToQDateTime(EncodeDateTime(2020, 1, 1) + d), d});
    }
    db.Exec(QStringLiteral("COMMIT"));
    // Done once before the loop, so it does not count in the time.
    ArchivHooksEinrichten();
    int gefunden = 0;
    for (auto _ : state) {
        // A new search object in each round, so no hits are carried over from the one before.
        KalibrierungSuche suche(&db.connection);
        KalibrierungsFilter filter;
        filter.VIN = QStringLiteral("*12345678901");
        suche.Run(1, 0, filter, AccessListFilter());
        gefunden = suche.Anzahl();
        benchmark::DoNotOptimize(gefunden);
    }
    // The number of hits is reported next to the time, so a change in what is found shows up in
    // the results.
    state.counters["found"] = gefunden;
}
// A fixed number of rounds also spares the library's trial runs, each of which would write the
// 1,000 files again.
BENCHMARK(BM_KalibrierungSuche_1000Dateien)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
