/*
 * Decodes the variable-length overview block of a vehicle unit from a stream or a byte reader into
 * the fields of one object. Both load paths end in the same sequential parse, which takes each
 * value from the reader's current position, so the order of the reads is the format. The small
 * typed readers throw as soon as the bytes run out, and the load turns that exception into a false
 * result. Company locks and controls are collected in two lists owned by the object.
 */
#include "un_CTCardInfo.h"

#include "tu_hlib.h"
#include "un_KartenDecoder.h"
#include "upCodepage.h"

#include <QIODevice>

#include <stdexcept>

namespace {

constexpr int CertificateSize = 194;
constexpr int SignatureSize = 128;

[[noreturn]] void InvalidStructure()
{
    throw std::runtime_error("DTCO-File: invalid structure");
}

/** Windows-1252 text of raw bytes that ends early at the first zero byte. */
QString TextUpToZero(const QByteArray &bytes)
{
    // Bytes after the first zero are dropped: "AB", 0, "C" gives "AB". Without a zero the full
    // field is used.
    const qsizetype end = bytes.indexOf('\0');
    return Windows1252ToStr(QByteArrayView(bytes).first(end < 0 ? bytes.size() : end));
}

} // namespace

void TCTCardInfoDataOverview::Clear()
{
    *this = TCTCardInfoDataOverview();
}

void TCTCardInfoDataOverview::AddCompanyLock(std::unique_ptr<TCTCardInfoVuCompanyLocks> lock)
{
    m_CompanyLocks.push_back(std::move(lock));
}

void TCTCardInfoDataOverview::AddControlActivity(
    std::unique_ptr<TCTCardInfoVuControlActivity> control)
{
    m_ControlActivities.push_back(std::move(control));
}

bool TCTCardInfoDataOverview::LoadFromStream(QIODevice &stream)
{
    // The block's length shows only while it is read: it is read from what the stream holds
    // ahead, and the stream moves on by what the block took.
    const QByteArray ahead = stream.peek(MaxBlockSize);
    TByteReader reader(ahead);
    if (!LoadFromReader(reader))
        return false;
    return stream.skip(reader.Offset()) == reader.Offset();
}

bool TCTCardInfoDataOverview::LoadFromReader(TByteReader &reader)
{
    // The parse appends to both lists, so entries of an earlier load must go first.
    ClearCompanyLocks();
    ClearControlActivities();
    try {
        ReadBlock(reader);
    } catch (const std::exception &) {
        return false;
    }
    // Reached only when the whole block, signature included, was read.
    m_Geladen = true;
    return true;
}

void TCTCardInfoDataOverview::ReadBlock(TByteReader &reader)
{
    // Annex IB 2.2.6.2 (TREP 01 overview) in the order a vehicle unit sends it.
    m_MemberStateCertificate = ReadBytes(reader, CertificateSize);
    m_VuCertificate = ReadBytes(reader, CertificateSize);
    m_VIN = ReadString(reader, 17);
    m_RegistrationNation = ReadByte(reader);
    m_RegistrationCodepage = ReadByte(reader);
    m_RegistrationNumber = ReadString(reader, 13);
    m_CurrentDateTime = ReadTimeReal(reader);
    m_PeriodBegin = ReadTimeReal(reader);
    m_PeriodEnd = ReadTimeReal(reader);
    m_CardSlotsStatus = ReadByte(reader);
    m_DownloadingTime = ReadTimeReal(reader);
    m_FullCardNumber = ReadFullCardNumber(reader);
    m_CompanyName = ReadName(reader, &m_CompanyCodepage);

    // The count byte alone tells where the list ends. Each lock takes 98 bytes (4 + 4 + 36 + 36 +
    // 18), so with 2 locks the control count follows 196 bytes later; 0 skips the loop.
    const int locks = ReadByte(reader);
    for (int i = 0; i < locks; ++i) {
        auto lock = std::make_unique<TCTCardInfoVuCompanyLocks>();
        lock->LockInTime = ReadTimeReal(reader);
        lock->LockOutTime = ReadTimeReal(reader);
        lock->CompanyName = ReadName(reader, &lock->CompanyNameCodepage);
        lock->CompanyAddress = ReadName(reader, &lock->CompanyAddressCodepage);
        lock->CompanyCardNumber = ReadFullCardNumber(reader);
        AddCompanyLock(std::move(lock));
    }

    const int controls = ReadByte(reader);
    for (int i = 0; i < controls; ++i) {
        auto control = std::make_unique<TCTCardInfoVuControlActivity>();
        control->ControlType = ReadByte(reader);
        control->ControlTime = ReadTimeReal(reader);
        control->ControlCardNumber = ReadFullCardNumber(reader);
        control->DownloadPeriodBegin = ReadTimeReal(reader);
        control->DownloadPeriodEnd = ReadTimeReal(reader);
        AddControlActivity(std::move(control));
    }

    // Its position depends on both counts, so it can only be found by reading the lists first.
    m_Signature = ReadBytes(reader, SignatureSize);
}

QByteArray TCTCardInfoDataOverview::ReadBytes(TByteReader &reader, int count)
{
    QByteArray bytes = reader.ReadBytes(count);
    // Checked after the read, so a shortened value never reaches a field.
    if (!reader.Ok())
        InvalidStructure();
    return bytes;
}

QString TCTCardInfoDataOverview::ReadString(TByteReader &reader, int count)
{
    return TextUpToZero(ReadBytes(reader, count));
}

std::uint8_t TCTCardInfoDataOverview::ReadByte(TByteReader &reader)
{
    const std::uint8_t value = reader.ReadU8();
    if (!reader.Ok())
        InvalidStructure();
    return value;
}

TDTCODateTime TCTCardInfoDataOverview::ReadTimeReal(TByteReader &reader)
{
    const std::uint32_t seconds = reader.ReadU32BE();
    if (!reader.Ok())
        InvalidStructure();
    return TimeRealToDateTime(seconds);
}

TDTCO_Rec_CardIdent TCTCardInfoDataOverview::ReadFullCardNumber(TByteReader &reader)
{
    // Annex IB 2.73 FullCardNumber: type, nation, then CardNumber (16 bytes).
    TDTCO_Rec_CardIdent card;
    card.Kartentyp = ReadByte(reader);
    card.Nation = ReadByte(reader);
    // Both branches take 16 bytes in total: 14 + 1 + 1 for type 1, 13 + 1 + 1 + 1 otherwise. For
    // type 1, Folgeindex is not assigned.
    if (card.Kartentyp == 1) {
        card.Nummer = ReadString(reader, 14);
    } else {
        card.Nummer = ReadString(reader, 13);
        card.Folgeindex = ReadString(reader, 1);
    }
    card.Ersatzindex = ReadString(reader, 1);
    card.Erneuerungsindex = ReadString(reader, 1);
    return card;
}

QString TCTCardInfoDataOverview::ReadName(TByteReader &reader, std::uint8_t *codepage)
{
    const std::uint8_t page = ReadByte(reader);
    // The code page byte is consumed even when the caller passes null; a name always takes 36
    // bytes.
    if (codepage)
        *codepage = page;
    const QByteArray text = ReadBytes(reader, 35);
    const qsizetype end = text.indexOf('\0');
    return CodepageTextToStr(page, end < 0 ? text : text.left(end));
}
