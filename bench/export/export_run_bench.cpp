// A variant-2 reading run on SQLite from the select to the finished grid: 20 driver cards of
// one tenant, each with one archived card file of 365 days (about 7,300 rows of Tage, every
// row naming its card's file). Each row's day is taken from the loaded file into the event
// list, and the driver day rows are built into the grid. The argument is the number of days
// per card; the heap in use once the grid stands (glibc's count) gives the bytes per row.
#include "ActivityCardFile.h"
#include "HvbMain.h"
#include "bench_database.h"
#include "c1030c.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "tu_Karten.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpArchivLeser.h"
#include "un_ExpAuswahlSQL.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"
#include "un_ExpTageszeilen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

using namespace DrovanaExp;

namespace {

constexpr int kKarten = 20;

/** Rest, work from 06:00, driving 07:00 to 11:30, rest, driving 12:15 to 16:00, rest. */
std::vector<ActivityCardFile::Day> Jahr(int kTage)
{
    std::vector<ActivityCardFile::Day> tage;
    // A pair holds the minute of the day at which an activity begins and its type, and it lasts
    // until the next pair: 690 is 11:30, so the rest there runs to 735, which is 12:15. The last
    // pair fills the day up to midnight.
    for (int t = 0; t < kTage; ++t)
        tage.push_back({QDate(2024, 1, 1).addDays(t),
                        {{0, 0}, {360, 2}, {420, 3}, {690, 0}, {735, 3}, {960, 0}}});
    return tage;
}

// One database with its archive folder for a given number of days per card. The day rows point to
// their file through ID_ArchivDatei, so cards, files and days have to agree in their numbers: card
// 1000 + k belongs to file 5000 + k.
struct BenchArchiv : BenchDatabase
{
    QString archiv;

    explicit BenchArchiv(int kTage)
    {
        archiv = dir.filePath(QStringLiteral("archiv/m0001"));
        QDir().mkpath(archiv);
        // Made once and written under 20 names, so the cards have files of equal content and size.
        const QByteArray datei = ActivityCardFile::CardFile(Jahr(kTage), "DF000000000042");
        connection->StartTransaction();
        // Binds the values by position: the first name found in the statement takes the first
        // value, and so on. The list has to follow the order of the placeholders, and a value
        // missing at its end is bound as an empty QVariant.
        const auto exec = [this](const QString &sql, const QVariantList &werte) {
            THvbQuery q;
            q.SetConnection(connection);
            q.SetSQL(sql);
            const QStringList namen = THvbQuery::ParseParamNames(sql);
            for (int i = 0; i < namen.size(); ++i)
                q.ParamByName(namen.at(i)).SetValue(werte.value(i));
            if (!q.ExecSQL())
                qFatal("%s", qPrintable(q.LastErrorText()));
        };
        int id = 1;
        for (int k = 0; k < kKarten; ++k) {
            const QString nr = QStringLiteral("DF%1").arg(k, 14, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("Fahrer%1").arg(k, 3, 10, QLatin1Char('0'));
            exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                                "PublicKarte) values (:ID, 1, 1, 1, :Nr, :Nr2, :N, :V, :S, 0)"),
                 QVariantList{1000 + k, nr, nr.left(14), name, QStringLiteral("Max"),
                              GetNamensSchluessel(name, QStringLiteral("Max"))});
            const QString dateiname = QStringLiteral("karte%1.ddd").arg(k);
            // The file is closed when f goes out of scope at the end of this card's round, so its
            // bytes are written out before the benchmark reads it.
            QFile f(QDir(archiv).filePath(dateiname));
            f.open(QIODevice::WriteOnly);
            f.write(datei);
            exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad) "
                                "values (:ID, 1, :Name, :Pfad)"),
                 QVariantList{5000 + k, dateiname, archiv});
            for (int t = 0; t < kTage; ++t) {
                // Counts from the same 1 January 2024 as Jahr, so that the date of row t is also
                // found as a day in the card file.
                const TDateTime tag = EncodeDateTime(2024, 1, 1) + t;
                exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, "
                                    "ID_Fahrzeug, Datum, Beginn, Ende, ID_ArchivDatei) values "
                                    "(:ID, 1, 300, :K, 0, :D, :B, :E, :A)"),
                     QVariantList{id++, 1000 + k, DateTimeToQDateTime(tag),
                                  DateTimeToQDateTime(tag + 0.25), DateTimeToQDateTime(tag + 0.7),
                                  5000 + k});
            }
        }
        connection->Commit();
    }
};

void BM_Variante2LeselaufBisZumGrid(benchmark::State &state)
{
    // Keeps one archive per argument. The library may call the function repeatedly for the same
    // number of days, and the costly filling then happens at the first call alone.
    static std::map<int, std::unique_ptr<BenchArchiv>> archive;
    auto &eintrag = archive[int(state.range(0))];
    if (!eintrag)
        eintrag = std::make_unique<BenchArchiv>(int(state.range(0)));
    BenchArchiv &db = *eintrag;
    ExportQueryContext ctx;
    ctx.variante = 2;
    ctx.umfang = 2;
    ctx.lokaleZeit = false;
    const ExportSelection sel;
    int zeilen = 0;
    double bytes = 0;
    for (auto _ : state) {
        // Hands free heap memory back to the system, so that a round starts from a similar state
        // before the bytes in use are noted.
        malloc_trim(0);
        const std::size_t vorher = mallinfo2().uordblks;
        THvbQuery q;
        q.SetConnection(db.connection);
        q.SetSQL(BildeSQLAuswahl(ctx, sel, false));
        SetzeParameter(q, ctx, sel, false, 0, true);
        if (!q.Open())
            qFatal("%s", qPrintable(q.LastErrorText()));
        // A new reader in each round has no file loaded yet, so loading and parsing the card files
        // is part of the measured time.
        ExportArchivLeser leser;
        leser.ArchivVerzeichnis = db.archiv;
        QStringList schluessel;
        leser.ExportSchluessel = &schluessel;
        ExportEventList liste;
        liste.Variante = 2;
        for (; !q.Eof(); q.Next())
            leser.takeCardDay(q, liste);
        q.Close();
        THStringGrid grid;
        // The columns of variant 2 are set up before the rows are built into the grid.
        grid.SetColCount(int(GridSpalten(2).size()));
        grid.SetRowCount(2);
        ExportTageszeilen bau;
        zeilen = bau.BildeFahrerTageszeilen(liste.Ereignisse(), grid);
        benchmark::DoNotOptimize(zeilen);
        // Read while the reader, the event list and the grid still exist, so the figure covers
        // what they hold together and not the grid alone. Both values become double first, since
        // an unsigned difference would wrap around if the heap had shrunk.
        bytes = double(mallinfo2().uordblks) - double(vorher);
    }
    // The counters show the last round, as zeilen and bytes are overwritten in each one.
    state.counters["Zeilen"] = zeilen;
    state.counters["KiB"] = bytes / 1024;
    // Guards the division for a run that built no rows.
    state.counters["Bytes/Zeile"] = zeilen > 0 ? bytes / zeilen : 0;
}
// With 20 cards these are 1,820, 3,640 and 7,300 day rows, so the results show how time and memory
// grow with the number of rows.
BENCHMARK(BM_Variante2LeselaufBisZumGrid)
    ->Arg(91)
    ->Arg(182)
    ->Arg(365)
    ->Unit(benchmark::kMillisecond);

} // namespace
