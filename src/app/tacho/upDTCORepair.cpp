/*
 * Splits a tachograph download into readable and unreadable areas: the readable ones go to the
 * repaired file, the rest goes to a dump together with its offsets. Repair loads the whole source,
 * FindBlockStart looks for the next place where a block or card record can begin, and
 * RepairVuBlocks or RepairCardRecords check and copy from there until something does not fit. They
 * share the read position and m_areaStart, the first byte not yet given to either output. A field
 * that fails its check throws, and the search resumes a byte or two further on. GetFileKind uses
 * the same checks to classify a file without writing.
 */
#include "upDTCORepair.h"

#include "private_files.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

// Block and record layouts: Commission Regulation (EEC) No 3821/85, Annex IB, appendix 7
// (vehicle-unit download: TREP 1 to 5) and appendix 2 (card elementary files).

namespace {

constexpr std::uint8_t VuBlockStart = 0x76;
constexpr std::uint8_t TrepOverview = 1;
constexpr std::uint8_t TrepActivities = 2;
constexpr std::uint8_t TrepEventsFaults = 3;
constexpr std::uint8_t TrepSpeed = 4;
constexpr std::uint8_t TrepTechnical = 5;
// No fields are checked behind this one: the two bytes 76 06 only announce that card records
// follow.
constexpr std::uint8_t TrepCardData = 6;
constexpr std::uint32_t SecondsPerDay = 86400;
constexpr std::uint32_t CopyPiece = 1024;

// Both bounds are inclusive, and equal bounds mean a fixed size: for 0x0501 the lengths 5 and 11
// pass and 12 fails, for 0x0005 only 8 passes.
struct CardFidRange
{
    std::uint16_t fid;
    std::uint16_t min;
    std::uint16_t max;
};

// Allowed data lengths of a type-0 (data) record per FID.
constexpr CardFidRange CardFids[] = {
    {0x0002, 25, 25},    {0x0005, 8, 8},         {0x0501, 5, 11},        {0x0502, 432, 1728},
    {0x0503, 288, 1152}, {0x0504, 202, 13780},   {0x0505, 126, 6202},    {0x0506, 61, 1121},
    {0x0507, 19, 19},    {0x0508, 46, 46},       {0x0509, 2, 2},         {0x050A, 9243, 26778},
    {0x050B, 16, 16},    {0x050C, 10582, 23922}, {0x050D, 10582, 23922}, {0x050E, 4, 4},
    {0x0520, 139, 211},  {0x0521, 53, 53},       {0x0522, 10, 280},      {0xC100, 194, 194},
    {0xC108, 194, 194},
};

const CardFidRange *FindFid(std::uint16_t fid)
{
    for (const CardFidRange &r : CardFids)
        if (r.fid == fid)
            return &r;
    return nullptr;
}

/** Type 0 with an allowed length for the FID, or type 1 (signature) of 128 bytes. */
bool IsValidRecordHeader(const CardFidRange &range, std::uint8_t type, std::uint16_t length)
{
    if (type == 0)
        return length >= range.min && length <= range.max;
    if (type == 1)
        return length == 128;
    // Any other type counts as damage, so a record of type 2 ends up in the dump even when its FID
    // is known.
    return false;
}

// Zero is deliberately outside the range, so a text field filled with zero bytes passes the checks
// built on this.
bool IsControl(std::uint8_t b)
{
    return b >= 0x01 && b <= 0x1F;
}

bool HasControl(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return IsControl(std::uint8_t(c)); });
}

bool IsValidCodePage(std::uint8_t b)
{
    return b == 0 || b == 1 || b == 7 || b == 255;
}

// Accepts 0 to 51 and 253 to 255; 52 is the first value refused.
bool IsValidNation(std::uint8_t b)
{
    return b <= 51 || b >= 253;
}

// Reports damage in the data, which RepairVuBlocks, RepairCardRecords and GetFileKind catch and
// survive. EDTCORepairAreaReadFile differs by one letter but is caught only in Repair, where it
// ends the run.
void Fail()
{
    throw EDTCORepairAreaReadFail();
}

// Byte order of the dump's offsets, independent of the machine: 300 is stored as 2C 01 00 00.
void PutLittleEndian(char *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

TDTCORepair::TDTCORepair() = default;

TDTCORepair::~TDTCORepair() = default;

bool TDTCORepair::IsKnownCardFid(std::uint16_t fid)
{
    return FindFid(fid) != nullptr;
}

// Repair and GetFileKind both start here, so one object can serve several files; calling
// GetFileKind also wipes the counters and the VIN and VRN of an earlier repair.
void TDTCORepair::Reset()
{
    m_areaStart = 0;
    m_previousDay = 0;
    m_currentDay = 0;
    m_goodAreas = 0;
    m_badAreas = 0;
    m_fileKind = KindUnknown;
    m_blockSeen = false;
    m_foundOverview = m_foundActivities = m_foundEventsFaults = m_foundSpeed = m_foundTechnical =
        false;
    m_vin.clear();
    m_vrn.clear();
    m_failure = Failure::None;
    ReleaseSource();
}

void TDTCORepair::ReleaseSource()
{
    // The reader is turned away from the buffer before the buffer is emptied, so that it does not
    // refer to released bytes.
    m_reader = TByteReader(QByteArrayView());
    m_source.clear();
}

bool TDTCORepair::LoadSource(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read at once: the source is taken byte by byte many times over, and a file that changes
    // while it is read must not matter.
    const qint64 size = file.size();
    // Checked before reading so that an oversized file is refused without allocating memory for
    // it.
    if (size > MaxSourceSize)
        return false;
    // Read by the size the file has (a read of the largest size would allocate all of it).
    m_source = file.readAll();
    m_reader = TByteReader(m_source);
    // The size is tested again because the file may have grown since the first test. On false the
    // buffer can already be filled; both callers therefore release it.
    return m_source.size() <= MaxSourceSize && file.error() == QFileDevice::NoError;
}

// ---------------------------------------------------------------------------------------------
// Reading

bool TDTCORepair::ReadByte(std::uint8_t &b)
{
    // The value counts only when the result is true; the reader's state tells whether the byte was
    // there.
    b = m_reader.ReadU8();
    return m_reader.Ok();
}

bool TDTCORepair::ReadWord(std::uint16_t &w)
{
    w = m_reader.ReadU16BE();
    return m_reader.Ok();
}

bool TDTCORepair::SkipBytes(std::uint32_t n)
{
    m_reader.Skip(n);
    return m_reader.Ok();
}

// ---------------------------------------------------------------------------------------------
// Field validators

QByteArrayView TDTCORepair::CheckPresent(std::uint32_t n)
{
    // For fields whose content is not judged, only their presence counts. Callers that look into
    // the field can index it freely up to n, because a short source has thrown by then.
    const QByteArrayView field = m_reader.ReadView(n);
    if (!m_reader.Ok())
        Fail();
    return field;
}

std::uint8_t TDTCORepair::CheckByte()
{
    std::uint8_t b = 0;
    if (!ReadByte(b))
        Fail();
    return b;
}

std::uint16_t TDTCORepair::CheckWord()
{
    std::uint16_t w = 0;
    if (!ReadWord(w))
        Fail();
    return w;
}

std::uint32_t TDTCORepair::CheckTimeReal()
{
    const std::uint32_t seconds = m_reader.ReadU32BE();
    if (!m_reader.Ok())
        Fail();
    return seconds;
}

void TDTCORepair::CheckName()
{
    const QByteArrayView name = CheckPresent(36);
    // Byte 0 is the code page, the other 35 are text. Only the text is searched for control
    // characters, since code pages 1 and 7 would count as such.
    if (!IsValidCodePage(std::uint8_t(name[0])) || HasControl(name.sliced(1)))
        Fail();
}

void TDTCORepair::CheckFullCardNumber()
{
    const QByteArrayView number = CheckPresent(18);
    const auto type = std::uint8_t(number[0]);
    // Byte 0 is the card type (0 to 7, or 255), byte 1 the nation, and the 13 characters at
    // offsets 2 to 14 must be free of control characters. The last three bytes, offsets 15 to 17,
    // are accepted with any value.
    if (!(type < 8 || type == 255) || !IsValidNation(std::uint8_t(number[1])) ||
        HasControl(number.sliced(2, 13)))
        Fail();
}

void TDTCORepair::CheckVin(bool store)
{
    const QByteArrayView vin = CheckPresent(17);
    if (HasControl(vin))
        Fail();
    // Copied out of the source, which is released before Repair returns. The value stays set even
    // if a later field of the same overview fails.
    if (store)
        m_vin = vin.toByteArray();
}

void TDTCORepair::CheckVrn(bool store)
{
    const QByteArrayView vrn = CheckPresent(15);
    // Nation, code page and 13 characters of text make up the 15 bytes; all 15 are kept when
    // storing, not just the text.
    if (!IsValidNation(std::uint8_t(vrn[0])) || !IsValidCodePage(std::uint8_t(vrn[1])) ||
        HasControl(vrn.sliced(2)))
        Fail();
    if (store)
        m_vrn = vrn.toByteArray();
}

void TDTCORepair::CheckCardSlotsStatus()
{
    const std::uint8_t b = CheckByte();
    // Two half bytes, one per slot, each 0 to 4: 0x43 passes, 0x45 fails by its low half and 0x50
    // by its high half.
    if ((b & 0x0F) > 4 || b > 0x4F)
        Fail();
}

// Reads a record count of one byte, or of two for any other value of `bytes`. recordSize must
// equal the sum of the fields the caller's loop checks: if it is larger, an intact block near the
// end of the source is refused.
std::uint32_t TDTCORepair::CheckCount(int bytes, std::uint32_t recordSize)
{
    const std::uint32_t n = bytes == 1 ? CheckByte() : CheckWord();
    // Records of fixed size: a count the rest of the source cannot hold fails at once, not
    // after reading up to the end (the result is the same, the work is not).
    if (!m_reader.CanHold(n, recordSize))
        Fail();
    return n;
}

void TDTCORepair::CheckFlagByte()
{
    const std::uint8_t b = CheckByte();
    if (b != 0 && b != 1 && b != 255)
        Fail();
}

// ---------------------------------------------------------------------------------------------
// Block validators: the fields of each block after its two header bytes.

void TDTCORepair::CheckOverview()
{
    // Two certificates of 194 bytes each.
    CheckPresent(388); // certificates
    CheckVin(true);
    CheckVrn(true);
    CheckTimeReal(); // current date-time
    CheckTimeReal(); // downloadable period
    CheckTimeReal();
    CheckCardSlotsStatus();
    CheckTimeReal(); // download activity
    CheckFullCardNumber();
    CheckName();
    // 98 bytes: two times (8), two names (72) and a card number (18). A count of 0 skips the loop,
    // here and in the other lists.
    for (auto i = CheckCount(1, 98); i > 0; --i) { // company locks
        CheckTimeReal();
        CheckTimeReal();
        CheckName();
        CheckName();
        CheckFullCardNumber();
    }
    // 31 bytes: a type byte, a time (4), a card number (18) and two times (8).
    for (auto i = CheckCount(1, 31); i > 0; --i) { // controls
        CheckByte();
        CheckTimeReal();
        CheckFullCardNumber();
        CheckTimeReal();
        CheckTimeReal();
    }
    CheckPresent(128); // signature
}

void TDTCORepair::CheckActivities()
{
    // Kept for RepairVuBlocks, which compares it with the day of the preceding block once the
    // whole block has passed.
    m_currentDay = CheckTimeReal();
    CheckPresent(3);                                // odometer at midnight
    // 129 bytes: two names (72), card number (18), two times (8), odometer (3), flag (1), time
    // (4), odometer (3), VRN (15), time (4), flag (1).
    for (auto i = CheckCount(2, 129); i > 0; --i) { // card insertions and withdrawals
        CheckName();
        CheckName();
        CheckFullCardNumber();
        CheckTimeReal();
        CheckTimeReal();
        CheckPresent(3);
        CheckFlagByte();
        CheckTimeReal();
        CheckPresent(3);
        // Not stored: this VRN belongs to an insertion record, and storing it would replace the
        // vehicle's own from the overview.
        CheckVrn(false);
        CheckTimeReal();
        CheckFlagByte();
    }
    for (auto i = CheckCount(2, 2); i > 0; --i) // activity changes
        CheckPresent(2);
    for (auto i = CheckCount(1, 28); i > 0; --i) { // places
        CheckFullCardNumber();
        CheckTimeReal();
        CheckPresent(3);
        CheckPresent(3);
    }
    for (auto i = CheckCount(2, 5); i > 0; --i) { // specific conditions
        CheckTimeReal();
        CheckByte();
    }
    CheckPresent(128);
}

void TDTCORepair::CheckEventsFaults()
{
    // Shared by both lists: 2 single bytes, 2 times (8) and 4 card numbers (72) give the 82 bytes
    // passed to CheckCount. Records of the second list carry one byte more, hence 83.
    const auto faultRecord = [this] {
        CheckByte();
        CheckByte();
        CheckTimeReal();
        CheckTimeReal();
        for (int k = 0; k < 4; ++k)
            CheckFullCardNumber();
    };
    for (auto i = CheckCount(1, 82); i > 0; --i)
        faultRecord();
    for (auto i = CheckCount(1, 83); i > 0; --i) {
        faultRecord();
        CheckByte();
    }
    CheckTimeReal(); // overspeed control
    CheckTimeReal();
    CheckByte();
    for (auto i = CheckCount(1, 31); i > 0; --i) { // overspeed events
        CheckByte();
        CheckByte();
        CheckTimeReal();
        CheckTimeReal();
        CheckByte();
        CheckByte();
        CheckFullCardNumber();
        CheckByte();
    }
    for (auto i = CheckCount(1, 98); i > 0; --i) { // time adjustments
        CheckTimeReal();
        CheckTimeReal();
        CheckName();
        CheckName();
        CheckFullCardNumber();
    }
    CheckPresent(128);
}

void TDTCORepair::CheckSpeed()
{
    // Each record is a time and 60 further bytes. With a count of 2 the block takes 2 + 2 * 64 +
    // 128 = 258 bytes after its header; with 0 it takes 130.
    for (auto i = CheckCount(2, 64); i > 0; --i) {
        CheckTimeReal();
        CheckPresent(60);
    }
    CheckPresent(128);
}

void TDTCORepair::CheckTechnicalData()
{
    CheckName(); // manufacturer name and address
    CheckName();
    CheckPresent(16);                               // part number
    CheckPresent(8);                                // serial number
    CheckPresent(4);                                // software version
    CheckTimeReal();                                // software installation date
    CheckTimeReal();                                // manufacturing date
    CheckPresent(8);                                // approval number
    CheckPresent(8);                                // sensor serial number
    CheckPresent(8);                                // sensor approval number
    CheckTimeReal();                                // sensor pairing date
    // The longest record, 167 bytes. Its VIN and VRN are checked but not stored, so that those of
    // the overview stay in place.
    for (auto i = CheckCount(1, 167); i > 0; --i) { // calibrations
        CheckByte();
        CheckName();
        CheckName();
        CheckFullCardNumber();
        CheckTimeReal();
        CheckVin(false);
        CheckVrn(false);
        CheckWord();
        CheckWord();
        CheckWord();
        CheckPresent(15);
        CheckByte();
        CheckPresent(3);
        CheckPresent(3);
        CheckTimeReal();
        CheckTimeReal();
        CheckTimeReal();
    }
    CheckPresent(128);
}

// Has three outcomes: true with m_recordLength set and the position at the data, false when the
// source ends exactly between records, and an exception for a damaged header. The data themselves
// are left to the caller to skip.
bool TDTCORepair::ReadCardRecordHeader()
{
    // No byte left: the records ended; a header cut short is damage.
    if (m_reader.Remaining() == 0)
        return false;
    std::uint16_t fid = 0, length = 0;
    std::uint8_t type = 0;
    if (!ReadWord(fid) || !ReadByte(type) || !ReadWord(length))
        Fail();
    const CardFidRange *range = FindFid(fid);
    if (!range || !IsValidRecordHeader(*range, type, length))
        Fail();
    m_recordLength = length;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Areas

void TDTCORepair::CopyArea(QFile &target, std::uint32_t from, std::uint32_t to)
{
    // A reader of its own, so that copying leaves the main read position alone; the callers still
    // need it as the end of the area.
    TByteReader area(m_source);
    if (!area.Seek(from))
        throw EDTCORepairAreaReadFile();
    while (from < to) {
        // An area of 2500 bytes is copied in pieces of 1024, 1024 and 452.
        const std::uint32_t n = std::min(CopyPiece, to - from);
        const QByteArrayView piece = area.ReadView(n);
        if (!area.Ok())
            throw EDTCORepairAreaReadFile();
        if (target.write(piece.data(), n) != qint64(n))
            throw EDTCORepairAreaWriteFile();
        from += n;
    }
}

// Expects the position right behind a checked block or record. Since this and DumpBadArea both
// move m_areaStart to the end of what they took, in a run without failure each source byte lands
// in exactly one of the two files.
void TDTCORepair::WriteGoodArea()
{
    ++m_goodAreas;
    CopyArea(*m_repaired, m_areaStart, Position());
    m_areaStart = Position();
}

// Writes start and end offset (4 bytes each, end exclusive) and then the bytes between them: for
// 100 to 228 an 8-byte header and 128 bytes. An empty area writes and counts nothing, so calling
// this without need is harmless. One stretch of damage can yield several entries.
void TDTCORepair::DumpBadArea()
{
    const std::uint32_t end = Position();
    if (end > m_areaStart) {
        ++m_badAreas;
        char header[8];
        PutLittleEndian(header, m_areaStart);
        PutLittleEndian(header + 4, end);
        if (m_dump->write(header, sizeof header) != qint64(sizeof header))
            throw EDTCORepairAreaWriteFile();
        CopyArea(*m_dump, m_areaStart, end);
    }
    m_areaStart = end;
}

// Mode 0 looks for both kinds, 1 for vehicle-unit blocks only, 2 for card records only. On success
// the position and m_areaStart stand at the start found, m_fileKind tells its kind, and everything
// before it is in the dump.
bool TDTCORepair::FindBlockStart(int mode)
{
    // Every position from the area's start is tried, in the order in which the candidates end:
    // a card record header (FID, type, length) ending at a byte before a block start (0x76,
    // TREP 1 to 6) ending at the same byte.
    const bool card = mode == 0 || mode == 2;
    const bool vu = mode == 0 || mode == 1;
    const auto cardHeaderAt = [this](qsizetype at) {
        TByteReader probe(m_source);
        probe.Seek(at);
        const std::uint16_t fid = probe.ReadU16BE();
        const std::uint8_t type = probe.ReadU8();
        const std::uint16_t length = probe.ReadU16BE();
        const CardFidRange *range = FindFid(fid);
        return probe.Ok() && range && IsValidRecordHeader(*range, type, length);
    };
    const auto vuStartAt = [this](qsizetype at) {
        TByteReader probe(m_source);
        probe.Seek(at);
        const std::uint8_t marker = probe.ReadU8();
        const std::uint8_t trep = probe.ReadU8();
        return probe.Ok() && marker == VuBlockStart && trep >= 1 && trep <= 6;
    };
    bool found = false;
    // Assumes at first that nothing will be found: if no candidate turns up, the position stays at
    // the end and DumpBadArea takes the whole rest.
    MoveTo(std::uint32_t(m_source.size()));
    for (qsizetype end = m_areaStart; end < m_source.size(); ++end) {
        // `end` is the last byte of the candidate: a card header at offset 0 and a block start at
        // 3 both end at 4, and the card header wins; a block start at 2 ends at 3 and is found
        // earlier. The distance test keeps candidates from reaching back before m_areaStart into
        // bytes already written.
        if (card && end - m_areaStart >= 4 && cardHeaderAt(end - 4)) {
            MoveTo(std::uint32_t(end - 4));
            m_fileKind = KindCard;
            found = true;
            break;
        }
        if (vu && end - m_areaStart >= 1 && vuStartAt(end - 1)) {
            MoveTo(std::uint32_t(end - 1));
            m_fileKind = KindVu;
            found = true;
            break;
        }
    }
    DumpBadArea();
    return found;
}

void TDTCORepair::RepairVuBlocks()
{
    // Days are compared only within one uninterrupted run of blocks; after a new search the first
    // day has no predecessor.
    m_previousDay = 0;
    m_currentDay = 0;
    MoveTo(m_areaStart);
    for (;;) {
        std::uint8_t b0 = 0, b1 = 0;
        if (!ReadByte(b0))
            return;
        if (!ReadByte(b1))
            return; // the byte stays in the current area
        try {
            if (b0 == VuBlockStart && b1 == TrepOverview) {
                CheckOverview();
                WriteGoodArea();
                m_foundOverview = true;
            } else if (b0 == VuBlockStart && b1 == TrepActivities) {
                CheckActivities();
                // Compares whole days: after 864000 (day 10) the value 950400 (day 11) is in
                // order, while 1036800 (day 12) is reported. A repeated or earlier day is reported
                // too. The block is written in either case.
                if (m_previousDay != 0 &&
                    m_currentDay / SecondsPerDay != m_previousDay / SecondsPerDay + 1 && OnDayGap)
                    OnDayGap(0, m_previousDay, m_currentDay);
                m_previousDay = m_currentDay;
                WriteGoodArea();
                m_foundActivities = true;
                // From here on 76 06 no longer switches to card data. The overview does not set
                // this flag, so card data may follow directly after it.
                m_blockSeen = true;
            } else if (b0 == VuBlockStart &&
                       (b1 == TrepEventsFaults || b1 == TrepSpeed || b1 == TrepTechnical)) {
                if (b1 == TrepEventsFaults)
                    CheckEventsFaults();
                else if (b1 == TrepSpeed)
                    CheckSpeed();
                else
                    CheckTechnicalData();
                WriteGoodArea();
                (b1 == TrepEventsFaults ? m_foundEventsFaults
                 : b1 == TrepSpeed      ? m_foundSpeed
                                        : m_foundTechnical) = true;
                m_blockSeen = true;
            } else if (b0 == VuBlockStart && b1 == TrepCardData && !m_blockSeen) {
                // The two marker bytes are kept as a good area of their own. The changed
                // m_fileKind tells Repair to look for card records next.
                WriteGoodArea();
                m_fileKind = KindCard;
                return;
            } else {
                // Giving up one byte guarantees progress: for a 76 06 after other blocks,
                // FindBlockStart would otherwise return the same place again without end.
                MoveTo(m_areaStart + 1);
                DumpBadArea();
                return;
            }
        } catch (const EDTCORepairAreaReadFail &) {
            // Only the first byte of the failed block is dumped, because an intact block may begin
            // inside its supposed length. The loop goes on with the next two bytes; as the first
            // of them is the TREP, not 0x76, it normally returns to the search.
            MoveTo(m_areaStart + 1);
            DumpBadArea();
        }
    }
}

void TDTCORepair::RepairCardRecords()
{
    MoveTo(m_areaStart);
    try {
        for (;;) {
            if (!ReadCardRecordHeader())
                return;
            // A record whose data are cut off by the end of the source fails as a whole, header
            // included; with the header alone left, a length of 25 is damage.
            if (!SkipBytes(m_recordLength))
                Fail();
            WriteGoodArea();
        }
    } catch (const EDTCORepairAreaReadFail &) {
        MoveTo(m_areaStart + 1);
        DumpBadArea();
    }
}

// ---------------------------------------------------------------------------------------------

bool TDTCORepair::Repair(const QString &sourceName, const QString &repairedName,
                         const QString &dumpName)
{
    // True needs a run without failure and at least one good area. A source of pure noise gives
    // false, yet both files remain: an empty repaired file and a dump with everything.
    Reset();
    if (!LoadSource(sourceName)) {
        ReleaseSource();
        return false;
    }
    // Offsets are 32-bit and the source is read whole (MaxSourceSize keeps both in bounds).
    m_repaired = std::make_unique<QFile>(repairedName);
    // The repaired file and the dump hold the download: their owner's alone.
    if (!OpenPrivate(*m_repaired, QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_repaired.reset();
        ReleaseSource();
        return false;
    }
    m_dump = std::make_unique<QFile>(dumpName);
    if (!OpenPrivate(*m_dump, QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // Nothing is repaired; the empty repaired file would only block the next attempt.
        m_repaired->close();
        m_repaired->remove();
        m_repaired.reset();
        m_dump.reset();
        ReleaseSource();
        return false;
    }

    const auto closeOutputs = [this] {
        m_dump->close();
        m_repaired->close();
    };
    try {
        bool found = FindBlockStart(0);
        // Ends only with `found` false, so the card part below runs only when the very first find
        // was a card record.
        if (found && m_fileKind == KindVu) {
            while (found) {
                RepairVuBlocks();
                if (m_fileKind == KindCard) {
                    // After the switch to card data only card records are searched for, up to the
                    // end of the source; vehicle-unit blocks behind them are not looked for.
                    found = FindBlockStart(2);
                    while (found) {
                        RepairCardRecords();
                        DumpBadArea();
                        found = FindBlockStart(2);
                    }
                } else {
                    // Takes what RepairVuBlocks left unassigned, such as a single last byte too
                    // short for a header.
                    DumpBadArea();
                    found = FindBlockStart(1);
                }
            }
        }
        if (found && m_fileKind == KindCard) {
            while (found) {
                RepairCardRecords();
                DumpBadArea();
                found = FindBlockStart(2);
            }
        }
        // Writes are buffered, so a full disk may show only here; flushing inside the try block
        // lets that failure remove the files as well.
        if (!m_repaired->flush() || !m_dump->flush())
            throw EDTCORepairAreaWriteFile();
    } catch (const EDTCORepairAreaReadFile &) {
        m_failure = Failure::AreaReadFile;
    } catch (const EDTCORepairAreaWriteFile &) {
        m_failure = Failure::AreaWriteFile;
    } catch (const EDTCORepairBreakOp &) {
        m_failure = Failure::BreakOp;
    }

    // After a write failure or a break the outputs are incomplete and are deleted. After
    // AreaReadFile they are kept, though the result is false.
    if (m_failure == Failure::AreaWriteFile || m_failure == Failure::BreakOp) {
        closeOutputs();
        m_dump->remove();
        m_repaired->remove();
    } else {
        m_dump->close();
        // Everything is flushed: closing writes nothing more that would change the date.
        if (m_repaired->flush())
            m_repaired->setFileTime(QFileInfo(sourceName).lastModified(),
                                    QFileDevice::FileModificationTime);
        m_repaired->close();
    }
    m_repaired.reset();
    m_dump.reset();
    // The source is dropped, while the counters, VIN, VRN and failure remain for the caller.
    ReleaseSource();
    return m_failure == Failure::None && m_goodAreas > 0;
}

std::uint8_t TDTCORepair::GetFileKind(const QString &fileName)
{
    Reset();
    if (!LoadSource(fileName)) {
        ReleaseSource();
        return KindUnknown;
    }
    std::uint8_t kind = KindUnknown;
    // Judges the first two bytes of a block. A TREP of 1 gives KindUnknown, so a second overview
    // directly after the first does not settle the kind.
    const auto classify = [](std::uint8_t b0, std::uint8_t b1) -> std::uint8_t {
        if (b0 != VuBlockStart)
            return KindUnknown;
        if (b1 >= 2 && b1 <= 5)
            return KindVu;
        if (b1 >= 0x11 && b1 <= 0x15)
            return KindVuStatus;
        if (b1 == TrepCardData)
            return KindCard;
        return KindUnknown;
    };
    std::uint8_t b0 = 0, b1 = 0;
    if (ReadByte(b0) && ReadByte(b1)) {
        if (b0 == VuBlockStart && b1 == TrepOverview) {
            try {
                // An overview alone does not decide, as vehicle-unit blocks or card data may
                // follow it; the two bytes behind it do. A file that ends after its overview stays
                // KindUnknown.
                CheckOverview();
                if (ReadByte(b0) && ReadByte(b1))
                    kind = classify(b0, b1);
            } catch (const EDTCORepairAreaReadFail &) {
                kind = KindUnknown;
            }
        } else {
            kind = classify(b0, b1);
        }
    }
    if (kind == KindUnknown) {
        // The bytes read so far are judged again as a card header: 00 02 00 00 19 is FID 0x0002,
        // type 0, length 25, hence KindCard. Only the header is tested, not whether 25 bytes
        // follow. An empty file yields false and stays KindUnknown.
        MoveTo(0);
        try {
            if (ReadCardRecordHeader())
                kind = KindCard;
        } catch (const EDTCORepairAreaReadFail &) {
        }
    }
    m_fileKind = kind;
    ReleaseSource();
    return kind;
}
