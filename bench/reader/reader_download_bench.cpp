// The reduced reader's vehicle-unit download as its window runs it: the overview and blocks 2
// to 5 of the sample read through a pty pair from the emulated vehicle unit (answering at
// once), loaded and stored as container in the local archive.
#include "fo_ImportFESK_logic.h"

#include "VuSimulator.h"
#include "settings_file.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "uprddtco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void DownloadAndStoreThroughPty(benchmark::State &state)
{
    QFile in(QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(QStringLiteral("vu-gen1-a.ddd")));
    if (!in.open(QIODevice::ReadOnly)) {
        state.SkipWithError("sample missing");
        return;
    }
    const QByteArray sample = in.readAll();
    PtyPair pty;
    if (!pty.Ok()) {
        state.SkipWithError("no pty pair (socat)");
        return;
    }
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    {
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[COMPorts]\nCOM1=%1\n").arg(pty.ProgramEnd()).toUtf8());
    }
    SetIniFileName(ini);
    VuSimulator vu(pty.DeviceEnd());
    vu.SetDownload(sample);
    vu.Start();
    const QString archiv = dir.filePath(QStringLiteral("VPN_ARCHIV"));
    QDir().mkpath(archiv);

    TDTGDaten daten;
    daten.DTCO->SetSignaturPruefung(false);
    TDTCOReader reader;
    reader.ResponseTimeout = 50;
    FEDownloadSK ablauf(reader, daten, [] { return EncodeDateTime(2024, 3, 5, 14, 7, 9); });
    ablauf.Einstellungen.ArchivVerzeichnis = archiv;
    ablauf.Einstellungen.FEPort = 1;
    ablauf.MandantText = QStringLiteral("0001");
    for (auto _ : state) {
        daten.Clear();
        if (!ablauf.LeseUebersicht()) {
            state.SkipWithError("overview failed");
            break;
        }
        ablauf.Block2 = ablauf.Block3 = ablauf.Block4 = ablauf.Block5 = true;
        if (!ablauf.LeseDaten()) {
            state.SkipWithError("download failed");
            break;
        }
        const bool geladen = daten.DTCO->LoadFromFile(ablauf.Downloaddatei);
        const QString fehler = ablauf.Speichere(geladen, QString());
        if (!fehler.isEmpty()) {
            state.SkipWithError(fehler.toUtf8().constData());
            break;
        }
        state.PauseTiming();
        QFile::remove(ablauf.Downloaddatei); // the next download stores under the same name
        state.ResumeTiming();
    }
    vu.Stop();
    SetIniFileName(QString());
    state.SetBytesProcessed(state.iterations() * sample.size());
}
BENCHMARK(DownloadAndStoreThroughPty)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
