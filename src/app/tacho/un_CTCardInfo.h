#pragma once

#include "un_DTCO_types.h"
#include "upByteReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

/** One company lock of a vehicle unit (Annex IB VuCompanyLocksRecord). */
struct TCTCardInfoVuCompanyLocks
{
    TDTCODateTime LockInTime = 0;
    TDTCODateTime LockOutTime = 0;
    std::uint8_t CompanyNameCodepage = 0;
    QString CompanyName;
    std::uint8_t CompanyAddressCodepage = 0;
    QString CompanyAddress;
    TDTCO_Rec_CardIdent CompanyCardNumber;
};

/** One control of a vehicle unit (Annex IB VuControlActivityRecord). */
struct TCTCardInfoVuControlActivity
{
    std::uint8_t ControlType = 0;
    TDTCODateTime ControlTime = 0;
    TDTCO_Rec_CardIdent ControlCardNumber;
    TDTCODateTime DownloadPeriodBegin = 0;
    TDTCODateTime DownloadPeriodEnd = 0;
};

/**
 * The vehicle-unit overview block that a vehicle unit sends ahead of a card download
 * (prefix "76 01" of a card download file). Its signature is kept, not checked.
 */
class TCTCardInfoDataOverview
{
public:
    /** Empties every field and both lists; the loaded flag becomes false. */
    void Clear();
    /**
     * Reads the block (everything after "76 01") from the current position of `stream` and
     * leaves the stream after it. False when the stream ends inside the block.
     */
    bool LoadFromStream(QIODevice &stream);
    /** The same from where `reader` stands; the reader ends after the block, or failed. */
    bool LoadFromReader(TByteReader &reader);

    /** Longest block: 255 company locks and 255 controls. */
    static constexpr qsizetype MaxBlockSize = 491 + 1 + 255 * 98 + 1 + 255 * 31 + 128;

    void AddCompanyLock(std::unique_ptr<TCTCardInfoVuCompanyLocks> lock);
    void AddControlActivity(std::unique_ptr<TCTCardInfoVuControlActivity> control);
    void ClearCompanyLocks() { m_CompanyLocks.clear(); }
    void ClearControlActivities() { m_ControlActivities.clear(); }

    bool Geladen() const { return m_Geladen; }
    const QByteArray &MemberStateCertificate() const { return m_MemberStateCertificate; }
    const QByteArray &VuCertificate() const { return m_VuCertificate; }
    const QString &VehicleIdentificationNumber() const { return m_VIN; }
    std::uint8_t VehicleRegistrationNation() const { return m_RegistrationNation; }
    std::uint8_t VehicleRegistrationCodepage() const { return m_RegistrationCodepage; }
    const QString &VehicleRegistrationNumber() const { return m_RegistrationNumber; }
    TDTCODateTime CurrentDateTime() const { return m_CurrentDateTime; }
    TDTCODateTime DownloadablePeriodBegin() const { return m_PeriodBegin; }
    TDTCODateTime DownloadablePeriodEnd() const { return m_PeriodEnd; }
    std::uint8_t CardSlotsStatus() const { return m_CardSlotsStatus; }
    TDTCODateTime DownloadingTime() const { return m_DownloadingTime; }
    const TDTCO_Rec_CardIdent &FullCardNumber() const { return m_FullCardNumber; }
    std::uint8_t CompanyOrWorkshopCodepage() const { return m_CompanyCodepage; }
    const QString &CompanyOrWorkshopName() const { return m_CompanyName; }
    const std::vector<std::unique_ptr<TCTCardInfoVuCompanyLocks>> &CompanyLocks() const
    {
        return m_CompanyLocks;
    }
    const std::vector<std::unique_ptr<TCTCardInfoVuControlActivity>> &ControlActivities() const
    {
        return m_ControlActivities;
    }
    const QByteArray &Signature() const { return m_Signature; }

    // Readers of the block's data types; each throws std::runtime_error with the text
    // "DTCO-File: invalid structure" when the bytes end before the value.
    static QByteArray ReadBytes(TByteReader &reader, int count);
    static QString ReadString(TByteReader &reader, int count);
    static std::uint8_t ReadByte(TByteReader &reader);
    static TDTCODateTime ReadTimeReal(TByteReader &reader);
    static TDTCO_Rec_CardIdent ReadFullCardNumber(TByteReader &reader);
    static QString ReadName(TByteReader &reader, std::uint8_t *codepage);

private:
    void ReadBlock(TByteReader &reader);

    bool m_Geladen = false;
    QByteArray m_MemberStateCertificate;
    QByteArray m_VuCertificate;
    QString m_VIN;
    std::uint8_t m_RegistrationNation = 0;
    std::uint8_t m_RegistrationCodepage = 0;
    QString m_RegistrationNumber;
    TDTCODateTime m_CurrentDateTime = 0;
    TDTCODateTime m_PeriodBegin = 0;
    TDTCODateTime m_PeriodEnd = 0;
    std::uint8_t m_CardSlotsStatus = 0;
    TDTCODateTime m_DownloadingTime = 0;
    TDTCO_Rec_CardIdent m_FullCardNumber;
    std::uint8_t m_CompanyCodepage = 0;
    QString m_CompanyName;
    std::vector<std::unique_ptr<TCTCardInfoVuCompanyLocks>> m_CompanyLocks;
    std::vector<std::unique_ptr<TCTCardInfoVuControlActivity>> m_ControlActivities;
    QByteArray m_Signature;
};
