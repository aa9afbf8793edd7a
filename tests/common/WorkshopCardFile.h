#pragma once

// Workshop-card download files built byte by byte after the layouts of the EU tachograph
// regulation (Annex IB): EF Application_Identification (2.61), EF Identification (2.17
// CardIdentification + 2.181 WorkshopCardHolderIdentification) and EF Calibration (2.179
// WorkshopCardCalibrationData with records of 2.174 WorkshopCardCalibrationRecord). Header
// only and free of the test framework, so that the benchmarks build the same files.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <vector>

namespace WorkshopCardFile {

inline QByteArray Be16(int v)
{
    return QByteArray().append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
}

inline QByteArray Be24(std::uint32_t v)
{
    return QByteArray(1, char((v >> 16) & 0xFF)) + Be16(int(v & 0xFFFF));
}

inline QByteArray Be32(std::uint32_t v)
{
    return Be16(int(v >> 16)) + Be16(int(v & 0xFFFF));
}

/** TimeReal (Annex IB 2.162): seconds since 1 January 1970 00:00 UTC. */
inline std::uint32_t Tr(int y, int m, int d, int hh = 0, int mm = 0)
{
    return std::uint32_t(QDateTime(QDate(y, m, d), QTime(hh, mm), Qt::UTC).toSecsSinceEpoch());
}

/** A Name or Address (Annex IB 2.99, 2.2): code page 1 and 35 bytes padded with blanks. */
inline QByteArray Name(const QByteArray &text)
{
    return QByteArray(1, '\x01') + text.leftJustified(35, ' ', true);
}

/**
 * EF Application_Identification of a workshop card (2.61 with 2.182): type 2, structure
 * version, events and faults per type, activity length 600, 4 vehicle records, 8 place records
 * and room for `records` calibration records.
 */
inline QByteArray Application(int records = 3)
{
    return QByteArray("\x02\x00\x00\x0C\x18", 5) + Be16(600) + Be16(4) + QByteArray(1, '\x08') +
           QByteArray(1, char(records));
}

/** EF Identification: Germany (13), the card number, expiry 30.06.2030, workshop and holder. */
inline QByteArray Identification(const QByteArray &kartennummer = "WS00000000123102",
                                 const QByteArray &werkstatt = "Werkstatt Nord",
                                 const QByteArray &adresse = "Hafen 1",
                                 const QByteArray &nachname = "Meister",
                                 const QByteArray &vorname = "Karl")
{
    return QByteArray(1, '\x0D') + kartennummer.leftJustified(16, ' ', true) + QByteArray(36, ' ') +
           Be32(0) + Be32(0) + Be32(Tr(2030, 6, 30)) + Name(werkstatt) + Name(adresse) +
           Name(nachname) + Name(vorname) + "de";
}

/** The values of one calibration record. */
struct Calibration
{
    int Purpose = 3;
    QByteArray VIN = "WDB12345678901234";
    int Nation = 13;
    QByteArray Plate = "HH AB 123";
    int W = 8000;
    int K = 8000;
    int L = 2560;
    QByteArray Tyre = "315/80 R22.5";
    int Speed = 90;
    std::uint32_t OldOdometer = 1000;
    std::uint32_t NewOdometer = 1000;
    std::uint32_t OldTime = Tr(2022, 5, 2, 9, 30);
    std::uint32_t NewTime = Tr(2022, 5, 2, 10, 0);
    std::uint32_t Next = Tr(2024, 5, 2);
    QByteArray PartNumber = "1381.2052000002";
    /** ExtendedSerialNumber (2.72): serial, month, year (two digits), type, manufacturer. */
    std::uint32_t VuSerial = 1234567;
    int VuMonth = 3, VuYear = 21, VuType = 6, VuMaker = 0x21;
    std::uint32_t SensorSerial = 7654321;
    int SensorMonth = 4, SensorYear = 20, SensorType = 7, SensorMaker = 0x21;
};

/** One WorkshopCardCalibrationRecord of 105 bytes. */
inline QByteArray Record(const Calibration &c)
{
    const auto bcd = [](int v) { return char(((v / 10) << 4) | (v % 10)); };
    QByteArray r;
    r += char(c.Purpose);
    r += c.VIN.leftJustified(17, ' ', true);
    r += char(c.Nation);
    r += char(1);
    r += c.Plate.leftJustified(13, ' ', true);
    r += Be16(c.W) + Be16(c.K) + Be16(c.L);
    r += c.Tyre.leftJustified(15, ' ', true);
    r += char(c.Speed);
    r += Be24(c.OldOdometer) + Be24(c.NewOdometer);
    r += Be32(c.OldTime) + Be32(c.NewTime) + Be32(c.Next);
    r += c.PartNumber.leftJustified(16, ' ', true);
    r += Be32(c.VuSerial) + bcd(c.VuMonth) + bcd(c.VuYear) + char(c.VuType) + char(c.VuMaker);
    r += Be32(c.SensorSerial) + bcd(c.SensorMonth) + bcd(c.SensorYear) + char(c.SensorType) +
         char(c.SensorMaker);
    return r;
}

/** EF Calibration: total, pointer, the records, then empty slots up to `slots`. */
inline QByteArray CalibrationEF(const std::vector<QByteArray> &records, int slots = 0)
{
    QByteArray ef = Be16(int(records.size())) + QByteArray(1, char(records.size()));
    for (const QByteArray &r : records)
        ef += r;
    for (int i = int(records.size()); i < slots; ++i)
        ef += QByteArray(105, '\0');
    return ef;
}

/** One EF of a card download file: FID, type 0 (data), length (big-endian), data. */
inline QByteArray Ef(std::uint16_t fid, const QByteArray &data)
{
    return Be16(fid) + QByteArray(1, '\0') + Be16(int(data.size())) + data;
}

/** A card download file of the three EFs (without signatures). */
inline QByteArray File(const QByteArray &identification, const QByteArray &calibration,
                       int records = 3)
{
    return Ef(0x0501, Application(records)) + Ef(0x0520, identification) + Ef(0x050A, calibration);
}

} // namespace WorkshopCardFile
