// The batch import of a folder of 1,000 card download files into one SQLite database: each file
// recognised, checked against what was archived already and archived with its archive file,
// card, day and day-link rows, reported file by file.
#include "CardSampleFiles.h"
#include "fo_DM_tables.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "un_Serienimport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray Ef(const QString &name)
{
    QFile f(QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ausfuehren(THvbConnection &c, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(sql);
    q.ExecSQL();
}

void BM_SerienimportKartendateien(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
        {
            QSettings ini(dir.filePath(QStringLiteral("drovana.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("System/DBPfad"), dir.filePath(QStringLiteral("db")));
        }
        THvbConnection c;
        c.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        c.CreateDatabase();
        c.Connect();
        c.SetDatabaseName(QStringLiteral("dbHVABS"));
        for (const char *t :
             {"SATZZAEHLER", "MANDANT", "KFZSTATUSREF", "KARTEN", "TAGE", "TAGEDATEIENREF",
              "ARCHIVDATEIEN", "LOGBUCH", "EINSTELLUNGEN", "WHITELISTAUTOIMPORT"})
            Ausfuehren(c, findTable(QString::fromLatin1(t))->CreateSQL);
        tuMandant mandant(&c);
        mandant.SetzeStandardwerte();
        mandant.Rec.Mandant = 1;
        mandant.Rec.ArchivVerzeichnis = QStringLiteral("archiv/m0001");
        mandant.InsertSatz();
        mandant.LeseMandant(1);
        tuBenutzer benutzer(&c);
        benutzer.Rec.Benutzer = QStringLiteral("BENCH");
        const QString import = dir.filePath(QStringLiteral("import"));
        QDir().mkpath(import);
        QString liste;
        for (int i = 0; i < anzahl; ++i) {
            const QByteArray nummer =
                QStringLiteral("BENCH%1").arg(i, 9, 10, QLatin1Char('0')).toLatin1();
            const QString name = QStringLiteral("CR_2023%1%2_%3_b.DDD")
                                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                     .arg(i, 6, 10, QLatin1Char('0'));
            QFile f(QDir(import).filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(CardSampleFiles::BuildCardFile(
                [](const QString &ef) { return Ef(QStringLiteral("card-efs/%1.bin").arg(ef)); },
                false, nummer));
            liste += name + QLatin1Char(';');
        }
        TObjSerienimport s(&c);
        s.BenutzerDaten = &benutzer;
        s.MandantDaten = &mandant;
        s.Importverzeichnis = import;
        s.Dateiliste = liste;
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
        c.Disconnect();
        SetIniFileName(QString());
        state.ResumeTiming();
    }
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
