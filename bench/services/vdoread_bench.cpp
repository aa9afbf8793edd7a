// A 10 MB file read from the terminal simulator over TCP with long frames: once by the
// terminal object in this process, once through the terminal service program with its INFO
// calls served here, the whole road of a file from a VDO download terminal.
#include "upvdodt_lines.h"
#include "vdo_terminal_simulator.h"

#include "tu_rpcbasis.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int VdoBenchSize = 10'000'000;

QCoreApplication &VdoApp()
{
    static int argc = 1;
    static char name[] = "services_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

QByteArray VdoBenchFile()
{
    QByteArray data(VdoBenchSize, '\0');
    for (int k = 0; k < data.size(); ++k)
        data[k] = char((k * 131) >> 3);
    return data;
}

void VdoRead10MBOverTcp(benchmark::State &state)
{
    VdoApp();
    VdoTerminalSimulator sim;
    sim.SetDeviceId("BENCH", 301);
    sim.AddFile(QStringLiteral("big.ddd"), {VdoBenchFile(), 0, 0});
    TVDODownloadTerminalTCPIP terminal;
    terminal.SetPort(QString::number(sim.Port()));
    QString id;
    quint16 version = 0;
    if (!terminal.Open() || !terminal.QueryDeviceId(&id, &version)) {
        state.SkipWithError("no terminal");
        return;
    }
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("big.ddd"));
    for (auto _ : state) {
        if (!terminal.TransferFileFromDT(QStringLiteral("big.ddd"), VdoBenchSize, target))
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * VdoBenchSize);
}
BENCHMARK(VdoRead10MBOverTcp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

class VdoInfoSink final : public TRemoteProcedureCall
{
protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *) override
    {
        return procName == QLatin1String("INFO");
    }
};

void VdoRead10MBThroughHvvdodt(benchmark::State &state)
{
    VdoApp();
    VdoTerminalSimulator sim;
    sim.SetDeviceId("BENCH", 301);
    sim.AddFile(QStringLiteral("big.ddd"), {VdoBenchFile(), 0, 0});
    VdoInfoSink rpc;
    rpc.SetCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(HVVDODT_PATH)));
    if (!rpc.StartServer() || !rpc.Connect()) {
        state.SkipWithError("hvvdodt did not start");
        return;
    }
    const auto call = [&rpc](const char *proc, const auto &args) {
        const auto s = rpc.NewSession();
        s->SetProcName(QString::fromLatin1(proc));
        args(*s);
        bool result = false;
        return rpc.CallBoolFunction(s.get(), &result) && result;
    };
    const auto none = [](TRemoteProcedureCall_Session &) {};
    call("SETTRANSFERMODE", [](auto &s) { s.AddParamInteger(QStringLiteral("ATRANSFERMODE"), 2); });
    call("SETPORT",
         [&](auto &s) { s.AddParamString(QStringLiteral("APORT"), QString::number(sim.Port())); });
    QString id;
    quint16 version = 0;
    const bool ready = call("OPEN", none) && call("QUERYDEVICEID", [&](auto &s) {
                           s.AddParamString(QStringLiteral("ADEVICEID"), &id, true);
                           s.AddParamWord(QStringLiteral("AVERSION"), &version, true);
                       });
    if (!ready) {
        state.SkipWithError("no terminal");
        return;
    }
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("big.ddd"));
    for (auto _ : state) {
        const bool ok = call("TRANSFERFILEFROMDT", [&](auto &s) {
            s.AddParamString(QStringLiteral("AFILENAME"), QStringLiteral("big.ddd"));
            s.AddParamInteger(QStringLiteral("AFILESIZE"), VdoBenchSize);
            s.AddParamString(QStringLiteral("ADSTFILENAME"), target);
        });
        if (!ok || QFileInfo(target).size() != VdoBenchSize)
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * VdoBenchSize);
    rpc.EndServer();
    rpc.WaitForPartnerExit(10000);
}
BENCHMARK(VdoRead10MBThroughHvvdodt)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
