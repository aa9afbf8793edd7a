// The gathering of archived driver activities: 20 drivers x 28 days read from archived card
// files through a SQLite archive database, and the merging of 10,000 events into the keyed list.

#include "CardSampleFiles.h"
#include "HvbMain.h"
#include "activity_gathering.h"
#include "fo_DM_tables.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

// QCoreApplication allows one instance per process, so an existing one is used as it is. The
// arguments are static because the object refers to them for as long as it lives.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "archive_bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives for the whole program
}

constexpr int kFahrer = 20;
constexpr int kTage = 28;

/** EF Driver_Activity_Data of the sample's size: `tage` days from 1 Feb 2026, 10 changes each. */
QByteArray aktivitaetsEF(int tage)
{
    // Only the length of the sample is kept: its content is zeroed and then written anew from byte
    // 4 on. Bytes 0 and 1 stay zero, which is the offset of the first record in the ring.
    QByteArray ef = CardSampleFiles::SampleEF(QStringLiteral("activity"));
    ef.fill('\0');
    QByteArray ring;
    int vorher = 0, neuester = 0;
    static const int minuten[] = {0, 300, 420, 480, 690, 735, 900, 960, 1080, 1200};
    static const int art[] = {0, 2, 3, 1, 3, 0, 3, 2, 3, 0};
    for (int t = 0; t < tage; ++t) {
        // Six 16-bit header values make 12 bytes and ten changes make 20, so each day record is 32
        // bytes long.
        const int laenge = 12 + 2 * 10;
        // Taken before the record is appended, so after the loop it holds the start of the last
        // record: 27 * 32 = 864 for 28 days.
        neuester = int(ring.size());
        // Appends a value with its high byte first.
        auto u16 = [&ring](int v) { ring.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); };
        u16(vorher);
        u16(laenge);
        // Midnight in UTC, so the bytes do not depend on the time zone of the machine. The 32-bit
        // second count follows as two 16-bit halves, the high one first.
        const qint64 s =
            QDate(2026, 2, 1).addDays(t).startOfDay(QTimeZone::utc()).toSecsSinceEpoch();
        u16(int(s >> 16));
        u16(int(s & 0xFFFF));
        u16(1);
        u16(250);
        // The minute of the day is below 1440 and fits into the low 11 bits, so the kind above it
        // cannot collide: kind 2 at minute 300 gives 4096 + 300 = 4396.
        for (int i = 0; i < 10; ++i)
            u16((art[i] << 11) | minuten[i]);
        // The next record names this length as that of its predecessor; the first record has 0
        // there.
        vorher = laenge;
    }
    ef[2] = char(neuester >> 8);
    ef[3] = char(neuester & 0xFF);
    // Overwrites as many bytes as it inserts, so the EF keeps its size provided the sample has
    // room: 28 days need 4 + 896 = 900 bytes.
    ef.replace(4, ring.size(), ring);
    return ef;
}

// A database together with the card files its rows point to. The folder is declared before the
// connection and is therefore destroyed after it, when the database is no longer in use.
struct Archiv
{
    QTemporaryDir dir;
    THvbConnection connection;

    Archiv()
    {
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const char *t :
             {"SATZZAEHLER", "KARTEN", "TAGE", "ARCHIVDATEIEN", "SONSTIGEZEITEN", "EINSTELLUNGEN"})
            exec(findTable(QString::fromLatin1(t))->CreateSQL);
        const QByteArray activity = aktivitaetsEF(kTage);
        // The 20 card, 20 file and 560 day inserts all run between this begin and the commit after
        // the loops.
        exec(QStringLiteral("begin"));
        // Runs on across the drivers, since the day rows share one key range: driver 2 starts at
        // 29 and the last row gets 560.
        int id = 1;
        for (int f = 1; f <= kFahrer; ++f) {
            const QString nummer = QStringLiteral("DF%1").arg(f, 12, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("k%1.ddd").arg(f);
            QFile datei(dir.filePath(name));
            datei.open(QIODevice::WriteOnly);
            // The activity EF is replaced by the generated one and the other EFs come from the
            // sample. The drivers thus differ in card number but share the same activities.
            datei.write(CardSampleFiles::BuildCardFile(
                [&](const QString &ef) {
                    return ef == QLatin1String("activity") ? activity
                                                           : CardSampleFiles::SampleEF(ef);
                },
                false, nummer.toLatin1()));
            datei.close();
            exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Kartennummer, "
                                "Nachname, Vorname, NachVorname, Mitgliedsstaat, Identnummer) "
                                "values (%1, 1, 1, '%2', 'Fahrer%1', 'V', 'FAHRER%1V', 13, '%2')")
                     .arg(f)
                     .arg(nummer));
            // Name and path go in with one call, so a percent sign in the folder path is not taken
            // for a placeholder.
            exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad) "
                                "values (%1, 1, '%2', '%3')")
                     .arg(f)
                     .arg(name, dir.path()));
            for (int t = 0; t < kTage; ++t) {
                THvbQuery q;
                q.SetConnection(&connection);
                // The driver number serves as card key and as archive file key, because both rows
                // above were inserted under it.
                q.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, "
                                        "ID_Fahrzeug, Datum, ID_ArchivDatei) values (%1, 1, 300, "
                                        "%2, -1, :D, %2)")
                             .arg(id++)
                             .arg(f));
                q.ParamByName(QStringLiteral("D")).SetAsDateTime(EncodeDateTime(2026, 2, 1) + t);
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

void BM_GatherDriversDaysFromArchivedCardFiles(benchmark::State &state)
{
    ensureApplication();
    // Built once, outside the timed loop, and kept when the library calls this function again with
    // another iteration count. The application object must exist first.
    static Archiv archiv;
    GatheringSelection auswahl;
    // The same record type as the day rows carry; with another value here the selection would not
    // match them.
    auswahl.Satzart = {300, 300, 300, 300};
    auswahl.Datum = true;
    auswahl.DatumVon = EncodeDateTime(2026, 2, 1);
    auswahl.DatumBis = EncodeDateTime(2026, 2, 28);
    std::size_t events = 0;
    for (auto _ : state) {
        // A new object per pass, so that a pass does not start with the events of the one before.
        ActivityGathering g(GatheringVariant::Pruefung);
        g.SetSelection(auswahl);
        g.LeseDaten(&archiv.connection);
        events = g.Ereignisliste().size();
        if (events == 0)
            state.SkipWithError(qPrintable(QStringLiteral("no events: %1 rows, %2")
                                               .arg(g.Selektiert())
                                               .arg(g.Fehler().join(QLatin1Char(' ')))));
    }
    state.counters["drivers"] = kFahrer;
    state.counters["days"] = kTage;
    state.counters["events"] = double(events);
}
BENCHMARK(BM_GatherDriversDaysFromArchivedCardFiles)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_MergeTenThousandEvents(benchmark::State &state)
{
    ensureApplication();
    // 20 drivers x 500 activities, each span delivered twice (card reader and VU card data).
    std::vector<TRecUniEreignis> events;
    events.reserve(10000);
    for (int f = 0; f < 20; ++f) {
        TDateTime t = EncodeDateTime(2026, 1, 1);
        // 250 spans, each pushed twice, for 20 drivers make the 10,000 events. The two copies
        // differ only in Zaehler, so 5,000 distinct spans remain to be merged.
        for (int i = 0; i < 250; ++i) {
            TRecUniEreignis e;
            e.Kartennummer = QStringLiteral("DF%1").arg(f, 14, 10, QLatin1Char('0'));
            e.Nachname = QStringLiteral("Fahrer%1").arg(f);
            e.Vorname = QStringLiteral("Vorname");
            e.Beginn = t;
            // Times count in days, so 47 minutes are 47/1440.
            e.Ende = t + 47.0 / 1440;
            e.Typ = i % 4;
            e.Herkunft = 3;
            e.Zaehler = {1, 0, 0};
            events.push_back(e);
            e.Zaehler = {0, 1, 0};
            events.push_back(e);
            // The next span starts at exactly the value where this one ends, leaving neither gap
            // nor overlap.
            t = e.Ende;
        }
    }
    for (auto _ : state) {
        ActivityGathering g(GatheringVariant::Protokoll);
        for (const TRecUniEreignis &e : events)
            g.AddEreignis(e);
        benchmark::DoNotOptimize(g.Ereignisliste().size());
    }
    // Counts the events fed in, not the shorter list that merging may leave.
    state.counters["events"] = double(events.size());
}
BENCHMARK(BM_MergeTenThousandEvents)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
