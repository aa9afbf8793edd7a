#pragma once

// The failed checks of a protocol selection shown in the window's error list.

#include <vector>

class TfoAbsBasis;
struct SelectionError;

/**
 * Clears the window's error list and adds each failed check with the control of its name to
 * focus; true when there is none.
 */
bool ShowSelectionErrors(TfoAbsBasis &window, const std::vector<SelectionError> &fehler);
