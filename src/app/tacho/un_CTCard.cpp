/*
 * Keeps the elementary files of a tachograph card as fixed-size byte images and converts them from
 * and to a file of tagged records. Loading empties the object, steps over optional vehicle-unit
 * prefixes, copies each record into the image its file identifier selects, marks it present and
 * hands signed data and signatures to m_Signaturen. Saving writes the present images back in a
 * fixed order, with lengths that depend on the card type and the counters in EF 0501. The presence
 * flags decide whether an image counts as card content, so EF 0501 must be loaded before
 * type-dependent lengths mean anything. The activity code turns the cyclic driver activity area
 * into a linear buffer for the walk over daily records.
 */
#include "un_CTCard.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace {

// Annex IB, Appendix 2, file structure of the tachograph application (generation 1), with the
// image capacities the card object reserves and the index of each EF in the signed-EF table.
const TCTCardEFInfo EFTable[efAnzahl] = {
    {0x0002, 25, -1, "ICC"},
    {0x0005, 8, -1, "IC"},
    {0x0501, 11, 0, "Application_Identification"},
    {0xC100, 194, -1, "Card_Certificate"},
    {0xC108, 194, -1, "CA_Certificate"},
    {0x0520, 211, 3, "Identification"},
    {0x050E, 4, -1, "Card_Download"},
    {0x0521, 53, 5, "Driving_Licence_Info"},
    {0x0502, 1728, 6, "Events_Data"},
    {0x0503, 1152, 7, "Faults_Data"},
    {0x0504, 13780, 8, "Driver_Activity_Data"},
    {0x0505, 6202, 9, "Vehicles_Used"},
    {0x0506, 1121, 10, "Places"},
    {0x0507, 19, 11, "Current_Usage"},
    {0x0508, 46, 12, "Control_Activity_Data"},
    {0x0522, 280, 13, "Specific_Conditions"},
    {0x050A, 26778, 14, "Calibration"},
    {0x050D, 23922, 15, "Company_Activity_Data"},
    {0x050C, 23922, 16, "Controller_Activity_Data"},
};

// Second identifier of the card download EF. The table holds one identifier per EF, so CardEFByFid
// maps this one by hand and SaveToStream chooses between the two by card type.
constexpr std::uint16_t FidCardDownloadWorkshop = 0x0509;

// File prefixes that a vehicle unit puts ahead of a card download (TREP 01 and TREP 06).
constexpr std::uint16_t PrefixOverview = 0x7601;
constexpr std::uint16_t PrefixCardDownload = 0x7606;

constexpr std::uint8_t DataRecord = 0;
constexpr std::uint8_t SignatureRecord = 1;

/** FID (2), record type (1) and data length (2) in front of every record. */
constexpr qsizetype RecordHeaderSize = 5;

} // namespace

// The index is not checked: ef must lie in 0 to efAnzahl - 1. The table is indexed by the ef
// constants, so its rows must stay in the order of those constants.
const TCTCardEFInfo &CardEFInfo(int ef)
{
    return EFTable[ef];
}

// Returns the ef index for a file identifier, or -1 when the table has none; 0x050E and 0x0509
// both give efCardDownload and so share one image and one pair of presence flags.
int CardEFByFid(std::uint16_t fid)
{
    if (fid == FidCardDownloadWorkshop)
        return efCardDownload;
    for (int ef = 0; ef < efAnzahl; ++ef) {
        if (EFTable[ef].Fid == fid)
            return ef;
    }
    return -1;
}

namespace {

/**
 * The empty image of every EF (its capacity in zeros) and the empty signature, made once and
 * shared by every card object until it writes to its own: a new card object allocates and
 * zeroes no image, a load copies only the EFs it reads.
 */
struct TLeereImages
{
    std::array<QByteArray, efAnzahl> Images;
    QByteArray Signatur = QByteArray(CardSignaturLaenge, '\0');

    TLeereImages()
    {
        for (int ef = 0; ef < efAnzahl; ++ef)
            Images[ef] = QByteArray(EFTable[ef].Capacity, '\0');
    }
};

// Built at the first call and kept until the program ends. There must be just one such object,
// because Leeren recognises an untouched image by its sharing data with this one.
const TLeereImages &LeereImages()
{
    static const TLeereImages leer;
    return leer;
}

/** Zeroes an image, or gives it back to the empty one when it is still that. */
void Leeren(QByteArray &image, const QByteArray &leer)
{
    // An image that still shares the empty one's data is already all zeros; filling it would
    // detach it and allocate a full copy for nothing.
    if (!image.isSharedWith(leer))
        image.fill('\0');
}

} // namespace

TCTCard::TCTCard()
    : m_Signaturen(std::make_unique<TCardSignatures>()),
      m_Overview(std::make_unique<TCTCardInfoDataOverview>())
{
    const TLeereImages &leer = LeereImages();
    // QByteArray is reference counted, so this copies no image bytes. Each image has its full
    // capacity as size from here on, which ReadFileRecord relies on as its upper bound.
    m_Images = leer.Images;
    m_SignaturImages.fill(leer.Signatur);
}

TCTCard::~TCTCard() = default;

// Resets presence only. The image bytes stay, but Kartentyp, WriteEF and the signature check then
// treat the files as absent.
void TCTCard::ClearFlags()
{
    m_DatenVorhanden.fill(false);
    m_SignaturVorhanden.fill(false);
}

void TCTCard::ResetImages()
{
    ClearFlags();
    ClearSignedEFTable(); // first, so that the images are no longer shared with the table
    const TLeereImages &leer = LeereImages();
    for (int ef = 0; ef < efAnzahl; ++ef) {
        Leeren(m_Images[ef], leer.Images[ef]);
        Leeren(m_SignaturImages[ef], leer.Signatur);
    }
    m_Overview->Clear();
    m_Signaturen->ResetKeySelection();
    m_RecordAnzahl = 0;
}

// When the file cannot be opened, the card loaded before stays intact, because the reset happens
// in LoadFromStream.
bool TCTCard::LoadFromFile(const QString &fileName, bool pruefeSignaturen)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        SetLastError(CardFehler::DateiOeffnen);
        return false;
    }
    return LoadFromStream(file, pruefeSignaturen);
}

bool TCTCard::LoadFromBytes(const QByteArray &bytes, bool pruefeSignaturen)
{
    // As LoadFromStream over a buffer of the bytes, without the buffer's copy of them.
    SetLastError(0);
    ResetImages();
    return LoadRecordBytes(bytes, pruefeSignaturen);
}

bool TCTCard::LoadFromStream(QIODevice &stream, bool pruefeSignaturen)
{
    SetLastError(0);
    // The reset comes before the stream is examined, so an unusable or non-seekable stream leaves
    // an empty card behind. The seek makes the load start at the beginning wherever the stream
    // stood.
    ResetImages();
    if (!stream.isOpen() || !stream.seek(0)) {
        SetLastError(CardFehler::DateiLesen);
        return false;
    }
    return LoadRecords(stream, pruefeSignaturen);
}

bool TCTCard::LoadRecords(QIODevice &stream, bool pruefeSignaturen)
{
    return LoadRecordBytes(stream.readAll(), pruefeSignaturen);
}

// Expects a freshly reset object. A failure stops at the bad record: images and flags of the
// records before it remain, and the failing record's flag is not set, though part of its data may
// already be in the image.
bool TCTCard::LoadRecordBytes(const QByteArray &bytes, bool pruefeSignaturen)
{
    TByteReader reader(bytes);
    if (bytes.size() < 2) {
        SetLastError(CardFehler::DateiLesen);
        return false;
    }
    // The copy peeks at the next two bytes; reader itself advances only when they match a prefix.
    // Without a match the same bytes are read again as the first file identifier.
    TByteReader prefix = reader;
    if (prefix.ReadU16BE() == PrefixOverview) {
        reader = prefix;
        if (!m_Overview->LoadFromReader(reader)) {
            SetLastError(CardFehler::DateiLesen);
            return false;
        }
    }
    prefix = reader;
    // The Ok() test covers an overview that used up all bytes. With nothing left after the
    // prefixes the loop is skipped and the load succeeds with zero records; a file of just 76 06
    // does so.
    if (prefix.ReadU16BE() == PrefixCardDownload && prefix.Ok())
        reader = prefix;

    // Example: 05 01 00 00 0A is identifier 0x0501, type 0 and length 10. The next ten bytes go to
    // the start of the 11-byte image, whose last byte keeps its value.
    while (reader.Ok() && reader.Remaining() > 0) {
        if (reader.Remaining() < RecordHeaderSize) { // a record header cut by the end
            SetLastError(CardFehler::DateiLesen);
            return false;
        }
        const std::uint16_t fid = reader.ReadU16BE();
        const std::uint8_t typ = reader.ReadU8();
        const std::uint16_t laenge = reader.ReadU16BE();
        if (typ != DataRecord && typ != SignatureRecord) {
            SetLastError(CardFehler::FalscherSatztyp); // e.g. a second-generation file
            return false;
        }
        const int ef = CardEFByFid(fid);
        if (ef < 0) {
            // EF 050B (Sensor_Installation_Data) or a file identifier no card has.
            SetLastError(CardFehler::DateiLesen);
            return false;
        }
        const int signaturIndex = EFTable[ef].SignaturIndex;
        if (typ == DataRecord) {
            const int kapazitaet = EFTable[ef].Capacity;
            if (!ReadFileRecord(reader, fid, laenge, kapazitaet, m_Images[ef]))
                return false;
            // Data and signature arrive in separate records, so each call passes one of the two.
            // The length is limited to what the image can hold: a 30000-byte record for 0x050A is
            // registered with 26778.
            if (signaturIndex >= 0)
                m_Signaturen->SetSignedEF(signaturIndex, &m_Images[ef], nullptr,
                                          std::uint16_t(std::min<int>(laenge, kapazitaet)));
            m_DatenVorhanden[ef] = true;
        } else {
            if (!ReadFileRecord(reader, fid, laenge, CardSignaturLaenge, m_SignaturImages[ef]))
                return false;
            if (signaturIndex >= 0)
                m_Signaturen->SetSignedEF(signaturIndex, nullptr, &m_SignaturImages[ef], 0);
            m_SignaturVorhanden[ef] = true;
        }
        // Counts data and signature records alike, repeated ones included. A repeated record
        // overwrites the image from its start; bytes beyond a shorter repeat keep the earlier
        // content.
        ++m_RecordAnzahl;
    }
    if (!reader.Ok()) {
        SetLastError(CardFehler::DateiLesen);
        return false;
    }

    if (pruefeSignaturen)
        PruefeAlleSignaturen(); // its outcome never fails the load
    return true;
}

// Copies at most the image's capacity and skips the rest, leaving the reader at the next record
// header. Example for 0x0002 with capacity 25 and length 30: 25 bytes are kept and 5 skipped; if
// just 28 bytes remain in the file, the 25 are still kept but the skip fails and so does the load.
bool TCTCard::ReadFileRecord(TByteReader &reader, std::uint16_t fid, std::uint16_t length,
                             int capacity, QByteArray &target)
{
    Q_UNUSED(fid);
    const qsizetype behalten = std::min<qsizetype>({length, capacity, target.size()});
    // What a record cut short by the end of the file holds is kept; the load still fails.
    const QByteArrayView daten = reader.ReadView(std::min(behalten, reader.Remaining()));
    // Writing through begin() on a shared array would first copy the whole old image, up to 26778
    // bytes, including the part about to be overwritten.
    if (!target.isDetached() && !daten.isEmpty()) {
        // Shared (with the empty image): a copy of its own without copying what is overwritten.
        QByteArray eigen(target.size(), Qt::Uninitialized);
        // The new buffer is uninitialised, so the part behind the record must be taken over from
        // the old image.
        std::copy(target.cbegin() + daten.size(), target.cend(), eigen.begin() + daten.size());
        target = std::move(eigen);
    }
    std::copy(daten.begin(), daten.end(), target.begin());
    if (daten.size() < behalten) {
        SetLastError(CardFehler::DateiLesen);
        return false;
    }
    // A record cut short by the end of the file is damage, also in the part that is skipped.
    reader.Skip(qsizetype(length) - behalten);
    if (!reader.Ok()) {
        SetLastError(CardFehler::DateiLesen);
        return false;
    }
    return true;
}

// Writes the five-byte header, high byte first, then the data; data must point to at least length
// bytes. A short write counts as failure.
bool TCTCard::WriteFileRecord(QIODevice &file, std::uint16_t fid, std::uint16_t length,
                              const std::uint8_t *data, std::uint8_t type)
{
    const char kopf[5] = {char(fid >> 8), char(fid & 0xFF), char(type), char(length >> 8),
                          char(length & 0xFF)};
    if (file.write(kopf, 5) != 5 ||
        file.write(reinterpret_cast<const char *>(data), length) != length) {
        SetLastError(CardFehler::DateiSchreiben);
        return false;
    }
    return true;
}

// Returns true when there is nothing to write, so absent files do not break the chain in
// SaveToStream. Limiting the length also keeps the 16-bit cast exact: a vehicle count of 65535
// asks for 65535 * 31 + 2 = 2031587 bytes and is cut to 6202.
bool TCTCard::WriteEF(QIODevice &file, int ef, std::uint16_t fid, int length)
{
    // A structural length from a damaged EF 0501 may exceed the image: never write past it.
    length = std::min(length, EFTable[ef].Capacity);
    if (m_DatenVorhanden[ef] && length > 0 &&
        !WriteFileRecord(file, fid, std::uint16_t(length), Image(ef), DataRecord))
        return false;
    // Depends on its own flag alone, so a signature is written even when the data length is 0.
    if (m_SignaturVorhanden[ef] &&
        !WriteFileRecord(file, fid, CardSignaturLaenge, SignaturImage(ef), SignatureRecord))
        return false;
    return true;
}

// Opening truncates an existing file at once; a write that fails later leaves a partial file.
bool TCTCard::SaveToFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        SetLastError(CardFehler::DateiErstellen);
        return false;
    }
    return SaveToStream(file);
}

// Writes from the stream's current position and puts no vehicle-unit prefix in front, so a loaded
// overview is not part of the output.
bool TCTCard::SaveToStream(QIODevice &file)
{
    const int typ = Kartentyp();
    const bool mitAnwendung = m_DatenVorhanden[efApplicationIdentification];
    const bool fahrerOderWerkstatt = mitAnwendung && (typ == 1 || typ == 2);
    const auto laenge = [&](int ef) { return fahrerOderWerkstatt ? StructureLength(ef) : 0; };

    // Unlike StructureLength, which gives 0, an unknown card type falls back to the full 11 and
    // 211 bytes here, so these two files are still saved.
    const int laenge0501 = typ == 1 ? 10 : (typ == 3 || typ == 4) ? 5 : 11;
    const int laenge0520 = typ == 1 ? 143 : typ == 4 ? 139 : 211;
    const int laenge0522 = typ == 1 ? 280 : typ == 2 ? 10 : 0;

    // The && chain fixes the record order and stops at the first failed write, whose error code
    // then stays in LastError().
    const bool ok =
        WriteEF(file, efICC, 0x0002, 25) && WriteEF(file, efIC, 0x0005, 8) &&
        WriteEF(file, efApplicationIdentification, 0x0501, laenge0501) &&
        WriteEF(file, efCardCertificate, 0xC100, 194) &&
        WriteEF(file, efCACertificate, 0xC108, 194) &&
        WriteEF(file, efIdentification, 0x0520, laenge0520) &&
        (typ == 2 ? WriteEF(file, efCardDownload, FidCardDownloadWorkshop, 2)
                  : WriteEF(file, efCardDownload, 0x050E, 4)) &&
        WriteEF(file, efDrivingLicenceInfo, 0x0521, 53) &&
        WriteEF(file, efEventsData, 0x0502, laenge(efEventsData)) &&
        WriteEF(file, efFaultsData, 0x0503, laenge(efFaultsData)) &&
        WriteEF(file, efDriverActivityData, 0x0504, laenge(efDriverActivityData)) &&
        WriteEF(file, efVehiclesUsed, 0x0505, laenge(efVehiclesUsed)) &&
        WriteEF(file, efPlaces, 0x0506, laenge(efPlaces)) &&
        WriteEF(file, efCurrentUsage, 0x0507, 19) &&
        WriteEF(file, efControlActivityData, 0x0508, 46) &&
        WriteEF(file, efSpecificConditions, 0x0522, laenge0522) &&
        WriteEF(file, efCalibration, 0x050A, typ == 2 ? StructureLength(efCalibration) : 0) &&
        WriteEF(file, efCompanyActivityData, 0x050D,
                typ == 4 ? StructureLength(efCompanyActivityData) : 0) &&
        WriteEF(file, efControllerActivityData, 0x050C,
                typ == 3 ? StructureLength(efControllerActivityData) : 0);
    if (ok)
        SetLastError(0);
    return ok;
}

// Looks at which signature records were loaded and says nothing about whether they verify.
bool TCTCard::HasSignatures() const
{
    return std::any_of(m_SignaturVorhanden.begin(), m_SignaturVorhanden.end(),
                       [](bool b) { return b; });
}

// The type is the first byte of EF 0501. Without that file it is 0, which matches none of the type
// comparisons.
int TCTCard::Kartentyp() const
{
    return m_DatenVorhanden[efApplicationIdentification]
               ? ImageReader(efApplicationIdentification, 0).ReadU8()
               : 0;
}

// Computes lengths from counters in EF 0501 without comparing them with the image capacity; the
// caller has to limit the result, as WriteEF does. A 0 means the card type has no such file or the
// length is not derived here.
int TCTCard::StructureLength(int ef) const
{
    // Annex IB 2.2 (Application_Identification of driver, workshop, control and company cards).
    const int typ = Kartentyp();
    const auto u8 = [this](qsizetype offset) {
        return int(ImageReader(efApplicationIdentification, offset).ReadU8());
    };
    const auto u16 = [this](qsizetype offset) {
        return int(ImageReader(efApplicationIdentification, offset).ReadU16BE());
    };
    // Guards the offsets below: the single-byte counters from offset 3 on are read for types 1 and
    // 2, whereas types 3 and 4 have a 16-bit record count at that place.
    const bool fw = typ == 1 || typ == 2;
    switch (ef) {
    case efApplicationIdentification:
        return typ == 1 ? 10 : typ == 2 ? 11 : (typ == 3 || typ == 4) ? 5 : 0;
    case efIdentification:
        return typ == 1 ? 143 : (typ == 2 || typ == 3) ? 211 : typ == 4 ? 139 : 0;
    case efCardDownload:
        return typ == 1 ? 4 : typ == 2 ? 2 : 0;
    case efDrivingLicenceInfo:
        return 53;
    case efEventsData:
        // Example: a counter of 12 gives 12 * 144 = 1728 bytes, exactly the reserved image.
        return fw ? u8(3) * 144 : 0;
    case efFaultsData:
        return fw ? u8(4) * 48 : 0;
    case efDriverActivityData:
        // The counter covers the record area alone; the 4 bytes are the two pointers in front of
        // it. 13776 gives 13780.
        return fw ? u16(5) + 4 : 0;
    case efVehiclesUsed:
        return fw ? u16(7) * 31 + 2 : 0;
    case efPlaces:
        return fw ? u8(9) * 10 + 1 : 0;
    case efCurrentUsage:
        return 19;
    case efControlActivityData:
        return 46;
    case efSpecificConditions:
        return typ == 1 ? 280 : typ == 2 ? 10 : 0;
    case efCalibration:
        // The largest counter fits exactly: 255 * 105 + 3 = 26778.
        return typ == 2 ? u8(10) * 105 + 3 : 0;
    case efCompanyActivityData:
        // Example: 520 records give 520 * 46 + 2 = 23922 bytes. A larger count exceeds the image.
        return typ == 4 ? u16(3) * 46 + 2 : 0;
    case efControllerActivityData:
        return typ == 3 ? u16(3) * 46 + 2 : 0;
    default:
        return 0;
    }
}

// The certificates are passed as a pair, CA first; if either is absent, both views are empty.
void TCTCard::PruefeAlleSignaturen()
{
    const bool zertifikate =
        m_DatenVorhanden[efCardCertificate] && m_DatenVorhanden[efCACertificate];
    m_Signaturen->PruefeAlleSignaturen(
        zertifikate ? QByteArrayView(m_Images[efCACertificate]) : QByteArrayView(),
        zertifikate ? QByteArrayView(m_Images[efCardCertificate]) : QByteArrayView());
}

// Returns false so that a caller can report and leave in one statement. fehler may be null, and
// LastError() is not touched.
bool TCTCard::activityFailure(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
    return false;
}

QString TCTCard::badRecordHeader(int offset, int n)
{
    return QStringLiteral("daily record header at %1 runs past the buffer of %2")
        .arg(offset)
        .arg(n);
}

QString TCTCard::badRecordLength(int offset, int laenge)
{
    return QStringLiteral("daily record at %1 has the bad length %2").arg(offset).arg(laenge);
}

// Fills ring with the record area, oldest record first. The ring must arrive empty, since the
// bytes are appended. True with n = 0 means there is nothing to walk; ring and neuesterOffset are
// then unchanged. n is set last, so it is also 0 after a failure.
bool TCTCard::activityRing(QByteArray &ring, int &n, int &neuesterOffset, QString *fehler) const
{
    n = 0;
    const int typ = Kartentyp();
    if ((typ != 1 && typ != 2) || !m_DatenVorhanden[efDriverActivityData])
        return true; // nothing to walk

    // Annex IB 2.1 CardDriverActivity: two 16-bit pointers, then the cyclic record area.
    TByteReader image = ImageReader(efDriverActivityData);
    const int areaSize = EFTable[efDriverActivityData].Capacity - 4;
    const int laenge = ImageReader(efApplicationIdentification, 5).ReadU16BE();
    const int oldest = image.ReadU16BE();
    const int newest = image.ReadU16BE();
    // Must precede the pointer check, which would reject every pointer against a length of 0.
    if (laenge == 0)
        return true;
    if (laenge > areaSize)
        return activityFailure(
            fehler, QStringLiteral("activityStructureLength %1 exceeds the stored area of %2")
                        .arg(laenge)
                        .arg(areaSize));
    const QByteArrayView area = image.ReadView(laenge);
    // Both pointers are offsets into the area. The check also keeps the slicing below within
    // bounds.
    if (oldest >= laenge || newest >= laenge)
        return activityFailure(
            fehler, QStringLiteral("activity pointers %1/%2 outside the structure length %3")
                        .arg(oldest)
                        .arg(newest)
                        .arg(laenge));

    // Linearise the ring so that the oldest record starts at offset 0.
    ring.reserve(laenge);
    ring.append(area.sliced(oldest));
    ring.append(area.first(oldest));
    // The newest pointer moves with the rotation. With length 100, oldest 70 and newest 20, bytes
    // 70 to 99 come first and then 0 to 69, so the newest record lands at 100 + 20 - 70 = 50.
    neuesterOffset = oldest <= newest ? newest - oldest : laenge + newest - oldest;
    n = laenge;
    return true;
}

bool TCTCard::EnumActivities(const TCardTagCallback &tag, const TCardAktivitaetCallback &aktivitaet,
                             QString *fehler) const
{
    return WalkActivities(tag, aktivitaet, fehler);
}
