#include "DBoxSimulator.h"
#include "settings_file.h"
#include "upComDetect.h"
#include "upDBOX.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/** A settings file of the test's own for the life of the object. */
class IniFile
{
public:
    IniFile() { SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini"))); }
    ~IniFile() { SetIniFileName(QString()); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(TComPortInfos, HasVidPidSearchesTheHardwareIdLines)
{
    TComPortInfos p;
    p.HardwareID =
        QStringLiteral("FTDIBUS\\COMPORT&VID_0403&PID_6001\r\nusb\\vid_10c4&pid_ea60&rev_0100");
    struct Case
    {
        std::uint16_t vid, pid;
        bool found;
    } cases[] = {
        {0x10C4, 0xEA60, true},  // lower-case line, upper-case search
        {0x0000, 0xEA60, true},  // PID_EA60 alone
        {0x0403, 0x0000, true},  // VID_0403 alone
        {0x0403, 0x6001, true},  // on the first line
        {0x10C4, 0x6001, false}, // vendor and product of different lines
        {0x067B, 0x2303, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1:%2").arg(c.vid, 4, 16).arg(c.pid, 4, 16).toStdString());
        EXPECT_EQ(p.HasVidPid(c.vid, c.pid), c.found);
    }
    EXPECT_FALSE(TComPortInfos().HasVidPid(0x10C4, 0xEA60));
}

TEST(TDetectComPorts, ListsAPtyNamedInTheMapping)
{
    const IniFile ini;
    const PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    ASSERT_TRUE(
        WriteIniString(QStringLiteral("COMPorts"), QStringLiteral("COM42"), pty.ProgramEnd()));
    ASSERT_TRUE(WriteIniString(QStringLiteral("COMPorts"), QStringLiteral("COM43"),
                               QStringLiteral("/nonexistent/ttyX")));
    TDetectComPorts ports;
    ports.Refresh();
    const TComPortInfos *p = ports.FindPort(42);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PortName, QStringLiteral("COM42"));
    EXPECT_EQ(p->DeviceName, pty.ProgramEnd());
    EXPECT_TRUE(p->IsPresent());
    const TComPortInfos *gone = ports.FindPort(43);
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->IsPresent());
    for (int i = 1; i < ports.PortCount(); ++i)
        EXPECT_LT(ports.PortByIndex(i - 1)->PortNumber, ports.PortByIndex(i)->PortNumber);
    EXPECT_EQ(ports.PortByIndex(ports.PortCount()), nullptr);
}

TEST(TDetectComPorts, AMappedNumberOpensItsDevice)
{
    const IniFile ini;
    const PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    ASSERT_TRUE(
        WriteIniString(QStringLiteral("COMPorts"), QStringLiteral("COM42"), pty.ProgramEnd()));
    DBoxSimulator box(pty.DeviceEnd());
    ASSERT_TRUE(box.Start());
    TDBOXTransfer t;
    t.SetPort(42);
    EXPECT_TRUE(t.Configure(1, true, false, false, false, false)) << t.ErrorCode();
    box.Stop();
    EXPECT_EQ(box.Count(0x72), 1);
}
