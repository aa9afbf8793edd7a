// The logbook from grid to finished PDF: about 1,000 A4 pages of six columns, some messages
// on two memo lines; the layout pass alone and layout plus PDF output, page by page.

#include "c1030c.h"
#include "qr_Listen.h"
#include "reportdocument.h"
#include "upprtgrd.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "reports_bench";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // lives for the whole program
    }
}

constexpr int kRows = 50'000; // about 50 lines a page: 1,000 pages

const THStringGrid &logbuchGrid()
{
    static const std::unique_ptr<THStringGrid> grid = [] {
        auto g = std::make_unique<THStringGrid>();
        g->SetColCount(6);
        g->SetRowCount(kRows + 1);
        for (int r = 1; r <= kRows; ++r) {
            g->SetCells(0, r,
                        QStringLiteral("17.12.2026 %1:%2")
                            .arg(r / 60 % 24, 2, 10, QLatin1Char('0'))
                            .arg(r % 60, 2, 10, QLatin1Char('0')));
            g->SetCells(1, r, QString::number(r % 17));
            g->SetCells(2, r, QStringLiteral("benutzer%1").arg(r % 9));
            g->SetCells(3, r, QStringLiteral("Archivierung"));
            g->SetCells(4, r, QString::number(r % 3));
            g->SetCells(5, r,
                        r % 4 == 0
                            ? QStringLiteral("Datei %1 der Fahrerkarte wurde archiviert und die "
                                             "Tageswerte des Zeitraums wurden neu berechnet")
                                  .arg(r)
                            : QStringLiteral("Anmeldung am Arbeitsplatz %1").arg(r));
        }
        return g;
    }();
    return *grid;
}

void setCounters(benchmark::State &state, const ReportDocument &document)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pages"] = double(document.pages.size());
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

/** A short logbook laid out once, untimed: the font database and the font engines are set up
    before a timed pass, which then measures the layout alone. */
void warmUpLayout()
{
    THStringGrid small;
    small.SetColCount(6);
    small.SetRowCount(101);
    const THStringGrid &grid = logbuchGrid();
    for (int r = 1; r <= 100; ++r) {
        for (int c = 0; c < 6; ++c)
            small.SetCells(c, r, grid.Cells(c, r));
    }
    auto report = TqrAbsBasis::Create<TqrLogbuch>();
    report->SetGrid(&small);
    benchmark::DoNotOptimize(report->Generate().pages.size());
}

void BM_LogbuchLayout(benchmark::State &state)
{
    ensureApplication();
    THStringGrid &grid = const_cast<THStringGrid &>(logbuchGrid());
    warmUpLayout();
    for (auto _ : state) {
        auto report = TqrAbsBasis::Create<TqrLogbuch>();
        report->SetGrid(&grid);
        const ReportDocument &document = report->Generate();
        benchmark::DoNotOptimize(document.pages.size());
        setCounters(state, document);
    }
}
BENCHMARK(BM_LogbuchLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LogbuchPdf(benchmark::State &state)
{
    ensureApplication();
    THStringGrid &grid = const_cast<THStringGrid &>(logbuchGrid());
    QTemporaryDir dir;
    for (auto _ : state) {
        auto report = TqrAbsBasis::Create<TqrLogbuch>();
        report->SetGrid(&grid);
        const QString file = dir.filePath(QStringLiteral("logbuch.pdf"));
        report->WritePdf(file); // page by page
        setCounters(state, report->Engine().Document());
        state.counters["pages"] = double(report->Engine().PageNumber());
        state.counters["file_kB"] = double(QFileInfo(file).size()) / 1024.0;
    }
}
BENCHMARK(BM_LogbuchPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintGridLayout(benchmark::State &state)
{
    ensureApplication();
    THStringGrid &grid = const_cast<THStringGrid &>(logbuchGrid());
    for (auto _ : state) {
        TPrintGrid printer;
        printer.SetGrid(&grid);
        printer.BisSeite = 100000;
        printer.Print();
        setCounters(state, printer.Document());
    }
}
BENCHMARK(BM_PrintGridLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
