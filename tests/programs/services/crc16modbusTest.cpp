#include "crc16modbus.h"

#include <QByteArray>

#include <gtest/gtest.h>

// Check values from the CRC catalogue of Greg Cook ("CRC-16/MODBUS: check=0x4b37") and the
// worked example of the Modbus serial-line guide (request 01 03 00 00 00 0A, CRC bytes C5 CD).
TEST(Crc16Modbus, MatchesPublishedCheckValues)
{
    const struct
    {
        const char *why;
        QByteArray data;
        quint16 crc;
    } cases[] = {
        {"catalogue check string", "123456789", 0x4B37},
        {"empty input keeps the initial value", {}, 0xFFFF},
        {"read holding registers request", QByteArray::fromHex("01030000000A"), 0xCDC5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Crc16Modbus(c.data), c.crc);
    }
}

TEST(Crc16Modbus, ContinuesOverPieces)
{
    EXPECT_EQ(Crc16Modbus("6789", Crc16Modbus("12345")), 0x4B37);
}

// The bitwise procedure of the Modbus serial-line guide (section 6.2.2), byte by byte, against
// the routine for every length from 0 to 64 and a longer buffer.
TEST(Crc16Modbus, AgreesWithTheBitwiseProcedure)
{
    const auto bitwise = [](const QByteArray &data) {
        quint16 crc = 0xFFFF;
        for (const char c : data) {
            crc ^= static_cast<quint8>(c);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : crc >> 1;
        }
        return crc;
    };
    QByteArray data;
    for (int k = 0; k < 5000; ++k)
        data.append(static_cast<char>((k * 7919) >> 3));
    for (int length = 0; length <= 64; ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(Crc16Modbus(data.left(length)), bitwise(data.left(length)));
    }
    EXPECT_EQ(Crc16Modbus(data), bitwise(data));
}
