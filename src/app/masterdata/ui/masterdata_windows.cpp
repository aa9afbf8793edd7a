#include "masterdata_windows.h"

#include "driver_selection_box.h"
#include "fo_AbsBasis.h"
#include "fo_Stammsatzauswahl.h"
#include "window_registry.h"

void RegisterMasterdataWindows(WindowRegistry &)
{
    DriverSelectionBox::SetDefaultCardChooser(
        [](TfoAbsBasis *window, QString &ids, bool alleAuswaehlen) {
            return window && WaehleStammsaetze(*window, StammsatzFahrer, ids, alleAuswaehlen);
        });
}
