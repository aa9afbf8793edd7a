#pragma once

// Steps of a protocol window's reading: the failed checks of its selection shown in the error
// list, the count of the selected records in the status bar and that bar's panels.

#include <QList>

#include <vector>

class QLabel;
class TfoAbsBasis;
struct SelectionError;

/**
 * Clears the window's error list and adds each failed check with the control of its name to
 * focus; true when there is none.
 */
bool ShowSelectionErrors(TfoAbsBasis &window, const std::vector<SelectionError> &fehler);
/**
 * The status bar panels of a protocol window: the time basis 150 pixels wide and the record
 * count `zaehlerBreite`, both centred (the hint panel takes what they leave).
 */
void FormProtocolStatusPanels(const QList<QLabel *> &panels, int zaehlerBreite);
/** "<n> Datensätze selektiert" in status panel 2. */
void ShowSelectedRecords(TfoAbsBasis &window, int anzahl);
