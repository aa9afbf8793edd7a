#pragma once

#include "PtyPair.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <mutex>
#include <vector>

/**
 * An emulated D-Box on the far end of a pty: frames 02 61 00 len(2) payload xor 03, answers
 * the configuration and transfer commands and serves its memory in pieces, misbehaving as the
 * script says.
 */
class DBoxSimulator
{
public:
    struct Fault
    {
        enum Kind {
            Silence,     ///< no reply
            BadChecksum, ///< reply with a wrong XOR
            BadEnd,      ///< reply ending in a byte other than 0x03
            Status,      ///< reply with `status` and no data
            Noise,       ///< line noise before the reply
            Truncated,   ///< only the first bytes of the reply
        };
        Kind kind;
        std::uint8_t command;
        int times = 1; ///< -1: always
        std::uint8_t status = 0;
    };

    explicit DBoxSimulator(const QString &device);
    ~DBoxSimulator();
    DBoxSimulator(const DBoxSimulator &) = delete;
    DBoxSimulator &operator=(const DBoxSimulator &) = delete;

    void SetMemory(const QByteArray &memory, int pieceSize);
    void SetVersion(std::uint16_t v1, std::uint16_t v2) { m_v1 = v1, m_v2 = v2; }
    void AddFault(const Fault &fault) { m_faults.push_back(fault); }
    bool Start();
    void Stop();

    /** Payloads (command and data) of every frame received. */
    std::vector<QByteArray> Commands() const;
    int Count(std::uint8_t command) const;

    /** A frame from the box: 02 61 00, length, status and data, XOR from 0x61, 03. */
    static QByteArray ReplyFrame(std::uint8_t status, const QByteArray &data);

private:
    void Received(QByteArrayView chunk);
    void Handle(const QByteArray &payload);
    Fault *Match(std::uint8_t command);

    PtyDeviceEnd m_device;
    QByteArray m_received; // bytes of a frame not yet whole (the reading thread's own)
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_commands;
    std::vector<Fault> m_faults;
    QByteArray m_memory;
    int m_pieceSize = 4000;
    qsizetype m_sent = 0;
    std::uint16_t m_v1 = 0x0102;
    std::uint16_t m_v2 = 0x0304;
};
