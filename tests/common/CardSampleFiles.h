#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdint>

/**
 * Card download files built from the single EFs of the anonymised real driver card in
 * tests/data/card-efs (file contents only; the FIDs are those of Annex IB, Appendix 2).
 */
namespace CardSampleFiles {

/** One EF of the sample card; a missing file fails the test and gives an empty array. */
inline QByteArray SampleEF(const QString &name)
{
    return TestSupport::ReadData(QStringLiteral("card-efs/%1.bin").arg(name));
}

/** What the independent decoder read from an EF; empty (and a failed test) when missing. */
inline QJsonObject Expected(const QString &name)
{
    return QJsonDocument::fromJson(
               TestSupport::ReadData(QStringLiteral("card-efs/%1.expected.json").arg(name)))
        .object();
}

/** One record of a card download file: FID, type, length (big-endian), data. */
inline QByteArray Record(std::uint16_t fid, std::uint8_t type, const QByteArray &data)
{
    QByteArray r;
    r.append(char(fid >> 8)).append(char(fid & 0xFF)).append(char(type));
    r.append(char(data.size() >> 8)).append(char(data.size() & 0xFF));
    return r + data;
}

/** A stand-in signature: 128 bytes derived from the FID (never checked by these tests). */
inline QByteArray FakeSignature(std::uint16_t fid)
{
    QByteArray s(128, '\0');
    for (int i = 0; i < s.size(); ++i)
        s[i] = char((fid + i * 7) & 0xFF);
    return s;
}

struct SampleEFEntry
{
    std::uint16_t Fid;
    const char *Name;
};

/** The sample EFs in the order a saved card file lists them. */
inline const SampleEFEntry SampleEFs[] = {
    {0x0002, "icc"},
    {0x0005, "ic"},
    {0x0501, "application_identification"},
    {0x0520, "identification"},
    {0x0521, "driving_licence"},
    {0x0502, "events"},
    {0x0503, "faults"},
    {0x0504, "activity"},
    {0x0505, "vehicles"},
    {0x0506, "places"},
    {0x0507, "current_usage"},
    {0x0508, "control_activity"},
    {0x0522, "specific_conditions"},
};

/**
 * A card download file of the sample EFs, in saving order, each EF read by `readEF` from its
 * name (an empty result ends the build with an empty file). With `signatures` each EF that
 * carries one on a real card is followed by a stand-in signature record; a `driverNumber`
 * replaces the 14 characters of the driver identification (offset 1 of EF Identification).
 */
template <class ReadEF>
QByteArray BuildCardFile(ReadEF readEF, bool signatures, const QByteArray &driverNumber)
{
    QByteArray file;
    for (const SampleEFEntry &ef : SampleEFs) {
        QByteArray data = readEF(QString::fromLatin1(ef.Name));
        if (data.isEmpty())
            return {}; // samples missing: let the caller's load fail loudly
        if (ef.Fid == 0x0520 && !driverNumber.isEmpty())
            data.replace(1, driverNumber.size(), driverNumber);
        file += Record(ef.Fid, 0, data);
        if (signatures && ef.Fid != 0x0002 && ef.Fid != 0x0005)
            file += Record(ef.Fid, 1, FakeSignature(ef.Fid));
    }
    return file;
}

/** The whole sample card as a card download file (see BuildCardFile). */
inline QByteArray SampleCardFile(bool signatures = false, const QByteArray &driverNumber = {})
{
    return BuildCardFile(SampleEF, signatures, driverNumber);
}

} // namespace CardSampleFiles
