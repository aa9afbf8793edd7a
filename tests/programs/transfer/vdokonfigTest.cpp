// The configuration record of a VDO download terminal: fields, addresses and lengths.
#include "vdokonfig.h"

#include "tu_hlib.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Reads four bytes through a char pointer, so the offset need not be aligned; 266 is not a
// multiple of four. The caller makes sure that offset + 4 lies within the record.
qint32 Int32At(const QByteArray &b, int offset)
{
    return qFromLittleEndian<qint32>(b.constData() + offset);
}

} // namespace

TEST(VdoKonfiguration, FieldsAtTheirOffsets)
{
    TRecTerminal t;
    t.IndoorMacAdresse = QStringLiteral("00-1A-2B-3C-4D-5E");
    // The bias is in minutes with the sign reversed: -60 becomes +3600 seconds in the record.
    t.ZeitzoneBias = -60;
    t.ZeitzoneSommerzeit = -60;
    t.ZeitzoneID = 4;
    t.IPAdresse = QStringLiteral("192.168.1.10");
    // The same address as IPAdresse, written with leading zeros: the record keeps this spelling,
    // while the comparison must see no change.
    t.IndoorIPAdresse = QStringLiteral("192.168.001.010");
    t.IndoorSubnetMaske = QStringLiteral("255.255.255.0");
    t.CtrlPort = 8000;
    t.IndoorTCPDatenport = 0;
    t.IndoorSprachKz = QStringLiteral("DEUX");
    // Longer than its field of 30 bytes: 29 characters and a closing zero remain.
    t.IndoorGPRSAccessPoint = QString(40, u'a');
    t.TAFLAGS = 0x2;
    t.IndoorDisplayOptions = 0x1 | 0x20;
    t.IndoorDisplayNextDL = 7;
    t.IndoorDisplayDuration = 9;
    // Both flags start as true, so a false afterwards proves that the function has written them.
    TVdoAdressWechsel w{true, true};
    // 1.1.2026 00:00 UTC.
    const QByteArray s = VdoKonfigurationssatz(t, EncodeDateTime(2026, 1, 1), &w);
    // Fatal on a wrong size, because the reads below use raw offsets into the buffer.
    ASSERT_EQ(s.size(), 320);
    EXPECT_EQ(s.left(18), QByteArray("00:1A:2B:3C:4D:5E\0", 18));
    EXPECT_EQ(Int32At(s, 20), 1767225600);
    EXPECT_EQ(Int32At(s, 24), 3600);
    EXPECT_EQ(Int32At(s, 28), 4);
    EXPECT_EQ(Int32At(s, 32), 3600);
    EXPECT_EQ(s.mid(36, 16), QByteArray("192.168.001.010\0", 16)) << "as entered";
    EXPECT_EQ(s.mid(52, 14), QByteArray("255.255.255.0\0", 14));
    EXPECT_EQ(Int32At(s, 84), 8000) << "no data port: the control port";
    EXPECT_EQ(s.mid(96, 8), QByteArray("DEU\0\0\0\0\0", 8));
    EXPECT_EQ(s.mid(104, 30), QByteArray(29, 'a') + QByteArray(1, '\0'));
    EXPECT_EQ(Int32At(s, 266), -1);
    EXPECT_EQ(s.mid(274, 10), QByteArray("--DEFAULT-"));
    EXPECT_EQ(Int32At(s, 292), 0);
    EXPECT_EQ(Int32At(s, 304), -1);
    EXPECT_EQ(qFromLittleEndian<qint16>(s.constData() + 312), 7);
    EXPECT_EQ(qFromLittleEndian<qint16>(s.constData() + 314), 9);
    EXPECT_EQ(Int32At(s, 316), -1);
    EXPECT_FALSE(w.Adresse) << "the same address written otherwise";
    EXPECT_FALSE(w.Port);

    t.IndoorIPAdresse = QStringLiteral("0.0.0.0");
    // A data port of its own wins over control port 8000 and, being different, is reported as a
    // change.
    t.IndoorTCPDatenport = 8001;
    const QByteArray s2 = VdoKonfigurationssatz(t, EncodeDateTime(2026, 1, 1), &w);
    EXPECT_EQ(s2.mid(36, 13), QByteArray("192.168.1.10\0", 13)) << "no indoor address";
    EXPECT_EQ(Int32At(s2, 84), 8001);
    EXPECT_FALSE(w.Adresse);
    EXPECT_TRUE(w.Port);
}

TEST(VdoKonfiguration, LengthByFirmwareVersion)
{
    // Pairs of version and record length, taken at both edges of each range: 102 still gives 104
    // bytes, 103 already 266. Versions beyond the last step, such as 999, keep the longest record.
    const int cases[][2] = {{0, 104},   {102, 104}, {103, 266}, {201, 266}, {202, 270},
                            {206, 270}, {207, 284}, {302, 284}, {303, 288}, {331, 288},
                            {332, 316}, {334, 316}, {335, 320}, {999, 320}};
    for (const auto &c : cases)
        EXPECT_EQ(VdoKonfigLaenge(c[0]), c[1]) << c[0];
}
