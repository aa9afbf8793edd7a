#pragma once

// ISO/IEC 9796-2 message recovery as Annex IB Appendix 11 (CSM_014 to CSM_017) uses it for the
// first-generation certificates, and the raw RSA public operation under it. Internal to the
// module; every failure is an exception that the export turns into its result and code.

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Veritor {

class TMontgomery;

using TBytes = std::vector<std::uint8_t>;
using TByteView = std::span<const std::uint8_t>;

/** Base of the module's own failures: a text and the last-error value it leaves. */
class TVeritorError : public std::exception
{
public:
    TVeritorError(std::string text, std::uint32_t code) : m_text(std::move(text)), m_code(code) {}
    const char *what() const noexcept override { return m_text.c_str(); }
    std::uint32_t Code() const noexcept { return m_code; }

private:
    std::string m_text;
    std::uint32_t m_code;
};

/** Malformed block, signature not below the modulus, size errors; leaves last error 0. */
class ISO_9796_2_Err final : public TVeritorError
{
public:
    explicit ISO_9796_2_Err(std::string text) : TVeritorError(std::move(text), 0) {}
};

class ISO_9796_2_ERR_INVALID_MS_SIGNATURE final : public TVeritorError
{
public:
    ISO_9796_2_ERR_INVALID_MS_SIGNATURE()
        : TVeritorError("Member State Cert. Signatue is not an Annex I(B) signature", 17002)
    {
    }
};

class ISO_9796_2_ERR_INVALID_MS_CERT_HASH final : public TVeritorError
{
public:
    ISO_9796_2_ERR_INVALID_MS_CERT_HASH()
        : TVeritorError("Hash code check of Member State Cert. failed", 17003)
    {
    }
};

class ISO_9796_2_ERR_INVALID_VU_SIGNATURE final : public TVeritorError
{
public:
    ISO_9796_2_ERR_INVALID_VU_SIGNATURE()
        : TVeritorError("Vehicle Unit Cert. Signatue is not an Annex I(B) signature", 17004)
    {
    }
};

class ISO_9796_2_ERR_INVALID_VU_CERT_HASH final : public TVeritorError
{
public:
    ISO_9796_2_ERR_INVALID_VU_CERT_HASH()
        : TVeritorError("Hash code check of the Vehicle Unit Cert. failed", 17005)
    {
    }
};

class ISO_9796_2_ERR_INVALID_SIGN_HEADER final : public TVeritorError
{
public:
    ISO_9796_2_ERR_INVALID_SIGN_HEADER() : TVeritorError("Bad Signature Content header", 17006) {}
};

/**
 * An RSA public key: modulus and exponent as big-endian unsigned numbers (leading zero bytes
 * allowed); for a key taken from a certificate also the identifier of the key that certified
 * it, as the signed content names it (CAR).
 */
struct TRsaKey
{
    TBytes n;
    TBytes e;
    std::array<std::uint8_t, 8> authority{};
};

/** A big-endian number without its leading zero bytes (empty for 0). */
TByteView Significant(TByteView number);

/**
 * The RSA public operation block^e mod n over bits/8 bytes, big-endian and zero-padded to
 * bits/8 bytes. A block not below the modulus is refused ("Signature > n").
 */
TBytes Open(const TRsaKey &key, TByteView block, int bits);

/**
 * The RSA public operation of one key, prepared once for many blocks: the key's sanity
 * (modulus odd and above 1, exponent odd, above 1 and below the modulus) and its Montgomery
 * form are worked out when it is made. Open gives what Open(key, block, bits) gives, failures
 * included. Const and thread-safe. A sane key is raised to its power by Montgomery
 * multiplication over the block's own 64-bit words (TMontgomery, no allocation, no shared
 * workspace); a key that fails the check refuses every block below its modulus
 * (ISO_9796_2_Err, "the key is not a valid RSA public key").
 */
class TPublicOperation
{
public:
    explicit TPublicOperation(const TRsaKey &key);
    ~TPublicOperation();
    TPublicOperation(const TPublicOperation &) = delete;
    TPublicOperation &operator=(const TPublicOperation &) = delete;
    TBytes Open(TByteView block, int bits) const;

private:
    std::unique_ptr<const TMontgomery> m_mont; // set when the key is sane
    TBytes m_modulus;                          // big-endian, without leading zeros
    TBytes m_exponent;                         // big-endian, without leading zeros
};

/** Checks header and trailer of an opened block; returns the hash identifier (0 for BC). */
int Valid_ISO_9796_2(TByteView block, int bits);

/** Where the recoverable message lies in an opened block, and how the block ends. */
struct TMInfo
{
    std::size_t Start = 0;
    std::size_t Length = 0;
    int TrailerLength = 1;
    int HashId = 0;
    bool Partial = false;
};

TMInfo RecoverMInfo(TByteView block, int bits);

/**
 * One certificate's message recovery: the recoverable part M1 from the opened block, the
 * non-recoverable part M2 (Cn') when the block says partial recovery, and the recovered hash.
 */
class Iso9796MessageRecovery
{
public:
    /** `total` is the opened block followed by Cn'; its first bits/8 bytes are the block. */
    Iso9796MessageRecovery(TByteView total, int bits);

    /** SHA-1 over M1 then M2; when it equals the recovered hash, out = M1 || M2. */
    std::size_t VerifyAndRecover(TBytes &out) const;

private:
    TBytes m_m1;
    TBytes m_m2;
    TBytes m_hash;
};

/**
 * Decodes a key text of exactly 288 hexadecimal digits into modulus and exponent; its first 16
 * digits, the key's identifier (KID), go to `identifier` when given.
 */
TRsaKey DecodeKeyText(const char *text, std::array<std::uint8_t, 8> *identifier = nullptr);

/**
 * Modulus and exponent of a recovered certificate content C' (164 bytes), with the identifier of
 * the certifying key that C' names (CAR) as the key's authority.
 */
TRsaKey KeyFromContent(const TBytes &content);

/** The diagnostic trace of one value; written only when VERITOR_TRACE is set. */
void DumpValue(const char *title, TByteView number);

/** Whether the diagnostic trace is on (VERITOR_TRACE not empty when first asked). */
bool TraceOn();

} // namespace Veritor
