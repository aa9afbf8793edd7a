#include "devices_windows.h"

#include "fo_AutoDruckFahrerKarte.h"
#include "fo_PDADatenuebernahme.h"
#include "fo_SmarTachDatenuebernahme.h"
#include "fo_TerminalUebersicht.h"
#include "window_registry.h"

void RegisterDevicesWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmDatenuebernahmeSmarTach"),
                 QStringLiteral("TfoSmarTachDatenuebernahme"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoSmarTachDatenuebernahme window(host.Connection(), &host.Opener());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.Execute();
                     });
                     host.UpdateActionStates();
                 });
    registry.Add(QStringLiteral("acDatenPDAImport"), QStringLiteral("TfoPDADatenuebernahme"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoPDADatenuebernahme window(host.Connection(), &host.Opener());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.Execute();
                     });
                     host.UpdateActionStates();
                 });
    registry.Add(QStringLiteral("mmAutoDruck"), QStringLiteral("TfoAutoDruckFahrerKarte"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoAutoDruckFahrerKarte window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.Execute();
                     });
                     host.UpdateActionStates();
                 });
    // The terminal overview, kept for the whole run.
    registry.Add(QStringLiteral("mmTerminal"), QStringLiteral("TfoTerminalUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         auto *window = host.KeptWindow<TfoTerminalUebersicht>(
                             QStringLiteral("foTerminalUebersicht"));
                         if (!window) {
                             window = new TfoTerminalUebersicht(&host.Opener(), host.Connection());
                             host.KeepWindow(window, false);
                         }
                         host.OpenOverview(*window);
                     });
                     host.UpdateActionStates();
                 });
}
