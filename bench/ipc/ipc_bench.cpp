// Round trips of inter-process calls: a serving endpoint runs in its own thread with an event
// loop, the calling endpoint in the benchmark thread; both ends of one socket pair carry the
// frames, so the figures show the endpoint's own cost without process start-up.
#include "DebugOutput.h"
#include "tu_rpcbasis.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/socket.h>

#include <atomic>
#include <vector>

namespace {

/** Answers "ECHO": RESULT := AVALUE; a var structure is sent back unchanged. */
class TEchoServer final : public TRemoteProcedureCall
{
protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override
    {
        if (procName != QLatin1String("ECHO"))
            return false;
        const qint32 value = session->ParamByName(QStringLiteral("AVALUE")).AsInteger();
        return session->ParamByName(QStringLiteral("RESULT")).SetInteger(value);
    }
};

QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "ipc_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    DebugOutput::SetSystemSink([](const QString &) {});
    return app;
}

/** A serving endpoint in its own thread on one end of a socket pair. */
class TServerThread
{
public:
    explicit TServerThread(int fd)
    {
        QObject::connect(&m_thread, &QThread::started, [this, fd] {
            m_server = new TEchoServer;
            m_server->SetRole(RpcRoleChild);
            m_server->SetQuitOnEndServer(false);
            m_server->SetHandles(fd, fd);
            m_ready = true;
        });
        m_thread.start();
        while (!m_ready)
            QThread::yieldCurrentThread();
    }
    ~TServerThread()
    {
        QMetaObject::invokeMethod(m_server, [this] {
            delete m_server;
            QThread::currentThread()->quit();
        });
        m_thread.wait();
    }

private:
    QThread m_thread;
    TEchoServer *m_server = nullptr;
    std::atomic<bool> m_ready{false};
};

void BM_CallRoundTrip(benchmark::State &state)
{
    App();
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    TServerThread server(fds[1]);
    TRemoteProcedureCall caller;
    caller.SetHandles(fds[0], fds[0]);
    std::vector<unsigned char> block(static_cast<size_t>(state.range(0)));
    qint32 result = 0;
    for (auto _ : state) {
        const auto session = caller.NewSession();
        session->SetProcName(QStringLiteral("ECHO"));
        session->AddParamInteger(QStringLiteral("AVALUE"), 42);
        if (!block.empty())
            session->AddParamStruct(QStringLiteral("ABLOCK"), block.data(), true,
                                    static_cast<qint32>(block.size()));
        if (!caller.CallIntFunction(session.get(), &result) || result != 42) {
            state.SkipWithError("call failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(block.size()));
    caller.EndServer();
}
// Payload: none, a structure of a few hundred bytes (the suite's calls), one of 64 KiB.
BENCHMARK(BM_CallRoundTrip)->Arg(0)->Arg(400)->Arg(64 * 1024);

void BM_EncodeDecodeHeader(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray header =
            RpcEncodeHeader(6, TRpcFrameKind::CallParameter, QStringLiteral("AMANDANT"), 7);
        TRpcFrameHeader decoded;
        benchmark::DoNotOptimize(RpcDecodeHeader(header, decoded));
    }
}
BENCHMARK(BM_EncodeDecodeHeader);

} // namespace
