#pragma once

// Steps of a protocol window's reading: the failed checks of its selection shown in the error
// list and the count of the selected records in the status bar.

#include <vector>

class TfoAbsBasis;
struct SelectionError;

/**
 * Clears the window's error list and adds each failed check with the control of its name to
 * focus; true when there is none.
 */
bool ShowSelectionErrors(TfoAbsBasis &window, const std::vector<SelectionError> &fehler);
/** "<n> Datensätze selektiert" in status panel 2. */
void ShowSelectedRecords(TfoAbsBasis &window, int anzahl);
