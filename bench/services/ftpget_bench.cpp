// A 100 MiB get from a local pyftpdlib through the FTP service program, with its INFO calls
// served by the benchmark: the whole road of a file from an FTP-server terminal.
#include "ftp_server.h"

#include "tu_rpcbasis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class InfoSink final : public TRemoteProcedureCall
{
protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *) override
    {
        return procName == QLatin1String("INFO");
    }
};

QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "services_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void Set(TRemoteProcedureCall &rpc, const char *proc, const char *param, const QString &value)
{
    const auto s = rpc.NewSession();
    s->SetProcName(QString::fromLatin1(proc));
    s->AddParamString(QString::fromLatin1(param), value);
    rpc.CallProcedure(s.get());
}

bool Run(TRemoteProcedureCall &rpc, const char *proc, const QString &file = {})
{
    const auto s = rpc.NewSession();
    s->SetProcName(QString::fromLatin1(proc));
    if (!file.isEmpty())
        s->AddParamString(QStringLiteral("ADATEI"), file);
    bool result = false;
    return rpc.CallBoolFunction(s.get(), &result) && result;
}

void FtpGet100MiBThroughHvftp(benchmark::State &state)
{
    App();
    FtpServerProcess server;
    if (server.Port() == 0) {
        state.SkipWithError("pyftpdlib did not start");
        return;
    }
    constexpr qint64 size = 100 * 1024 * 1024;
    {
        QFile file(QDir(server.Root()).filePath(QStringLiteral("big.bin")));
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1024 * 1024, 'b');
        for (int k = 0; k < 100; ++k)
            file.write(block);
    }
    QTemporaryDir local;
    InfoSink rpc;
    rpc.SetCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(HVFTP_PATH)));
    if (!rpc.StartServer() || !rpc.Connect()) {
        state.SkipWithError("hvftp did not start");
        return;
    }
    Set(rpc, "SETPORT", "APORT", QString::number(server.Port()));
    Set(rpc, "SETBENUTZER", "ABENUTZER", QString::fromLatin1(FtpServerProcess::User));
    Set(rpc, "SETPASSWORT", "APASSWORT", QString::fromLatin1(FtpServerProcess::Password));
    Set(rpc, "SETPFAD", "APFAD", local.path());
    if (!Run(rpc, "VERBINDEN") || !Run(rpc, "ANMELDEN")) {
        state.SkipWithError("no login");
        return;
    }
    for (auto _ : state) {
        if (!Run(rpc, "HOLDATEI", QStringLiteral("big.bin")))
            state.SkipWithError("get failed");
    }
    state.SetBytesProcessed(state.iterations() * size);
    rpc.EndServer();
    rpc.WaitForPartnerExit(10000);
}
BENCHMARK(FtpGet100MiBThroughHvftp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
