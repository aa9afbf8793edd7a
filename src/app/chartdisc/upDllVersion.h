#pragma once

// The version check of a loaded module through its export `Fileversion`: two 32-bit words,
// the high one major × 65536 + minor, the low one release × 65536 + build.

#include <QString>

#include <cstdint>

class QLibrary;

/** "major.minor.release.build" of the two words. */
QString VersionToStr(std::uint32_t high, std::uint32_t low);

/**
 * True when the module's `Fileversion` reports at least (high, low): high words compared
 * signed, then low words unsigned. A module that is not loaded, lacks the export or whose call
 * fails is refused; a refusal writes both versions to the trace.
 */
bool CheckFileversion(QLibrary &module, std::uint32_t high, std::uint32_t low);

/**
 * CheckFileversion with the least version given as its parts: `lowLow` goes into the low half
 * and `lowHigh` into the high half of the low word (3, 2, 249, 0 accepts 3.2.0.249 on).
 */
bool CheckDllVersion(QLibrary &module, std::uint16_t major, std::uint16_t minor,
                     std::uint16_t lowLow, std::uint16_t lowHigh);
