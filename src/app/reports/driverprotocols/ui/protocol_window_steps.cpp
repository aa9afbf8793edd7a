/*
 * Connects a protocol window's selection checks and record count to its error list and status bar.
 */
#include "protocol_window_steps.h"

#include "fo_AbsBasis.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "tu_hcomplib_text.h"

#include <QLabel>

bool ShowSelectionErrors(TfoAbsBasis &window, const std::vector<SelectionError> &fehler)
{
    window.ClearFehler();
    for (const SelectionError &f : fehler)
        window.AddFehler(f.Text, window.findChild<QWidget *>(f.Control));
    return window.KeineFehler();
}

void FormProtocolStatusPanels(const QList<QLabel *> &panels, int zaehlerBreite)
{
    const int breiten[] = {150, zaehlerBreite};
    // The panel at index 0 keeps its own layout, and a shorter list is accepted: with two panels
    // only the 150 pixel width is applied.
    for (int i = 1; i < 3 && i < panels.size(); ++i) {
        panels[i]->setFixedWidth(breiten[i - 1]);
        panels[i]->setAlignment(Qt::AlignCenter);
    }
}

void ShowSelectedRecords(TfoAbsBasis &window, int anzahl)
{
    window.SetStatusText(
        QStringLiteral("%1 %2").arg(anzahl).arg(TranslateText("Datensätze selektiert")), 2);
}
