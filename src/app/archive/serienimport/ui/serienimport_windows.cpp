#include "serienimport_windows.h"

#include "auto_file_import.h"
#include "auto_import.h"
#include "fo_AbsBasis.h"
#include "fo_Serienimport.h"
#include "window_registry.h"

#include <any>
#include <functional>

BatchImportCounts RunAutomaticBatchImport(WindowHost &host, bool hidden, const QString &lockStation,
                                          int lockId)
{
    BatchImportWindowInputs inputs;
    inputs.Verborgen = hidden;
    inputs.SperrStation = lockStation;
    inputs.SperrKennung = lockId;
    inputs.SperreVomOeffner = true;
    TfoSerienimport window(host.Session(), &host.Opener(), host.Connection(), inputs);
    window.LoadFormState(true);
    window.Execute(2);
    BatchImportCounts counts;
    counts.Archived = window.ErgebnisImportiert();
    counts.Present = window.ErgebnisBereitsVorhanden();
    counts.Failed = window.ErgebnisNichtImportiert();
    counts.NotInWhitelist = window.ErgebnisOhneMandant();
    return counts;
}

void RunBatchImportOfFiles(TfoAbsBasis &opener, THvbConnection *connection, const QString &folder,
                           const QString &files)
{
    BatchImportWindowInputs inputs;
    inputs.VorgabeVerzeichnis = folder;
    inputs.VorgabeDateiliste = files;
    TfoSerienimport window(opener.session(), &opener, connection, inputs);
    window.Execute(1);
}

void RegisterSerienimportWindows(WindowRegistry &registry)
{
    // The automatic import's cycle runs the batch import in its automatic mode by name: hidden
    // when the preset says so, the cycle's import claim in the selection (station and kind);
    // the counts go to the preset's OnCounted.
    registry.AddWindow(
        QStringLiteral("foSerienimportAutomatisch"), QStringLiteral("TfoSerienimport"),
        [](WindowHost &host, const WindowPreset *preset) {
            if (!preset)
                return 0;
            const BatchImportCounts c = RunAutomaticBatchImport(
                host, preset->Hidden, preset->Selection.Text, preset->Selection.ID);
            if (preset->OnCounted)
                preset->OnCounted({c.Archived, c.Present, c.Failed, c.NotInWhitelist});
            return 1;
        });
    // The main window's automatic file import: its entry switches it, the main window tells it
    // the settings, the start-up, the start message and the end of the run by mode.
    registry.Add(
        QStringLiteral("mmDatenAutoDateiimport"), QStringLiteral("AutoFileImport"), {},
        [](WindowHost &host, const WindowPreset *preset) {
            const int modus = preset ? preset->Mode : 0;
            auto *import = host.KeptWindow<AutoFileImport>(QStringLiteral("autoFileImport"));
            if (!import && modus == 1) {
                import =
                    new AutoFileImport(host, host.Opener().RecBenutzer.Benutzer, &host.Opener());
                host.KeepWindow(import, false);
            }
            if (!import)
                return 0;
            switch (modus) {
            case 1:
                if (const auto *pruefung = std::any_cast<std::function<bool()>>(&preset->Value))
                    import->SetMaintenanceCheck(*pruefung);
                import->LadeEinstellungen();
                break;
            case 2:
                import->CheckAutofunktionen();
                break;
            case 3:
                import->PostStartAutoDateiimport(preset->Selection.ID);
                break;
            case 4:
                import->Engine().SetAutoImportTimerEnabled(false);
                break;
            default:
                import->EntryClicked();
            }
            return 1;
        });
    registry.AddWindow(QStringLiteral("foSerienimport"), QStringLiteral("TfoSerienimport"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           if (preset)
                               RunBatchImportOfFiles(host.OpenerOf(preset), host.Connection(),
                                                     preset->Selection.Text, preset->Files);
                           return 0;
                       });
    registry.Add(QStringLiteral("acDatenSerienimport"), QStringLiteral("TfoSerienimport"),
                 QStringLiteral("sbSerienimport"), [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoSerienimport window(host.Session(), &host.Opener(), host.Connection());
                         window.LoadFormState(true);
                         window.Execute(0);
                     });
                 });
}
