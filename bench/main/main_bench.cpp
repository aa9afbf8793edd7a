// The main program's start-up from the creation of the data module and the main window to the
// moment the login window would open: single instance, settings, maintenance check, database
// check of an existing embedded database, program update check. No splash (ShowIntro=0).
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "fo_DROVANAMain.h"
#include "program_windows.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "up_DROVANAMain.h"
#include "window_registry.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void StartBisLogin(benchmark::State &state)
{
    SetUnattendedMode(true);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    {
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(
            QStringLiteral("[System]\nDB=1\nDBPfad=%1\nShowIntro=0\n").arg(dir.path()).toUtf8());
    }
    SetIniFileName(ini);
    DatabaseWindows windows;
    windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(windows));
    {
        TfoDM dm;
        TRecSystemEinstellungen s;
        s.DBPfad = dir.path();
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        if (!dm.CheckDatenbank(true, true)) {
            state.SkipWithError("the database cannot be created");
            return;
        }
    }
    SetDatabaseWindows({});
    bool loginErreicht = false;
    SetLoginDialog(
        [&](tuBenutzer &, tuMandant &, const TRecSystemEinstellungen &, bool, std::uint8_t) {
            loginErreicht = true;
            return -1; // the measurement ends where the login window opens
        });
    for (auto _ : state) {
        loginErreicht = false;
        {
            TfoDM dm;
            WindowRegistry windows;
            RegisterProgramWindows(windows);
            WindowSession unbeaufsichtigt;
            unbeaufsichtigt.RecSystemEinstellungen.Unbeaufsichtigt = true;
            TfoDROVANAMain fenster(unbeaufsichtigt, &dm, windows);
            fenster.OnExitProgramm = [](QWidget *, bool, int) {};
            benchmark::DoNotOptimize(fenster.FormCreate());
            state.PauseTiming(); // the window's end is not part of the start
        }
        if (!loginErreicht)
            state.SkipWithError("the start-up did not reach the login");
        state.ResumeTiming();
    }
    SetLoginDialog({});
    SetIniFileName(QString());
}
BENCHMARK(StartBisLogin)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
