#pragma once

// Secrets of the debug trace (DebugOutput.h): texts that no trace line may show.

#include <QString>

namespace DebugOutput {

/**
 * Marks a text as secret (a password handed out or typed in): from now on no trace line shows
 * it, it is written as "*****" wherever it occurs. Texts under four characters are not taken
 * (they would blank ordinary words). Secrets stay marked for the life of the process.
 */
void AddSecret(const QString &secret);

} // namespace DebugOutput
