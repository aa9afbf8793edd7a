/*
 * Brings laid-out pages to a printer and runs the grid printer's dialog. PrintWithDialog turns the
 * user's answers into a GridPrintChoice, and PrintGridAsChosen carries it out without asking for a
 * page range or printer again. There the grid either goes to a text file or is laid out as a
 * document that PrintReportDocument paints page by page.
 */
#include "grid_print_dialog.h"

#include "C1080C.h"
#include "filedialogs.h"
#include "reportdocument.h"
#include "tu_hcomplib_text.h"
#include "upprtgrd.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

bool PrintReportDocument(const ReportDocument &document, QPrinter &printer)
{
    if (document.pages.empty())
        return false;
    if (!document.title.isEmpty())
        printer.setDocName(document.title);
    QPainter painter;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        const ReportPage &page = document.pages[i];
        const bool landscape = page.size.width() > page.size.height();
        // A printer takes a new orientation for the next page it starts, so it is set before
        // begin() for the first page and before newPage() for the others. A page 297 wide and 210
        // high is landscape; a square one counts as portrait.
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (i == 0) {
            if (!painter.begin(&printer))
                return false;
        } else {
            printer.newPage();
        }
        RenderReportPage(page, painter, printer.resolution());
    }
    return painter.end();
}

bool PrintGridAsChosen(TPrintGrid &drucker, const GridPrintChoice &choice, QPrinter &printer)
{
    // The full range is set first because the grid printer may still hold the range of an earlier
    // print.
    drucker.VonSeite = 1;
    drucker.BisSeite = 1000;
    if (choice.pageRange) {
        drucker.VonSeite = choice.fromPage;
        drucker.BisSeite = choice.toPage;
    }
    if (choice.toFile)
        return drucker.DruckInDatei(choice.fileName);
    // These two may also be left from an earlier output and are reset before the layout.
    drucker.InDatei = false;
    drucker.PdfDatei.clear();
    drucker.Print();
    ReportDocument document = drucker.TakeDocument();
    document.title = drucker.DruckTitel;
    return PrintReportDocument(document, printer);
}

bool PrintWithDialog(TPrintGrid &drucker, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, 1000);
    dialog.setFromTo(1, 1000);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    GridPrintChoice choice;
    if (printer.printRange() == QPrinter::PageRange) {
        choice.pageRange = true;
        choice.fromPage = printer.fromPage();
        choice.toPage = printer.toPage();
    }
    choice.toFile = !printer.outputFileName().isEmpty();
    if (choice.toFile) {
        // The text file goes where the print dialog pointed, as a text file.
        const QFileInfo vorschlag(printer.outputFileName());
        // Only the last suffix is replaced: liste.alt.pdf is proposed as liste.alt.TXT. The file
        // dialog does not ask about overwriting, because that question comes later, when the file
        // is written.
        choice.fileName = ChooseSaveFileName(
            parent, QString(), vorschlag.dir().filePath(vorschlag.completeBaseName() + ".TXT"),
            TranslateText("Textdateien (*.TXT)") + QStringLiteral(";;") +
                TranslateText("Alle Dateien (*.*)"),
            QFileDialog::DontConfirmOverwrite);
        if (choice.fileName.isEmpty())
            return false;
    }
    return PrintGridAsChosen(drucker, choice, printer);
}

// The two lists run in parallel, one entry per shown column, with the model's column numbers. A
// grid without a model hands over null and two empty lists.
void SetDataGrid(TPrintGrid &drucker, THDBGrid &grid)
{
    std::vector<int> columns, widths;
    QAbstractItemModel *model = grid.model();
    if (model) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (!grid.isColumnHidden(c)) {
                columns.push_back(c);
                widths.push_back(grid.columnWidth(c));
            }
    }
    drucker.SetDataGrid(model, columns, widths, grid.font());
}
