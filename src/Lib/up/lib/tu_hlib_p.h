#pragma once

// Internal helpers shared by the implementation files of the general helper unit.

#include "tu_hlibTy.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace hlib {

/** The instant of a date-time in milliseconds since 30.12.1899 00:00; false when out of range. */
bool ToInstantMs(TDateTime value, std::int64_t &ms);
/** The date-time of such an instant (negative values in the class library's form). */
TDateTime FromInstantMs(std::int64_t ms);

/**
 * Formats integers with a format of "%d"-style conversions ("%[-][width][.precision]d", "u",
 * "x", "X" and "%%"). ok is false (and the result empty) when the format does not match the
 * arguments, so a wrong format never reads past them.
 */
QString FormatInts(const QString &format, std::initializer_list<std::int64_t> args, bool &ok);

} // namespace hlib
