#include "masterdata_windows.h"

#include "driver_selection_box.h"
#include "fo_AbsBasis.h"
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
    DriverSelectionBox::SetDefaultCardChooser(
        [](TfoAbsBasis *window, QString &ids, bool alleAuswaehlen) {
            return window && WaehleStammsaetze(*window, StammsatzFahrer, ids, alleAuswaehlen);
        });
}
