// Time to verify the signatures of a real vehicle-unit download through the module: the whole
// file (34 signed blocks, each a full chain), one signature, and the parse of the file's bytes in
// memory with and without its signature checks; and the public-key power alone on each of its
// kernels.
#include "VeritorTestSupport.h"
#include "montgomery.h"
#include "montgomery_adx.h"
#include "un_DTCO.h"
#include "un_Signaturpruefung.h"

#include <QDir>
#include <QLibrary>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

using TVerify = std::int32_t (*)(const char *, const std::uint8_t *, const std::uint8_t *,
                                 const std::uint8_t *, const std::uint8_t *, std::uint32_t);

struct TSample
{
    QByteArray File;
    QByteArray Key;
    QByteArray Ms;
    QByteArray Vu;
    std::vector<VeritorTest::TVuBlock> Blocks;
    TVerify Verify = nullptr;
};

const TSample &Sample()
{
    static QLibrary library(QStringLiteral(VERITOR_MODULE_DIR "/VeritorVerifer"));
    static const TSample sample = [] {
        TSample s;
        const QDir dir(QStringLiteral(DROVANA_TEST_DATA_DIR));
        s.File = VeritorTest::ReadFile(dir.filePath(QStringLiteral("vu-gen1-a.ddd")));
        s.Key = VeritorTest::ReadFile(dir.filePath(QStringLiteral("erca-root-gen1.bin")))
                    .toHex()
                    .toUpper();
        s.Blocks = VeritorTest::VuBlocks(s.File, &s.Ms, &s.Vu);
        if (library.load())
            s.Verify = reinterpret_cast<TVerify>(library.resolve("verifiySignature"));
        return s;
    }();
    return sample;
}

const std::uint8_t *Bytes(const QByteArray &data, qsizetype at = 0)
{
    return reinterpret_cast<const std::uint8_t *>(data.constData() + at);
}

bool Ready(benchmark::State &state)
{
    if (!Sample().Verify || Sample().Blocks.empty()) {
        state.SkipWithError("module or sample file missing");
        return false;
    }
    return true;
}

void BM_VerifyAllSignaturesOfFile(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const TSample &s = Sample();
    for (auto _ : state) {
        int valid = 0;
        for (const auto &b : s.Blocks)
            valid +=
                s.Verify(s.Key.constData(), Bytes(s.Ms), Bytes(s.Vu), Bytes(s.File, b.Signatur),
                         Bytes(s.File, b.Daten), std::uint32_t(b.Length));
        if (valid != int(s.Blocks.size()))
            state.SkipWithError("a signature of the sample did not verify");
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(s.Blocks.size()));
    state.counters["signatures"] = double(s.Blocks.size());
}
BENCHMARK(BM_VerifyAllSignaturesOfFile)->Unit(benchmark::kMillisecond);

void BM_VerifyOneSignature(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const TSample &s = Sample();
    const auto &b = s.Blocks.front(); // the overview block
    for (auto _ : state)
        benchmark::DoNotOptimize(s.Verify(s.Key.constData(), Bytes(s.Ms), Bytes(s.Vu),
                                          Bytes(s.File, b.Signatur), Bytes(s.File, b.Daten),
                                          std::uint32_t(b.Length)));
}
BENCHMARK(BM_VerifyOneSignature)->Unit(benchmark::kMicrosecond);

// The parse of the file's bytes in memory with and without its signature checks; no lists.
void BM_LoadFromBytesNoLists(benchmark::State &state)
{
    if (!Ready(state))
        return;
    const bool pruefen = state.range(0) != 0;
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(),
                                                    QStringLiteral(VERITOR_MODULE_DIR)));
    dtco.SetSignaturPruefung(pruefen);
    for (auto _ : state) {
        if (!dtco.LoadFromBytes(Sample().File) || dtco.GetSignaturPruefergebnisAnzahl() != 0)
            state.SkipWithError("the sample did not load cleanly");
    }
    state.SetLabel(pruefen ? "with signature check" : "without signature check");
}
BENCHMARK(BM_LoadFromBytesNoLists)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

/**
 * The root key's file (identifier 8 bytes, modulus 128, exponent 8) and a certificate it signed
 * (its signature the first 128 bytes); false, the run skipped, when they are missing.
 */
bool RootKeyAndCertificate(benchmark::State &state, QByteArray &key, QByteArray &cert)
{
    const QDir dir(QStringLiteral(DROVANA_TEST_DATA_DIR));
    key = VeritorTest::ReadFile(dir.filePath(QStringLiteral("erca-root-gen1.bin")));
    cert = VeritorTest::ReadFile(dir.filePath(QStringLiteral("msca-gen1-fi-37.bin")));
    if (key.size() != 144 || cert.size() != 194) {
        state.SkipWithError("sample key or certificate missing");
        return false;
    }
    return true;
}

/** The root key's power on a real certificate's signature: 1024 bits, exponent 65537. */
void BM_PublicKeyPower(benchmark::State &state)
{
    QByteArray key, cert;
    if (!RootKeyAndCertificate(state, key, cert))
        return;
    const bool portable = state.range(0) != 0;
    if (!portable && !Veritor::TMontgomery::FastKernelAvailable()) {
        state.SkipWithError("this processor has no fast kernel");
        return;
    }
    // The key file: identifier (8 bytes), modulus (128), exponent (8).
    const Veritor::TMontgomery power({Bytes(key, 8), 128},
                                     portable ? Veritor::TMontgomery::TKernel::Portable
                                              : Veritor::TMontgomery::TKernel::Fastest);
    std::vector<std::uint8_t> out(128);
    for (auto _ : state) {
        if (!power.Power({Bytes(cert), 128}, {Bytes(key, 136), 8}, out))
            state.SkipWithError("the signature is not below the modulus");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(portable ? "portable" : "fast kernel");
}
BENCHMARK(BM_PublicKeyPower)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/**
 * One Montgomery square (range 0) or product (range 1) of the fast 1024-bit kernel, each on its
 * own result as a power's steps are: the root key's modulus, a certificate's signature to start.
 */
void BM_FastKernelStep(benchmark::State &state)
{
    QByteArray key, cert;
    if (!RootKeyAndCertificate(state, key, cert))
        return;
    if (!Veritor::TMontgomery::FastKernelAvailable()) {
        state.SkipWithError("this processor has no fast kernel");
        return;
    }
    // Little-endian words of the big-endian modulus and signature.
    const auto words = [](const std::uint8_t *bytes) {
        std::array<std::uint64_t, 16> w{};
        for (std::size_t i = 0; i < 128; ++i)
            w[i / 8] |= std::uint64_t(bytes[127 - i]) << (i % 8 * 8);
        return w;
    };
    const std::array<std::uint64_t, 16> n = words(Bytes(key, 8));
    std::array<std::uint64_t, 16> y = words(Bytes(cert));
    const std::array<std::uint64_t, 16> x = y;
    std::uint64_t inverse = n[0]; // n^-1 mod 2^64 by Newton's steps
    for (int step = 0; step < 5; ++step)
        inverse *= 2 - n[0] * inverse;
    const std::uint64_t m0 = 0 - inverse;
    const bool product = state.range(0) != 0;
    for (auto _ : state) {
        if (product)
            Veritor::Adx::MontMul16(y.data(), y.data(), x.data(), n.data(), m0);
        else
            Veritor::Adx::MontSquare16(y.data(), y.data(), n.data(), m0);
        benchmark::DoNotOptimize(y.data());
    }
    state.SetLabel(product ? "product" : "square");
}
BENCHMARK(BM_FastKernelStep)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// A key met for the first time (each card and unit brings its own): what its modulus costs
// before the first power.
void BM_NewKeySetUp(benchmark::State &state)
{
    const QByteArray key = VeritorTest::ReadFile(
        QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("erca-root-gen1.bin")));
    if (key.size() != 144) {
        state.SkipWithError("sample key missing");
        return;
    }
    for (auto _ : state) {
        const Veritor::TMontgomery power({Bytes(key, 8), 128});
        benchmark::DoNotOptimize(&power);
    }
}
BENCHMARK(BM_NewKeySetUp)->Unit(benchmark::kMicrosecond);

} // namespace
