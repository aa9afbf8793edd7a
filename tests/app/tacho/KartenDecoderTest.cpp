/*
 * Feeds small fixed byte strings and one sample card file through the decoding functions and
 * compares the text, serial-number fields, integers and dates that come out. The free functions
 * are called directly, so the cases share no state, except that the manufacturer test decodes
 * twice into one record on purpose. Dates are compared as day counts, for which a helper builds
 * the expected number. Code page 7 gets the closest look, because its bytes are turned into Latin
 * letters and a text can grow on the way.
 */
#include "un_KartenDecoder.h"

#include "TestSupport.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

namespace {
// Counts days from 30.12.1899, the zero of the date values compared below; 1 January 2000 gives
// 36526.
double DateValue(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}
} // namespace

TEST(KartenDecoder, CodepageTexts)
{
    // Code page 1 passes bytes above 0x7F unchanged (read as Windows-1252).
    EXPECT_EQ(CodepageTextToStr(1, QByteArray("M\xFC"
                                              "ller")),
              QStringLiteral("Müller"));
    // The output may be longer than the input: the three bytes D8 F2 F8 become the six letters
    // "Psstps".
    const struct
    {
        QByteArray greek;
        const char *latin;
    } cases[] = {
        {QByteArray("\xC1\xC2\xC3"), "ABG"},    {QByteArray("\xC8\xE5\xEF"), "Theo"},
        {QByteArray("\xD8\xF2\xF8"), "Psstps"}, {QByteArray("\xB6\xE1"), "'Aa"},
        {QByteArray("AB\xA0"), "AB\xC2\xA0"}, // below 0x80 and 0xA0 stay
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.latin);
        EXPECT_EQ(CodepageTextToStr(7, c.greek), QString::fromUtf8(c.latin));
    }
    EXPECT_EQ(CodepageTextToBytes(7, QByteArray("\xC6")), QByteArray("Z"));
    EXPECT_EQ(Windows1252ToStr(QByteArray("\x80")), QString(QChar(0x20AC)));
}

TEST(KartenDecoder, NameKeepsAll35Characters)
{
    // The first byte names the code page, 7 here, and is not part of the text. The 4 letters and
    // 31 spaces after it make the 35 characters, and the padding stays until the caller trims it.
    QByteArray name(1, '\x07');
    name += QByteArray("\xC1\xCB\xC5\xCE", 4) + QByteArray(31, ' ');
    const QString text = CodepageNameToStr(name);
    EXPECT_EQ(text.size(), 35);
    EXPECT_EQ(text.trimmed(), QStringLiteral("ALEX"));
    EXPECT_EQ(CodepageNameToStr(QByteArray()), QString());
}

TEST(KartenDecoder, ExtendedSerialNumberOfRealCard)
{
    // EF ICC of the sample driver card: cardExtendedSerialNumber follows the clockStop byte.
    const QByteArray icc = TestSupport::ReadData(QStringLiteral("card-efs/icc.bin"));
    ASSERT_EQ(icc.size(), 25);
    TCard_ExtendedSerialNumberEncoded esn;
    DecodeExtendedSerialNumber(icc.mid(1, 8), esn);
    EXPECT_EQ(esn.SerialNumber, 12345678);
    EXPECT_EQ(esn.Month, 1);
    EXPECT_EQ(esn.Year, 20);
    EXPECT_EQ(esn.EquipmentType, 1);
    EXPECT_EQ(esn.EquipmentTypeText, QStringLiteral("Fahrerkarte"));
    EXPECT_TRUE(esn.ManufacturerName.isEmpty()); // code 0x99 is not in the table
}

TEST(KartenDecoder, ExtendedSerialNumberManufacturers)
{
    TCard_ExtendedSerialNumberEncoded esn;
    // The explicit length 8 is needed because the leading zero bytes would otherwise end the
    // string at once. Bytes 12 07 are BCD for month 12 and year 7.
    DecodeExtendedSerialNumber(QByteArray("\x00\x00\x00\x01\x12\x07\x06\xA1", 8), esn);
    EXPECT_EQ(esn.ManufacturerName, QStringLiteral("SIEMENS VDO"));
    EXPECT_EQ(esn.EquipmentTypeText, QStringLiteral("Fahrzeugeinheit"));
    EXPECT_EQ(esn.Month, 12);
    EXPECT_EQ(esn.Year, 7);
    // Unknown values keep what the record held.
    DecodeExtendedSerialNumber(QByteArray("\x00\x00\x00\x02\x01\x08\x09\x55", 8), esn);
    EXPECT_EQ(esn.ManufacturerName, QStringLiteral("SIEMENS VDO"));
    EXPECT_EQ(esn.EquipmentTypeText, QStringLiteral("Fahrzeugeinheit"));
    EXPECT_EQ(esn.SerialNumber, 2);
}

TEST(KartenDecoder, BcdValues)
{
    EXPECT_EQ(BcdToInt(0x1234), 1234);
    EXPECT_EQ(BcdToInt(0), 0);
    // 1 * 10 + 10 = 20.
    EXPECT_EQ(BcdToInt(0x1A), 20); // digits above 9 are taken as they are
    // 30 February and month 13 give 0, the same value as an empty date.
    const struct
    {
        std::uint32_t bcd;
        double date;
    } dates[] = {
        {0x20220907, DateValue(2022, 9, 7)},
        {0x20000229, DateValue(2000, 2, 29)},
        {0x20070230, 0},
        {0x19001301, 0},
        {0, 0},
    };
    for (const auto &c : dates) {
        SCOPED_TRACE(c.bcd);
        EXPECT_EQ(BcdDateToDateTime(c.bcd), c.date);
    }
    // The low three bytes are reversed and the top byte is dropped, so both inputs give the same
    // result.
    EXPECT_EQ(SwapInt24(0x00563412), 0x123456u);
    EXPECT_EQ(SwapInt24(0xFF563412), 0x123456u);
}
