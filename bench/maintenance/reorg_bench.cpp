// On a new embedded database: the due-date list over 5,000 monitored cards and 1,000 vehicles;
// and the reorganisation of digital data deleting a year of 500 drivers (6,000 archive files
// with 30 day rows and references each, 180,000 day rows) together with the files.

#include "bench_database.h"
#include "fo_DatenReorganisation_logic.h"
#include "fo_TerminListe_logic.h"
#include "transaction_guard.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// A fixed day in place of the clock, so the date windows below select the same rows whenever the
// benchmark runs.
const double Heute = EncodeDateTime(2026, 6, 15);

// Runs one statement with its values given by position: werte[i] belongs to the i-th name that
// ParseParamNames returns, so werte must hold at least that many values. A failed statement ends
// the program through qFatal, since a half-filled database would make the times worthless.
void exec(THvbConnection *c, const QString &sql, const std::vector<QVariant> &werte)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    const QStringList namen = THvbQuery::ParseParamNames(sql);
    for (int i = 0; i < namen.size(); ++i) {
        // A double is taken to be a date and bound as one. Plain numbers must therefore be passed
        // as integers, as the callers do.
        if (werte[std::size_t(i)].typeId() == QMetaType::Double)
            q.ParamByName(namen[i]).SetAsDateTime(werte[std::size_t(i)].toDouble());
        else
            q.ParamByName(namen[i]).SetValue(werte[std::size_t(i)]);
    }
    if (!q.ExecSQL())
        qFatal("%s", qPrintable(q.LastErrorText()));
}

void DueDateList5000Cards(benchmark::State &state)
{
    BenchDatabase db;
    {
        // One transaction for the 6,000 inserts; without it SQLite would commit after each row and
        // the filling would take far longer.
        TransactionGuard t(db.connection);
        // The dates are spread so that the list has to choose: the last read-out lies 0 to 59 days
        // back and the expiry 0 to 399 days ahead. Card 450 was read 30 days ago and expires in 50
        // days.
        for (int i = 1; i <= 5000; ++i)
            exec(db.connection,
                 QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, ArchivKarte, "
                                "PublicKarte, LtzAuslesedatum_FK, GueltigBis) VALUES (:I, 1, :T, "
                                "1, :N, :J, :NN, 'Vor', 1, 0, :A, :G)"),
                 {i, 1 + i % 2, QStringLiteral("D%1").arg(i, 15, 10, QLatin1Char('0')),
                  QStringLiteral("D%1").arg(i, 13, 10, QLatin1Char('0')),
                  QStringLiteral("FAHRER%1").arg(i), Heute - double(i % 60),
                  Heute + double(i % 400)});
        for (int i = 1; i <= 1000; ++i)
            exec(db.connection,
                 QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                "ArchivFahrzeug, KontrollgeraeteTyp, KfzStatus, LtzAuslesedatum, "
                                "NextKalDatum) VALUES (:I, 1, :V, 1, :R, 1, 0, 0, :A, :K)"),
                 {i, QStringLiteral("VIN%1").arg(i, 14, 10, QLatin1Char('0')),
                  QStringLiteral("B-X %1").arg(i), Heute - double(i % 90),
                  Heute + double(i % 700)});
        t.commit();
    }
    DueDateList liste(db.connection);
    // Noon of the fixed day, so the result does not depend on the system clock.
    liste.Now = [] { return Heute + 0.5; };
    liste.Mandant.Mandant = 1;
    // The window reaches from 30 days before the fixed day to 60 days after it, which leaves many
    // of the expiry and calibration dates outside.
    liste.Von = Heute - 30;
    liste.Bis = Heute + 60;
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = liste.Berechne());
    state.counters["entries"] = n;
}
BENCHMARK(DueDateList5000Cards)->Unit(benchmark::kMillisecond)->Iterations(10);

/** 500 drivers with a year of downloads (12 files of 30 days each) archived for tenant 1. */
struct ArchivedYear
{
    BenchDatabase db;
    QString archiv;

    // Fills the folder and the database in two stages: files and their ARCHIVDATEIEN rows through
    // the program's connection, then the mass of day rows through a second, direct SQLite
    // connection.
    ArchivedYear()
    {
        archiv = QDir(db.dir.path()).filePath(QStringLiteral("archiv/m0001"));
        QDir().mkpath(archiv);
        TransactionGuard t(db.connection);
        for (int f = 1; f <= 6000; ++f) {
            const QString name = QStringLiteral("C_%1.DDD").arg(f, 6, 10, QLatin1Char('0'));
            QFile datei(QDir(archiv).filePath(name));
            datei.open(QIODevice::WriteOnly);
            datei.write(QByteArray(2048, char(f)));
            // Card 1 + f % 500 gives each of the 500 drivers 12 files: card 2 owns files 1, 501,
            // 1001 up to 5501. The archive date lies 41 to 400 days back, so it is before the
            // BisDatum used below.
            exec(db.connection,
                 QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                                "ArchivDatum, AktivitaetVon, AktivitaetBis, ID_Karte) VALUES (:I, "
                                "1, :N, 'archiv/m0001', :A, :V, :B, :K)"),
                 {f, name, Heute - 400 + f % 360, Heute - 430.0, Heute - 400.0, 1 + f % 500});
        }
        // The commit has to come before the second connection writes: SQLite allows one writer at
        // a time, and an open transaction here would lock the other one out.
        t.commit();
        // The day rows and references go in through the engine directly: 360,000 rows.
        sqlite3 *s = nullptr;
        sqlite3_open(QFile::encodeName(db.connection->Database()).constData(), &s);
        // Waits up to 10 seconds for a lock instead of failing at once.
        sqlite3_busy_timeout(s, 10000);
        sqlite3_exec(s, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *tag = nullptr, *ref = nullptr;
        sqlite3_prepare_v2(s,
                           "INSERT INTO TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
                           "ID_ArchivDatei) VALUES (?, 1, 300, ?, -1, ?, ?)",
                           -1, &tag, nullptr);
        sqlite3_prepare_v2(s,
                           "INSERT INTO TAGEDATEIENREF (ID, ID_Tage, ID_ArchivDateien) VALUES "
                           "(?, ?, ?)",
                           -1, &ref, nullptr);
        // One running number serves as the key of both tables and as the date, so no two day rows
        // share a day. File 2 gets the numbers 31 to 60.
        int id = 0;
        for (int f = 1; f <= 6000; ++f)
            for (int d = 0; d < 30; ++d) {
                // The day row and its reference are written in pairs with the same id, and both
                // point to archive file f.
                ++id;
                sqlite3_bind_int(tag, 1, id);
                sqlite3_bind_int(tag, 2, 1 + f % 500);
                sqlite3_bind_int(tag, 3, id);
                sqlite3_bind_int(tag, 4, f);
                sqlite3_step(tag);
                sqlite3_reset(tag);
                sqlite3_bind_int(ref, 1, id);
                sqlite3_bind_int(ref, 2, id);
                sqlite3_bind_int(ref, 3, f);
                sqlite3_step(ref);
                sqlite3_reset(ref);
            }
        sqlite3_finalize(tag);
        sqlite3_finalize(ref);
        sqlite3_exec(s, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(s);
    }
};

// A run deletes what it works on, so a complete ArchivedYear is built for each round with the
// clock stopped. Timed are the loading of the file list and the deletion.
void ReorganisationOfAYear(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto jahr = std::make_unique<ArchivedYear>();
        DigitalDataReorganisation r(jahr->db.connection);
        r.Input.Mandant = 1;
        r.Input.ArchivVerzeichnis = QStringLiteral("archiv/m0001");
        r.Input.BisDatum = Heute;
        std::vector<TObjDatei> files;
        state.ResumeTiming();
        r.LadeDateiliste(files);
        // Marks the whole list for deletion; the flags match the files by index, so both vectors
        // must have the same length.
        const std::vector<bool> marked(files.size(), true);
        r.Run(files, marked, false, Heute);
        state.PauseTiming();
        // Checks both sides: 6,000 files must have been listed and the archive folder must be
        // empty. Otherwise a run that deleted too little would look fast.
        if (files.size() != 6000 || !QDir(jahr->archiv).isEmpty())
            state.SkipWithError("not everything was deleted");
        // Removing the temporary database and folder is kept out of the time.
        jahr.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ReorganisationOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
