// The archive views on SQLite: the day cells of one overview page (30 rows) of a month over
// 300 vehicles, and the calendar of one card over 36 months.
#include "HvbMain.h"
#include "db_params.h"
#include "fo_ArchivUebersicht_logic.h"
#include "fo_DM_tables.h"
#include "fo_ShowArchiv_logic.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Runs one statement with its values given by position: the n-th parsed parameter name gets the
// n-th value. Names listed in zeiten are bound as date-times, which have to be passed as day
// numbers; the others are bound as plain values.
void Exec(THvbConnection &c, const QString &sql, const QVariantList &werte = {},
          const QStringList &zeiten = {})
{
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(sql);
    const QStringList namen = THvbQuery::ParseParamNames(sql);
    // Stops at the shorter of the two lists, so surplus values are ignored and surplus parameters
    // stay unbound.
    for (int i = 0; i < namen.size() && i < werte.size(); ++i) {
        if (zeiten.contains(namen[i]))
            q.ParamByName(namen[i]).SetAsDateTime(werte[i].toDouble());
        else
            q.ParamByName(namen[i]).SetValue(werte[i]);
    }
    q.ExecSQL();
}

/** One database for both benchmarks, filled once. */
struct TDaten
{
    // Declared before the connection, so the folder is removed only after the connection has been
    // destroyed.
    QTemporaryDir dir;
    THvbConnection c;

    TDaten()
    {
        SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
        c.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        c.CreateDatabase();
        c.Connect();
        c.SetDatabaseName(QStringLiteral("dbHVABS"));
        for (const char *t : {"SATZZAEHLER", "KARTEN", "FAHRZEUGE", "TAGE", "ARCHIVDATEIEN",
                              "GEODATEN", "ZUWEISUNGEN", "EDITDIGITALEDATEN", "SBKOPF"})
            Exec(c, findTable(QString::fromLatin1(t))->CreateSQL);
        const QStringList zeiten{QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("E")};
        // One transaction holds the whole filling, about 57,000 inserts.
        c.StartTransaction();
        // Counts on through both loops and is the key of the archive file, the key of its day row
        // and the link between them. The vehicles use 1 to 27300, and the card days follow from
        // 27301.
        int tagId = 0;
        const double mai = EncodeDateTime(2024, 5, 1);
        // 300 vehicles, each with a download every day of April to June 2024.
        for (int v = 1; v <= 300; ++v) {
            Exec(c,
                 QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                "ArchivFahrzeug) VALUES (:I, 1, :V, 13, :R, 1)"),
                 {v, QStringLiteral("VIN%1").arg(v, 14, 10, QLatin1Char('0')),
                  QStringLiteral("B-%1").arg(v, 4, 10, QLatin1Char('0'))});
            // 91 days counted from 1 May: -30 is 1 April and 60 is 30 June. The month shown thus
            // has data on both sides of it.
            for (int t = -30; t < 61; ++t) {
                ++tagId;
                const double tag = mai + t;
                Exec(c,
                     QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                                    "Herkunft, ID_Fahrzeug) VALUES (:I, 1, :N, 'archiv/m0001/', "
                                    "8, :F)"),
                     {tagId, QStringLiteral("M_%1_%2.DDD").arg(v).arg(t + 30), v});
                // A quarter and three quarters of a day, so each row runs from 06:00 to 18:00.
                Exec(
                    c,
                    QStringLiteral("INSERT INTO TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                   "Datum, Beginn, Ende, ID_ArchivDatei) VALUES (:I, 1, 100, 0, "
                                   ":F, :D, :B, :E, :A)"),
                    {tagId, v, tag, tag + 0.25, tag + 0.75, tagId}, zeiten);
            }
        }
        // One driver card with card data of every day over three years.
        Exec(c, QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                               "Kartennummer, Identnummer, Nachname, ArchivKarte) VALUES (1, 1, 1, "
                               "13, 'DF00000000000001', 'DF000000000000', 'Abel', 1)"));
        const double start = EncodeDateTime(2021, 1, 1);
        // 2021 to 2023 have 1095 days, so the last of these 1096 falls on 1 January 2024, one day
        // past the range the calendar benchmark asks for.
        for (int t = 0; t < 1096; ++t) {
            ++tagId;
            const double tag = start + t;
            // Days 0, 3, 6 and so on get 210, the others 300. Both lie within the range 200 to 400
            // that the calendar benchmark selects, while the vehicle rows with 100 lie outside it.
            const int art = t % 3 == 0 ? 210 : 300;
            Exec(c,
                 QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                                "Herkunft, ID_Karte) VALUES (:I, 1, :N, 'archiv/m0001/', :H, 1)"),
                 {tagId, QStringLiteral("C_%1.DDD").arg(t), art == 300 ? 4 : 8});
            Exec(c,
                 QStringLiteral("INSERT INTO TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                "Datum, Beginn, Ende, ID_ArchivDatei) VALUES (:I, 1, :S, 1, 0, :D, "
                                ":B, :E, :A)"),
                 {tagId, art, tag, tag + 0.25, tag + 0.75, tagId},
                 {QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("E")});
        }
        c.Commit();
    }
};

// Fills the database on the first call, so either benchmark can run alone. Both call it before
// their loops, which keeps the filling out of the measured time.
TDaten &Daten()
{
    static TDaten d;
    return d;
}

void BM_TageszellenEinerSeite(benchmark::State &state)
{
    TDaten &d = Daten();
    TArchivUebersichtGitter g;
    g.SetMonat(EncodeDateTime(2024, 5, 1));
    TArchivUebersichtLader l(&d.c);
    TUebersichtAuswahl a;
    a.Bereich = 0;
    a.Mandant = 1;
    a.ZeilenProSeite = 30;
    // A fixed date, so the result does not change with the day of the run.
    a.Jetzt = EncodeDateTime(2024, 6, 1);
    // 300 vehicles at 30 rows a page must give 10 pages; anything else means the data is not what
    // is to be measured. This reading of the master rows is not timed.
    if (!l.LadeStammsaetze(a, g) || l.Seiten.size() != 10) {
        state.SkipWithError("rows not read");
        return;
    }
    std::size_t tage = 0;
    for (auto _ : state) {
        // Timed are the change to the first page, the marking and the loading of its days, and
        // also the counting below.
        l.showPage(0, g);
        l.MarkiereTermine(g);
        l.LadeTagesdaten(g);
        // Reset in each pass, so the counter shows the cells of one page and not a sum over the
        // passes.
        tage = 0;
        for (const auto &z : g.Zeilen)
            for (const auto &c : z.Zellen)
                tage += c.Tag ? 1 : 0;
    }
    state.counters["Tage"] = double(tage); // 30 rows x 41 days
}
BENCHMARK(BM_TageszellenEinerSeite)->Unit(benchmark::kMillisecond);

void BM_KalenderEinerKarte36Monate(benchmark::State &state)
{
    TDaten &d = Daten();
    TArchivKalenderParameter p;
    p.Daten.VonSatzart = 200;
    p.Daten.BisSatzart = 400;
    // The key of the one card that TDaten inserts.
    p.Daten.ID = 1;
    p.Daten.Art = 1;
    p.Mandant = 1;
    std::size_t tage = 0;
    for (auto _ : state) {
        TArchivKalender k;
        // The parameters carry no dates, so the 36 months are set here, before the loader fills
        // the calendar.
        k.Aufbauen(EncodeDateTime(2021, 1, 1), EncodeDateTime(2023, 12, 31));
        TArchivKalenderLader lader(&d.c);
        lader.loadData(p, k);
        tage = 0;
        // Row 0 and columns 0 and 1 are left out of the count.
        for (int z = 1; z < k.Zeilen(); ++z)
            for (int s = 2; s < TArchivKalender::Spalten; ++s)
                tage += k.Zelle(z, s)->Tag ? 1 : 0;
    }
    state.counters["Tage"] = double(tage); // 1095 days
}
BENCHMARK(BM_KalenderEinerKarte36Monate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Exists before the benchmarks run, and so before Daten() opens the database.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
