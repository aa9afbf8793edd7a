/*
 * Opens the batch import window in its three modes and makes them known to the window registry.
 * Each window lives on the stack for one call, so whatever the caller needs is copied out before
 * it returns. The automatic entry reports counts through its preset, the one for named files gives
 * back no outcome, and the menu action runs the window interactively.
 */
#include "serienimport_windows.h"

#include "fo_AbsBasis.h"
#include "fo_Serienimport.h"
#include "window_registry.h"

BatchImportCounts RunAutomaticBatchImport(WindowHost &host, const QString &lockStation, int lockId)
{
    BatchImportWindowInputs inputs;
    inputs.SperrStation = lockStation;
    inputs.SperrKennung = lockId;
    // Without this the end of the run would release the lock that the cycle still holds.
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
    // The lock fields keep their defaults, so the window claims the lock under the current user
    // and releases it itself. If folder or files is empty, it opens without importing.
    BatchImportWindowInputs inputs;
    inputs.VorgabeVerzeichnis = folder;
    inputs.VorgabeDateiliste = files;
    TfoSerienimport window(opener.session(), &opener, connection, inputs);
    window.Execute(1);
}

void RegisterSerienimportWindows(WindowRegistry &registry)
{
    // The automatic import's cycle runs the batch import window in its automatic mode by name
    // when it is to be shown: the cycle's import claim in the selection (station and kind); the
    // counts go to the preset's OnCounted.
    registry.AddWindow(
        QStringLiteral("foSerienimportAutomatisch"), QStringLiteral("TfoSerienimport"),
        [](WindowHost &host, const WindowPreset *preset) {
            // The preset carries the claim, so without one nothing is run and the result is 0.
            if (!preset)
                return 0;
            const BatchImportCounts c =
                RunAutomaticBatchImport(host, preset->Selection.Text, preset->Selection.ID);
            if (preset->OnCounted)
                preset->OnCounted({c.Archived, c.Present, c.Failed, c.NotInWhitelist});
            // Tells that the window was run, even if no file was imported.
            return 1;
        });
    registry.AddWindow(QStringLiteral("foSerienimport"), QStringLiteral("TfoSerienimport"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           // Without a preset no window opens; the result is 0 either way.
                           if (preset)
                               RunBatchImportOfFiles(host.OpenerOf(preset), host.Connection(),
                                                     preset->Selection.Text, preset->Files);
                           return 0;
                       });
    registry.Add(QStringLiteral("acDatenSerienimport"), QStringLiteral("TfoSerienimport"),
                 QStringLiteral("sbSerienimport"), [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoSerienimport window(host.Session(), &host.Opener(), host.Connection());
                         // Loaded before Execute, which puts the default folder in only when the
                         // field is still empty.
                         window.LoadFormState(true);
                         window.Execute(0);
                     });
                 });
}
