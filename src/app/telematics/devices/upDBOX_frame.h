#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

/** Local failure codes of the D-Box transfer (negative; positive values are device statuses). */
namespace DBoxCode {
inline constexpr int ReadFile = -1;
inline constexpr int WriteFile = -2;
inline constexpr int CreateFile = -3;
inline constexpr int DeleteFile = -4;
inline constexpr int NoAnswer = -5;
inline constexpr int EndByte = -6;
inline constexpr int Checksum = -7;
inline constexpr int OpenPort = -8;
inline constexpr int BadTlv = -9;
inline constexpr int NoMemory = -10;
} // namespace DBoxCode

/** Commands of the D-Box line protocol. */
namespace DBoxCommand {
inline constexpr std::uint8_t ConfigStart = 0x70;
inline constexpr std::uint8_t ConfigOptions = 0x71;
inline constexpr std::uint8_t ConfigEnd = 0x72;
inline constexpr std::uint8_t TransferDemand = 0x80;
inline constexpr std::uint8_t NextPiece = 0x81;
inline constexpr std::uint8_t CloseDelete = 0x83;
inline constexpr std::uint8_t CloseKeep = 0x84;
} // namespace DBoxCommand

/** Device status "No more data to transfer". */
inline constexpr int DBoxNoMoreData = 0x83;

/**
 * The frame the PC sends: 02 61 00, payload length (big-endian), command and data, the XOR of
 * the bytes from 0x61 to the last data byte, 03. At most 12 data bytes are ever sent.
 */
QByteArray DBoxCommandFrame(std::uint8_t command, const QByteArray &data = {});

/**
 * Reads one frame from the box, fed a byte at a time. The whole payload is kept however long
 * its length says (at most 65535 bytes), so that no part of a reply is dropped unseen.
 */
class DBoxReplyReader
{
public:
    enum class Step {
        More,    ///< the frame is not complete yet
        Renewed, ///< the frame head 02 61 00 was just completed: the caller renews its deadline
        Done,    ///< a frame with a matching checksum ended with 03
        Failed,  ///< `ErrorCode()` says why (checksum or end byte)
    };

    Step Feed(std::uint8_t byte);
    void Reset();

    /** 0 while waiting for the frame start; the caller's time-out then means "no answer". */
    int State() const { return m_state; }
    int ErrorCode() const { return m_error; }
    /** Payload byte 0 of a complete frame. */
    int Status() const { return m_payload.isEmpty() ? 0 : std::uint8_t(m_payload.at(0)); }
    /** The payload after the status byte. */
    QByteArray Data() const { return m_payload.mid(1); }

private:
    int m_state = 0;
    std::uint8_t m_xor = 0;
    std::uint8_t m_received = 0;
    int m_length = 0;
    int m_error = 0;
    QByteArray m_payload;
};

/** The dialog's text of a device status (0x70 ... 0x73, 0x80 ... 0x83); empty for others. */
QString DBoxStatusText(int status);

/**
 * `FehlerText`: the dialog's text of an error code; the file codes -1 ... -4 add the system
 * message of `osError`.
 */
QString FehlerText(int errorCode, std::uint32_t osError);
