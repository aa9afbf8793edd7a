/*
 * Checks how the answer of a card reader becomes the card number. The UID is what stands before a
 * closing 90 00, written as upper-case hex; with another ending or an answer that is too long the
 * number stays empty.
 */
#include "fo_RFIDLesen_logic.h"

#include <gtest/gtest.h>

TEST(RfidAntwort, GivesTheUidOnlyForAWholeAnswerEndingWith9000)
{
    // Status words after ISO/IEC 7816-4; 6A 81 is "function not supported" in PC/SC volume 3.
    const struct
    {
        const char *why;
        QByteArray antwort;
        QString nummer;
    } cases[] = {
        {"4-byte UID", QByteArray::fromHex("04a1b2c39000"), QStringLiteral("04A1B2C3")},
        {"7-byte UID", QByteArray::fromHex("0488f1aa3c5d809000"), QStringLiteral("0488F1AA3C5D80")},
        {"status only, no UID", QByteArray::fromHex("9000"), QStringLiteral("")},
        {"empty answer", QByteArray(), QString()},
        {"one byte", QByteArray::fromHex("90"), QStringLiteral("")},
        {"other status", QByteArray::fromHex("04a1b2c36a81"), QStringLiteral("")},
        {"warning status", QByteArray::fromHex("04a1b2c36282"), QStringLiteral("")},
        {"status reversed", QByteArray::fromHex("04a1b2c30090"), QStringLiteral("")},
        {"longest answer the buffer takes", QByteArray(125, '\x11') + QByteArray::fromHex("9000"),
         QString(250, QLatin1Char('1'))},
        {"one byte beyond the buffer", QByteArray(126, '\x11') + QByteArray::fromHex("9000"),
         QStringLiteral("")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Null and empty QStrings compare equal, so both spellings in the table mean "no number".
        // The limit counts the status bytes too: 125 + 2 = 127 bytes still pass, 126 + 2 = 128 do
        // not.
        EXPECT_EQ(RfidNummer(RfidUidAusAntwort(c.antwort)), c.nummer);
    }
    EXPECT_EQ(RfidUidKommando(), QByteArray::fromHex("ffca000000"));
}
