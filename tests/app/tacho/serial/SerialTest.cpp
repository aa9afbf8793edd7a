#include "Serial.h"

#include "VuSimulator.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

TEST(TSerial, LimitRules)
{
    const struct
    {
        const char *why;
        void (*change)(TSerial &);
        std::int32_t bufSizeRec, xOffLimit, xOnLimit, bufSizeTrm;
    } cases[] = {
        {"defaults", [](TSerial &) {}, 2048, 1600, 400, 2048},
        {"receive buffer below the XOFF limit", [](TSerial &s) { s.SetBufSizeRec(1000); }, 1000,
         1000, 400, 2048},
        {"receive buffer of 10", [](TSerial &s) { s.SetBufSizeRec(10); }, 16, 16, 15, 2048},
        {"XON limit above the XOFF limit", [](TSerial &s) { s.SetXOnLimit(2000); }, 2048, 1600,
         1599, 2048},
        {"negative XON limit", [](TSerial &s) { s.SetXOnLimit(-3); }, 2048, 1600, 0, 2048},
        {"XOFF limit below the XON limit", [](TSerial &s) { s.SetXOffLimit(100); }, 2048, 401, 400,
         2048},
        {"XOFF limit above the buffer", [](TSerial &s) { s.SetXOffLimit(5000); }, 2048, 2048, 400,
         2048},
        {"send buffer of 3", [](TSerial &s) { s.SetBufSizeTrm(3); }, 2048, 1600, 400, 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TSerial s;
        c.change(s);
        EXPECT_EQ(s.BufSizeRec(), c.bufSizeRec);
        EXPECT_EQ(s.XOffLimit(), c.xOffLimit);
        EXPECT_EQ(s.XOnLimit(), c.xOnLimit);
        EXPECT_EQ(s.BufSizeTrm(), c.bufSizeTrm);
    }
    TSerial s;
    s.SetRecTimeOut(-5);
    s.SetTrmTimeOut(-1);
    EXPECT_EQ(s.RecTimeOut(), 0);
    EXPECT_EQ(s.TrmTimeOut(), 0);
    EXPECT_FALSE(s.ParityCheck());
    s.SetParityBit(TParityBit::even);
    EXPECT_TRUE(s.ParityCheck());
    s.SetParityBit(TParityBit::none);
    EXPECT_FALSE(s.ParityCheck());
}

TEST(TSerial, ReadTimeOuts)
{
    const struct
    {
        TBaudrate rate;
        std::int32_t recTimeOut, interval, multiplier, constant;
    } cases[] = {
        {TBaudrate::br_009600, 100, 100, 1, 100},
        {TBaudrate::br_115200, 100, 100, 1, 100},
        {TBaudrate::br_000300, 100, 100, 33, 100},
        {TBaudrate::br_009600, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(BaudrateValue(c.rate));
        TSerial s;
        s.SetBaudrate(c.rate);
        s.SetRecTimeOut(c.recTimeOut);
        const TSerial::TTimeouts t = s.Timeouts();
        EXPECT_EQ(t.ReadInterval, c.interval);
        EXPECT_EQ(t.ReadMultiplier, c.multiplier);
        EXPECT_EQ(t.ReadConstant, c.constant);
    }
}

TEST(TSerial, PortNumbers)
{
    TSerial s;
    const int scanned = TCustomSerial::ScannedPortCount();
    EXPECT_GE(scanned, 4) << "creating a component scans at least four ports";
    TCustomSerial::DetectComPorts(99);
    EXPECT_EQ(TCustomSerial::ScannedPortCount(), scanned) << "the scan runs once per process";
    const int before = s.COMPort();
    s.SetCOMPort(scanned + 1);
    EXPECT_EQ(s.COMPort(), before) << "beyond the scan: unchanged";
    s.SetCOMPort(-1);
    EXPECT_EQ(s.COMPort(), before);
    s.SetCOMPort(0);
    EXPECT_EQ(s.COMPort(), 0);
    EXPECT_FALSE(s.Open()) << "no port chosen";
    for (int j = 1; j <= scanned; ++j) {
        s.SetCOMPort(j);
        EXPECT_EQ(s.COMPort(), TCustomSerial::PortExists(j) ? j : 0);
    }
    for (const QString &name : s.Ports())
        EXPECT_TRUE(name.startsWith(QLatin1String("COM")));
}

TEST(TSerial, SettingsText)
{
    TSerial s;
    TSerialSettings rec;
    s.GetSettings(rec);
    rec.COMPort = 1;
    const QString text = s.SettingsToString(rec);
    // The defaults with port 1, each field padded to its width, and the check value 96.
    const QString expected =
        QStringLiteral("RRS0") + QStringLiteral("001") + QStringLiteral("08") +
        QStringLiteral("4") + QStringLiteral("0") + QStringLiteral("0") +
        QStringLiteral("00002048") + QStringLiteral("00002048") + QStringLiteral("00000") +
        QStringLiteral("017") + QStringLiteral("019") + QStringLiteral("00001600") +
        QStringLiteral("00000400") + QStringLiteral("063") + QStringLiteral("026") +
        QStringLiteral("013") + QStringLiteral("0000") + QStringLiteral("0000000000") +
        QStringLiteral("0000000000") + QStringLiteral("096");
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.size(), 91);

    TSerialSettings back;
    ASSERT_TRUE(s.StringToSettings(text, back));
    EXPECT_TRUE(back.Valid);
    EXPECT_EQ(back, rec);

    for (int i = 0; i < 88; ++i) {
        SCOPED_TRACE(i);
        QString changed = text;
        changed[i] = QChar(text.at(i) == QLatin1Char('1') ? u'2' : u'1');
        TSerialSettings r;
        EXPECT_FALSE(s.StringToSettings(changed, r));
        EXPECT_FALSE(r.Valid);
    }

    TSerialSettings invalid;
    EXPECT_TRUE(s.SettingsToString(invalid).isEmpty());
}

TEST(TSerial, DamagedSettingsTextsLeaveTheCurrentValues)
{
    TSerial s;
    s.SetBufSizeRec(1000);
    TSerialSettings rec;
    s.GetSettings(rec);
    rec.Baudrate = TBaudrate::br_115200;
    const QString good = s.SettingsToString(rec);
    // A text with a field out of range but a check value fitting it.
    const auto withField = [&](int pos, const QString &value) {
        QString t = good.left(88);
        t.replace(pos, value.size(), value);
        int x = 0;
        for (const QChar c : std::as_const(t))
            x ^= c.unicode();
        return t + QStringLiteral("%1").arg(x, 3, 10, QLatin1Char('0'));
    };
    const struct
    {
        const char *why;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"only the prefix", QStringLiteral("RRS0")},
        {"too long", good + QString(40, QLatin1Char('0'))},
        {"other prefix", withField(0, QStringLiteral("RRS1"))},
        {"bit rate 20", withField(7, QStringLiteral("20"))},
        {"data bits 5", withField(9, QStringLiteral("5"))},
        {"stop bits 3", withField(11, QStringLiteral("3"))},
        {"a blank in a number", withField(12, QStringLiteral(" "))},
        {"a sign in a number", withField(68, QStringLiteral("-"))},
        {"cut before the check value", good.left(88)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TSerialSettings r;
        EXPECT_FALSE(s.StringToSettings(c.text, r));
        EXPECT_FALSE(r.Valid);
        EXPECT_EQ(r.BufSizeRec, 1000) << "filled from the current properties";
        s.ApplySettings(r);
        EXPECT_EQ(s.BufSizeRec(), 1000) << "an invalid record changes nothing";
    }
    TSerialSettings r;
    ASSERT_TRUE(s.StringToSettings(good, r));
    s.ApplySettings(r);
    EXPECT_EQ(s.Baudrate(), TBaudrate::br_115200);
}

TEST(TSerial, ReadsAndWritesThroughAPty)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << "socat must be installed";
    const int far = ::open(pty.DeviceEnd().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(far, 0);

    TSerial s;
    char buffer[8] = {};
    EXPECT_EQ(s.Read(buffer, 4), 0) << "closed";
    EXPECT_EQ(s.Write("x", 1), 0) << "closed";
    s.SetDevicePath(pty.ProgramEnd());
    s.SetParityBit(TParityBit::even);
    s.SetRecTimeOut(100);
    ASSERT_TRUE(s.Open());
    EXPECT_TRUE(s.Active());
    EXPECT_FALSE(s.Open()) << "already open";

    EXPECT_EQ(s.Write("\x80\xEE\xF0\xFF", 4), 4);
    pollfd p{far, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    char got[4] = {};
    EXPECT_EQ(::read(far, got, 4), 4);
    EXPECT_EQ(QByteArray(got, 4), QByteArray("\x80\xEE\xF0\xFF", 4));

    ASSERT_EQ(::write(far, "\xFF\x00\x11", 3), 3);
    EXPECT_EQ(s.Read(buffer, 3), 3);
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("\xFF\x00\x11", 3));

    // Silence: the read ends within its time-out (100 ms + 1 ms per byte) with nothing.
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(s.Read(buffer, 2), 0);
    EXPECT_LT(clock.elapsed(), 1000);

    // A second component cannot take the open port.
    TSerial other;
    other.SetDevicePath(pty.ProgramEnd());
    EXPECT_FALSE(other.Open());

    s.Close();
    EXPECT_FALSE(s.Active());
    EXPECT_TRUE(other.Open()) << "free again after Close";
    ::close(far);
}
