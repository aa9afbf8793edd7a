/*
 * Converts between Windows-1252 bytes and UTF-16 text in both directions. Fixed pairs check single
 * characters, a second converter checks all 256 bytes at once, and a last table covers characters
 * that have no byte.
 */
#include "upCodepage.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

// Each byte equals its index, so the position of a difference names the byte. The counter is an
// int because an 8-bit one could never reach 256.
QByteArray AllBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

} // namespace

// Expected characters from the Unicode consortium's mapping table of the code page
// (MAPPINGS/VENDORS/MICSFT/WINDOWS/CP1252.TXT); the five bytes it leaves undefined stay the C1
// control of the same value.
TEST(Windows1252, ReadsBytesAsTheMappingTableDefines)
{
    const struct
    {
        std::uint8_t byte;
        char16_t character;
    } cases[] = {
        {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
        {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x88, 0x02C6},
        {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x91, 0x2018}, {0x94, 0x201D}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9C, 0x0153}, {0x9D, 0x009D},
        {0x9E, 0x017E}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xA4, 0x00A4}, {0xDF, 0x00DF},
        {0xE4, 0x00E4}, {0xFF, 0x00FF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(Windows1252Char(c.byte).unicode(), c.character);
        // The view does not own its data, so the byte needs a variable that outlives the call. The
        // explicit length of 1 also makes the zero byte count as one character.
        const char byte = char(c.byte);
        EXPECT_EQ(Windows1252ToStr(QByteArrayView(&byte, 1)), QString(QChar(c.character)));
        EXPECT_EQ(Windows1252Code(QChar(c.character)), int(c.byte));
        EXPECT_EQ(StrToWindows1252(QString(QChar(c.character))), QByteArray(1, byte));
    }
}

TEST(Windows1252, AgreesWithIcuOnEveryByteAndRoundTrips)
{
    // ICU's converter, which Qt uses for named code pages, is an independent implementation.
    QStringDecoder icu("windows-1252");
    // Stops here if the decoder is missing, as the comparison below would then say nothing about
    // the conversion.
    ASSERT_TRUE(icu.isValid());
    const QByteArray all = AllBytes();
    const QString text = Windows1252ToStr(all);
    EXPECT_EQ(text, icu.decode(all));
    // The round trip only works because no two bytes share a character: the undefined byte 0x81,
    // for example, becomes U+0081 and comes back as 0x81.
    EXPECT_EQ(StrToWindows1252(text), all);
    EXPECT_TRUE(Windows1252ToStr(QByteArray()).isEmpty());
    EXPECT_TRUE(StrToWindows1252(QString()).isEmpty());
}

TEST(Windows1252, MarksCharactersTheCodePageLacks)
{
    // U+0080 has no byte because 0x80 belongs to the euro sign. In the mixed row only Ł and ź
    // become "?", while ó has the byte 0xF3. That literal is split since a hex escape swallows
    // every hex digit after it, so "\xDF" followed directly by "e" would be read as one number.
    const struct
    {
        const char *why;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"Polish L with stroke", QString(QChar(0x0141)), "?"},
        {"C1 control of an assigned byte", QString(QChar(0x0080)), "?"},
        {"Greek omega", QString::fromUtf8("Ω"), "?"},
        {"CJK ideograph", QString(QChar(0x4E00)), "?"},
        {"character outside the BMP: one mark per UTF-16 unit", QString::fromUtf8("😀"), "??"},
        {"mixed", QString::fromUtf8("Grüße € Łódź"),
         QByteArray("Gr\xFC\xDF"
                    "e \x80 ?\xF3"
                    "d?")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(StrToWindows1252(c.text), c.bytes);
    }
    // The single-character function reports a missing character as -1; the "?" appears only in the
    // string conversion.
    EXPECT_EQ(Windows1252Code(QChar(0x0141)), -1);
    EXPECT_EQ(Windows1252Code(QChar(0x0080)), -1);
}
