// Archiving of many signed card downloads into one SQLite database: 1,000 card files made of
// the sample driver card's files, each with its own card number (so its own card, archive file
// and signatures) and download time, read with every signature checked and archived with their
// archive file, card, day and day-link rows, several files to a transaction as the series
// import archives them. Each repetition starts from an empty database; its folder is made and
// removed while the clock stands.
#include "DebugOutput.h"
#include "archive_database.h"
#include "archive_group.h"
#include "db_params.h"
#include "fo_DM_tables.h"
#include "signed_card_files.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "un_CTCard.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_Signaturpruefung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

int Anzahl(THvbConnection &c, const char *tabelle)
{
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(tabelle)));
    return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("N")).AsInteger() : 0;
}

void BM_ArchiviereKartendateien(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    const QList<QByteArray> &inhalte = SignedCardFiles::NumberedSignedCardFiles(anzahl);
    if (inhalte.first().isEmpty()) {
        state.SkipWithError("tests/data/card-efs not found");
        return;
    }
    std::int64_t zeilen = 0;
    std::unique_ptr<QTemporaryDir> ordner;
    for (auto _ : state) {
        state.PauseTiming();
        ordner = std::make_unique<QTemporaryDir>(); // the former one removed untimed
        QTemporaryDir &dir = *ordner;
        UseBenchSettings(dir.path());
        THvbConnection c;
        CreateArchiveDatabase(c, dir.path(),
                              {"SATZZAEHLER", "MANDANT", "KFZSTATUSREF", "KARTEN", "TAGE",
                               "TAGEDATEIENREF", "ARCHIVDATEIEN", "LOGBUCH", "EINSTELLUNGEN"});
        tuMandant mandant(&c);
        InsertArchiveTenant(mandant);
        tuBenutzer benutzer(&c);
        benutzer.Rec.Benutzer = QStringLiteral("BENCH");
        const QString import = dir.filePath(QStringLiteral("import"));
        QDir().mkpath(import);
        QStringList dateien;
        for (int i = 0; i < anzahl; ++i) {
            // Each file its own card (number) and download time (so its own archive name).
            const QString name = QStringLiteral("CR_2023%1%2_%3_b.DDD")
                                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                     .arg(i, 6, 10, QLatin1Char('0'));
            QFile f(QDir(import).filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(inhalte[i]);
            dateien << f.fileName();
        }
        state.ResumeTiming();

        int fehler = 0;
        // As the series import archives: the files share transactions of the default size.
        ArchiveGroup gruppe(&c);
        TDTGDaten h(&c);
        h.Benutzer = &benutzer;
        h.Mandant = &mandant;
        h.Group = &gruppe;
        h.Karte->SetSignaturPruefung(true);
        const TSignatureKeys schluessel = SignedCardFiles::Keys();
        for (const QString &d : dateien) {
            h.Clear(); // a new card: its signatures checked under the test chain's root
            h.Karte->GetCard().Signaturen() =
                TCardSignatures(schluessel, QStringLiteral(VERITOR_MODULE_DIR));
            if (!h.Karte->LoadFromFile(d, false) ||
                h.Karte->GetCard().GetSignaturfehlerAnzahl() != 0 || h.Karte->Signaturfehler()) {
                ++fehler;
                continue;
            }
            h.StatusFK.Geladen = true;
            h.StatusFK.Herkunft = 4;
            h.StatusFK.Importdatei = TRecImportdatei();
            h.StatusFK.Importdatei.Importdateiname = QFileInfo(d).fileName();
            h.StatusFK.Importdatei.Importdateipfad = import;
            const ArchiveResult r = h.Archiviere();
            if (r == ArchiveResult::Pending)
                gruppe.whenSettled([&fehler](bool festgeschrieben, const QString &) {
                    fehler += festgeschrieben ? 0 : 1;
                });
            else if (r != ArchiveResult::Archived)
                ++fehler;
            if (gruppe.isDue())
                gruppe.commit();
        }
        if (!gruppe.commit())
            ++fehler;

        state.PauseTiming();
        if (fehler) {
            state.SkipWithError("a card file did not verify or was not archived");
            break;
        }
        zeilen += Anzahl(c, "ARCHIVDATEIEN") + Anzahl(c, "KARTEN") + Anzahl(c, "TAGE") +
                  Anzahl(c, "TAGEDATEIENREF");
        c.Disconnect();
        SetIniFileName(QString());
        state.ResumeTiming();
    }
    ordner.reset();
    state.counters["files/s"] = benchmark::Counter(double(anzahl) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["rows/s"] = benchmark::Counter(double(zeilen), benchmark::Counter::kIsRate);
    state.counters["rows"] = benchmark::Counter(double(zeilen) / double(state.iterations()));
}

} // namespace

BENCHMARK(BM_ArchiviereKartendateien)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(7)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the program folder and the settings file need it
    // The trace is switched off, as in an installation whose settings switch it off: what is
    // timed is the archiving, not the writing of its trace lines to standard error.
    QTemporaryDir traceDir;
    const QString traceIni = traceDir.filePath(QStringLiteral("archive_bench.ini"));
    {
        QFile f(traceIni);
        f.open(QIODevice::WriteOnly);
        f.write("[Debug]\nToFile=NO\nToSystem=NO\n");
    }
    DebugOutput::Start(traceIni);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
