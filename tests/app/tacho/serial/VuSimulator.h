#pragma once

#include "PtyPair.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

/**
 * An emulated first-generation vehicle unit on the far end of a pty: answers the download
 * protocol of Annex IB, appendix 7 with the blocks it was given, in frames with checksums and
 * sub-message counters, and misbehaves as its script says.
 */
class VuSimulator
{
public:
    /** One scripted misbehaviour; it fires `times` times (-1: always) and is then used up. */
    struct Rule
    {
        enum Kind {
            Silence,      ///< no answer to the request (or to the sub-message asked for)
            Negative,     ///< negative response with `code`
            Pending,      ///< `code` "response pending" answers before the real one
            BadChecksum,  ///< the frame of sub-message `subMessage` with a wrong checksum
            WrongCounter, ///< sub-message `subMessage` sent with the next number
            Noise,        ///< line noise (no 0x80/0x81) before the answer
            LyingLength,  ///< a frame whose length promises more bytes than are sent
            ShortFrame,   ///< a frame whose length is below its header fields
            Keys,         ///< StartCommunication answered with other key bytes
        };
        Kind kind;
        std::uint8_t sid = 0x36; ///< the request's service (0x36 TransferData, 0x81, ...)
        int trep = -1;           ///< TransferData: the TRTP; -1 any
        std::int64_t day = -1;   ///< TRTP 2: the day as tachograph day number; -1 any
        int subMessage = 0;      ///< for sub-message faults: 1-based number; 0 single/first frame
        int times = 1;
        std::uint8_t code = 0;
        int delayMs = 0; ///< Pending: the pause before each "response pending"
    };

    explicit VuSimulator(const QString &device);
    ~VuSimulator();
    VuSimulator(const VuSimulator &) = delete;
    VuSimulator &operator=(const VuSimulator &) = delete;

    /** Serves the blocks of a vehicle-unit download file (overview, days, 3 to 5). */
    void SetDownload(const QByteArray &file);
    /** The data of TREP 1 in place of the download's overview. */
    void SetOverview(const QByteArray &data) { m_overview = data; }
    /** The data of TREP 6 (a card download file). */
    void SetCardData(const QByteArray &data) { m_card = data; }
    void AddRule(const Rule &rule) { m_rules.push_back(rule); }

    bool Start();
    void Stop();

    /** Every request frame received so far (checksums included). */
    std::vector<QByteArray> Requests() const;
    /** The requests with this SID (and for 0x83 / 0x36 this parameter when >= 0). */
    int CountRequests(std::uint8_t sid, int param = -1) const;

    /** A frame from the vehicle unit: 80 F0 EE length SID [param] [counter] data checksum. */
    static QByteArray MakeFrame(std::uint8_t sid, int param, int counter, const QByteArray &data);

private:
    void Received(QByteArrayView chunk);
    void Handle(const QByteArray &request);
    void SendSubMessage(std::uint32_t n);
    Rule *Match(Rule::Kind kind, std::uint8_t sid, int trep, std::int64_t day, int subMessage);
    bool Fire(Rule::Kind kind, std::uint8_t sid, int trep, std::int64_t day, int subMessage,
              std::uint8_t *code = nullptr);

    PtyDeviceEnd m_device;
    QByteArray m_received; // bytes of a request not yet whole (the reading thread's own)
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_requests;
    std::vector<Rule> m_rules;

    QByteArray m_overview;
    std::map<std::int64_t, QByteArray> m_days;
    std::map<int, QByteArray> m_blocks; // TREP 3 to 5
    QByteArray m_card;

    // The response being sent in sub-messages.
    QByteArray m_current;
    std::uint8_t m_currentTrep = 0;
    std::int64_t m_currentDay = -1;
    std::uint32_t m_subMessages = 0;
};
