#include "VeritorVerifer.h"

#include "Iso9796.h"
#include "chaincache.h"
#include "sha1.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Veritor;

namespace {

constexpr int RsaBits = 1024;
constexpr std::size_t BlockLength = RsaBits / 8;

// Stand-in for the thread's last-error value of the calling thread.
thread_local std::uint32_t lastError = 0;

/**
 * The data signature opened with the equipment key must be the complete PKCS #1 v1.5 block of
 * Annex IB Appendix 11 CSM_018: 00 01, FF padding, 00, the DER DigestInfo of SHA-1, the hash.
 * Returns the 20 hash bytes.
 */
TByteView CheckSignatureContent(const TBytes &d)
{
    static constexpr std::uint8_t digestInfo[] = {0x30, 0x21, 0x30, 0x09, 0x06, 0x05, 0x2B, 0x0E,
                                                  0x03, 0x02, 0x1A, 0x05, 0x00, 0x04, 0x14};
    constexpr std::size_t hashStart = BlockLength - Sha1Length;       // 108
    constexpr std::size_t infoStart = hashStart - sizeof(digestInfo); // 93
    bool ok = d.size() == BlockLength && d[0] == 0x00 && d[1] == 0x01;
    for (std::size_t i = 2; ok && i < infoStart - 1; ++i)
        ok = d[i] == 0xFF;
    ok = ok && d[infoStart - 1] == 0x00 &&
         std::memcmp(d.data() + infoStart, digestInfo, sizeof(digestInfo)) == 0;
    if (!ok)
        throw ISO_9796_2_ERR_INVALID_SIGN_HEADER();
    return TByteView(d).subspan(hashStart);
}

/**
 * The chain opened (or answered from memory) and the data signature opened with its equipment
 * key: the 20 hash bytes the signature carries go to `expected`. Throws what breaks the chain.
 * `chain` is the chain of these certificates when it was asked for before (blocks of one call
 * share it), else empty and then set.
 */
void OpenSignature(const char *keyText, const std::uint8_t *msCertificate,
                   const std::uint8_t *equipmentCertificate, const std::uint8_t *signature,
                   const std::uint8_t *data, std::uint32_t dataLength, std::uint8_t *expected,
                   std::shared_ptr<const OpenedChain> &chain)
{
    if (!msCertificate || !equipmentCertificate || !signature || (!data && dataLength > 0))
        throw ISO_9796_2_Err("verifiySignature: missing argument");
    // The chain is the same for every block of one file: opened once, then remembered.
    if (!chain)
        chain = openChain(keyText, msCertificate, equipmentCertificate);
    if (!chain->ok)
        chain->rethrow();

    const TByteView sign(signature, VeritorSignatureLength);
    DumpValue("Signature  to decrypt with (vu_n, vu_e):", sign);
    const TBytes d = chain->equipment->Open(sign, RsaBits);
    DumpValue("Certificate decrypted with (vu_n, vu_e):", d);
    const TByteView hash = CheckSignatureContent(d);
    DumpValue("from the signature recovered SHA-1:", hash);
    std::memcpy(expected, hash.data(), Sha1Length);
}

std::int32_t CheckChain(const char *keyText, const std::uint8_t *msCertificate,
                        const std::uint8_t *equipmentCertificate, const std::uint8_t *signature,
                        const std::uint8_t *data, std::uint32_t dataLength)
{
    std::uint8_t expected[Sha1Length];
    std::shared_ptr<const OpenedChain> chain;
    OpenSignature(keyText, msCertificate, equipmentCertificate, signature, data, dataLength,
                  expected, chain);
    std::uint8_t digest[Sha1Length];
    TSha1::Digest(dataLength > 0 ? data : nullptr, dataLength, digest);
    DumpValue("calculated SHA-1 of the data block:", TByteView(digest));
    return std::memcmp(digest, expected, sizeof(digest)) == 0 ? 1 : 0;
}

// Every export runs inside this guard: nothing unwinds into the caller, which may be any
// program that loaded the module by name.
template <typename Body> std::int32_t RunGuarded(Body &&body) noexcept
{
    try {
        return body();
    } catch (const TVeritorError &e) {
        lastError = e.Code();
        if (e.Code() == 0 && TraceOn())
            std::printf("Error: exception: %s\n", e.what());
    } catch (const std::exception &e) {
        lastError = 0;
        if (TraceOn())
            std::printf("Error: exception: %s\n", e.what());
    } catch (...) {
        lastError = 0;
    }
    return 0;
}

/** The blocks of verifySignatures, its arrays given. */
std::int32_t CheckBlocks(const char *keyText, const std::uint8_t *msCertificate,
                         const std::uint8_t *equipmentCertificate, std::uint32_t count,
                         const std::uint8_t *const *signatures, const std::uint8_t *const *data,
                         const std::uint32_t *dataLength, std::int32_t *results)
{
    std::vector<std::array<std::uint8_t, Sha1Length>> expected(count);
    std::vector<std::array<std::uint8_t, Sha1Length>> digests(count);
    std::vector<Sha1Message> messages;
    std::vector<std::uint32_t> hashed;
    messages.reserve(count);
    hashed.reserve(count);
    std::uint32_t last = 0;
    std::shared_ptr<const OpenedChain> chain; // the same certificates for every block
    for (std::uint32_t i = 0; i < count; ++i) {
        lastError = 0;
        results[i] = 0;
        const bool opened =
            RunGuarded([&] {
                OpenSignature(keyText, msCertificate, equipmentCertificate, signatures[i], data[i],
                              dataLength[i], expected[i].data(), chain);
                return 1;
            }) != 0;
        last = lastError;
        if (opened) {
            messages.push_back(
                {dataLength[i] > 0 ? data[i] : nullptr, dataLength[i], digests[i].data()});
            hashed.push_back(i);
        }
    }
    Sha1Digests(messages);
    for (const std::uint32_t i : hashed)
        results[i] = digests[i] == expected[i] ? 1 : 0;
    lastError = last;
    return 1;
}

} // namespace

extern "C" {

VERITOR_EXPORT std::int32_t verifiySignature(const char *keyText,
                                             const std::uint8_t *memberStateCertificate,
                                             const std::uint8_t *equipmentCertificate,
                                             const std::uint8_t *signature,
                                             const std::uint8_t *data, std::uint32_t dataLength)
{
    lastError = 0;
    return RunGuarded([&] {
        return CheckChain(keyText, memberStateCertificate, equipmentCertificate, signature, data,
                          dataLength);
    });
}

VERITOR_EXPORT std::int32_t
verifySignatures(const char *keyText, const std::uint8_t *memberStateCertificate,
                 const std::uint8_t *equipmentCertificate, std::uint32_t count,
                 const std::uint8_t *const *signatures, const std::uint8_t *const *data,
                 const std::uint32_t *dataLength, std::int32_t *results)
{
    lastError = 0;
    if (count > 0 && (!signatures || !data || !dataLength || !results))
        return 0;
    // The trace shows every step of each block in turn, as the single calls make them.
    if (TraceOn()) {
        for (std::uint32_t i = 0; i < count; ++i)
            results[i] = verifiySignature(keyText, memberStateCertificate, equipmentCertificate,
                                          signatures[i], data[i], dataLength[i]);
        return 1;
    }
    // Each block's chain and signature first, with the last-error value its call would leave;
    // then the data of the blocks whose signature opened, hashed together. Out of memory,
    // nothing is answered.
    try {
        return CheckBlocks(keyText, memberStateCertificate, equipmentCertificate, count, signatures,
                           data, dataLength, results);
    } catch (...) {
        lastError = 0;
        return 0;
    }
}

VERITOR_EXPORT std::int32_t fnVeritorVerifer()
{
    return RunGuarded([] {
        lastError = VeritorInfo;
        return 42;
    });
}

VERITOR_EXPORT std::uint32_t VeritorLastError()
{
    return lastError;
}
}
