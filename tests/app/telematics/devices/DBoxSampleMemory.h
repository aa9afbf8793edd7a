#pragma once

#include "VuSampleBlocks.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

/**
 * D-Box memories built for the tests: the TLV layout the box writes (tag, then a length in the
 * short form below 0x80 or 0x80 + n big-endian bytes), filled with real download files.
 */
namespace DBoxSampleMemory {

inline QByteArray Tlv(std::uint8_t tag, const QByteArray &value)
{
    QByteArray t(1, char(tag));
    const auto n = std::uint32_t(value.size());
    if (n < 0x80) {
        t.append(char(n));
    } else {
        QByteArray len;
        for (std::uint32_t v = n; v != 0; v >>= 8)
            len.prepend(char(v & 0xFF));
        t.append(char(0x80 + len.size())).append(len);
    }
    return t + value;
}

/** The elements of a vehicle-unit download: 0xA1 overview, 0xA2 per day, 0xA3 ... 0xA5. */
inline QByteArray VuElements(const QByteArray &vuFile)
{
    QByteArray out;
    for (const VuSampleBlocks::Block &b : VuSampleBlocks::Walk(vuFile))
        out += Tlv(std::uint8_t(0xA0 + b.trep), vuFile.mid(b.offset, b.size));
    return out;
}

/** The whole memory: 0xF0 around one 0xF1 per file (each a list of elements). */
inline QByteArray Memory(const QList<QByteArray> &files)
{
    QByteArray all;
    for (const QByteArray &f : files)
        all += Tlv(0xF1, f);
    return Tlv(0xF0, all);
}

} // namespace DBoxSampleMemory
