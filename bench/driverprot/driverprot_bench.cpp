// The driver protocols' computing: collecting 50 drivers' events of a year (10 a day) with
// duplicate removal, the split into day values with the grid rows, and the night hours of
// every row; the week protocol run with its week pass; and reading 50 drivers' archived card days
// from a SQLite database.

#include "CardSampleFiles.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "fo_WochenprotokollFahrer_logic.h"
#include "tu_hlib.h"
#include "un_DTGKarte.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "driverprot_bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives for the whole program
}

constexpr int kFahrer = 50;
constexpr int kTage = 365;
constexpr int kProTag = 10;

const std::vector<TRecUniEreignis> &jahr()
{
    static const std::vector<TRecUniEreignis> events = [] {
        std::vector<TRecUniEreignis> out;
        out.reserve(std::size_t(kFahrer) * kTage * kProTag);
        const TDateTime start = EncodeDateTime(2026, 1, 1);
        for (int f = 0; f < kFahrer; ++f) {
            for (int d = 0; d < kTage; ++d) {
                // 10 activities from 20:00 of the day before to 14:00: they cross midnight.
                TDateTime t = start + d - 4.0 / 24;
                for (int i = 0; i < kProTag; ++i) {
                    TRecUniEreignis e;
                    e.Kartennummer = QStringLiteral("DF%1").arg(f, 14, 10, QLatin1Char('0'));
                    e.Nachname = QStringLiteral("Fahrer%1").arg(f);
                    e.Vorname = QStringLiteral("Vorname");
                    e.Name = e.Nachname + QStringLiteral(", Vorname");
                    e.PersonalNr = QString::number(1000 + f);
                    e.Beginn = t;
                    e.Ende = t + 108.0 / 1440;
                    e.Datum = DateOnly(t);
                    e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
                    e.Typ = i % 4;
                    e.Herkunft = 3;
                    out.push_back(e);
                    t = e.Ende;
                }
            }
        }
        return out;
    }();
    return events;
}

void BM_CollectDayValuesNightHours(benchmark::State &state)
{
    ensureApplication();
    const auto &events = jahr();
    DriverProtocolSelection auswahl;
    auswahl.Nachtstunden = true;
    for (NightPeriod &p : auswahl.Nacht)
        p = {true, 22.0 / 24, 6.0 / 24};
    for (auto _ : state) {
        DriverDayProtocol protokoll;
        protokoll.SetSelection(auswahl);
        for (const TRecUniEreignis &e : events)
            protokoll.AddEreignis(e);
        if (state.range(0)) {
            THStringGrid grid;
            protokoll.BaueTageswerte(grid);
        } else {
            protokoll.BaueTageswerte(nullptr);
        }
        benchmark::DoNotOptimize(protokoll.Zeilen());
    }
    state.counters["events"] = double(events.size());
}
// Argument 0: the day values with their night hours; 1: also written into the window's grid.
BENCHMARK(BM_CollectDayValuesNightHours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

/** 50 cards, each with its own archived card file and a Tage row per day of the sample. */
struct ArchivDatenbank
{
    QTemporaryDir dir;
    THvbConnection connection;
    int tage = 0;

    ArchivDatenbank()
    {
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const char *t : {"SATZZAEHLER", "KARTEN", "TAGE", "ARCHIVDATEIEN"})
            exec(findTable(QString::fromLatin1(t))->CreateSQL);
        QByteArray probe = CardSampleFiles::SampleCardFile(false);
        TObjDTGKarte karte;
        karte.SetSignaturPruefung(false);
        QBuffer puffer(&probe);
        puffer.open(QIODevice::ReadOnly);
        karte.LoadFromStream(puffer, false);
        std::vector<double> daten;
        for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i) {
            const double tag = DateOnly(karte.GetTaetigkeit(i)->Zeit);
            if (daten.empty() || daten.back() != tag)
                daten.push_back(tag);
        }
        tage = int(daten.size());
        exec(QStringLiteral("begin"));
        int id = 1;
        for (int f = 1; f <= kFahrer; ++f) {
            const QString nummer = QStringLiteral("DF%1").arg(f, 12, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("k%1.ddd").arg(f);
            QFile datei(dir.filePath(name));
            datei.open(QIODevice::WriteOnly);
            datei.write(CardSampleFiles::SampleCardFile(false, nummer.toLatin1()));
            datei.close();
            exec(QStringLiteral("insert into Karten (ID, Mandant, Kartentyp, Kartennummer, "
                                "Nachname, Vorname, NachVorname, Mitgliedsstaat, Identnummer) "
                                "values (%1, 1, 1, "
                                "'%2', 'Fahrer%1', 'V', 'FAHRER%1V', 13, '%2')")
                     .arg(f)
                     .arg(nummer));
            exec(QStringLiteral("insert into Archivdateien (ID, Mandant, Dateiname, Dateipfad) "
                                "values (%1, 1, '%2', '%3')")
                     .arg(f)
                     .arg(name, dir.path()));
            for (double tag : daten) {
                THvbQuery q;
                q.SetConnection(&connection);
                q.SetSQL(QStringLiteral("insert into Tage (ID, Mandant, Satzart, ID_Karte, "
                                        "ID_Fahrzeug, Datum, ID_ArchivDatei) values (%1, 1, 300, "
                                        "%2, 0, :D, %2)")
                             .arg(id++)
                             .arg(f));
                q.ParamByName(QStringLiteral("D")).SetAsDateTime(tag);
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

void BM_ReadArchivedCardDays(benchmark::State &state)
{
    ensureApplication();
    static ArchivDatenbank db;
    DriverProtocolSelection auswahl;
    auswahl.Herkunft = 1;
    std::size_t events = 0;
    for (auto _ : state) {
        DriverDayProtocol protokoll;
        protokoll.SetSelection(auswahl);
        protokoll.LeseDaten(&db.connection);
        events = protokoll.EreignisAnzahl();
    }
    state.counters["days"] = double(db.tage) * kFahrer;
    state.counters["events"] = double(events);
}
/** The week protocol's run: collecting, the cut with the shift rule, 25-column rows, week pass. */
void BM_WeekProtocolRun(benchmark::State &state)
{
    ensureApplication();
    const auto &events = jahr();
    DriverProtocolSelection auswahl;
    for (auto _ : state) {
        DriverDayProtocol reader;
        reader.SetSelection(auswahl);
        DriverWeekProtocol woche(reader);
        THStringGrid grid;
        for (const TRecUniEreignis &e : events)
            reader.AddEreignis(e);
        woche.buildRows(&grid);
        benchmark::DoNotOptimize(woche.Zeilen());
        grid.DeleteRowsFrom(0);
    }
}
BENCHMARK(BM_WeekProtocolRun)->Unit(benchmark::kMillisecond)->MinTime(3);

BENCHMARK(BM_ReadArchivedCardDays)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
