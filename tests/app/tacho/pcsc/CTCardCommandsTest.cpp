// The card commands of TCTCard against an emulated first-generation driver card on the
// virtual reader, and their refusals decided from EF Application_Identification alone.

#include "PcscTestSupport.h"
#include "TCardEmulator.h"
#include "TTestCard.h"
#include "TVirtualReader.h"
#include "tu_hlib.h"
#include "un_CTCard.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using TReader = bool (TCTCard::*)();

// An image may be longer than the EF read into it, so it is cut to the length under test. If the
// image is shorter, left() returns all of it and the comparison fails.
QByteArray ImageOf(const TCTCard &card, int ef, int length)
{
    return card.ImageBytes(ef).left(length);
}

/** A card object holding only EF 0501 with the given bytes (as from a card file). */
bool WithApplicationIdentification(TCTCard &card, const QByteArray &ef0501)
{
    // Record type 0 marks the data of an EF; signatures are stored under type 1.
    return card.LoadFromBytes(TTestCard::Record(0x0501, 0, ef0501), false);
}

/** The emulated sample card on the virtual reader, connected and in the tachograph DF. */
class TConnectedCard
{
public:
    // Returns an error text, or an empty string on success. The emulator's files must be loaded
    // beforehand, and selecting the tachograph DF is left to the caller.
    QString Open(TVirtualReader &reader)
    {
        // Stored before anything can fail, so that the destructor empties the reader even after a
        // failed Open.
        m_Reader = &reader;
        const QString inserted = reader.Insert(Emulator);
        if (!inserted.isEmpty())
            return inserted;
        const int port = Card.GetReaderIndex(reader.ReaderName());
        // An unknown reader gives port -1. OpenReader refuses that with -133, so the index needs
        // no check of its own here.
        if (!Card.OpenReader(port) || !Card.ActivateCard())
            return Card.GetFehlerText();
        // Tests compare the complete command list, so what activation sent must not be in it.
        Emulator.ClearApdus();
        return QString();
    }
    // The connection is closed before the card is taken out. The body runs before the members are
    // destroyed, so the emulator still exists while the reader lets go of it.
    ~TConnectedCard()
    {
        Card.CloseReader();
        if (m_Reader)
            m_Reader->Remove();
    }

    TCardEmulator Emulator;
    TCTCard Card;

private:
    // Not owned. The reader must outlive this object, so tests declare it first.
    TVirtualReader *m_Reader = nullptr;
};

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(TCTCard, RefusesEFsThatEFApplicationIdentificationRulesOut)
{
    // No command is sent: the card object is not even connected.
    const QByteArray driver = Hex("0100000C1835D000C870");
    // The driver sample holds 0x0C = 12 events and 0x18 = 24 faults per type, activity length
    // 0x35D0 = 13776, 0x00C8 = 200 vehicle records and 0x70 = 112 place records. The limit cases
    // raise one of these by one, for example 0x35D1 = 13777. For company and control cards the
    // count follows the type directly: 0x0209 is 521.
    const struct
    {
        const char *why;
        QByteArray ef0501; // empty: EF 0501 not read
        TReader read;
        // 0xFF01 means that EF 0501 has not been read, 0xFF02 that its card type is none of the
        // known ones (0 and 5 here), 0xFF03 that this card type has no such EF, and 0xFF04 that
        // the EF is too large for the memory set aside for it.
        std::int32_t code;
    } cases[] = {
        {"identification without 0501", {}, &TCTCard::ReadIdentification, 0xFF01},
        {"card download without 0501", {}, &TCTCard::ReadCardDownload, 0xFF01},
        {"events without 0501", {}, &TCTCard::ReadEventsData, 0xFF01},
        {"faults without 0501", {}, &TCTCard::ReadFaultsData, 0xFF01},
        {"activities without 0501", {}, &TCTCard::ReadDriverActivityData, 0xFF01},
        {"vehicles without 0501", {}, &TCTCard::ReadVehiclesUsed, 0xFF01},
        {"places without 0501", {}, &TCTCard::ReadPlaces, 0xFF01},
        {"specific conditions without 0501", {}, &TCTCard::ReadSpecificConditions, 0xFF01},
        {"calibration without 0501", {}, &TCTCard::ReadCalibration, 0xFF01},
        {"company activities without 0501", {}, &TCTCard::ReadCompanyActivityData, 0xFF01},
        {"controller activities without 0501", {}, &TCTCard::ReadControllerActivityData, 0xFF01},
        {"events of a control card", Hex("0300000005"), &TCTCard::ReadEventsData, 0xFF03},
        {"card download of a company card", Hex("0400000005"), &TCTCard::ReadCardDownload, 0xFF03},
        {"specific conditions of a company card", Hex("0400000005"),
         &TCTCard::ReadSpecificConditions, 0xFF03},
        {"events of card type 5", Hex("0500000C18"), &TCTCard::ReadEventsData, 0xFF02},
        {"identification of card type 0", Hex("0000000C18"), &TCTCard::ReadIdentification, 0xFF02},
        {"calibration of a driver card", driver, &TCTCard::ReadCalibration, 0xFF03},
        {"company activities of a control card", Hex("0300000005"),
         &TCTCard::ReadCompanyActivityData, 0xFF03},
        {"controller activities of a driver card", driver, &TCTCard::ReadControllerActivityData,
         0xFF03},
        {"13 events per type", Hex("0100000D1835D000C870"), &TCTCard::ReadEventsData, 0xFF04},
        {"25 faults per type", Hex("0100000C1935D000C870"), &TCTCard::ReadFaultsData, 0xFF04},
        {"activity length 13777", Hex("0100000C1835D100C870"), &TCTCard::ReadDriverActivityData,
         0xFF04},
        {"201 vehicle records", Hex("0100000C1835D000C970"), &TCTCard::ReadVehiclesUsed, 0xFF04},
        {"113 place records", Hex("0100000C1835D000C871"), &TCTCard::ReadPlaces, 0xFF04},
        {"521 company records", Hex("0400000209"), &TCTCard::ReadCompanyActivityData, 0xFF04},
        {"521 controller records", Hex("0300000209"), &TCTCard::ReadControllerActivityData, 0xFF04},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new object for each case, so that no EF 0501 from the case before can decide the
        // result.
        TCTCard card;
        if (!c.ef0501.isEmpty())
            ASSERT_TRUE(WithApplicationIdentification(card, c.ef0501));
        EXPECT_FALSE((card.*c.read)());
        EXPECT_EQ(card.LastError(), c.code) << card.GetFehlerText().toStdString();
    }

    // Writing the marker follows the same rules.
    TCTCard card;
    EXPECT_FALSE(card.WriteCardDownload(0, 0));
    EXPECT_EQ(card.LastError(), 0xFF01);
    // The same object now knows its card type, so the refusal changes from 0xFF01 to 0xFF03.
    ASSERT_TRUE(WithApplicationIdentification(card, Hex("0300000005")));
    EXPECT_FALSE(card.WriteCardDownload(0, 0));
    EXPECT_EQ(card.LastError(), 0xFF03);
}

TEST(TCTCard, ReadsAndHasSignedEveryEFOfADriverCard)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TConnectedCard connected;
    // Open inserts the emulator, so its files are loaded first.
    ASSERT_TRUE(TTestCard::Load(connected.Emulator));
    const QString opened = connected.Open(reader);
    ASSERT_TRUE(opened.isEmpty()) << opened.toStdString();
    TCTCard &card = connected.Card;

    ASSERT_TRUE(card.ReadICC()) << card.GetFehlerText().toStdString() << " "
                                << connected.Emulator.Apdus().back().toHex().toStdString();
    ASSERT_TRUE(card.ReadIC());
    // ICC and IC are read before this step because they belong to the master file. The EFs below
    // are looked up in the tachograph DF.
    ASSERT_TRUE(card.SelectTachographDF());
    connected.Emulator.ClearApdus();
    ASSERT_TRUE(card.ReadApplicationIdentification()) << card.GetFehlerText().toStdString();
    // The type byte first, then the whole EF again from offset 0, then the card signs it.
    const std::vector<QByteArray> expected0501 = {Hex("00A4020C020501"), Hex("00B0000003"),
                                                  Hex("00B000000A"), Hex("802A9000"),
                                                  Hex("002A9E9A80")};
    // The first read asks for 3 bytes, the second for 0x0A = 10, the length of this EF on a driver
    // card. A workshop card has 11, so the length can only be set once the type is known.
    EXPECT_EQ(connected.Emulator.Apdus(), expected0501);

    const struct
    {
        TReader read;
        int ef;
        std::uint16_t fid;
        // Index in the list of signed lengths. EF Application_Identification uses index 0 and is
        // checked after the loop. EF Card_Download is signed, yet its length is not registered.
        int signatureIndex; // -1: not registered
        bool signedByCard;
    } efs[] = {
        {&TCTCard::ReadCardCertificate, efCardCertificate, 0xC100, -1, false},
        {&TCTCard::ReadCACertificate, efCACertificate, 0xC108, -1, false},
        {&TCTCard::ReadIdentification, efIdentification, 0x0520, 3, true},
        {&TCTCard::ReadCardDownload, efCardDownload, 0x050E, -1, true},
        {&TCTCard::ReadDrivingLicenceInfo, efDrivingLicenceInfo, 0x0521, 5, true},
        {&TCTCard::ReadEventsData, efEventsData, 0x0502, 6, true},
        {&TCTCard::ReadFaultsData, efFaultsData, 0x0503, 7, true},
        {&TCTCard::ReadDriverActivityData, efDriverActivityData, 0x0504, 8, true},
        {&TCTCard::ReadVehiclesUsed, efVehiclesUsed, 0x0505, 9, true},
        {&TCTCard::ReadPlaces, efPlaces, 0x0506, 10, true},
        {&TCTCard::ReadCurrentUsage, efCurrentUsage, 0x0507, 11, true},
        {&TCTCard::ReadControlActivityData, efControlActivityData, 0x0508, 12, true},
        {&TCTCard::ReadSpecificConditions, efSpecificConditions, 0x0522, 13, true},
    };
    for (const auto &e : efs) {
        SCOPED_TRACE(CardEFInfo(e.ef).Name);
        ASSERT_TRUE((card.*e.read)()) << card.GetFehlerText().toStdString();
        const QByteArray content = TTestCard::EF(e.fid);
        EXPECT_EQ(ImageOf(card, e.ef, int(content.size())), content);
        EXPECT_TRUE(card.DatenVorhanden(e.ef));
        // The two certificates must come out without a signature, as no signing commands are sent
        // for them.
        EXPECT_EQ(card.SignaturVorhanden(e.ef), e.signedByCard);
        // The signature is verified against the sample content, not against the image, so it must
        // match what the card really holds.
        if (e.signedByCard)
            EXPECT_TRUE(TTestCard::Verify(content, card.SignaturBytes(e.ef)));
        if (e.signatureIndex >= 0)
            EXPECT_EQ(card.Signaturen().SignedEFLength(e.signatureIndex), content.size());
    }
    // These three were read before the loop. Checking them at the end also shows that the later
    // reads did not overwrite their images.
    EXPECT_EQ(ImageOf(card, efICC, 25), TTestCard::EF(0x0002));
    EXPECT_EQ(ImageOf(card, efIC, 8), TTestCard::EF(0x0005));
    EXPECT_EQ(ImageOf(card, efApplicationIdentification, 10), TTestCard::EF(0x0501));
    EXPECT_EQ(card.Signaturen().SignedEFLength(0), 10);
    EXPECT_EQ(card.Kartentyp(), 1);
}

TEST(TCTCard, SignsAnEmptyEventsEFAndRegistersLengthZero)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TConnectedCard connected;
    ASSERT_TRUE(TTestCard::Load(connected.Emulator));
    QByteArray ef0501 = TTestCard::EF(0x0501);
    // Byte 3 of EF 0501 is the number of events per type. ReadEventsData works out the length of
    // EF 0502 from it, so that file has to be empty as well.
    ef0501[3] = 0; // no events per type
    connected.Emulator.AddTachographFile(0x0501, ef0501);
    connected.Emulator.AddTachographFile(0x0502, QByteArray());
    const QString opened = connected.Open(reader);
    ASSERT_TRUE(opened.isEmpty()) << opened.toStdString();
    TCTCard &card = connected.Card;
    ASSERT_TRUE(card.SelectTachographDF());
    ASSERT_TRUE(card.ReadApplicationIdentification());
    connected.Emulator.ClearApdus();

    EXPECT_TRUE(card.ReadEventsData()) << card.GetFehlerText().toStdString();
    // With length 0 no READ BINARY is sent, but the EF is still selected and signed.
    const std::vector<QByteArray> expected = {Hex("00A4020C020502"), Hex("802A9000"),
                                              Hex("002A9E9A80")};
    EXPECT_EQ(connected.Emulator.Apdus(), expected);
    EXPECT_TRUE(card.SignaturVorhanden(efEventsData));
    // A registered length of 0 therefore does not mean that the signature is missing;
    // SignaturVorhanden tells the two apart.
    EXPECT_EQ(card.Signaturen().SignedEFLength(6), 0);
}

TEST(TCTCard, ReportsSignaturesOfTheWrongLengthAndMissingEFs)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TConnectedCard connected;
    ASSERT_TRUE(TTestCard::Load(connected.Emulator));
    // One byte fewer than the 0x80 = 128 that the signature command asks for.
    connected.Emulator.SetSignatureLength(127);
    connected.Emulator.SetSelectStatus(0x0521, 0x6A82);
    const QString opened = connected.Open(reader);
    ASSERT_TRUE(opened.isEmpty()) << opened.toStdString();
    TCTCard &card = connected.Card;
    ASSERT_TRUE(card.SelectTachographDF());

    // The data are kept, the signature is not.
    EXPECT_FALSE(card.ReadCurrentUsage());
    // A signature of the wrong length gets the same code as a read that comes back too short.
    EXPECT_EQ(card.LastError(), 0x6700);
    EXPECT_EQ(card.GetFehlerText(),
              QStringLiteral("(0x00006700) Falsche Länge (falsche Le oder Lc)"));
    EXPECT_TRUE(card.DatenVorhanden(efCurrentUsage));
    EXPECT_FALSE(card.SignaturVorhanden(efCurrentUsage));

    EXPECT_FALSE(card.ReadDrivingLicenceInfo());
    EXPECT_EQ(card.GetFehlerText(),
              QStringLiteral("(0x00006A82) Datei nicht gefunden (B1 Kommandos)"));
    // The SELECT failed, so there was nothing to store. In the case above the data had arrived
    // before signing failed.
    EXPECT_FALSE(card.DatenVorhanden(efDrivingLicenceInfo));
}

TEST(TCTCard, WritesTheDownloadTimeToADriverCard)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TConnectedCard connected;
    ASSERT_TRUE(TTestCard::Load(connected.Emulator));
    const QString opened = connected.Open(reader);
    ASSERT_TRUE(opened.isEmpty()) << opened.toStdString();
    TCTCard &card = connected.Card;
    ASSERT_TRUE(card.SelectTachographDF());
    ASSERT_TRUE(card.ReadApplicationIdentification());
    // Fills the image with the old value, which the last check compares after the write.
    ASSERT_TRUE(card.ReadCardDownload());
    connected.Emulator.ClearApdus();

    // 2024-03-01 12:34:56 UTC is TimeReal 0x65E1CB70 (seconds since 1970).
    const TDateTime time =
        QDateTimeToDateTime(QDateTime(QDate(2024, 3, 1), QTime(12, 34, 56), Qt::UTC));
    // The 7 appears nowhere in the command: for a driver card only the time is written.
    EXPECT_TRUE(card.WriteCardDownload(7, time)) << card.GetFehlerText().toStdString();
    // The EF is selected again before the write. The command carries offset 0, length 4 and the
    // time with its high byte first.
    const std::vector<QByteArray> expected = {Hex("00A4020C02050E"), Hex("00D600000465E1CB70")};
    EXPECT_EQ(connected.Emulator.Apdus(), expected);
    EXPECT_EQ(connected.Emulator.TachographFile(0x050E), Hex("65E1CB70"));
    // The image keeps what was read.
    EXPECT_EQ(ImageOf(card, efCardDownload, 4), TTestCard::EF(0x050E));
}

TEST(TCTCard, FindsReadersByNameInAnyCase)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCTCard card;
    // A lower-case name finds the reader, although the object has not been activated explicitly.
    const int port = card.GetReaderIndex(reader.ReaderName().toLower());
    EXPECT_GE(port, 1);
    // The index is a port number counted from 1, hence the minus one for the list.
    EXPECT_EQ(card.ReaderList().at(port - 1), reader.ReaderName());
    // An unknown name gives -1, while an index of 0 is never expected here. OpenReader accepts the
    // -1 as an argument and answers with -133.
    EXPECT_EQ(card.GetReaderIndex(QStringLiteral("No Such Reader 99")), -1);
    EXPECT_FALSE(card.OpenReader(-1));
    EXPECT_EQ(card.LastError(), -133);
    card.CloseReader();
}

TEST(TCTCard, ReadsAndMarksAWorkshopCard)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TConnectedCard connected;
    ASSERT_TRUE(TTestCard::Load(connected.Emulator));
    // Annex IB 2.2 for a workshop card: type 2, then the driver values and 2 calibration records.
    const QByteArray ef0501 = Hex("0200000C1835D000C87002");
    // 2 records of 105 bytes and 3 further bytes make 213, or 0xD5, the length in the read command
    // below. That is under 240, so one read is enough.
    QByteArray calibration(2 * 105 + 3, '\0');
    for (int i = 0; i < calibration.size(); ++i)
        calibration[i] = char(i * 3);
    connected.Emulator.AddTachographFile(0x0501, ef0501);
    // On a workshop card the download marker is EF 0509 with two bytes; a driver card has EF 050E
    // with four.
    connected.Emulator.AddTachographFile(0x0509, Hex("0007"));
    connected.Emulator.AddTachographFile(0x050A, calibration);
    const QString opened = connected.Open(reader);
    ASSERT_TRUE(opened.isEmpty()) << opened.toStdString();
    TCTCard &card = connected.Card;
    ASSERT_TRUE(card.SelectTachographDF());
    ASSERT_TRUE(card.ReadApplicationIdentification());
    // All 11 bytes must arrive, because the last one holds the number of calibration records and
    // ReadCalibration depends on it.
    EXPECT_EQ(ImageOf(card, efApplicationIdentification, 11), ef0501);
    EXPECT_EQ(card.Signaturen().SignedEFLength(0), 11);

    connected.Emulator.ClearApdus();
    // The same method serves both card types and picks the EF by the type read from EF 0501.
    ASSERT_TRUE(card.ReadCardDownload()) << card.GetFehlerText().toStdString();
    ASSERT_TRUE(card.ReadCalibration()) << card.GetFehlerText().toStdString();
    EXPECT_EQ(ImageOf(card, efCardDownload, 2), Hex("0007"));
    EXPECT_EQ(ImageOf(card, efCalibration, int(calibration.size())), calibration);
    EXPECT_EQ(card.Signaturen().SignedEFLength(14), calibration.size());
    // On this card the marker becomes 0, so the 0007 loaded above has to turn into 0000.
    EXPECT_TRUE(card.WriteCardDownload(0, 0)) << card.GetFehlerText().toStdString();
    // Both reads run as select, read and two signing commands. Writing the marker only selects the
    // EF and updates it, without a new signature.
    const std::vector<QByteArray> expected = {
        Hex("00A4020C020509"), Hex("00B0000002"),    Hex("802A9000"), Hex("002A9E9A80"),
        Hex("00A4020C02050A"), Hex("00B00000D5"),    Hex("802A9000"), Hex("002A9E9A80"),
        Hex("00A4020C020509"), Hex("00D60000020000")};
    EXPECT_EQ(connected.Emulator.Apdus(), expected);
    EXPECT_EQ(connected.Emulator.TachographFile(0x0509), Hex("0000"));
}
