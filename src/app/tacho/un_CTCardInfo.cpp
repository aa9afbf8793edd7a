#include "un_CTCardInfo.h"

#include "tu_hlib.h"
#include "un_KartenDecoder.h"

#include <QIODevice>

#include <stdexcept>

namespace {

constexpr int CertificateSize = 194;
constexpr int SignatureSize = 128;

[[noreturn]] void InvalidStructure()
{
    throw std::runtime_error("DTCO-File: invalid structure");
}

/** Latin-1 text of raw bytes that ends early at the first zero byte. */
QString TextUpToZero(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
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
    ClearCompanyLocks();
    ClearControlActivities();
    try {
        ReadBlock(stream);
    } catch (const std::exception &) {
        return false;
    }
    m_Geladen = true;
    return true;
}

void TCTCardInfoDataOverview::ReadBlock(QIODevice &stream)
{
    // Annex IB 2.2.6.2 (TREP 01 overview) in the order a vehicle unit sends it.
    m_MemberStateCertificate = ReadBytes(stream, CertificateSize);
    m_VuCertificate = ReadBytes(stream, CertificateSize);
    m_VIN = ReadString(stream, 17);
    m_RegistrationNation = ReadByte(stream);
    m_RegistrationCodepage = ReadByte(stream);
    m_RegistrationNumber = ReadString(stream, 13);
    m_CurrentDateTime = ReadTimeReal(stream);
    m_PeriodBegin = ReadTimeReal(stream);
    m_PeriodEnd = ReadTimeReal(stream);
    m_CardSlotsStatus = ReadByte(stream);
    m_DownloadingTime = ReadTimeReal(stream);
    m_FullCardNumber = ReadFullCardNumber(stream);
    m_CompanyName = ReadName(stream, &m_CompanyCodepage);

    const int locks = ReadByte(stream);
    for (int i = 0; i < locks; ++i) {
        auto lock = std::make_unique<TCTCardInfoVuCompanyLocks>();
        lock->LockInTime = ReadTimeReal(stream);
        lock->LockOutTime = ReadTimeReal(stream);
        lock->CompanyName = ReadName(stream, &lock->CompanyNameCodepage);
        lock->CompanyAddress = ReadName(stream, &lock->CompanyAddressCodepage);
        lock->CompanyCardNumber = ReadFullCardNumber(stream);
        AddCompanyLock(std::move(lock));
    }

    const int controls = ReadByte(stream);
    for (int i = 0; i < controls; ++i) {
        auto control = std::make_unique<TCTCardInfoVuControlActivity>();
        control->ControlType = ReadByte(stream);
        control->ControlTime = ReadTimeReal(stream);
        control->ControlCardNumber = ReadFullCardNumber(stream);
        control->DownloadPeriodBegin = ReadTimeReal(stream);
        control->DownloadPeriodEnd = ReadTimeReal(stream);
        AddControlActivity(std::move(control));
    }

    m_Signature = ReadBytes(stream, SignatureSize);
}

QByteArray TCTCardInfoDataOverview::ReadBytes(QIODevice &stream, int count)
{
    QByteArray bytes = stream.read(count);
    if (bytes.size() != count)
        InvalidStructure();
    return bytes;
}

QString TCTCardInfoDataOverview::ReadString(QIODevice &stream, int count)
{
    return TextUpToZero(ReadBytes(stream, count));
}

std::uint8_t TCTCardInfoDataOverview::ReadByte(QIODevice &stream)
{
    return std::uint8_t(ReadBytes(stream, 1).at(0));
}

TDTCODateTime TCTCardInfoDataOverview::ReadTimeReal(QIODevice &stream)
{
    const QByteArray b = ReadBytes(stream, 4);
    const std::uint32_t seconds =
        (std::uint32_t(std::uint8_t(b[0])) << 24) | (std::uint32_t(std::uint8_t(b[1])) << 16) |
        (std::uint32_t(std::uint8_t(b[2])) << 8) | std::uint32_t(std::uint8_t(b[3]));
    return TimeRealToDateTime(seconds);
}

TDTCO_Rec_CardIdent TCTCardInfoDataOverview::ReadFullCardNumber(QIODevice &stream)
{
    // Annex IB 2.73 FullCardNumber: type, nation, then CardNumber (16 bytes).
    TDTCO_Rec_CardIdent card;
    card.Kartentyp = ReadByte(stream);
    card.Nation = ReadByte(stream);
    if (card.Kartentyp == 1) {
        card.Nummer = ReadString(stream, 14);
    } else {
        card.Nummer = ReadString(stream, 13);
        card.Folgeindex = ReadString(stream, 1);
    }
    card.Ersatzindex = ReadString(stream, 1);
    card.Erneuerungsindex = ReadString(stream, 1);
    return card;
}

QString TCTCardInfoDataOverview::ReadName(QIODevice &stream, std::uint8_t *codepage)
{
    const std::uint8_t page = ReadByte(stream);
    if (codepage)
        *codepage = page;
    const QByteArray text = ReadBytes(stream, 35);
    const qsizetype end = text.indexOf('\0');
    return CodepageTextToStr(page, end < 0 ? text : text.left(end));
}
