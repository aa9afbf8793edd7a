// The card commands of TCTCard: reading a first-generation tachograph card (EU Regulation
// 3821/85 Annex IB) EF by EF through PC/SC, letting the card sign each EF, and writing the
// card's download marker. Declared with TCTCard in un_CTCard.h.

#include "un_CTCard.h"

#include "tu_hlib.h"

#include <QByteArray>

#include <cstring>

namespace {

// Annex IB Appendix 2: SELECT FILE by DF name with the tachograph AID FF 'TACHO'.
const QByteArray SelectTachographAid = QByteArray::fromHex("00A4040C06FF544143484F");
// Annex IB Appendix 2, 3.7 PERFORM HASH OF FILE and 3.8 PSO: COMPUTE DIGITAL SIGNATURE.
const QByteArray PerformHashOfFile = QByteArray::fromHex("802A9000");
// The last byte, 0x80, asks the card for 128 bytes, the length of a first-generation RSA
// signature.
const QByteArray ComputeDigitalSignature = QByteArray::fromHex("002A9E9A80");

// Counts every transmission of the hash command, the first one included.
constexpr int HashAttempts = 5;

// Largest counts of EF Application_Identification that the images hold.
constexpr int MaxEvents = 12;
constexpr int MaxFaults = 24;
// A length in bytes, unlike the record counts around it, and without the 4 pointer bytes that
// ReadDriverActivityData adds.
constexpr int MaxActivityLength = 13776;
constexpr int MaxVehicles = 200;
constexpr int MaxPlaces = 112;
// Shared by the control and the company card, whose activity records have the same 46-byte size.
constexpr int MaxControlRecords = 520;

} // namespace

// Starts a fresh pass over the application's EFs: presence flags, the table of signed EFs and the
// key selection of the previous pass are dropped before the DF is selected. ReadICC and ReadIC
// therefore belong before this call, the other EF reads after it.
bool TCTCard::SelectTachographDF()
{
    // EF ICC and EF IC lie in the MF and are read before the application is selected: they
    // keep their flags, so a download file holds them as Annex IB Appendix 7 asks.
    const bool icc = m_DatenVorhanden[efICC];
    const bool ic = m_DatenVorhanden[efIC];
    ClearFlags();
    m_DatenVorhanden[efICC] = icc;
    m_DatenVorhanden[efIC] = ic;
    ClearSignedEFTable();
    m_Signaturen->ResetKeySelection();
    QByteArray response;
    // Command reports whether the exchange took place; the card's own verdict is the status word
    // in LastError, so both are tested.
    return Command(SelectTachographAid, response) && LastError() == 0x9000;
}

// Lets the card sign the EF that is currently selected, so it must run before another SelectEF.
// The card first hashes the file, then signs the hash it holds. The target needs room for
// CardSignaturLaenge bytes and is written only on success.
bool TCTCard::GetEFSignatur(std::uint8_t *target)
{
    QByteArray response;
    // Hashing a large EF keeps the card busy; a transmission that fails is tried again.
    bool gesendet = false;
    // Only a failed transmission is repeated. A status word other than 0x9000 is an answer of the
    // card, ends the loop and is rejected below.
    for (int versuch = 0; versuch < HashAttempts && !gesendet; ++versuch)
        gesendet = Command(PerformHashOfFile, response);
    if (!gesendet || LastError() != 0x9000)
        return false;
    if (!Command(ComputeDigitalSignature, response) || LastError() != 0x9000)
        return false;
    // The response carries the two status bytes behind the signature. Any other size is reported
    // as 0x6700, the ISO 7816 status for a wrong length, and the copy leaves the status bytes out.
    if (response.size() != CardSignaturLaenge + 2) {
        SetLastError(0x6700);
        return false;
    }
    std::memcpy(target, response.constData(), CardSignaturLaenge);
    return true;
}

// Common path of most EF reads: check the length, select, read, then optionally sign and register.
// Signing relies on the selection made here. With registrieren false, the signature is kept but
// not handed to m_Signaturen.
bool TCTCard::readEF(int ef, int laenge, bool signieren, bool registrieren)
{
    const TCTCardEFInfo &info = CardEFInfo(ef);
    // Lengths are computed from counts the card supplies, so this bound protects the image from
    // being overrun by ReadBinary.
    if (laenge < 0 || laenge > info.Capacity) {
        SetLastError(CardFehler::StrukturZuGross);
        return false;
    }
    // Card_Download has a different file identifier on a workshop card (type 2); the EF table
    // holds the driver card's.
    if (!SelectEF(info.Fid == 0x050E && Kartentyp() == 2 ? 0x0509 : info.Fid))
        return false;
    if (ReadBinary(laenge, Image(ef)) != laenge)
        return false;
    // Set before signing: if the signature fails, the method returns false, yet the data stay
    // marked as present without a signature.
    m_DatenVorhanden[ef] = true;
    if (!signieren)
        return true;
    if (!GetEFSignatur(reinterpret_cast<std::uint8_t *>(m_SignaturImages[ef].data())))
        return false;
    // A negative SignaturIndex marks an EF without a place in the signature check. The narrowing
    // to 16 bits loses nothing, as the longest read, the calibrations, is 255 * 105 + 3 = 26778
    // bytes.
    if (registrieren && info.SignaturIndex >= 0)
        m_Signaturen->SetSignedEF(info.SignaturIndex, &m_Images[ef], &m_SignaturImages[ef],
                                  std::uint16_t(laenge));
    m_SignaturVorhanden[ef] = true;
    return true;
}

void TCTCard::clearImage(int ef)
{
    m_Images[ef].fill('\0');
}

// Returns 0 for card types 1 and 2, otherwise the error code for the caller to set. It needs
// ReadApplicationIdentification to have run, since the record counts come from that EF as well.
std::int32_t TCTCard::checkDriverOrWorkshop() const
{
    if (!m_DatenVorhanden[efApplicationIdentification])
        return CardFehler::KeineApplikation;
    const int typ = Kartentyp();
    if (typ == 1 || typ == 2)
        return 0;
    return typ == 3 || typ == 4 ? CardFehler::StrukturFehlt : CardFehler::UnbekannteKartenart;
}

bool TCTCard::ReadICC()
{
    clearImage(efICC);
    return readEF(efICC, 25, false, false);
}

bool TCTCard::ReadIC()
{
    clearImage(efIC);
    return readEF(efIC, 8, false, false);
}

// Must precede the reads that depend on card type or record counts. It does not use readEF because
// the length to read is known only after the type byte has been seen.
bool TCTCard::ReadApplicationIdentification()
{
    clearImage(efApplicationIdentification);
    if (!SelectEF(0x0501))
        return false;
    // READ BINARY starts at offset 0 on every call: the type byte first, then the whole EF.
    std::uint8_t *image = Image(efApplicationIdentification);
    if (ReadBinary(3, image) != 3)
        return false;
    const int typ = image[0];
    if (typ < 1 || typ > 4) {
        SetLastError(CardFehler::UnbekannteKartenart);
        return false;
    }
    // Type and structure version take 3 bytes. A driver card adds 7 bytes of counts, a workshop
    // card one more for calibrations, and the other two types a single 2-byte count: 10, 11 and 5.
    const int laenge = typ == 1 ? 10 : typ == 2 ? 11 : 5;
    if (ReadBinary(laenge, image) != laenge)
        return false;
    m_DatenVorhanden[efApplicationIdentification] = true;
    if (!GetEFSignatur(
            reinterpret_cast<std::uint8_t *>(m_SignaturImages[efApplicationIdentification].data())))
        return false;
    m_Signaturen->SetSignedEF(CardEFInfo(efApplicationIdentification).SignaturIndex,
                              &m_Images[efApplicationIdentification],
                              &m_SignaturImages[efApplicationIdentification],
                              std::uint16_t(laenge));
    m_SignaturVorhanden[efApplicationIdentification] = true;
    return true;
}

bool TCTCard::ReadCardCertificate()
{
    clearImage(efCardCertificate);
    return readEF(efCardCertificate, 194, false, false);
}

bool TCTCard::ReadCACertificate()
{
    clearImage(efCACertificate);
    return readEF(efCACertificate, 194, false, false);
}

bool TCTCard::ReadIdentification()
{
    clearImage(efIdentification);
    if (!m_DatenVorhanden[efApplicationIdentification]) {
        SetLastError(CardFehler::KeineApplikation);
        return false;
    }
    const int typ = Kartentyp();
    if (typ < 1 || typ > 4) {
        SetLastError(CardFehler::UnbekannteKartenart);
        return false;
    }
    // Card identification takes 65 bytes and the holder data the rest: 78 for a driver, 74 for a
    // company, 146 for workshop and control cards.
    return readEF(efIdentification, typ == 1 ? 143 : typ == 4 ? 139 : 211, true, true);
}

bool TCTCard::ReadCardDownload()
{
    clearImage(efCardDownload);
    if (!m_DatenVorhanden[efApplicationIdentification]) {
        SetLastError(CardFehler::KeineApplikation);
        return false;
    }
    const int typ = Kartentyp();
    if (typ == 3 || typ == 4) {
        SetLastError(CardFehler::StrukturFehlt);
        return false;
    }
    if (typ != 1 && typ != 2) {
        SetLastError(CardFehler::UnbekannteKartenart);
        return false;
    }
    // Signed by the card and kept beside the data, but not part of the signature check.
    return readEF(efCardDownload, typ == 1 ? 4 : 2, true, false);
}

bool TCTCard::ReadDrivingLicenceInfo()
{
    clearImage(efDrivingLicenceInfo);
    return readEF(efDrivingLicenceInfo, 53, true, true);
}

bool TCTCard::ReadEventsData()
{
    clearImage(efEventsData);
    const std::int32_t fehler = checkDriverOrWorkshop();
    if (fehler != 0) {
        SetLastError(fehler);
        return false;
    }
    const int anzahl = ImageReader(efApplicationIdentification, 3).ReadU8();
    if (anzahl > MaxEvents) {
        SetLastError(CardFehler::StrukturZuGross);
        return false;
    }
    // Six event types with 24-byte records make 144 bytes per count; 12 records per type give 1728
    // bytes.
    return readEF(efEventsData, anzahl * 144, true, true);
}

bool TCTCard::ReadFaultsData()
{
    clearImage(efFaultsData);
    const std::int32_t fehler = checkDriverOrWorkshop();
    if (fehler != 0) {
        SetLastError(fehler);
        return false;
    }
    const int anzahl = ImageReader(efApplicationIdentification, 4).ReadU8();
    if (anzahl > MaxFaults) {
        SetLastError(CardFehler::StrukturZuGross);
        return false;
    }
    // Two fault types with 24-byte records: a count of 24 gives 1152 bytes.
    return readEF(efFaultsData, anzahl * 48, true, true);
}

bool TCTCard::ReadDriverActivityData()
{
    clearImage(efDriverActivityData);
    const std::int32_t fehler = checkDriverOrWorkshop();
    if (fehler != 0) {
        SetLastError(fehler);
        return false;
    }
    const int laenge = ImageReader(efApplicationIdentification, 5).ReadU16BE();
    if (laenge > MaxActivityLength) {
        SetLastError(CardFehler::StrukturZuGross);
        return false;
    }
    // The 4 extra bytes are the two pointers to the oldest and newest day record ahead of the
    // cyclic data.
    return readEF(efDriverActivityData, laenge + 4, true, true);
}

bool TCTCard::ReadVehiclesUsed()
{
    clearImage(efVehiclesUsed);
    const std::int32_t fehler = checkDriverOrWorkshop();
    if (fehler != 0) {
        SetLastError(fehler);
        return false;
    }
    const int anzahl = ImageReader(efApplicationIdentification, 7).ReadU16BE();
    if (anzahl > MaxVehicles) {
        SetLastError(CardFehler::StrukturZuGross);
        return false;
    }
    // The 2 extra bytes are the newest-record pointer; 200 vehicles give 6202 bytes.
    return readEF(efVehiclesUsed, anzahl * 31 + 2, true, true);
}

bool TCTCard::ReadPlaces()
{
    clearImage(efPlaces);
    const std::int32_t fehler = checkDriverOrWorkshop();
    if (fehler != 0) {
        SetLastError(fehler);
        return false;
    }
    const int anzahl = ImageReader(efApplicationIdentification, 9).ReadU8();
    if (anzahl > MaxPlaces) {
        SetLastError(CardFehler::StrukturZuGross);
        return false;
    }
    // Here the newest-record pointer is a single byte, so 112 places give 1121 bytes.
    return readEF(efPlaces, anzahl * 10 + 1, true, true);
}

bool TCTCard::ReadCurrentUsage()
{
    clearImage(efCurrentUsage);
    return readEF(efCurrentUsage, 19, true, true);
}

bool TCTCard::ReadControlActivityData()
{
    // This image alone is not cleared first; the read overwrites all of its 46 bytes.
    return readEF(efControlActivityData, 46, true, true);
}

bool TCTCard::ReadSpecificConditions()
{
    clearImage(efSpecificConditions);
    const std::int32_t fehler = checkDriverOrWorkshop();
    if (fehler != 0) {
        SetLastError(fehler);
        return false;
    }
    // Conditions take 5 bytes each: 56 on a driver card, 2 on a workshop card.
    return readEF(efSpecificConditions, Kartentyp() == 1 ? 280 : 10, true, true);
}

bool TCTCard::ReadCalibration()
{
    clearImage(efCalibration);
    if (!m_DatenVorhanden[efApplicationIdentification]) {
        SetLastError(CardFehler::KeineApplikation);
        return false;
    }
    // The count at offset 10 exists only in the 11-byte workshop layout, so this test must come
    // before it is read.
    if (Kartentyp() != 2) {
        SetLastError(CardFehler::StrukturFehlt);
        return false;
    }
    // At most 255 records of 105 bytes fill the image exactly.
    const int anzahl = Image(efApplicationIdentification)[10];
    return readEF(efCalibration, anzahl * 105 + 3, true, true);
}

// Reads the activity EF of a control or company card, with kartentyp naming the one type that
// carries it. Both types hold their record count as a big-endian word at offset 3, where driver
// and workshop cards keep event and fault counts, hence the type check first.
bool TCTCard::readControlEF(int ef, int kartentyp)
{
    clearImage(ef);
    if (!m_DatenVorhanden[efApplicationIdentification]) {
        SetLastError(CardFehler::KeineApplikation);
        return false;
    }
    if (Kartentyp() != kartentyp) {
        SetLastError(CardFehler::StrukturFehlt);
        return false;
    }
    const int anzahl = ImageReader(efApplicationIdentification, 3).ReadU16BE();
    if (anzahl > MaxControlRecords) {
        SetLastError(CardFehler::StrukturZuGross);
        return false;
    }
    return readEF(ef, anzahl * 46 + 2, true, true);
}

bool TCTCard::ReadCompanyActivityData()
{
    return readControlEF(efCompanyActivityData, 4);
}

bool TCTCard::ReadControllerActivityData()
{
    return readControlEF(efControllerActivityData, 3);
}

// Marks the card as downloaded. A driver card stores zeit and ignores zaehler; a workshop card
// does the reverse and takes the low 16 bits, so 300 is written as 01 2C. Other types are refused
// before anything is sent.
bool TCTCard::WriteCardDownload(int zaehler, TDateTime zeit)
{
    if (!m_DatenVorhanden[efApplicationIdentification]) {
        SetLastError(CardFehler::KeineApplikation);
        return false;
    }
    const int typ = Kartentyp();
    std::uint8_t daten[4] = {};
    int laenge = 0;
    std::uint16_t fid = 0;
    if (typ == 1) {
        // Annex IB 2.58 LastCardDownload: TimeReal, big-endian.
        const std::uint32_t zeitReal = DateTimeToTimeReal(zeit);
        daten[0] = std::uint8_t(zeitReal >> 24);
        daten[1] = std::uint8_t(zeitReal >> 16);
        daten[2] = std::uint8_t(zeitReal >> 8);
        daten[3] = std::uint8_t(zeitReal);
        laenge = 4;
        fid = 0x050E;
    } else if (typ == 2) {
        // Annex IB 2.148 NoOfCalibrationsSinceDownload: 2 bytes, big-endian.
        daten[0] = std::uint8_t(zaehler >> 8);
        daten[1] = std::uint8_t(zaehler);
        laenge = 2;
        fid = 0x0509;
    } else {
        SetLastError(typ == 3 || typ == 4 ? CardFehler::StrukturFehlt
                                          : CardFehler::UnbekannteKartenart);
        return false;
    }
    return SelectEF(fid) && UpdateBinary(laenge, daten) == laenge;
}

// Returns the reader's position counted from 1, or -1 if no name matches. Case is ignored, and of
// equal names the first wins. Subtract 1 before indexing ReaderList with the result.
int TCTCard::GetReaderIndex(const QString &leserName)
{
    SetActive(true);
    const QStringList &leser = ReaderList();
    for (int i = 0; i < leser.size(); ++i) {
        if (leser.at(i).compare(leserName, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return -1;
}
