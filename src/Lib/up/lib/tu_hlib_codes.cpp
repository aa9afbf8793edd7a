// Checksums, the system's own text codings and UTF-8 of the general helper unit.
#include "tu_hlib.h"

#include <QFile>

#include <array>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

std::uint16_t UpdateCRC16(std::uint16_t crc, std::uint8_t byte, std::uint16_t polynomial)
{
    for (int i = 0; i < 8; ++i) {
        if ((byte ^ crc) & 1u)
            crc = static_cast<std::uint16_t>((crc >> 1) ^ polynomial);
        else
            crc = static_cast<std::uint16_t>(crc >> 1);
        byte = static_cast<std::uint8_t>(byte >> 1);
    }
    return crc;
}

namespace {

// The byte-at-once table of the reflected polynomial 0x8408: the same values as eight steps of
// UpdateCRC16, several times faster over whole files.
const std::array<std::uint16_t, 256> &Crc16KermitTable()
{
    static const std::array<std::uint16_t, 256> table = [] {
        std::array<std::uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i)
            t[i] = UpdateCRC16(0, std::uint8_t(i), 0x8408);
        return t;
    }();
    return table;
}

std::uint16_t Crc16KermitBytes(std::uint16_t crc, const unsigned char *p, qsizetype size)
{
    const auto &table = Crc16KermitTable();
    for (qsizetype i = 0; i < size; ++i)
        crc = std::uint16_t((crc >> 8) ^ table[(crc ^ p[i]) & 0xFFu]);
    return crc;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Folding with carry-less multiplication. With start value 0 the CRC is M(x) x^16 mod P(x) for
// P = x^16 + x^12 + x^5 + 1, so it depends only on M mod P: a 128-bit block A followed by B may
// be replaced by A_hi x^192 + A_lo x^128 + B reduced to 128 bits, with A_hi and A_lo multiplied
// by polynomials congruent to x^192 and x^128. The bytes are reflected (bit 0 of the first byte
// is the highest power), so in a register bit k stands for x^(127-k); a 64-bit constant whose
// bit j stands for x^(64-j) then makes every product land on its place. The folded block is
// finished with the table, then the bytes that are left.

/** x^n mod P, coefficient of x^i in bit i (P without its x^16 term is 0x1021). */
constexpr std::uint32_t PowerModP(int n)
{
    std::uint32_t r = 1;
    for (int i = 0; i < n; ++i) {
        r <<= 1;
        if (r & 0x10000u)
            r ^= 0x11021u;
    }
    return r;
}

/** The folding constant for x^n: x * (x^(n-1) mod P), powers 1 to 16, bit j for x^(64-j). */
constexpr std::uint64_t FoldConstant(int n)
{
    const std::uint32_t r = PowerModP(n - 1);
    std::uint64_t k = 0;
    for (int i = 0; i < 16; ++i)
        if (r & (1u << i))
            k |= std::uint64_t(1) << (64 - (i + 1));
    return k;
}

/** acc folded over `k` (its x^(n+64) and x^n constants) and xored with the 16 bytes at p. */
__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i acc, __m128i k,
                                                           const unsigned char *p)
{
    const __m128i hi = _mm_clmulepi64_si128(acc, k, 0x00); // A_hi * x^(n+64)
    const __m128i lo = _mm_clmulepi64_si128(acc, k, 0x11); // A_lo * x^n
    return _mm_xor_si128(_mm_xor_si128(hi, lo),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
}

/** acc folded over `k` onto `onto`. */
__attribute__((target("pclmul,sse2"))) inline __m128i FoldOnto(__m128i acc, __m128i k, __m128i onto)
{
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(acc, k, 0x00), _mm_clmulepi64_si128(acc, k, 0x11)),
        onto);
}

__attribute__((target("pclmul,sse2"))) std::uint16_t
Crc16KermitFolded(std::uint16_t crc, const unsigned char *p, qsizetype size)
{
    // The constants of folding over n bits: x^n in the high half, x^(n+64) in the low one.
    const auto constants = [](std::uint64_t xn, std::uint64_t xn64) {
        return _mm_set_epi64x(static_cast<long long>(xn), static_cast<long long>(xn64));
    };
    constexpr std::uint64_t k128 = FoldConstant(128), k192 = FoldConstant(192);
    constexpr std::uint64_t k256 = FoldConstant(256), k320 = FoldConstant(320);
    constexpr std::uint64_t k384 = FoldConstant(384), k448 = FoldConstant(448);
    constexpr std::uint64_t k512 = FoldConstant(512), k576 = FoldConstant(576);
    const __m128i over128 = constants(k128, k192);
    // A start value enters as the xor of the first two bytes.
    __m128i acc = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)),
                                _mm_cvtsi32_si128(crc));
    qsizetype i = 16;
    if (size >= 128) {
        // Four blocks side by side, each folded over the four after it: the multiplications
        // of one block no longer wait for those of the block before. Then the four are folded
        // onto the last: over 384, 256 and 128 bits.
        const __m128i over512 = constants(k512, k576);
        __m128i lanes[4] = {acc, _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 32)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 48))};
        for (i = 64; i + 64 <= size; i += 64)
            for (int j = 0; j < 4; ++j)
                lanes[j] = Fold(lanes[j], over512, p + i + 16 * j);
        acc = FoldOnto(lanes[0], constants(k384, k448), lanes[3]);
        acc = FoldOnto(lanes[1], constants(k256, k320), acc);
        acc = FoldOnto(lanes[2], over128, acc);
    }
    for (; i + 16 <= size; i += 16)
        acc = Fold(acc, over128, p + i);
    alignas(16) unsigned char block[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(block), acc);
    return Crc16KermitBytes(Crc16KermitBytes(0, block, 16), p + i, size - i);
}

bool HasCarrylessMultiply()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return has;
}
#endif

std::uint16_t Crc16Kermit(std::uint16_t crc, const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
#if defined(__x86_64__) && defined(__GNUC__)
    if (size >= 64 && HasCarrylessMultiply())
        return Crc16KermitFolded(crc, p, size);
#endif
    return Crc16KermitBytes(crc, p, size);
}

} // namespace

std::uint16_t CRC16(QByteArrayView bytes, std::uint16_t polynomial)
{
    if (polynomial == 0x8408)
        return Crc16Kermit(0, bytes.data(), bytes.size());
    std::uint16_t crc = 0;
    for (const char b : bytes)
        crc = UpdateCRC16(crc, static_cast<std::uint8_t>(b), polynomial);
    return crc;
}

std::int32_t GetFileCRC16(const QString &fileName, std::int64_t byteLimit)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    std::int64_t left = byteLimit < 0 ? std::numeric_limits<std::int64_t>::max() : byteLimit;
    std::uint16_t crc = 0;
    char block[2048];
    while (left > 0) {
        const qint64 n = file.read(block, std::min<std::int64_t>(sizeof block, left));
        if (n <= 0)
            break;
        crc = Crc16Kermit(crc, block, n);
        left -= n;
    }
    return crc;
}

namespace {

// Not the common CRC-32 table: the loop xors the unreflected polynomial 0x04C11DB7. Stored
// checksums (data sources, container serial numbers) depend on exactly this table.
const std::array<std::uint32_t, 256> &Crc32Table()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t v = i;
            for (int k = 0; k < 8; ++k)
                v = (v & 1u) ? (v >> 1) ^ 0x04C11DB7u : v >> 1;
            t[i] = v;
        }
        return t;
    }();
    return table;
}

// The 64 symbols of the 6-bit coding; the same table serves both directions in every program.
constexpr char Alphabet64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The 36 symbols of the letters-and-digits coding, in an order of their own.
constexpr char Alphabet36[] = "KX7M2PQ9RTV3WY4AB5CD6EF8GH0JL1NSUZIO";

int Value64(char c)
{
    for (int i = 0; i < 64; ++i)
        if (Alphabet64[i] == c)
            return i;
    return 255;
}

} // namespace

std::uint32_t UpdateCRC32(std::uint32_t crc, std::uint8_t byte)
{
    return (crc >> 8) ^ Crc32Table()[(crc ^ byte) & 0xFFu];
}

std::uint32_t CRC32(QByteArrayView bytes, std::uint32_t crc)
{
    for (const char b : bytes)
        crc = UpdateCRC32(crc, static_cast<std::uint8_t>(b));
    return crc;
}

QByteArray EncodeBytes64(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    const int padding = n % 3 == 0 ? 0 : (n % 3 == 1 ? 4 : 2);
    QByteArray out;
    out.reserve(1 + (8 * n + padding) / 6);
    std::uint32_t buffer = std::uint32_t(padding); // lowest bits first
    int held = 6;
    auto drain = [&](int minimum) {
        while (held >= minimum && held > 0) {
            out += Alphabet64[buffer & 63u];
            buffer >>= 6;
            held = std::max(held - 6, 0);
        }
    };
    for (const char b : bytes) {
        buffer |= std::uint32_t(static_cast<std::uint8_t>(b)) << held;
        held += 8;
        drain(6);
    }
    drain(1); // the remaining bits, filled up with zero bits
    return out;
}

QByteArray DecodeBytes64(QByteArrayView text)
{
    if (text.isEmpty())
        return QByteArray();
    const int padding = Value64(text[0]);
    if (padding != 0 && padding != 2 && padding != 4)
        return QByteArray();
    const std::int64_t bits = 6 * std::int64_t(text.size() - 1) - padding;
    if (bits < 0 || bits % 8 != 0)
        return QByteArray();
    QByteArray out;
    out.reserve(bits / 8);
    std::uint32_t buffer = 0;
    int held = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const int v = Value64(text[i]);
        if (v == 255)
            return QByteArray(); // a character outside the alphabet: no text
        buffer |= std::uint32_t(v) << held;
        held += 6;
        if (held >= 8 && out.size() < bits / 8) {
            out += static_cast<char>(buffer & 0xFFu);
            buffer >>= 8;
            held -= 8;
        }
    }
    return out;
}

QString EncodeText64(const QString &text)
{
    return QString::fromLatin1(EncodeBytes64(StrToAnsi(text)));
}

QString DecodeText64(const QString &text)
{
    return AnsiToStr(DecodeBytes64(text.toLatin1()));
}

QByteArray EncodeBytes36(QByteArrayView bytes)
{
    QByteArray out;
    std::uint64_t buffer = 0; // earliest bits at the top of the held ones
    int held = 0;
    std::int64_t textBits = 0; // bits of the text not yet written
    qsizetype next = 0;
    for (;;) {
        while (next < bytes.size() && held < 6) {
            buffer = (buffer << 8) | static_cast<std::uint8_t>(bytes[next++]);
            held += 8;
            textBits += 8;
        }
        if (textBits <= 0)
            break;
        bool last = false;
        if (held < 6) {
            buffer <<= 8;
            held += 8;
            last = true;
        }
        const unsigned top6 = unsigned(buffer >> (held - 6)) & 63u;
        int used = 5;
        if (top6 >= 32 && top6 <= 35) {
            out += Alphabet36[top6];
            used = 6;
        } else {
            out += Alphabet36[unsigned(buffer >> (held - 5)) & 31u];
        }
        held -= used;
        buffer &= (std::uint64_t(1) << held) - 1;
        textBits -= used;
        if (last)
            break;
    }
    return out;
}

QString EncodeText36(const QString &text)
{
    return QString::fromLatin1(EncodeBytes36(StrToAnsi(text)));
}

// ---------------------------------------------------------------------------------------------

int Utf8SequenceLength(std::uint8_t b)
{
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0)
        return 2;
    if ((b & 0xF0) == 0xE0)
        return 3;
    if ((b & 0xF8) == 0xF0)
        return 4;
    return -1;
}

bool IsUtf8Continuation(std::uint8_t b)
{
    return b >= 0x80 && b <= 0xBF;
}

bool IsValidUtf8(const void *data, std::int64_t length)
{
    if (length <= 0)
        return true;
    if (!data)
        return false;
    const auto *p = static_cast<const std::uint8_t *>(data);
    std::int64_t i = 0;
    while (i < length) {
        const int n = Utf8SequenceLength(p[i]);
        if (n < 1 || n > length - i)
            return false;
        for (int k = 1; k < n; ++k)
            if (!IsUtf8Continuation(p[i + k]))
                return false;
        i += n;
    }
    return true;
}

namespace {

// Base letters of U+0100 to U+017F (Latin Extended-A).
constexpr char BaseLettersA[] = "AaAaAaCcCcCcCcDd"
                                "DdEeEeEeEeEeGgGg"
                                "GgGgHhHhIiIiIiIi"
                                "IiJjJjKkKLlLlLlL"
                                "lLlNnNnNnnNnOoOo"
                                "OoOoRrRrRrSsSsSs"
                                "SsTtTtTtUuUuUuUu"
                                "UuUuWwYyYZzZzZzs";

char BaseLetter(std::uint32_t cp)
{
    if (cp >= 0x100 && cp <= 0x17F)
        return BaseLettersA[cp - 0x100];
    switch (cp) {
    case 0x192:
        return 'f';
    case 0x1A0:
        return 'O';
    case 0x1A1:
        return 'o';
    case 0x1AF:
        return 'U';
    case 0x1B0:
        return 'u';
    case 0x1CD:
        return 'A';
    case 0x1CE:
        return 'a';
    case 0x1CF:
        return 'I';
    case 0x1D0:
        return 'i';
    case 0x1D1:
        return 'O';
    case 0x1D2:
        return 'o';
    case 0x1FA:
    case 0x1FC:
        return 'A';
    case 0x1FB:
    case 0x1FD:
        return 'a';
    case 0x1FE:
        return 'O';
    case 0x1FF:
        return 'o';
    default:
        break;
    }
    if (cp >= 0x1D3 && cp <= 0x1DC)
        return (cp - 0x1D3) % 2 == 0 ? 'U' : 'u';
    return '_';
}

} // namespace

QByteArray Utf8ToLatin1(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80 || lead == 0xFF) {
            out += static_cast<char>(lead); // 0xFF announces no length: copied as it is
            ++i;
            continue;
        }
        int follow = 0;
        for (int bit = 6; bit >= 0 && (lead >> bit) & 1u; --bit)
            ++follow;
        if (size - i - 1 < follow) {
            out.append(text.data() + i, size - i);
            break;
        }
        const int payloadBits = 6 - follow; // bits below the first 0 bit
        std::uint32_t cp = lead & ((1u << payloadBits) - 1u);
        bool continuations = true;
        for (int k = 1; k <= follow; ++k) {
            const auto c = static_cast<std::uint8_t>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                continuations = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (!continuations) {
            out.append(text.data() + i, 1 + follow);
        } else if (cp < 256) {
            out += static_cast<char>(cp);
        } else if (cp < 512) {
            out += BaseLetter(cp);
        } else {
            out += '_';
        }
        i += 1 + follow;
    }
    return out;
}
