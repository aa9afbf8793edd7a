/*
 * Computes SHA-1 digests. TSha1 wraps Nettle's running context for one message; Sha1Digests takes
 * a batch and, where CPUID reports the SHA instructions, hashes two messages in step, otherwise
 * sending each through TSha1. In the paired path two lanes draw from a list sorted by size and
 * advance by the number of whole blocks both still have. Compress does the block work for either
 * width, and a lane pads and finishes its own tail before it takes the next message.
 */
#include "sha1.h"

#include <nettle/sha1.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#define VERITOR_SHA_PAIR 1
#endif

namespace Veritor {

struct TSha1::State
{
    sha1_ctx context;
};

TSha1::TSha1() : m_state(std::make_unique<State>())
{
    sha1_init(&m_state->context);
}

// Defined here, where State is complete: unique_ptr cannot delete a type that the header only
// declares.
TSha1::~TSha1() = default;

void TSha1::Update(const std::uint8_t *data, std::size_t size)
{
    if (size > 0)
        sha1_update(&m_state->context, size, data);
}

void TSha1::Final(std::uint8_t *digest)
{
    sha1_digest(&m_state->context, Sha1Length, digest);
}

void TSha1::Digest(const std::uint8_t *data, std::size_t size, std::uint8_t *digest)
{
    TSha1 sha;
    sha.Update(data, size);
    sha.Final(digest);
}

namespace {

#if defined(VERITOR_SHA_PAIR)

// FIPS 180-4 section 5.3.1.
constexpr std::uint32_t InitialState[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476,
                                           0xC3D2E1F0};

// Lets these functions use the SHA instructions while the rest of the build keeps its baseline, so
// they may run only after Sha1PairAvailable has returned true.
#define VERITOR_SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))

/**
 * Four of the eighty rounds (I = 1..19) of L messages: the schedule's next four words from the
 * four before, the fifth variable from the state four rounds back, then the rounds.
 */
template <int L, int I>
VERITOR_SHA_TARGET inline __attribute__((always_inline)) void
FourRounds(__m128i (&abcd)[L], __m128i (&before)[L], __m128i (&w)[L][4])
{
    for (int l = 0; l < L; ++l) {
        if constexpr (I >= 4) {
            // w is a ring: slot I & 3 still holds the words of group I - 4 and is overwritten with
            // those of group I. For I = 4, slots 0 to 3 are read and slot 0 is replaced.
            const __m128i t = _mm_xor_si128(_mm_sha1msg1_epu32(w[l][I & 3], w[l][(I + 1) & 3]),
                                            w[l][(I + 2) & 3]);
            w[l][I & 3] = _mm_sha1msg2_epu32(t, w[l][(I + 3) & 3]);
        }
        // E is the A of four rounds earlier rotated left by 30, so before must be read here and
        // replaced only afterwards.
        const __m128i e = _mm_sha1nexte_epu32(before[l], w[l][I & 3]);
        before[l] = abcd[l];
        // I / 5 selects the function and constant for each twenty rounds: groups 1 to 4 use 0, as
        // group 0 did in Compress, 5 to 9 use 1, and 15 to 19 use 3.
        abcd[l] = _mm_sha1rnds4_epu32(abcd[l], e, I / 5);
    }
}

// The comma fold runs groups 1 to 19 strictly left to right, which the schedule ring depends on.
template <int L, int... I>
VERITOR_SHA_TARGET inline __attribute__((always_inline)) void
Rounds(__m128i (&abcd)[L], __m128i (&before)[L], __m128i (&w)[L][4],
       std::integer_sequence<int, I...>)
{
    (FourRounds<L, I + 1>(abcd, before, w), ...);
}

/**
 * `blocks` 64-byte blocks of L messages at once, each at data[l], into the states state[l]
 * (the five words of FIPS 180-4, A first).
 */
template <int L>
VERITOR_SHA_TARGET void Compress(std::array<std::uint32_t, 5> *const *state,
                                 const std::uint8_t *const *data, std::size_t blocks)
{
    // Each 16 bytes of a block as four big-endian words, the first in the highest lane.
    const __m128i order = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd[L], e0[L];
    for (int l = 0; l < L; ++l) {
        // 0x1B reverses the four words, which puts A in the highest lane as the SHA instructions
        // expect; E likewise sits in the top lane of e0.
        abcd[l] = _mm_shuffle_epi32(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(state[l]->data())), 0x1B);
        e0[l] = _mm_set_epi32(int((*state[l])[4]), 0, 0, 0);
    }
    for (std::size_t b = 0; b < blocks; ++b) {
        __m128i w[L][4], saved[L], before[L];
        for (int l = 0; l < L; ++l) {
            const std::uint8_t *p = data[l] + 64 * b;
            for (int j = 0; j < 4; ++j)
                w[l][j] = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * j)), order);
            saved[l] = abcd[l];
            before[l] = abcd[l];
            abcd[l] = _mm_sha1rnds4_epu32(abcd[l], _mm_add_epi32(e0[l], w[l][0]), 0);
        }
        Rounds<L>(abcd, before, w, std::make_integer_sequence<int, 19>());
        for (int l = 0; l < L; ++l) {
            // e0 has kept E from the start of the block, so this one step derives the new E and
            // adds the old one.
            e0[l] = _mm_sha1nexte_epu32(before[l], e0[l]);
            abcd[l] = _mm_add_epi32(abcd[l], saved[l]);
        }
    }
    for (int l = 0; l < L; ++l) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(state[l]->data()),
                         _mm_shuffle_epi32(abcd[l], 0x1B));
        (*state[l])[4] = std::uint32_t(_mm_extract_epi32(e0[l], 3));
    }
}

/** One message being hashed: its state and how many of its whole blocks are done. */
struct Lane
{
    const Sha1Message *message = nullptr;
    std::array<std::uint32_t, 5> state{};
    std::size_t done = 0;

    std::size_t wholeBlocks() const { return message->size / 64; }
    const std::uint8_t *next() const { return message->data + 64 * done; }

    void start(const Sha1Message *m)
    {
        message = m;
        std::copy(std::begin(InitialState), std::end(InitialState), state.begin());
        done = 0;
    }

    /** The last bytes with the padding of FIPS 180-4 section 5.1.1, and the digest. */
    void finish()
    {
        std::uint8_t tail[128] = {};
        const std::size_t rest = message->size % 64;
        if (rest > 0)
            std::memcpy(tail, next(), rest);
        tail[rest] = 0x80;
        // The 0x80 byte and the length need nine bytes: 55 left over fill one block exactly, 56
        // need a second.
        const std::size_t blocks = rest < 56 ? 1 : 2;
        const std::uint64_t bits = std::uint64_t(message->size) * 8;
        for (int i = 0; i < 8; ++i)
            tail[64 * blocks - 1 - i] = std::uint8_t(bits >> (8 * i));
        std::array<std::uint32_t, 5> *s = &state;
        const std::uint8_t *p = tail;
        Compress<1>(&s, &p, blocks);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j)
                message->digest[4 * i + j] = std::uint8_t(state[i] >> (24 - 8 * j));
        // A null message marks the lane as free, which refill and the paired loop test.
        message = nullptr;
    }
};

void DigestsSideBySide(std::span<const Sha1Message> messages)
{
    // The longest first: it runs beside all the others as long as they last.
    std::vector<const Sha1Message *> order;
    order.reserve(messages.size());
    for (const Sha1Message &m : messages)
        order.push_back(&m);
    std::stable_sort(order.begin(), order.end(),
                     [](const Sha1Message *a, const Sha1Message *b) { return a->size > b->size; });
    Lane lanes[2];
    std::size_t taken = 0;
    // Messages under 64 bytes have no whole block to pair and are finished here at once, so a lane
    // is left either empty or with at least one block to do.
    const auto refill = [&](Lane &lane) {
        while (!lane.message && taken < order.size()) {
            lane.start(order[taken++]);
            if (lane.wholeBlocks() == 0)
                lane.finish();
        }
    };
    refill(lanes[0]);
    refill(lanes[1]);
    // With messages of 10, 3 and 2 blocks, the first runs 3 blocks beside the second and 2 beside
    // the third, then its last 5 alone below.
    while (lanes[0].message && lanes[1].message) {
        const std::size_t n = std::min(lanes[0].wholeBlocks() - lanes[0].done,
                                       lanes[1].wholeBlocks() - lanes[1].done);
        std::array<std::uint32_t, 5> *states[2] = {&lanes[0].state, &lanes[1].state};
        const std::uint8_t *data[2] = {lanes[0].next(), lanes[1].next()};
        Compress<2>(states, data, n);
        for (Lane &lane : lanes) {
            lane.done += n;
            if (lane.done == lane.wholeBlocks()) {
                lane.finish();
                refill(lane);
            }
        }
    }
    for (Lane &lane : lanes) {
        if (!lane.message)
            continue;
        std::array<std::uint32_t, 5> *s = &lane.state;
        const std::uint8_t *p = lane.next();
        Compress<1>(&s, &p, lane.wholeBlocks() - lane.done);
        lane.done = lane.wholeBlocks();
        lane.finish();
    }
}

#endif

} // namespace

bool Sha1PairAvailable()
{
#if defined(VERITOR_SHA_PAIR)
    // Leaf 7 EBX bit 29: SHA; leaf 1 ECX bits 9 and 19: SSSE3, SSE4.1.
    static const bool available = [] {
        unsigned int a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c >> 9 & 1) || !(c >> 19 & 1))
            return false;
        return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b >> 29 & 1) != 0;
    }();
    return available;
#else
    return false;
#endif
}

void Sha1Digests(std::span<const Sha1Message> messages)
{
#if defined(VERITOR_SHA_PAIR)
    if (Sha1PairAvailable()) {
        DigestsSideBySide(messages);
        return;
    }
#endif
    for (const Sha1Message &m : messages)
        TSha1::Digest(m.size > 0 ? m.data : nullptr, m.size, m.digest);
}

} // namespace Veritor
