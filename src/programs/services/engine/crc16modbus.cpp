#include "crc16modbus.h"

#include <array>

namespace {

constexpr std::array<quint16, 256> MakeTable()
{
    std::array<quint16, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        unsigned crc = n;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        table[n] = static_cast<quint16>(crc);
    }
    return table;
}

constexpr std::array<quint16, 256> Table = MakeTable();

} // namespace

quint16 Crc16Modbus(QByteArrayView data, quint16 crc)
{
    for (const char c : data)
        crc = static_cast<quint16>((crc >> 8) ^ Table[(crc ^ static_cast<quint8>(c)) & 0xFF]);
    return crc;
}
