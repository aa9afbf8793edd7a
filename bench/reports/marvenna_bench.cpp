// The customer monthly list of 200 drivers over 31 days (6,200 day lines, 200 pages and more)
// from grid to finished PDF, and the layout pass alone.

#include "c1030c.h"
#include "qr_MarvennaMonat.h"
#include "reportdocument.h"
#include "tu_hlib.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void startApplication()
{
    static int argc = 1;
    static char name[] = "reports_bench";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // lives for the whole program
    }
}

constexpr int kFahrer = 200;
constexpr int kTage = 31;

struct Monatsliste
{
    THStringGrid grid;
    std::vector<std::unique_ptr<TObjFahrerTageswertMarvenna>> objects;

    Monatsliste()
    {
        using D = TObjFahrerTageswertMarvenna;
        grid.SetColCount(3);
        grid.SetRowCount(kFahrer * kTage + 1);
        int row = 1;
        const char *typen[] = {"TN", "TN", "TN", "TN", "TN", "RS", "M", "C", "JF"};
        for (int f = 0; f < kFahrer; ++f) {
            for (int t = 1; t <= kTage; ++t) {
                auto obj = std::make_unique<D>();
                TRecFahrerTageswert &r = obj->DruckRec;
                r.Kartennummer = QStringLiteral("DF%1").arg(f, 14, 10, QLatin1Char('0'));
                r.Name = QStringLiteral("Fahrer %1, Max").arg(f);
                r.Datum = EncodeDateTime(2027, 3, t);
                r.Beginn = r.Datum + (6.0 + t % 3) / 24;
                r.Ende = r.Datum + (16.0 + t % 4) / 24;
                r.Spanne = r.Ende - r.Beginn;
                r.Summe[1].Dauer = 0.5 / 24;
                r.Summe[2].Dauer = (2.0 + t % 2) / 24;
                r.Summe[3].Dauer = (5.0 + t % 3) / 24;
                r.Zusatztext2 = QString::fromLatin1(typen[(f + t) % 9]);
                r.Zusatzdauern[D::Amplitude] = r.Spanne;
                r.Zusatzdauern[D::Lenkzeit] = r.Summe[3].Dauer;
                r.Zusatzdauern[D::Nachtstunden] = 1.0 / 24;
                r.Zusatzdauern[D::Ueberstunden] = t % 4 == 0 ? 1.5 / 24 : 0;
                r.Zusatzdauern[D::Unterstunden] = t % 4 == 1 ? -0.75 / 24 : 0;
                r.Zusatzdauern[D::ErwMehrzeitAmplitude] = t % 5 == 0 ? 99 : 1.0 / 24;
                r.Monatsdauern[1] = 8.0 / 24;
                r.Zusatztext3 = t % 2 ? QStringLiteral("R") : QString();
                r.Festwerte = {1, t % 7 ? 1 : 0};
                grid.SetRowObject(row++, obj.get());
                objects.push_back(std::move(obj));
            }
        }
    }
};

Monatsliste &monatsliste()
{
    static Monatsliste liste;
    return liste;
}

void BM_MarvennaMonatLayout(benchmark::State &state)
{
    startApplication();
    Monatsliste &liste = monatsliste();
    for (auto _ : state) {
        auto report = TqrAbsBasis::Create<TqrMarvennaMonat>();
        report->SetGrid(&liste.grid);
        const ReportDocument &document = report->Generate();
        state.counters["pages"] = double(document.pages.size());
    }
}
BENCHMARK(BM_MarvennaMonatLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MarvennaMonatPdf(benchmark::State &state)
{
    startApplication();
    Monatsliste &liste = monatsliste();
    QTemporaryDir dir;
    for (auto _ : state) {
        auto report = TqrAbsBasis::Create<TqrMarvennaMonat>();
        report->SetGrid(&liste.grid);
        const ReportDocument &document = report->Generate();
        RenderReportPdf(document, dir.filePath(QStringLiteral("monat.pdf")));
        state.counters["pages"] = double(document.pages.size());
    }
}
BENCHMARK(BM_MarvennaMonatPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
