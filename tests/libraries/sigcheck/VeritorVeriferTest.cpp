// Tests of the signature check module through its exports, loaded by name like the programs do,
// and of its certificate opening on the real first-generation keys.
#include "Iso9796.h"
#include "VeritorTestSupport.h"
#include "chaincache.h"

#include "TestSupport.h"

#include <QLibrary>

#include <cryptopp/nbtheory.h>
#include <cryptopp/sha.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace {

using TVerify = std::int32_t (*)(const char *, const std::uint8_t *, const std::uint8_t *,
                                 const std::uint8_t *, const std::uint8_t *, std::uint32_t);
using TVerifyAll = std::int32_t (*)(const char *, const std::uint8_t *, const std::uint8_t *,
                                    std::uint32_t, const std::uint8_t *const *,
                                    const std::uint8_t *const *, const std::uint32_t *,
                                    std::int32_t *);
using TInfo = std::int32_t (*)();
using TLastError = std::uint32_t (*)();

const std::uint8_t *Bytes(const QByteArray &data)
{
    return reinterpret_cast<const std::uint8_t *>(data.constData());
}

/** The module as the programs see it: loaded from the folder it was built into. */
class TModul
{
public:
    TModul()
        : m_library(TestSupport::BinaryPath(QStringLiteral(VERITOR_MODULE_DIR "/VeritorVerifer")))
    {
        if (m_library.load()) {
            Verify = reinterpret_cast<TVerify>(m_library.resolve("verifiySignature"));
            VerifyAll = reinterpret_cast<TVerifyAll>(m_library.resolve("verifySignatures"));
            Info = reinterpret_cast<TInfo>(m_library.resolve("fnVeritorVerifer"));
            LastError = reinterpret_cast<TLastError>(m_library.resolve("VeritorLastError"));
        }
    }
    bool Ok() const { return Verify && VerifyAll && Info && LastError; }
    QString Fehler() const { return m_library.errorString(); }

    int check(const QByteArray &keyText, const QByteArray &ms, const QByteArray &equipment,
              const QByteArray &signature, const QByteArray &data) const
    {
        return Verify(keyText.constData(), Bytes(ms), Bytes(equipment), Bytes(signature),
                      Bytes(data), std::uint32_t(data.size()));
    }

    TVerify Verify = nullptr;
    TVerifyAll VerifyAll = nullptr;
    TInfo Info = nullptr;
    TLastError LastError = nullptr;

private:
    QLibrary m_library;
};

const TModul &Modul()
{
    static const TModul modul;
    return modul;
}

class VeritorVerifer : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Modul().Ok()) << Modul().Fehler().toStdString(); }
};

QByteArray RealerRootKeyText()
{
    return TestSupport::ReadData(QStringLiteral("erca-root-gen1.bin")).toHex().toUpper();
}

TEST_F(VeritorVerifer, AcceptsAValidChainAndOnlyTheSignedData)
{
    using namespace VeritorTest;
    const TChain &k = Chain();
    const QByteArray data = QByteArrayLiteral("Annex IB signed block");
    const QByteArray signature = Signatur(k.Equipment, data);

    EXPECT_EQ(
        Modul().check(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate, signature, data), 1);
    EXPECT_EQ(Modul().LastError(), 0u);

    QByteArray changed = data;
    changed[3] = char(changed[3] ^ 0x01);
    EXPECT_EQ(
        Modul().check(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate, signature, changed),
        0);
    EXPECT_EQ(Modul().LastError(), 0u);

    // Data length 0: the SHA-1 of the empty message is compared.
    EXPECT_EQ(Modul().check(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate,
                            Signatur(k.Equipment, QByteArray()), QByteArray()),
              1);
    // Lower-case key text decodes the same.
    EXPECT_EQ(Modul().check(k.RootKeyText.toLower(), k.MsCertificate, k.EquipmentCertificate,
                            signature, data),
              1);
}

TEST_F(VeritorVerifer, ManyBlocksOfOneChainGiveWhatEachGivesAlone)
{
    using namespace VeritorTest;
    const TChain &k = Chain();
    // Blocks of the lengths around the hash's block borders and of a card's EFs, signed; one
    // with changed data, one with a signature of other data, one whose signature opens to no
    // PKCS #1 v1.5 frame (17006), among them.
    std::vector<QByteArray> blocks;
    std::vector<QByteArray> signatures;
    std::vector<int> valid;
    std::mt19937 random(17);
    for (const int length : {13780, 0, 1, 55, 56, 64, 65, 6202, 1728, 119, 11, 143}) {
        QByteArray d(length, '\0');
        for (char &c : d)
            c = char(random());
        signatures.push_back(Signatur(k.Equipment, d));
        blocks.push_back(d);
        valid.push_back(1);
    }
    blocks[3][7] = char(blocks[3][7] ^ 0x40);
    valid[3] = 0;
    signatures[9] = signatures[10];
    valid[9] = 0;
    signatures.push_back(RawSignature(k.Equipment, QByteArray(128, '\x01')));
    blocks.push_back(QByteArrayLiteral("no frame"));
    valid.push_back(0);

    const auto checkAll = [&](const QByteArray &keyText, const QByteArray &ms, std::size_t n,
                              std::vector<std::int32_t> &results) {
        std::vector<const std::uint8_t *> s, d;
        std::vector<std::uint32_t> l;
        for (std::size_t i = 0; i < n; ++i) {
            s.push_back(Bytes(signatures[i]));
            d.push_back(blocks[i].isEmpty() ? nullptr : Bytes(blocks[i]));
            l.push_back(std::uint32_t(blocks[i].size()));
        }
        results.assign(n, -1);
        return Modul().VerifyAll(keyText.constData(), Bytes(ms), Bytes(k.EquipmentCertificate),
                                 std::uint32_t(n), s.data(), d.data(), l.data(), results.data());
    };
    std::vector<std::int32_t> results;
    ASSERT_EQ(checkAll(k.RootKeyText, k.MsCertificate, blocks.size(), results), 1);
    EXPECT_EQ(results, valid);
    EXPECT_EQ(Modul().LastError(), 17006u); // the last block's
    ASSERT_EQ(checkAll(k.RootKeyText, k.MsCertificate, blocks.size() - 1, results), 1);
    EXPECT_EQ(Modul().LastError(), 0u);
    for (std::size_t n : {std::size_t(1), std::size_t(2), std::size_t(3)}) {
        ASSERT_EQ(checkAll(k.RootKeyText, k.MsCertificate, n, results), 1);
        EXPECT_EQ(results, std::vector<int>(valid.begin(), valid.begin() + std::ptrdiff_t(n)));
    }
    // A broken chain fails every block with the code its single call leaves.
    const QByteArray ms = Certificate(k.Root, k.Ms, TFault::WrongHash);
    const std::int32_t alone =
        Modul().check(k.RootKeyText, ms, k.EquipmentCertificate, signatures[0], blocks[0]);
    const std::uint32_t code = Modul().LastError();
    EXPECT_EQ(alone, 0);
    EXPECT_EQ(code, 17003u);
    ASSERT_EQ(checkAll(k.RootKeyText, ms, 4, results), 1);
    EXPECT_EQ(results, std::vector<int>(4, 0));
    EXPECT_EQ(Modul().LastError(), code);
    // No arrays: nothing is answered.
    EXPECT_EQ(Modul().VerifyAll(k.RootKeyText.constData(), Bytes(k.MsCertificate),
                                Bytes(k.EquipmentCertificate), 2, nullptr, nullptr, nullptr,
                                nullptr),
              0);
}

TEST_F(VeritorVerifer, ChainFailuresLeaveTheirCodes)
{
    using namespace VeritorTest;
    const TChain &k = Chain();
    const QByteArray data = QByteArrayLiteral("data of one block");
    const QByteArray signature = Signatur(k.Equipment, data);

    // Opened data signature blocks with a broken PKCS #1 v1.5 frame (Annex IB CSM_018).
    const QByteArray digestInfo = QByteArray::fromHex("3021300906052B0E03021A05000414");
    const auto frame = [&](const QByteArray &head, char padding, char separator,
                           const QByteArray &info) {
        QByteArray block = head + QByteArray(90, padding) + QByteArray(1, separator) + info;
        // The real hash of the data, so only the frame is wrong.
        QByteArray sha(20, '\0');
        CryptoPP::SHA1().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(sha.data()),
                                         reinterpret_cast<const CryptoPP::byte *>(data.data()),
                                         data.size());
        block += sha;
        return RawSignature(k.Equipment, block);
    };
    QByteArray otherInfo = digestInfo;
    otherInfo[8] = char(0x0F); // another hash algorithm identifier

    const struct
    {
        const char *why;
        QByteArray ms;
        QByteArray equipment;
        QByteArray signature;
        std::uint32_t code;
    } cases[] = {
        {"Member State certificate with a hash identifier",
         Certificate(k.Root, k.Ms, TFault::HashId), k.EquipmentCertificate, signature, 17002},
        {"Member State certificate content fails its hash",
         Certificate(k.Root, k.Ms, TFault::WrongHash), k.EquipmentCertificate, signature, 17003},
        {"Member State certificate with trailer 00 CC: passes the trailer, C' too short",
         Certificate(k.Root, k.Ms, TFault::TrailerNullCC), k.EquipmentCertificate, signature,
         17003},
        {"Member State certificate without partial recovery",
         Certificate(k.Root, k.Ms, TFault::NoPartial), k.EquipmentCertificate, signature, 17003},
        {"equipment certificate with a hash identifier", k.MsCertificate,
         Certificate(k.Ms, k.Equipment, TFault::HashId), signature, 17004},
        {"equipment certificate content fails its hash", k.MsCertificate,
         Certificate(k.Ms, k.Equipment, TFault::WrongHash), signature, 17005},
        {"equipment certificate without partial recovery", k.MsCertificate,
         Certificate(k.Ms, k.Equipment, TFault::NoPartial), signature, 17005},
        {"signature content not 00 01", k.MsCertificate, k.EquipmentCertificate,
         frame(QByteArray::fromHex("0002"), char(0xFF), 0, digestInfo), 17006},
        {"padding not FF", k.MsCertificate, k.EquipmentCertificate,
         frame(QByteArray::fromHex("0001"), char(0x5A), 0, digestInfo), 17006},
        {"no 00 after the padding", k.MsCertificate, k.EquipmentCertificate,
         frame(QByteArray::fromHex("0001"), char(0xFF), char(0xFF), digestInfo), 17006},
        {"DigestInfo of another hash", k.MsCertificate, k.EquipmentCertificate,
         frame(QByteArray::fromHex("0001"), char(0xFF), 0, otherInfo), 17006},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Modul().check(k.RootKeyText, c.ms, c.equipment, c.signature, data), 0);
        EXPECT_EQ(Modul().LastError(), c.code);
    }

    // Opened with the wrong key, a certificate is noise: as a rule a bad header or trailer
    // (last error 0); the random keys may rarely give a block that passes the frame and then
    // fails its hash or hash identifier.
    const struct
    {
        const char *why;
        QByteArray ms;
        QByteArray equipment;
        std::vector<std::uint32_t> codes;
    } wrongKey[] = {
        {"Member State certificate of another root",
         Certificate(OtherRoot(), k.Ms),
         k.EquipmentCertificate,
         {0, 17002, 17003}},
        {"equipment certificate of another Member State",
         k.MsCertificate,
         Certificate(OtherRoot(), k.Equipment),
         {0, 17004, 17005}},
    };
    for (const auto &c : wrongKey) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Modul().check(k.RootKeyText, c.ms, c.equipment, signature, data), 0);
        EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), Modul().LastError()), c.codes.end());
    }
    // A failed call leaves its code until the next call clears it.
    EXPECT_EQ(
        Modul().check(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate, signature, data), 1);
    EXPECT_EQ(Modul().LastError(), 0u);
}

// The Member State certificate must name the European root key that opens it: its certifying
// key's identifier (CAR), in the signed content and after it, is the root key's identifier
// (KID). A certificate the root key signed that names another key is refused like a chain of
// another root (result 0, last error 0).
TEST_F(VeritorVerifer, TheMemberStateCertificateMustNameTheRootKey)
{
    using namespace VeritorTest;
    const TChain &k = Chain();
    const QByteArray data = QByteArrayLiteral("data of one block");
    const QByteArray signature = Signatur(k.Equipment, data);
    // The root's own key pair under another identifier: its signatures are the root's.
    TKeyPair sameKeyOtherName = k.Root;
    sameKeyOtherName.Id = QByteArray::fromHex("FD45432000FFFF01");
    ASSERT_NE(sameKeyOtherName.Id, k.Root.Id);
    const QByteArray otherCar = Certificate(sameKeyOtherName, k.Ms);
    const auto withTrailingCar = [](QByteArray cert, const QByteArray &car) {
        return cert.left(186) + car;
    };
    const struct
    {
        const char *why;
        QByteArray ms;
        int result;
    } cases[] = {
        {"names the root in both places", k.MsCertificate, 1},
        {"names another key in both places", otherCar, 0},
        {"names another key after the signed content",
         withTrailingCar(k.MsCertificate, sameKeyOtherName.Id), 0},
        {"names another key in the signed content", withTrailingCar(otherCar, k.Root.Id), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(c.ms.size(), 194);
        EXPECT_EQ(Modul().check(k.RootKeyText, c.ms, k.EquipmentCertificate, signature, data),
                  c.result);
        EXPECT_EQ(Modul().LastError(), 0u);
    }
}

TEST_F(VeritorVerifer, RefusesMalformedInputWithoutCode)
{
    using namespace VeritorTest;
    const TChain &k = Chain();
    const QByteArray data = QByteArrayLiteral("x");
    const QByteArray signature = Signatur(k.Equipment, data);
    const QByteArray ms = k.MsCertificate;
    const QByteArray vu = k.EquipmentCertificate;
    const QByteArray key = k.RootKeyText;
    const std::uint8_t *none = nullptr;

    const auto call = [&](const char *keyText, const std::uint8_t *m, const std::uint8_t *g,
                          const std::uint8_t *s, const std::uint8_t *d, std::uint32_t n) {
        const int result = Modul().Verify(keyText, m, g, s, d, n);
        EXPECT_EQ(Modul().LastError(), 0u);
        return result;
    };
    const QByteArray shortKey = key.left(287);
    const QByteArray longKey = key + "0";
    QByteArray badDigit = key;
    badDigit[100] = 'G';
    QByteArray evenModulus = QByteArray::fromHex(key);
    evenModulus[135] = char(evenModulus[135] & 0xFE);
    const QByteArray evenKey = evenModulus.toHex();
    const QByteArray signatureAboveModulus(128, char(0xFF));

    EXPECT_EQ(call(nullptr, Bytes(ms), Bytes(vu), Bytes(signature), Bytes(data), 1), 0);
    EXPECT_EQ(call("", Bytes(ms), Bytes(vu), Bytes(signature), Bytes(data), 1), 0);
    EXPECT_EQ(call(shortKey.constData(), Bytes(ms), Bytes(vu), Bytes(signature), Bytes(data), 1),
              0);
    EXPECT_EQ(call(longKey.constData(), Bytes(ms), Bytes(vu), Bytes(signature), Bytes(data), 1), 0);
    EXPECT_EQ(call(badDigit.constData(), Bytes(ms), Bytes(vu), Bytes(signature), Bytes(data), 1),
              0);
    EXPECT_EQ(call(evenKey.constData(), Bytes(ms), Bytes(vu), Bytes(signature), Bytes(data), 1), 0);
    EXPECT_EQ(call(key.constData(), none, Bytes(vu), Bytes(signature), Bytes(data), 1), 0);
    EXPECT_EQ(call(key.constData(), Bytes(ms), none, Bytes(signature), Bytes(data), 1), 0);
    EXPECT_EQ(call(key.constData(), Bytes(ms), Bytes(vu), none, Bytes(data), 1), 0);
    EXPECT_EQ(call(key.constData(), Bytes(ms), Bytes(vu), Bytes(signature), none, 1), 0);
    EXPECT_EQ(
        call(key.constData(), Bytes(ms), Bytes(vu), Bytes(signatureAboveModulus), Bytes(data), 1),
        0);
}

TEST_F(VeritorVerifer, SignOfLifeExport)
{
    EXPECT_EQ(Modul().Info(), 42);
    EXPECT_EQ(Modul().LastError(), 17000u);
}

TEST(Iso9796, RealRootKeyOpensRealMemberStateCertificates)
{
    const QByteArray rootKeyText = RealerRootKeyText();
    ASSERT_EQ(rootKeyText.size(), 288);
    const Veritor::TRsaKey root = Veritor::DecodeKeyText(rootKeyText.constData());
    const QByteArray rootId = QByteArray::fromHex("FD45432000FFFF01");
    for (const char *name : {"msca-gen1-fi-37.bin", "msca-gen1-fi-38.bin"}) {
        SCOPED_TRACE(name);
        const QByteArray cert = TestSupport::ReadData(QLatin1String(name));
        ASSERT_EQ(cert.size(), 194);
        const Veritor::TByteView view(Bytes(cert), cert.size());
        const Veritor::TBytes sr = Veritor::Open(root, view.first(128), 1024);
        EXPECT_EQ(sr.front(), 0x6A);
        EXPECT_EQ(sr.back(), 0xBC);
        EXPECT_EQ(Veritor::Valid_ISO_9796_2(sr, 1024), 0);
        Veritor::TBytes total = sr;
        total.insert(total.end(), view.begin() + 128, view.begin() + 186);
        Veritor::TBytes content;
        ASSERT_EQ(Veritor::Iso9796MessageRecovery(total, 1024).VerifyAndRecover(content), 164u);
        // C': profile, then the CAR: the European root key's identifier, as in the clear CAR.
        const QByteArray car(reinterpret_cast<const char *>(content.data()) + 1, 8);
        EXPECT_EQ(car.toHex(), rootId.toHex());
        EXPECT_EQ(cert.mid(186).toHex(), rootId.toHex());

        // Another root does not open it: the frame or the hash fails.
        const Veritor::TRsaKey other =
            Veritor::DecodeKeyText(VeritorTest::Chain().RootKeyText.constData());
        const auto opens = [&] {
            try {
                Veritor::TBytes wrong = Veritor::Open(other, view.first(128), 1024);
                wrong.insert(wrong.end(), view.begin() + 128, view.begin() + 186);
                Veritor::TBytes recovered;
                return Veritor::Iso9796MessageRecovery(wrong, 1024).VerifyAndRecover(recovered) ==
                       164;
            } catch (const Veritor::ISO_9796_2_Err &) {
                return false;
            }
        };
        EXPECT_FALSE(opens());
    }
}

/** A random number of `bytes` bytes; the top byte non-zero when `full`, the lowest bit set. */
CryptoPP::Integer RandomOdd(std::mt19937_64 &random, std::size_t bytes, bool full)
{
    std::vector<std::uint8_t> b(bytes);
    for (auto &x : b)
        x = std::uint8_t(random());
    if (full)
        b.front() |= 0x80;
    b.back() |= 0x01;
    return CryptoPP::Integer(b.data(), b.size());
}

Veritor::TBytes Encoded(const CryptoPP::Integer &value, std::size_t size)
{
    Veritor::TBytes out(size);
    value.Encode(out.data(), out.size());
    return out;
}

/** A big-endian number of the module as Crypto++'s. */
CryptoPP::Integer Number(const Veritor::TBytes &bytes)
{
    return CryptoPP::Integer(bytes.data(), bytes.size());
}

/** The key of modulus n and exponent e, each as big-endian bytes of its own size. */
Veritor::TRsaKey Key(const CryptoPP::Integer &n, const CryptoPP::Integer &e)
{
    return {Encoded(n, n.MinEncodedSize()), Encoded(e, e.MinEncodedSize())};
}

TEST(PublicOperation, GivesThePlainModularPowerForAnyOddModulusAndExponent)
{
    // The reference is Crypto++'s general modular power; the moduli need not be RSA moduli.
    std::mt19937_64 random(20261219);
    struct TKeyCase
    {
        const char *why;
        CryptoPP::Integer n, e;
    };
    std::vector<TKeyCase> keys = {
        {"e = 65537", RandomOdd(random, 128, true), CryptoPP::Integer(65537)},
        {"e = 3", RandomOdd(random, 128, true), CryptoPP::Integer(3)},
        {"e of 64 bits", RandomOdd(random, 128, true), RandomOdd(random, 8, true)},
        {"e = 2^64 - 1", RandomOdd(random, 128, true),
         CryptoPP::Integer::Power2(64) - CryptoPP::Integer::One()},
        {"modulus of 1000 bits", RandomOdd(random, 125, true), CryptoPP::Integer(65537)},
        {"modulus of 512 bits", RandomOdd(random, 64, true), CryptoPP::Integer(65537)},
        {"modulus of 64 bits", RandomOdd(random, 8, true), CryptoPP::Integer(65537)},
        {"modulus 2^1024 - 1", CryptoPP::Integer::Power2(1024) - CryptoPP::Integer::One(),
         CryptoPP::Integer(65537)},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.why);
        const Veritor::TRsaKey key = Key(k.n, k.e);
        const Veritor::TPublicOperation operation(key);
        std::vector<CryptoPP::Integer> blocks = {
            CryptoPP::Integer::Zero(), CryptoPP::Integer::One(), k.n - CryptoPP::Integer::One()};
        for (int i = 0; i < 40; ++i)
            blocks.push_back(RandomOdd(random, 128, false) % k.n);
        for (const auto &x : blocks) {
            const Veritor::TBytes expected =
                Encoded(CryptoPP::ModularExponentiation(x, k.e, k.n), 128);
            EXPECT_EQ(operation.Open(Encoded(x, 128), 1024), expected);
            EXPECT_EQ(Veritor::Open(key, Encoded(x, 128), 1024), expected);
        }
        // A block not below the modulus is refused, whatever the key.
        if (k.n.ByteCount() == 128) {
            EXPECT_THROW(operation.Open(Encoded(k.n, 128), 1024), Veritor::ISO_9796_2_Err);
            EXPECT_THROW(operation.Open(Veritor::TBytes(128, 0xFF), 1024), Veritor::ISO_9796_2_Err);
        }
        EXPECT_THROW(operation.Open(Veritor::TBytes(127, 0x01), 1024), Veritor::ISO_9796_2_Err);
    }
}

TEST(PublicOperation, RefusesKeysThatAreNoRsaKeys)
{
    std::mt19937_64 random(7);
    const CryptoPP::Integer n = RandomOdd(random, 128, true);
    const struct
    {
        const char *why;
        CryptoPP::Integer n, e;
    } cases[] = {
        {"even modulus", n - CryptoPP::Integer::One(), CryptoPP::Integer(65537)},
        {"even exponent", n, CryptoPP::Integer(65536)},
        {"exponent 1", n, CryptoPP::Integer::One()},
        {"exponent not below the modulus", n, n + CryptoPP::Integer::Two()},
    };
    const Veritor::TBytes block = Encoded(CryptoPP::Integer(12345), 128);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const Veritor::TPublicOperation operation(Key(c.n, c.e));
        EXPECT_THROW(operation.Open(block, 1024), Veritor::ISO_9796_2_Err);
    }
}

TEST(PublicOperation, ThreadsSharingOneKeyGetTheirOwnResults)
{
    std::mt19937_64 random(11);
    const CryptoPP::Integer n = RandomOdd(random, 128, true);
    const CryptoPP::Integer e(65537);
    const Veritor::TPublicOperation operation(Key(n, e));
    std::vector<Veritor::TBytes> blocks, expected;
    for (int i = 0; i < 64; ++i) {
        const CryptoPP::Integer x = RandomOdd(random, 128, false) % n;
        blocks.push_back(Encoded(x, 128));
        expected.push_back(Encoded(CryptoPP::ModularExponentiation(x, e, n), 128));
    }
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round)
                for (std::size_t i = 0; i < blocks.size(); ++i) {
                    const std::size_t at = (i + std::size_t(t) * 16) % blocks.size();
                    if (operation.Open(blocks[at], 1024) != expected[at])
                        ++wrong[std::size_t(t)];
                }
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST_F(VeritorVerifer, EveryBlockOfARealDownloadVerifiesAndOnlyAChangedOneFails)
{
    const QByteArray file = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_EQ(file.size(), 103348);
    QByteArray ms, vu;
    const std::vector<VeritorTest::TVuBlock> blocks = VeritorTest::VuBlocks(file, &ms, &vu);
    // Overview, 30 days of activities, events and faults, detailed speed, technical data.
    ASSERT_EQ(blocks.size(), 34u);
    int activityDays = 0;
    for (const auto &b : blocks)
        activityDays += b.Trep == 2;
    EXPECT_EQ(activityDays, 30);

    const QByteArray root = RealerRootKeyText();
    const auto verifyAll = [&](const QByteArray &image) {
        std::vector<int> results;
        for (const auto &b : blocks)
            results.push_back(Modul().check(root, ms, vu, image.mid(b.Signatur, 128),
                                            image.mid(b.Daten, b.Length)));
        return results;
    };
    for (const int r : verifyAll(file))
        EXPECT_EQ(r, 1);
    EXPECT_EQ(Modul().LastError(), 0u);

    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        QByteArray changed = file;
        const qsizetype at = blocks[i].Daten + blocks[i].Length / 2;
        changed[at] = char(changed[at] ^ 0x40);
        const std::vector<int> results = verifyAll(changed);
        for (std::size_t j = 0; j < blocks.size(); ++j)
            EXPECT_EQ(results[j], i == j ? 0 : 1) << "block " << j;
    }

    // The download does not verify under a root key of our own.
    const auto &b = blocks.front();
    EXPECT_EQ(Modul().check(VeritorTest::Chain().RootKeyText, ms, vu, file.mid(b.Signatur, 128),
                            file.mid(b.Daten, b.Length)),
              0);
}

TEST(ChainMemory, OpensAChainOnceAndAnyChangedByteOpensItAnew)
{
    using namespace VeritorTest;
    const TChain &k = Chain();
    Veritor::forgetChains();
    const auto open = [](const QByteArray &key, const QByteArray &ms, const QByteArray &equipment) {
        return Veritor::openChain(key.constData(), Bytes(ms), Bytes(equipment));
    };
    const std::uint64_t before = Veritor::chainOpenings();
    const auto first = open(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate);
    ASSERT_TRUE(first->ok);
    EXPECT_EQ(Number(first->equipmentKey.n), k.Equipment.Privat.GetModulus());
    EXPECT_EQ(Number(first->equipmentKey.e), k.Equipment.Privat.GetPublicExponent());
    // A copy of the same bytes elsewhere in memory is the same chain.
    const QByteArray msCopy(k.MsCertificate.constData(), k.MsCertificate.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(open(k.RootKeyText, msCopy, k.EquipmentCertificate), first);
    EXPECT_EQ(Veritor::chainOpenings(), before + 1);

    const auto flipped = [](QByteArray bytes, int at) {
        bytes[at] = char(bytes[at] ^ 0x01);
        return bytes;
    };
    QByteArray lowerDigit = k.RootKeyText;
    lowerDigit[lowerDigit.indexOf('A')] = 'a'; // the same key, other bytes
    // What each changed input must give, from the layout of a certificate: a byte of Sign
    // turns the opened block into noise (as a rule a bad frame, last error 0), a byte of Cn'
    // breaks the content hash, the authority reference (bytes 186-193) is not read.
    const struct
    {
        const char *why;
        QByteArray key, ms, equipment;
        std::vector<std::uint32_t> codes; // empty: the chain holds
    } cases[] = {
        {"modulus digit of the key",
         flipped(k.RootKeyText, 100),
         k.MsCertificate,
         k.EquipmentCertificate,
         {0, 17002, 17003}},
        {"same key in lower case", lowerDigit, k.MsCertificate, k.EquipmentCertificate, {}},
        {"Member State Sign, first byte",
         k.RootKeyText,
         flipped(k.MsCertificate, 0),
         k.EquipmentCertificate,
         {0, 17002, 17003}},
        {"Member State Cn'",
         k.RootKeyText,
         flipped(k.MsCertificate, 150),
         k.EquipmentCertificate,
         {17003}},
        {"Member State Cn', last byte",
         k.RootKeyText,
         flipped(k.MsCertificate, 185),
         k.EquipmentCertificate,
         {17003}},
        // The Member State certificate then names another key than the root that opens it.
        {"Member State authority reference",
         k.RootKeyText,
         flipped(k.MsCertificate, 193),
         k.EquipmentCertificate,
         {0}},
        {"equipment Sign, last byte",
         k.RootKeyText,
         k.MsCertificate,
         flipped(k.EquipmentCertificate, 127),
         {0, 17004, 17005}},
        {"equipment Cn', first byte",
         k.RootKeyText,
         k.MsCertificate,
         flipped(k.EquipmentCertificate, 128),
         {17005}},
        {"equipment authority reference",
         k.RootKeyText,
         k.MsCertificate,
         flipped(k.EquipmentCertificate, 186),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The good chain is remembered right before each changed one.
        EXPECT_EQ(open(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate)->ok, true);
        const std::uint64_t openings = Veritor::chainOpenings();
        const auto changed = open(c.key, c.ms, c.equipment);
        EXPECT_EQ(Veritor::chainOpenings(), openings + 1);
        EXPECT_EQ(changed->ok, c.codes.empty());
        if (!c.codes.empty()) {
            EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), changed->code), c.codes.end())
                << changed->code;
        } else {
            EXPECT_EQ(Number(changed->equipmentKey.n), k.Equipment.Privat.GetModulus());
        }
        // Asked again, the changed chain answers the same from memory, failure included.
        const auto again = open(c.key, c.ms, c.equipment);
        EXPECT_EQ(Veritor::chainOpenings(), openings + 1);
        EXPECT_EQ(again->ok, changed->ok);
        EXPECT_EQ(again->code, changed->code);
        EXPECT_EQ(again->text, changed->text);
    }
}

TEST(ChainMemory, AMemberStateCertificateIsOpenedOnceForAllEquipmentItCertifies)
{
    using namespace VeritorTest;
    const TChain &k = Chain();
    Veritor::forgetChains();
    const auto open = [](const QByteArray &key, const QByteArray &ms, const QByteArray &equipment) {
        return Veritor::openChain(key.constData(), Bytes(ms), Bytes(equipment));
    };
    // A second vehicle unit of the same Member State: another key, certified by the same one.
    const QByteArray second = Certificate(k.Ms, OtherRoot());
    const std::uint64_t before = Veritor::certificateOpenings();
    const auto first = open(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate);
    EXPECT_EQ(Veritor::certificateOpenings(), before + 2);
    const auto other = open(k.RootKeyText, k.MsCertificate, second);
    EXPECT_EQ(Veritor::certificateOpenings(), before + 3); // its own certificate only
    ASSERT_TRUE(first->ok);
    ASSERT_TRUE(other->ok);
    EXPECT_EQ(Number(other->equipmentKey.n), OtherRoot().Privat.GetModulus());
    EXPECT_EQ(Number(first->equipmentKey.n), k.Equipment.Privat.GetModulus());

    const auto flipped = [](QByteArray bytes, int at) {
        bytes[at] = char(bytes[at] ^ 0x01);
        return bytes;
    };
    // What a remembered certificate must never answer for: a changed byte of the certificate,
    // another key above it, the same bytes in the other place of the chain.
    const struct
    {
        const char *why;
        QByteArray key, ms, equipment;
        std::uint64_t opened; // certificates opened, not answered from memory
        std::vector<std::uint32_t> codes;
    } cases[] = {
        {"changed Member State Cn'",
         k.RootKeyText,
         flipped(k.MsCertificate, 150),
         second,
         1,
         {17003}},
        {"changed equipment Cn'", k.RootKeyText, k.MsCertificate, flipped(second, 130), 1, {17005}},
        // Another root key under the test root's identifier, so that the certificate is opened.
        {"Member State certificate under another root",
         k.Root.Id.toHex().toUpper() + RealerRootKeyText().mid(16),
         k.MsCertificate,
         second,
         1,
         {0, 17002, 17003}},
        // Naming the root after its signed content, so that it is opened.
        {"equipment certificate in the Member State's place",
         k.RootKeyText,
         k.EquipmentCertificate.left(186) + k.Root.Id,
         k.EquipmentCertificate,
         1,
         {0, 17002, 17003}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const std::uint64_t openings = Veritor::certificateOpenings();
        const auto chain = open(c.key, c.ms, c.equipment);
        EXPECT_EQ(Veritor::certificateOpenings(), openings + c.opened);
        EXPECT_FALSE(chain->ok);
        EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), chain->code), c.codes.end())
            << chain->code;
        // The key text in lower case is another chain of the same keys: its certificates are
        // answered from memory, with the same failure.
        const auto again = open(c.key.toLower(), c.ms, c.equipment);
        EXPECT_EQ(Veritor::certificateOpenings(), openings + c.opened);
        EXPECT_EQ(again->ok, chain->ok);
        EXPECT_EQ(again->code, chain->code);
        EXPECT_EQ(again->text, chain->text);
    }
    // One certificate under one key in both places: each place gives its own codes. A Member
    // State certificate of the root key itself puts the root key above the equipment place.
    const QByteArray badMs = Certificate(k.Root, k.Ms, TFault::WrongHash);
    const QByteArray rootOverRoot = Certificate(k.Root, k.Root);
    EXPECT_EQ(open(k.RootKeyText, badMs, second)->code, 17003u);
    const std::uint64_t openings = Veritor::certificateOpenings();
    const auto swapped = open(k.RootKeyText, rootOverRoot, badMs);
    EXPECT_EQ(Veritor::certificateOpenings(), openings + 2);
    EXPECT_FALSE(swapped->ok);
    EXPECT_EQ(swapped->code, 17005u);
    EXPECT_TRUE(open(k.RootKeyText, rootOverRoot, k.MsCertificate)->ok);

    // And the good chains still hold.
    EXPECT_TRUE(open(k.RootKeyText, k.MsCertificate, second)->ok);
    EXPECT_TRUE(open(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate)->ok);
}

TEST(ChainMemory, ThreadsCheckingDifferentChainsGetTheirOwnAnswers)
{
    using namespace VeritorTest;
    const TChain &k = Chain();
    const QByteArray data = QByteArrayLiteral("block checked in many threads");
    const QByteArray signature = Signatur(k.Equipment, data);
    const QByteArray badMs = Certificate(k.Root, k.Ms, TFault::WrongHash);
    const QByteArray badEquipment = Certificate(k.Ms, k.Equipment, TFault::HashId);
    Veritor::forgetChains();

    std::vector<int> fehler(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const int kind = (i + t) % 3;
                const auto chain = Veritor::openChain(
                    k.RootKeyText.constData(), Bytes(kind == 1 ? badMs : k.MsCertificate),
                    Bytes(kind == 2 ? badEquipment : k.EquipmentCertificate));
                const std::uint32_t expected = kind == 0 ? 0 : kind == 1 ? 17003 : 17004;
                if (chain->ok != (kind == 0) || chain->code != expected)
                    ++fehler[std::size_t(t)];
            }
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(fehler, std::vector<int>(4, 0));
    // And through the export, the remembered chain still checks the data.
    EXPECT_EQ(
        Modul().check(k.RootKeyText, k.MsCertificate, k.EquipmentCertificate, signature, data), 1);
}

TEST_F(VeritorVerifer, AChangedCertificateOfARealDownloadIsNeverAnsweredFromMemory)
{
    const QByteArray file = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    QByteArray ms, vu;
    const std::vector<VeritorTest::TVuBlock> blocks = VeritorTest::VuBlocks(file, &ms, &vu);
    ASSERT_EQ(blocks.size(), 34u);
    const QByteArray root = RealerRootKeyText();
    const auto check = [&](const QByteArray &m, const QByteArray &v,
                           const VeritorTest::TVuBlock &b) {
        return Modul().check(root, m, v, file.mid(b.Signatur, 128), file.mid(b.Daten, b.Length));
    };
    const auto flipped = [](QByteArray bytes, int at) {
        bytes[at] = char(bytes[at] ^ 0x01);
        return bytes;
    };
    // Cn' of the Member State certificate, Cn' of the vehicle-unit certificate.
    const struct
    {
        const char *why;
        QByteArray ms, vu;
        std::uint32_t code;
    } cases[] = {
        {"Member State certificate", flipped(ms, 140), vu, 17003},
        {"vehicle-unit certificate", ms, flipped(vu, 180), 17005},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        for (const auto &b : blocks) {
            // The true chain first, so that it is the one remembered.
            ASSERT_EQ(check(ms, vu, b), 1);
            EXPECT_EQ(check(c.ms, c.vu, b), 0);
            EXPECT_EQ(Modul().LastError(), c.code);
        }
    }
}

} // namespace
