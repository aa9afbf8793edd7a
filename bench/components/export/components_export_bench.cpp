// Sorting the string grid and exporting it: 10,000 rows sorted by two keys, 10,000 rows of ten
// columns written as CSV, XLSX and PDF.

#include "c1030c.h"
#include "export_writers.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Fills a string grid with repeatable data and measures two things on it, sorting by two keys and
// exporting in one format. Both benchmarks call App() first, which creates the one QGuiApplication
// on its first call and hands the same object out afterwards. Fill() restarts its number generator
// on each call, so both grids hold the same rows. Export() wraps the grid in a source object and
// passes it to ExportData() with the format bound at registration.
QGuiApplication &App()
{
    // QGuiApplication keeps referring to argc and argv as long as it lives, so these are static
    // like the application itself.
    static int argc = 1;
    static char name[] = "components_export_bench";
    static char *argv[] = {name, nullptr};
    // The platform plugin is chosen while the application is constructed, so the variable has to
    // be set before that. A value from outside is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
    return app;
}

/** 10,000 data rows below one header row: a name, a decimal number with comma, eight more. */
void Fill(THStringGrid &grid, int rows, int cols)
{
    grid.SetColCount(cols);
    // Row 0 holds the captions, so 10,000 data rows need 10,001 grid rows and run from 1 to
    // 10,000.
    grid.SetRowCount(rows + 1);
    grid.SetFixedCols(0);
    for (int c = 0; c < cols; ++c) {
        THColumnInfo *h = grid.GetCell(c, 0);
        h->Text = QStringLiteral("Spalte %1").arg(c + 1);
        h->Kind = c == 1 ? ckFloat : c == 2 ? ckDate : c == 3 ? ckInteger : ckText;
    }
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned 32-bit wrap-around. The shift drops
    // the eight low bits, which repeat with short periods, and leaves values from 0 to 65,535.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            THColumnInfo *cell = grid.GetCell(c, r);
            switch (c) {
            case 0:
                cell->Text = QStringLiteral("Fahrer %1").arg(next() % 50);
                break;
            case 1:
                // The fraction is not padded: 12 and 5 give "12,5", not "12,05".
                cell->Text = QStringLiteral("%1,%2").arg(next() % 1000).arg(next() % 100);
                cell->Kind = ckFloat;
                cell->Alignment = 1;
                break;
            case 2:
                // Days stop at 28 so that the date exists in each month. Both parts are padded to
                // two digits, so day 3 and month 7 give "03.07.2025".
                cell->Text = QStringLiteral("%1.%2.2025")
                                 .arg(1 + next() % 28, 2, 10, QChar(u'0'))
                                 .arg(1 + next() % 12, 2, 10, QChar(u'0'));
                cell->Kind = ckDate;
                break;
            case 3:
                cell->Text = QString::number(next());
                cell->Kind = ckInteger;
                cell->Alignment = 1;
                break;
            default:
                cell->Text = QStringLiteral("Text %1 in Zeile %2").arg(c).arg(r);
                break;
            }
        }
    }
}

void SortTwoKeys(benchmark::State &state)
{
    App();
    THStringGrid grid;
    Fill(grid, 10000, 10);
    const std::vector<THSortKeyDef> keys{{0, 0, 12}, {1, 2, 0}};
    for (auto _ : state) {
        // Without this untimed reordering, later iterations would sort rows that already stand in
        // the order of the keys.
        state.PauseTiming();
        grid.SortRows({{3, 1, 0}}); // another order before every measured sort
        state.ResumeTiming();
        grid.SortRows(keys);
    }
}
BENCHMARK(SortTwoKeys)->Unit(benchmark::kMillisecond);

void Export(benchmark::State &state, TExportFormat format)
{
    App();
    THStringGrid grid;
    Fill(grid, 10000, 10);
    QTemporaryDir dir;
    TExportSettings settings;
    settings.FileName = dir.filePath(QStringLiteral("export") + ExportExtension(format));
    settings.HeaderText = QStringLiteral("DRO|VANA Benchmark");
    settings.Title = QStringLiteral("Benchmark");
    const TStringGridExportSource source(grid);
    for (auto _ : state) {
        const TExportResult result = ExportData(format, source, settings);
        if (!result.Ok)
            state.SkipWithError(result.Error.toStdString().c_str());
    }
}
BENCHMARK_CAPTURE(Export, Csv, TExportFormat::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Xlsx, TExportFormat::Excel)->Unit(benchmark::kMillisecond);
// The fixed count of three replaces the library's own search for an iteration count.
BENCHMARK_CAPTURE(Export, Pdf, TExportFormat::Pdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
