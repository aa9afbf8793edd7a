#include "crc16modbus.h"

#include <array>

namespace {

using Tables = std::array<std::array<quint16, 256>, 8>;

/**
 * Table k gives the CRC change of a byte followed by k zero bytes, so that eight bytes are
 * folded in with eight look-ups (slicing by eight).
 */
constexpr Tables MakeTables()
{
    Tables tables{};
    for (unsigned n = 0; n < 256; ++n) {
        unsigned crc = n;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        tables[0][n] = static_cast<quint16>(crc);
    }
    for (unsigned k = 1; k < 8; ++k) {
        for (unsigned n = 0; n < 256; ++n) {
            const quint16 before = tables[k - 1][n];
            tables[k][n] = static_cast<quint16>((before >> 8) ^ tables[0][before & 0xFF]);
        }
    }
    return tables;
}

constexpr Tables T = MakeTables();

} // namespace

quint16 Crc16Modbus(QByteArrayView data, quint16 crc)
{
    const auto *p = reinterpret_cast<const quint8 *>(data.data());
    qsizetype left = data.size();
    while (left >= 8) {
        crc = static_cast<quint16>(T[7][(p[0] ^ crc) & 0xFF] ^ T[6][(p[1] ^ (crc >> 8)) & 0xFF] ^
                                   T[5][p[2]] ^ T[4][p[3]] ^ T[3][p[4]] ^ T[2][p[5]] ^ T[1][p[6]] ^
                                   T[0][p[7]]);
        p += 8;
        left -= 8;
    }
    while (left-- > 0)
        crc = static_cast<quint16>((crc >> 8) ^ T[0][(crc ^ *p++) & 0xFF]);
    return crc;
}
