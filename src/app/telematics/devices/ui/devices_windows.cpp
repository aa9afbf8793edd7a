/*
 * Ties each device action to a window class and to the function that builds and runs the window.
 * The takeover windows and the print window are locals of the function given to RunModal and end
 * with it, whereas the terminal overview is created once, handed to the host and reused. Files
 * taken over travel on to the batch import through the function made by archiveThrough. After each
 * run the host updates its action states.
 */
#include "devices_windows.h"

#include "fo_AutoDruckFahrerKarte.h"
#include "fo_PDADatenuebernahme.h"
#include "fo_SmarTachDatenuebernahme.h"
#include "fo_TerminalUebersicht.h"
#include "window_registry.h"

namespace {

/** The taken-over files go to the batch import of the archive, over the device window. */
ArchiveTakenFiles archiveThrough(WindowHost &host)
{
    // The returned function holds a reference to the host, not a copy, so the host must outlive
    // the window that keeps the function. The calling window becomes the opener of the import.
    return [&host](TfoAbsBasis &window, const QString &folder, const QString &files) {
        WindowPreset preset;
        preset.Opener = &window;
        preset.Selection.Text = folder;
        preset.Files = files;
        host.RunWindow(QStringLiteral("foSerienimport"), preset);
    };
}

} // namespace

void RegisterDevicesWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmDatenuebernahmeSmarTach"),
                 QStringLiteral("TfoSmarTachDatenuebernahme"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         // A local window: it is destroyed when this function ends, so nothing may
                         // keep a pointer to it beyond Execute.
                         TfoSmarTachDatenuebernahme window(host.Session(), host.Connection(),
                                                           archiveThrough(host), &host.Opener());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                     host.UpdateActionStates();
                 });
    registry.Add(QStringLiteral("acDatenPDAImport"), QStringLiteral("TfoPDADatenuebernahme"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoPDADatenuebernahme window(host.Session(), host.Connection(),
                                                      archiveThrough(host), &host.Opener());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                     host.UpdateActionStates();
                 });
    registry.Add(QStringLiteral("mmAutoDruck"), QStringLiteral("TfoAutoDruckFahrerKarte"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         // The argument order differs from the takeover windows: here the opener
                         // comes before the connection.
                         TfoAutoDruckFahrerKarte window(host.Session(), &host.Opener(),
                                                        host.Connection());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                     host.UpdateActionStates();
                 });
    // The terminal overview, kept for the whole run.
    registry.Add(QStringLiteral("mmTerminal"), QStringLiteral("TfoTerminalUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         // The first call finds no window under this name, builds one on the heap
                         // and hands it to the host. Later calls get that same object back, so its
                         // constructor does not run again; OpenOverview is called in both cases.
                         auto *window = host.KeptWindow<TfoTerminalUebersicht>(
                             QStringLiteral("foTerminalUebersicht"));
                         if (!window) {
                             window = new TfoTerminalUebersicht(host.Session(), &host.Opener(),
                                                                host.Connection());
                             host.KeepWindow(window, false);
                         }
                         host.OpenOverview(*window);
                     });
                     host.UpdateActionStates();
                 });
}
