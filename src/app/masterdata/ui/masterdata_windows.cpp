#include "masterdata_windows.h"

#include "driver_selection_box.h"
#include "fo_AbsBasis.h"
#include "fo_BenutzerUebersicht.h"
#include "fo_FahrzeugUebersicht.h"
#include "fo_KfzStatusEdit.h"
#include "fo_KfzStatusUebersicht.h"
#include "fo_MandantUebersicht.h"
#include "fo_RechercheKalibrierungsdaten.h"
#include "fo_Stammsatzauswahl.h"
#include "window_registry.h"

void RegisterMasterdataWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("acSucheKalibrierungsdaten"),
                 QStringLiteral("TfoRechercheKalibrierungsdaten"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoRechercheKalibrierungsdaten window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    registry.Add(QStringLiteral("Fahrzeuge1"), QStringLiteral("TfoFahrzeugUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoFahrzeugUebersicht window(&host.Opener(), host.Connection());
                         host.OpenOverview(window);
                     });
                 });
    registry.Add(QStringLiteral("mmExtrasBenutzer"), QStringLiteral("TfoBenutzerUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoBenutzerUebersicht window(&host.Opener(), host.Connection());
                         host.OpenOverview(window);
                     });
                 });
    registry.Add(QStringLiteral("mmExtrasMandanten"), QStringLiteral("TfoMandantUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoMandantUebersicht window(&host.Opener(), host.Connection());
                         host.OpenOverview(window);
                     });
                 });
    // "Statuseingänge": the status texts the vehicles' status inputs are bound to.
    registry.Add(QStringLiteral("mmEinstellungenStatusKfzBez"),
                 QStringLiteral("TfoKfzStatusUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoKfzStatusUebersicht window(&host.Opener(), host.Connection());
                         host.OpenOverview(window);
                     });
                 });
    // "Konfigurieren Fahrzeuge": the status inputs of the tenant's vehicles.
    registry.Add(QStringLiteral("mmEinstellungenStatusFahrzeuge"),
                 QStringLiteral("TfoKfzStatusEdit"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoKfzStatusEdit window(&host.Opener(), host.Connection());
                         host.CopySession(window);
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    DriverSelectionBox::SetDefaultCardChooser(
        [](TfoAbsBasis *window, QString &ids, bool alleAuswaehlen) {
            return window && WaehleStammsaetze(*window, StammsatzFahrer, ids, alleAuswaehlen);
        });
}
