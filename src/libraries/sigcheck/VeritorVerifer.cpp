#include "VeritorVerifer.h"

#include "Iso9796.h"

#include <cryptopp/sha.h>

#include <cstdio>
#include <cstring>

using namespace Veritor;

namespace {

constexpr int RsaBits = 1024;
constexpr std::size_t BlockLaenge = RsaBits / 8;
constexpr std::size_t CertInhaltLaenge = 164;    // C' of a certificate (Annex IB App. 11 CSM_017)
constexpr std::size_t SignTeilLaenge = 128 + 58; // Sign followed by Cn'

// Stand-in for the thread's last-error value of the calling thread.
thread_local std::uint32_t lastError = 0;

/**
 * Opens one certificate with the key above it and returns the key it certifies.
 * Annex IB Appendix 11 CSM_017: Sr = Open(Sign); C' = Sr's recoverable part || Cn'.
 */
template <typename BadSignature, typename BadHash>
TRsaSchluessel OeffneZertifikat(const TRsaSchluessel &key, const std::uint8_t *certificate,
                                const char *titleBefore, const char *titleAfter)
{
    const TByteView cert(certificate, VeritorCertificateLength);
    const TByteView sign = cert.first(BlockLaenge);
    DumpValue(titleBefore, sign);
    const TBytes sr = Open(key, sign, RsaBits);
    DumpValue(titleAfter, sr);
    if (Valid_ISO_9796_2(sr, RsaBits) != 0)
        throw BadSignature();
    TBytes total = sr;
    const TByteView cn = cert.subspan(BlockLaenge, SignTeilLaenge - BlockLaenge);
    total.insert(total.end(), cn.begin(), cn.end());
    const Iso9796MessageRecovery recovery(total, RsaBits);
    TBytes content;
    if (recovery.VerifyAndRecover(content) != CertInhaltLaenge)
        throw BadHash();
    return SchluesselAusInhalt(content);
}

/**
 * The data signature opened with the equipment key must be the complete PKCS #1 v1.5 block of
 * Annex IB Appendix 11 CSM_018: 00 01, FF padding, 00, the DER DigestInfo of SHA-1, the hash.
 * Returns the 20 hash bytes.
 */
TByteView PruefeSignaturInhalt(const TBytes &d)
{
    static constexpr std::uint8_t digestInfo[] = {0x30, 0x21, 0x30, 0x09, 0x06, 0x05, 0x2B, 0x0E,
                                                  0x03, 0x02, 0x1A, 0x05, 0x00, 0x04, 0x14};
    constexpr std::size_t hashStart = BlockLaenge - CryptoPP::SHA1::DIGESTSIZE; // 108
    constexpr std::size_t infoStart = hashStart - sizeof(digestInfo);           // 93
    bool ok = d.size() == BlockLaenge && d[0] == 0x00 && d[1] == 0x01;
    for (std::size_t i = 2; ok && i < infoStart - 1; ++i)
        ok = d[i] == 0xFF;
    ok = ok && d[infoStart - 1] == 0x00 &&
         std::memcmp(d.data() + infoStart, digestInfo, sizeof(digestInfo)) == 0;
    if (!ok)
        throw ISO_9796_2_ERR_INVALID_SIGN_HEADER();
    return TByteView(d).subspan(hashStart);
}

std::int32_t PruefeKette(const char *keyText, const std::uint8_t *msCertificate,
                         const std::uint8_t *equipmentCertificate, const std::uint8_t *signature,
                         const std::uint8_t *data, std::uint32_t dataLength)
{
    if (!msCertificate || !equipmentCertificate || !signature || (!data && dataLength > 0))
        throw ISO_9796_2_Err("verifiySignature: missing argument");
    const TRsaSchluessel erca = DecodeKeyText(keyText);

    const TRsaSchluessel ms =
        OeffneZertifikat<ISO_9796_2_ERR_INVALID_MS_SIGNATURE, ISO_9796_2_ERR_INVALID_MS_CERT_HASH>(
            erca, msCertificate, "Member State Certificate  to decrypt with (n, e):",
            "Member State Certificate decrypted with (erca_n, erca_e):");
    const TRsaSchluessel equipment =
        OeffneZertifikat<ISO_9796_2_ERR_INVALID_VU_SIGNATURE, ISO_9796_2_ERR_INVALID_VU_CERT_HASH>(
            ms, equipmentCertificate, "Vehicle Unit Certificate to decrypt with (ms_n, ms_e):",
            "Vehicle Unit Certificate decrypted with (ms_n, ms_e):");

    const TByteView sign(signature, VeritorSignatureLength);
    DumpValue("Signature  to decrypt with (vu_n, vu_e):", sign);
    const TBytes d = Open(equipment, sign, RsaBits);
    DumpValue("Certificate decrypted with (vu_n, vu_e):", d);
    const TByteView expected = PruefeSignaturInhalt(d);
    DumpValue("from the signature recovered SHA-1:", expected);

    std::uint8_t digest[CryptoPP::SHA1::DIGESTSIZE];
    CryptoPP::SHA1().CalculateDigest(digest, dataLength > 0 ? data : nullptr, dataLength);
    DumpValue("calculated SHA-1 of the data block:", TByteView(digest));
    return std::memcmp(digest, expected.data(), sizeof(digest)) == 0 ? 1 : 0;
}

// Every export runs inside this guard: nothing unwinds into the caller, which may be any
// program that loaded the module by name.
template <typename Body> std::int32_t RunGuarded(Body &&body) noexcept
{
    try {
        return body();
    } catch (const TVeritorFehler &e) {
        lastError = e.Code();
        if (e.Code() == 0 && TraceAn())
            std::printf("Error: exception: %s\n", e.what());
    } catch (const std::exception &e) {
        lastError = 0;
        if (TraceAn())
            std::printf("Error: exception: %s\n", e.what());
    } catch (...) {
        lastError = 0;
    }
    return 0;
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
        return PruefeKette(keyText, memberStateCertificate, equipmentCertificate, signature, data,
                           dataLength);
    });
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
