#include "tu_hlib.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(tuHlibCodes, ComputesCrc16Kermit)
{
    // CRC-16/KERMIT check value of the catalogue of parametrised CRC algorithms.
    EXPECT_EQ(CRC16("123456789"), 0x2189);
    EXPECT_EQ(CRC16(""), 0);
    std::uint16_t crc = 0;
    for (const char c : QByteArray("123456789"))
        crc = UpdateCRC16(crc, std::uint8_t(c), 0x8408);
    EXPECT_EQ(crc, 0x2189);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString digits = dir.filePath(QStringLiteral("digits.bin"));
    QFile f(digits);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("123456789");
    f.close();
    EXPECT_EQ(GetFileCRC16(digits, -1), 0x2189);
    EXPECT_EQ(GetFileCRC16(digits, 0), 0);
    EXPECT_EQ(GetFileCRC16(digits, 4), CRC16("1234"));
    EXPECT_EQ(GetFileCRC16(digits, 100), 0x2189);
    EXPECT_EQ(GetFileCRC16(dir.filePath(QStringLiteral("missing")), -1), -1);

    // A file larger than one block.
    QByteArray big;
    for (int i = 0; i < 5000; ++i)
        big += char(i * 7);
    const QString bigName = dir.filePath(QStringLiteral("big.bin"));
    QFile b(bigName);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write(big);
    b.close();
    EXPECT_EQ(GetFileCRC16(bigName, -1), CRC16(big));
    std::uint16_t stepwise = 0;
    for (const char c : big)
        stepwise = UpdateCRC16(stepwise, std::uint8_t(c), 0x8408);
    EXPECT_EQ(CRC16(big), stepwise);
    EXPECT_EQ(CRC16("123456789", 0xA001), 0xBB3D); // CRC-16/ARC, bit by bit
}

TEST(tuHlibCodes, Crc16KermitOfEveryLengthFollowsTheBitwiseDefinition)
{
    // Whole-block processing must give what eight bit steps per byte give, whatever the length
    // and whatever the start value a previous block left (files are read in 2048-byte blocks).
    QByteArray bytes;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += char(seed >> 24);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int length : {0,   1,    15,   16,   17,   31,   32,   63,   64,   65,  127,
                             128, 129,  143,  144,  191,  192,  193,  207,  255,  256, 257,
                             271, 1000, 2047, 2048, 2049, 2063, 4096, 4111, 4999, 5000}) {
        SCOPED_TRACE(length);
        const QByteArray part = bytes.left(length);
        std::uint16_t stepwise = 0;
        for (const char c : part)
            stepwise = UpdateCRC16(stepwise, std::uint8_t(c), 0x8408);
        EXPECT_EQ(CRC16(part), stepwise);
        const QString name = dir.filePath(QStringLiteral("part.bin"));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(part);
        f.close();
        EXPECT_EQ(GetFileCRC16(name, -1), stepwise);
    }
}

TEST(tuHlibCodes, ComputesTheOwnCrc32)
{
    EXPECT_EQ(UpdateCRC32(0, 1), 0x06233697u); // table entry 1
    EXPECT_EQ(CRC32("abc"), 0x031A73AEu);
    EXPECT_EQ(CRC32(""), 0u);
}

TEST(tuHlibCodes, RoundTripsTheSixBitCoding)
{
    const QString texts[] = {QString(),
                             QStringLiteral("a"),
                             QStringLiteral("ab"),
                             QStringLiteral("abc"),
                             QStringLiteral("Paßwort€ 123"),
                             QString::fromLatin1("\x00\xff\x01", 3)};
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        const QString encoded = EncodeText64(t);
        EXPECT_EQ(DecodeText64(encoded), t);
        EXPECT_EQ(encoded.size(), 1 + (8 * t.size() + (t.size() % 3 == 0   ? 0
                                                       : t.size() % 3 == 1 ? 4
                                                                           : 2)) /
                                          6);
    }
    EXPECT_EQ(EncodeText64(QString()).size(), 1);
    EXPECT_EQ(EncodeText64(QStringLiteral("abc")).size(), 5);
    // Padding 0 in the first symbol, then the 24 bits of "abc", lowest bit first.
    EXPECT_EQ(EncodeText64(QStringLiteral("abc")), QStringLiteral("AhJ2Y"));

    const char *bad[] = {"B", "BAA", "AAA", "A!AAA", "E"};
    for (const char *b : bad) {
        SCOPED_TRACE(b);
        EXPECT_EQ(DecodeText64(QString::fromLatin1(b)), QString());
    }
}

TEST(tuHlibCodes, EncodesLettersAndDigits)
{
    EXPECT_EQ(EncodeText36(QString()), QString());
    EXPECT_EQ(EncodeText36(QStringLiteral("abc")).size(), 5);
    QSet<QChar> seen;
    for (int i = 0; i < 300; ++i) {
        const QString e = EncodeText36(QString::fromLatin1(QByteArray(1, char(i)) + "xyz"));
        for (const QChar c : e) {
            EXPECT_TRUE((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) << int(c.unicode());
            seen.insert(c);
        }
    }
    // Symbols 16 and 17 of the 5-bit range never occur (their bits always form a 6-bit one).
    EXPECT_GE(seen.size(), 30);
    EXPECT_NE(EncodeText36(QStringLiteral("abc")), EncodeText36(QStringLiteral("abd")));
}

TEST(tuHlibCodes, ChecksAndDecodesUtf8)
{
    EXPECT_EQ(Utf8SequenceLength(0x41), 1);
    EXPECT_EQ(Utf8SequenceLength(0xC3), 2);
    EXPECT_EQ(Utf8SequenceLength(0xE2), 3);
    EXPECT_EQ(Utf8SequenceLength(0xF0), 4);
    EXPECT_EQ(Utf8SequenceLength(0x80), -1);
    EXPECT_EQ(Utf8SequenceLength(0xF8), -1);
    EXPECT_TRUE(IsUtf8Continuation(0xBF));
    EXPECT_FALSE(IsUtf8Continuation(0xC0));

    const struct
    {
        QByteArray bytes;
        bool valid;
    } valid[] = {
        {QByteArray(), true},
        {"\xC3\xA4", true},
        {"\xC3", false},
        {"a\xE2\x82\xAC", true},
        {"\xE2\x82", false},
        {"\xC3\x41", false},
        {"\xC0\x80", true}, // overlong forms are not rejected
        {"\xF8\x80\x80\x80\x80", false},
    };
    for (const auto &c : valid) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(IsValidUtf8(c.bytes.constData(), c.bytes.size()), c.valid);
    }

    const struct
    {
        QByteArray in;
        QByteArray out;
    } latin[] = {
        {"\xC3\xA4", "\xE4"}, // ä
        {"\xC4\x8C", "C"},    // Č
        {"\xC5\x82\xC3\xB3"
         "d\xC5\xBA",
         "l\xF3"
         "dz"},                               // łódź
        {"\xE2\x82\xAC", "_"},                // €
        {"\xC6\x92", "f"},                    // ƒ
        {"\xC7\x95", "U"},                    // Ǖ
        {"\xC6\x80", "_"},                    // ƀ has no base letter here
        {"a\x81z", "a\x01z"},                 // a stray continuation byte: its low 6 bits
        {"x\xE2\x82", "x\xE2\x82"},           // cut sequence: copied unchanged
        {"\xC3\x41\xC3\xA4", "\xC3\x41\xE4"}, // lead and announced byte copied
        {"\xFF", "\xFF"},
        {"plain", "plain"},
    };
    for (const auto &c : latin) {
        SCOPED_TRACE(c.in.toHex().toStdString());
        EXPECT_EQ(Utf8ToLatin1(c.in), c.out);
    }
}
