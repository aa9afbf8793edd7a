// The driver data export of a month: 200 drivers × 31 days written to the export file and,
// as the final export, every stored day marked in a SQLite database.

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "fo_TagesprotokollFahrerKolmar_export.h"
#include "tu_hlib.h"
#include "un_DruckTypes.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace kolmar_bench {

// Exports 6,200 prepared day values, 31 for each of 200 drivers, and marks the stored days in
// SQLite. Monat creates the database row, the update text and the day value of a day in the same
// loop pass, so the three belong together. The benchmark builds Monat once and calls
// ExportKolmar() on it in each iteration.
constexpr int kFahrer = 200;
constexpr int kTage = 31;

/** The stored days, the grid rows with their day values and the update list. */
struct Monat
{
    // Declared before the connection, so the directory is removed after the connection has been
    // destroyed.
    QTemporaryDir dir;
    THvbConnection connection;
    THStringGrid grid;
    // Owns the day values. The grid is given plain pointers to them, so the entries must stay
    // alive while an export reads the grid.
    std::vector<std::unique_ptr<TObjFahrerTageswertKolmar>> werte;
    QStringList liste;

    Monat()
    {
        connection.SetDatabase(dir.filePath(QStringLiteral("kolmar.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const char *t : {"SATZZAEHLER", "TAGE", "SONSTIGEZEITEN", "SBKOPF"})
            exec(findTable(QString::fromLatin1(t))->CreateSQL);
        // One transaction for all 6,200 inserts, as SQLite would otherwise commit each row on its
        // own.
        exec(QStringLiteral("begin"));
        THvbQuery q;
        q.SetConnection(&connection);
        // The statement is set once and run for each day with new parameter values. A new
        // parameter needs its own assignment in the loop.
        q.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                "Datum, Beginn) values (:ID, 1, 300, :K, 0, :D, :B)"));
        int id = 1;
        for (int f = 1; f <= kFahrer; ++f) {
            for (int d = 1; d <= kTage; ++d) {
                const TDateTime datum = EncodeDateTime(2026, 3, d);
                // Times are fractions of a day, so 6.0 / 24 is 06:00.
                const TDateTime beginn = datum + 6.0 / 24;
                q.ParamByName(QStringLiteral("ID")).SetAsInteger(id++);
                q.ParamByName(QStringLiteral("K")).SetAsInteger(f);
                q.ParamByName(QStringLiteral("D")).SetAsDateTime(datum);
                q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
                q.ExecSQL();
                // Takes the same record type, card, date and start as the row just inserted. If
                // one side changes, the text no longer describes the stored day.
                liste << KolmarUpdateText({0, 300, 1, f, 0, datum, beginn});
                auto w = std::make_unique<TObjFahrerTageswertKolmar>();
                w->Rec.Datum = datum;
                w->Rec.PersonalNr = QString::number(1000 + f);
                w->Rec.Werte[2] = 300 + d;
                // Minutes turned into a fraction of a day: on day 1 it is 481 minutes, or 8:01
                // hours.
                w->Rec.Summe[3].Dauer = (480 + d) / 1440.0;
                // The remainder gives 40 different texts, each shared by five drivers.
                w->Rec.Zusatztext6 = QString::number(f % 40);
                werte.push_back(std::move(w));
            }
        }
        exec(QStringLiteral("commit"));
        liste.sort();
        // Row 0 is left without a day value, so value i goes to row i + 1 and the grid has 6,201
        // rows.
        grid.SetRowCount(int(werte.size()) + 1);
        for (std::size_t i = 0; i < werte.size(); ++i)
            grid.SetRowObject(int(i) + 1, werte[i].get());
    }

    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};

void BM_KolmarFinalExportOfTwoHundredDrivers(benchmark::State &state)
{
    // Built on the first call, before the loop, and reused when the library calls again. The
    // database is not reset between iterations, so later exports work on days an earlier one has
    // already handled.
    static Monat monat;
    KolmarExportInput input;
    input.Grid = &monat.grid;
    input.Variante = KolmarVariante::Endgueltig;
    input.Dateiname = KolmarExportDateiname(monat.dir.path(), QStringLiteral("FZ"),
                                            EncodeDateTime(2026, 3, 31), input.Variante);
    input.UpdateListe = monat.liste;
    input.Connection = &monat.connection;
    int zeilen = 0, markiert = 0;
    for (auto _ : state) {
        const KolmarExportResult r = ExportKolmar(input);
        if (!r.Exportiert)
            state.SkipWithError(r.Fehler.join(QLatin1Char('|')).toUtf8().constData());
        zeilen = r.Zeilen;
        markiert = r.DigitaleDaten;
    }
    state.counters["lines"] = zeilen;
    state.counters["marked"] = markiert;
}
BENCHMARK(BM_KolmarFinalExportOfTwoHundredDrivers)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace kolmar_bench
