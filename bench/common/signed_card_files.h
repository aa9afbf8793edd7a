#pragma once

// Driver card download files made of the single EFs of the anonymised real card in
// tests/data/card-efs, each with its own driver number, its card and Member State certificates
// and a genuine signature after every signed EF, all of the certificate chain of our own that
// the test helpers generate (no sample of a real card comes with its signatures). Loaded with
// the signature check on under that chain's root key, every signature verifies.

#include "VeritorTestSupport.h"
#include "un_Signaturpruefung.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>

namespace SignedCardFiles {

inline QByteArray Record(std::uint16_t fid, const QByteArray &data, char typ = 0)
{
    QByteArray r;
    r.append(char(fid >> 8)).append(char(fid & 0xFF)).append(typ);
    r.append(char(data.size() >> 8)).append(char(data.size() & 0xFF));
    return r + data;
}

struct TEf
{
    std::uint16_t Fid;
    const char *Name;
    bool Signed;
};
inline constexpr TEf Efs[] = {{0x0002, "icc", false},
                              {0x0005, "ic", false},
                              {0x0501, "application_identification", true},
                              {0x0520, "identification", true},
                              {0x0521, "driving_licence", true},
                              {0x0502, "events", true},
                              {0x0503, "faults", true},
                              {0x0504, "activity", true},
                              {0x0505, "vehicles", true},
                              {0x0506, "places", true},
                              {0x0507, "current_usage", true},
                              {0x0508, "control_activity", true},
                              {0x0522, "specific_conditions", true}};

inline QByteArray EfBytes(const char *name)
{
    QFile f(QStringLiteral(DROVANA_TEST_DATA_DIR "/card-efs/%1.bin").arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/**
 * The sample card signed by the test chain; a 14-character `driverNumber` replaces the card
 * number of EF Identification (offset 1) before it is signed. Empty when a sample is missing.
 */
inline QByteArray SignedCardFile(const QByteArray &driverNumber = {})
{
    const VeritorTest::TChain &chain = VeritorTest::Chain();
    QByteArray file = QByteArray::fromHex("7606");
    file += Record(0xC100, chain.EquipmentCertificate) + Record(0xC108, chain.MsCertificate);
    for (const TEf &ef : Efs) {
        QByteArray data = EfBytes(ef.Name);
        if (data.isEmpty())
            return {};
        if (ef.Fid == 0x0520 && !driverNumber.isEmpty())
            data.replace(1, driverNumber.size(), driverNumber);
        file += Record(ef.Fid, data);
        if (ef.Signed)
            file += Record(ef.Fid, VeritorTest::Signatur(chain.Equipment, data), 1);
    }
    return file;
}

/**
 * `anzahl` signed files, each its own card: driver numbers "BENCH000000000" on; made once per
 * program (signing them takes longer than reading them) and kept.
 */
inline const QList<QByteArray> &NumberedSignedCardFiles(int anzahl)
{
    static QList<QByteArray> dateien;
    while (dateien.size() < anzahl) {
        const QByteArray nummer =
            QStringLiteral("BENCH%1").arg(dateien.size(), 9, 10, QLatin1Char('0')).toLatin1();
        dateien << SignedCardFile(nummer);
    }
    return dateien;
}

/** The keys under which the signed files verify: the test chain's root. */
inline TSignatureKeys Keys()
{
    TSignatureKeys keys;
    keys.RootKey = VeritorTest::Chain().RootKeyText;
    return keys;
}

} // namespace SignedCardFiles
