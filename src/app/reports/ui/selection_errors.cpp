/*
 * Rebuilds a window's error list, looking each control up by name; an unknown name gives a null
 * control.
 */
#include "selection_errors.h"

#include "fo_AbsBasis.h"
#include "fo_TagesprotokollFahrer_logic.h"

bool ShowSelectionErrors(TfoAbsBasis &window, const std::vector<SelectionError> &fehler)
{
    window.ClearFehler();
    for (const SelectionError &f : fehler)
        window.AddFehler(f.Text, window.findChild<QWidget *>(f.Control));
    return window.KeineFehler();
}
