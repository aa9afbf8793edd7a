#include "montgomery.h"

#include "montgomery_adx.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace Veritor {

namespace {

using TWord = TMontgomery::TWord;
using TDouble = unsigned __int128;

// Number of words: a constant for the common key size, so that the loops unroll, or a count.
template <std::size_t K> using TFixed = std::integral_constant<std::size_t, K>;

// 16 words on the MULX/ADCX/ADOX kernels, for processors that have them.
struct TAdx16 : TFixed<16>
{
};

/** Little-endian words of a big-endian number; false when it needs more than `words.size()`. */
bool LoadWords(std::span<const std::uint8_t> bytes, std::span<TWord> words)
{
    std::fill(words.begin(), words.end(), 0);
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    // Whole words straight from the bytes, the rest byte by byte.
    for (; i + 8 <= size && i / 8 < words.size(); i += 8) {
        TWord word = 0;
        std::memcpy(&word, bytes.data() + size - i - 8, 8);
        words[i / 8] = std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
    }
    for (; i < size; ++i) {
        const std::uint8_t b = bytes[size - 1 - i];
        if (i / 8 >= words.size()) {
            if (b != 0)
                return false;
            continue;
        }
        words[i / 8] |= TWord(b) << (i % 8 * 8);
    }
    return true;
}

/** a >= b over n words. */
template <class N> bool NotBelow(const TWord *a, const TWord *b, N n)
{
    for (std::size_t i = n; i-- > 0;) {
        if (a[i] != b[i])
            return a[i] > b[i];
    }
    return true;
}

/** a -= b over n words; the borrow. */
template <class N> TWord Subtract(TWord *a, const TWord *b, N n)
{
    TWord borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TDouble d = TDouble(a[i]) - b[i] - borrow;
        a[i] = TWord(d);
        borrow = TWord(d >> 64) & 1;
    }
    return borrow;
}

/** (c2, c1, c0) += a * b. */
inline __attribute__((always_inline)) void MultiplyAdd(TWord &c0, TWord &c1, TWord &c2, TWord a,
                                                       TWord b)
{
    const TDouble p = TDouble(a) * b;
#if defined(__x86_64__)
    unsigned long long s0 = 0, s1 = 0, s2 = 0;
    unsigned char carry = _addcarry_u64(0, c0, TWord(p), &s0);
    carry = _addcarry_u64(carry, c1, TWord(p >> 64), &s1);
    _addcarry_u64(carry, c2, 0, &s2);
    c0 = s0;
    c1 = s1;
    c2 = s2;
#else
    const TDouble s = (TDouble(c1) << 64 | c0) + p;
    c2 += s < p;
    c0 = TWord(s);
    c1 = TWord(s >> 64);
#endif
}

/** (c2, c1, c0) += (d2, d1, d0). */
inline __attribute__((always_inline)) void AddWords(TWord &c0, TWord &c1, TWord &c2, TWord d0,
                                                    TWord d1, TWord d2)
{
#if defined(__x86_64__)
    unsigned long long s0 = 0, s1 = 0, s2 = 0;
    unsigned char carry = _addcarry_u64(0, c0, d0, &s0);
    carry = _addcarry_u64(carry, c1, d1, &s1);
    _addcarry_u64(carry, c2, d2, &s2);
    c0 = s0;
    c1 = s1;
    c2 = s2;
#else
    const TDouble low = (TDouble(c1) << 64 | c0) + (TDouble(d1) << 64 | d0);
    c2 += d2 + (low < (TDouble(d1) << 64 | d0));
    c0 = TWord(low);
    c1 = TWord(low >> 64);
#endif
}

/**
 * The same product for a word count known when compiling, every column written out: column i
 * adds a[j] * b[i - j] and q[j] * n[i - j] for the j that exist.
 */
template <std::size_t N>
void MontMulFixed(TWord *r, const TWord *a, const TWord *b, const TWord *m, TWord m0, TWord *q)
{
    TWord c0 = 0, c1 = 0, c2 = 0;
    auto column = [&]<std::size_t I, std::size_t... J>(std::integral_constant<std::size_t, I>,
                                                       std::index_sequence<J...>)
        __attribute__((always_inline))
    {
        // Two sums, a * b and q * n, so that their carries run side by side.
        TWord d0 = 0, d1 = 0, d2 = 0;
        (
            [&]() __attribute__((always_inline)) {
                if constexpr (J <= I && I - J < N) {
                    MultiplyAdd(c0, c1, c2, a[J], b[I - J]);
                    if constexpr (J < I)
                        MultiplyAdd(d0, d1, d2, q[J], m[I - J]);
                }
            }(),
            ...);
        AddWords(c0, c1, c2, d0, d1, d2);
        if constexpr (I < N) {
            q[I] = c0 * m0;
            MultiplyAdd(c0, c1, c2, q[I], m[0]); // the low word becomes 0
        } else {
            r[I - N] = c0;
        }
        c0 = c1;
        c1 = c2;
        c2 = 0;
    };
    [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline))
    {
        (column(std::integral_constant<std::size_t, I>(), std::make_index_sequence<N>()), ...);
    }
    (std::make_index_sequence<2 * N - 1>());
    r[N - 1] = c0;
    if (c1 != 0 || NotBelow(r, m, TFixed<N>()))
        Subtract(r, m, TFixed<N>());
}

/**
 * r = a * a / R mod n for a word count known when compiling: as MontMulFixed, but each column
 * takes the products a[j] * a[i - j] with j < i - j once and doubles their sum.
 */
template <std::size_t N>
void MontSquareFixed(TWord *r, const TWord *a, const TWord *m, TWord m0, TWord *q)
{
    TWord c0 = 0, c1 = 0, c2 = 0;
    auto column = [&]<std::size_t I, std::size_t... J>(std::integral_constant<std::size_t, I>,
                                                       std::index_sequence<J...>)
        __attribute__((always_inline))
    {
        // Three sums side by side: the pairs (doubled after), the square and q * n.
        TWord d0 = 0, d1 = 0, d2 = 0, e0 = 0, e1 = 0, e2 = 0;
        (
            [&]() __attribute__((always_inline)) {
                if constexpr (J < I - J && I - J < N)
                    MultiplyAdd(d0, d1, d2, a[J], a[I - J]);
                if constexpr (J < I && I - J < N)
                    MultiplyAdd(e0, e1, e2, q[J], m[I - J]);
            }(),
            ...);
        if constexpr (I >= 1) {
            d2 = d2 << 1 | d1 >> 63;
            d1 = d1 << 1 | d0 >> 63;
            d0 <<= 1;
            AddWords(c0, c1, c2, d0, d1, d2);
        }
        if constexpr (I % 2 == 0 && I / 2 < N)
            MultiplyAdd(c0, c1, c2, a[I / 2], a[I / 2]);
        AddWords(c0, c1, c2, e0, e1, e2);
        if constexpr (I < N) {
            q[I] = c0 * m0;
            MultiplyAdd(c0, c1, c2, q[I], m[0]); // the low word becomes 0
        } else {
            r[I - N] = c0;
        }
        c0 = c1;
        c1 = c2;
        c2 = 0;
    };
    [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline))
    {
        (column(std::integral_constant<std::size_t, I>(), std::make_index_sequence<N>()), ...);
    }
    (std::make_index_sequence<2 * N - 1>());
    r[N - 1] = c0;
    if (c1 != 0 || NotBelow(r, m, TFixed<N>()))
        Subtract(r, m, TFixed<N>());
}

/**
 * r = a * b / R mod n (a, b < n; r may be a or b) by finely integrated product scanning: each
 * column of a * b + q * n is summed in three words, q's word chosen so that the column's low
 * word is 0. q is a workspace of n words.
 */
template <class N>
void MontMul(TWord *r, const TWord *a, const TWord *b, const TWord *m, TWord m0, TWord *q, N n)
{
    if constexpr (std::is_same_v<N, TAdx16>) {
        (void)q;
        Adx::MontMul16(r, a, b, m, m0);
        return;
    } else if constexpr (!std::is_same_v<N, std::size_t>) {
        MontMulFixed<N::value>(r, a, b, m, m0, q);
        return;
    }
    TWord c0 = 0, c1 = 0, c2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            MultiplyAdd(c0, c1, c2, a[j], b[i - j]);
            MultiplyAdd(c0, c1, c2, q[j], m[i - j]);
        }
        MultiplyAdd(c0, c1, c2, a[i], b[0]);
        q[i] = c0 * m0;
        MultiplyAdd(c0, c1, c2, q[i], m[0]); // the low word becomes 0
        c0 = c1;
        c1 = c2;
        c2 = 0;
    }
    // The upper columns give the result's words; a word of r is written only after the last
    // column that reads the same word of a and b.
    for (std::size_t i = n; i < 2 * n - 1; ++i) {
        for (std::size_t j = i - n + 1; j < n; ++j) {
            MultiplyAdd(c0, c1, c2, a[j], b[i - j]);
            MultiplyAdd(c0, c1, c2, q[j], m[i - j]);
        }
        r[i - n] = c0;
        c0 = c1;
        c1 = c2;
        c2 = 0;
    }
    r[n - 1] = c0;
    // The result is below 2n: one subtraction at most.
    if (c1 != 0 || NotBelow(r, m, n))
        Subtract(r, m, n);
}

/**
 * y = x^e mod n, all in words of n; w is a workspace of 3n words. With `belowR` (the fast
 * kernel, n of 1024 bits: R < 2n) the squares bring their results below R only, and one
 * subtraction before each product brings y below n again.
 */
template <class N>
void PowerWords(TWord *y, const TWord *x, std::span<const std::uint8_t> e, const TWord *m,
                const TWord *r2, TWord m0, TWord *w, N n, bool belowR = false)
{
    const auto belowN = [&] {
        if (belowR && NotBelow(y, m, n))
            Subtract(y, m, n);
    };
    TWord *const xm = w;
    TWord *const one = w + n;
    TWord *const t = w + 2 * n;
    MontMul(xm, x, r2, m, m0, t, n);
    // The highest set bit of e starts the running value at x (in Montgomery form).
    std::size_t first = 0;
    while (e[first] == 0)
        ++first;
    int top = 7;
    while (!(e[first] >> top & 1))
        --top;
    std::copy(xm, xm + n, y);
    for (std::size_t i = first; i < e.size(); ++i) {
        for (int bit = (i == first ? top - 1 : 7); bit >= 0; --bit) {
            if constexpr (std::is_same_v<N, std::size_t>)
                MontMul(y, y, y, m, m0, t, n);
            else if constexpr (std::is_same_v<N, TAdx16>)
                belowR ? Adx::MontSquare16BelowR(y, y, m, m0) : Adx::MontSquare16(y, y, m, m0);
            else
                MontSquareFixed<N::value>(y, y, m, m0, t);
            if (e[i] >> bit & 1) {
                belowN();
                // The last multiplication takes x as it is: x * yR / R leaves Montgomery form
                // by itself, and no reduction is left to do.
                if (i + 1 == e.size() && bit == 0) {
                    MontMul(y, y, x, m, m0, t, n);
                    return;
                }
                MontMul(y, y, xm, m, m0, t, n);
            }
        }
    }
    // An even exponent (no sane key has one) ends on a square: out of Montgomery form by a
    // multiplication with 1.
    belowN();
    std::fill(one, one + n, 0);
    one[0] = 1;
    MontMul(y, y, one, m, m0, t, n);
}

} // namespace

bool TMontgomery::FastKernelAvailable()
{
    return Adx::Available();
}

TMontgomery::TMontgomery(std::span<const std::uint8_t> modulus, TKernel kernel)
    : m_fast(kernel == TKernel::Fastest && Adx::Available())
{
    m_n.resize((modulus.size() + 7) / 8);
    LoadWords(modulus, m_n);
    while (m_n.size() > 1 && m_n.back() == 0)
        m_n.pop_back();
    // n0 = -n^-1 mod 2^64 by Newton's steps: n * n = 1 mod 8, and each step doubles the bits.
    TWord inverse = m_n[0];
    for (int step = 0; step < 5; ++step)
        inverse *= 2 - m_n[0] * inverse;
    m_n0 = TWord(0) - inverse;
    // R^2 mod n, R = 2^(64 n) (n words): R mod n by doubling the highest power of 2 below the
    // modulus, then y = 2^a R mod n is worked up to a = 64 n over the bits of 64 n: a Montgomery
    // square doubles a, a doubling adds 1.
    const std::size_t n = m_n.size();
    std::vector<TWord> y(n, 0);
    std::vector<TWord> q(n, 0);
    const std::size_t top = 64 * (n - 1) + std::size_t(63 - std::countl_zero(m_n.back()));
    y[top / 64] = TWord(1) << (top % 64);
    const auto twice = [&] {
        // y < n, so 2y < 2n: one subtraction at most; a carry out of the top word is taken by it.
        const TWord carry = y[n - 1] >> 63;
        for (std::size_t i = n; i-- > 1;)
            y[i] = y[i] << 1 | y[i - 1] >> 63;
        y[0] <<= 1;
        if (carry != 0 || NotBelow(y.data(), m_n.data(), n))
            Subtract(y.data(), m_n.data(), n);
    };
    for (std::size_t bit = top; bit < 64 * n; ++bit)
        twice();
    const std::size_t a = 64 * n;
    // The squares run on the kernel the powers use: a new key (every card and unit brings its
    // own) costs a dozen of them.
    const auto square = [&] {
        if (n == 16 && m_fast)
            Adx::MontSquare16(y.data(), y.data(), m_n.data(), m_n0);
        else if (n == 16)
            MontSquareFixed<16>(y.data(), y.data(), m_n.data(), m_n0, q.data());
        else
            MontMul(y.data(), y.data(), y.data(), m_n.data(), m_n0, q.data(), n);
    };
    for (int bit = 63 - std::countl_zero(TWord(a)); bit >= 0; --bit) {
        square();
        if (a >> bit & 1)
            twice();
    }
    m_r2 = std::move(y);
}

bool TMontgomery::Power(std::span<const std::uint8_t> x, std::span<const std::uint8_t> e,
                        std::span<std::uint8_t> out) const
{
    const std::size_t n = m_n.size();
    // Numbers of up to 4096 bits on the stack, larger ones on the heap.
    constexpr std::size_t StackWords = 64;
    std::array<TWord, 5 * StackWords + 2> stack;
    std::vector<TWord> heap;
    TWord *words = stack.data();
    if (n > StackWords) {
        heap.resize(5 * n + 2);
        words = heap.data();
    }
    TWord *const xw = words;
    TWord *const y = words + n;
    TWord *const w = words + 2 * n;
    if (!LoadWords(x, {xw, n}) || NotBelow(xw, m_n.data(), n))
        return false;
    if (n == 16 && m_fast)
        PowerWords(y, xw, e, m_n.data(), m_r2.data(), m_n0, w, TAdx16(), m_n[15] >> 63 != 0);
    else if (n == 16)
        PowerWords(y, xw, e, m_n.data(), m_r2.data(), m_n0, w, TFixed<16>());
    else
        PowerWords(y, xw, e, m_n.data(), m_r2.data(), m_n0, w, n);
    const std::size_t size = out.size();
    for (std::size_t i = 0; i < size; ++i)
        out[size - 1 - i] = i / 8 < n ? std::uint8_t(y[i / 8] >> (i % 8 * 8)) : 0;
    return true;
}

} // namespace Veritor
