// Remote calls between real ends on loopback: two managers in this process, a peer program in a
// second process, and a scripted raw peer on a plain socket for silence and abuse.
#include "un_netrpc_manager.h"

#include "NetTestSupport.h"
#include "TestSupport.h"
#include "un_THSvcRemoteJobInfoClass.h"
#include "un_winsocket.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

QString PortText(std::uint16_t port)
{
    return QString::number(port);
}

/** A server manager on a free port with a few methods. */
struct Server
{
    TNetRPCMethodsPublisherManagerClass Manager;
    std::atomic<int> Phase1Calls{0};

    Server()
    {
        auto &m = Manager.PublishedMethods();
        m.Register(QStringLiteral("Add"), [this](auto *, int phase, TNetRPCGroupClass *result,
                                                 TNetRPCGroupClass *params) {
            if (phase == 1) {
                ++Phase1Calls;
                return;
            }
            result->Fields().AddInteger(QStringLiteral("Result"),
                                        params->Fields().GetInteger(QStringLiteral("a"), 0) +
                                            params->Fields().GetInteger(QStringLiteral("b"), 0));
        });
        // Never answers: its handler fails in the first phase.
        m.Register(QStringLiteral("Silent"), [](auto *, int phase, auto *, auto *) {
            if (phase == 0)
                throw std::runtime_error("no answer");
        });
        m.Register(QStringLiteral("Unassigned"), nullptr);
        // Calls the caller back while its own call runs.
        m.Register(QStringLiteral("CallBack"), [](TNetRPCMethodsPublisherSocketClass *connection,
                                                  int phase, TNetRPCGroupClass *result, auto *) {
            if (phase != 0)
                return;
            const std::int32_t id = connection->CallMethod(QStringLiteral("Ping"), nullptr);
            const auto answer = connection->WaitForResult(id, 5000);
            result->Fields().AddInteger(
                QStringLiteral("Result"),
                answer ? answer->Fields().GetInteger(QStringLiteral("Result"), -1) : -2);
        });
        EXPECT_TRUE(Manager.StartListen(QStringLiteral("0"), QStringLiteral("127.0.0.1")));
        Manager.Start();
    }
    QString Port() const { return PortText(Manager.ListenPort()); }
};

/** A peer on a plain socket whose every byte the test writes and reads itself. */
class RawPeer
{
public:
    RawPeer() : m_listen(QStringLiteral("0"), 1, false, QStringLiteral("127.0.0.1")) {}
    QString Port() const { return PortText(m_listen.LocalPort()); }
    void Accept()
    {
        m_peer.reset(m_listen.Accept());
        m_peer->SetTimeouts(200, 2000);
    }
    void Send(const QByteArray &bytes) { m_peer->Send(bytes.constData(), int(bytes.size())); }
    /** Reads until the text holds wanted or the time is up; what came. */
    QByteArray ReadUntil(const QByteArray &wanted, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_in.contains(wanted) && timer.elapsed() < ms) {
            char buffer[1024];
            const int n = m_peer->Receive(buffer, int(sizeof buffer));
            if (n == 0) {
                m_closed = true;
                break;
            }
            if (n > 0)
                m_in.append(buffer, n);
        }
        return m_in;
    }
    /** True when the other end closed within the time. */
    bool WaitClosed(int ms)
    {
        ReadUntil("\x01never", ms);
        return m_closed;
    }

private:
    THWinSocketServerClass m_listen;
    std::unique_ptr<THWinSocketBaseClass> m_peer;
    QByteArray m_in;
    bool m_closed = false;
};

std::unique_ptr<TNetRPCGroupClass>
Params(std::initializer_list<std::pair<const char *, int>> values)
{
    auto p = std::make_unique<TNetRPCGroupClass>();
    for (const auto &[name, value] : values)
        p->Fields().AddInteger(QLatin1String(name), value);
    return p;
}

} // namespace

TEST(TNetRPCMethodsPublisherManagerClass, CallsAndAnswersBetweenTwoManagers)
{
    Server server;
    TNetRPCMethodsPublisherManagerClass client;
    auto *agent = client.Connect(QStringLiteral("127.0.0.1"), server.Port());
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(client.Role(), 1);

    auto params = Params({{"a", 40}, {"b", 2}});
    auto result = agent->Call(QStringLiteral("Add"), params.get(), 5000);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Name(), QStringLiteral("R"));
    EXPECT_EQ(result->Fields().GetInteger(QStringLiteral("Result"), -1), 42);
    EXPECT_GT(result->Fields().GetInteger(QStringLiteral("_ResID"), 0), 0);

    const struct
    {
        const char *method;
        const char *exceptionClass;
    } refused[] = {{"NotThere", "EMethodNotAvail"}, {"Unassigned", "EMethodNotAvail"}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.method);
        const std::int32_t id = agent->CallMethod(QLatin1String(r.method), nullptr);
        ASSERT_NE(id, 0);
        auto error = agent->WaitForResult(id, 5000);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->Name(), QStringLiteral("E"));
        EXPECT_EQ(error->Fields().GetInteger(QStringLiteral("_ResID"), 0), id);
        EXPECT_EQ(error->Fields().FieldByName(QStringLiteral("_ExceptionClass"))->GetAsString(),
                  QLatin1String(r.exceptionClass));
        EXPECT_EQ(error->Fields().FieldByName(QStringLiteral("_ExceptionText"))->GetAsString(),
                  QLatin1String(r.method));
    }

    auto back = agent->Call(QStringLiteral("CallBack"), nullptr, 5000);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Fields().GetInteger(QStringLiteral("Result"), -1), 0);

    auto ping = agent->Call(QStringLiteral("Ping"), nullptr, 5000);
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->Fields().GetInteger(QStringLiteral("Result"), -1), 0);

    // A call with a time-out ends with nothing when no answer comes.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(agent->Call(QStringLiteral("Silent"), nullptr, 300), nullptr);
    EXPECT_GE(timer.elapsed(), 250);

    // The second phase runs when the caller has closed the execution group.
    for (int i = 0; i < 50 && server.Phase1Calls == 0; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(server.Phase1Calls, 1);
    agent->Disconnect();
}

TEST(TNetRPCMethodsPublisherManagerClass, PeerCloseWakesAWaitingCaller)
{
    auto server = std::make_unique<Server>();
    TNetRPCMethodsPublisherManagerClass client;
    auto *agent = client.Connect(QStringLiteral("127.0.0.1"), server->Port());
    ASSERT_NE(agent, nullptr);
    const std::int32_t id = agent->CallMethod(QStringLiteral("Silent"), nullptr);
    ASSERT_NE(id, 0);
    auto waiting = std::async(std::launch::async,
                              [agent, id] { return agent->WaitForResult(id, -1) == nullptr; });
    std::this_thread::sleep_for(200ms);
    server.reset(); // ends the connection from the other end
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(waiting.get());
    // The ended connection gives 0 and nothing at once.
    for (int i = 0; i < 100 && agent->Thread(); ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(agent->CallMethod(QStringLiteral("Add"), nullptr), 0);
    EXPECT_EQ(agent->WaitForResult(id, -1), nullptr);
    EXPECT_FALSE(agent->CallMethodFinishSession());
}

TEST(TNetRPCMethodsPublisherManagerClass, CountersWrapAround)
{
    Server server;
    TNetRPCMethodsPublisherManagerClass client;
    {
        // Raw peers take no connection numbers of their own.
        RawPeer one;
        RawPeer two;
        NetRPCConnectionCounter().SetValue(999999999);
        auto *a = client.Connect(QStringLiteral("127.0.0.1"), one.Port());
        auto *b = client.Connect(QStringLiteral("127.0.0.1"), two.Port());
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->Thread()->ConnectionNumber(), 999999999);
        EXPECT_EQ(b->Thread()->ConnectionNumber(), 1);
        EXPECT_NE(a->GetPublisherID(), 0u);
        EXPECT_NE(b->GetPublisherID(), 0u);
        EXPECT_NE(a->GetPublisherID(), b->GetPublisherID());
    }
    auto *first = client.Connect(QStringLiteral("127.0.0.1"), server.Port());
    ASSERT_NE(first, nullptr);
    first->Connection()->SetLastCallID(134217726);
    auto params = Params({{"a", 1}, {"b", 1}});
    const std::int32_t last = first->CallMethod(QStringLiteral("Add"), params.get());
    EXPECT_EQ(last, 134217727);
    const std::int32_t wrapped = first->CallMethod(QStringLiteral("Add"), params.get());
    EXPECT_EQ(wrapped, 1);
    auto result = first->WaitForResult(wrapped, 5000);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Fields().GetInteger(QStringLiteral("_ResID"), 0), 1);
    EXPECT_NE(first->WaitForResult(last, 5000), nullptr);
}

TEST(TNetRPCMethodsPublisherManagerClass, PingsAnIdlePeerAndClosesWhenItStaysSilent)
{
    TNetRPCLimits limits;
    limits.PingIntervalMs = 300;
    limits.PingRandomMs = 0;
    limits.PingAnswerMs = 400;
    const NetTest::LimitsGuard guard(limits);
    NetTest::DiagnosticRecorder diagnostics;
    RawPeer peer;
    TNetRPCMethodsPublisherManagerClass client;
    auto *agent = client.Connect(QStringLiteral("127.0.0.1"), peer.Port());
    ASSERT_NE(agent, nullptr);
    peer.Accept();
    peer.Send("(S (Idle ");
    EXPECT_TRUE(peer.ReadUntil("(S ", 2000).startsWith("(S "));
    // A result answers the first ping; the second stays unanswered.
    const QByteArray firstPing = peer.ReadUntil("(Ping _ResID:INTEGER=1 (X ))", 3000);
    EXPECT_TRUE(firstPing.contains("(Ping _ResID:INTEGER=1 (X ))")) << firstPing.constData();
    peer.Send("(R Result:INTEGER=0 _ResID:INTEGER=1\r\n)");
    // A result that answers no waiting call is dropped.
    peer.Send("(R Result:INTEGER=0 _ResID:INTEGER=99\r\n)");
    const std::int32_t id = agent->CallMethod(QStringLiteral("Whatever"), nullptr);
    auto waiting = std::async(std::launch::async,
                              [agent, id] { return agent->WaitForResult(id, -1) == nullptr; });
    EXPECT_TRUE(peer.ReadUntil("(Ping _ResID:INTEGER=3 (X ))", 3000).contains("INTEGER=3 (X ))"));
    EXPECT_TRUE(peer.WaitClosed(3000));
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(waiting.get());
    EXPECT_TRUE(diagnostics.Contains(QStringLiteral("connection problem (1): close socket")));
    EXPECT_TRUE(diagnostics.Contains(QStringLiteral("SignalGroupFinished: result not assignable")));
}

TEST(TNetRPCMethodsPublisherManagerClass, AnExecutionGroupWithoutCallIsAGeneralError)
{
    NetTest::DiagnosticRecorder diagnostics;
    Server server;
    THWinSocketClientClass socket(QStringLiteral("127.0.0.1"), server.Port(), 3000);
    const QByteArray stream = "(X ";
    socket.Send(stream.constData(), int(stream.size()));
    QByteArray got;
    char buffer[256];
    QElapsedTimer timer;
    timer.start();
    while (!got.contains("\r\n)") && timer.elapsed() < 5000) {
        const int n = socket.Receive(buffer, int(sizeof buffer));
        if (n == 0)
            break;
        if (n > 0)
            got.append(buffer, n);
    }
    EXPECT_EQ(got, QByteArray("(S (E _ExceptionClass='EGeneral' _ExceptionText='method group not "
                              "avail'\r\n)"));
    EXPECT_TRUE(diagnostics.Contains(QStringLiteral("SignalGroupBegin: method group not avail")));
}

TEST(TNetRPCMethodsPublisherManagerClass, AbusiveStreamsEndOnlyTheirConnection)
{
    const QByteArray deep = "(S " + QByteArray(100, '(').replace("(", "(a ");
    const struct
    {
        const char *why;
        QByteArray bytes;
    } cases[] = {
        {"byte soup", QByteArray("\x00\xff\x13garbage((", 12)},
        {"unclosed groups then silence", "(S (P (Q a='1' "},
        {"lying binary size", "(S (R b:99999999999999='x'"},
        {"nesting", deep},
        {"bad escape", "(S (Call _ResID:INTEGER=1 (P t='^1'"},
    };
    Server server;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        NetTest::DiagnosticRecorder diagnostics;
        TNetRPCLimits limits;
        limits.IdleTimeoutMs = 1000; // silence ends the connection, too
        const NetTest::LimitsGuard guard(limits);
        THWinSocketClientClass socket(QStringLiteral("127.0.0.1"), server.Port(), 3000);
        socket.Send(c.bytes.constData(), int(c.bytes.size()));
        // The server ends the connection: the socket reaches its end.
        QByteArray got;
        char buffer[256];
        int n;
        QElapsedTimer timer;
        timer.start();
        while ((n = socket.Receive(buffer, int(sizeof buffer))) != 0 && timer.elapsed() < 5000) {
            if (n > 0)
                got.append(buffer, n);
        }
        EXPECT_EQ(n, 0) << got.constData();
        EXPECT_TRUE(got.startsWith("(S ")) << got.constData();
        EXPECT_TRUE(diagnostics.Contains(QStringLiteral("ReadStruct: state ")))
            << diagnostics.Lines().join(QLatin1Char('\n')).toStdString();
    }
    // The server still serves.
    TNetRPCMethodsPublisherManagerClass client;
    auto *agent = client.Connect(QStringLiteral("127.0.0.1"), server.Port());
    ASSERT_NE(agent, nullptr);
    EXPECT_NE(agent->Call(QStringLiteral("Ping"), nullptr, 5000), nullptr);
}

TEST(TNetRPCMethodsPublisherManagerClass, ReportsWhatCannotBeConnectedOrListened)
{
    NetTest::DiagnosticRecorder diagnostics;
    TNetRPCMethodsPublisherManagerClass manager;
    std::uint16_t freePort;
    {
        THWinSocketServerClass probe(QStringLiteral("0"), 1, false, QStringLiteral("127.0.0.1"));
        freePort = probe.LocalPort();
    }
    EXPECT_EQ(manager.Connect(QStringLiteral("127.0.0.1"), PortText(freePort)), nullptr);
    EXPECT_TRUE(diagnostics.Contains(
        QStringLiteral(
            "no connection to host '127.0.0.1' port '%1': exception class EHWinSocket_Client: "
            "connect fails: WSAECONNREFUSED")
            .arg(freePort)));
    THWinSocketServerClass taken(QStringLiteral("0"), 1, false, QStringLiteral("127.0.0.1"));
    TNetRPCMethodsPublisherManagerClass second;
    EXPECT_FALSE(second.StartListen(PortText(taken.LocalPort()), QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(diagnostics.Contains(
        QStringLiteral("listen to port '%1' impossible").arg(taken.LocalPort())));
}

TEST(TNetRPCMethodsPublisherManagerClass, JobsTravelToAPeerProgram)
{
    QProcess helper;
    helper.start(TestSupport::BinaryPath(QStringLiteral("tests/Lib/up/netrpchelper/netrpchelper")),
                 {});
    ASSERT_TRUE(helper.waitForStarted(10000)) << helper.errorString().toStdString();
    ASSERT_TRUE(helper.waitForReadyRead(10000));
    const QByteArray line = helper.readLine().trimmed();
    ASSERT_TRUE(line.startsWith("PORT ")) << line.constData();
    const QString port = QString::fromLatin1(line.mid(5));

    TNetRPCMethodsPublisherManagerClass client;
    auto *agent = client.Connect(QStringLiteral("127.0.0.1"), port);
    ASSERT_NE(agent, nullptr);
    const auto device = [](TNetRPCGroupClass &p) {
        p.Fields().SetField(QStringLiteral("ID"), QStringLiteral("DTCO-4711"));
        p.Fields().SetField(QStringLiteral("Type"), QStringLiteral("ZIRIRE"));
    };
    THSvcRemoteJobInfoClass job;
    job.JobID = 17;
    job.JobType = 1;
    job.State = JobStateAdd;
    job.JobExecTime[1] = 7200;
    job.Download.Activities = true;
    job.Download.ActivitiesFrom = 1709251200;
    for (const int id : {17, 18}) {
        job.JobID = id;
        TNetRPCGroupClass p;
        device(p);
        job.WriteToGroup(&p);
        auto r = agent->Call(QStringLiteral("AddJob"), &p, 5000);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Fields().GetInteger(QStringLiteral("Result"), -1), 0);
    }
    {
        TNetRPCGroupClass p;
        device(p);
        p.Fields().AddInteger(QStringLiteral("JobID"), 17);
        auto r = agent->Call(QStringLiteral("DeleteJob"), &p, 5000);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Fields().GetInteger(QStringLiteral("Result"), -1), 0);
    }
    TNetRPCGroupClass p;
    device(p);
    auto r = agent->Call(QStringLiteral("EnumJobs"), &p, 5000);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Fields().GetInteger(QStringLiteral("Result"), -1), 0);
    ASSERT_EQ(r->Groups().Count(), 1);
    THSvcRemoteJobInfoClass back;
    EXPECT_TRUE(back.ReadFromGroup(r->Groups().GroupByName(QStringLiteral("job"))));
    EXPECT_EQ(back.JobID, 18);
    EXPECT_EQ(back.JobExecTime[1], 7200);
    EXPECT_EQ(back.Download.ActivitiesFrom, 1709251200u);
    EXPECT_EQ(back.State, JobStateAdd);

    // Every value type crosses the process border unchanged.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    TNetRPCGroupClass echo;
    echo.Fields().Add(QStringLiteral("f"))->SetAsFloat(0.1);
    echo.Fields().Add(QStringLiteral("t"))->SetAsBytes(bytes);
    echo.Fields().Add(QStringLiteral("b"))->SetAsBinary(bytes);
    echo.Groups().Add(std::make_unique<TNetRPCGroupClass>(QStringLiteral("Inner")));
    auto e = agent->Call(QStringLiteral("Echo"), &echo, 5000);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Fields().FieldByName(QStringLiteral("f"))->GetAsFloat(), 0.1);
    EXPECT_EQ(e->Fields().FieldByName(QStringLiteral("t"))->GetAsBytes(), bytes);
    EXPECT_EQ(e->Fields().FieldByName(QStringLiteral("b"))->GetBinary()->Data(), bytes);
    EXPECT_NE(e->Groups().GroupByName(QStringLiteral("Inner")), nullptr);

    agent->Disconnect();
    helper.closeWriteChannel();
    EXPECT_TRUE(helper.waitForFinished(10000));
    EXPECT_EQ(helper.exitCode(), 0);
}

TEST(TNetRPCMethodsPublisherManagerClass, AStuckCallKeepsItsConnectionUntilItEnds)
{
    TNetRPCLimits limits;
    limits.MethodEndWaitMs = 100; // the wait for running calls when a connection ends
    const NetTest::LimitsGuard guard(limits);
    NetTest::DiagnosticRecorder diagnostics;
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> touched{false};
    std::atomic<bool> ended{false};
    Server server;
    server.Manager.PublishedMethods().Register(
        QStringLiteral("Hold"),
        [&](TNetRPCMethodsPublisherSocketClass *connection, int phase, auto *, auto *) {
            if (phase != 0)
                return;
            started.set_value();
            released.wait_for(10s);
            // The connection is used after the wait for the call has given up.
            touched = connection->GetPublisherID() != 0;
            EXPECT_EQ(connection->CallMethod(QStringLiteral("Ping"), nullptr), 0);
            ended = true;
        });
    std::weak_ptr<TNetRPCMethodsPublisherSocketClass> connection;
    {
        THWinSocketClientClass socket(QStringLiteral("127.0.0.1"), server.Port(), 3000);
        const QByteArray stream = "(S (Hold _ResID:INTEGER=1 (X ";
        socket.Send(stream.constData(), int(stream.size()));
        ASSERT_EQ(started.get_future().wait_for(5s), std::future_status::ready);
        const auto agents = server.Manager.Agents();
        ASSERT_EQ(agents.size(), 1u);
        connection = agents.front()->Connection();
    } // the peer goes while the call runs
    for (int i = 0; i < 250 && !server.Manager.Agents().empty(); ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(server.Manager.Agents().empty());
    std::this_thread::sleep_for(600ms); // well past both waits for the call
    EXPECT_FALSE(connection.expired());
    release.set_value();
    for (int i = 0; i < 250 && !connection.expired(); ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(touched);
    EXPECT_TRUE(connection.expired()); // gone once the call has ended
    EXPECT_TRUE(diagnostics.Contains(QStringLiteral("terminated before finishing: no finish")));
}
