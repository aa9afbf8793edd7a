// Backup of a 200 MB embedded database and 2,000 archive files into one zip, and its restore.

#include "backup_zip.h"
#include "database_backup.h"

#include "HvbDBTy.h"
#include "HvbMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

/** A database of about 200 MB whose rows compress like download data: counters and noise. */
struct Fixture
{
    QTemporaryDir Dir;
    QString Database;
    std::vector<BackupZipMember> Archive;

    Fixture()
    {
        Database = Dir.filePath(QStringLiteral("drovana.sqlite"));
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(Database).constData(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
                     "CREATE TABLE AKTIVITAETEN (ID INTEGER PRIMARY KEY, KARTE TEXT, DATEN BLOB);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO AKTIVITAETEN VALUES (?, ?, ?)", -1, &insert, nullptr);
        // The fixed seed gives the same bytes on each run, so the zip sizes of two runs can be
        // compared.
        QRandomGenerator random(4711);
        QByteArray row(1000, '\0');
        for (int i = 0; i < 160000; ++i) {
            for (int j = 0; j < row.size(); j += 4) {
                // One 4-byte word in four is random (j = 0, 16, 32 and so on), the rest count up
                // from the row number: row 5 holds 9 at j = 4 and 13 at j = 8. Pure noise would
                // not compress, pure counters would compress far too well.
                const quint32 v = j % 16 == 0 ? random.generate() : quint32(i + j);
                memcpy(row.data() + j, &v, 4);
            }
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_text(insert, 2, "DF00000012345678", -1, SQLITE_STATIC);
            // SQLITE_TRANSIENT makes SQLite take its own copy, because the same buffer is refilled
            // for the next row. The card text above is a literal that never changes, so
            // SQLITE_STATIC is enough there.
            sqlite3_bind_blob(insert, 3, row.constData(), int(row.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        for (int i = 0; i < 2000; ++i) {
            // The files spread over four folders of 500 each: i = 5 becomes
            // archiv/0002/C_20261201_0005_M_Fahrer.DDD.
            const QString name = QStringLiteral("archiv/%1/C_20261201_%2_M_Fahrer.DDD")
                                     .arg(1 + i % 4, 4, 10, QLatin1Char('0'))
                                     .arg(i, 4, 10, QLatin1Char('0'));
            const QString file = Dir.filePath(name);
            QDir().mkpath(QFileInfo(file).path());
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            QByteArray bytes(30000, '\0');
            for (int j = 0; j < bytes.size(); j += 4) {
                // Less noise than in the database rows: one word in eight is random, the others
                // hold j / 8, so neighbouring words often repeat.
                const quint32 v = j % 32 == 0 ? random.generate() : quint32(j / 8);
                memcpy(bytes.data() + j, &v, 4);
            }
            out.write(bytes);
            // The path on disk goes with the relative name, which is the member's name inside the
            // zip.
            Archive.push_back({file, name});
        }
    }
};

// The fixture is built by the first benchmark that asks for it, ahead of its timed loop, and is
// shared by the three benchmarks. It lasts until the process ends, which is what lets
// RestoreFromZip find the zip left by BackupIntoZip.
Fixture &Data()
{
    static Fixture fixture;
    return fixture;
}

DatabaseLocation Location(const QString &file)
{
    DatabaseLocation location;
    location.Kind = HvbDBTy::DBKindEmbedded;
    location.Database = file;
    return location;
}

// Two steps are timed together: the database is first copied to drovana.bak, then the copy and the
// 2,000 archive files are packed. The zip is left in place on purpose, as RestoreFromZip reads it.
void BackupIntoZip(benchmark::State &state)
{
    Fixture &data = Data();
    const QString copy = data.Dir.filePath(QStringLiteral("drovana.bak"));
    const QString zip = data.Dir.filePath(QStringLiteral("DROVANA_20261218_101500.zip"));
    for (auto _ : state) {
        if (!BackupDatabase(Location(data.Database), copy).Ok) {
            state.SkipWithError("backup failed");
            // SkipWithError only marks the run as failed, so the loop has to be left by hand.
            break;
        }
        std::vector<BackupZipMember> members = data.Archive;
        // The database copy goes in front of the archive files, under the name that RestoreFromZip
        // looks for after unpacking.
        members.insert(members.begin(), {copy, QStringLiteral("drovana.bak")});
        if (!WriteBackupZip(zip, members).Ok) {
            state.SkipWithError("zip failed");
            break;
        }
        // BackupRepairedIntoZip writes its copy to this same path, so the copy must not stay
        // behind.
        QFile::remove(copy);
    }
    // Sizes in units of 1,000,000 bytes. QFileInfo gives 0 for a file that does not exist.
    state.counters["zip_MB"] = double(QFileInfo(zip).size()) / 1e6;
    state.counters["db_MB"] = double(QFileInfo(data.Database).size()) / 1e6;
}
BENCHMARK(BackupIntoZip)->Unit(benchmark::kSecond)->Iterations(1);

/** The same with the repaired, compacted copy that the backup window makes by default. */
void BackupRepairedIntoZip(benchmark::State &state)
{
    Fixture &data = Data();
    const QString copy = data.Dir.filePath(QStringLiteral("drovana.bak"));
    // A different name from the one in BackupIntoZip: this zip is deleted at the end, and the
    // restore still needs the other one.
    const QString zip = data.Dir.filePath(QStringLiteral("DROVANA_20261218_101600.zip"));
    for (auto _ : state) {
        THvbConnection connection;
        connection.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
        connection.SetDatabase(data.Database);
        QString error;
        // RepairDatabase takes the place of BackupDatabase here; it writes the repaired copy to
        // the path given, and the packing that follows is the same.
        if (!connection.RepairDatabase(copy, error)) {
            state.SkipWithError("repair failed");
            break;
        }
        std::vector<BackupZipMember> members = data.Archive;
        members.insert(members.begin(), {copy, QStringLiteral("drovana.bak")});
        if (!WriteBackupZip(zip, members).Ok) {
            state.SkipWithError("zip failed");
            break;
        }
        QFile::remove(copy);
    }
    state.counters["zip_MB"] = double(QFileInfo(zip).size()) / 1e6;
    QFile::remove(zip);
}
BENCHMARK(BackupRepairedIntoZip)->Unit(benchmark::kSecond)->Iterations(1);

void RestoreFromZip(benchmark::State &state)
{
    Fixture &data = Data();
    const QString zip = data.Dir.filePath(QStringLiteral("DROVANA_20261218_101500.zip"));
    // Benchmarks run in the order of their registration, so the zip is there in a full run. A
    // filter that picks only this benchmark ends here with a message.
    if (!QFile::exists(zip)) {
        state.SkipWithError("run BackupIntoZip first");
        return;
    }
    double unpacking = 0;
    double database = 0;
    // Made and removed outside the timing: the restore's own work is measured.
    std::vector<std::unique_ptr<QTemporaryDir>> targets;
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder for each round, so the restore does not meet a database from an earlier
        // one. The vector keeps the folders alive until the function returns, past the timed loop.
        targets.push_back(std::make_unique<QTemporaryDir>());
        QTemporaryDir &target = *targets.back();
        state.ResumeTiming();
        QStringList extracted;
        QElapsedTimer clock;
        clock.start();
        if (!ExtractBackupZip(zip, target.path(), {}, extracted).Ok) {
            state.SkipWithError("extract failed");
            break;
        }
        // restart() returns the milliseconds so far and sets the clock to zero, so the later
        // elapsed() covers the database part alone.
        unpacking = double(clock.restart()) / 1000.0;
        QString restored;
        // The unpacked copy lies in a folder that is thrown away, so MayMove can be allowed:
        // nothing needs drovana.bak afterwards.
        const BackupOutcome outcome = RestoreIntoNewDatabase(
            Location(target.filePath(QStringLiteral("drovana.sqlite"))),
            target.filePath(QStringLiteral("drovana.bak")), restored, CopyUse::MayMove);
        if (!outcome.Ok) {
            state.SkipWithError("restore failed");
            break;
        }
        database = double(clock.elapsed()) / 1000.0;
    }
    // Wall seconds of the two parts: unpacking (with the sync to disk) and the database.
    state.counters["unpack_s"] = unpacking;
    state.counters["database_s"] = database;
}
BENCHMARK(RestoreFromZip)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
