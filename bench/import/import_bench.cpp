// The file import window's work on SQLite with 1,000 archived files of the tenant: a card file
// signed by a test chain of our own is checked against the archive (046/047), read with its
// signatures checked and held; then the held card is archived.
#include "CardSampleFiles.h"
#include "VeritorTestSupport.h"
#include "archive_database.h"
#include "archivingrun.h"
#include "db_params.h"
#include "fileimport.h"
#include "fo_DM_tables.h"
#include "settings_file.h"
#include "tu_ArchivDateien.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_DTGDaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray Datei(const QString &name)
{
    QFile f(QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** The sample card with real signatures of the test chain and the given driver number. */
QByteArray SignierteKartendatei(const QByteArray &nummer)
{
    using namespace CardSampleFiles;
    const VeritorTest::TChain &k = VeritorTest::Chain();
    QByteArray file;
    for (const SampleEFEntry &ef : SampleEFs) {
        QByteArray data = Datei(QStringLiteral("card-efs/%1.bin").arg(QLatin1String(ef.Name)));
        if (ef.Fid == 0x0520)
            data.replace(1, nummer.size(), nummer);
        file += Record(ef.Fid, 0, data);
        if (ef.Fid != 0x0002 && ef.Fid != 0x0005)
            file += Record(ef.Fid, 1, VeritorTest::Signatur(k.Equipment, data));
        if (ef.Fid == 0x0501) {
            file += Record(0xC100, 0, k.EquipmentCertificate);
            file += Record(0xC108, 0, k.MsCertificate);
        }
    }
    return file;
}

/** A tenant database with 1,000 archived files and the settings that trust the test chain. */
struct Umgebung
{
    QTemporaryDir dir;
    THvbConnection c;
    std::unique_ptr<tuMandant> mandant;
    std::unique_ptr<tuBenutzer> benutzer;
    QString import;

    Umgebung()
    {
        {
            QSettings s(UseBenchSettings(dir.path()), QSettings::IniFormat);
            s.setValue(QStringLiteral("Signaturpruefung/ErcaTestKey"),
                       QString::fromLatin1(VeritorTest::Chain().RootKeyText));
            s.setValue(QStringLiteral("Signaturpruefung/AllowTestKey"), 1);
        }
        CreateCardImportDatabase(c, dir.path());
        mandant = std::make_unique<tuMandant>(&c);
        InsertArchiveTenant(*mandant);
        benutzer = std::make_unique<tuBenutzer>(&c);
        benutzer->Rec.Benutzer = QStringLiteral("BENCH");
        tuArchivDateien a(&c);
        for (int i = 0; i < 1000; ++i) {
            a.InitSatz();
            a.Rec.Mandant = 1;
            a.Rec.Dateipfad = QStringLiteral("archiv/m0001");
            a.Rec.Dateiname = QStringLiteral("CR_%1.DDD").arg(i);
            a.Rec.ImportDateiname = QStringLiteral("C_OTHER_%1.DDD").arg(i);
            a.InsertSatz();
        }
        import = dir.filePath(QStringLiteral("import"));
        QDir().mkpath(import);
    }
    ~Umgebung()
    {
        c.Disconnect();
        SetIniFileName(QString());
    }

    std::unique_ptr<TDTGDaten> Halter()
    {
        auto h = std::make_unique<TDTGDaten>(&c);
        h->Benutzer = benutzer.get();
        h->Mandant = mandant.get();
        return h;
    }

    QString writeOut(int i)
    {
        const QString name =
            QStringLiteral("C_20230101_1200_%1.DDD").arg(i, 6, 10, QLatin1Char('0'));
        QFile f(QDir(import).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(SignierteKartendatei(
            QStringLiteral("BENCH%1").arg(i, 9, 10, QLatin1Char('0')).toLatin1()));
        return f.fileName();
    }
};

void BM_KartendateiGewaehltUndGehalten(benchmark::State &state)
{
    Umgebung u;
    const QString datei = u.writeOut(0);
    auto h = u.Halter();
    for (auto _ : state) {
        FileImport imp(FileImport::Kind::Card, *h, &u.c);
        imp.Mandant = 1;
        imp.Benutzer = QStringLiteral("BENCH");
        QString d = datei;
        if (!imp.CheckPlausibilitaet(d) || !imp.readIn(d) || !imp.ArchivierungErlaubt()) {
            state.SkipWithError("the card file was not held as archivable");
            break;
        }
    }
}

void BM_GehalteneKarteArchivieren(benchmark::State &state)
{
    Umgebung u;
    auto h = u.Halter();
    int i = 1;
    for (auto _ : state) {
        state.PauseTiming();
        QString d = u.writeOut(i++);
        FileImport imp(FileImport::Kind::Card, *h, &u.c);
        imp.Mandant = 1;
        imp.Benutzer = QStringLiteral("BENCH");
        const bool gehalten = imp.readIn(d);
        ArchivingRun lauf(*h, &u.c);
        lauf.Mandant = 1;
        lauf.Benutzer = QStringLiteral("BENCH");
        state.ResumeTiming();
        if (!gehalten || lauf.Start() != ArchivingRun::Outcome::Archived) {
            state.SkipWithError("the card was not archived");
            break;
        }
    }
}

void BM_NurArchiviere(benchmark::State &state)
{
    Umgebung u;
    auto h = u.Halter();
    int i = 1;
    for (auto _ : state) {
        state.PauseTiming();
        QString d = u.writeOut(i++);
        FileImport imp(FileImport::Kind::Card, *h, &u.c);
        imp.Mandant = 1;
        imp.Benutzer = QStringLiteral("BENCH");
        imp.readIn(d);
        state.ResumeTiming();
        h->Archiviere();
    }
}

} // namespace

BENCHMARK(BM_NurArchiviere)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_KartendateiGewaehltUndGehalten)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GehalteneKarteArchivieren)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the program folder and the settings file need it
    SetUnattendedMode(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
