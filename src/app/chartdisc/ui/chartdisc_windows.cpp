/*
 * Enters four windows in the registry, each with a lookup name, a class name and a callback that
 * builds the window when it is called. Each callback creates the window on the stack from the
 * host's session and opener, loads its form state and then executes it, so the window is destroyed
 * before the callback returns. Three of them do this inside the host's RunModal; the update window
 * runs directly and needs the host's data module.
 */
#include "chartdisc_windows.h"

#include "fo_EditSchaublattdaten.h"
#include "fo_SchaublattUpdate.h"
#include "fo_Schaublattauswertung.h"
#include "fo_SchaublattprotokollFahrer.h"
#include "window_registry.h"

void RegisterChartdiscWindows(WindowRegistry &registry)
{
    // The database tool "mmExtrasSchaublattUpdate" of the maintenance runs it inside its steps
    // (maintenance marker, logbook).
    registry.AddWindow(QStringLiteral("foSchaublattUpdate"), QStringLiteral("TfoSchaublattUpdate"),
                       [](WindowHost &host, const WindowPreset *) {
                           // The constructor takes the data module by reference, so the pointer
                           // has to be checked before it is dereferenced. Without one no window
                           // appears, and the callback returns 0 just as after a normal run.
                           if (!host.DataModule())
                               return 0;
                           TfoSchaublattUpdate window(host.Session(), *host.DataModule(),
                                                      &host.Opener());
                           window.LoadFormState(true);
                           window.Execute();
                           return 0;
                       });
    registry.Add(QStringLiteral("acDatenEditSchaublattdaten"),
                 QStringLiteral("TfoEditSchaublattdaten"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     // The inner lambda holds host by reference, so it has to run before this
                     // callback returns.
                     host.RunModal([&host] {
                         TfoEditSchaublattdaten window(host.Session(), host.Connection(), {},
                                                       &host.Opener());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("acDatenSchaublatt"), QStringLiteral("TfoSchaublattAuswertung"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoSchaublattAuswertung window(host.Session(), host.Connection(), {},
                                                        &host.Opener());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("acAnzeigeFKSchichtprotokoll"),
                 QStringLiteral("TfoSchaublattprotokollFahrer"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoSchaublattprotokollFahrer window(host.Session(), host.Connection(),
                                                             &host.Opener());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
}
