#include "sha1.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#define VERITOR_SHA_KERNEL 1
#endif

namespace Veritor {

namespace {

constexpr std::array<std::uint32_t, 5> Initial = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476,
                                                  0xC3D2E1F0};

std::uint32_t LoadBigEndian(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

/** The 80 rounds of FIPS 180-4 section 6.1.2 for each 64-byte block. */
void BlocksPortable(std::uint32_t *state, const std::uint8_t *data, std::size_t blocks)
{
    for (; blocks > 0; --blocks, data += 64) {
        std::uint32_t w[80];
        for (int t = 0; t < 16; ++t)
            w[t] = LoadBigEndian(data + 4 * t);
        for (int t = 16; t < 80; ++t)
            w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
        for (int t = 0; t < 80; ++t) {
            std::uint32_t f = 0;
            std::uint32_t k = 0;
            if (t < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (t < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (t < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const std::uint32_t temp = std::rotl(a, 5) + f + e + k + w[t];
            e = d;
            d = c;
            c = std::rotl(b, 30);
            b = a;
            a = temp;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
    }
}

#if defined(VERITOR_SHA_KERNEL)

#define VERITOR_SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))

/**
 * Four rounds of group G (0..19) on the SHA extensions, A..D in one register (A in the highest
 * lane), E carried in the highest lane of the message words. The message schedule runs in a
 * ring of four registers of four words each: W(G) for G >= 4 is made from W(G - 4) .. W(G - 1)
 * as FIPS 180-4 makes each word from the sixteen before it. `before` is A..D before the group
 * ahead, whose A gives this group's E; the round function changes every fifth group.
 */
template <int G>
inline __attribute__((always_inline)) VERITOR_SHA_TARGET void Group(__m128i (&w)[4], __m128i &abcd,
                                                                    __m128i &e, __m128i &before)
{
    if constexpr (G >= 4)
        w[G % 4] = _mm_sha1msg2_epu32(
            _mm_xor_si128(_mm_sha1msg1_epu32(w[G % 4], w[(G + 1) % 4]), w[(G + 2) % 4]),
            w[(G + 3) % 4]);
    if constexpr (G >= 1)
        e = _mm_sha1nexte_epu32(before, w[G % 4]);
    before = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e, G / 5);
}

template <int... G>
inline __attribute__((always_inline)) VERITOR_SHA_TARGET void
Rounds(__m128i (&w)[4], __m128i &abcd, __m128i &e, __m128i &before,
       std::integer_sequence<int, G...>)
{
    (Group<G>(w, abcd, e, before), ...);
}

/** The block function on the SHA extensions. */
VERITOR_SHA_TARGET void BlocksNi(std::uint32_t *state, const std::uint8_t *data, std::size_t blocks)
{
    // Big-endian words, the first one in the highest lane.
    const __m128i order = _mm_set_epi64x(0x0001020304050607LL, 0x08090A0B0C0D0E0FLL);
    __m128i abcd =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(state)), 0x1B);
    __m128i e0 = _mm_set_epi32(int(state[4]), 0, 0, 0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abcdBefore = abcd;
        const __m128i eBefore = e0;
        __m128i w[4];
        for (int i = 0; i < 4; ++i)
            w[i] = _mm_shuffle_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + 16 * i)), order);
        __m128i e = _mm_add_epi32(e0, w[0]);
        __m128i before = abcd;
        Rounds(w, abcd, e, before, std::make_integer_sequence<int, 20>());
        e0 = _mm_sha1nexte_epu32(before, eBefore);
        abcd = _mm_add_epi32(abcd, abcdBefore);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = std::uint32_t(_mm_extract_epi32(e0, 3));
}

bool NiAvailable()
{
    // Leaf 7 EBX bit 29: SHA; leaf 1 ECX bits 9 and 19: SSSE3 and SSE4.1.
    static const bool available = [] {
        unsigned int a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c >> 9 & 1) || !(c >> 19 & 1))
            return false;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
            return false;
        return (b >> 29 & 1) != 0;
    }();
    return available;
}

#else

bool NiAvailable()
{
    return false;
}

#endif

} // namespace

bool TSha1::FastKernelAvailable()
{
    return NiAvailable();
}

TSha1::TSha1(TKernel kernel) : m_state(Initial), m_fast(kernel == TKernel::Fastest && NiAvailable())
{
}

void TSha1::Blocks(const std::uint8_t *data, std::size_t blocks)
{
#if defined(VERITOR_SHA_KERNEL)
    if (m_fast) {
        BlocksNi(m_state.data(), data, blocks);
        return;
    }
#endif
    BlocksPortable(m_state.data(), data, blocks);
}

void TSha1::Update(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return;
    m_length += size;
    if (m_buffered > 0) {
        const std::size_t n = std::min(size, m_buffer.size() - m_buffered);
        std::memcpy(m_buffer.data() + m_buffered, data, n);
        m_buffered += n;
        data += n;
        size -= n;
        if (m_buffered < m_buffer.size())
            return;
        Blocks(m_buffer.data(), 1);
        m_buffered = 0;
    }
    const std::size_t whole = size / 64;
    if (whole > 0)
        Blocks(data, whole);
    data += whole * 64;
    size -= whole * 64;
    if (size > 0)
        std::memcpy(m_buffer.data(), data, size);
    m_buffered = size;
}

void TSha1::Final(std::uint8_t *digest)
{
    // 1, zeros up to 56 bytes of the last block, then the length in bits, big-endian.
    const std::uint64_t bits = m_length * 8;
    m_buffer[m_buffered++] = 0x80;
    if (m_buffered > 56) {
        std::memset(m_buffer.data() + m_buffered, 0, m_buffer.size() - m_buffered);
        Blocks(m_buffer.data(), 1);
        m_buffered = 0;
    }
    std::memset(m_buffer.data() + m_buffered, 0, 56 - m_buffered);
    for (int i = 0; i < 8; ++i)
        m_buffer[std::size_t(56 + i)] = std::uint8_t(bits >> (56 - 8 * i));
    Blocks(m_buffer.data(), 1);
    m_buffered = 0;
    for (std::size_t i = 0; i < m_state.size(); ++i) {
        digest[4 * i] = std::uint8_t(m_state[i] >> 24);
        digest[4 * i + 1] = std::uint8_t(m_state[i] >> 16);
        digest[4 * i + 2] = std::uint8_t(m_state[i] >> 8);
        digest[4 * i + 3] = std::uint8_t(m_state[i]);
    }
}

void TSha1::Digest(const std::uint8_t *data, std::size_t size, std::uint8_t *digest, TKernel kernel)
{
    TSha1 sha(kernel);
    if (size > 0)
        sha.Update(data, size);
    sha.Final(digest);
}

} // namespace Veritor
