/*
 * Checks the report engine and its PDF and image renderers on one small report built in code.
 * SmallReport sets up the bands and callbacks: NeedData moves to the next row, and BeforePrint
 * fills a band's texts and colour just before it is printed. The tests then look at the outcome
 * through the recorded texts, the callbacks' counters, the output of command line tools or the
 * pixels of a rendered page.
 */
#include "reportengine.h"
#include "reportdocument.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/** A small report: header, title, column header, n detail lines, footer with page number. */
struct SmallReport
{
    ReportEngine engine;
    int rows = 0;
    // Runs from 1 to rows while lines are printed and ends at rows + 1. Nothing sets it back, so
    // an instance is good for one run.
    int row = 0;
    int footers = 0;

    // The callbacks capture this, so an instance has to stay where it was built: in a copy they
    // would still work on the first object.
    explicit SmallReport(int rowCount) : rows(rowCount)
    {
        ReportBand *header = engine.AddBand("qbPageHeader", ReportBand::PageHeader, 60);
        header->AddItem("laTitel", QRectF(0, 0, 400, 30), "Testbericht", ReportFont(12));
        ReportBand *title = engine.AddBand("qbTitel", ReportBand::Title, 30);
        title->AddItem("laAuswahl", QRectF(0, 0, 400, 30), "Auswahl", ReportFont(10));
        ReportBand *columns = engine.AddBand("qbSpalten", ReportBand::ColumnHeader, 20);
        columns->AddItem("laSpalte", QRectF(0, 0, 200, 20), "Meldung", ReportFont(8, true));
        ReportBand *detail = engine.AddBand("qbDetail", ReportBand::Detail, 20);
        detail->AddItem("edText", QRectF(0, 0, 300, 20), {}, ReportFont(8));
        // Works on the row NeedData has just moved to. A band left out here must take no space
        // either, or the page counts below would not hold.
        detail->BeforePrint = [this](ReportBand &band, bool &print) {
            band.Item("edText")->text = QStringLiteral("Zeile %1").arg(row);
            band.Color = row % 2 ? QColor(Qt::white) : QColor(200, 200, 200);
            print = row % 10 != 5; // every tenth line is left out
        };
        ReportBand *footer = engine.AddBand("qbFuss", ReportBand::PageFooter, 20);
        footer->AddItem("laSeite", QRectF(0, 0, 200, 20), {}, ReportFont(7));
        footer->BeforePrint = [this](ReportBand &band, bool &) {
            ++footers;
            band.Item("laSeite")->text = QStringLiteral("Seite %1").arg(engine.PageNumber());
        };
        // Counts first and compares afterwards: with rows = 0 the first call tests 1 <= 0 and ends
        // the report without a detail line.
        engine.NeedData = [this] { return ++row <= rows; };
    }
};

// The first entry is the program, the rest are its arguments, so the list must not be empty. A
// tool that is missing or takes over 30 seconds fails the test but still returns what was read.
// EXPECT is used because ASSERT needs a function returning void.
QString runTool(const QStringList &args)
{
    QProcess process;
    process.start(args.first(), args.mid(1));
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ReportEngine, RunsTheBandsIntoPagesWithFootersAndSkippedBands)
{
    SmallReport report(100);
    const ReportDocument &document = report.engine.Run();
    const auto texts = RecordReport(document);
    // 1122.5 high, margins 38, header 60, column header 20, footer 20: (1122.5-76-60-20-20)/20
    // = 47 lines on later pages, 45 on the first (title band).
    int lines = 0;
    // Pages count from 1 in the recorded texts, so there is one slot more than pages and slot 0
    // stays unused.
    std::vector<int> perPage(document.pages.size() + 1, 0);
    for (const RecordedText &text : texts) {
        if (text.band == "qbDetail") {
            ++lines;
            ++perPage[std::size_t(text.page)];
            EXPECT_NE(text.text, "Zeile 5");
            EXPECT_NE(text.text, "Zeile 95");
        }
    }
    // 100 rows less 5, 15 and so on to 95 leave 90 lines: 45 fill the first page and the other 45
    // fit into the 47 of the second.
    EXPECT_EQ(lines, 90);
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_EQ(perPage[1], 45);
    EXPECT_EQ(perPage[2], 45);
    EXPECT_EQ(report.footers, 2);
    int titles = 0, headers = 0;
    for (const RecordedText &text : texts) {
        // Each of these two bands has a single item, so counting its texts counts how often the
        // band was printed.
        titles += text.band == "qbTitel";
        headers += text.band == "qbSpalten";
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(headers, 2);
    EXPECT_EQ(texts.back().text, "Seite 2");
    // Odd rows white, even rows grey behind their text.
    for (const RecordedText &text : texts) {
        if (text.text == "Zeile 1") {
            EXPECT_EQ(text.background, QColor(Qt::white));
        }
        if (text.text == "Zeile 2") {
            EXPECT_EQ(text.background, QColor(200, 200, 200));
        }
    }
}

TEST(ReportEngine, AnEmptyReportHasOnePageWithHeadersAndFooter)
{
    SmallReport report(0);
    const ReportDocument &document = report.engine.Run();
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(report.footers, 1);
    EXPECT_EQ(RecordReport(document).size(), 4u); // title, selection, column, page
}

TEST(ReportEngine, GeneratesInChunksAndStopsWhenCancelled)
{
    SmallReport chunked(1000);
    chunked.engine.Start();
    int calls = 0;
    // False means there is more to do, so calls counts the unfinished steps. 900 printed lines
    // need 45 + 18 * 47 + 9, which is 20 pages.
    while (!chunked.engine.Generate(3))
        ++calls;
    SmallReport whole(1000);
    EXPECT_GT(calls, 3);
    EXPECT_EQ(chunked.engine.Document().pages.size(), whole.engine.Run().pages.size());

    SmallReport cancelled(100000);
    cancelled.engine.Start();
    EXPECT_FALSE(cancelled.engine.Generate(2));
    cancelled.engine.Cancel();
    // After a cancel, true only means that no further step is needed; Cancelled() tells this end
    // from a complete report.
    EXPECT_TRUE(cancelled.engine.Generate(2));
    EXPECT_TRUE(cancelled.engine.Cancelled());
    EXPECT_LT(cancelled.row, 1000);
}

TEST(ReportEngine, LandscapeSwapsThePageSize)
{
    SmallReport report(10);
    report.engine.SetLandscape(true);
    const ReportDocument &document = report.engine.Run();
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_GT(document.pages[0].size.width(), document.pages[0].size.height());
}

TEST(ReportRenderers, PdfHoldsTheTextsAndA4Pages)
{
    QTemporaryDir dir;
    // 60 rows print 54 lines, 45 on page 1 and 9 on page 2, so row 59 also shows that the second
    // page reached the file.
    SmallReport report(60);
    const QString pdf = dir.filePath("bericht.pdf");
    QString error;
    ASSERT_TRUE(RenderReportPdf(report.engine.Run(), pdf, &error)) << error.toStdString();
    const QString info = runTool({"pdfinfo", pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();
    const QString text = runTool({"pdftotext", "-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Testbericht"));
    EXPECT_TRUE(text.contains("Zeile 59"));
    EXPECT_TRUE(text.contains("Seite 2"));

    // A folder that does not exist: the system's text, and no file.
    const QString bad = dir.filePath("fehlt/bericht.pdf");
    // Takes the finished document again. Another Run would find row already past rows and print no
    // detail lines.
    EXPECT_FALSE(RenderReportPdf(report.engine.Document(), bad, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(bad));
}

TEST(ReportRenderers, ImageShowsTheBandColours)
{
    SmallReport report(4);
    const ReportDocument &document = report.engine.Run();
    // At 96 dpi one pixel is one document unit, so layout positions serve as pixel positions; A4
    // is 210 / 25.4 * 96 = 793.7 wide. The page index counts from 0, and one past the end gives a
    // null image.
    const QImage image = RenderReportImage(document, 0, 96);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 794);
    // Detail rows start at 38 + 60 + 30 + 20 = 148; probe the right part of rows 1 and 2.
    EXPECT_EQ(image.pixelColor(600, 148 + 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(600, 168 + 10), QColor(200, 200, 200));
    EXPECT_TRUE(RenderReportImage(document, 5).isNull());
}
