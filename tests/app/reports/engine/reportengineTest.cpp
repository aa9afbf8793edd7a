/*
 * Runs small reports through the layout engine and checks page breaks, repeated bands, cancelling
 * and the rendered output. SmallReport sets up bands with callbacks: NeedData moves to the next
 * row, then BeforePrint fills the detail band from that row, so the shared counter must be
 * advanced first. The finished document is read back as texts with their band and page through
 * RecordReport, or drawn as a PDF or image. The later tests build their own engine to place page
 * breaks and a picture.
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
    int row = 0;
    int footers = 0;

    // The callbacks capture this, so a SmallReport has to stay where it was built; in a copy they
    // would still change the first object's counters.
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
        detail->BeforePrint = [this](ReportBand &band, bool &print) {
            band.Item("edText")->text = QStringLiteral("Zeile %1").arg(row);
            band.Color = row % 2 ? QColor(Qt::white) : QColor(200, 200, 200);
            // Drops rows 5, 15 and so on up to 95: 10 of 100 rows, which leaves 90 lines.
            print = row % 10 != 5; // every tenth line is left out
        };
        ReportBand *footer = engine.AddBand("qbFuss", ReportBand::PageFooter, 20);
        footer->AddItem("laSeite", QRectF(0, 0, 200, 20), {}, ReportFont(7));
        footer->BeforePrint = [this](ReportBand &band, bool &) {
            ++footers;
            band.Item("laSeite")->text = QStringLiteral("Seite %1").arg(engine.PageNumber());
        };
        // Counts before comparing, so rows run from 1: with 100 rows the 101st call returns false,
        // with 0 rows the first one does.
        engine.NeedData = [this] { return ++row <= rows; };
    }
};

// The first argument is the program. A tool that can't start or takes over 30 seconds fails the
// expectation here, and the output read so far, perhaps empty, goes back to the caller.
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
    // One slot more than there are pages, because page numbers start at 1 and index it directly.
    std::vector<int> perPage(document.pages.size() + 1, 0);
    for (const RecordedText &text : texts) {
        if (text.band == "qbDetail") {
            ++lines;
            ++perPage[std::size_t(text.page)];
            EXPECT_NE(text.text, "Zeile 5");
            EXPECT_NE(text.text, "Zeile 95");
        }
    }
    EXPECT_EQ(lines, 90);
    // 45 lines fill the first page and the other 45 fit in the 47 of the second. The check must
    // stop the test, since perPage[2] exists only with two pages.
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_EQ(perPage[1], 45);
    EXPECT_EQ(perPage[2], 45);
    EXPECT_EQ(report.footers, 2);
    int titles = 0, headers = 0;
    for (const RecordedText &text : texts) {
        // Each comparison adds 0 or 1, and with one item in either band the sums count how often
        // the band was printed.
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
    // The four bands other than detail hold one text each; NeedData returns false at once, so no
    // detail is printed.
    EXPECT_EQ(RecordReport(document).size(), 4u); // title, selection, column, page
}

TEST(ReportEngine, GeneratesInChunksAndStopsWhenCancelled)
{
    SmallReport chunked(1000);
    chunked.engine.Start();
    int calls = 0;
    // Only calls that left work undone are counted, so more than 3 means at least five calls with
    // the last.
    while (!chunked.engine.Generate(3))
        ++calls;
    SmallReport whole(1000);
    EXPECT_GT(calls, 3);
    EXPECT_EQ(chunked.engine.Document().pages.size(), whole.engine.Run().pages.size());

    SmallReport cancelled(100000);
    cancelled.engine.Start();
    EXPECT_FALSE(cancelled.engine.Generate(2));
    cancelled.engine.Cancel();
    // A cancelled run reports itself as finished, so a loop like the one above ends instead of
    // spinning.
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
    // Rows 5 to 55 in steps of ten are dropped, so 54 lines are left: 45 on page one and 9 on page
    // two.
    SmallReport report(60);
    const QString pdf = dir.filePath("bericht.pdf");
    QString error;
    ASSERT_TRUE(RenderReportPdf(report.engine.Run(), pdf, &error)) << error.toStdString();
    const QString info = runTool({"pdfinfo", pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
    // A4 measures 595.28 x 841.89 points, so the height may be printed cut to 841 or rounded to
    // 842.
    EXPECT_TRUE(info.contains(
        QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();
    const QString text = runTool({"pdftotext", "-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Testbericht"));
    EXPECT_TRUE(text.contains("Zeile 59"));
    EXPECT_TRUE(text.contains("Seite 2"));

    // A folder that does not exist: the system's text, and no file.
    const QString bad = dir.filePath("fehlt/bericht.pdf");
    EXPECT_FALSE(RenderReportPdf(report.engine.Document(), bad, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(bad));
}

TEST(ReportRenderers, ImageShowsTheBandColours)
{
    SmallReport report(4);
    const ReportDocument &document = report.engine.Run();
    const QImage image = RenderReportImage(document, 0, 96);
    ASSERT_FALSE(image.isNull());
    // 210 mm at 96 dpi are 793.7 pixels, rounded up.
    EXPECT_EQ(image.width(), 794);
    // Detail rows start at 38 + 60 + 30 + 20 = 148; probe the right part of rows 1 and 2.
    EXPECT_EQ(image.pixelColor(600, 148 + 10), QColor(Qt::white));
    // x = 600 lies right of the 300 wide text, so the probe meets only the band's own colour.
    EXPECT_EQ(image.pixelColor(600, 168 + 10), QColor(200, 200, 200));
    EXPECT_TRUE(RenderReportImage(document, 5).isNull());
}

TEST(ReportEngine, PageBreaksForcedByABandOrRequestedAfterOne)
{
    // Rows 1-6; a band with ForceNewPage begins a page unless it is the page's first body band;
    // NewPage after the last band opens no empty page.
    struct Case
    {
        const char *why;
        std::vector<int> forceAt;   // rows whose band forces a new page
        std::vector<int> newPageAt; // rows after whose band a page is requested
        std::vector<int> pageOfRow; // expected page of rows 1-6
    };
    // In the last case row 3 opens page 2 and the request after it sends row 4 to page 3. Forcing
    // at row 1 adds no page although the title is above it.
    const Case cases[] = {
        {"forced at 1 and 4", {1, 4}, {}, {1, 1, 1, 2, 2, 2}},
        {"requested after 2 and 6", {}, {2, 6}, {1, 1, 2, 2, 2, 2}},
        {"both at 3", {3}, {3}, {1, 1, 2, 3, 3, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ReportEngine engine;
        engine.AddBand("qbPageHeader", ReportBand::PageHeader, 40);
        ReportBand *title = engine.AddBand("qbTitel", ReportBand::Title, 20);
        title->AddItem("laTitel", QRectF(0, 0, 100, 20), "Titel", ReportFont(8));
        ReportBand *detail = engine.AddBand("qbDetail", ReportBand::Detail, 20);
        detail->AddItem("edText", QRectF(0, 0, 300, 20), {}, ReportFont(8));
        int row = 0;
        engine.NeedData = [&] { return ++row <= 6; };
        auto has = [](const std::vector<int> &rows, int r) {
            return std::find(rows.begin(), rows.end(), r) != rows.end();
        };
        detail->BeforePrint = [&](ReportBand &band, bool &) {
            band.Item("edText")->text = QStringLiteral("Zeile %1").arg(row);
            // Set on every row, because the one band object serves all of them and would otherwise
            // keep true from an earlier row.
            band.ForceNewPage = has(c.forceAt, row);
        };
        detail->AfterPrint = [&](ReportBand &) {
            if (has(c.newPageAt, row))
                engine.NewPage();
        };
        const ReportDocument &document = engine.Run();
        std::vector<int> pages;
        for (const RecordedText &t : RecordReport(document)) {
            if (t.band == QStringLiteral("qbDetail"))
                pages.push_back(t.page);
        }
        EXPECT_EQ(pages, c.pageOfRow);
        // The page of row 6 must be the last one, so the request after row 6 may not add a page.
        EXPECT_EQ(document.pages.size(), std::size_t(c.pageOfRow.back()));
    }
}

TEST(ReportEngine, NewPageAfterTheTitleLeavesTheTitleAloneOnPageOne)
{
    ReportEngine engine;
    ReportBand *title = engine.AddBand("qbTitel", ReportBand::Title, 20);
    title->AddItem("laTitel", QRectF(0, 0, 100, 20), "Auswahl", ReportFont(8));
    title->AfterPrint = [&](ReportBand &) { engine.NewPage(); };
    ReportBand *detail = engine.AddBand("qbDetail", ReportBand::Detail, 20);
    detail->AddItem("edText", QRectF(0, 0, 300, 20), "Zeile", ReportFont(8));
    int row = 0;
    engine.NeedData = [&] { return ++row <= 2; };
    const auto texts = RecordReport(engine.Run());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].page, 1);
    EXPECT_EQ(texts[1].page, 2);
    EXPECT_EQ(texts[2].page, 2);
}

TEST(ReportEngine, PictureLabelsDrawTheirImage)
{
    ReportEngine engine;
    ReportBand *detail = engine.AddBand("qbDetail", ReportBand::Detail, 40);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ReportItem &picture = detail->AddItem("imSymbol", QRectF(10, 10, 20, 20), {}, ReportFont(8));
    picture.image = red;
    int row = 0;
    engine.NeedData = [&] { return ++row <= 1; };
    const ReportDocument &document = engine.Run();
    const QImage page = RenderReportImage(document, 0, 96);
    // At 96 dpi one unit is one pixel. The item covers 10 to 30 in both directions from the
    // margins, so 20 is its middle.
    EXPECT_EQ(page.pixelColor(int(engine.MarginLeft) + 20, int(engine.MarginTop) + 20),
              QColor(Qt::red));
}
