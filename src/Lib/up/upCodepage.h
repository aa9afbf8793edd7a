#pragma once

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

/**
 * Texts and dates of tachograph data (EU Regulation 3821/85 Annex IB) that more than the
 * tachograph units read: card images stored by the table classes, download files, vehicle units.
 */

/**
 * Converts 8-bit text of a tachograph code page into a string. Code page 7 (ISO/IEC 8859-7)
 * is transliterated into Latin letters; every other code page passes its bytes unchanged.
 * The resulting bytes are read as Windows-1252, the system's 8-bit text.
 */
QString CodepageTextToStr(int codepage, const QByteArray &text);

/** The same, giving the transliterated 8-bit bytes instead of the string. */
QByteArray CodepageTextToBytes(int codepage, const QByteArray &text);

/**
 * A Name (code page byte and 35 bytes, Annex IB 2.99): all 35 bytes as text, no terminator,
 * no trimming. A shorter input gives what is there. Never fails.
 */
QString CodepageNameToStr(const QByteArray &name);

/** Reads Windows-1252 bytes into a string (bytes 0x80..0x9F as Windows-1252 defines them). */
QString Windows1252ToStr(const QByteArray &bytes);

/**
 * A BCD date yyyymmdd held in the eight nibbles of the value, highest first (the caller has
 * swapped the four bytes of the Datef field, Annex IB 2.57, into this order). An impossible
 * date, the all-zero value included, gives 0.
 */
TDateTime BcdDateToDateTime(std::uint32_t value);
