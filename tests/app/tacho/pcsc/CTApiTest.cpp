// TCTApi against pcscd with the virtual reader of vsmartcard-vpcd and an emulated card.

#include "PcscTestSupport.h"
#include "TCardEmulator.h"
#include "TVirtualReader.h"
#include "TestSupport.h"
#include "un_CTApi.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

/** Restores the PC/SC library name when a test changed it. */
struct TLibraryNameGuard
{
    // SetLibraryName hands back the name it replaces, so one call both installs the new name and
    // saves the old one. The name is set on the class and not on one object, so without the guard
    // it would carry over into later tests.
    explicit TLibraryNameGuard(const QString &name) : Before(TCTApi::SetLibraryName(name)) {}
    ~TLibraryNameGuard() { TCTApi::SetLibraryName(Before); }
    QString Before;
};

// Byte i holds (7i + 3) mod 256: byte 0 is 3, byte 240 is 147 and byte 480 is 35. As 7 is odd, the
// values repeat only after 256 bytes, so a piece of 240 bytes stored at the wrong offset shows up
// in a comparison.
QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + 3) & 0xFF);
    return data;
}

/** 1-based position of the virtual reader in the reader list, 0 when absent. */
int PortOf(const TCTApi &api, const QString &reader)
{
    // indexOf gives -1 for an unknown name, which becomes 0 here, a port that the API refuses.
    return int(api.ReaderList().indexOf(reader)) + 1;
}

} // namespace

TEST(TCTApi, ReportsMissingOrIncompletePcscLibrary)
{
    const struct
    {
        const char *why;
        QString library;
    } cases[] = {
        {"no such library", QStringLiteral("libpcsclite-missing.so.1")},
        {"a library without the PC/SC functions", QStringLiteral("libz.so.1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The guard comes before the API object, so the library name is already replaced when
        // OpenReader needs it.
        const TLibraryNameGuard guard(c.library);
        TCTApi api;
        EXPECT_FALSE(api.OpenReader(1));
        EXPECT_FALSE(api.Active());
        // Both cases end with the same code. As an unsigned 32-bit value, -129 is 0xFFFFFF7F, the
        // number shown in the error text.
        EXPECT_EQ(api.LastError(), -129);
        EXPECT_EQ(api.GetFehlerText(),
                  QStringLiteral("(0xFFFFFF7F) Kartenleser-Treiber anscheinend nicht installiert"));
    }
}

TEST(TCTApi, TurnsEveryCodeIntoText)
{
    const struct
    {
        // Codes are signed 32-bit values and the text shows them as eight hex digits, so -133
        // appears as 0xFFFFFF7B. A PC/SC code such as 0x8010002E lies above the signed range and
        // needs the explicit cast, because braces do not allow the narrowing.
        std::int32_t code;
        QString text;
    } cases[] = {
        {0x6A82, QStringLiteral("(0x00006A82) Datei nicht gefunden (B1 Kommandos)")},
        {0x6400, QStringLiteral("(0x00006400) Ungültiger ATR")}, // the first of two entries
        {0x9000, QStringLiteral("(0x00009000) Erfolgreiche Verarbeitung des Kommandos "
                                "(Generisch oder Memorykarte, I2C, 2W, 3W)")},
        {0xFF04,
         QStringLiteral("(0x0000FF04) Struktur paßt nicht in den vorgesehenen Speicherplatz")},
        {-1, QStringLiteral("(0xFFFFFFFF) übergebene Parameter oder Daten falsch")},
        {-133, QStringLiteral("(0xFFFFFF7B) Portangabe falsch")},
        {-134, QStringLiteral("(0xFFFFFF7A) Port wurde nicht geöffnet")},
        {std::int32_t(0x8010002E), QStringLiteral("(0x8010002E) Kein Kartenleser gefunden")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        TCTApi api;
        api.SetLastError(c.code);
        EXPECT_EQ(api.GetFehlerText(), c.text);
    }
    // A code the table lacks gets the system's text for its number.
    TCTApi api;
    api.SetLastError(0xFF09);
    // Only the beginning is compared, since the rest comes from the system. The number in the
    // second pair of brackets is the code in decimal: 0xFF09 is 65289.
    EXPECT_TRUE(api.GetFehlerText().startsWith(QStringLiteral("(0x0000FF09) (65289)")))
        << api.GetFehlerText().toStdString();
}

TEST(TCTApi, StatusWordOfShortResponses)
{
    // The status word is the last two bytes, high byte first. Data in front of it are ignored.
    EXPECT_EQ(TCTApi::GetStatusWord(QByteArray::fromHex("01029000")), 0x9000);
    // A single byte counts as the high byte, and an empty response gives 0, so neither can be
    // mistaken for 0x9000.
    EXPECT_EQ(TCTApi::GetStatusWord(QByteArray::fromHex("6A")), 0x6A00);
    EXPECT_EQ(TCTApi::GetStatusWord(QByteArray()), 0);
}

TEST(TCTApi, RefusesPortsOutsideTheReaderList)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCTApi api;
    // Before activation even port 1 is refused, with -134 for a port that is not open. Once the
    // API is active, a bad number gives -133 instead.
    EXPECT_EQ(api.ConnectReader(1), -1);
    EXPECT_EQ(api.LastError(), -134);

    api.SetActive(true);
    ASSERT_TRUE(api.Active()) << api.GetFehlerText().toStdString();
    EXPECT_GT(PortOf(api, reader.ReaderName()), 0);
    // Ports count from 1. The cases are the number below the first port, the one just past the
    // last, and a negative one; with a single reader that means 0, 2 and -1.
    for (const int port : {0, int(api.ReaderList().size()) + 1, -1}) {
        SCOPED_TRACE(port);
        EXPECT_EQ(api.ConnectReader(port), -1);
        EXPECT_EQ(api.LastError(), -133);
        EXPECT_EQ(api.GetFehlerText(), QStringLiteral("(0xFFFFFF7B) Portangabe falsch"));
    }
    // Closing also deactivates the API and empties the reader list, so a port number has to be
    // looked up again after the next activation.
    EXPECT_TRUE(api.CloseReader());
    EXPECT_FALSE(api.Active());
    EXPECT_TRUE(api.ReaderList().isEmpty());
}

TEST(TCTApi, AnAttributeTheReaderDoesNotSupplyIsEmptyWithThePcscCode)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCTApi api;
    EXPECT_TRUE(api.GetAttrib(PCSC::SCARD_ATTR_VENDOR_NAME).isEmpty());
    EXPECT_EQ(api.LastError(), -134); // no card connected

    TCardEmulator card;
    card.SetAtr(QByteArray::fromHex("3B800181"));
    const QString inserted = reader.Insert(card);
    // Insert returns an error text, and an empty string means that the card is in the reader.
    ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();
    api.SetActive(true);
    // The port is looked up only after SetActive(true), because the reader list is empty while the
    // API is inactive.
    ASSERT_TRUE(api.OpenReader(PortOf(api, reader.ReaderName())))
        << api.GetFehlerText().toStdString();
    // The virtual reader's driver answers no attribute request (SCARD_E_UNSUPPORTED_FEATURE);
    // the card connection stays usable.
    for (const PCSC::DWORD id :
         {PCSC::SCARD_ATTR_VENDOR_NAME, PCSC::SCARD_ATTR_VENDOR_IFD_SERIAL_NO,
          PCSC::SCARD_ATTR_ICC_TYPE_PER_ATR}) {
        EXPECT_TRUE(api.GetAttrib(id).isEmpty());
        EXPECT_EQ(api.LastError(), std::int32_t(0x8010001F));
    }
    EXPECT_TRUE(api.Connected());
    EXPECT_TRUE(api.CloseReader());
    reader.Remove();
}

// A card that negotiates T=0 only and one that negotiates T=1: each command must carry the
// protocol control information of the protocol actually in use.
TEST(TCTApi, ReadsInPiecesOf240BytesOnEitherProtocol)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    const struct
    {
        const char *why;
        QByteArray atr;
        unsigned long protocol;
    } cases[] = {
        {"T=0 only", QByteArray::fromHex("3B021450"), PCSC::SCARD_PROTOCOL_T0},
        {"T=1 only", QByteArray::fromHex("3B800181"), PCSC::SCARD_PROTOCOL_T1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // 500 bytes need two full pieces of 240 and a last one of 20, so the test covers full and
        // partial reads.
        const QByteArray content = Pattern(500);
        TCardEmulator card;
        card.SetAtr(c.atr);
        card.AddMasterFile(0x0002, content);
        const QString inserted = reader.Insert(card);
        ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();

        TCTApi api;
        std::vector<std::pair<int, int>> progress;
        api.SetOnReadProgress([&](int done, int total) { progress.emplace_back(done, total); });
        api.SetActive(true);
        ASSERT_TRUE(api.OpenReader(PortOf(api, reader.ReaderName())))
            << api.GetFehlerText().toStdString();
        EXPECT_EQ(api.ActiveProtocol(), c.protocol);
        ASSERT_TRUE(api.SelectEF(0x0002)) << api.GetFehlerText().toStdString();
        // Drops the SELECT recorded so far, so that the list below holds nothing but the read
        // commands.
        card.ClearApdus();

        std::vector<std::uint8_t> target(500);
        EXPECT_EQ(api.ReadBinary(500, target.data()), 500) << api.GetFehlerText().toStdString();
        // A successful read leaves the card's status word 0x9000 in LastError, not 0. Callers must
        // not take a nonzero value for a failure.
        EXPECT_EQ(api.LastError(), 0x9000);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(target.data()), 500), content);
        // Bytes three and four are the offset, high byte first, and the last byte is the length:
        // 0x00F0 is 240, 0x01E0 is 480 and 0x14 is 20.
        const std::vector<QByteArray> expected = {QByteArray::fromHex("00B00000F0"),
                                                  QByteArray::fromHex("00B000F0F0"),
                                                  QByteArray::fromHex("00B001E014")};
        EXPECT_EQ(card.Apdus(), expected);
        // Progress is reported once before the first piece and once after each piece, so three
        // pieces give four calls.
        const std::vector<std::pair<int, int>> expectedProgress = {
            {0, 500}, {240, 500}, {480, 500}, {500, 500}};
        EXPECT_EQ(progress, expectedProgress);
        EXPECT_TRUE(api.CloseReader());
        // The card leaves the reader before the next pass inserts one with a different ATR.
        reader.Remove();
    }
}

TEST(TCTApi, CopiesNoMoreThanAskedWhenTheCardSendsMore)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    const QByteArray content = Pattern(300);
    TCardEmulator card;
    card.AddMasterFile(0x0002, content);
    // 300 bytes are read as 240 and 60. If the last piece brought 16 bytes more and all were
    // copied, the write would run on to byte 315, which lies inside the 64 guard bytes.
    card.SetExtraReadBytes(16);
    const QString inserted = reader.Insert(card);
    ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();

    TCTApi api;
    api.SetActive(true);
    ASSERT_TRUE(api.OpenReader(PortOf(api, reader.ReaderName())));
    ASSERT_TRUE(api.SelectEF(0x0002));
    // The target holds exactly 300 bytes; the guard behind it must stay untouched.
    std::vector<std::uint8_t> buffer(300 + 64, 0xAA);
    EXPECT_EQ(api.ReadBinary(300, buffer.data()), 300);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(buffer.data()), 300), content);
    // The assertion stops at the first overwritten byte instead of reporting each of the 64.
    for (size_t i = 300; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], 0xAA) << "byte " << i << " behind the target was overwritten";
    api.CloseReader();
}

TEST(TCTApi, FailsWhenTheCardSendsLessThanAskedWithSuccess)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCardEmulator card;
    card.AddMasterFile(0x0002, Pattern(300));
    card.SetMissingReadBytes(5);
    const QString inserted = reader.Insert(card);
    ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();

    TCTApi api;
    api.SetActive(true);
    ASSERT_TRUE(api.OpenReader(PortOf(api, reader.ReaderName())));
    ASSERT_TRUE(api.SelectEF(0x0002));
    // A gap of zero bytes in an image would otherwise pass as card data.
    std::vector<std::uint8_t> target(300);
    // One short piece fails the whole read. The result is -1, not the number of bytes read so far,
    // so the target must not be used.
    EXPECT_EQ(api.ReadBinary(300, target.data()), -1);
    // The code for a wrong length replaces the success status that came with the short response.
    EXPECT_EQ(api.LastError(), 0x6700);
    api.CloseReader();
}

TEST(TCTApi, ActivatesSelectsAndWritesThroughTheCard)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCardEmulator card;
    card.AddMasterFile(0x0002, QByteArray(260, '\0'));
    const QString inserted = reader.Insert(card);
    ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();

    TCTApi api;
    api.SetActive(true);
    ASSERT_TRUE(api.OpenReader(PortOf(api, reader.ReaderName())));
    card.ClearApdus();

    // A processor card answers the terminal class with 0x6E00: active without a second command.
    EXPECT_TRUE(api.ActivateCard());
    // ActivateCard reports success although the card refused the command. FinishCard, at the end
    // of this test, passes the same refusal on as a failure.
    EXPECT_EQ(card.Apdus(), std::vector<QByteArray>{QByteArray::fromHex("9021010000")});

    EXPECT_FALSE(api.SelectEF(0x0520));
    EXPECT_EQ(api.GetFehlerText(),
              QStringLiteral("(0x00006A82) Datei nicht gefunden (B1 Kommandos)"));

    ASSERT_TRUE(api.SelectEF(0x0002));
    card.ClearApdus();
    const QByteArray data = Pattern(260);
    std::vector<std::pair<int, int>> progress;
    api.SetOnWriteProgress([&](int done, int total) { progress.emplace_back(done, total); });
    EXPECT_EQ(api.UpdateBinary(260, reinterpret_cast<const std::uint8_t *>(data.constData())), 260);
    // Each write command carries offset, length and data. The 260 bytes are split like a read: 240
    // at offset 0, then 20 (0x14) at offset 240 (0xF0).
    const std::vector<QByteArray> expected = {QByteArray::fromHex("00D60000F0") + data.left(240),
                                              QByteArray::fromHex("00D600F014") + data.mid(240)};
    EXPECT_EQ(card.Apdus(), expected);
    const std::vector<std::pair<int, int>> expectedProgress = {{0, 260}, {240, 260}, {260, 260}};
    EXPECT_EQ(progress, expectedProgress);

    EXPECT_FALSE(api.FinishCard()); // the card refuses the terminal command
    EXPECT_EQ(api.LastError(), 0x6E00);
    api.CloseReader();
}
