// Reports written to PDF: a list printed from a grid as it is shown (1,000 A4 pages), and the
// peak memory of PDF output at 100, 1,000 and 10,000 pages, of a grid print, of the logbook's
// print from its rows read from a database and of a band report whose rows come one by one as
// from a query. Each page count in a
// process of its own for the peak memory: --benchmark_filter='BM_GridPdfPages/10000'. With
// DROVANA_BENCH_PDF_DIR set, the PDF files are kept in that folder (to compare outputs).

#include "c1030c.h"
#include "logbook_database.h"
#include "qr_Listen.h"
#include "reportengine.h"
#include "upprtgrd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace reportpdfbench {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "report_pdf_bench";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // lives for the whole program
    }
}

constexpr int kGridRowsPerPage = 55; // a portrait page of the grid printer's default rows

/** Keeps a written PDF in DROVANA_BENCH_PDF_DIR (when set) as "<name>_<pages>.pdf". */
void keepPdf(const char *name, int pages, const QString &file)
{
    const QString dir = qEnvironmentVariable("DROVANA_BENCH_PDF_DIR");
    if (dir.isEmpty())
        return;
    const QString target =
        QDir(dir).filePath(QStringLiteral("%1_%2.pdf").arg(QLatin1String(name)).arg(pages));
    QFile::remove(target);
    QFile::copy(file, target);
}

double residentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QString rowText(int column, int r)
{
    switch (column) {
    case 0:
        return QStringLiteral("17.12.2026 %1:%2")
            .arg(r / 60 % 24, 2, 10, QLatin1Char('0'))
            .arg(r % 60, 2, 10, QLatin1Char('0'));
    case 1:
        return QString::number(r % 17);
    case 2:
        return QStringLiteral("benutzer%1").arg(r % 9);
    case 3:
        return QStringLiteral("Archivierung");
    case 4:
        return QString::number(r % 3);
    default:
        return r % 4 == 0 ? QStringLiteral("Datei %1 der Fahrerkarte wurde archiviert").arg(r)
                          : QStringLiteral("Anmeldung am Arbeitsplatz %1").arg(r);
    }
}

/** A logbook grid as the window shows it: captions, screen widths and rows of six columns. */
std::unique_ptr<THStringGrid> logbookGrid(int rows)
{
    auto grid = std::make_unique<THStringGrid>();
    static const int widths[] = {110, 50, 80, 90, 40, 260};
    static const char *captions[] = {"Datum/Uhrzeit", "Mandant", "Benutzer",
                                     "Bereich",       "Stufe",   "Meldung"};
    grid->SetColCount(6);
    grid->SetRowCount(rows + 1);
    for (int c = 0; c < 6; ++c) {
        grid->SetColWidths(c, widths[c]);
        grid->SetCells(c, 0, QString::fromLatin1(captions[c]));
        for (int r = 1; r <= rows; ++r)
            grid->SetCells(c, r, rowText(c, r));
    }
    return grid;
}

/** The grid printed to a PDF file, as the window's "print to PDF" does it. */
void printGrid(THStringGrid &grid, const QString &file)
{
    TPrintGrid printer;
    printer.SetGrid(&grid);
    printer.Titel = QStringLiteral("DRO|VANA Logbuch");
    printer.Kopftext = QStringLiteral("Datum : 17.12.2026  Zeit : 10:00");
    printer.BisSeite = 1'000'000;
    printer.PdfDatei = file;
    printer.Print();
}

void BM_GridPdf(benchmark::State &state)
{
    ensureApplication();
    const auto grid = logbookGrid(1000 * kGridRowsPerPage);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.pdf"));
    printGrid(*logbookGrid(100), file); // the fonts are found and opened once, untimed
    for (auto _ : state)
        printGrid(*grid, file);
    state.counters["file_kB"] = double(QFileInfo(file).size()) / 1024.0;
    state.counters["peak_MB"] = residentMB();
}
BENCHMARK(BM_GridPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void BM_GridPdfPages(benchmark::State &state)
{
    ensureApplication();
    const int pages = int(state.range(0));
    const auto grid = logbookGrid(pages * kGridRowsPerPage);
    const double input = residentMB();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.pdf"));
    for (auto _ : state)
        printGrid(*grid, file);
    keepPdf("grid", pages, file);
    state.counters["input_MB"] = input;
    state.counters["peak_MB"] = residentMB();
    state.counters["file_kB"] = double(QFileInfo(file).size()) / 1024.0;
}
BENCHMARK(BM_GridPdfPages)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000);

/** The selection lines the logbook window hands to its print. */
TRecAuswahl logbookSelection()
{
    TRecAuswahl a;
    const QString keine = QStringLiteral("Keine Auswahl (alle Daten)");
    a.Kriterium(0).Caption = QStringLiteral("Benutzer");
    a.Kriterium(0).Wert = keine;
    a.Kriterium(1).Caption = QStringLiteral("Sortierung");
    a.Kriterium(1).Wert = QStringLiteral("Datum/Uhrzeit");
    a.Kriterium(2).Caption = QStringLiteral("Mandant");
    a.Kriterium(2).Wert = QStringLiteral("1 Spedition");
    a.Kriterium(3).Caption = QStringLiteral("Stufe");
    a.Kriterium(3).Wert = keine;
    a.Kriterium(4).Caption = QStringLiteral("Bereich");
    a.Kriterium(4).Wert = keine;
    a.Kriterium(14).Caption = QStringLiteral("Datum");
    a.Kriterium(14).Wert = keine;
    return a;
}

constexpr int kLogbookRowsPerPage = 37; // rows on a page of the logbook, some areas on two lines

/**
 * The logbook printed as its window prints it: the rows read from the logbook of a SQLite
 * database by the window's read (an administrator, no filter), kept as the window keeps them,
 * the grid it hands to the print made of them, the logbook report written to PDF page by page.
 */
void BM_LogbookPrintPdfPages(benchmark::State &state)
{
    ensureApplication();
    const int pages = int(state.range(0));
    TLogbuchDatenbank db(pages * kLogbookRowsPerPage);
    LogbuchAuswahl auswahl;
    auswahl.Benutzerstufe = 9000;
    auswahl.Login = QStringLiteral("ADMIN");
    auswahl.AktuellerMandant = 1;
    LogbuchErgebnis gelesen = readLogbook(&db.connection, auswahl);
    if (!gelesen.Ok || gelesen.Zeilen.size() != std::size_t(pages * kLogbookRowsPerPage)) {
        state.SkipWithError("the logbook was not read");
        return;
    }
    const std::vector<LogbuchZeile> zeilen = std::move(gelesen.Zeilen);
    THStringGrid grid;
    FuelleLogbuchGrid(grid, zeilen);
    const double input = residentMB();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logbuch.pdf"));
    int printed = 0;
    for (auto _ : state) {
        auto report = TqrAbsBasis::Create<TqrLogbuch>();
        report->SetAuswahl(logbookSelection());
        report->SetGrid(&grid);
        if (!report->WritePdf(file)) {
            state.SkipWithError("the logbook PDF was not written");
            return;
        }
        printed = report->Engine().PageNumber();
    }
    keepPdf("logbook", pages, file);
    state.counters["pages"] = printed;
    state.counters["input_MB"] = input;
    state.counters["peak_MB"] = residentMB();
    state.counters["file_kB"] = double(QFileInfo(file).size()) / 1024.0;
}
BENCHMARK(BM_LogbookPrintPdfPages)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000);

/** A list report of the band engine: header and page number on every page, captions, one
    detail band per row, filled from the row number as a query's cursor would fill it. */
struct BandReport
{
    ReportEngine engine;
    int rows = 0;
    int row = 0;

    explicit BandReport(int rowCount) : rows(rowCount)
    {
        ReportBand *header = engine.AddBand(QStringLiteral("qbKopf"), ReportBand::PageHeader, 40);
        header->AddItem(QStringLiteral("laTitel"), QRectF(0, 0, 400, 20),
                        QStringLiteral("DRO|VANA Logbuch"), ReportFont(12, true));
        ReportItem &page =
            header->AddItem(QStringLiteral("laSeite"), QRectF(500, 0, 200, 20), {}, ReportFont(8));
        page.alignment = Qt::AlignRight | Qt::AlignVCenter;
        header->BeforePrint = [this](ReportBand &band, bool &) {
            band.Item(QStringLiteral("laSeite"))->text =
                QStringLiteral("Seite %1").arg(engine.PageNumber());
        };
        ReportBand *columns =
            engine.AddBand(QStringLiteral("qbSpalten"), ReportBand::ColumnHeader, 20);
        columns->FrameBottom = true;
        ReportBand *detail = engine.AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 16);
        static const double lefts[] = {2, 102, 148, 220, 296, 328};
        static const double widths[] = {98, 44, 70, 74, 30, 390};
        for (int c = 0; c < 6; ++c) {
            columns->AddItem(QStringLiteral("la%1").arg(c), QRectF(lefts[c], 2, widths[c], 16),
                             QStringLiteral("Spalte %1").arg(c), ReportFont(7, true));
            detail->AddItem(QStringLiteral("ed%1").arg(c), QRectF(lefts[c], 2, widths[c], 12), {},
                            ReportFont(7));
        }
        detail->BeforePrint = [this](ReportBand &band, bool &) {
            for (int c = 0; c < 6; ++c)
                band.Items()[std::size_t(c)].text = rowText(c, row);
            band.Color = row % 2 ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0);
        };
        engine.BeforeReport = [this] { row = 0; };
        engine.NeedData = [this] { return ++row <= rows; };
    }
};

constexpr int kBandRowsPerPage = 64; // detail bands on a page of that report

void BM_BandReportPdfPages(benchmark::State &state)
{
    ensureApplication();
    const int pages = int(state.range(0));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bericht.pdf"));
    BandReport report(pages * kBandRowsPerPage);
    for (auto _ : state)
        RenderReportPdf(report.engine, file);
    state.counters["peak_MB"] = residentMB();
    state.counters["file_kB"] = double(QFileInfo(file).size()) / 1024.0;
}
BENCHMARK(BM_BandReportPdfPages)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000);

} // namespace reportpdfbench
