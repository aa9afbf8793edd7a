// A VDO download-terminal recall of 200 files of 100 KB over TCP through the terminal service,
// the terminal simulator answering at once, with the post-processing into containers.
#include "transvdodt.h"

#include "vdo_terminal_simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class VdoBenchUmgebung final : public ITransUmgebung
{
public:
    QString Autoimport;
    int Mandant() const override { return 1; }
    void Protokoll(const QString &, int) override {}
    void saveTerminal(const TRecTerminal &) override {}
    QString AutoimportVerzeichnis() override { return Autoimport; }
};

void VdoRecall200Files(benchmark::State &state)
{
    // These are static because QCoreApplication keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "transfer_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QByteArray content(100 * 1024, '\0');
    for (qsizetype k = 0; k < content.size(); ++k)
        content[k] = char((k * 31) >> 3);
    for (auto _ : state) {
        state.PauseTiming();
        VdoTerminalSimulator sim;
        for (int k = 0; k < 200; ++k) {
            // Only the first byte changes from file to file; as k stays below 256, all 200
            // contents differ.
            content[0] = char(k);
            sim.AddFile(QStringLiteral("C_%1.DDD").arg(k, 4, 10, QLatin1Char('0')),
                        {content, 0, 0});
        }
        QTemporaryDir autoimport, work;
        VdoBenchUmgebung env;
        env.Autoimport = autoimport.path() + u'/';
        TRecTerminal row;
        row.Terminal = QStringLiteral("B1");
        row.IndoorAbrufMethode = 2;
        row.IPAdresse = QStringLiteral("127.0.0.1");
        row.CtrlPort = sim.Port();
        TTransVDODT job(row, &env);
        job.SetServiceCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(HVVDODT_PATH)));
        job.SetArbeitsBasis(work.path());
        job.SetArchiv(true);
        state.ResumeTiming();
        const bool ok = job.Prepare() && job.Execute();
        job.Finish();
        if (!ok || job.Zaehler().EmpfangeneArchivdateien != 200 ||
            QDir(autoimport.path()).entryList(QDir::Files).size() != 200)
            state.SkipWithError("recall failed");
    }
}
BENCHMARK(VdoRecall200Files)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
