#pragma once

// How the rebooking windows tell the user how a run ended.

#include <QString>

#include <functional>

struct RebookingResult;

/**
 * Reports the end of a rebooking run: success and a run cancelled by the user each with their
 * message; a failure as "(268)" with the error, both to the window's error list (`addFehler`)
 * and in a message box.
 */
void ShowRebookingResult(const RebookingResult &result,
                         const std::function<void(const QString &)> &addFehler);
