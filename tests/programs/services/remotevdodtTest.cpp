// The VDO download-terminal service started as a real child over its standard input and
// output, against the terminal simulator over TCP and over a pty pair; the test's endpoint
// serves the INFO calls the service makes while it transfers.
#include "PtyPair.h"
#include "vdo_terminal_simulator.h"

#include "tu_rpcbasis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

struct Progress
{
    qint32 Mode = 0, Size = 0, Done = 0;
    bool operator==(const Progress &) const = default;
};

/** The transfer program's side: records every INFO call. */
class InfoRecorder final : public TRemoteProcedureCall
{
public:
    std::vector<Progress> Infos;

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override
    {
        if (!session || procName != QLatin1String("INFO"))
            return false;
        Infos.push_back({session->ParamByName(QStringLiteral("TRANSFERMODE")).AsInteger(),
                         session->ParamByName(QStringLiteral("DATASIZE")).AsInteger(),
                         session->ParamByName(QStringLiteral("DATATRANSFERED")).AsInteger()});
        return true;
    }
};

using Args = std::function<void(TRemoteProcedureCall_Session &)>;

class Service
{
public:
    explicit Service(const QString &extraArguments = {})
    {
        m_rpc.SetCommandLine(
            QStringLiteral("\"%1\" %2").arg(QStringLiteral(HVVDODT_PATH), extraArguments));
        m_rpc.SetReadTimeout(30000);
        m_started = m_rpc.StartServer() && m_rpc.Connect();
    }
    bool Started() const { return m_started; }
    InfoRecorder &Rpc() { return m_rpc; }

    bool Proc(const char *name, const Args &args = {})
    {
        const auto s = m_rpc.NewSession();
        s->SetProcName(QString::fromLatin1(name));
        if (args)
            args(*s);
        return m_rpc.CallProcedure(s.get());
    }
    bool Bool(const char *name, const Args &args = {})
    {
        const auto s = m_rpc.NewSession();
        s->SetProcName(QString::fromLatin1(name));
        if (args)
            args(*s);
        bool result = false;
        EXPECT_TRUE(m_rpc.CallBoolFunction(s.get(), &result)) << name;
        return result;
    }
    qint32 Int(const char *name, const Args &args = {})
    {
        const auto s = m_rpc.NewSession();
        s->SetProcName(QString::fromLatin1(name));
        if (args)
            args(*s);
        qint32 result = -99;
        EXPECT_TRUE(m_rpc.CallIntFunction(s.get(), &result)) << name;
        return result;
    }
    QString Str(const char *name)
    {
        const auto s = m_rpc.NewSession();
        s->SetProcName(QString::fromLatin1(name));
        QString result = QStringLiteral("unset");
        EXPECT_TRUE(m_rpc.CallStrFunction(s.get(), &result)) << name;
        return result;
    }
    void Mode(int mode)
    {
        Proc("SETTRANSFERMODE",
             [mode](auto &s) { s.AddParamInteger(QStringLiteral("ATRANSFERMODE"), mode); });
    }
    void SetText(const char *proc, const char *param, const QString &value)
    {
        EXPECT_TRUE(Proc(proc, [&](auto &s) {
            s.AddParamString(QString::fromLatin1(param), value);
        })) << proc;
    }
    bool DeviceId(QString *id, quint16 *version)
    {
        const auto s = m_rpc.NewSession();
        s->SetProcName(QStringLiteral("QUERYDEVICEID"));
        s->AddParamString(QStringLiteral("ADEVICEID"), id, true);
        s->AddParamWord(QStringLiteral("AVERSION"), version, true);
        bool result = false;
        EXPECT_TRUE(m_rpc.CallBoolFunction(s.get(), &result));
        return result;
    }
    QByteArray Entry(int index, const QByteArray &sent)
    {
        QByteArray record = sent;
        Proc("GETDIRECTORYCONTENTITEM", [&](auto &s) {
            s.AddParamInteger(QStringLiteral("AIDX"), index);
            s.AddParamStruct(QStringLiteral("ADIRECTORYANSWER"), record.data(), true,
                             qint32(record.size()));
        });
        return record;
    }
    bool FromTerminal(const QString &name, int size, const QString &target)
    {
        return Bool("TRANSFERFILEFROMDT", [&](auto &s) {
            s.AddParamString(QStringLiteral("AFILENAME"), name);
            s.AddParamInteger(QStringLiteral("AFILESIZE"), size);
            s.AddParamString(QStringLiteral("ADSTFILENAME"), target);
        });
    }
    int End()
    {
        m_rpc.EndServer();
        int code = -1;
        EXPECT_TRUE(m_rpc.WaitForPartnerExit(10000, &code));
        return code;
    }

private:
    InfoRecorder m_rpc;
    bool m_started = false;
};

QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    for (int k = 0; k < size; ++k)
        data[k] = char((k * 13 + 5) & 0xFF);
    return data;
}

} // namespace

TEST(TRemoteVDODT, ServesTheTerminalOverTcp)
{
    VdoTerminalSimulator sim;
    sim.SetDeviceId("DLK-PRO-17", 150);
    sim.AddFile(QStringLiteral("C_20261219_0830_M_Mustermann_DF000001.DDD"), {Pattern(450), 3, 4});
    Service service;
    ASSERT_TRUE(service.Started());

    // Without a terminal object: results as the service holds them.
    EXPECT_FALSE(service.Bool("OPEN"));
    EXPECT_EQ(service.Int("GETDIRECTORYCONTENTCOUNT"), 0);
    EXPECT_EQ(service.Entry(0, QByteArray(270, 'x')), QByteArray(270, '\0'))
        << "a zero-filled record without a terminal object";

    service.Mode(2);
    EXPECT_EQ(service.Str("GETADDRESS"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(service.Str("GETPORT"), QStringLiteral("8000"));
    service.SetText("SETPORT", "APORT", QString::number(sim.Port()));
    EXPECT_EQ(service.Str("GETPORT"), QString::number(sim.Port()));
    ASSERT_TRUE(service.Bool("OPEN"));
    QString id;
    quint16 version = 0;
    ASSERT_TRUE(service.DeviceId(&id, &version));
    EXPECT_EQ(id, QStringLiteral("DLK-PRO-17"));
    EXPECT_EQ(version, 150);
    EXPECT_EQ(service.Int("GETERRNO"), 0);

    ASSERT_TRUE(service.Bool("GETDIRECTORY"));
    ASSERT_EQ(service.Int("GETDIRECTORYCONTENTCOUNT"), 1);
    const QByteArray first = service.Entry(0, QByteArray(270, 'x'));
    EXPECT_EQ(qFromLittleEndian<quint32>(first.constData()), 450u);
    EXPECT_EQ(qFromLittleEndian<quint32>(first.constData() + 4), 3u);
    EXPECT_EQ(qFromLittleEndian<quint32>(first.constData() + 8), 4u);
    EXPECT_EQ(qFromLittleEndian<quint16>(first.constData() + 12), 41);
    EXPECT_EQ(first.mid(14, 42), "C_20261219_0830_M_Mustermann_DF000001.DDD" + QByteArray(1, '\0'));
    EXPECT_EQ(first.mid(56), QByteArray(270 - 56, '\0'));
    EXPECT_EQ(service.Entry(5, QByteArray(270, 'x')), QByteArray(270, 'x'))
        << "an index outside the list leaves the record as sent";
    EXPECT_EQ(service.Entry(0, QByteArray(100, 'x')), QByteArray(100, 'x'))
        << "a record shorter than 270 bytes is not written";

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.ddd"));
    service.Rpc().Infos.clear();
    ASSERT_TRUE(service.FromTerminal(QStringLiteral("C_20261219_0830_M_Mustermann_DF000001.DDD"),
                                     450, target));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Pattern(450));
    EXPECT_EQ(service.Rpc().Infos,
              (std::vector<Progress>{{1, 450, 0}, {1, 450, 200}, {1, 450, 400}, {1, 450, 450}}));

    EXPECT_TRUE(service.Bool("ARCHIVEFILE", [](auto &s) {
        s.AddParamString(QStringLiteral("AFILENAME"), QStringLiteral("a.ddd"));
    }));
    EXPECT_EQ(sim.Archived(), QList<QString>{QStringLiteral("a.ddd")});

    QByteArray whitelist = Pattern(500);
    service.Rpc().Infos.clear();
    EXPECT_TRUE(service.Bool("TRANSFERBUFFERTODT", [&](auto &s) {
        s.AddParamString(QStringLiteral("AFILENAME"), QStringLiteral("white.lst"));
        s.AddParamStruct(QStringLiteral("ABUFFER"), whitelist.data(), false,
                         qint32(whitelist.size()));
    }));
    EXPECT_EQ(sim.Files().value(QStringLiteral("white.lst")).Data, whitelist);
    ASSERT_FALSE(service.Rpc().Infos.empty());
    EXPECT_EQ(service.Rpc().Infos.back(), (Progress{2, 500, 500}));

    // Three spoiled answers: the cause is read with GETERRNO; a good exchange clears it.
    sim.SpoilNext(3);
    EXPECT_FALSE(service.Bool("GETDIRECTORY"));
    EXPECT_EQ(service.Int("GETERRNO"), 3);
    EXPECT_TRUE(service.Bool("SETSYSTEMTIME",
                             [](auto &s) { s.AddParamDouble(QStringLiteral("ATIME"), 46375.5); }));
    EXPECT_EQ(service.Int("GETERRNO"), 0);

    sim.Refuse(21);
    EXPECT_FALSE(service.Bool("SYSTEMRESTART"));
    EXPECT_EQ(service.Int("GETERRNO"), 5);

    // Unknown names and missing parameters; the service goes on.
    EXPECT_EQ(service.Int("UNBEKANNT"), 0);
    EXPECT_FALSE(service.Proc("TRANSFERFILEFROMDT", [](auto &s) {
        s.AddParamString(QStringLiteral("AFILENAME"), QStringLiteral("a.ddd"));
    }));
    EXPECT_TRUE(service.Bool("ACTIVATEUPLOAD"));

    // Another mode frees the terminal object; none is left.
    service.Mode(3);
    EXPECT_FALSE(service.Bool("OPEN"));
    EXPECT_EQ(service.Str("GETPORT"), QString());

    // ENDSERVER with the connection open ends the service with exit code 0.
    service.Mode(2);
    service.SetText("SETPORT", "APORT", QString::number(sim.Port()));
    ASSERT_TRUE(service.Bool("OPEN"));
    EXPECT_EQ(service.End(), 0);
}

TEST(TRemoteVDODT, ServesTheTerminalOverASerialLine)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << "socat must be installed";
    VdoTerminalSimulator sim(VdoTerminalSimulator::Line::Device, pty.DeviceEnd());
    ASSERT_TRUE(sim.Ok());
    sim.SetDeviceId("DLK-SER", 301);
    sim.AddFile(QStringLiteral("v.ddd"), {Pattern(5000), 0, 0});
    // The settings file names the device of COM7.
    const QString ini = QDir(pty.Folder()).filePath(QStringLiteral("drovana.ini"));
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[COMPorts]\r\nCOM7=" + pty.ProgramEnd().toLocal8Bit() + "\r\n");
    }
    Service service(QStringLiteral("\"/INI=%1\"").arg(ini));
    ASSERT_TRUE(service.Started());
    service.Mode(1);
    EXPECT_EQ(service.Str("GETADDRESS"), QString());
    service.SetText("SETPORT", "APORT", QStringLiteral("9"));
    EXPECT_FALSE(service.Bool("OPEN")) << "no device for COM9";
    EXPECT_EQ(service.Int("GETDOSERRNO"), 2);
    service.SetText("SETPORT", "APORT", QStringLiteral("7"));
    service.SetText("SETPORT", "APORT", QStringLiteral("x"));
    EXPECT_EQ(service.Str("GETPORT"), QStringLiteral("7")) << "a text that is no number is ignored";
    ASSERT_TRUE(service.Bool("OPEN"));
    QString id;
    quint16 version = 0;
    ASSERT_TRUE(service.DeviceId(&id, &version));
    EXPECT_EQ(id, QStringLiteral("DLK-SER"));
    EXPECT_EQ(version, 301);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("v.ddd"));
    service.Rpc().Infos.clear();
    ASSERT_TRUE(service.FromTerminal(QStringLiteral("v.ddd"), 5000, target));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Pattern(5000));
    ASSERT_EQ(service.Rpc().Infos.size(), 5u) << "before each of four chunks, and the end";
    EXPECT_EQ(service.Rpc().Infos[1], (Progress{1, 5000, 1400}));
    const auto requests = sim.Requests();
    EXPECT_TRUE(requests.back().Long) << "version 301 reads with long frames";

    // A name longer than the record: its length and the first 255 characters.
    sim.AddFile(QString(300, u'n'), {Pattern(9), 0, 0});
    ASSERT_TRUE(service.Bool("GETDIRECTORY"));
    ASSERT_EQ(service.Int("GETDIRECTORYCONTENTCOUNT"), 2);
    const QByteArray entry = service.Entry(0, QByteArray(270, 'x'));
    EXPECT_EQ(qFromLittleEndian<quint16>(entry.constData() + 12), 256)
        << "the terminal's entry is cut to its record";
    EXPECT_EQ(entry.mid(14), QByteArray(255, 'n') + QByteArray(1, '\0'));

    EXPECT_TRUE(service.Proc("CLOSE"));
    EXPECT_EQ(service.End(), 0);
}
