#pragma once

#include "upByteReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class QFile;

/** Base of the exceptions of the download-file repair; they carry no text. */
class EDTCORepair : public std::exception
{
public:
    const char *what() const noexcept override { return ""; }
};

/** A field does not validate, or the source ends inside a block, record or field. */
class EDTCORepairAreaReadFail : public EDTCORepair
{
};

/** Copying an area, the source delivers fewer bytes than the area has. */
class EDTCORepairAreaReadFile : public EDTCORepair
{
};

/** An area or an area header cannot be written completely to an output file. */
class EDTCORepairAreaWriteFile : public EDTCORepair
{
};

/**
 * Raised from outside the repair, by an `OnDayGap` handler, to abandon it. The repair catches
 * it like the others: it never leaves `Repair`.
 */
class EDTCORepairBreakOp : public EDTCORepair
{
};

/**
 * Repair of a damaged download file: a vehicle-unit download file (blocks 0x76, TREP, data) or
 * a driver-card download file (records FID, type, length, data) with inserted garbage, missing
 * bytes or a cut end. Every block or record that validates field by field is copied unchanged,
 * in the source's order, into the repaired file; everything else goes, area by area, into the
 * dump file (per area: start and exclusive end as 32-bit little-endian offsets, then the bytes).
 *
 * One object per repair: create, `GetFileKind`, `Repair`, free.
 */
class TDTCORepair final
{
public:
    /** File kinds of `GetFileKind`. */
    enum : std::uint8_t {
        KindUnknown = 0,
        KindVu = 1,
        KindCard = 2,
        KindVuStatus = 3,
    };

    /** How a repair that answered false ended (the exception that ended it, if any). */
    enum class Failure {
        None,          ///< no failure, or only "nothing to repair" / files not opened
        AreaReadFile,  ///< `EDTCORepairAreaReadFile`: the output files are kept
        AreaWriteFile, ///< `EDTCORepairAreaWriteFile`: both output files were deleted
        BreakOp,       ///< `EDTCORepairBreakOp`: both output files were deleted
    };

    /**
     * Raised for two activity days that are not one calendar day apart (kind is always 0; the
     * days are tachograph times, seconds since 1970). A handler may throw `EDTCORepairBreakOp`
     * to abandon the repair.
     */
    using DayGapHandler =
        std::function<void(std::uint8_t kind, std::uint32_t previousDay, std::uint32_t newDay)>;

    /** Largest source the repair reads (download files are a few hundred kilobytes). */
    static constexpr qint64 MaxSourceSize = 64 * 1024 * 1024;

    TDTCORepair();
    ~TDTCORepair();
    TDTCORepair(const TDTCORepair &) = delete;
    TDTCORepair &operator=(const TDTCORepair &) = delete;

    /**
     * The kind of a file: 0 not recognised, 1 vehicle-unit download file, 2 card download
     * file, 3 vehicle-unit status file. Also resets the state.
     */
    std::uint8_t GetFileKind(const QString &fileName);

    /**
     * Repairs `sourceName` into `repairedName` and `dumpName` (both created new; an existing
     * file is never overwritten). True when at least one good area was written. False when the
     * source cannot be read, an output cannot be created, nothing validates, or the repair was
     * ended by one of its exceptions (see `LastFailure`). After a write failure or an abandon
     * both output files are gone.
     */
    bool Repair(const QString &sourceName, const QString &repairedName, const QString &dumpName);

    Failure LastFailure() const { return m_failure; }

    void SetOnDayGap(DayGapHandler handler) { OnDayGap = std::move(handler); }

    std::uint8_t FileKind() const { return m_fileKind; }
    std::uint32_t GoodAreaCount() const { return m_goodAreas; }
    std::uint32_t BadAreaCount() const { return m_badAreas; }
    bool FoundOverview() const { return m_foundOverview; }
    bool FoundActivities() const { return m_foundActivities; }
    bool FoundEventsFaults() const { return m_foundEventsFaults; }
    bool FoundSpeed() const { return m_foundSpeed; }
    bool FoundTechnicalData() const { return m_foundTechnical; }
    /** The vehicle identification number of the last overview block validated (raw bytes). */
    QByteArray Vin() const { return m_vin; }
    /** The vehicle registration of the last overview block validated (raw 15 bytes). */
    QByteArray Vrn() const { return m_vrn; }

    /** True for the FIDs of the card download file format that the repair knows. */
    static bool IsKnownCardFid(std::uint16_t fid);

    DayGapHandler OnDayGap;

private:
    void Reset();
    bool LoadSource(const QString &fileName);
    void ReleaseSource();

    // Reading: through the checked reader over the source; a take the source cannot give
    // moves nothing.
    bool ReadByte(std::uint8_t &b);
    bool ReadWord(std::uint16_t &w);
    bool SkipBytes(std::uint32_t n);
    std::uint32_t Position() const { return std::uint32_t(m_reader.Offset()); }
    void MoveTo(std::uint32_t position) { m_reader.Seek(position); }

    // Field validators (raise EDTCORepairAreaReadFail)
    QByteArrayView CheckPresent(std::uint32_t n);
    std::uint8_t CheckByte();
    std::uint16_t CheckWord();
    std::uint32_t CheckTimeReal();
    void CheckName();
    void CheckFullCardNumber();
    void CheckVin(bool store);
    void CheckVrn(bool store);
    void CheckCardSlotsStatus();
    void CheckFlagByte();
    std::uint32_t CheckCount(int bytes, std::uint32_t recordSize);

    // Block validators
    void CheckOverview();
    void CheckActivities();
    void CheckEventsFaults();
    void CheckSpeed();
    void CheckTechnicalData();
    bool ReadCardRecordHeader();

    // Areas
    void WriteGoodArea();
    void DumpBadArea();
    void CopyArea(QFile &target, std::uint32_t from, std::uint32_t to);
    bool FindBlockStart(int mode);
    void RepairVuBlocks();
    void RepairCardRecords();

    QByteArray m_source;
    TByteReader m_reader{QByteArrayView()}; // over m_source
    std::unique_ptr<QFile> m_repaired;
    std::unique_ptr<QFile> m_dump;
    std::uint32_t m_areaStart = 0;
    std::uint32_t m_previousDay = 0;
    std::uint32_t m_currentDay = 0;
    std::uint16_t m_recordLength = 0; // data length of the card record header read last
    std::uint32_t m_goodAreas = 0;
    std::uint32_t m_badAreas = 0;
    std::uint8_t m_fileKind = KindUnknown;
    bool m_blockSeen = false;
    bool m_foundOverview = false;
    bool m_foundActivities = false;
    bool m_foundEventsFaults = false;
    bool m_foundSpeed = false;
    bool m_foundTechnical = false;
    QByteArray m_vin;
    QByteArray m_vrn;
    Failure m_failure = Failure::None;
};
