#include "montgomery_adx.h"

#include <cstddef>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <x86intrin.h>
#define VERITOR_ADX_KERNELS 1
#endif

namespace Veritor::Adx {

#if defined(VERITOR_ADX_KERNELS)

namespace {

constexpr std::size_t Words = 16;

/** What a row finds in its words of t. */
enum class TRow {
    Add,   // t[0..L] hold a sum: the row adds to them, with a carry in and out at the top
    Fresh, // t[0..L) hold a sum, t[L] not yet: the top is written, no carry
    First, // none yet: all L + 1 words are written
};

/**
 * t[0..L) += u * v[0..L) and t[L] += the row's high word and `carry`; the carry out of t[L]
 * (0, 1 or 2) is returned. The low halves of the products run on the CF chain (ADCX), the high
 * halves on the OF chain (ADOX), so that neither waits for the other. The row is one block of
 * assembly because the flags must live from the first word to the last. With Out 0 or 1, the
 * new t[Out] is also given in `word`, from its register: the multiplier of the next reduction
 * row comes from it without a round trip through memory.
 */
template <std::size_t L, TRow Kind = TRow::Add, int Out = -1>
inline __attribute__((always_inline)) TWord MulAddRow(TWord *t, const TWord *v, TWord u,
                                                      TWord carry = 0, TWord *word = nullptr)
{
    static_assert(L >= 1 && L <= Words);
    TWord lo, hiA, hiB, out;
    constexpr int first = Kind == TRow::First ? 1 : 0;
    constexpr int fresh = Kind == TRow::Add ? 0 : 1;
    // Two words a step, the high words alternating between two registers; an odd length ends
    // with one more step. .Lvo walks the words of t and v.
    asm volatile("xor %k[hb], %k[hb]\n\t" // hiB = 0, CF = OF = 0
                 ".set .Lvo, 0\n\t"
                 ".rept %c[pairs]\n\t"
                 "mulx .Lvo(%[v]), %[lo], %[ha]\n\t"
                 ".if %c[first] == 0\n\t"
                 "adcx .Lvo(%[t]), %[lo]\n\t"
                 ".endif\n\t"
                 "adox %[hb], %[lo]\n\t"
                 "mov %[lo], .Lvo(%[t])\n\t"
                 ".if .Lvo == 0 && %c[out] == 0\n\t"
                 "mov %[lo], %[w]\n\t"
                 ".endif\n\t"
                 "mulx .Lvo+8(%[v]), %[lo], %[hb]\n\t"
                 ".if %c[first] == 0\n\t"
                 "adcx .Lvo+8(%[t]), %[lo]\n\t"
                 ".endif\n\t"
                 "adox %[ha], %[lo]\n\t"
                 "mov %[lo], .Lvo+8(%[t])\n\t"
                 ".if .Lvo == 0 && %c[out] == 1\n\t"
                 "mov %[lo], %[w]\n\t"
                 ".endif\n\t"
                 ".set .Lvo, .Lvo+16\n\t"
                 ".endr\n\t"
                 ".if %c[odd]\n\t"
                 "mulx .Lvo(%[v]), %[lo], %[ha]\n\t"
                 ".if %c[first] == 0\n\t"
                 "adcx .Lvo(%[t]), %[lo]\n\t"
                 ".endif\n\t"
                 "adox %[hb], %[lo]\n\t"
                 "mov %[lo], .Lvo(%[t])\n\t"
                 "mov %[ha], %[hb]\n\t"
                 ".set .Lvo, .Lvo+8\n\t"
                 ".endif\n\t"
                 ".if %c[fresh]\n\t"
                 // The top word is new: the last high word and both carries. No carry leaves
                 // it: t[0..L) + u * v[0..L) is below 2^(64 (L + 1)).
                 "mov $0, %[ha]\n\t"
                 "adcx %[ha], %[hb]\n\t"
                 "adox %[ha], %[hb]\n\t"
                 "mov %[hb], .Lvo(%[t])\n\t"
                 ".else\n\t"
                 // The top word: the last high word with CF, the carry in with OF.
                 "mov .Lvo(%[t]), %[lo]\n\t"
                 "adcx %[hb], %[lo]\n\t"
                 "adox %[c], %[lo]\n\t"
                 "mov %[lo], .Lvo(%[t])\n\t"
                 "mov $0, %[c]\n\t"
                 "mov $0, %[hb]\n\t"
                 "adcx %[hb], %[c]\n\t"
                 "adox %[hb], %[c]\n\t"
                 ".endif\n\t"
                 : [c] "+r"(carry), [lo] "=&r"(lo), [ha] "=&r"(hiA), [hb] "=&r"(hiB), [w] "=&r"(out)
                 : [t] "r"(t), [v] "r"(v), "d"(u), [pairs] "i"(L / 2), [odd] "i"(L % 2),
                   [first] "i"(first), [fresh] "i"(fresh), [out] "i"(Out)
                 : "cc", "memory");
    if constexpr (Out >= 0)
        *word = out;
    return carry;
}

/** t[0..2*16) = 2 * t + the squares a[i]^2 at words 2i: CF doubles, OF adds the squares. */
inline __attribute__((always_inline)) void DoubleAddSquares(TWord *t, const TWord *a)
{
    TWord lo, hi, x;
    asm volatile("xor %k[x], %k[x]\n\t"
                 ".set .Lto, 0\n\t"
                 ".set .Lao, 0\n\t"
                 ".rept 16\n\t"
                 "mov .Lao(%[a]), %%rdx\n\t"
                 "mulx %%rdx, %[lo], %[hi]\n\t"
                 "mov .Lto(%[t]), %[x]\n\t"
                 "adcx %[x], %[x]\n\t"
                 "adox %[lo], %[x]\n\t"
                 "mov %[x], .Lto(%[t])\n\t"
                 "mov .Lto+8(%[t]), %[x]\n\t"
                 "adcx %[x], %[x]\n\t"
                 "adox %[hi], %[x]\n\t"
                 "mov %[x], .Lto+8(%[t])\n\t"
                 ".set .Lto, .Lto+16\n\t"
                 ".set .Lao, .Lao+8\n\t"
                 ".endr\n\t"
                 : [lo] "=&r"(lo), [hi] "=&r"(hi), [x] "=&r"(x)
                 : [t] "r"(t), [a] "r"(a)
                 : "rdx", "cc", "memory");
}

/**
 * r = (t + carry * R) mod n for 16 words t and t + carry * R < 2n: n is subtracted, and the
 * difference kept when the result was not below n (no borrow, or the carry took it). Selected
 * by a mask, not a branch.
 */
inline __attribute__((always_inline)) void Finish(TWord *r, const TWord *t, const TWord *n,
                                                  TWord carry)
{
    unsigned char borrow = 0;
    for (std::size_t i = 0; i < Words; ++i) {
        unsigned long long s = 0;
        borrow = _subborrow_u64(borrow, t[i], n[i], &s);
        r[i] = s;
    }
    const TWord keep = TWord(0) - TWord(carry == 0 && borrow != 0);
    for (std::size_t i = 0; i < Words; ++i)
        r[i] ^= (r[i] ^ t[i]) & keep;
}

/**
 * r = t + carry * R for 16 words t, t + carry * R < R + n: n is subtracted when the carry is set
 * (the difference is below R then), else t is taken as it is.
 */
inline __attribute__((always_inline)) void FinishBelowR(TWord *r, const TWord *t, const TWord *n,
                                                        TWord carry)
{
    if (carry == 0) {
        for (std::size_t i = 0; i < Words; ++i)
            r[i] = t[i];
        return;
    }
    unsigned char borrow = 0;
    for (std::size_t i = 0; i < Words; ++i) {
        unsigned long long s = 0;
        borrow = _subborrow_u64(borrow, t[i], n[i], &s);
        r[i] = s;
    }
}

/**
 * r = t / R mod n for t < n * R in 32 words (t is worked in): sixteen rows, each adding the
 * multiple of n that clears the lowest word still in, then one subtraction at most. With
 * `BelowR`, t < R * R is allowed and r is only brought below R.
 */
template <bool BelowR = false>
inline __attribute__((always_inline)) void Reduce(TWord *r, TWord *t, const TWord *n, TWord m0)
{
    TWord carry = 0;
    TWord low = t[0];
    [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline))
    {
        ((carry = MulAddRow<Words, TRow::Add, 1>(t + I, n, low * m0, carry, &low)), ...);
    }
    (std::make_index_sequence<Words>());
    if constexpr (BelowR)
        FinishBelowR(r, t + Words, n, carry);
    else
        Finish(r, t + Words, n, carry);
}

/** a * a in 32 words t: the products a[i] * a[j] with i < j once, then doubled, the squares added.
 */
inline __attribute__((always_inline)) void Square(TWord *t, const TWord *a)
{
    // Row i starts at word 2i + 1.
    t[0] = 0;
    t[2 * Words - 1] = 0;
    MulAddRow<Words - 1, TRow::First>(t + 1, a + 1, a[0]);
    [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline))
    {
        (MulAddRow<Words - 2 - I, TRow::Fresh>(t + 2 * I + 3, a + I + 2, a[I + 1]), ...);
    }
    (std::make_index_sequence<Words - 2>());
    DoubleAddSquares(t, a);
}

} // namespace

bool Available()
{
    // Structured extended features (leaf 7, subleaf 0): EBX bit 8 BMI2 (MULX), bit 19 ADX.
    static const bool available = [] {
        unsigned int a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
            return false;
        return (b >> 8 & 1) != 0 && (b >> 19 & 1) != 0;
    }();
    return available;
}

void MontMul16(TWord *r, const TWord *a, const TWord *b, const TWord *n, TWord m0)
{
    // Each row of a * b[i] followed by the row of n that clears word i: the reduction's chain
    // (a row's multiplier from the word the row before it left) runs beside the next products.
    TWord t[2 * Words]; // each word written by the first row that reaches it
    TWord carry = 0;
    TWord low = 0;
    MulAddRow<Words, TRow::First, 0>(t, a, b[0], 0, &low);
    carry = MulAddRow<Words>(t, n, low * m0, carry);
    [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline))
    {
        ((MulAddRow<Words, TRow::Fresh, 0>(t + 1 + I, a, b[1 + I], 0, &low),
          carry = MulAddRow<Words>(t + 1 + I, n, low * m0, carry)),
         ...);
    }
    (std::make_index_sequence<Words - 1>());
    Finish(r, t + Words, n, carry);
}

void MontSquare16(TWord *r, const TWord *a, const TWord *n, TWord m0)
{
    TWord t[2 * Words];
    Square(t, a);
    Reduce(r, t, n, m0);
}

void MontSquare16BelowR(TWord *r, const TWord *a, const TWord *n, TWord m0)
{
    TWord t[2 * Words];
    Square(t, a);
    Reduce<true>(r, t, n, m0);
}

#else

bool Available()
{
    return false;
}

// Never called where Available() is false.
void MontMul16(TWord *, const TWord *, const TWord *, const TWord *, TWord) {}
void MontSquare16(TWord *, const TWord *, const TWord *, TWord) {}
void MontSquare16BelowR(TWord *, const TWord *, const TWord *, TWord) {}

#endif

} // namespace Veritor::Adx
