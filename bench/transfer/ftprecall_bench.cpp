// An FTP-server recall of 200 files of 30 KB from a local pyftpdlib through the FTP service, with
// the post-processing into containers: the whole recall of a busy terminal.
#include "transftpserver.h"

#include "ftp_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Runs a TTransFTPServer job against a local FTP server process, with BenchUmgebung as the job's
// surroundings: it supplies the auto-import folder and discards log lines and terminal changes.
// Each pass fills the server's inbox and sets up the job with the clock stopped, then times
// Prepare, Execute and Finish together.
class BenchUmgebung final : public ITransUmgebung
{
public:
    QString Autoimport;
    int Mandant() const override { return 1; }
    void Protokoll(const QString &, int) override {}
    void saveTerminal(const TRecTerminal &) override {}
    QString AutoimportVerzeichnis() override { return Autoimport; }
};

void FtpRecall200Files(benchmark::State &state)
{
    static int argc = 1;
    static char name[] = "transfer_bench";
    static char *argv[] = {name, nullptr};
    // Static because the library may call this function more than once while only one application
    // object may exist; argc and argv must live as long as it does.
    static QCoreApplication app(argc, argv);
    FtpServerProcess server;
    if (server.Port() == 0) {
        state.SkipWithError("pyftpdlib did not start");
        return;
    }
    // The directory that the job addresses as /inbox, seen from the server's root.
    const QDir inbox(QDir(server.Root()).filePath(QStringLiteral("inbox")));
    QDir().mkpath(inbox.path());
    QByteArray content(30 * 1024, 'x');
    for (auto _ : state) {
        state.PauseTiming();
        // Written again for every pass, so each starts with all 200 files whatever the last one
        // left behind. The first byte is k, which makes every content different.
        for (int k = 0; k < 200; ++k) {
            QFile file(inbox.filePath(QStringLiteral("C_%1.DDD").arg(k, 4, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
            content[0] = char(k);
            file.write(content);
        }
        QTemporaryDir autoimport, work;
        // Declared before the job, which holds its address, and so destroyed after it.
        BenchUmgebung env;
        env.Autoimport = autoimport.path() + u'/';
        TRecTerminal row;
        row.Terminal = QStringLiteral("B1");
        row.IPAdresse = QStringLiteral("127.0.0.1");
        row.FTPPort = server.Port();
        row.FTPBenutzer = QString::fromLatin1(FtpServerProcess::User);
        row.FTPPasswort = QString::fromLatin1(FtpServerProcess::Password);
        row.FTPPfad = QStringLiteral("/inbox");
        TTransFTPServer job(row, &env);
        // The quotes keep a program path with spaces together as one argument.
        job.SetServiceCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(HVFTP_PATH)));
        job.SetArbeitsBasis(work.path());
        job.SetArchiv(true);
        state.ResumeTiming();
        const bool ok = job.Prepare() && job.Execute();
        // Called even when Prepare or Execute failed; the result is judged afterwards.
        job.Finish();
        if (!ok || job.Zaehler().EmpfangeneArchivdateien != 200)
            state.SkipWithError("recall failed");
    }
}
// Wall-clock time, so that waiting for the server counts too.
BENCHMARK(FtpRecall200Files)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
