// Reading a whole card through the virtual reader into the card data object and a card
// download file.

#include "PcscTestSupport.h"
#include "TCardEmulator.h"
#include "TTestCard.h"
#include "TVirtualReader.h"
#include "tu_hlib.h"
#include "un_DTGKarte.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

/** Restores the PC/SC library name when a test changed it. */
struct TLibraryNameGuard
{
    // ReadCardReportsAMissingDriverOrReader keeps this guard in an inner block, so the working
    // library is back before the same card object is used again.
    explicit TLibraryNameGuard(const QString &name) : Before(TCTApi::SetLibraryName(name)) {}
    ~TLibraryNameGuard() { TCTApi::SetLibraryName(Before); }
    QString Before;
};

/** What a card data object reported while reading. */
struct TBeobachter
{
    // The handlers keep a pointer to this object, so it must stay in place and must exist whenever
    // the card object reports something.
    explicit TBeobachter(TObjDTGKarte &karte)
    {
        karte.OnFehler = [this](const QString &text) { Fehler << text; };
        karte.OnEFFortschritt = [this](int done, int total) { EF.emplace_back(done, total); };
        // Only the latest position is kept, so tests see where the overall bar ended and not the
        // way there.
        karte.OnGesamtFortschritt = [this](int position) { Gesamt = position; };
        karte.OnStatus = [this](int art, const QString &text) {
            // Empty status texts are left out, so the first entry is the first message with
            // content. Each entry is the number and the text joined by a blank.
            if (!text.isEmpty())
                Status << QStringLiteral("%1 %2").arg(art).arg(text);
        };
    }
    QStringList Fehler;
    QStringList Status;
    std::vector<std::pair<int, int>> EF;
    int Gesamt = 0;
};

// Appends the READ BINARY commands and progress calls expected for an EF of n bytes. For n = 500
// the reads are 240, 240 and 20 bytes long, and the progress is 0, 240, 480 and 500.
void Pieces(std::vector<QByteArray> &apdus, std::vector<std::pair<int, int>> &progress, int n)
{
    progress.emplace_back(0, n);
    for (int offset = 0; offset < n; offset += 240) {
        QByteArray read = Hex("00B0");
        read.append(char(offset >> 8))
            .append(char(offset & 0xFF))
            .append(char(std::min(240, n - offset)));
        apdus.push_back(read);
        // Only pieces that are not the last report here; the final call follows after the loop.
        // Without the condition, n = 240 would report its end twice.
        if (offset + 240 < n)
            progress.emplace_back(offset + 240, n);
    }
    progress.emplace_back(n, n);
}

// Builds the select command with the high byte of the identifier first, so 0x0501 gives
// 00A4020C020501.
QByteArray Select(std::uint16_t fid)
{
    QByteArray select = Hex("00A4020C02");
    return select.append(char(fid >> 8)).append(char(fid & 0xFF));
}

} // namespace

TEST(TObjDTGKarte, ReadCardGivesTheDownloadFileOfTheCardsEFs)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCardEmulator emulator;
    ASSERT_TRUE(TTestCard::Load(emulator));
    const QString inserted = reader.Insert(emulator);
    ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();

    TObjDTGKarte karte;
    TBeobachter beobachter(karte);
    // The reader is set by name; ReadCard looks up its port and opens it.
    karte.SetLeser(reader.ReaderName());
    // The marker carries the time at which the read started, which the test cannot set. It
    // therefore takes the clock before and after, and checks that the marker lies between the two.
    const std::uint32_t vorher = std::uint32_t(QDateTime::currentSecsSinceEpoch());
    ASSERT_TRUE(karte.ReadCard()) << karte.Protokoll().join(QLatin1Char('\n')).toStdString()
                                  << beobachter.Fehler.join(QLatin1Char('\n')).toStdString();
    const std::uint32_t nachher = std::uint32_t(QDateTime::currentSecsSinceEpoch());
    EXPECT_TRUE(beobachter.Fehler.isEmpty());
    EXPECT_EQ(karte.Kartentyp(), 1);
    EXPECT_TRUE(karte.Lesestatus());
    EXPECT_GT(karte.GetTaetigkeitsAnzahl(), 0);

    // The APDUs of the read, in the order a driver card is read, with their progress.
    std::vector<QByteArray> apdus = {Hex("9021010000")};
    std::vector<std::pair<int, int>> progress;
    // Adds what one EF should cause: a select, its pieces with their progress and, for a signed
    // EF, the two signing commands.
    const auto lies = [&](std::uint16_t fid, bool signiert) {
        apdus.push_back(Select(fid));
        Pieces(apdus, progress, int(TTestCard::EF(fid).size()));
        if (signiert) {
            apdus.push_back(Hex("802A9000"));
            apdus.push_back(Hex("002A9E9A80"));
        }
    };
    lies(0x0002, false);
    lies(0x0005, false);
    // Selects the tachograph DF by name. ICC and IC come before it, and the remaining EFs after
    // it.
    apdus.push_back(Hex("00A4040C06FF544143484F"));
    apdus.push_back(Select(0x0501));
    // EF 0501 is read twice, 3 bytes and then 10, and each read reports its own progress. The
    // helper above covers a single read only, so this EF is spelled out.
    Pieces(apdus, progress, 3);
    Pieces(apdus, progress, 10);
    apdus.push_back(Hex("802A9000"));
    apdus.push_back(Hex("002A9E9A80"));
    for (const std::uint16_t fid : {0x0520, 0x0521})
        lies(fid, true);
    lies(0xC100, false);
    lies(0xC108, false);
    // 0x0505 follows 0x0522 here, and 0x050E comes last. The file written later uses a different
    // order.
    for (const std::uint16_t fid :
         {0x0502, 0x0503, 0x0504, 0x0506, 0x0507, 0x0508, 0x0522, 0x0505, 0x050E})
        lies(fid, true);
    const std::vector<QByteArray> gesendet = emulator.Apdus();
    // The three extra commands are the select and the write of the marker, and the closing
    // command. Checking the count first also keeps the indexes below within range.
    ASSERT_EQ(gesendet.size(), apdus.size() + 3);
    for (size_t i = 0; i < apdus.size(); ++i)
        ASSERT_EQ(gesendet[i].toHex().toStdString(), apdus[i].toHex().toStdString())
            << "APDU " << i;
    // The first call is the cleared bar before reading.
    ASSERT_FALSE(beobachter.EF.empty());
    EXPECT_EQ(beobachter.EF.front(), std::make_pair(0, 0));
    // Everything after the clearing call must match exactly, in number and in order.
    const std::vector<std::pair<int, int>> gemeldet(beobachter.EF.begin() + 1, beobachter.EF.end());
    EXPECT_EQ(gemeldet, progress);

    // Then the download marker, written with the start of the read, and the closing command.
    EXPECT_EQ(gesendet[apdus.size()], Select(0x050E));
    const QByteArray marker = gesendet[apdus.size() + 1];
    // The header has five bytes, the last being the data length 4, so the time takes up bytes 5 to
    // 8.
    ASSERT_EQ(marker.left(5), Hex("00D6000004"));
    // The bytes go through an unsigned type because char may be signed. A byte such as 0xCB would
    // otherwise be extended with one bits and spoil the higher bytes.
    const std::uint32_t zeit = (std::uint8_t(marker[5]) << 24) | (std::uint8_t(marker[6]) << 16) |
                               (std::uint8_t(marker[7]) << 8) | std::uint8_t(marker[8]);
    EXPECT_GE(zeit, vorher);
    EXPECT_LE(zeit, nachher);
    // The card has stored the new time, while the file saved below must still hold the marker as
    // it was read.
    EXPECT_EQ(emulator.TachographFile(0x050E), marker.mid(5));
    EXPECT_EQ(gesendet.back(), Hex("9020010000"));
    // A complete driver card takes 20 steps of 7 each, 140 in total.
    EXPECT_EQ(beobachter.Gesamt, 20 * 7);
    EXPECT_EQ(beobachter.Status.first(), QStringLiteral("2 Karte wird gelesen! Bitte warten ..."));

    // The download file: every EF as the card holds it, each signed one with the card's
    // signature, in the order of a card download file.
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("CR_Download.DDD"));
    ASSERT_TRUE(karte.SaveCardFile(pfad));
    QByteArray erwartet;
    // Appends an EF as a type 0 record and, if it is signed, the signature of the same content as
    // a type 1 record directly behind it.
    const auto ef = [&](std::uint16_t fid, bool signiert) {
        erwartet += TTestCard::Record(fid, 0, TTestCard::EF(fid));
        if (signiert)
            erwartet += TTestCard::Record(fid, 1, TTestCard::Sign(TTestCard::EF(fid)));
    };
    ef(0x0002, false);
    ef(0x0005, false);
    ef(0x0501, true);
    ef(0xC100, false);
    ef(0xC108, false);
    // 0x050E comes second here although it was read last, so the file order does not depend on the
    // reading order.
    for (const std::uint16_t fid :
         {0x0520, 0x050E, 0x0521, 0x0502, 0x0503, 0x0504, 0x0505, 0x0506, 0x0507, 0x0508, 0x0522})
        ef(fid, true);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray geschrieben = datei.readAll();
    // The size is compared on its own to give a readable message. The content is compared as a
    // plain truth value, so that a mismatch does not print both files.
    EXPECT_EQ(geschrieben.size(), erwartet.size());
    EXPECT_TRUE(geschrieben == erwartet);

    // And the file loads as a driver card again.
    TObjDTGKarte geladen;
    geladen.SetSignaturPruefung(false);
    ASSERT_TRUE(geladen.LoadFromFile(pfad, false));
    EXPECT_EQ(geladen.Kartentyp(), 1);
    EXPECT_EQ(geladen.GetKartennummer(), karte.GetKartennummer());
}

TEST(TObjDTGKarte, ReadCardWritesNoMarkerWhenAnEFIsMissing)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    // Whether a missing EF fails the read or is only logged, the card was not downloaded whole
    // and must not be marked as downloaded.
    const struct
    {
        const char *why;
        std::uint16_t fid;
        // Expected result of ReadCard. A missing EF Places makes the read fail, while the other
        // three only leave a log line and the read still succeeds.
        bool ergebnis;
        const char *zeile;
    } cases[] = {
        {"EF Places", 0x0506, false, "Card_EF_Places"},
        {"EF ICC", 0x0002, true, "Card_ICC"},
        {"EF IC", 0x0005, true, "Card_IC"},
        {"EF Identification", 0x0520, true, "Card_EF_Identification"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TCardEmulator emulator;
        ASSERT_TRUE(TTestCard::Load(emulator));
        // The file stays in the emulator, but selecting it answers with the status for a file that
        // was not found.
        emulator.SetSelectStatus(c.fid, 0x6A82);
        const QString inserted = reader.Insert(emulator);
        ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();

        TObjDTGKarte karte;
        TBeobachter beobachter(karte);
        karte.SetLeser(reader.ReaderName());
        EXPECT_EQ(karte.ReadCard(), c.ergebnis);
        // A log line consists of the name of the EF, a colon and the error text of the card
        // object.
        EXPECT_TRUE(karte.Protokoll().contains(
            QString::fromLatin1(c.zeile) +
            QStringLiteral(": (0x00006A82) Datei nicht gefunden (B1 Kommandos)")))
            << karte.Protokoll().join(QLatin1Char('\n')).toStdString();
        // Reading went on after the missing EF, but the card was not marked as downloaded.
        const std::vector<QByteArray> gesendet = emulator.Apdus();
        // 0x0505 is read near the end, after each EF that is missing in these cases, so its select
        // shows that the read was not cut short.
        EXPECT_NE(std::find(gesendet.begin(), gesendet.end(), Select(0x0505)), gesendet.end());
        for (const QByteArray &apdu : gesendet)
            EXPECT_NE(apdu.left(2), Hex("00D6")) << "the download marker was written";
        EXPECT_EQ(emulator.TachographFile(0x050E), TTestCard::EF(0x050E));
        // The closing command is sent even when ReadCard returns false.
        EXPECT_EQ(gesendet.back(), Hex("9020010000"));
        reader.Remove();
    }
}

TEST(TObjDTGKarte, ReadCardRefusesCardTypesByMode)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    const struct
    {
        const char *why;
        QByteArray ef0501;
        std::uint8_t modus;
        QString fehler;
    } cases[] = {
        {"company card while archiving", Hex("0400000005"), 0,
         QStringLiteral("(060) ACHTUNG: Archivierung von Kontroll- und Unternehmenskarten wird "
                        "nicht unterstützt!\n\nAuslesen wird abgebrochen !")},
        {"driver card while evaluating control cards", TTestCard::EF(0x0501), 1,
         QStringLiteral("(315) ACHTUNG: Auswertung einer Fahrer- bzw. Werkstattkarte nicht "
                        "möglich !\n\nAuslesen wird abgebrochen !")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TCardEmulator emulator;
        ASSERT_TRUE(TTestCard::Load(emulator));
        // Replaces the EF 0501 that Load put in, so it has to come after Load. The other files
        // remain those of the driver card.
        emulator.AddTachographFile(0x0501, c.ef0501);
        const QString inserted = reader.Insert(emulator);
        ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();

        TObjDTGKarte karte;
        TBeobachter beobachter(karte);
        karte.SetLeser(reader.ReaderName());
        // The mode decides which card types are accepted: 0 turns the company card away, and 1 the
        // driver card. It must be set before ReadCard.
        karte.SetModus(c.modus);
        EXPECT_FALSE(karte.ReadCard());
        // Exactly one message is expected; the refusal must not be followed by further errors.
        EXPECT_EQ(beobachter.Fehler, QStringList{c.fehler});
        EXPECT_EQ(karte.LadeStatus(), TObjDTGKarte::LadeKarteAbgelehnt);
        // Nothing is read after EF 0501's signature; the card is finished and closed.
        const std::vector<QByteArray> gesendet = emulator.Apdus();
        // Guards the access to the last but one command below.
        ASSERT_GE(gesendet.size(), 2u);
        EXPECT_EQ(gesendet[gesendet.size() - 2], Hex("002A9E9A80"));
        EXPECT_EQ(gesendet.back(), Hex("9020010000"));
        // ReadCard closes the connection itself after a refusal, so the caller has nothing to
        // clean up.
        EXPECT_FALSE(karte.GetCard().Active());
        reader.Remove();
    }
}

TEST(TObjDTGKarte, ReadCardReportsAMissingDriverOrReader)
{
    TObjDTGKarte karte;
    TBeobachter beobachter(karte);
    karte.SetLeser(QStringLiteral("Virtual PCD 00 00"));
    {
        // This part comes before the virtual reader is requested, because a missing library is
        // noticed without any reader.
        const TLibraryNameGuard guard(QStringLiteral("libpcsclite-missing.so.1"));
        EXPECT_FALSE(karte.ReadCard());
    }
    // An assertion, because first() must not be called on an empty list.
    ASSERT_EQ(beobachter.Fehler.size(), 1);
    EXPECT_EQ(beobachter.Fehler.first(),
              QStringLiteral("(058) Fehler beim Öffnen der Karte: (0xFFFFFF7F) Kartenleser-Treiber "
                             "anscheinend nicht installiert"));
    EXPECT_FALSE(karte.Lesestatus());

    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    beobachter.Fehler.clear();
    // The same object is used again after its first failure. The library now loads, but the name
    // matches no reader, so the port is invalid and the message changes.
    karte.SetLeser(QStringLiteral("No Such Reader 99"));
    EXPECT_FALSE(karte.ReadCard());
    EXPECT_EQ(beobachter.Fehler,
              QStringList{QStringLiteral(
                  "(058) Fehler beim Öffnen der Karte: (0xFFFFFF7B) Portangabe falsch")});
    EXPECT_FALSE(karte.GetCard().Active());
}

TEST(TObjDTGKarte, ReadCardWritesTheControllerProtocolOfAControlCard)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    // Annex IB 2.15 ControllerActivityData: newest-record pointer, then 46-byte records of
    // control type, time, FullCardNumber, vehicle (nation, code page, number) and period.
    QByteArray satz = Hex("C0") + Hex("63186DD5")                    // card + VU download
                      + Hex("010D") + QByteArray("DF00001234560001") // driver card, nation 13
                      + Hex("0D01") + QByteArray("B-XY 123     ")    // vehicle
                      + Hex("62E5C600") + Hex("63186DD5");           // period
    // 1 + 4 + 2 + 16 + 2 + 13 + 4 + 4 = 46. A wrong length would shift the following record and
    // the fields read from it.
    ASSERT_EQ(satz.size(), 46);
    const QByteArray ef050C = Hex("0000") + satz + QByteArray(46, '\0');
    TCardEmulator emulator;
    ASSERT_TRUE(TTestCard::Load(emulator));
    // These files replace the ones from Load. The count of 2 in EF 0501 sets the length of EF
    // 050C: 2 bytes for the pointer and 2 records of 46, which makes 94.
    emulator.AddTachographFile(0x0501, Hex("0300000002")); // control card, 2 records
    emulator.AddTachographFile(0x0520, QByteArray(211, 'K'));
    emulator.AddTachographFile(0x050C, ef050C);
    const QString inserted = reader.Insert(emulator);
    ASSERT_TRUE(inserted.isEmpty()) << inserted.toStdString();

    TObjDTGKarte karte;
    TBeobachter beobachter(karte);
    int uebernommen = 0;
    // Adds 1 for card type 3 and 100 for any other type, so a total of 1 proves a single call with
    // the right type.
    karte.OnKarteUebernommen = [&](int typ) { uebernommen += typ == 3 ? 1 : 100; };
    karte.SetLeser(reader.ReaderName());
    karte.SetModus(1);
    EXPECT_TRUE(karte.ReadCard()) << karte.Protokoll().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(karte.Kartentyp(), 3);
    EXPECT_EQ(uebernommen, 1);
    // The first step comes before the card type is known; a control card has 15 steps.
    EXPECT_EQ(beobachter.Gesamt, 7 + 14 * 15);
    // The name is fetched from the same table that the protocol uses, so the test does not depend
    // on its wording.
    const QString nation = TObjDTGKarte::GetNationMitNummer(13);
    // The control type C0 has two bits set and gives two lines. The card number appears without
    // its last two characters, and the vehicle number keeps its trailing blanks. 63186DD5 is
    // 07.09.2022 10:09:25 in UTC. The missing EF Card_Download is only logged and does not make
    // the read fail.
    const QStringList erwartet = {
        QStringLiteral("--EF_Card_Download"),
        QStringLiteral(
            "Card_EF_Card_Download: (0x0000FF03) Struktur nicht in dieser Kartenart vorhanden"),
        QStringLiteral("--EF_Controller_Activity_Data--"),
        QStringLiteral("controlPointerNewestRecord: 0"),
        QStringLiteral("0 controlType: Card Download"),
        QStringLiteral("0 controlType: VU Download"),
        QStringLiteral("0 controlTime: 07.09.2022 10:09:25"),
        QStringLiteral("0 cardType: Fahrerkarte"),
        QStringLiteral("0 cardIssuingMemberState: 13"),
        QStringLiteral("0 driverIdentification: DF000012345600"),
        QStringLiteral("0 vehicleRegistrationNation: ") + nation,
        QStringLiteral("0 vehicleRegistrationNumber: B-XY 123     "),
        QStringLiteral("0 controlDownloadPeriodBegin: 31.07.2022 00:00:00"),
        QStringLiteral("0 controlDownloadPeriodEnd: 07.09.2022 10:09:25"),
    };
    // The whole log is compared, so the second record, which is all zeros, must not produce a
    // line.
    EXPECT_EQ(karte.Protokoll(), erwartet);
    // A control card gets no download marker.
    for (const QByteArray &apdu : emulator.Apdus())
        EXPECT_NE(apdu.left(2), Hex("00D6"));
}
