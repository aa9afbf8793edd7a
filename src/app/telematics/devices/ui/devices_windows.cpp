#include "devices_windows.h"

#include "fo_PDADatenuebernahme.h"
#include "fo_SmarTachDatenuebernahme.h"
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
}
