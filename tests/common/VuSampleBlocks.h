#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

/**
 * The blocks of an undamaged first-generation vehicle-unit download, walked by the block sizes
 * of Annex IB, appendix 7, 2.2.6 (independently of the units under test).
 */
namespace VuSampleBlocks {

inline int U8(const QByteArray &b, qsizetype at)
{
    return at < b.size() ? std::uint8_t(b.at(at)) : -1;
}

inline int U16(const QByteArray &b, qsizetype at)
{
    return (U8(b, at) << 8) | U8(b, at + 1);
}

struct Block
{
    qsizetype offset;
    qsizetype size;
    int trep;
    /** The block without its two header bytes (what the vehicle unit sends after SID, TREP). */
    QByteArray Data(const QByteArray &file) const { return file.mid(offset + 2, size - 2); }
};

/** The blocks of a file in order; empty when a size does not add up. */
inline std::vector<Block> Walk(const QByteArray &file)
{
    std::vector<Block> blocks;
    qsizetype at = 0;
    while (at < file.size()) {
        if (U8(file, at) != 0x76)
            return {};
        const int trep = U8(file, at + 1);
        qsizetype p = at + 2;
        switch (trep) {
        case 1:
            p += 388 + 17 + 15 + 12 + 1 + 4 + 18 + 36;
            p += 1 + U8(file, p) * 98;
            p += 1 + U8(file, p) * 31;
            break;
        case 2:
            p += 4 + 3;
            p += 2 + U16(file, p) * 129;
            p += 2 + U16(file, p) * 2;
            p += 1 + U8(file, p) * 28;
            p += 2 + U16(file, p) * 5;
            break;
        case 3:
            p += 1 + U8(file, p) * 82;
            p += 1 + U8(file, p) * 83;
            p += 9;
            p += 1 + U8(file, p) * 31;
            p += 1 + U8(file, p) * 98;
            break;
        case 4:
            p += 2 + U16(file, p) * 64;
            break;
        case 5:
            p += 136;
            p += 1 + U8(file, p) * 167;
            break;
        default:
            return {};
        }
        p += 128; // signature
        if (p > file.size())
            return {};
        blocks.push_back({at, p - at, trep});
        at = p;
    }
    return blocks;
}

} // namespace VuSampleBlocks
