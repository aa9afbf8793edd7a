#include "upDTCORepair.h"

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
constexpr std::uint8_t TrepCardData = 6;
constexpr std::uint32_t SecondsPerDay = 86400;
constexpr std::uint32_t CopyPiece = 1024;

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
    return false;
}

bool IsControl(std::uint8_t b)
{
    return b >= 0x01 && b <= 0x1F;
}

bool HasControl(const std::uint8_t *p, std::uint32_t n)
{
    return std::any_of(p, p + n, IsControl);
}

bool IsValidCodePage(std::uint8_t b)
{
    return b == 0 || b == 1 || b == 7 || b == 255;
}

bool IsValidNation(std::uint8_t b)
{
    return b <= 51 || b >= 253;
}

void Fail()
{
    throw EDTCORepairAreaReadFail();
}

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

void TDTCORepair::Reset()
{
    m_areaStart = 0;
    m_pos = 0;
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
    if (size > MaxSourceSize)
        return false;
    // Read by the size the file has (a read of the largest size would allocate all of it).
    m_source = file.readAll();
    return m_source.size() <= MaxSourceSize && file.error() == QFileDevice::NoError;
}

// ---------------------------------------------------------------------------------------------
// Reading

const std::uint8_t *TDTCORepair::Take(std::uint32_t n)
{
    if (std::uint64_t(m_pos) + n > std::uint64_t(m_source.size()))
        return nullptr;
    const auto *p = reinterpret_cast<const std::uint8_t *>(m_source.constData()) + m_pos;
    m_pos += n;
    return p;
}

bool TDTCORepair::ReadByte(std::uint8_t &b)
{
    const std::uint8_t *p = Take(1);
    if (!p)
        return false;
    b = *p;
    return true;
}

bool TDTCORepair::ReadWord(std::uint16_t &w)
{
    const std::uint8_t *p = Take(2);
    if (!p)
        return false;
    w = std::uint16_t((p[0] << 8) | p[1]);
    return true;
}

bool TDTCORepair::SkipBytes(std::uint32_t n)
{
    return Take(n) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Field validators

void TDTCORepair::CheckPresent(std::uint32_t n)
{
    if (!Take(n))
        Fail();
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
    const std::uint8_t *p = Take(4);
    if (!p)
        Fail();
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

void TDTCORepair::CheckName()
{
    const std::uint8_t *p = Take(36);
    if (!p || !IsValidCodePage(p[0]) || HasControl(p + 1, 35))
        Fail();
}

void TDTCORepair::CheckFullCardNumber()
{
    const std::uint8_t *p = Take(18);
    if (!p || !(p[0] < 8 || p[0] == 255) || !IsValidNation(p[1]) || HasControl(p + 2, 13))
        Fail();
}

void TDTCORepair::CheckVin(bool store)
{
    const std::uint8_t *p = Take(17);
    if (!p || HasControl(p, 17))
        Fail();
    if (store)
        m_vin = QByteArray(reinterpret_cast<const char *>(p), 17);
}

void TDTCORepair::CheckVrn(bool store)
{
    const std::uint8_t *p = Take(15);
    if (!p || !IsValidNation(p[0]) || !IsValidCodePage(p[1]) || HasControl(p + 2, 13))
        Fail();
    if (store)
        m_vrn = QByteArray(reinterpret_cast<const char *>(p), 15);
}

void TDTCORepair::CheckCardSlotsStatus()
{
    const std::uint8_t b = CheckByte();
    if ((b & 0x0F) > 4 || b > 0x4F)
        Fail();
}

std::uint32_t TDTCORepair::CheckCount(int bytes, std::uint32_t recordSize)
{
    const std::uint32_t n = bytes == 1 ? CheckByte() : CheckWord();
    // Records of fixed size: a count the rest of the source cannot hold fails at once, not
    // after reading up to the end (the result is the same, the work is not).
    if (std::uint64_t(n) * recordSize > std::uint64_t(m_source.size()) - m_pos)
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
    for (auto i = CheckCount(1, 98); i > 0; --i) { // company locks
        CheckTimeReal();
        CheckTimeReal();
        CheckName();
        CheckName();
        CheckFullCardNumber();
    }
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
    m_currentDay = CheckTimeReal();
    CheckPresent(3);                                // odometer at midnight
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

bool TDTCORepair::ReadCardRecordHeader()
{
    std::uint8_t first = 0;
    if (!ReadByte(first))
        return false;
    std::uint8_t second = 0, type = 0;
    std::uint16_t length = 0;
    if (!ReadByte(second) || !ReadByte(type) || !ReadWord(length))
        Fail();
    const CardFidRange *range = FindFid(std::uint16_t((first << 8) | second));
    if (!range || !IsValidRecordHeader(*range, type, length))
        Fail();
    m_recordLength = length;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Areas

void TDTCORepair::CopyArea(QFile &target, std::uint32_t from, std::uint32_t to)
{
    while (from < to) {
        const std::uint32_t n = std::min(CopyPiece, to - from);
        if (std::uint64_t(from) + n > std::uint64_t(m_source.size()))
            throw EDTCORepairAreaReadFile();
        if (target.write(m_source.constData() + from, n) != qint64(n))
            throw EDTCORepairAreaWriteFile();
        from += n;
    }
}

void TDTCORepair::WriteGoodArea()
{
    ++m_goodAreas;
    CopyArea(*m_repaired, m_areaStart, m_pos);
    m_areaStart = m_pos;
}

void TDTCORepair::DumpBadArea()
{
    if (m_pos > m_areaStart) {
        ++m_badAreas;
        char header[8];
        PutLittleEndian(header, m_areaStart);
        PutLittleEndian(header + 4, m_pos);
        if (m_dump->write(header, sizeof header) != qint64(sizeof header))
            throw EDTCORepairAreaWriteFile();
        CopyArea(*m_dump, m_areaStart, m_pos);
    }
    m_areaStart = m_pos;
}

bool TDTCORepair::FindBlockStart(int mode)
{
    m_pos = m_areaStart;
    std::uint8_t w[5] = {0, 0, 0, 0, 0};
    std::uint32_t count = 0;
    bool found = false;
    std::uint8_t b = 0;
    while (ReadByte(b)) {
        w[0] = w[1];
        w[1] = w[2];
        w[2] = w[3];
        w[3] = w[4];
        w[4] = b;
        ++count;
        if ((mode == 0 || mode == 2) && count > 4) {
            const CardFidRange *range = FindFid(std::uint16_t((w[0] << 8) | w[1]));
            if (range && IsValidRecordHeader(*range, w[2], std::uint16_t((w[3] << 8) | w[4]))) {
                m_pos -= 5;
                m_fileKind = KindCard;
                found = true;
                break;
            }
        }
        if ((mode == 0 || mode == 1) && count > 1 && w[3] == VuBlockStart && w[4] >= 1 &&
            w[4] <= 6) {
            m_pos -= 2;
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
    m_previousDay = 0;
    m_currentDay = 0;
    m_pos = m_areaStart;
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
                if (m_previousDay != 0 &&
                    m_currentDay / SecondsPerDay != m_previousDay / SecondsPerDay + 1 && OnDayGap)
                    OnDayGap(0, m_previousDay, m_currentDay);
                m_previousDay = m_currentDay;
                WriteGoodArea();
                m_foundActivities = true;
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
                WriteGoodArea();
                m_fileKind = KindCard;
                return;
            } else {
                m_pos = m_areaStart + 1;
                DumpBadArea();
                return;
            }
        } catch (const EDTCORepairAreaReadFail &) {
            m_pos = m_areaStart + 1;
            DumpBadArea();
        }
    }
}

void TDTCORepair::RepairCardRecords()
{
    m_pos = m_areaStart;
    try {
        for (;;) {
            if (!ReadCardRecordHeader())
                return;
            if (!SkipBytes(m_recordLength))
                Fail();
            WriteGoodArea();
        }
    } catch (const EDTCORepairAreaReadFail &) {
        m_pos = m_areaStart + 1;
        DumpBadArea();
    }
}

// ---------------------------------------------------------------------------------------------

bool TDTCORepair::Repair(const QString &sourceName, const QString &repairedName,
                         const QString &dumpName)
{
    Reset();
    if (!LoadSource(sourceName)) {
        m_source.clear();
        return false;
    }
    // Offsets are 32-bit and the source is read whole (MaxSourceSize keeps both in bounds).
    m_repaired = std::make_unique<QFile>(repairedName);
    if (!m_repaired->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_repaired.reset();
        m_source.clear();
        return false;
    }
    m_dump = std::make_unique<QFile>(dumpName);
    if (!m_dump->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // Nothing is repaired; the empty repaired file would only block the next attempt.
        m_repaired->close();
        m_repaired->remove();
        m_repaired.reset();
        m_dump.reset();
        m_source.clear();
        return false;
    }

    const auto closeOutputs = [this] {
        m_dump->close();
        m_repaired->close();
    };
    try {
        bool found = FindBlockStart(0);
        if (found && m_fileKind == KindVu) {
            while (found) {
                RepairVuBlocks();
                if (m_fileKind == KindCard) {
                    found = FindBlockStart(2);
                    while (found) {
                        RepairCardRecords();
                        DumpBadArea();
                        found = FindBlockStart(2);
                    }
                } else {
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
        if (!m_repaired->flush() || !m_dump->flush())
            throw EDTCORepairAreaWriteFile();
    } catch (const EDTCORepairAreaReadFile &) {
        m_failure = Failure::AreaReadFile;
    } catch (const EDTCORepairAreaWriteFile &) {
        m_failure = Failure::AreaWriteFile;
    } catch (const EDTCORepairBreakOp &) {
        m_failure = Failure::BreakOp;
    }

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
    m_source.clear();
    return m_failure == Failure::None && m_goodAreas > 0;
}

std::uint8_t TDTCORepair::GetFileKind(const QString &fileName)
{
    Reset();
    if (!LoadSource(fileName)) {
        m_source.clear();
        return KindUnknown;
    }
    std::uint8_t kind = KindUnknown;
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
        m_pos = 0;
        try {
            if (ReadCardRecordHeader())
                kind = KindCard;
        } catch (const EDTCORepairAreaReadFail &) {
        }
    }
    m_fileKind = kind;
    m_source.clear();
    return kind;
}
