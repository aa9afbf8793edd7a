// The download-station control service started as a real child over its standard input and
// output, talking to the station simulator.
#include "station_simulator.h"

#include "tu_rpcbasis.h"
#include "tu_rpcframes.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int ExitEnded = 0;
constexpr int ExitInputClosed = 3;

std::unique_ptr<TRemoteProcedureCall> StartService()
{
    auto parent = std::make_unique<TRemoteProcedureCall>();
    parent->SetCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(HVDSCTRL_PATH)));
    parent->SetReadTimeout(30000); // a broken service fails the test instead of hanging it
    if (!parent->StartServer() || !parent->Connect()) {
        ADD_FAILURE() << qPrintable(parent->GetLastErrorText());
        return nullptr;
    }
    return parent;
}

/** Calls a procedure with one var structure and an Integer RESULT; false when the call failed. */
bool CallRecord(TRemoteProcedureCall &rpc, const QString &proc, const QString &name,
                QByteArray &record, qint32 &result,
                const std::function<void(TRemoteProcedureCall_Session &)> &more = {})
{
    const auto session = rpc.NewSession();
    session->SetProcName(proc);
    if (more)
        more(*session);
    session->AddParamStruct(name, record.data(), true, qint32(record.size()));
    return rpc.CallIntFunction(session.get(), &result);
}

QString CallString(TRemoteProcedureCall &rpc, const QString &proc)
{
    const auto session = rpc.NewSession();
    session->SetProcName(proc);
    QString result = QStringLiteral("unchanged");
    EXPECT_TRUE(rpc.CallStrFunction(session.get(), &result)) << qPrintable(proc);
    return result;
}

void CallWithString(TRemoteProcedureCall &rpc, const QString &proc, const QString &name,
                    const QString &value)
{
    const auto session = rpc.NewSession();
    session->SetProcName(proc);
    session->AddParamString(name, value);
    EXPECT_TRUE(rpc.CallProcedure(session.get())) << qPrintable(proc);
}

bool Connect(TRemoteProcedureCall &rpc, quint16 port)
{
    CallWithString(rpc, QStringLiteral("SETPORT"), QStringLiteral("APORT"), QString::number(port));
    const auto session = rpc.NewSession();
    session->SetProcName(QStringLiteral("VERBINDEN"));
    bool connected = false;
    return rpc.CallBoolFunction(session.get(), &connected) && connected;
}

void EndService(TRemoteProcedureCall &rpc)
{
    rpc.EndServer();
    int code = -1;
    EXPECT_TRUE(rpc.WaitForPartnerExit(10000, &code));
    EXPECT_EQ(code, ExitEnded);
}

} // namespace

TEST(TRemoteDSCtrl, ServesTheStationThroughTheChild)
{
    StationSimulator station;
    const auto rpc = StartService();
    ASSERT_TRUE(rpc);
    EXPECT_EQ(CallString(*rpc, QStringLiteral("GETADRESSE")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(CallString(*rpc, QStringLiteral("GETPORT")), QStringLiteral("50010"));
    ASSERT_TRUE(Connect(*rpc, station.Port()));
    EXPECT_EQ(CallString(*rpc, QStringLiteral("GETPORT")), QString::number(station.Port()));

    // A reply of 20 bytes fills the first 20 bytes of the 37-byte record.
    station.Script({{{StationSimulator::Frame(0, QByteArray(20, 'T'))}, 0},
                    {{StationSimulator::Frame(0, QByteArray(128, 'S'), -1, 1)}, 0}});
    QByteArray timeInfo(37, '\xAA');
    qint32 result = -1;
    ASSERT_TRUE(CallRecord(*rpc, QStringLiteral("GETTIMEINFO"), QStringLiteral("ATIMEINFO"),
                           timeInfo, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(timeInfo, QByteArray(20, 'T') + QByteArray(17, '\xAA'));
    EXPECT_EQ(CallString(*rpc, QStringLiteral("GETFEHLERMELDUNG")), QString());

    // A CRC error gives the record back exactly as sent.
    QByteArray stateInfo(128, '\x5C');
    ASSERT_TRUE(CallRecord(*rpc, QStringLiteral("GETSTATEINFO"), QStringLiteral("ASTATEINFO"),
                           stateInfo, result));
    EXPECT_EQ(result, 0x70000001);
    EXPECT_EQ(stateInfo, QByteArray(128, '\x5C'));
    EXPECT_EQ(CallString(*rpc, QStringLiteral("GETFEHLERMELDUNG")),
              QStringLiteral("[$70000001] Prüfsumme fehlerhaft"));
    EndService(*rpc);
}

TEST(TRemoteDSCtrl, RefusesShortStructuresAndLengthsBeyondThem)
{
    StationSimulator station;
    const auto rpc = StartService();
    ASSERT_TRUE(rpc);
    ASSERT_TRUE(Connect(*rpc, station.Port()));
    QByteArray shortTime(36, 'a');
    qint32 result = -1;
    ASSERT_TRUE(CallRecord(*rpc, QStringLiteral("GETTIMEINFO"), QStringLiteral("ATIMEINFO"),
                           shortTime, result));
    EXPECT_EQ(result, 0x70000003);
    EXPECT_EQ(shortTime, QByteArray(36, 'a'));

    QByteArray mode("MM");
    QByteArray item(1025, 'i');
    ASSERT_TRUE(CallRecord(*rpc, QStringLiteral("DBQUERYITEM"), QStringLiteral("AREC"), item,
                           result, [&](TRemoteProcedureCall_Session &s) {
                               s.AddParamStruct(QStringLiteral("AMODE"), mode.data(), false, 2);
                               s.AddParamWord(QStringLiteral("AMODELEN"), quint16(3));
                           }));
    EXPECT_EQ(result, 0x70000003);
    EXPECT_EQ(CallString(*rpc, QStringLiteral("GETFEHLERMELDUNG")),
              QStringLiteral("[$70000003] Programmfehler"));
    EXPECT_TRUE(station.Requests().isEmpty());
    EndService(*rpc);
}

TEST(TRemoteDSCtrl, AnswersUnknownNamesAndMissingParametersWithoutEnding)
{
    const auto rpc = StartService();
    ASSERT_TRUE(rpc);
    {
        // A name the service does not serve runs nothing: RESULT comes back 0.
        const auto session = rpc->NewSession();
        session->SetProcName(QStringLiteral("GIBTESNICHT"));
        qint32 result = 77;
        EXPECT_TRUE(rpc->CallIntFunction(session.get(), &result));
        EXPECT_EQ(result, 0);
    }
    {
        // Without ASETTIMEINFO the call is answered as failed and RESULT holds an error.
        QByteArray timeInfo(37, 'z');
        qint32 result = 0;
        EXPECT_FALSE(CallRecord(*rpc, QStringLiteral("PUTTIMEINFO"), QStringLiteral("ATIMEINFO"),
                                timeInfo, result));
        EXPECT_NE(result, 0);
        EXPECT_EQ(timeInfo, QByteArray(37, 'z'));
    }
    CallWithString(*rpc, QStringLiteral("SETADRESSE"), QStringLiteral("AADRESSE"),
                   QStringLiteral("station.example"));
    EXPECT_EQ(CallString(*rpc, QStringLiteral("GETADRESSE")), QStringLiteral("station.example"));
    EndService(*rpc);
}

TEST(TRemoteDSCtrl, EndsWhenItsInputCloses)
{
    QProcess child;
    child.start(QStringLiteral(HVDSCTRL_PATH), {});
    ASSERT_TRUE(child.waitForStarted(10000));
    const QByteArray hello =
        RpcEncodeHeader(4, TRpcFrameKind::Hello, QString(), 0) + RpcEncodeInt32(1);
    child.write(hello);
    ASSERT_TRUE(child.waitForBytesWritten(10000));
    while (child.bytesAvailable() < RpcHelloLength && child.waitForReadyRead(10000)) {
    }
    EXPECT_EQ(child.bytesAvailable(), RpcHelloLength) << "the service answers the hello";
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), ExitInputClosed);
}
