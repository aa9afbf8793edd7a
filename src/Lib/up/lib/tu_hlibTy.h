#pragma once

#include <QString>

#include <cstdint>
#include <functional>

/**
 * Date-time value of the whole system: days since 30 December 1899 00:00, the fraction being
 * the time of day (25569.0 is 1 January 1970 00:00). Converted to QDateTime only at the edges.
 */
using TDateTime = double;

/** Tachograph time (TimeReal): seconds since 1 January 1970 00:00; 0 means none. */
using TTimeReal = std::uint32_t;

/** Upper bound of a tachograph time: values from here on stand for an open end. */
inline constexpr TTimeReal TimeRealMax = 0xFFFFA4C4u;

/** Days between 30 December 1899 and 1 January 1970. */
inline constexpr double UnixDateDelta = 25569.0;

/** Progress callback of the file routines: the done share in per cent, 0 to 100. */
using TPercentEvent = std::function<void(double percent)>;

/** Host and port, as split by SplitHostPort. */
struct THostPort
{
    QString Host; // at most 255 characters
    std::uint16_t Port = 0;
};

/** A set of 256 bits indexed by character code: bit n is bit (n mod 32) of word (n div 32). */
struct TCharSet
{
    std::uint32_t Words[8] = {};
};
