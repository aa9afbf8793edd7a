#pragma once
// Download files for the import tests: a card file signed by the test chain of our own, the
// settings that make the program trust that chain, and damaged vehicle-unit downloads.

#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "VeritorTestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>

namespace ImportTestdaten {

/**
 * The sample driver card as a card download file whose signed EFs carry real signatures of the
 * test chain's equipment key, with the card certificate (EF C100) and the Member State
 * certificate (EF C108) after EF 0501. `aendern` flips one byte of EF Identification after
 * signing when set.
 */
inline QByteArray SignierteKartendatei(bool aendern = false)
{
    using namespace CardSampleFiles;
    const VeritorTest::TChain &k = VeritorTest::Chain();
    QByteArray file;
    for (const SampleEFEntry &ef : SampleEFs) {
        QByteArray data = SampleEF(QString::fromLatin1(ef.Name));
        if (data.isEmpty())
            return {};
        const QByteArray signatur = VeritorTest::Signatur(k.Equipment, data);
        if (aendern && ef.Fid == 0x0520)
            data[40] = char(data.at(40) ^ 0x01);
        file += Record(ef.Fid, 0, data);
        if (ef.Fid != 0x0002 && ef.Fid != 0x0005)
            file += Record(ef.Fid, 1, signatur);
        if (ef.Fid == 0x0501) {
            file += Record(0xC100, 0, k.EquipmentCertificate);
            file += Record(0xC108, 0, k.MsCertificate);
        }
    }
    return file;
}

/**
 * Lets the settings file name the test chain's root as the test key (allowed), so that the
 * signed card files verify while the real download still verifies under the European root.
 */
inline void VertraueTestkette(const QString &iniDatei)
{
    QSettings ini(iniDatei, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Signaturpruefung/ErcaTestKey"),
                 QString::fromLatin1(VeritorTest::Chain().RootKeyText));
    ini.setValue(QStringLiteral("Signaturpruefung/AllowTestKey"), 1);
}

inline int U8(const QByteArray &b, qsizetype at)
{
    return at < b.size() ? std::uint8_t(b.at(at)) : 0;
}

inline int U16(const QByteArray &b, qsizetype at)
{
    return (U8(b, at) << 8) | U8(b, at + 1);
}

/**
 * The real download with 10 garbage bytes between its first two day blocks (the sizes follow
 * from the record counts of Annex IB, Appendix 7); empty when the walk fails.
 */
inline QByteArray BeschaedigterDownload()
{
    QByteArray sample = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    qsizetype p = 493;
    p += 1 + U8(sample, p) * 98;
    p += 1 + U8(sample, p) * 31;
    p += 128;
    if (U16(sample, p) != 0x7602)
        return {};
    p += 2 + 4 + 3;
    p += 2 + U16(sample, p) * 129;
    p += 2 + U16(sample, p) * 2;
    p += 1 + U8(sample, p) * 28;
    p += 2 + U16(sample, p) * 5;
    p += 128;
    if (U16(sample, p) != 0x7602)
        return {};
    sample.insert(p, QByteArray(10, '\x11'));
    return sample;
}

/**
 * The real download with one byte flipped in the first signed block of a TREP: a value that no
 * length or count depends on (Annex IB, Appendix 7: TREP 2 the odometer at midnight after the
 * day's date, TREP 4 a speed of the first one-minute record after its count and start time).
 */
inline QByteArray DownloadMitGeaendertemBlock(int trep)
{
    const qsizetype versatz = trep == 2 ? 4 + 2 : 2 + 4 + 10;
    QByteArray sample = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    for (const VeritorTest::TVuBlock &b : VeritorTest::VuBlocks(sample, nullptr, nullptr)) {
        if (b.Trep != trep)
            continue;
        const qsizetype at = b.Daten + versatz;
        sample[at] = char(sample.at(at) ^ 0x01);
        return sample;
    }
    return {};
}

} // namespace ImportTestdaten
