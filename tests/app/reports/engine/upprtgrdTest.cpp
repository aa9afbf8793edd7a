/*
 * Drives TPrintGrid from a string grid or a data model to its three kinds of output: a text file,
 * a PDF, and a ReportDocument held in memory. The public fields are set first and Print then does
 * the work: InDatei with Dateiname leads to the text file, PdfDatei to the PDF, and with neither
 * the pages are read from Document. Files are compared as bytes or through the pdf tools, while
 * pages are checked by their recorded texts and drawing operations. Failures of Print arrive as
 * TPrintGridError.
 */
#include "upprtgrd.h"

#include "c1030c.h"
#include "message_answers.h"
#include "tu_hcomplib_text.h"

#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Row 0 holds the captions, hence one row more than dataRows. Every data cell ends in its column
// number, which lets a test count rows by looking at one column only.
std::unique_ptr<THStringGrid> makeGrid(int cols, int dataRows, int width = 80)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(cols);
    grid->SetRowCount(dataRows + 1);
    for (int c = 0; c < cols; ++c) {
        grid->SetColWidths(c, width);
        grid->SetCells(c, 0, QStringLiteral("Spalte %1").arg(c));
        for (int r = 1; r <= dataRows; ++r)
            grid->SetCells(c, r, QStringLiteral("Zeile %1 Grüße %2").arg(r).arg(c));
    }
    return grid;
}

// Returns standard output only. A program that does not finish within 30 seconds fails the test,
// but the caller still goes on with what was read.
QString tool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(TPrintGrid, NoGridRaisesTheInvalidPropertyError)
{
    // Neither SetGrid nor SetDataGrid is called, so Print has no source and must throw before
    // producing anything.
    TPrintGrid printer;
    try {
        printer.Print();
        FAIL() << "no exception";
    } catch (const TPrintGridError &error) {
        EXPECT_EQ(error.text(), QStringLiteral("upprtgrd: invalid property value"));
    }
}

TEST(TPrintGrid, TextFileIsUtf8WithTabsAndHeadersEvery66Rows)
{
    QTemporaryDir dir;
    // 140 rows make blocks of 66, 66 and 8, so the headers come three times and the last block is
    // a short one.
    auto grid = makeGrid(3, 140);
    TPrintGrid printer;
    printer.SetGrid(grid.get());
    printer.Titel = QStringLiteral("Übersicht");
    printer.InDatei = true;
    printer.Dateiname = dir.filePath(QStringLiteral("liste.txt"));
    printer.Print();

    // Expected file written out by hand: title line, caption line (a TAB after every cell),
    // before rows 1, 67 and 133; CRLF after every line; UTF-8.
    QByteArray expected;
    // The literals are split after the hex escapes because a following b or e is itself a hex
    // digit and would be read as part of the escape.
    const QByteArray header = QByteArrayLiteral("\xC3\x9C"
                                                "bersicht\r\nSpalte 0\tSpalte 1\tSpalte 2\t\r\n");
    for (int r = 1; r <= 140; ++r) {
        if (r == 1 || r == 67 || r == 133)
            expected += header;
        for (int c = 0; c < 3; ++c)
            expected += "Zeile " + QByteArray::number(r) +
                        " Gr\xC3\xBC\xC3\x9F"
                        "e " +
                        QByteArray::number(c) + "\t";
        expected += "\r\n";
    }
    EXPECT_EQ(readAll(printer.Dateiname), expected);
}

TEST(TPrintGrid, TextFileHoldsEveryRowAndEveryColumn)
{
    QTemporaryDir dir;
    // More rows than 1000 pages of 66 and more columns than 99.
    auto grid = std::make_unique<THStringGrid>();
    // Only the last column is filled, and only in some rows: a limit on columns would lose the
    // numbers, a limit on rows would shorten the file.
    grid->SetColCount(120);
    grid->SetRowCount(66'100);
    for (int r = 0; r < 66'100; r += 1000)
        grid->SetCells(119, r, QString::number(r));
    // The loop stops at row 66000, so the last row gets its text here.
    grid->SetCells(119, 66'099, QStringLiteral("66099"));
    TPrintGrid printer;
    printer.SetGrid(grid.get());
    printer.InDatei = true;
    printer.Dateiname = dir.filePath(QStringLiteral("gross.txt"));
    printer.Print();
    const QList<QByteArray> lines = readAll(printer.Dateiname).split('\n');
    // Rounds up to whole blocks: (66099 + 65) / 66 = 1002. Each block adds a title line and a
    // caption line, so the file has 66099 + 2004 = 68103 lines.
    const int headerPairs = (66'099 + 65) / 66;
    // The file ends in a line break, so split leaves an empty piece at the end; it is taken off
    // here, and the last row is the piece before it.
    EXPECT_EQ(lines.size() - 1, 66'099 + 2 * headerPairs);
    EXPECT_EQ(lines[lines.size() - 2], QByteArray(119, '\t') + "66099\t\r");
}

TEST(TPrintGrid, FileThatCannotBeCreatedRaisesPG002AndWritesNothing)
{
    QTemporaryDir dir;
    auto grid = makeGrid(2, 5);
    TPrintGrid printer;
    printer.SetGrid(grid.get());
    printer.InDatei = true;
    // The directory fehlt does not exist, so opening the file for writing fails.
    printer.Dateiname = dir.filePath(QStringLiteral("fehlt/liste.txt"));
    try {
        printer.Print();
        FAIL() << "no exception";
    } catch (const TPrintGridError &error) {
        EXPECT_TRUE(error.text().startsWith(
            QStringLiteral("(PG/002) Fehler beim Anlegen der Datei \"%1\": ")
                .arg(printer.Dateiname)))
            << error.what();
        // The fixed words, quotes and colon come to 43 characters beside the path. More than 45
        // means that at least three characters of the system's own message follow.
        EXPECT_GT(error.text().size(), printer.Dateiname.size() + 45); // the system's text
    }
    EXPECT_FALSE(QFile::exists(printer.Dateiname));
}

TEST(TPrintGrid, ExistingFileIsReplacedOnlyAfterYes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("alt");
    file.close();
    auto grid = makeGrid(2, 3);
    // No has to come first: it leaves the old content for the second round, whereas after a Yes
    // the file would no longer hold "alt".
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        // Made anew in each round, so the count of questions starts from zero again.
        TestKit::MessageAnswers asked(answer);
        TPrintGrid printer;
        printer.SetGrid(grid.get());
        EXPECT_EQ(printer.DruckInDatei(path), answer == mrYes);
        ASSERT_EQ(asked.texts().size(), 1);
        EXPECT_EQ(asked.texts()[0],
                  QStringLiteral("(PG/001) \"%1\" existiert bereits! Überschreiben?").arg(path));
        // Checks both directions at once: after No the old bytes must be there, after Yes they
        // must be gone.
        EXPECT_EQ(readAll(path) == "alt", answer == mrNo);
    }
}

TEST(TPrintGrid, ScalingChoosesTheOrientation)
{
    QTemporaryDir dir;
    auto wide = makeGrid(10, 30, 150); // about 1500 units: wider than portrait
    struct Case
    {
        int skalierung;
        bool landscape;
    };
    // The same wide grid goes through all three values. 0 and 2 turn the page to landscape and 1
    // stays in portrait; with 1 and 2 the columns are also shrunk to fit, while for 0 only the
    // first caption is looked for.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.skalierung);
        TPrintGrid printer;
        printer.SetGrid(wide.get());
        printer.Skalierung = std::uint8_t(c.skalierung);
        printer.PdfDatei = dir.filePath(QStringLiteral("s%1.pdf").arg(c.skalierung));
        printer.Print();
        const QString info = tool(QStringLiteral("pdfinfo"), {printer.PdfDatei});
        const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
        const auto match = size.match(info);
        ASSERT_TRUE(match.hasMatch()) << info.toStdString();
        // The orientation is read from the page size itself: landscape means that the first
        // number, the width, is the larger one.
        EXPECT_EQ(match.captured(1).toDouble() > match.captured(2).toDouble(), c.landscape);
        const QString text =
            tool(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), printer.PdfDatei, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Spalte 0")));
        if (c.skalierung != 0) { // shrunk: the last column is on the page
            EXPECT_TRUE(text.contains(QStringLiteral("Spalte 9"))) << text.toStdString();
        }
    }
}

TEST(TPrintGrid, PagesRepeatTheHeaderAndNumberThemselves)
{
    auto grid = makeGrid(3, 200, 200);
    TPrintGrid printer;
    printer.SetGrid(grid.get());
    printer.Titel = QStringLiteral("Liste");
    printer.Kopftext = QStringLiteral("Kopfzeile");
    printer.Print();
    const ReportDocument &document = printer.Document();
    // The range printed further down asks for page 3, so the whole list must have at least three
    // pages.
    ASSERT_GT(document.pages.size(), 2u);
    const auto texts = RecordReport(document);
    int captions = 0, pageTexts = 0, rows = 0;
    for (const RecordedText &t : texts) {
        // The comparisons are added up as 0 or 1. This caption occurs once per header, so its
        // count must equal the number of pages.
        captions += t.text == QStringLiteral("Spalte 1");
        pageTexts += t.text.startsWith(QStringLiteral("Seite : "));
        // Only texts of column 0 end in " 0", so each data row is counted once. A total of 200
        // shows that no row is lost or doubled at a page break.
        rows += t.band == QStringLiteral("Zeile") && t.text.endsWith(QStringLiteral(" 0"));
        if (t.text == QStringLiteral("Spalte 1")) {
            EXPECT_EQ(t.color, QColor(Qt::white));
            EXPECT_EQ(t.background, QColor(Qt::black));
        }
    }
    EXPECT_EQ(captions, int(document.pages.size()));
    EXPECT_EQ(pageTexts, int(document.pages.size()));
    EXPECT_EQ(rows, 200);
    // Page numbers of recorded texts start at 1, and the last text must lie on the last page.
    EXPECT_EQ(texts.back().page, int(document.pages.size()));

    // Pages 2 to 3 only: the first page is laid out but not printed.
    TPrintGrid range;
    range.SetGrid(grid.get());
    range.VonSeite = 2;
    range.BisSeite = 3;
    range.Print();
    ASSERT_EQ(range.Document().pages.size(), 2u);
    const auto rangeTexts = RecordReport(range.Document());
    // The printed pages keep the numbers they have in the whole list: the first page of this
    // document says 2, not 1.
    EXPECT_TRUE(std::any_of(rangeTexts.begin(), rangeTexts.end(), [](const RecordedText &t) {
        return t.text == QStringLiteral("Seite : 2");
    }));
    EXPECT_FALSE(std::any_of(rangeTexts.begin(), rangeTexts.end(), [](const RecordedText &t) {
        return t.text == QStringLiteral("Seite : 1");
    }));
}

TEST(TPrintGrid, CellPicturesAndLinesArePrintedInTheirCells)
{
    // A strip of three 10 x 10 pictures (red, green, blue) in a cell that shows the second one,
    // a cell with a dashed line at its bottom indented 10 screen pixels on both sides, and a
    // picture far wider than its cell.
    QImage strip(30, 10, QImage::Format_RGB32);
    strip.fill(Qt::red);
    // Each slice is 10 pixels wide, so the green one covers x = 10 to 19.
    for (int x = 10; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            strip.setPixelColor(x, y, Qt::green);
    for (int x = 20; x < 30; ++x)
        for (int y = 0; y < 10; ++y)
            strip.setPixelColor(x, y, Qt::blue);
    QImage wide(400, 10, QImage::Format_RGB32);
    wide.fill(Qt::blue);

    THStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.DefaultRowHeight = 20;
    for (int c = 0; c < 3; ++c) {
        grid.SetColWidths(c, 100);
        grid.SetCells(c, 0, QStringLiteral("S%1").arg(c));
    }
    THColumnInfo *bild = grid.GetCell(0, 1);
    // The cell keeps a pointer to the picture, not a copy of it. Both images are declared before
    // the grid and so live longer than it does.
    bild->Graphic = &strip;
    // The strip is divided evenly: 30 / 3 = 10 pixels per slice. PictureIndex counts from 0, so 1
    // picks the slice that starts at x = 10.
    bild->PictureCount = 3;
    bild->PictureIndex = 1;
    bild->PictureAlignment = 0;
    THColumnInfo *linie = grid.GetCell(1, 1);
    linie->LinePosition = 2;
    linie->LineStyle = Qt::DashLine;
    linie->LineIndentLeft = 10;
    linie->LineIndentRight = 10;
    // 400 pixels in a column of 100. PictureAlignment is left as it is, and the picture is
    // expected in the centre.
    grid.GetCell(2, 1)->Graphic = &wide;

    TPrintGrid printer;
    printer.SetGrid(&grid);
    printer.Print();
    ASSERT_EQ(printer.Document().pages.size(), 1u);
    const ReportPage &page = printer.Document().pages[0];

    // These point into the page's own list of operations and are valid only until the document is
    // built again.
    std::vector<const ReportDrawOp *> images, dashed;
    for (const ReportDrawOp &op : page.ops) {
        if (op.kind == ReportDrawOp::Image)
            images.push_back(&op);
        // For a line operation flags holds the pen style, which sets the dashed cell line apart
        // from the table's own lines.
        if (op.kind == ReportDrawOp::Line && op.flags == int(Qt::DashLine))
            dashed.push_back(&op);
    }
    // Must stop the test on a mismatch, as the elements are accessed by index below. The images
    // come in cell order: the slice first, the wide picture second.
    ASSERT_EQ(images.size(), 2u);
    ASSERT_EQ(dashed.size(), 1u);

    // The cells of the data row: between the column edges, narrowed by the cell spacing.
    std::vector<double> lefts, rights;
    double rowTop = 0, rowBottom = 0;
    // Picks the vertical lines of the data row, those whose left and right are equal. There is
    // just one data row, so whichever line comes last gives its top and bottom.
    for (const ReportDrawOp &op : page.ops)
        if (op.kind == ReportDrawOp::Line && op.flags == 0 && op.band == QStringLiteral("Zeile") &&
            op.rect.left() == op.rect.right()) {
            lefts.push_back(op.rect.left());
            rowTop = op.rect.top();
            rowBottom = op.rect.bottom();
        }
    // An edge can be recorded more than once, so the positions are sorted and doubles removed
    // before they are counted.
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    ASSERT_EQ(lefts.size(), 4u); // three column edges and the table's right edge
    // The row is 20 screen pixels high, so this is the number of paper units per screen pixel.
    // Pictures are scaled by it in both directions.
    const double scale = (rowBottom - rowTop) / 20.0;
    // The spacing is 2 units on each side: the left edge moves in by 2 and the width loses 4.
    const QRectF cell0(lefts[0] + 2, rowTop, lefts[1] - lefts[0] - 4, rowBottom - rowTop);
    const QRectF cell1(lefts[1] + 2, rowTop, lefts[2] - lefts[1] - 4, rowBottom - rowTop);
    const QRectF cell2(lefts[2] + 2, rowTop, lefts[3] - lefts[2] - 4, rowBottom - rowTop);

    // Only the second slice, scaled by the row heights, at the cell's left, centred vertically.
    const ReportDrawOp &slice = *images[0];
    // The image itself keeps its 10 x 10 pixels; the enlargement lies only in the target
    // rectangle.
    EXPECT_EQ(slice.image.size(), QSize(10, 10));
    EXPECT_EQ(slice.image.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_NEAR(slice.rect.left(), cell0.left(), 0.01);
    EXPECT_NEAR(slice.rect.width(), 10 * scale, 0.01);
    EXPECT_NEAR(slice.rect.center().y(), cell0.center().y(), 0.01);

    // The wide picture is centred and cut to its cell.
    const ReportDrawOp &cut = *images[1];
    // The rectangle fills the cell exactly, and the smaller image width below shows that pixels
    // were cut off and not squeezed together.
    EXPECT_NEAR(cut.rect.left(), cell2.left(), 0.01);
    EXPECT_NEAR(cut.rect.right(), cell2.right(), 0.01);
    EXPECT_LT(cut.image.width(), 400);

    // The line: at the cell's bottom, from 10 to width - 10 screen pixels in paper units.
    const double ratio = cell1.width() / 100.0;
    // The indents are scaled by the cell's width, not by the row height as the pictures are: 10 of
    // 100 pixels make a tenth of the cell on each side.
    const ReportDrawOp &line = *dashed[0];
    EXPECT_NEAR(line.rect.top(), cell1.bottom(), 0.01);
    EXPECT_NEAR(line.rect.left(), cell1.left() + 10 * ratio, 0.01);
    EXPECT_NEAR(line.rect.right(), cell1.right() - 10 * ratio, 0.01);

    // On paper the shown slice is green; nothing of the red or blue slices is printed there.
    const QImage shown = RenderReportImage(printer.Document(), 0, 96);
    // The position on the page is used directly as a pixel position, which relies on the image
    // being rendered at 96 dpi.
    const QPoint probe = slice.rect.center().toPoint();
    EXPECT_EQ(shown.pixelColor(probe), QColor(Qt::green));
}

TEST(TPrintGrid, ALineWhoseIndentsMeetIsNotDrawn)
{
    THStringGrid grid;
    grid.SetColCount(1);
    grid.SetRowCount(2);
    grid.SetColWidths(0, 40);
    THColumnInfo *cell = grid.GetCell(0, 1);
    cell->LinePosition = 3;
    cell->LineStyle = Qt::DotLine;
    // 20 + 20 use up the whole column width of 40, so the line would start where it ends.
    cell->LineIndentLeft = 20;
    cell->LineIndentRight = 20;
    TPrintGrid printer;
    printer.SetGrid(&grid);
    printer.Print();
    for (const ReportDrawOp &op : printer.Document().pages[0].ops)
        EXPECT_FALSE(op.kind == ReportDrawOp::Line && op.flags == int(Qt::DotLine));
}

TEST(TPrintGrid, DataGridPrintsItsShownFieldsWithTheirLabelsAndAlignment)
{
    // Three fields, the middle one not shown; the amount is right-aligned.
    QStandardItemModel model(3, 3);
    // The middle field holds "geheim" in every row, so a single leak of it into the output is
    // noticed.
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Intern"), QStringLiteral("Betrag")});
    const char *namen[] = {"Alpha", "Beta", "Gamma"};
    for (int r = 0; r < 3; ++r) {
        model.setItem(r, 0, new QStandardItem(QString::fromLatin1(namen[r])));
        model.setItem(r, 1, new QStandardItem(QStringLiteral("geheim")));
        // Amounts run from 1,00 to 3,00, a different one in each row. The alignment is stored in
        // the item, from where the printed cell has to take it.
        auto *betrag = new QStandardItem(QStringLiteral("%1,00").arg(r + 1));
        betrag->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model.setItem(r, 2, betrag);
    }
    QTemporaryDir dir;
    TPrintGrid file;
    // The two lists belong together by position: model column 0 is 100 wide and column 2 is 60
    // wide. Column 1 is left out simply by not being named.
    file.SetDataGrid(&model, {0, 2}, {100, 60}, QFont());
    file.Titel = QStringLiteral("Liste");
    file.InDatei = true;
    file.Dateiname = dir.filePath(QStringLiteral("daten.txt"));
    file.Print();
    EXPECT_EQ(readAll(file.Dateiname), QByteArray("Liste\r\nName\tBetrag\t\r\nAlpha\t1,00\t\r\n"
                                                  "Beta\t2,00\t\r\nGamma\t3,00\t\r\n"));

    // A text file has no alignment, so the same fields are printed once more as pages.
    TPrintGrid paper;
    paper.SetDataGrid(&model, {0, 2}, {100, 60}, QFont());
    paper.Print();
    // Stays false if the amount is never printed, so the check after the loop also proves that it
    // is there.
    bool rechts = false;
    for (const ReportDrawOp &op : paper.Document().pages.at(0).ops) {
        EXPECT_NE(op.text, QStringLiteral("geheim"));
        if (op.text == QStringLiteral("3,00"))
            rechts = (op.flags & Qt::AlignRight) != 0;
    }
    EXPECT_TRUE(rechts);
}

TEST(TPrintGrid, ACellTextTooWideKeepsTheLongestStartOrEndThatFits)
{
    // Left-aligned and centred cells keep the start of their text, right-aligned ones its end:
    // the longest part whose measured width is within the cell, found here length by length.
    const QStringList texts = {
        QStringLiteral("Anmeldung am Arbeitsplatz 4711 der Zentrale"),
        QStringLiteral("AVATAR Typ Wolke LTA Vorrang"), // kerning pairs
        QStringLiteral("Überprüfung der Fahrerkarte Größe Maß"),
        QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
        QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWW"),
        QStringLiteral("kurz"),
    };
    THStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(int(texts.size()) + 1);
    // Narrow enough to cut the long texts, each column at another place, while "kurz" is there as
    // a short text.
    const int widths[] = {30, 70, 45};
    for (int c = 0; c < 3; ++c) {
        grid.SetColWidths(c, widths[c]);
        grid.SetCells(c, 0, QStringLiteral("S%1").arg(c));
        for (int r = 0; r < int(texts.size()); ++r) {
            grid.SetCells(c, r + 1, texts[r]);
            // The column number doubles as the alignment code, so each text is tried with all
            // three alignments.
            grid.GetCell(c, r + 1)->Alignment = std::uint8_t(c); // left, right, centred
        }
    }
    TPrintGrid printer;
    printer.SetGrid(&grid);
    printer.Print();
    // Measures with the font and the device used for the report. Other metrics could put the cut
    // one character off and fail the exact comparison.
    const QFontMetricsF metrics(printer.Zeilenschrift, ReportMetricsDevice());
    int checked = 0;
    std::vector<double> rowTops; // the rows in the order printed
    for (const ReportDrawOp &op : printer.Document().pages.at(0).ops) {
        if (op.kind != ReportDrawOp::Text || op.band != QStringLiteral("Zeile"))
            continue;
        // Cells of one row share their top edge, so a top more than 0.5 further down starts a new
        // row. The number of rows seen so far then tells which source text a cell came from.
        if (rowTops.empty() || op.rect.top() > rowTops.back() + 0.5)
            rowTops.push_back(op.rect.top());
        const bool keepEnd = (op.flags & Qt::AlignRight) != 0;
        // Protects the index on the next line: a row too many would read past the end of the
        // texts.
        ASSERT_LE(rowTops.size(), std::size_t(texts.size()));
        const auto source = texts.begin() + qsizetype(rowTops.size()) - 1;
        QString expected;
        // Tries the full text first and drops one character at a time, so the first part that fits
        // is the longest. If not even one character fits, expected stays empty.
        for (qsizetype length = source->size(); length > 0; --length) {
            const QString part = keepEnd ? source->right(length) : source->left(length);
            if (metrics.horizontalAdvance(part) <= op.rect.width()) {
                expected = part;
                break;
            }
        }
        EXPECT_EQ(op.text, expected) << source->toStdString();
        ++checked;
    }
    // Guards against a loop that compared nothing: of the 6 x 3 = 18 cells at least 15 must have
    // been checked.
    EXPECT_GE(checked, 3 * int(texts.size()) - 3); // a part too narrow for any character
}
