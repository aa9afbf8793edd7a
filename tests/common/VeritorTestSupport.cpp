/*
 * Makes keys, certificates and signatures for the signature tests, and finds the signed blocks in
 * a download file. Certificate lays out 164 content bytes, packs the first part with a hash into a
 * 128-byte block, has RawSignature turn that block into the signature and appends the rest in
 * clear. Chain links such certificates from Root to Ms to Equipment and keeps them for the whole
 * process. VuBlocks stands apart: it moves a TCursor through the file and notes positions, without
 * checking a signature.
 */
#include "VeritorTestSupport.h"

#include <QFile>

#include <cryptopp/osrng.h>
#include <cryptopp/pssr.h>
#include <cryptopp/sha.h>

namespace VeritorTest {

namespace {

// Big-endian with leading zeros, because the fields have fixed widths: 65537 in 8 bytes becomes 00
// 00 00 00 00 01 00 01. A value too large for size would lose its high bytes.
QByteArray Encode(const CryptoPP::Integer &value, int size)
{
    QByteArray out(size, '\0');
    value.Encode(reinterpret_cast<CryptoPP::byte *>(out.data()), out.size());
    return out;
}

QByteArray Sha1(const QByteArray &data)
{
    QByteArray digest(CryptoPP::SHA1::DIGESTSIZE, '\0');
    CryptoPP::SHA1().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(digest.data()),
                                     reinterpret_cast<const CryptoPP::byte *>(data.constData()),
                                     data.size());
    return digest;
}

} // namespace

TKeyPair NewKey(const QByteArray &id)
{
    CryptoPP::AutoSeededRandomPool rng;
    TKeyPair key;
    // 1024 bits make the modulus exactly 128 bytes, the width that KeyText, Certificate and
    // RawSignature count on.
    key.Privat.Initialize(rng, 1024, 65537);
    key.Id = id;
    return key;
}

QByteArray KeyText(const TKeyPair &key)
{
    const QByteArray bytes =
        key.Id + Encode(key.Privat.GetModulus(), 128) + Encode(key.Privat.GetPublicExponent(), 8);
    return bytes.toHex().toUpper();
}

QByteArray RawSignature(const TKeyPair &key, const QByteArray &block)
{
    CryptoPP::AutoSeededRandomPool rng;
    // The number must be smaller than the modulus. Blocks from Certificate start with 6A or 4A, so
    // their top bit is clear, while that of a 1024-bit modulus is set.
    const CryptoPP::Integer x(reinterpret_cast<const CryptoPP::byte *>(block.constData()),
                              block.size());
    return Encode(key.Privat.CalculateInverse(rng, x), 128);
}

QByteArray Certificate(const TKeyPair &signer, const TKeyPair &subject, TFault fehler)
{
    // C' (Annex IB App. 11 CSM_017): profile, CAR, CHA, EOV, CHR, modulus, exponent.
    QByteArray content;
    content += char(0x01);
    content += signer.Id;
    content += QByteArray::fromHex("FF544143484F00"); // holder authorisation
    content += QByteArray::fromHex("5F000000");       // end of validity
    content += subject.Id;
    content += Encode(subject.Privat.GetModulus(), 128);
    content += Encode(subject.Privat.GetPublicExponent(), 8);
    // 1 + 8 + 7 + 4 + 8 + 128 + 8 = 164, which holds only when the two identifiers have 8 bytes
    // each.
    Q_ASSERT(content.size() == 164);

    QByteArray sr;
    switch (fehler) {
    case TFault::Keiner:
    case TFault::WrongHash: {
        QByteArray hash = Sha1(content);
        // The bit is flipped before signing, so header, trailer and signature stay well-formed and
        // only the comparison of the hash can fail.
        if (fehler == TFault::WrongHash)
            hash[5] = char(hash[5] ^ 0x01);
        sr = QByteArray(1, char(0x6A)) + content.left(106) + hash + QByteArray(1, char(0xBC));
        break;
    }
    case TFault::HashId:
    case TFault::TrailerNullCC:
        // The trailer takes two bytes here, so C' gives up one: 1 + 105 + 20 + 2 = 128. The clear
        // part still starts at 106, which leaves byte 105 of C' in neither part.
        sr = QByteArray(1, char(0x6A)) + content.left(105) + Sha1(content) +
             QByteArray::fromHex(fehler == TFault::HashId ? "33CC" : "00CC");
        break;
    case TFault::NoPartial:
        // No partial-recovery flag: the hash covers M1 alone, so it matches, but C' is short.
        sr = QByteArray(1, char(0x4A)) + content.left(106) + Sha1(content.left(106)) +
             QByteArray(1, char(0xBC));
        break;
    }
    Q_ASSERT(sr.size() == 128);
    // 128 + 58 + 8 = 194 bytes; the signer's identifier at the end names the key that opens the
    // signature.
    return RawSignature(signer, sr) + content.mid(106) + signer.Id;
}

QByteArray Signatur(const TKeyPair &key, const QByteArray &data)
{
    CryptoPP::AutoSeededRandomPool rng;
    const CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::SHA1>::Signer signer(key.Privat);
    QByteArray out(int(signer.MaxSignatureLength()), '\0');
    const size_t length =
        signer.SignMessage(rng, reinterpret_cast<const CryptoPP::byte *>(data.constData()),
                           data.size(), reinterpret_cast<CryptoPP::byte *>(out.data()));
    out.resize(int(length));
    return out;
}

const TChain &Chain()
{
    // Built on the first call and then shared. The keys are random, so the bytes differ from run
    // to run and tests cannot compare them with fixed ones.
    static const TChain kette = [] {
        TChain k;
        k.Root = NewKey(QByteArray::fromHex("FD45432000AAAA01"));
        k.Ms = NewKey(QByteArray::fromHex("0FAAAAAAAAAA0101"));
        k.Equipment = NewKey(QByteArray::fromHex("0102030405060708"));
        k.RootKeyText = KeyText(k.Root);
        k.MsCertificate = Certificate(k.Root, k.Ms);
        k.EquipmentCertificate = Certificate(k.Ms, k.Equipment);
        return k;
    }();
    return kette;
}

const TKeyPair &OtherRoot()
{
    static const TKeyPair key = NewKey(QByteArray::fromHex("FD45432000BBBB01"));
    return key;
}

namespace {

// A bounds-checked cursor over the file.
class TCursor
{
public:
    explicit TCursor(const QByteArray &data) : m_data(data) {}
    bool Skip(qsizetype n)
    {
        // Compared by subtraction, so that a large n cannot overflow m_pos + n. A refused skip
        // leaves the position unchanged.
        if (n < 0 || n > m_data.size() - m_pos)
            return false;
        m_pos += n;
        return true;
    }
    bool U8(int &v)
    {
        if (m_pos + 1 > m_data.size())
            return false;
        v = quint8(m_data[m_pos++]);
        return true;
    }
    bool U16(int &v)
    {
        int hi = 0, lo = 0;
        if (!U8(hi) || !U8(lo))
            return false;
        v = hi << 8 | lo;
        return true;
    }
    // A count byte or word followed by count records of `size` bytes.
    bool Records(bool word, qsizetype size)
    {
        int n = 0;
        return (word ? U16(n) : U8(n)) && Skip(n * size);
    }
    qsizetype Pos() const { return m_pos; }
    bool AtEnd() const { return m_pos == m_data.size(); }

private:
    // Held by reference: the array has to outlive the cursor.
    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

} // namespace

std::vector<TVuBlock> VuBlocks(const QByteArray &file, QByteArray *ms, QByteArray *vu)
{
    // Record sizes of Annex IB (Chapter 3 data dictionary, Appendix 7 section 2.2.6).
    constexpr qsizetype certificate = 194, fullCardNumber = 18, name = 36, signature = 128;
    std::vector<TVuBlock> blocks;
    TCursor c(file);
    while (!c.AtEnd()) {
        int marker = 0, trep = 0;
        // Giving up discards the blocks found so far as well, so a result covers the whole file or
        // is empty.
        if (!c.U8(marker) || !c.U8(trep) || marker != 0x76)
            return {};
        TVuBlock block;
        block.Trep = trep;
        bool ok = true;
        switch (trep) {
        case 0x01: {
            const qsizetype certs = c.Pos();
            ok = c.Skip(2 * certificate);
            if (ok) {
                // Written as soon as they are read: ms and vu may hold certificates even when a
                // later block makes the list empty.
                if (ms)
                    *ms = file.mid(certs, certificate);
                if (vu)
                    *vu = file.mid(certs + certificate, certificate);
            }
            // The certificates are not among the signed bytes: in a block at offset 0 these start
            // at 2 + 388 = 390.
            block.Daten = c.Pos();
            // VIN, registration, current time, downloadable period, card slots, last download.
            ok = ok && c.Skip(17 + 15 + 4 + 8 + 1 + 4 + fullCardNumber + name);
            // After a failed step the && keeps the cursor still, so no later count is read from a
            // wrong place.
            ok = ok && c.Records(false, 4 + 4 + name + name + fullCardNumber); // company locks
            ok = ok && c.Records(false, 1 + 4 + fullCardNumber + 4 + 4);       // controls
            break;
        }
        case 0x02:
            block.Daten = c.Pos();
            ok = c.Skip(4 + 3); // date, odometer
            ok = ok && c.Records(true, name + name + fullCardNumber + 4 + 4 + 3 + 1 + 4 + 3 + 15 +
                                           4 + 1);                           // card IW records
            ok = ok && c.Records(true, 2);                                   // activity changes
            ok = ok && c.Records(false, fullCardNumber + 4 + 1 + 1 + 1 + 3); // places
            ok = ok && c.Records(true, 4 + 1);                               // specific conditions
            break;
        case 0x03:
            block.Daten = c.Pos();
            ok = c.Records(false, 1 + 1 + 4 + 4 + 4 * fullCardNumber);           // faults
            ok = ok && c.Records(false, 1 + 1 + 4 + 4 + 4 * fullCardNumber + 1); // events
            ok = ok && c.Skip(4 + 4 + 1); // overspeed control data
            ok = ok && c.Records(false, 1 + 1 + 4 + 4 + 1 + 1 + fullCardNumber + 1); // overspeeds
            ok = ok && c.Records(false, 4 + 4 + name + name + fullCardNumber); // time adjustments
            break;
        case 0x04:
            block.Daten = c.Pos();
            // With a count of 2 the signed part is 2 + 2 * 64 = 130 bytes, as it includes the
            // count itself.
            ok = c.Records(true, 4 + 60);
            break;
        case 0x05:
            block.Daten = c.Pos();
            ok = c.Skip(name + name + 16 + 8 + 8 + 4 + 8); // VU identification
            ok = ok && c.Skip(8 + 8 + 4);                  // paired sensor
            ok = ok && c.Records(false, 1 + name + name + fullCardNumber + 4 + 17 + 15 + 2 + 2 + 2 +
                                            15 + 1 + 3 + 3 + 4 + 4 + 4); // calibrations
            break;
        default:
            return {};
        }
        block.Length = c.Pos() - block.Daten;
        block.Signatur = c.Pos();
        if (!ok || !c.Skip(signature))
            return {};
        blocks.push_back(block);
    }
    return blocks;
}

QByteArray ReadFile(const QString &path)
{
    // A file that cannot be opened and an empty one look alike here, and VuBlocks turns both into
    // an empty list.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace VeritorTest
