#pragma once

/**
 * C interface of the signature check module (file libVeritorVerifer.so).
 *
 * The module verifies one signature of first-generation tachograph data (Regulation (EEC)
 * 3821/85 Annex IB, Appendix 11) along the whole chain: the European root key opens the
 * Member State certificate, the Member State key opens the equipment certificate (card or
 * vehicle unit), and the equipment key opens the signature over the data. Programs load it by
 * name at run time and bind the exports by name; this header serves the module itself, its
 * tests and tools. The only things kept between calls are the chains opened last (root key and
 * both certificates, byte for byte, with what opening them gave): every block of one file comes
 * with the same chain, so it is opened once; and the certificates opened last (each with the
 * whole key that opened it and its place in the chain): one Member State certificate comes with
 * every file of its country. Results and last-error values are those of a fresh opening.
 */

#include <cstdint>

#if defined(__GNUC__)
#define VERITOR_EXPORT __attribute__((visibility("default")))
#else
#define VERITOR_EXPORT
#endif

/** Sizes of the arguments (Annex IB Appendix 11, generation 1, 1024-bit RSA). */
inline constexpr int VeritorKeyTextLength = 288;     // hexadecimal digits of a key
inline constexpr int VeritorKeyLength = 144;         // key identifier 8, modulus 128, exponent 8
inline constexpr int VeritorCertificateLength = 194; // Sign 128, Cn' 58, CAR 8
inline constexpr int VeritorSignatureLength = 128;

/** Last-error values left by a call (read with VeritorLastError). */
enum TVeritorErrorCode : std::uint32_t {
    VeritorOk = 0,                     // also: malformed input, or the data hash differs
    VeritorInfo = 17000,               // left by fnVeritorVerifer
    VeritorInvalidMsSignature = 17002, // Member State certificate: not an Annex IB signature
    VeritorInvalidMsCertHash = 17003,  // Member State certificate: content fails its hash
    VeritorInvalidVuSignature = 17004, // equipment certificate: not an Annex IB signature
    VeritorInvalidVuCertHash = 17005,  // equipment certificate: content fails its hash
    VeritorInvalidSignHeader = 17006,  // data signature: content not PKCS #1 v1.5 framed
};

extern "C" {

/**
 * Verifies a data signature along the certificate chain.
 *
 * keyText: the European public key as 288 hexadecimal digits, zero-terminated (key identifier,
 * modulus, exponent; big-endian). memberStateCertificate and equipmentCertificate: 194 bytes
 * each. signature: 128 bytes. data: dataLength bytes (may be null when dataLength is 0).
 *
 * Returns 1 when the chain and the data hash hold, else 0. The calling thread's last-error
 * value (VeritorLastError) is 0, or one of 17002 to 17006 when the chain broke there.
 */
VERITOR_EXPORT std::int32_t verifiySignature(const char *keyText,
                                             const std::uint8_t *memberStateCertificate,
                                             const std::uint8_t *equipmentCertificate,
                                             const std::uint8_t *signature,
                                             const std::uint8_t *data, std::uint32_t dataLength);

/**
 * Verifies the data signatures of `count` blocks along one certificate chain, as as many calls
 * of verifiySignature would one after the other, with the blocks' data hashed side by side where
 * the processor allows it. Block i is signatures[i] (128 bytes) over dataLength[i] bytes at
 * data[i]; results[i] is what verifiySignature gives for it. The calling thread's last-error
 * value is the one the last block leaves.
 *
 * Returns 1; 0 when an array is missing (count above 0) or memory runs out: then no result
 * is to be taken.
 */
VERITOR_EXPORT std::int32_t
verifySignatures(const char *keyText, const std::uint8_t *memberStateCertificate,
                 const std::uint8_t *equipmentCertificate, std::uint32_t count,
                 const std::uint8_t *const *signatures, const std::uint8_t *const *data,
                 const std::uint32_t *dataLength, std::int32_t *results);

/** Sets the last-error value to 17000 and returns 42; a sign of life for diagnosis. */
VERITOR_EXPORT std::int32_t fnVeritorVerifer();

/** The calling thread's last-error value, left by the previous call of this module. */
VERITOR_EXPORT std::uint32_t VeritorLastError();
}
