// The batch import of a folder of 1,000 card download files into one SQLite database: each file
// recognised, checked against what was archived already and archived with its archive file,
// card, day and day-link rows, reported file by file. Once with cards saved without signatures
// through the import object alone, once with signed cards as the batch import window runs it:
// its run with the protocol of every file, every signature checked under the test chain's root.
#include "CardSampleFiles.h"
#include "archive_database.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "fo_Serienimport_logic.h"
#include "signed_card_files.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_Serienimport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

QByteArray Ef(const QString &name)
{
    QFile f(QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/**
 * An empty archive database with one tenant, its settings file and an import folder holding
 * the files `inhalt` gives, named as card downloads of different days.
 */
struct TSerienOrdner
{
    QTemporaryDir dir;
    THvbConnection c;
    std::unique_ptr<tuMandant> mandant;
    QString import;
    QStringList namen;

    TSerienOrdner(int anzahl, const std::function<QByteArray(int)> &inhalt)
    {
        UseBenchSettings(dir.path());
        CreateCardImportDatabase(c, dir.path());
        mandant = std::make_unique<tuMandant>(&c);
        InsertArchiveTenant(*mandant);
        import = dir.filePath(QStringLiteral("import"));
        QDir().mkpath(import);
        for (int i = 0; i < anzahl; ++i) {
            const QString name = QStringLiteral("CR_2023%1%2_%3_b.DDD")
                                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                     .arg(i, 6, 10, QLatin1Char('0'));
            QFile f(QDir(import).filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(inhalt(i));
            namen << name;
        }
    }

    ~TSerienOrdner()
    {
        c.Disconnect();
        SetIniFileName(QString());
    }
};

void BM_SerienimportKartendateien(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto ordner = std::make_unique<TSerienOrdner>(anzahl, [](int i) {
            const QByteArray nummer =
                QStringLiteral("BENCH%1").arg(i, 9, 10, QLatin1Char('0')).toLatin1();
            return CardSampleFiles::BuildCardFile(
                [](const QString &ef) { return Ef(QStringLiteral("card-efs/%1.bin").arg(ef)); },
                false, nummer);
        });
        tuBenutzer benutzer(&ordner->c);
        benutzer.Rec.Benutzer = QStringLiteral("BENCH");
        TObjSerienimport s(&ordner->c);
        s.BenutzerDaten = &benutzer;
        s.MandantDaten = ordner->mandant.get();
        s.Importverzeichnis = ordner->import;
        s.Dateiliste = ordner->namen.join(QLatin1Char(';')) + QLatin1Char(';');
        s.ImportModus = 1;
        int fertig = 0;
        s.OnDateiEreignis = [&fertig](std::uint8_t phase, std::uint8_t, bool &,
                                      const TRecDateiInfo &) {
            if (phase == SerienPhase::Fertig)
                ++fertig;
        };
        state.ResumeTiming();

        s.Import();

        state.PauseTiming();
        if (fertig != anzahl)
            state.SkipWithError("a card file was not archived");
        ordner.reset();
        state.ResumeTiming();
    }
    state.counters["files/s"] = benchmark::Counter(double(anzahl) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_SerienimportSignierteKarten(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    const QList<QByteArray> &inhalte = SignedCardFiles::NumberedSignedCardFiles(anzahl);
    if (inhalte.first().isEmpty()) {
        state.SkipWithError("tests/data/card-efs not found");
        return;
    }
    std::unique_ptr<TSerienOrdner> ordner;
    for (auto _ : state) {
        state.PauseTiming();
        ordner.reset(); // the former one removed untimed
        ordner = std::make_unique<TSerienOrdner>(anzahl, [&](int i) { return inhalte[i]; });
        BatchImportRun lauf(&ordner->c);
        lauf.Modus = 0;
        lauf.Caption = QStringLiteral("DRO|VANA Serienimport von Dateien [02070]");
        lauf.Benutzer.Benutzer = QStringLiteral("BENCH");
        lauf.Mandant = ordner->mandant.get();
        lauf.Einstellungen.ImportDateienLoeschen = false;
        // Each file's card checks its signatures under the test chain's root.
        lauf.Importobjekt().OnHolderCreated = [](TDTGDaten &h) {
            h.Karte->SetSignaturPruefung(true);
            h.Karte->GetCard().Signaturen() =
                TCardSignatures(SignedCardFiles::Keys(), QStringLiteral(VERITOR_MODULE_DIR));
        };
        state.ResumeTiming();

        lauf.startImport(ordner->import, ordner->namen, QStringLiteral("Dateifilter"),
                         QStringLiteral("*.*"));

        state.PauseTiming();
        if (lauf.ErgebnisImportiert != anzahl) {
            // The first file not archived, with the status its protocol row gives.
            const THStringGrid &g = lauf.Protokoll();
            QString fehler =
                QStringLiteral("%1 of %2 files archived").arg(lauf.ErgebnisImportiert).arg(anzahl);
            for (int r = 1; r <= lauf.Protokollzeilen; ++r)
                if (!g.Cells(0, r).isEmpty() && g.Cells(2, r) != QStringLiteral("OK")) {
                    fehler += QStringLiteral("; %1: %2").arg(g.Cells(1, r), g.Cells(2, r));
                    break;
                }
            state.SkipWithError(fehler.toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
    ordner.reset();
    state.counters["files/s"] = benchmark::Counter(double(anzahl) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_SerienimportKartendateien)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK(BM_SerienimportSignierteKarten)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(7)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
