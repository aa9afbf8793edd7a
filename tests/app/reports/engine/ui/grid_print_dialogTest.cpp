/*
 * Takes the choice made in the print dialog through to real output and reads the result back. The
 * tests build a grid, hand it to a TPrintGrid, and either fill a GridPrintChoice for
 * PrintGridAsChosen or let PrintWithDialog open the dialog. The printer passed along writes to a
 * PDF in a temporary directory, so a page print can be examined with pdfinfo and a text print can
 * be compared as bytes. The grid is handed over by pointer and stays owned by the test.
 */
#include "grid_print_dialog.h"

#include "C1080C.h"
#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "upprtgrd.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Here rows counts data rows only: row 0 takes the captions, so liste(3, 200, 100) makes a grid of
// 201 rows. The caller owns the grid and must keep it alive while a TPrintGrid works on it.
std::unique_ptr<THStringGrid> liste(int cols, int rows, int width)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(cols);
    grid->SetRowCount(rows + 1);
    for (int c = 0; c < cols; ++c) {
        grid->SetColWidths(c, width);
        grid->SetCells(c, 0, QStringLiteral("Spalte %1").arg(c));
        for (int r = 1; r <= rows; ++r)
            grid->SetCells(c, r, QStringLiteral("Zeile %1").arg(r));
    }
    return grid;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a timeout
// the test is marked failed and goes on with whatever output came.
QString pdfinfo(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

/** A printer that prints into a PDF file, as a printer chosen in the dialog would print. */
std::unique_ptr<QPrinter> pdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

} // namespace

TEST(GridPrintDialog, ThePrinterGetsTheChosenPagesInTheirOrientation)
{
    QTemporaryDir dir;
    // 200 rows fill several portrait pages; pages 2 to 3 are chosen.
    auto lang = liste(3, 200, 100);
    TPrintGrid drucker;
    drucker.SetGrid(lang.get());
    GridPrintChoice choice;
    // The page numbers go together with this flag. Both ends belong to the range, so 2 to 3 gives
    // 3 - 2 + 1 = 2 pages in the PDF.
    choice.pageRange = true;
    choice.fromPage = 2;
    choice.toPage = 3;
    const QString file = dir.filePath(QStringLiteral("seiten.pdf"));
    auto printer = pdfPrinter(file);
    ASSERT_TRUE(PrintGridAsChosen(drucker, choice, *printer));
    const QString info = pdfinfo(file);
    // The line break in the pattern ends the number, so a file of 20 or more pages does not pass
    // as 2.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << info.toStdString();
    // Portrait A4 in points, width first. Both the exact and the rounded form are accepted; the
    // landscape check below has the two numbers swapped.
    EXPECT_TRUE(info.contains(QStringLiteral("595.2 x 841.68")) ||
                info.contains(QStringLiteral("595 x 842")))
        << info.toStdString();

    // Twelve wide columns do not fit portrait: the printer turns to landscape.
    auto breit = liste(12, 3, 200);
    TPrintGrid quer;
    quer.SetGrid(breit.get());
    const QString querFile = dir.filePath(QStringLiteral("quer.pdf"));
    auto querPrinter = pdfPrinter(querFile);
    ASSERT_TRUE(PrintGridAsChosen(quer, GridPrintChoice{}, *querPrinter));
    const QString querInfo = pdfinfo(querFile);
    EXPECT_TRUE(querInfo.contains(QStringLiteral("841.68 x 595.2")) ||
                querInfo.contains(QStringLiteral("842 x 595")))
        << querInfo.toStdString();
}

TEST(GridPrintDialog, PrintToFileWritesTheTextFileAndKeepsAnExistingOneOnNo)
{
    QTemporaryDir dir;
    auto grid = liste(2, 3, 80);
    TPrintGrid drucker;
    drucker.SetGrid(grid.get());
    GridPrintChoice choice;
    choice.toFile = true;
    choice.fileName = dir.filePath(QStringLiteral("liste.TXT"));
    // Its PDF is the counter-check: the choice goes to a text file, so this name must not appear
    // on disk.
    auto printer = pdfPrinter(dir.filePath(QStringLiteral("unbenutzt.pdf")));
    ASSERT_TRUE(PrintGridAsChosen(drucker, choice, *printer));
    QFile text(choice.fileName);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Each cell is followed by a TAB, the last one too, which is why a TAB stands before the CRLF.
    EXPECT_TRUE(text.readAll().contains("Spalte 0\tSpalte 1\t\r\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("unbenutzt.pdf"))));

    // The file exists now: a No keeps it as it is and nothing is printed.
    TestKit::MessageAnswers fragen(mrNo);
    // Three bytes are a length no printed list could have. A rewritten file would be longer, so
    // the size still being 3 at the end shows that the No was respected.
    QFile::resize(choice.fileName, 3);
    EXPECT_FALSE(PrintGridAsChosen(drucker, choice, *printer));
    ASSERT_EQ(fragen.texts().size(), 1);
    EXPECT_TRUE(fragen.texts()[0].startsWith(QStringLiteral("(PG/001)")));
    EXPECT_EQ(QFileInfo(choice.fileName).size(), 3);
}

TEST(GridPrintDialog, CancelledDialogPrintsNothing)
{
    auto grid = liste(2, 3, 80);
    TPrintGrid drucker;
    drucker.SetGrid(grid.get());
    // Has to be in place before PrintWithDialog, which does not return until the modal dialog is
    // closed. Its came() tells apart a dialog that was cancelled from one that never opened.
    TestKit::ModalAnswer<QPrintDialog> cancel([](QPrintDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(PrintWithDialog(drucker, nullptr));
    EXPECT_TRUE(cancel.came());
    EXPECT_TRUE(drucker.Document().pages.empty());
}

TEST(GridPrintDialog, ADataGridPrintsTheColumnsItShows)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Kennzeichen"), QStringLiteral("ID"), QStringLiteral("Land")});
    // Each item's text is its own row and column, so 1/2 in the file can only come from row 1,
    // column 2. The model takes ownership of the items.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1/%2").arg(r).arg(c)));
    THDBGrid grid;
    grid.SetDataModel(&model);
    // Hidden before the grid is handed over: ID, 0/1 and 1/1 must then be missing from the file.
    grid.setColumnHidden(1, true);
    TPrintGrid drucker;
    SetDataGrid(drucker, grid);
    QTemporaryDir dir;
    GridPrintChoice choice;
    choice.toFile = true;
    choice.fileName = dir.filePath(QStringLiteral("fahrzeuge.TXT"));
    QPrinter printer;
    ASSERT_TRUE(PrintGridAsChosen(drucker, choice, printer));
    QFile text(choice.fileName);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // No title is set, yet its line is still written, so the file starts with an empty line before
    // the captions.
    EXPECT_EQ(text.readAll(),
              QByteArray("\r\nKennzeichen\tLand\t\r\n0/0\t0/2\t\r\n1/0\t1/2\t\r\n"));
}
