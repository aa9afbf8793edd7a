#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstdint>

/**
 * The checked cursor over bytes of outside data, for every byte format of the suite: every take
 * checks what remains first. A take beyond the end gives zero values, moves nothing and clears
 * Ok() until the next Seek, so a decoder can read a whole layout and test once at its end (a
 * zero it got from a failed take is never a value of the data: Ok() tells them apart).
 */
class TByteReader
{
public:
    explicit TByteReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    qsizetype Offset() const { return m_offset; }
    qsizetype Remaining() const { return m_bytes.size() - m_offset; }
    qsizetype Size() const { return m_bytes.size(); }

    /**
     * Moves to an absolute offset and starts afresh: Ok() is true again when the offset lies
     * within the bytes (0 to the size); outside, the reader stays where it was and fails.
     */
    bool Seek(qsizetype offset)
    {
        if (offset < 0 || offset > m_bytes.size()) {
            m_ok = false;
            return false;
        }
        m_offset = offset;
        m_ok = true;
        return true;
    }

    /** The next count bytes; empty (and not Ok) when fewer remain. */
    QByteArray ReadBytes(qsizetype count)
    {
        if (!Need(count))
            return {};
        const QByteArray result = m_bytes.sliced(m_offset, count).toByteArray();
        m_offset += count;
        return result;
    }

    /** The next count bytes without a copy; valid while the bytes read live. */
    QByteArrayView ReadView(qsizetype count)
    {
        if (!Need(count))
            return {};
        const QByteArrayView result = m_bytes.sliced(m_offset, count);
        m_offset += count;
        return result;
    }
    /** The bytes already read from offset `from` (clamped to the bytes) up to the offset. */
    QByteArrayView ReadSince(qsizetype from) const
    {
        from = std::clamp<qsizetype>(from, 0, m_offset);
        return m_bytes.sliced(from, m_offset - from);
    }

    std::uint8_t ReadU8() { return std::uint8_t(ReadBE(1)); }
    std::uint16_t ReadU16BE() { return std::uint16_t(ReadBE(2)); }
    std::uint32_t ReadU24BE() { return ReadBE(3); }
    std::uint32_t ReadU32BE() { return ReadBE(4); }
    std::uint16_t ReadU16LE() { return std::uint16_t(ReadLE(2)); }
    std::uint32_t ReadU32LE() { return ReadLE(4); }
    /** count bytes (1 to 4) as an integer whose first byte is the least significant. */
    std::uint32_t ReadLE(int count)
    {
        if (count < 1 || count > 4 || !Need(count))
            return 0;
        std::uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | std::uint8_t(m_bytes[m_offset + i]);
        m_offset += count;
        return value;
    }
    /**
     * Whether `count` records of `recordSize` bytes each can still follow; clears Ok() when
     * not, so a count from the file is checked before anything is sized by it.
     */
    bool CanHold(qsizetype count, qsizetype recordSize)
    {
        if (!m_ok || count < 0 || recordSize < 0 ||
            (recordSize > 0 && count > Remaining() / recordSize)) {
            m_ok = false;
            return false;
        }
        return true;
    }
    void Skip(qsizetype count)
    {
        if (Need(count))
            m_offset += count;
    }

private:
    bool Need(qsizetype count)
    {
        if (!m_ok || count < 0 || Remaining() < count) {
            m_ok = false;
            return false;
        }
        return true;
    }
    std::uint32_t ReadBE(int count)
    {
        if (!Need(count))
            return 0;
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 8) | std::uint8_t(m_bytes[m_offset + i]);
        m_offset += count;
        return value;
    }

    QByteArrayView m_bytes;
    qsizetype m_offset = 0;
    bool m_ok = true;
};
