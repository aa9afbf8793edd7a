#include "telematics_windows.h"

#include "fo_GeraeteUebersicht.h"
#include "fo_ImportNMEA.h"
#include "fo_ZuweisungsUebersicht.h"
#include "window_registry.h"

void RegisterTelematicsWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("mmGeraete"), QStringLiteral("TfoGeraeteUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoGeraeteUebersicht window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.SetUebernahme(false);
                         window.MenueAktiv = true;
                         window.MandantGebunden = true;
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("mmZuweisungen"), QStringLiteral("TfoZuweisungsUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoZuweisungsUebersicht window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.SetUebernahme(false);
                         window.MenueAktiv = true;
                         window.MandantGebunden = true;
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("mmGPSImport"), QStringLiteral("TfoImportNMEA"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoImportNMEA window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
}
