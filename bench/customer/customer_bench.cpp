// The expense protocol on a month of 100 drivers: reading their archived card files from disk
// through a SQLite database, cutting the events into day values with the holiday lookup and
// writing the grid rows; then the payroll workbook of those rows.

#include "ActivityCardFile.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "customer_protocol.h"
#include "fo_DM_tables.h"
#include "fo_DatenExportBrackwell_logic.h"
#include "fo_TagesprotokollFahrerBrackwell_logic.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Evaluates one month of archived driver cards and writes the result as a workbook, against a
// temporary SQLite database. MonatsDatenbank writes the card files and their rows once, and
// datenbank() shares that one instance. auswerten() reads the days with DriverDayProtocol and lets
// BrackwellProtocol turn them into grid rows; the first benchmark repeats this whole path, while
// the second does it once and times just the workbook. Both call ensureApplication() first, which
// leaves an existing application alone and uses static arguments because Qt keeps referring to
// them.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "customer_bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives for the whole program
}

constexpr int kFahrer = 100;

/** March 2026: a night drive into each day, the day's shift, a late drive to midnight. */
std::vector<ActivityCardFile::Day> monat()
{
    std::vector<ActivityCardFile::Day> tage;
    // Each pair is a minute of the day and the activity that starts there and lasts until the next
    // pair: {300, 3} followed by {540, 2} is driving from 05:00 to 09:00. The last pair runs to
    // midnight and meets the first of the next day, so the drive from 21:30 to 01:00 crosses the
    // date.
    for (int d = 1; d <= 31; ++d)
        tage.push_back({QDate(2026, 3, d),
                        {{0, 3},
                         {60, 0},
                         {300, 3},
                         {540, 2},
                         {600, 3},
                         {780, 0},
                         {825, 3},
                         {1020, 2},
                         {1080, 1},
                         {1140, 0},
                         {1290, 3}}});
    return tage;
}

/** 100 cards with their card files on disk, one day row each day, a region with holidays. */
struct MonatsDatenbank
{
    // Declared before the connection and so destroyed after it: the directory with the database
    // file outlasts the connection.
    QTemporaryDir dir;
    THvbConnection connection;

    MonatsDatenbank()
    {
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        // Each name must be known to findTable(), as its result is dereferenced at once.
        for (const char *t : {"SATZZAEHLER", "KARTEN", "TAGE", "ARCHIVDATEIEN", "SONSTIGEZEITEN",
                              "REGION", "REGIONFEIERTAGE"})
            exec(findTable(QString::fromLatin1(t))->CreateSQL);
        // One transaction around all inserts. Otherwise SQLite would commit each of the more than
        // 3,000 statements separately, which makes the setup much slower.
        exec(QStringLiteral("begin"));
        // 19 March lies inside the month of monat(), so the holiday lookup has a date to find.
        exec(QStringLiteral("insert into REGIONFEIERTAGE (ID, ID_Region, Jahr, Monat, Tag, Aktiv) "
                            "values (1, 1, 0, 3, 19, 1)"));
        const auto tage = monat();
        int id = 1;
        for (int f = 1; f <= kFahrer; ++f) {
            // Padded to twelve digits: driver 7 gets DF000000000007.
            const QString nummer = QStringLiteral("DF%1").arg(f, 12, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("k%1.ddd").arg(f);
            QFile datei(dir.filePath(name));
            datei.open(QIODevice::WriteOnly);
            datei.write(ActivityCardFile::CardFile(tage, nummer.toLatin1()));
            datei.close();
            // arg() replaces all occurrences of the lowest placeholder, so f fills the ID, both
            // names and the PersonalNr, and the number fills Kartennummer and Identnummer. The ID
            // f also links the card to its archive file and its days.
            exec(QStringLiteral("insert into Karten (ID, Mandant, Kartentyp, Kartennummer, "
                                "Nachname, Vorname, NachVorname, Mitgliedsstaat, Identnummer, "
                                "PersonalNr, Gruppe1) values (%1, 1, 1, '%2', 'Fahrer%1', 'V', "
                                "'FAHRER%1V', 13, '%2', 'P%1', '1')")
                     .arg(f)
                     .arg(nummer));
            // The two-string arg() replaces name and path in one pass, so a percent sign in the
            // name is not taken for a placeholder.
            exec(QStringLiteral("insert into Archivdateien (ID, Mandant, Dateiname, Dateipfad) "
                                "values (%1, 1, '%2', '%3')")
                     .arg(f)
                     .arg(name, dir.path()));
            for (const auto &t : tage) {
                THvbQuery q;
                q.SetConnection(&connection);
                // id runs on over all drivers, from 1 to 3,100. f appears twice, as card and as
                // archive file, which works because both were stored under the same ID.
                q.SetSQL(QStringLiteral("insert into Tage (ID, Mandant, Satzart, ID_Karte, "
                                        "ID_Fahrzeug, Datum, ID_ArchivDatei) values (%1, 1, 300, "
                                        "%2, 0, :D, %2)")
                             .arg(id++)
                             .arg(f));
                q.ParamByName(QStringLiteral("D"))
                    .SetAsDateTime(QDateTimeToDateTime(QDateTime(t.date, QTime(0, 0))));
                q.ExecSQL();
            }
        }
        exec(QStringLiteral("commit"));
    }

    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};

// The database is built on the first call and kept until the program ends, so the first caller
// pays for the whole setup.
MonatsDatenbank &datenbank()
{
    static MonatsDatenbank db;
    return db;
}

// The date range has to match the month that monat() produces, otherwise the evaluation finds no
// days.
DriverProtocolSelection auswahl()
{
    DriverProtocolSelection a;
    a.Mandant = 1;
    a.HerkunftEintrag = CustomerHerkuenfte(CustomerWindow::Brackwell)[1]; // card reader
    a.NachPersonalNr = true;
    a.Datum = true;
    a.DatumVon = EncodeDateTime(2026, 3, 1);
    a.DatumBis = EncodeDateTime(2026, 3, 31);
    return a;
}

/** Reads and evaluates the month into the grid; returns the rows. */
int auswerten(THStringGrid &grid)
{
    MonatsDatenbank &db = datenbank();
    DriverDayProtocol leser;
    leser.SetSelection(auswahl());
    leser.LeseDaten(&db.connection);
    // Created anew in each call, so no calendar object is carried from one iteration to the next.
    HolidayCalendar feiertage(&db.connection);
    BrackwellProtocol p;
    p.Feiertage.Bayern = 1; // the drivers' group 1 is "1"
    // Captures the local calendar by reference, so p must not be used beyond this function.
    p.IsFeiertag = [&](int region, TDateTime tag) { return feiertage.IsFeiertag(region, tag); };
    p.BuildZeilen(leser, &grid);
    return p.Zeilen();
}

void BM_BrackwellMonthOfHundredDrivers(benchmark::State &state)
{
    ensureApplication();
    // Called for its side effect: the files and tables are in place before the timed loop begins.
    datenbank();
    int zeilen = 0;
    for (auto _ : state) {
        THStringGrid grid;
        zeilen = auswerten(grid);
        // Emptying the grid counts towards the measured time.
        grid.DeleteRowsFrom(0);
    }
    state.counters["rows"] = zeilen;
}
BENCHMARK(BM_BrackwellMonthOfHundredDrivers)->Unit(benchmark::kMillisecond)->MinTime(5);

void BM_BrackwellWorkbookOfTheMonth(benchmark::State &state)
{
    ensureApplication();
    // The rows of the month with their day values, kept while the workbook is written.
    static THStringGrid grid;
    static DriverDayProtocol leser;
    static BrackwellProtocol p;
    // The library may call this function several times while it looks for an iteration count. The
    // flag keeps the reading and evaluating to the first call.
    static bool fertig = false;
    if (!fertig) {
        leser.SetSelection(auswahl());
        leser.LeseDaten(&datenbank().connection);
        p.BuildZeilen(leser, &grid);
        NummeriereGruppen(grid, 2);
        fertig = true;
    }
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Spesenauswertung.xlsx"));
    BrackwellExportInput input;
    input.Grid = &grid;
    input.Von = EncodeDateTime(2026, 3, 1);
    input.Bis = EncodeDateTime(2026, 3, 31);
    input.Sortierung = 2;
    for (auto _ : state) {
        QString fehler;
        if (!WriteBrackwellWorkbook(input, datei, fehler))
            state.SkipWithError(fehler.toUtf8().constData());
    }
    state.counters["rows"] = p.Zeilen();
}
BENCHMARK(BM_BrackwellWorkbookOfTheMonth)->Unit(benchmark::kMillisecond)->MinTime(5);

} // namespace
