// The automatic import cycle over a folder full of files that are no downloads (the common case
// between two imports) and the save of all settings pages to 100 tenants, both on SQLite.
#include "HvbMain.h"
#include "auto_import.h"
#include "fo_DM_tables.h"
#include "settings_file.h"
#include "settings_logic.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The application object is built on the first call and lives until the process ends. It keeps
// references to argc and argv, so these are static as well; locals would dangle once App()
// returns.
QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "mainauto_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

/** An embedded database with the settings and logbook tables, private settings stores. */
struct Datenbank
{
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first: the connection is gone before the folder with
    // the database file is deleted.
    THvbConnection connection;

    // Call it once before using the connection; false means that creating, connecting or one of
    // the tables failed. Both settings files are pointed into the temporary folder first, which
    // keeps the run away from a user's own settings.
    bool openQuery()
    {
        App();
        SetUnattendedMode(true);
        SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        connection.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
        connection.SetDatabase(dir.filePath(QStringLiteral("drovana.sqlite")));
        if (!connection.CreateDatabase() || !connection.Connect())
            return false;
        connection.SetDatabaseName(QStringLiteral("dbHVABS"));
        // The tables come from the program's own definitions. A name must be known to findTable,
        // since its result is dereferenced at once.
        for (const char *t : {"SATZZAEHLER", "EINSTELLUNGEN", "LOGBUCH"}) {
            THvbQuery q;
            q.SetConnection(&connection);
            q.SetSQL(findTable(QString::fromLatin1(t))->CreateSQL);
            if (!q.ExecSQL())
                return false;
        }
        return true;
    }
    ~Datenbank()
    {
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }
};

void ImportZyklusUeberAndereDateien(benchmark::State &state)
{
    Datenbank db;
    if (!db.openQuery()) {
        state.SkipWithError("no database");
        return;
    }
    const QString verzeichnis = db.dir.filePath(QStringLiteral("AutoImport"));
    QDir().mkpath(verzeichnis);
    // With Arg(5000) this makes empty files notiz0.txt to notiz4999.txt.
    for (int i = 0; i < state.range(0); ++i) {
        QFile f(QDir(verzeichnis).filePath(QStringLiteral("notiz%1.txt").arg(i)));
        f.open(QIODevice::WriteOnly);
    }
    AutoImport::Hooks h;
    h.serienimport = [](bool) -> std::optional<TSerienimportZaehler> { return std::nullopt; };
    AutoImport a(&db.connection, QStringLiteral("ADMIN"), h);
    TAutoImportEinstellungen e;
    e.Verzeichnis = verzeichnis;
    e.ImportVerzeichnis = db.dir.filePath(QStringLiteral("import"));
    a.SetEinstellungen(e);
    for (auto _ : state) {
        // The result is checked in the loop, so a cycle that took one of the text files as a
        // download is reported as an error and not as a time.
        if (a.SetAutoImportAktiv() != TAutoImportZyklus::KeineDateien)
            state.SkipWithError("the cycle found something to import");
    }
}
BENCHMARK(ImportZyklusUeberAndereDateien)->Arg(5000)->Unit(benchmark::kMillisecond);

void SpeichernAllerSeitenFuerMandanten(benchmark::State &state)
{
    Datenbank db;
    if (!db.openQuery()) {
        state.SkipWithError("no database");
        return;
    }
    // Tenants 1 to 100 with Arg(100). They get the same pages, and the database is not rebuilt
    // between rounds, so later rounds save to tenants that were saved before.
    QList<int> mandanten;
    for (int m = 1; m <= state.range(0); ++m)
        mandanten << m;
    TEinstellungsSeiten seiten;
    seiten.Allgemein.Benutzer = QStringLiteral("ADMIN");
    seiten.Logbuch.Benutzer = QStringLiteral("ADMIN");
    for (auto _ : state) {
        if (!saveTenantSettings(&db.connection, mandanten, seiten, QStringLiteral("ADMIN")))
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(SpeichernAllerSeitenFuerMandanten)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
