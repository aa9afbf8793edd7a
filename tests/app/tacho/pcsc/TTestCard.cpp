/*
 * Supplies the sample driver card for the tests: its files, a signing key, and helpers to sign,
 * verify and frame data. DriverCardEFs is the one list that both EF and Load work from. Load gives
 * the emulator the same key that Sign and Verify use, so signatures made by the card can be
 * checked here.
 */
#include "TTestCard.h"

#include "TCardEmulator.h"
#include "TestSupport.h"

#include <QFile>

#include <cryptopp/osrng.h>
#include <cryptopp/pssr.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>

namespace {

QByteArray Sample(const QString &name)
{
    return TestSupport::ReadData(name);
}

// Made once per process on first use and then shared. It differs from run to run, so signatures
// cannot be compared with stored ones. With 1024 bits a signature has 128 bytes, which fits the
// emulator's default limit.
const CryptoPP::InvertibleRSAFunction &Key()
{
    static const CryptoPP::InvertibleRSAFunction key = [] {
        CryptoPP::AutoSeededRandomPool rng;
        CryptoPP::InvertibleRSAFunction k;
        k.Initialize(rng, 1024, 65537);
        return k;
    }();
    return key;
}

} // namespace

namespace TTestCard {

std::vector<TEF> DriverCardEFs()
{
    const QString dir = QStringLiteral("card-efs/");
    return {
        {0x0002, Sample(dir + QStringLiteral("icc.bin")), false},
        {0x0005, Sample(dir + QStringLiteral("ic.bin")), false},
        {0x0501, Sample(dir + QStringLiteral("application_identification.bin"))},
        {0xC100, Sample(QStringLiteral("msca-gen1-fi-38.bin"))},
        {0xC108, Sample(QStringLiteral("msca-gen1-fi-37.bin"))},
        {0x0520, Sample(dir + QStringLiteral("identification.bin"))},
        {0x050E, QByteArray::fromHex("63186DD5")},
        {0x0521, Sample(dir + QStringLiteral("driving_licence.bin"))},
        {0x0502, Sample(dir + QStringLiteral("events.bin"))},
        {0x0503, Sample(dir + QStringLiteral("faults.bin"))},
        {0x0504, Sample(dir + QStringLiteral("activity.bin"))},
        {0x0505, Sample(dir + QStringLiteral("vehicles.bin"))},
        {0x0506, Sample(dir + QStringLiteral("places.bin"))},
        {0x0507, Sample(dir + QStringLiteral("current_usage.bin"))},
        {0x0508, Sample(dir + QStringLiteral("control_activity.bin"))},
        {0x0522, Sample(dir + QStringLiteral("specific_conditions.bin"))},
    };
}

// Builds the whole list on each call, reading the samples again. An unknown fid and an empty
// sample both give an empty array.
QByteArray EF(std::uint16_t fid)
{
    for (const TEF &ef : DriverCardEFs()) {
        if (ef.Fid == fid)
            return ef.Data;
    }
    return QByteArray();
}

bool Load(TCardEmulator &card)
{
    bool complete = true;
    for (const TEF &ef : DriverCardEFs()) {
        // An empty sample makes the result false, but the loop goes on, so the card still gets
        // every file and the key.
        complete = complete && !ef.Data.isEmpty();
        if (ef.InDF)
            card.AddTachographFile(ef.Fid, ef.Data);
        else
            card.AddMasterFile(ef.Fid, ef.Data);
    }
    card.SetSigningKey(Key());
    return complete;
}

QByteArray Sign(const QByteArray &data)
{
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::SHA1>::Signer signer(Key());
    QByteArray signature(int(signer.MaxSignatureLength()), '\0');
    const size_t length = signer.SignMessage(
        rng, reinterpret_cast<const CryptoPP::byte *>(data.constData()), size_t(data.size()),
        reinterpret_cast<CryptoPP::byte *>(signature.data()));
    signature.truncate(qsizetype(length));
    return signature;
}

bool Verify(const QByteArray &data, const QByteArray &signature)
{
    // Takes over only the public part of the key pair.
    const CryptoPP::RSA::PublicKey publicKey(Key());
    CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::SHA1>::Verifier verifier(publicKey);
    return verifier.VerifyMessage(
        reinterpret_cast<const CryptoPP::byte *>(data.constData()), size_t(data.size()),
        reinterpret_cast<const CryptoPP::byte *>(signature.constData()), size_t(signature.size()));
}

// Puts a five-byte header before the data: fid, type and length, with fid and length high byte
// first. Ten bytes for fid 0x0501 and type 0 start with 05 01 00 00 0A. The length field holds at
// most 65535.
QByteArray Record(std::uint16_t fid, int type, const QByteArray &data)
{
    QByteArray record;
    record.append(char(fid >> 8));
    record.append(char(fid & 0xFF));
    record.append(char(type));
    record.append(char((data.size() >> 8) & 0xFF));
    record.append(char(data.size() & 0xFF));
    record.append(data);
    return record;
}

} // namespace TTestCard
