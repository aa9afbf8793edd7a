#pragma once

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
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

// Windows-1252, the 8-bit code page of the suite's texts and files: every reader and writer of
// 8-bit text converts here. Bytes 0x80..0x9F are the characters Windows-1252 gives them; the
// five bytes it leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stay the C1 controls of the
// same value, both ways, so that any byte string survives a round trip.

/** Windows-1252 code points of the bytes 0x80..0x9F; 0 for the five unassigned ones. */
inline constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

/** The character of one Windows-1252 byte. */
inline QChar Windows1252Char(std::uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F && Windows1252High[byte - 0x80] != 0)
        return QChar(Windows1252High[byte - 0x80]);
    return QChar(char16_t(byte));
}

/** The Windows-1252 byte of a character; -1 when the code page has none for it. */
int Windows1252Code(QChar c);

/** Reads Windows-1252 bytes into a string. */
QString Windows1252ToStr(QByteArrayView bytes);

/**
 * Writes a string as Windows-1252 bytes, one byte per UTF-16 unit: a character the code page
 * lacks becomes "?".
 */
QByteArray StrToWindows1252(const QString &text);

/**
 * A BCD date yyyymmdd held in the eight nibbles of the value, highest first (the caller has
 * swapped the four bytes of the Datef field, Annex IB 2.57, into this order). An impossible
 * date, the all-zero value included, gives 0.
 */
TDateTime BcdDateToDateTime(std::uint32_t value);
