// The periods of constant speed of 24 hours of detailed speed (86,400 values, Annex IB
// Appendix 7 TREP 04 layout, speed changing every few seconds as on a country road), and the
// two count panels of the main window over 20,000 files in the local archive.
#include "fo_AnzeigeFEGeschwindigkeiten_logic.h"
#include "fo_DROVANA_SK_MainTy.h"
#include "fo_DROVANA_VPN_Main_logic.h"

#include "DTCOFixture.h"
#include "un_DTCO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

/** One day of detailed speed, 1,440 minute records. */
QByteArray Tagesgeschwindigkeit()
{
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(Utc(2023, 3, 11), Utc(2023, 3, 11)));
    b.U8(0x76).U8(0x04).U16(1440);
    const QDateTime beginn = Utc(2023, 3, 10);
    std::uint32_t zufall = 12345;
    int speed = 60;
    int rest = 0;
    for (int minute = 0; minute < 1440; ++minute) {
        const QDateTime t = beginn.addSecs(60 * minute);
        b.Zeit(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
               t.time().minute(), 0);
        for (int s = 0; s < 60; ++s) {
            if (rest-- <= 0) {
                zufall = zufall * 1103515245u + 12345u;
                speed = int((zufall >> 16) % 120);
                rest = int((zufall >> 8) % 9);
            }
            b.U8(speed);
        }
    }
    b.Signatur();
    return b;
}

void BM_ConstantSpeedPeriodsOfADay(benchmark::State &state)
{
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    if (!dtco.LoadFromBytes(Tagesgeschwindigkeit()))
        std::abort();
    SpeedDataState s;
    s.SetDTCO(&dtco);
    s.Von = s.VerfuegbarVon;
    s.Bis = s.VerfuegbarBis;
    std::size_t perioden = 0;
    for (auto _ : state) {
        s.SammleLaeufe();
        perioden = s.Laeufe().size();
        benchmark::DoNotOptimize(perioden);
    }
    state.counters["periods"] = double(perioden);
}
BENCHMARK(BM_ConstantSpeedPeriodsOfADay)->Unit(benchmark::kMillisecond);

void BM_ArchiveCounts20000Files(benchmark::State &state)
{
    QTemporaryDir dir;
    TEinstellungen e;
    LeseEinstellungen(e, dir.path());
    QDir().mkpath(e.ArchivVerzeichnis);
    e.ServerVerzeichnis = dir.filePath(QStringLiteral("server"));
    QDir().mkpath(e.ServerVerzeichnis);
    for (int i = 0; i < 20000; ++i) {
        // Containers, processed containers and protocols, as an archive of some years holds.
        const char *endung = i % 4 == 0 ? "AAA" : i % 10 == 1 ? "LOG" : "hvc";
        QFile f(QDir(e.ArchivVerzeichnis)
                    .filePath(QStringLiteral("0001_C_%1_X.%2").arg(i).arg(QLatin1String(endung))));
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
    }
    QString lokal;
    for (auto _ : state) {
        const ReaderZaehlung z = countArchives(e);
        lokal = z.Lokal;
        benchmark::DoNotOptimize(lokal);
    }
    state.SetLabel(lokal.toStdString());
}
BENCHMARK(BM_ArchiveCounts20000Files)->Unit(benchmark::kMillisecond);

} // namespace
