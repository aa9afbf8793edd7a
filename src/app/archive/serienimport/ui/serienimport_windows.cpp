#include "serienimport_windows.h"

#include "fo_Serienimport.h"
#include "window_registry.h"

BatchImportCounts RunAutomaticBatchImport(WindowHost &host, bool hidden, const QString &lockStation,
                                          int lockId)
{
    BatchImportWindowInputs inputs;
    inputs.Verborgen = hidden;
    inputs.SperrStation = lockStation;
    inputs.SperrKennung = lockId;
    inputs.SperreVomOeffner = true;
    TfoSerienimport window(&host.Opener(), host.Connection(), inputs);
    host.CopySession(window);
    window.LoadFormState(true);
    window.Execute(2);
    BatchImportCounts counts;
    counts.Archived = window.ErgebnisImportiert();
    counts.Present = window.ErgebnisBereitsVorhanden();
    counts.Failed = window.ErgebnisNichtImportiert();
    counts.NotInWhitelist = window.ErgebnisOhneMandant();
    return counts;
}

void RegisterSerienimportWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("acDatenSerienimport"), QStringLiteral("TfoSerienimport"),
                 QStringLiteral("sbSerienimport"), [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoSerienimport window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.Execute(0);
                     });
                 });
}
