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
