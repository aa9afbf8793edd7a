#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSerial;

/**
 * Progress of a vehicle-unit download: stage (1 response pending, 2 waiting for an answer,
 * 3 a day is requested, 4 data received), the TREP of the data (1 to 6), group and section
 * texts, index and count. Returning true aborts the operation.
 */
using TDTCOReaderProgressEvent =
    std::function<bool(std::uint8_t stage, std::int32_t kind, const QString &group,
                       const QString &section, std::int32_t index, std::int32_t count)>;

/**
 * The line to the vehicle unit as the reader uses it: the serial port in the program, a byte
 * stream in the fuzz target. Reads wait at most the line's read time-out (100 ms on the port).
 */
class VuLink
{
public:
    virtual ~VuLink() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    /** One byte; false when none came within the read time-out. */
    virtual bool ReadByte(std::uint8_t &byte) = 0;
    /** Sends the bytes in one call; returns how many were sent. */
    virtual std::int32_t Write(const QByteArray &bytes) = 0;
    /** Milliseconds on a monotonic clock. */
    virtual std::int64_t NowMs() = 0;
};

/** One company lock of the overview: 98 raw bytes in the Annex IB encoding. */
struct TDTCOReader_InfoVuCompanyLocksRecord
{
    QByteArray LockInTime;        // 4
    QByteArray LockOutTime;       // 4
    QByteArray CompanyName;       // 36
    QByteArray CompanyAddress;    // 36
    QByteArray CompanyCardNumber; // 18
};

/** One control activity of the overview: 31 raw bytes. */
struct TDTCOReader_InfoVuControlActivityRecord
{
    QByteArray ControlType;         // 1
    QByteArray ControlTime;         // 4
    QByteArray ControlCardNumber;   // 18
    QByteArray DownloadPeriodBegin; // 4
    QByteArray DownloadPeriodEnd;   // 4
};

/** The overview response (TREP 1) field by field, raw and big-endian as received. */
class TDTCOReader_DataOverview
{
public:
    std::vector<TDTCOReader_InfoVuCompanyLocksRecord> CompanyLocks;
    std::vector<TDTCOReader_InfoVuControlActivityRecord> ControlActivities;
    QByteArray MemberStateCertificate;            // 194
    QByteArray VuCertificate;                     // 194
    QByteArray VehicleIdentificationNumber;       // 17
    QByteArray VehicleRegistrationIdentification; // 15: nation, code page, number 13
    QByteArray CurrentDateTime;                   // 4
    QByteArray MinDownloadableTime;               // 4
    QByteArray MaxDownloadableTime;               // 4
    QByteArray CardSlotsStatus;                   // 1
    QByteArray VuDownloadActivityData;            // 58: time 4, card number 18, name 36

    /**
     * Takes the fields in order; a field beyond the data is zeros, a missing count 0. False
     * when the data ended before the last field.
     */
    bool LoadFromBuffer(const char *data, qsizetype length);
    void Clear();

    /** The 4-byte times as tachograph times (seconds since 1970); 0 for a shorter field. */
    static std::uint32_t TimeOf(const QByteArray &field);
};

/**
 * Downloads a first-generation vehicle unit over the serial download cable with the protocol
 * of Regulation (EEC) No 3821/85, Annex IB, appendix 7: its overview, the download file of the
 * chosen blocks, the driver card inserted in it, or a test of the connection. Everything runs
 * in the calling thread; `OnProgress` reports and may abort. Waits are measured on a monotonic
 * clock.
 */
class TDTCOReader
{
public:
    /** Error codes of `ErrorCode` (negative responses are 0xFF00 + their code). */
    enum : std::int32_t {
        ErrTimeout = 1,
        ErrChecksum = 2,
        ErrWrongMsgNo = 3,
        ErrWrongAnswer = 4,
        ErrCreateFile = 5,
        ErrWriteFile = 6,
        ErrOpenPort = 7,
        ErrTransBlock = 8,
        ErrOpenCardReader = 9,
    };

    TDTCOReader();
    ~TDTCOReader();
    TDTCOReader(const TDTCOReader &) = delete;
    TDTCOReader &operator=(const TDTCOReader &) = delete;

    /** Chooses the numbered port (a port the scan did not find becomes 0: opening fails). */
    void SetComPort(std::int32_t port);
    /** A device opened in place of the numbered port (see `TSerial::SetDevicePath`). */
    void SetDevicePath(const QString &path);
    /** Maps a bit rate to the port's setting; an unknown rate gives 9600. */
    void SetBaudrate(std::int32_t rate);

    bool ReadOverview();
    /**
     * Downloads the chosen blocks into a new file. Dates are date-times (days since
     * 30.12.1899); a negative start takes the days from the overview, the end then being a
     * number of days (negative: up to the last downloadable day). The file is written under a
     * temporary name and appears only when the download succeeded; on failure or abort no file
     * of that name is left.
     */
    bool DownloadToFile(bool overview, bool activities, bool eventsFaults, bool detailedSpeed,
                        bool technicalData, double startDate, double endDate,
                        const QString &fileName);
    /** Downloads the driver card in the vehicle unit into a card download file (as above). */
    bool DownloadCardToFile(const QString &fileName);
    /** Opens a session and closes it again. */
    bool TestConnection();

    /** The text of `ErrorCode` (empty for 0). */
    void GetErrorText(QString &text) const;
    static QString ErrorText(std::int32_t code);
    std::int32_t ErrorCode() const;
    /** True when the last operation was ended by `OnProgress`. */
    bool Aborted() const;

    TDTCOReader_DataOverview &DataOverview();
    TSerial &Serial();

    /** Replaces the serial port by another line (nullptr: the port again). Not owned. */
    void SetLink(VuLink *link);

    /** 10-ms ticks allowed for the header of a response frame. */
    std::int32_t ResponseTimeout = 1000;
    /** 10-ms ticks allowed for the rest of a frame once its header is complete. */
    std::int32_t FrameTimeout = 400;
    /**
     * Longest wait for one response through "response pending" answers, in 10-ms ticks; 0
     * means three times `ResponseTimeout`. A vehicle unit that keeps answering so ends in a
     * time-out.
     */
    std::int32_t PendingTimeout = 0;

    TDTCOReaderProgressEvent OnProgress;

private:
    struct Engine;
    std::unique_ptr<Engine> d;
};

/**
 * Tries `read` on `reader` up to `versuche` times until one try succeeds or the user ends the
 * reading; after each failed try `letzterFehler` takes the reader's error code, and
 * `abgebrochen` is set when the user ended it. True when a try succeeded.
 */
bool ReadWithRetries(TDTCOReader &reader, const std::function<bool()> &read, int versuche,
                     int &letzterFehler, bool &abgebrochen);
/**
 * The download of the overview and the chosen blocks (activities, events and faults, detailed
 * speed, technical data) of the period into `datei`, tried as ReadWithRetries does.
 */
bool DownloadWithRetries(TDTCOReader &reader, bool activities, bool eventsFaults,
                         bool detailedSpeed, bool technicalData, double von, double bis,
                         const QString &datei, int &letzterFehler, bool &abgebrochen);
