#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>

/** Progress of a D-Box download as the dialog shows it. */
struct TRecDBOXProgress
{
    std::int32_t Kind = 0; ///< 0 nothing yet, 1 stream out of order, 2 ... 13 the element kind
    std::int32_t TotalSize = 0;
    std::int32_t TotalPos = 0;
    std::int32_t FileSize = 0;
    std::int32_t FilePos = 0;
    std::int32_t ElementSize = 0;
    std::int32_t ElementPos = 0;
    std::int32_t FileCount = 0;
};

/** The progress kind of an element tag (0xA1 -> 2 ... 0xAF -> 13); 0 for any other tag. */
int DBoxElementKind(std::uint8_t tag);

/** The dialog's status text of a progress kind; empty for kind 1 (the text stays). */
QString DBoxProgressText(int kind);

/**
 * Follows the TLV stream of a download piece by piece (the data of each 0x81 reply) and reports
 * how far the whole download, the current file and the current element have come.
 */
class DBoxProgressParser
{
public:
    using Callback = std::function<void(const TRecDBOXProgress &)>;

    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    /** `ResetProgress`: parser state 0, kind 0, all counters 0. */
    void Reset();
    /** `TrackProgress`: one piece of the stream. */
    void Feed(const char *data, qsizetype count);
    const TRecDBOXProgress &Progress() const { return m_progress; }
    bool Failed() const { return m_state == ErrorState; }

private:
    static constexpr int ErrorState = -1;
    void Report();
    void Fail();
    bool TakeLength(std::uint8_t byte, int shortNext, int longNext, std::int32_t &value,
                    bool &complete);

    Callback m_callback;
    TRecDBOXProgress m_progress;
    int m_state = 0;
    int m_pending = 0;
    std::int64_t m_value = 0;
};
