// 100 driver cards of one tenant with 500 card days each (50,000 rows of Tage, every day two
// record kinds in turn) in a new SQLite database created and brought up to date the way the
// programs do it. The variant-2 day select of the export with a name range (20 drivers) and a
// date range (92 days in local time) is built, filled, opened and read through.
#include "HvbMain.h"
#include "bench_database.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "tu_Karten.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpAuswahlSQL.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

constexpr int kKarten = 100;
constexpr int kTage = 500;

// The number is padded to three digits so that the names sort as text in the order of their
// numbers. Without it "Fahrer5" would fall between "Fahrer40" and "Fahrer59" and into the name
// range of the select.
QString Nachname(int i)
{
    return QStringLiteral("Fahrer%1").arg(i, 3, 10, QLatin1Char('0'));
}

// The base class is constructed first and provides the connection used here. The constructor then
// adds the cards and days in a single transaction and ends the program if an insert fails.
struct BenchDatenbank : BenchDatabase
{
    BenchDatenbank()
    {
        connection->StartTransaction();
        THvbQuery karte;
        karte.SetConnection(connection);
        karte.SetSQL(QStringLiteral(
            "insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname, NachVorname, PublicKarte) values (:ID, 1, 1, 1, "
            ":Nr, :Nr2, :Nachname, :Vorname, :Schluessel, 0)"));
        for (int i = 0; i < kKarten; ++i) {
            const QString nr = QStringLiteral("DF%1").arg(i, 14, 10, QLatin1Char('0'));
            // Card IDs start at 1000, and the day rows below refer to them by the same 1000 + k.
            karte.ParamByName(QStringLiteral("ID")).SetAsInteger(1000 + i);
            karte.ParamByName(QStringLiteral("Nr")).SetAsString(nr);
            karte.ParamByName(QStringLiteral("Nr2")).SetAsString(nr.left(14));
            karte.ParamByName(QStringLiteral("Nachname")).SetAsString(Nachname(i));
            karte.ParamByName(QStringLiteral("Vorname")).SetAsString(QStringLiteral("Max"));
            karte.ParamByName(QStringLiteral("Schluessel"))
                .SetAsString(GetNamensSchluessel(Nachname(i), QStringLiteral("Max")));
            if (!karte.ExecSQL())
                qFatal("card not inserted");
        }
        THvbQuery tag;
        tag.SetConnection(connection);
        tag.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, "
                                  "ID_Fahrzeug, Datum, Beginn, Ende) values (:ID, 1, :Satzart, "
                                  ":Karte, 0, :Datum, :Beginn, :Ende)"));
        const TDateTime erster = EncodeDateTime(2024, 1, 1);
        int id = 1;
        for (int k = 0; k < kKarten; ++k)
            for (int t = 0; t < kTage; ++t) {
                tag.ParamByName(QStringLiteral("ID")).SetAsInteger(id++);
                // Even days get kind 200 and odd days 300. The 500 days of a card run from 1
                // January 2024 to 14 May 2025, well past both ends of the date range that is
                // selected.
                tag.ParamByName(QStringLiteral("Satzart")).SetAsInteger(t % 2 ? 300 : 200);
                tag.ParamByName(QStringLiteral("Karte")).SetAsInteger(1000 + k);
                tag.ParamByName(QStringLiteral("Datum")).SetAsDateTime(erster + t);
                tag.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(erster + t + 0.25);
                tag.ParamByName(QStringLiteral("Ende")).SetAsDateTime(erster + t + 0.75);
                if (!tag.ExecSQL())
                    qFatal("day not inserted");
            }
        connection->Commit();
    }
};

void BM_Variante2TageMitNameUndZeitraum(benchmark::State &state)
{
    // The library may call this function several times while it looks for a fitting number of
    // rounds. Being static, the 50,000 rows are inserted once and outside the timed loop.
    static BenchDatenbank db;
    ExportQueryContext ctx;
    ctx.variante = 2;
    ctx.umfang = 2;
    ExportSelection sel;
    sel.general.sortIndex = 0;
    // Drivers 40 to 59 are 20 names, and June to August has 92 days, so the two ranges together
    // cover 1,840 of the 50,000 rows.
    sel.general.name = {true, Nachname(40), QStringLiteral("Max"), Nachname(59),
                        QStringLiteral("Max")};
    sel.general.date = {true, EncodeDateTime(2024, 6, 1), EncodeDateTime(2024, 8, 31)};
    int zeilen = 0;
    for (auto _ : state) {
        THvbQuery q;
        q.SetConnection(db.connection);
        q.SetSQL(BildeSQLAuswahl(ctx, sel, false));
        // Gets the same ctx and sel as the call that built the text, so that the values filled in
        // match the placeholders the selection brought into the statement.
        SetzeParameter(q, ctx, sel, false, 1, true);
        if (!q.Open())
            state.SkipWithError("the select failed");
        // Set back in each round, so the counter shows the rows of one pass and not their total.
        zeilen = 0;
        qint64 summe = 0;
        for (; !q.Eof(); q.Next()) {
            // Reading a number and a text from each row makes the fetching and converting of
            // fields part of the measured time.
            summe += q.FieldByName(QStringLiteral("ID")).AsInteger();
            benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("Nachname")).AsString());
            ++zeilen;
        }
        benchmark::DoNotOptimize(summe);
    }
    state.counters["rows"] = zeilen;
}
BENCHMARK(BM_Variante2TageMitNameUndZeitraum)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
