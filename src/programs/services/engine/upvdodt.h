#pragma once

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

/** Last error numbers of a VDO download terminal object. */
namespace VdoDtError {
inline constexpr quint32 None = 0;
inline constexpr quint32 Sequence = 1;     ///< answer with another sequence number
inline constexpr quint32 Command = 2;      ///< answer to another command
inline constexpr quint32 Checksum = 3;     ///< checksum wrong, or a length no frame can have
inline constexpr quint32 Timeout = 4;      ///< no complete answer in time
inline constexpr quint32 Refused = 5;      ///< the terminal refused (answer command 0)
inline constexpr quint32 CannotCreate = 6; ///< local target file cannot be created
inline constexpr quint32 CannotDelete = 7; ///< existing local target file cannot be deleted
inline constexpr quint32 ChunkLength = 8;  ///< a chunk came back with another length
inline constexpr quint32 NameTooLong = 9;  ///< the name leaves no room in the request
} // namespace VdoDtError

/** Sizes of the terminal protocol. */
namespace VdoDtSize {
inline constexpr int FrameBuffer = 1460;
/** n + 2 must fit into one length byte below 0xFF, which marks the long form. */
inline constexpr int ShortPayload = 252;
inline constexpr int LongChunk = 1400;
inline constexpr int ShortChunk = 200;
inline constexpr int NameChars = 255;
inline constexpr int WriteNameChars = 1400;
inline constexpr int DirectoryRecord = 270;
inline constexpr int DeviceIdRecord = 258;
} // namespace VdoDtSize

/** Commands of the terminal protocol; the answer carries the command + 1, or 0 (refused). */
namespace VdoDtCommand {
inline constexpr quint8 SetSystemTime = 5;
inline constexpr quint8 ArchiveFile = 9;
inline constexpr quint8 FirstEntry = 11;
inline constexpr quint8 NextEntry = 13;
inline constexpr quint8 ReadChunk = 15;
inline constexpr quint8 WriteChunk = 19;
inline constexpr quint8 SystemRestart = 21;
inline constexpr quint8 QueryDeviceId = 23;
inline constexpr quint8 ActivateUpload = 27;
} // namespace VdoDtCommand

/** One entry of the terminal's directory; the two further values are carried unchanged. */
struct TDT_DirectoryItem
{
    quint32 FileSize = 0;
    quint32 Value2 = 0;
    quint32 Value3 = 0;
    QString Name;
};

/** Progress of a file transfer: mode 1 reading from the terminal, 2 writing to it. */
struct TDTProgress
{
    quint8 Mode = 0;
    qint64 DataSize = 0;
    qint64 DataTransferred = 0;
};

/**
 * Reader of one answer frame, fed with the received bytes: waits for 0x02 0x01, then takes the
 * short or the long form with its checksum. It never asks for more bytes than the frame still
 * needs, so that nothing after the frame is taken. A payload beyond the frame buffer is read and
 * dropped; a length field below 2 ends the frame at once; both make the frame invalid.
 */
class TVDOFrameReader final
{
public:
    enum class Step { More, Started, Resync, Done };

    void Reset();
    /** How many bytes Feed takes now (at least 1 until the frame is done). */
    int Wanted() const;
    /** Takes at most Wanted() bytes. Started: 0x02 0x01 seen; Resync: waiting for 0x02 again. */
    Step Feed(QByteArrayView bytes);

    bool IsDone() const { return m_phase == Phase::Done; }
    /** False for a length no frame can have; the checksum is then not looked at. */
    bool IsValid() const { return m_valid; }
    bool ChecksumOk() const { return m_valid && m_checksum == m_received; }
    bool IsLong() const { return m_long; }
    quint8 Command() const { return m_command; }
    quint8 Sequence() const { return m_sequence; }
    const QByteArray &Payload() const { return m_payload; }

private:
    enum class Phase {
        Start,
        Soh,
        Length,
        LongLow,
        LongHigh,
        Command,
        Sequence,
        Payload,
        Check1,
        Check2,
        Done
    };
    Step AfterLength(int lengthField);

    Phase m_phase = Phase::Start;
    bool m_long = false;
    bool m_valid = true;
    int m_length = 0;    ///< n, the payload length
    int m_remaining = 0; ///< payload bytes still to come
    quint8 m_command = 0;
    quint8 m_sequence = 0;
    quint16 m_checksum = 0;
    quint16 m_received = 0;
    quint8 m_lengthLow = 0;
    QByteArray m_payload;
};

/**
 * Access to a VDO download terminal: the frame protocol (short frames up to version 200 and for
 * the device id, long frames above), its transactions with retries, and the operations on the
 * terminal's file system. The line is the variants' own: they write and read bytes.
 */
class TVDODownloadTerminalBase
{
public:
    /** Time limits in milliseconds; the defaults are the protocol's. */
    struct Timing
    {
        int FrameStartMs = 5000;
        int FrameRestMs = 3000;
    };

    TVDODownloadTerminalBase() = default;
    virtual ~TVDODownloadTerminalBase();
    TVDODownloadTerminalBase(const TVDODownloadTerminalBase &) = delete;
    TVDODownloadTerminalBase &operator=(const TVDODownloadTerminalBase &) = delete;

    virtual bool Open() { return false; }
    virtual void Close() {}

    /** One exchange with up to 3 sends; a time-out ends the attempts. */
    bool Transaction(bool longFrames, quint8 command, QByteArrayView payload,
                     QByteArray *answer = nullptr);

    bool SetSystemTime(TDateTime time);
    bool ArchiveFile(const QString &name);
    bool GetDirectory();
    int DirectoryCount() const { return int(m_directory.size()); }
    /** Entry by index; nullptr outside the list. */
    const TDT_DirectoryItem *DirectoryItem(int index) const;
    /** Reads size bytes of the terminal file into target; a failed read leaves no file. */
    bool TransferFileFromDT(const QString &name, qint64 size, const QString &target);
    bool TransferFileToDT(const QString &name, const QString &source);
    bool TransferBufferToDT(const QString &name, QByteArrayView bytes);
    bool SystemRestart();
    bool QueryDeviceId(QString *id, quint16 *version);
    bool ActivateUpload();

    quint32 LastError() const { return m_lastError; }
    quint32 DosError() const { return m_dosError; }
    int Version() const { return m_version; }
    quint8 SequenceNumber() const { return m_sequence; }
    bool UsesLongFrames() const { return m_version > 200; }
    int ChunkSize() const
    {
        return UsesLongFrames() ? VdoDtSize::LongChunk : VdoDtSize::ShortChunk;
    }

    void SetTiming(const Timing &timing) { m_timing = timing; }
    void SetProgressHandler(std::function<void(const TDTProgress &)> handler)
    {
        m_onProgress = std::move(handler);
    }

    /** One step of the frame checksum: the byte added into the low byte without carry. */
    static quint16 ChecksumStep(quint16 checksum, quint8 byte);
    static quint16 Checksum(quint8 command, quint8 sequence, QByteArrayView payload);
    /** The whole request frame of a command in the short or the long form. */
    static QByteArray EncodeFrame(bool longForm, quint8 command, quint8 sequence,
                                  QByteArrayView payload);

protected:
    /** Writes count bytes to the line. */
    virtual void WriteData(const char *data, qint32 count);
    /** Reads up to count bytes that are waiting; 0 when none came (after letting events run). */
    virtual qint32 ReadData(char *buffer, qint32 count);

    void SetVersionUnknown() { m_version = -1; }
    void SetDosError(quint32 code) { m_dosError = code; }

private:
    void SendFrame(bool longForm, quint8 command, QByteArrayView payload);
    bool ReceiveFrame(quint8 command, QByteArray *answer);
    void Progress(quint8 mode, qint64 size, qint64 done);
    bool ReadFile(const QString &name, qint64 size, class QIODevice &stream);
    bool WriteStream(const QString &name, class QIODevice &stream);

    quint32 m_lastError = VdoDtError::None;
    quint32 m_dosError = 0;
    quint8 m_sequence = 0;
    int m_version = -1;
    std::vector<TDT_DirectoryItem> m_directory;
    std::function<void(const TDTProgress &)> m_onProgress;
    Timing m_timing;
    TVDOFrameReader m_reader;
};

/** The Windows error code of an errno value, as the terminal's DOS error carries it. */
quint32 WindowsErrorOfErrno(int error);
