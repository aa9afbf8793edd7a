// Loading a full driver card download file, built from the single EFs of the anonymised real
// card in tests/data/card-efs, with every activity day decoded: as it is stored, and signed by a
// certificate chain of our own with every EF signature checked through the signature module.
// The user's load reads the signed file from disk into a new card object; the lighter ones take
// the bytes from memory into one object used again and again.

#include "VeritorTestSupport.h"
#include "un_CTCard.h"
#include "un_DTGKarte.h"
#include "un_Signaturpruefung.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

QByteArray Record(std::uint16_t fid, const QByteArray &data, char typ = 0)
{
    QByteArray r;
    r.append(char(fid >> 8)).append(char(fid & 0xFF)).append(typ);
    r.append(char(data.size() >> 8)).append(char(data.size() & 0xFF));
    return r + data;
}

struct TEf
{
    std::uint16_t fid;
    const char *name;
    bool signiert;
};
constexpr TEf Efs[] = {{0x0002, "icc", false},
                       {0x0005, "ic", false},
                       {0x0501, "application_identification", true},
                       {0x0520, "identification", true},
                       {0x0521, "driving_licence", true},
                       {0x0502, "events", true},
                       {0x0503, "faults", true},
                       {0x0504, "activity", true},
                       {0x0505, "vehicles", true},
                       {0x0506, "places", true},
                       {0x0507, "current_usage", true},
                       {0x0508, "control_activity", true},
                       {0x0522, "specific_conditions", true}};

QByteArray EfBytes(const char *name)
{
    QFile f(QStringLiteral(DROVANA_TEST_DATA_DIR "/card-efs/%1.bin").arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray SampleCardFile()
{
    QByteArray file;
    for (const TEf &ef : Efs) {
        const QByteArray data = EfBytes(ef.name);
        if (data.isEmpty())
            return {};
        file += Record(ef.fid, data);
    }
    return file;
}

/**
 * The same card as a download file with its certificates (EF C100 card, EF C108 Member State)
 * and a signature record after every signed EF, all of the test chain of our own.
 */
QByteArray SignedSampleCardFile()
{
    const VeritorTest::TChain &kette = VeritorTest::Chain();
    QByteArray file = QByteArray::fromHex("7606");
    file += Record(0xC100, kette.EquipmentCertificate) + Record(0xC108, kette.MsCertificate);
    for (const TEf &ef : Efs) {
        const QByteArray data = EfBytes(ef.name);
        if (data.isEmpty())
            return {};
        file += Record(ef.fid, data);
        if (ef.signiert)
            file += Record(ef.fid, VeritorTest::Signatur(kette.Equipment, data), 1);
    }
    return file;
}

TSignatureKeys TestKette()
{
    TSignatureKeys s;
    s.RootKey = VeritorTest::Chain().RootKeyText;
    return s;
}

// The bytes in memory, one object used again, no signature check.
void BM_LoadCardFromBytesReusedObject(benchmark::State &state)
{
    const QByteArray file = SampleCardFile();
    if (file.isEmpty()) {
        state.SkipWithError("tests/data/card-efs not found");
        return;
    }
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    int tage = 0;
    for (auto _ : state) {
        // what an owner does before each load: empty the lists the load adds to
        karte.ClearTaetigkeiten();
        karte.ClearDistanzen();
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        if (!karte.LoadFromStream(buffer, false)) {
            state.SkipWithError("card file did not load");
            return;
        }
        tage = karte.GetDistanzAnzahl();
        benchmark::DoNotOptimize(karte.GetTaetigkeitsAnzahl());
    }
    state.counters["days"] = tage;
    state.counters["activities"] = karte.GetTaetigkeitsAnzahl();
}
BENCHMARK(BM_LoadCardFromBytesReusedObject)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// True when the load succeeded and every EF signature verified; else the benchmark stops with
// the reason.
bool SignedCardLoaded(benchmark::State &state, TObjDTGKarte &karte, bool loaded)
{
    if (!loaded) {
        state.SkipWithError("card file did not load");
        return false;
    }
    if (karte.GetCard().GetSignaturfehlerAnzahl() != 0 || karte.Signaturfehler()) {
        state.SkipWithError("a signature of the card file did not verify");
        return false;
    }
    return true;
}

// Every signed EF checked along the chain through the module, as a card file is loaded when its
// signatures are to be shown; the bytes in memory, one object used again.
void BM_LoadSignedCardFromBytesReusedObject(benchmark::State &state)
{
    const QByteArray file = SignedSampleCardFile();
    if (file.isEmpty()) {
        state.SkipWithError("tests/data/card-efs not found");
        return;
    }
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(true);
    karte.GetCard().Signaturen() = TCardSignatures(TestKette(), QStringLiteral(VERITOR_MODULE_DIR));
    for (auto _ : state) {
        karte.ClearTaetigkeiten();
        karte.ClearDistanzen();
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        if (!SignedCardLoaded(state, karte, karte.LoadFromStream(buffer, false)))
            return;
        benchmark::DoNotOptimize(karte.GetTaetigkeitsAnzahl());
    }
    state.counters["signedEFs"] = 11;
}
BENCHMARK(BM_LoadSignedCardFromBytesReusedObject)->Unit(benchmark::kMicrosecond);

// What a user's load does: the signed file read from disk into a new card object, every EF
// signature checked through the module.
void BM_LoadSignedCardFromFileFreshObject(benchmark::State &state)
{
    const QByteArray bytes = SignedSampleCardFile();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("card.ddd"));
    QFile f(datei);
    if (bytes.isEmpty() || !ordner.isValid() || !f.open(QIODevice::WriteOnly) ||
        f.write(bytes) != bytes.size()) {
        state.SkipWithError("signed card file not made");
        return;
    }
    f.close();
    const TSignatureKeys schluessel = TestKette();
    const QString modulOrdner = QStringLiteral(VERITOR_MODULE_DIR);
    for (auto _ : state) {
        TObjDTGKarte karte;
        karte.SetSignaturPruefung(true);
        karte.GetCard().Signaturen() = TCardSignatures(schluessel, modulOrdner);
        if (!SignedCardLoaded(state, karte, karte.LoadFromFile(datei, false)))
            return;
        benchmark::DoNotOptimize(karte.GetTaetigkeitsAnzahl());
    }
    state.counters["signedEFs"] = 11;
}
BENCHMARK(BM_LoadSignedCardFromFileFreshObject)->Unit(benchmark::kMicrosecond);

void BM_CompleteActivities(benchmark::State &state)
{
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    QBuffer buffer;
    buffer.setData(SampleCardFile());
    buffer.open(QIODevice::ReadOnly);
    if (!karte.LoadFromStream(buffer, false)) {
        state.SkipWithError("card file did not load");
        return;
    }
    for (auto _ : state)
        karte.VervollstaendigeTaetigkeiten(false);
}
BENCHMARK(BM_CompleteActivities)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the module folder and the settings file need it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
