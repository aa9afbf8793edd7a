#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QSerialPort;

/** Bit rates of the serial component, in this order (the number is the rate used). */
enum class TBaudrate : std::uint8_t {
    br_000050,
    br_000110,
    br_000150,
    br_000300,
    br_000600,
    br_001200,
    br_002400,
    br_004800,
    br_009600,
    br_014400,
    br_019200,
    br_038400,
    br_056000,
    br_057600,
    br_115200,
    br_128000,
    br_230400,
    br_256000,
    br_460800,
    br_921600,
};
inline constexpr int BaudrateCount = 20;

/** Data bits: the value + 4. */
enum class TDataBits : std::uint8_t { db_4, db_5, db_6, db_7, db_8 };
enum class TParityBit : std::uint8_t { none, odd, even, mark, space };
enum class TStopBits : std::uint8_t { sb_1, sb_15, sb_2 };

/** The bit rate that a `TBaudrate` value stands for. */
int BaudrateValue(TBaudrate rate);

/** All settings of a serial component, as `GetSettings` copies them out. */
struct TSerialSettings
{
    bool Valid = false;
    std::int32_t COMPort = 0;
    TBaudrate Baudrate = TBaudrate::br_009600;
    TDataBits DataBits = TDataBits::db_8;
    TParityBit ParityBit = TParityBit::none;
    TStopBits StopBits = TStopBits::sb_1;
    std::int32_t BufSizeTrm = 2048;
    std::int32_t BufSizeRec = 2048;
    bool HandshakeRtsCts = false;
    bool HandshakeDtrDsr = false;
    bool HandshakeXOnXOff = false;
    bool RTSActive = false;
    bool DTRActive = false;
    std::uint8_t XOnChar = 17;
    std::uint8_t XOffChar = 19;
    std::int32_t XOffLimit = 1600;
    std::int32_t XOnLimit = 400;
    std::uint8_t ErrorChar = 63;
    std::uint8_t EofChar = 26;
    std::uint8_t EventChar = 13;
    bool ContinueOnXOff = false;
    bool UseErrorChar = false;
    bool EliminateNullChar = false;
    bool AbortOnError = false;
    std::int32_t RecTimeOut = 0;
    std::int32_t TrmTimeOut = 0;

    bool operator==(const TSerialSettings &) const = default;
};

/** Modem status bits as `GetModemStatus` reports them. */
enum : std::uint32_t {
    ModemCtsOn = 0x10,
    ModemDsrOn = 0x20,
    ModemRingOn = 0x40,
    ModemRlsdOn = 0x80, ///< receive-line-signal-detect (DCD)
};

/**
 * Port detection and port number of the serial component. The ports are this machine's serial
 * devices (QSerialPortInfo) numbered from 1 in the order of their names; the scan is done once
 * per process and limits the numbers that can be chosen.
 */
class TCustomSerial
{
public:
    static constexpr int MaxPorts = 99;

    TCustomSerial();
    virtual ~TCustomSerial();
    TCustomSerial(const TCustomSerial &) = delete;
    TCustomSerial &operator=(const TCustomSerial &) = delete;

    /** Scans ports 1 to n when no scan has run yet in this process. */
    static void ScanComPorts(int n);
    /** Caps n at 99 and scans when n > 0 (a later call with another n changes nothing). */
    static void DetectComPorts(int n);
    /** Number of ports scanned; 0 before the first scan. */
    static int ScannedPortCount();
    /** Whether port number (1-based) was detected. */
    static bool PortExists(int port);
    /** The device of a detected port (e.g. "/dev/ttyS0"); empty for one not detected. */
    static QString PortDevice(int port);

    bool Active() const { return m_active; }
    /** "COM" and the number for every detected port, ascending. */
    QStringList Ports() const { return m_ports; }
    std::int32_t COMPort() const { return m_comPort; }
    /** Ignored below 0 or above the scanned count; a port not detected gives 0. */
    void SetCOMPort(std::int32_t value);

    /**
     * A device path opened in place of the numbered port when not empty (a device the scan
     * cannot know, such as a pseudo terminal).
     */
    QString DevicePath() const { return m_devicePath; }
    void SetDevicePath(const QString &path) { m_devicePath = path; }

protected:
    bool m_active = false;
    QStringList m_ports;
    std::int32_t m_comPort = 0;
    QString m_devicePath;
};

/**
 * The serial component: line settings, opening and closing, reading and writing. Settings take
 * effect at the next `Open`. Reads and writes come from the owning thread; no event thread
 * runs (no line events are dispatched: callers that watch modem lines poll `GetModemStatus`).
 */
class TSerial : public TCustomSerial
{
public:
    TSerial();
    ~TSerial() override;

    /** Read time-outs as the port applies them (milliseconds). */
    struct TTimeouts
    {
        std::int32_t ReadInterval = 0;
        std::int32_t ReadMultiplier = 0;
        std::int32_t ReadConstant = 0;
        std::int32_t WriteMultiplier = 0;
        std::int32_t WriteConstant = 0;
    };

    // Properties and their write rules
    void SetActive(bool value);
    TBaudrate Baudrate() const { return m_s.Baudrate; }
    void SetBaudrate(TBaudrate value) { m_s.Baudrate = value; }
    TDataBits DataBits() const { return m_s.DataBits; }
    void SetDataBits(TDataBits value) { m_s.DataBits = value; }
    TParityBit ParityBit() const { return m_s.ParityBit; }
    /** Also switches parity checking on for any parity but none. */
    void SetParityBit(TParityBit value);
    TStopBits StopBits() const { return m_s.StopBits; }
    void SetStopBits(TStopBits value) { m_s.StopBits = value; }
    std::int32_t BufSizeTrm() const { return m_s.BufSizeTrm; }
    void SetBufSizeTrm(std::int32_t value);
    std::int32_t BufSizeRec() const { return m_s.BufSizeRec; }
    void SetBufSizeRec(std::int32_t value);
    bool HandshakeRtsCts() const { return m_s.HandshakeRtsCts; }
    void SetHandshakeRtsCts(bool value) { m_s.HandshakeRtsCts = value; }
    bool HandshakeDtrDsr() const { return m_s.HandshakeDtrDsr; }
    void SetHandshakeDtrDsr(bool value) { m_s.HandshakeDtrDsr = value; }
    bool HandshakeXOnXOff() const { return m_s.HandshakeXOnXOff; }
    void SetHandshakeXOnXOff(bool value) { m_s.HandshakeXOnXOff = value; }
    bool RTSActive() const { return m_s.RTSActive; }
    void SetRTSActive(bool value) { m_s.RTSActive = value; }
    bool DTRActive() const { return m_s.DTRActive; }
    void SetDTRActive(bool value) { m_s.DTRActive = value; }
    std::int32_t XOffLimit() const { return m_s.XOffLimit; }
    void SetXOffLimit(std::int32_t value);
    std::int32_t XOnLimit() const { return m_s.XOnLimit; }
    void SetXOnLimit(std::int32_t value);
    bool ParityCheck() const { return m_parityCheck; }
    std::int32_t RecTimeOut() const { return m_s.RecTimeOut; }
    void SetRecTimeOut(std::int32_t value) { m_s.RecTimeOut = value < 0 ? 0 : value; }
    std::int32_t TrmTimeOut() const { return m_s.TrmTimeOut; }
    void SetTrmTimeOut(std::int32_t value) { m_s.TrmTimeOut = value < 0 ? 0 : value; }
    bool SyncWait() const { return m_syncWait; }
    void SetSyncWait(bool value) { m_syncWait = value; }

    /** The time-outs that `Open` applies for the current settings. */
    TTimeouts Timeouts() const;

    /**
     * Opens the port with the current settings. False (and nothing changes) when it is open
     * already, when no port is chosen, or when the device cannot be opened or configured.
     */
    bool Open();
    void Close();

    /**
     * Reads up to count bytes: waits for them within the read time-outs (when `RecTimeOut` is 0,
     * or `SyncWait` is false, only what has arrived already). 0 on a closed port.
     */
    std::int32_t Read(void *buffer, std::int32_t count);
    /** Writes count bytes and waits until they left; returns the bytes written (0 closed). */
    std::int32_t Write(const void *buffer, std::int32_t count);
    /** All bytes that have arrived (empty when none or closed). */
    void ReadString(QByteArray &text);
    std::int32_t WriteString(const QByteArray &text);

    /** Bytes in the input and output queues; 0 and 0 when closed. */
    void GetQueueCounts(std::int32_t &in, std::int32_t &out);
    std::int32_t InQueCount();
    std::int32_t OutQueCount();

    /** The modem status lines of the open port (bits `ModemCtsOn` ...); false when unknown. */
    bool GetModemStatus(std::uint32_t &status);
    /** Sets the DTR line of the open port; false when the port cannot. */
    bool SetDtr(bool on);

    void ApplySettings(const TSerialSettings &settings);
    void GetSettings(TSerialSettings &settings) const;
    /** The 91-character settings text ("RRS0", fields, check value); empty when not valid. */
    QString SettingsToString(const TSerialSettings &settings) const;
    /**
     * Fills the record from the current properties and then from the text; `Valid` (and the
     * result) says whether the text was a complete, unchanged settings text.
     */
    bool StringToSettings(const QString &text, TSerialSettings &settings) const;

private:
    TSerialSettings m_s;
    bool m_parityCheck = false;
    bool m_syncWait = true;
    std::unique_ptr<QSerialPort> m_port;
};
