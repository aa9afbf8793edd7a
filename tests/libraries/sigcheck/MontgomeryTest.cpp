// The modular power of the module's public-key operation, on both of its kernels (the fast one
// for 1024-bit moduli where the processor has it, and the portable loops), against Crypto++'s
// general modular power.
#include "montgomery.h"

#include "TestSupport.h"

#include <QFile>
#include <QList>

#include <cryptopp/integer.h>
#include <cryptopp/nbtheory.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using CryptoPP::Integer;
using TBytes = std::vector<std::uint8_t>;
using Veritor::TMontgomery;

TBytes Encoded(const Integer &value, std::size_t size)
{
    TBytes out(size);
    value.Encode(out.data(), out.size());
    return out;
}

Integer Decoded(const TBytes &bytes)
{
    return Integer(bytes.data(), bytes.size());
}

/** `bytes` random bytes as a number. */
Integer Random(std::mt19937_64 &random, std::size_t bytes)
{
    TBytes b(bytes);
    for (auto &x : b)
        x = std::uint8_t(random());
    return Decoded(b);
}

/** An odd 1024-bit-word modulus: `top` as its highest 64-bit word, the rest random. */
Integer WithTopWord(std::mt19937_64 &random, std::uint64_t top)
{
    return Integer(Integer::POSITIVE, top) * Integer::Power2(960) + (Random(random, 120) | 1);
}

/** x^e mod n through both kernels, each compared with Crypto++. */
void ExpectPower(const TMontgomery &fast, const TMontgomery &portable, const Integer &x,
                 const Integer &e, const Integer &n, std::size_t size)
{
    const TBytes expected = Encoded(a_exp_b_mod_c(x, e, n), size);
    const TBytes base = Encoded(x, size);
    const TBytes exponent = Encoded(e, e.MinEncodedSize());
    TBytes byFast(size, 0x5A), byPortable(size, 0xA5);
    ASSERT_TRUE(fast.Power(base, exponent, byFast));
    ASSERT_TRUE(portable.Power(base, exponent, byPortable));
    EXPECT_EQ(byFast, expected) << "x = " << std::hex << x << ", e = " << e;
    EXPECT_EQ(byPortable, expected) << "x = " << std::hex << x << ", e = " << e;
}

TEST(Montgomery, ThisProcessorGetsTheFastKernelWhenItHasMulxAndAdx)
{
#if defined(__x86_64__)
    // The kernel's own answer against the flags the system reports for the processor.
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    ASSERT_TRUE(cpuinfo.open(QIODevice::ReadOnly));
    const QByteArray text = cpuinfo.readAll();
    const qsizetype at = text.indexOf("\nflags");
    ASSERT_GE(at, 0);
    const QList<QByteArray> flags =
        text.mid(at + 1, text.indexOf('\n', at + 1) - at - 1).split(' ');
    EXPECT_EQ(TMontgomery::FastKernelAvailable(), flags.contains("bmi2") && flags.contains("adx"));
#else
    EXPECT_FALSE(TMontgomery::FastKernelAvailable());
#endif
}

TEST(Montgomery, BothKernelsGiveTheModularPowerForEdgeModuliBasesAndExponents)
{
    std::mt19937_64 random(0x4D6F6E74);
    const Integer two1024 = Integer::Power2(1024);
    const Integer two64 = Integer::Power2(64);
    const struct
    {
        const char *why;
        Integer n;
    } moduli[] = {
        {"random, top bit set", WithTopWord(random, random() | 1ULL << 63)},
        // Squares in a row are only brought below R = 2^1024; with n just above 2^1023 half of
        // them lie between n and R, and those of numbers near R carry out of the top word.
        {"top bit and low words only", Integer::Power2(1023) + (Random(random, 100) | 1)},
        {"top word all ones", WithTopWord(random, ~0ULL)},
        {"top words all ones", two1024 - Random(random, 64) * 2 - 1},
        {"2^1024 - 1", two1024 - 1},
        {"top word 1", WithTopWord(random, 1)},
        {"top word 1, lowest word 1", Integer::Power2(960) + 1},
        {"small top word", WithTopWord(random, 0x1F)},
        {"top word of 32 bits", WithTopWord(random, 0x80000001ULL)},
        {"lowest word 2^64 - 1",
         WithTopWord(random, random() | 1ULL << 63) / two64 * two64 + two64 - 1},
        {"random, no top bit", WithTopWord(random, random() >> 1)},
    };
    for (const auto &m : moduli) {
        SCOPED_TRACE(m.why);
        ASSERT_TRUE(m.n.IsOdd());
        ASSERT_LE(m.n.BitCount(), 1024u);
        ASSERT_GT(m.n.BitCount(), 960u);
        const TBytes modulus = Encoded(m.n, 128);
        const TMontgomery fast(modulus);
        const TMontgomery portable(modulus, TMontgomery::TKernel::Portable);
        std::vector<Integer> bases = {0, 1, 2, m.n - 1, m.n - 2, m.n / 2, two1024.Modulo(m.n)};
        for (int i = 0; i < 24; ++i)
            bases.push_back(Random(random, 128) % m.n);
        const Integer exponents[] = {
            65537, 3, 1, 2, Random(random, 8) | 1, Random(random, 128) | 1};
        for (const auto &e : exponents) {
            for (const auto &x : bases)
                ExpectPower(fast, portable, x, e, m.n, 128);
        }
        // A base not below the modulus is refused and the output left alone.
        for (const Integer &x : {m.n, m.n + 1, two1024 - 1}) {
            if (x >= two1024)
                continue;
            TBytes out(128, 0x77);
            const TBytes e = {0x01, 0x00, 0x01};
            EXPECT_FALSE(fast.Power(Encoded(x, 128), e, out));
            EXPECT_FALSE(portable.Power(Encoded(x, 128), e, out));
            EXPECT_EQ(out, TBytes(128, 0x77));
        }
    }
}

TEST(Montgomery, BothKernelsAgreeOnManyRandomModuli)
{
    std::mt19937_64 random(20261220);
    for (int k = 0; k < 200; ++k) {
        const Integer n = Random(random, 128) | 1;
        if (n.BitCount() <= 960)
            continue;
        SCOPED_TRACE(k);
        const TBytes modulus = Encoded(n, 128);
        const TMontgomery fast(modulus);
        const TMontgomery portable(modulus, TMontgomery::TKernel::Portable);
        for (int i = 0; i < 4; ++i)
            ExpectPower(fast, portable, Random(random, 128) % n, 65537, n, 128);
        ExpectPower(fast, portable, Random(random, 128) % n, Random(random, 16) | 1, n, 128);
    }
}

TEST(Montgomery, OtherKeySizesKeepTheirResults)
{
    std::mt19937_64 random(1536);
    for (const std::size_t bytes : {8u, 64u, 120u, 127u, 129u, 192u, 256u, 512u, 520u}) {
        SCOPED_TRACE(bytes);
        const Integer n = Random(random, bytes) | 1 | Integer::Power2(8 * bytes - 1);
        const TBytes modulus = Encoded(n, bytes);
        const TMontgomery fast(modulus);
        const TMontgomery portable(modulus, TMontgomery::TKernel::Portable);
        for (const Integer &x : {Integer::Zero(), Integer::One(), n - 1, Random(random, bytes) % n})
            ExpectPower(fast, portable, x, 65537, n, bytes);
    }
}

TEST(Montgomery, RealRootKeyOpensRealCertificateSignaturesOnBothKernels)
{
    // The European root key's file: key identifier (8 bytes), modulus (128), exponent (8).
    const QByteArray key = TestSupport::ReadData(QStringLiteral("erca-root-gen1.bin"));
    ASSERT_EQ(key.size(), 144);
    const auto *k = reinterpret_cast<const std::uint8_t *>(key.constData());
    const TBytes modulus(k + 8, k + 136);
    const TBytes exponent(k + 136, k + 144);
    const TMontgomery fast(modulus);
    const TMontgomery portable(modulus, TMontgomery::TKernel::Portable);
    for (const char *name : {"msca-gen1-fi-37.bin", "msca-gen1-fi-38.bin"}) {
        SCOPED_TRACE(name);
        const QByteArray cert = TestSupport::ReadData(QLatin1String(name));
        ASSERT_EQ(cert.size(), 194);
        const auto *c = reinterpret_cast<const std::uint8_t *>(cert.constData());
        const TBytes signature(c, c + 128);
        TBytes byFast(128), byPortable(128);
        ASSERT_TRUE(fast.Power(signature, exponent, byFast));
        ASSERT_TRUE(portable.Power(signature, exponent, byPortable));
        EXPECT_EQ(
            byFast,
            Encoded(a_exp_b_mod_c(Decoded(signature), Decoded(exponent), Decoded(modulus)), 128));
        EXPECT_EQ(byPortable, byFast);
        // The recovered block has the signature scheme's frame: header 0x6A, trailer 0xBC.
        EXPECT_EQ(byFast.front(), 0x6A);
        EXPECT_EQ(byFast.back(), 0xBC);
    }
}

} // namespace
