// The reduced reader's mail dispatch: 50 containers of 100 KB sent as octet-stream parts to a
// local SMTP server (aiosmtpd, as the mail tests run it).
#include "fo_EMailVersandSK_logic.h"

#include "MailTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void MailFiftyContainers(benchmark::State &state)
{
    MailTest::SmtpSink sink;
    if (sink.Port().isEmpty()) {
        state.SkipWithError("no local SMTP server (python3-aiosmtpd)");
        return;
    }
    QTemporaryDir dir;
    QStringList liste;
    for (int i = 0; i < 50; ++i) {
        QByteArray inhalt(100 * 1024, '\0');
        for (int j = 0; j < inhalt.size(); ++j)
            inhalt[j] = char((j * 31 + i) & 0xFF);
        const QString pfad = dir.filePath(QStringLiteral("0001_M_%1.hvc").arg(i));
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        liste << pfad;
    }
    TEinstellungen e;
    e.EMailServer = QStringLiteral("127.0.0.1:") + sink.Port();
    const EMailSK mail{QStringLiteral("leser@example.test"), QStringLiteral("buero@example.test"),
                       QString(), QStringLiteral("DTCO-Dateien"), QStringLiteral("50 Dateien")};
    for (auto _ : state) {
        QString fehler;
        if (!VersendeSMTPSK(e, mail, liste, QString(), fehler)) {
            state.SkipWithError(fehler.toUtf8().constData());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * 50 * 100 * 1024);
}
BENCHMARK(MailFiftyContainers)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
