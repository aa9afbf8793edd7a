#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

class TCardEmulator;

/** The sample first-generation driver card that the emulator plays. */
namespace TTestCard {

struct TEF
{
    std::uint16_t Fid = 0;
    QByteArray Data;
    bool InDF = true;
};

/**
 * The card's EFs: the anonymised driver-card EFs of the sample set, Member State certificates
 * of the sample set standing in for the two certificate EFs, and a download marker (EF 050E)
 * of 2022-09-07 10:09:25 UTC.
 */
std::vector<TEF> DriverCardEFs();
/** Content of one EF of DriverCardEFs(). */
QByteArray EF(std::uint16_t fid);
/**
 * Puts every EF and the test signing key on the emulated card. False when a sample file could
 * not be read (the test has failed already, naming the file).
 */
[[nodiscard]] bool Load(TCardEmulator &card);
/** PKCS #1 v1.5 / SHA-1 signature of `data` with the test key (a fresh 1024-bit key per run). */
QByteArray Sign(const QByteArray &data);
/** True when `signature` is the test key's valid signature of `data`. */
bool Verify(const QByteArray &data, const QByteArray &signature);
/** One record of a card download file: FID, type (0 data, 1 signature), length, bytes. */
QByteArray Record(std::uint16_t fid, int type, const QByteArray &data);

} // namespace TTestCard
