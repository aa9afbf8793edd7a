#include "protocol_window_steps.h"

#include "fo_AbsBasis.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "tu_hcomplib_text.h"

bool ShowSelectionErrors(TfoAbsBasis &window, const std::vector<SelectionError> &fehler)
{
    window.ClearFehler();
    for (const SelectionError &f : fehler)
        window.AddFehler(f.Text, window.findChild<QWidget *>(f.Control));
    return window.KeineFehler();
}

void ShowSelectedRecords(TfoAbsBasis &window, int anzahl)
{
    window.SetStatusText(
        QStringLiteral("%1 %2").arg(anzahl).arg(TranslateText("Datensätze selektiert")), 2);
}
