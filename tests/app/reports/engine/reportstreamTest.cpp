// Reports written to PDF page by page: the file is the one the whole document gives, a page the
// painter must draw makes the whole file by the painter, and a stopped run leaves no file.

#include "c1030c.h"
#include "reportdocument.h"
#include "reportengine.h"
#include "upprtgrd.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace reportstream {

/** Header, title, captions, one detail line a row and the page number in the footer. */
struct ListReport
{
    ReportEngine engine;
    int rows = 0;
    int row = 0;
    // Raised in BeforeReport, so a test can tell whether the renderer had to run the report a
    // second time.
    int runs = 0;
    // Rows count from 1, so the default 0 matches no row.
    int mnemonicRow = 0; ///< the row whose text shows a mnemonic (drawn by the painter)
    int cancelRow = 0;   ///< the row at which the run is cancelled

    explicit ListReport(int rowCount) : rows(rowCount)
    {
        engine.SetTitle(QStringLiteral("Liste"));
        ReportBand *header = engine.AddBand("qbPageHeader", ReportBand::PageHeader, 60);
        header->AddItem("laTitel", QRectF(0, 0, 400, 30), "Testbericht", ReportFont(12));
        ReportBand *title = engine.AddBand("qbTitel", ReportBand::Title, 30);
        title->AddItem("laAuswahl", QRectF(0, 0, 400, 30), "Auswahl", ReportFont(10));
        ReportBand *detail = engine.AddBand("qbDetail", ReportBand::Detail, 20);
        detail->AddItem("edText", QRectF(0, 0, 300, 20), {}, ReportFont(8));
        detail->BeforePrint = [this](ReportBand &band, bool &) {
            ReportItem *item = band.Item("edText");
            // Set anew for each row, since the item is reused; otherwise the mnemonic flag of one
            // row would stay on for the rows after it.
            item->alignment = Qt::AlignLeft | Qt::AlignVCenter;
            item->text = QStringLiteral("Zeile %1").arg(row);
            if (row == mnemonicRow) {
                item->alignment |= Qt::TextShowMnemonic;
                // Row 250 gives "Zeile &250", which is drawn as "Zeile 250" with the 2 underlined.
                item->text = QStringLiteral("Zeile &%1").arg(row);
            }
            band.Color = row % 2 ? QColor(Qt::white) : QColor(200, 200, 200);
            if (row == cancelRow)
                engine.Cancel();
        };
        ReportBand *footer = engine.AddBand("qbFuss", ReportBand::PageFooter, 20);
        footer->AddItem("laSeite", QRectF(0, 0, 200, 20), {}, ReportFont(7));
        footer->BeforePrint = [this](ReportBand &band, bool &) {
            band.Item("laSeite")->text = QStringLiteral("Seite %1").arg(engine.PageNumber());
        };
        engine.BeforeReport = [this] {
            // A second run has to begin at row 1 again; without the reset it would go on where the
            // first one stopped and leave out the rows before.
            row = 0;
            ++runs;
        };
        engine.NeedData = [this] { return ++row <= rows; };
    }
};

QString runTool(const QStringList &args)
{
    QProcess process;
    process.start(args.first(), args.mid(1));
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns an empty string when pdfinfo gives no such line, for instance because there is no
// readable file.
QString producer(const QString &pdf)
{
    const auto match = QRegularExpression(QStringLiteral("Producer:\\s+(.*)\\n"))
                           .match(runTool({QStringLiteral("pdfinfo"), pdf}));
    return match.captured(1).trimmed();
}

// toInt makes 0 of an empty capture, so an unreadable file counts as having no pages.
int pageCount(const QString &pdf)
{
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(runTool({QStringLiteral("pdfinfo"), pdf}));
    return match.captured(1).toInt();
}

QString pdfText(const QString &pdf)
{
    return runTool(
        {QStringLiteral("pdftotext"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

} // namespace reportstream

using namespace reportstream;

TEST(ReportPdfStream, EnginePagesAreHandedOnOneByOneAndDropped)
{
    ListReport report(200);
    std::vector<int> sizes;
    // Called as each page is finished; returning true lets the run go on.
    report.engine.SetPageSink([&](const ReportPage &page) {
        sizes.push_back(int(report.engine.Document().pages.size()));
        EXPECT_FALSE(page.ops.empty());
        return true;
    });
    report.engine.Start();
    // The large argument lets each call do much; the loop repeats until Generate returns true.
    while (!report.engine.Generate(1 << 20)) {
    }
    ListReport kept(200);
    const std::size_t pages = kept.engine.Run().pages.size();
    ASSERT_GT(pages, 3u);
    // Pages are counted during the sink call: for five pages the vector must be 1, 1, 1, 1, 1. A
    // page kept after being handed on would make the numbers grow.
    EXPECT_EQ(sizes, std::vector<int>(pages, 1)); // only the page being handed on is held
    EXPECT_TRUE(report.engine.Document().pages.empty());
}

TEST(ReportPdfStream, PagesWrittenOneByOneMakeTheFileOfTheWholeDocument)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("ganz.pdf"));
    const QString streamed = dir.filePath(QStringLiteral("seitenweise.pdf"));
    ListReport whole(300);
    // The reference comes from the overload for a finished document, the other file from the one
    // that runs the engine itself.
    ASSERT_TRUE(RenderReportPdf(whole.engine.Run(), kept));
    ListReport report(300);
    QString error;
    ASSERT_TRUE(RenderReportPdf(report.engine, streamed, &error)) << error.toStdString();
    EXPECT_EQ(report.runs, 1);
    EXPECT_EQ(pageCount(streamed), int(whole.engine.Document().pages.size()));
    const QString text = pdfText(streamed);
    EXPECT_EQ(text, pdfText(kept));
    EXPECT_TRUE(text.contains(QStringLiteral("Zeile 300")));
    EXPECT_EQ(producer(streamed), QStringLiteral("Drovana"));
}

TEST(ReportPdfStream, APageForThePainterMakesTheWholeFileByThePainter)
{
    // Written as far as that page, the file is dropped; the report runs again for the painter.
    struct Case
    {
        int mnemonicRow;
    };
    // Row 1 stops the direct writing on the first page, row 250 only after several pages have been
    // written.
    for (const Case c : {Case{1}, Case{250}}) {
        SCOPED_TRACE(c.mnemonicRow);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
        ListReport report(260);
        report.mnemonicRow = c.mnemonicRow;
        ASSERT_TRUE(RenderReportPdf(report.engine, pdf));
        EXPECT_EQ(report.runs, 2);
        EXPECT_NE(producer(pdf), QStringLiteral("Drovana"));
        ListReport whole(260);
        EXPECT_EQ(pageCount(pdf), int(whole.engine.Run().pages.size()));
        const QString text = pdfText(pdf);
        // The lookahead keeps "Zeile 1" from being found inside "Zeile 10".
        for (const char *shown : {"Zeile 1", "Zeile 249", "Zeile 250", "Zeile 260"})
            EXPECT_TRUE(text.contains(QRegularExpression(QLatin1String(shown) + "(?!\\d)")))
                << shown;
        EXPECT_FALSE(text.contains(QLatin1Char('&')));
        // Nothing but the result may remain, so any temporary file must be gone.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("bericht.pdf")});
    }
}

TEST(ReportPdfStream, ACancelledRunOrAMissingFolderLeavesNoFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // An earlier file under the same name, to see that a stopped run does not touch it.
    old.write("alt");
    old.close();
    ListReport cancelled(500);
    // Row 200 lies several pages in, so the run is stopped after pages have been handed over.
    cancelled.cancelRow = 200;
    EXPECT_FALSE(RenderReportPdf(cancelled.engine, pdf));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("alt")); // the old file stays as it was
    old.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bericht.pdf")});

    ListReport report(50);
    const QString missing = dir.filePath(QStringLiteral("fehlt/bericht.pdf"));
    QString error;
    EXPECT_FALSE(RenderReportPdf(report.engine, missing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(ReportPdfStream, GridPrintToPdfHoldsThePagesOfThePrintedRange)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(3);
    // Row 0 holds the captions and rows 1 to 300 the data.
    grid->SetRowCount(301);
    for (int c = 0; c < 3; ++c) {
        grid->SetColWidths(c, 120);
        grid->SetCells(c, 0, QStringLiteral("Spalte %1").arg(c));
        for (int r = 1; r <= 300; ++r)
            grid->SetCells(c, r, QStringLiteral("Zeile %1 Feld %2").arg(r).arg(c));
    }
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("ganz.pdf"));
    const QString streamed = dir.filePath(QStringLiteral("seitenweise.pdf"));
    auto print = [&](const QString &pdf) {
        auto printer = std::make_unique<TPrintGrid>();
        printer->SetGrid(grid.get());
        printer->Kopftext = QStringLiteral("Kopfzeile");
        // Both ends count: pages 2, 3 and 4 make three.
        printer->VonSeite = 2;
        printer->BisSeite = 4;
        printer->PdfDatei = pdf;
        printer->Print();
        return printer;
    };
    // With an empty file name the pages stay in the printer's document; with a name they go to the
    // file and the document ends up empty, as checked below.
    const auto onPaper = print(QString());
    ASSERT_EQ(onPaper->Document().pages.size(), 3u);
    ASSERT_TRUE(RenderReportPdf(onPaper->Document(), kept));
    EXPECT_TRUE(print(streamed)->Document().pages.empty());
    EXPECT_EQ(pageCount(streamed), 3);
    const QString text = pdfText(streamed);
    EXPECT_EQ(text, pdfText(kept));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite : 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite : 4")));
    EXPECT_FALSE(text.contains(QStringLiteral("Seite : 5")));
}

TEST(ReportPdfStream, AReportOfManyDistinctTextsShowsEachInItsPlace)
{
    // More distinct texts than the writer keeps the glyphs of: the ones it dropped are laid out
    // anew, the repeated ones (header, title) are found again.
    constexpr int kRows = 20000;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lang.pdf"));
    ListReport report(kRows);
    ASSERT_TRUE(RenderReportPdf(report.engine, pdf));
    const QString text = pdfText(pdf);
    // The number of the row expected next. Each matching line must carry it, so a row that is
    // lost, doubled or out of order fails at once.
    int next = 1;
    int headers = 0;
    // Anchored to the whole line, so only lines holding a single row text take part.
    const QRegularExpression zeile(QStringLiteral("^\\s*Zeile (\\d+)\\s*$"));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        headers += line.trimmed() == QStringLiteral("Testbericht");
        const auto match = zeile.match(line);
        if (match.hasMatch()) {
            ASSERT_EQ(match.captured(1).toInt(), next) << line.toStdString();
            ++next;
        }
    }
    // After row 20000 the counter stands at 20001; a smaller value means the end was lost.
    EXPECT_EQ(next, kRows + 1);
    // One header line a page, so a header text lost when shapes were dropped would show here.
    EXPECT_EQ(headers, pageCount(pdf));
}
