#pragma once

#include <QByteArray>
#include <QString>

#include <cryptopp/rsa.h>

#include <vector>

/**
 * Test helpers for the signature check: certificate chains of our own (test root, Member State
 * and equipment keys generated here) built the way Annex IB Appendix 11 describes, and the
 * positions of the signed blocks of a first-generation vehicle-unit download.
 */
namespace VeritorTest {

/** A key pair of our own with its 8-byte key identifier. */
struct TKeyPair
{
    CryptoPP::InvertibleRSAFunction Privat;
    QByteArray Id;
};

/** A new 1024-bit key pair (exponent 65537). */
TKeyPair NewKey(const QByteArray &id);

/** The 288-digit key text of a public key: identifier, modulus, exponent (8 bytes). */
QByteArray KeyText(const TKeyPair &key);

/** Ways to spoil a certificate while it is built. */
enum class TFault {
    Keiner,
    HashId,        // trailer "33 CC" instead of BC
    TrailerNullCC, // trailer "00 CC": hash identifier 0, but one byte less for C'
    WrongHash,     // the hash in the recovered block does not match C'
    NoPartial,     // header 4A: no partial-recovery flag
};

/**
 * A 194-byte certificate (Annex IB App. 11 CSM_017) of `subject`'s public key signed by
 * `signer`: Sign = (6A || C'[0..106) || SHA-1(C') || BC)^d, then Cn' = C'[106..164), then CAR.
 */
QByteArray Certificate(const TKeyPair &signer, const TKeyPair &subject,
                       TFault fehler = TFault::Keiner);

/** The RSA private operation on a 128-byte block (no padding). */
QByteArray RawSignature(const TKeyPair &key, const QByteArray &block);

/** A data signature made by Crypto++'s own PKCS #1 v1.5 SHA-1 signer (Annex IB CSM_018). */
QByteArray Signatur(const TKeyPair &key, const QByteArray &data);

/** A complete chain under a test root of our own; made once per process. */
struct TChain
{
    TKeyPair Root;
    TKeyPair Ms;
    TKeyPair Equipment;
    QByteArray RootKeyText;
    QByteArray MsCertificate;
    QByteArray EquipmentCertificate;
};
const TChain &Chain();

/** A second, unrelated root (to sign under "the other" key). */
const TKeyPair &OtherRoot();

/** One signed block of a vehicle-unit download. */
struct TVuBlock
{
    int Trep = 0;           // 1..5
    qsizetype Daten = 0;    // first signed byte
    qsizetype Length = 0;   // number of signed bytes
    qsizetype Signatur = 0; // first of the 128 signature bytes
};

/**
 * Walks a first-generation vehicle-unit download (Annex IB Appendix 7, TREP 01..05) by the
 * record layouts of Annex IB and returns its signed blocks; the two certificates of the last
 * overview go to `ms` and `vu`. Returns an empty list for anything it cannot walk.
 */
std::vector<TVuBlock> VuBlocks(const QByteArray &file, QByteArray *ms, QByteArray *vu);

/** The whole content of a file, empty when it cannot be read. */
QByteArray ReadFile(const QString &path);

} // namespace VeritorTest
