// Rebooking a driver with 1,000 day rows and 100 archive files on SQLite from one tenant into
// the other and back (each run one transaction with the files copied and the sources deleted),
// and the appointment calendar of 1,000 vehicles and 3,000 cards (main() is StrukturBench's).
#include "HvbMain.h"
#include "access_list.h"
#include "fo_AnzeigeTermine_logic.h"
#include "fo_DM_tables.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "un_Umbuchen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Sets up a temporary database, settings file and archive directory, and measures rebooking a
// driver between two tenants and building an appointment calendar. The rebooking moves the same
// card to and fro, so each iteration starts from the state the last one left. The calendar is
// measured twice: from vectors filled in memory, and with vehicles and cards read from SQLite in
// every iteration. The second form reuses the same database struct with almost no rebooking data
// in it.
struct TUmbuchenDatenbank
{
    QTemporaryDir dir;
    THvbConnection connection;
    // Takes the address of the connection in the initialiser list, so it has to be declared after
    // it.
    tuBenutzer benutzer;

    // dateien must be at least 1 as soon as tage is above 0, because it is the divisor that
    // spreads the day rows over the files.
    explicit TUmbuchenDatenbank(int tage, int dateien) : benutzer(&connection)
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
        {
            // The block closes the file, and so writes it out, before its name is handed to
            // SetIniFileName.
            QFile f(ini);
            f.open(QIODevice::WriteOnly);
            f.write(QStringLiteral("[System]\nDBPfad=%1\n").arg(dir.path()).toUtf8());
        }
        SetIniFileName(ini);
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const char *t :
             {"SATZZAEHLER", "MANDANT", "BENUTZER", "KARTEN", "FAHRZEUGE", "TAGE", "TAGEDATEIENREF",
              "ARCHIVDATEIEN", "SONSTIGEZEITEN", "SBKOPF", "WHITELISTAUTOIMPORT", "LOGBUCH"})
            exec(findTable(QString::fromLatin1(t))->CreateSQL);
        for (int m : {1, 2})
            exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name, ArchivVerzeichnis) values "
                                "(%1, %1, 'M%1', 'archiv/m%1')")
                     .arg(m));
        // The driver that gets rebooked; ID and number must match KartenID and Kartennummer in the
        // benchmark.
        exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer) values (7, 1, 1, 1, 'D7', 'D7')"));
        connection.StartTransaction();
        // One row per consecutive day from 1 January 2020. With 100 files, rows 1, 101, 201 and so
        // on refer to file 1, which gives ten rows per file.
        for (int i = 0; i < tage; ++i)
            exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                "Datum, ID_ArchivDatei) values (%1, 1, 300, 7, -1, '%2', %3)")
                     .arg(i + 1)
                     .arg(QDate(2020, 1, 1).addDays(i).toString(Qt::ISODate))
                     .arg(i % dateien + 1));
        QDir().mkpath(dir.filePath(QStringLiteral("archiv/m1")));
        const QByteArray inhalt(30000, 'x');
        // The file name counts from 0 and the ID from 1: C_0.DDD is archive file 1. Row and file
        // on disk must agree in name and directory.
        for (int i = 0; i < dateien; ++i) {
            const QString name = QStringLiteral("C_%1.DDD").arg(i);
            exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                                "ID_Karte, ID_Fahrzeug) values (%1, 1, '%2', 'archiv/m1', 7, -1)")
                     .arg(i + 1)
                     .arg(name));
            // Closed by its destructor at the end of each pass, so the content is on disk before a
            // rebooking copies it.
            QFile f(dir.filePath(QStringLiteral("archiv/m1/") + name));
            f.open(QIODevice::WriteOnly);
            f.write(inhalt);
        }
        connection.Commit();
        // The user is filled in directly in memory; no row is written to BENUTZER.
        benutzer.Rec.Benutzer = QStringLiteral("BENCH");
        benutzer.Rec.Stufe = 9000;
    }

    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        // Ends the program with the database's message, so nothing is measured on half-filled
        // tables.
        if (!q.ExecSQL())
            qFatal("%s", qPrintable(q.LastErrorText()));
    }
};

void BM_UmbuchenFahrer1000Tage100Dateien(benchmark::State &state)
{
    TUmbuchenDatenbank db(1000, 100);
    RebookingSession s;
    s.Connection = &db.connection;
    s.Benutzer = &db.benutzer;
    s.LoginMandant = 1;
    int von = 1;
    for (auto _ : state) {
        DriverRebooking a;
        a.KartenID = 7;
        a.Kartennummer = QStringLiteral("D7");
        a.AktMandant = von;
        // 3 - von swaps the tenants: 1 becomes 2 and 2 becomes 1. LoginMandant stays 1 in both
        // directions.
        a.NeuMandant = 3 - von;
        const RebookingResult r = RebookDriver(s, a);
        // The 100 is the file count given to the constructor above; change both together.
        if (!r.Ok || r.DateienKopiert != 100)
            state.SkipWithError("the rebooking failed");
        von = 3 - von;
    }
}
BENCHMARK(BM_UmbuchenFahrer1000Tage100Dateien)->Unit(benchmark::kMillisecond);

void BM_Terminkalender1000Fahrzeuge3000Karten(benchmark::State &state)
{
    // A fixed day instead of the clock, so each run works on the same dates.
    const double heute = EncodeDateTime(2024, 3, 15);
    std::vector<AppointmentVehicle> fahrzeuge(1000);
    std::vector<AppointmentCard> karten(3000);
    // The different moduli vary the combination of the three dates. The third lies 0 to 199 days
    // ahead, while the range requested below ends after 150, so some dates fall outside it.
    for (int i = 0; i < 1000; ++i)
        fahrzeuge[std::size_t(i)] = {heute - 100 + i % 180, heute - 95 + i % 170, heute + i % 200};
    // The values are assigned by position and must follow the member order of AppointmentCard.
    for (int i = 0; i < 3000; ++i)
        karten[std::size_t(i)] = {1 + i % 2,   heute - 40 + i % 60, 0, heute - 30 + i % 50, 0,
                                  heute - 400, heute + i % 365};
    for (auto _ : state) {
        const AppointmentCalendar k =
            BuildAppointments(fahrzeuge, karten, heute - 60, heute + 150, heute, 90, 28);
        benchmark::DoNotOptimize(k.Zeilen.data());
    }
}
BENCHMARK(BM_Terminkalender1000Fahrzeuge3000Karten)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void BM_Terminkalender1000Fahrzeuge3000KartenSQLite(benchmark::State &state)
{
    // No day rows and one small file, since only the tables and the connection are needed here.
    TUmbuchenDatenbank db(0, 1);
    db.connection.StartTransaction();
    for (int i = 0; i < 1000; ++i)
        db.exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                               "LtzAuslesedatum, NextKalDatum, ArchivFahrzeug, KontrollgeraeteTyp, "
                               "KfzStatus) values (%1, 1, 'V%1', 1, 'R%1', '%2', '%3', 1, 0, 0)")
                    .arg(i + 1)
                    .arg(QDate(2023, 12, 1).addDays(i % 180).toString(Qt::ISODate))
                    .arg(QDate(2024, 3, 1).addDays(i % 200).toString(Qt::ISODate)));
    // IDs run from 100 to 3099 and so stay clear of card 7, which the constructor has already
    // inserted.
    for (int i = 0; i < 3000; ++i)
        db.exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                               "Kartennummer, Identnummer, LtzAuslesedatum_FK, GueltigBis, "
                               "ArchivKarte, PublicKarte) values (%1, 1, %2, 1, 'K%1', 'K%1', "
                               "'%3', '%4', 1, 0)")
                    .arg(i + 100)
                    .arg(1 + i % 2)
                    .arg(QDate(2024, 2, 1).addDays(i % 60).toString(Qt::ISODate))
                    .arg(QDate(2024, 3, 1).addDays(i % 365).toString(Qt::ISODate)));
    db.connection.Commit();
    const double heute = EncodeDateTime(2024, 3, 15);
    const AccessListFilter alle;
    for (auto _ : state) {
        const auto f = ReadAppointmentVehicles(&db.connection, alle, 1);
        const auto k = ReadAppointmentCards(&db.connection, alle, 1);
        // Expects exactly the rows inserted above. Card 7 belongs to tenant 1 too but is not among
        // the 3,000, so changing its columns can upset this count.
        if (f.size() != 1000 || k.size() != 3000)
            state.SkipWithError("rows missing");
        const AppointmentCalendar c =
            BuildAppointments(f, k, heute - 60, heute + 150, heute, 90, 28);
        benchmark::DoNotOptimize(c.Zeilen.data());
    }
}
BENCHMARK(BM_Terminkalender1000Fahrzeuge3000KartenSQLite)->Unit(benchmark::kMillisecond);

} // namespace
