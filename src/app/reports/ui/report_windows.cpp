#include "report_windows.h"

#include "fo_AnzeigeFEFahrertaetigkeiten.h"
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug.h"
#include "fo_BescheinigungFahrer.h"
#include "fo_FeiertageUebersicht.h"
#include "fo_NachtstundenprotokollFahrer.h"
#include "fo_TaetigkeitsprotokollFahrer.h"
#include "fo_TaetigkeitsprotokollFahrzeug.h"
#include "fo_TagesprotokollFahrer.h"
#include "fo_TagesprotokollFahrzeug.h"
#include "fo_WochenprotokollFahrer.h"
#include "window_registry.h"

namespace {

void openActivityProtocol(WindowHost &host, const WindowPreset *preset)
{
    host.RunModal([&host, preset] {
        TfoTaetigkeitsprotokollFahrer window(host.Session(), &host.Opener(),
                                             preset ? preset->Selection
                                                    : TRecVorgabenListenauswahl{});
        if (!preset) {
            window.LoadFormState(true);
            window.Execute();
            return;
        }
        // A preset must not overwrite the user's saved selection.
        window.LoadFormState(true);
        window.LoadPropertiesAktiv = false;
        window.Execute(true, preset->Editable);
    });
}

/**
 * The correction of an activity of the protocol `opener` in the correction window that the
 * master data registered by name: the event goes there as the preset's value and comes back
 * changed in place; the window's result, 0 when none is registered.
 */
int correctActivity(TfoAbsBasis &opener, TRecUniEreignis &ereignis, bool fahrzeug, int aktion,
                    bool lokal)
{
    WindowPreset preset;
    preset.Value = &ereignis;
    preset.Vehicle = fahrzeug;
    preset.Mode = aktion;
    preset.LocalTimes = lokal;
    return RunWindowOver(opener, QStringLiteral("foEditDigitaleDaten"), std::move(preset))
        .value_or(0);
}

} // namespace

void RegisterReportWindows(WindowRegistry &registry)
{
    TfoTaetigkeitsprotokollFahrer::SetKorrekturfenster(
        [](TfoAbsBasis &opener, TRecUniEreignis &ereignis, int aktion, bool lokal) {
            return correctActivity(opener, ereignis, false, aktion, lokal);
        });
    TfoTaetigkeitsprotokollFahrzeug::SetKorrekturfenster(
        [](THvbConnection *, TfoAbsBasis &opener, TRecUniEreignis &ereignis, int satzart,
           int aktion,
           bool lokal) { return correctActivity(opener, ereignis, satzart == 2, aktion, lokal); });
    registry.Add(QStringLiteral("acAnzeigeFKTaetigkeitsProtokoll"),
                 QStringLiteral("TfoTaetigkeitsprotokollFahrer"),
                 QStringLiteral("sbFKTaetigkeitsprotokoll"), openActivityProtocol);
    registry.Add(QStringLiteral("acAnzeigeFKTagesprotokoll"),
                 QStringLiteral("TfoTagesprotokollFahrer"), QStringLiteral("sbFKTagesprotokoll"),
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] { showDriverDayProtocol(host.Opener()); });
                 });
    registry.Add(QStringLiteral("acAnzeigeFKWochenprotokoll"),
                 QStringLiteral("TfoWochenprotokollFahrer"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] { showDriverWeekProtocol(host.Opener()); });
                 });
    registry.Add(
        QStringLiteral("acAnzeigeFETagesprotokoll"), QStringLiteral("TfoTagesprotokollFahrzeug"),
        QStringLiteral("sbFETagesprotokoll"), [](WindowHost &host, const WindowPreset *) {
            host.RunModal([&host] {
                TfoTagesprotokollFahrzeug window(host.Session(), host.Connection(), &host.Opener());
                window.LoadFormState(true);
                window.Execute();
            });
        });
    // From the menu without a preset; from the archive views with the vehicle and the day of
    // the chosen cell, in editing mode for "Digitale Daten ändern".
    registry.Add(QStringLiteral("acAnzeigeFETaetigkeitsProtokoll"),
                 QStringLiteral("TfoTaetigkeitsprotokollFahrzeug"),
                 QStringLiteral("sbFETaetigkeitsprotokoll"),
                 [](WindowHost &host, const WindowPreset *preset) {
                     host.RunModal([&host, preset] {
                         TfoTaetigkeitsprotokollFahrzeug window(
                             host.Session(), host.Connection(), &host.Opener(),
                             preset ? preset->Selection : TRecVorgabenListenauswahl{});
                         window.LoadFormState(true);
                         if (preset)
                             window.LoadPropertiesAktiv = false;
                         window.Execute(preset != nullptr, preset && preset->Editable);
                     });
                 });
    // The vehicle menu's speed entry lists the archived speed data of the tenant's vehicles;
    // the speed data of one held download open from its file view.
    registry.Add(QStringLiteral("acAnzeigeFEGeschwindigkeitsdaten"),
                 QStringLiteral("TfoAnzeigeGeschwindigkeitsdatenFahrzeug"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoAnzeigeGeschwindigkeitsdatenFahrzeug window(
                             host.Session(), host.Connection(), &host.Opener());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    // One day of the held vehicle-unit download as the daily printout of driver activities.
    registry.Add(QStringLiteral("acAnzeigeFEFahrertaetigkeiten"),
                 QStringLiteral("TfoAnzeigeFEFahrertaetigkeiten"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoAnzeigeFEFahrertaetigkeiten window(host.Session(), host.HeldDownload(),
                                                               &host.Opener());
                         window.LoadFormState(false);
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("acAnzeigeFKNachtstunden"),
                 QStringLiteral("TfoNachtstundenprotokollFahrer"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] { showNightHoursProtocol(host.Opener()); });
                 });
    registry.Add(QStringLiteral("mmBescheinigungFahrer"), QStringLiteral("TfoBescheinigungFahrer"),
                 {}, [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoBescheinigungFahrer window(host.Session(), &host.Opener());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("mmExtrasFeiertage"), QStringLiteral("TfoFeiertageUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoFeiertageUebersicht window(host.Session(), nullptr, host.Connection());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    // The holiday administration over another window (the evaluations that count holidays).
    registry.AddWindow(
        QStringLiteral("foFeiertageUebersicht"), QStringLiteral("TfoFeiertageUebersicht"),
        [](WindowHost &host, const WindowPreset *preset) {
            TfoAbsBasis &opener = host.OpenerOf(preset);
            TfoFeiertageUebersicht window(opener.session(), &opener, host.Connection());
            window.LoadFormState(true);
            return window.Execute();
        });
}
