#pragma once

// Printing a laid-out document on a printer, and the print dialog of the grid printer.

#include <QString>

class QPrinter;
class THDBGrid;
class QWidget;
class TPrintGrid;
struct ReportDocument;

/**
 * Prints the pages of a document on the printer, each page in its own orientation. False when
 * the printer cannot be opened or the document has no pages.
 */
bool PrintReportDocument(const ReportDocument &document, QPrinter &printer);

/** The answers of the grid printer's print dialog. */
struct GridPrintChoice
{
    /** A page range was chosen: only pages fromPage to toPage are printed. */
    bool pageRange = false;
    int fromPage = 1;
    int toPage = 1000;
    /** Print to file: the grid goes as a tab-separated text file into fileName. */
    bool toFile = false;
    QString fileName;
};

/**
 * Carries out a confirmed print dialog: the page range, then the text file (an existing file is
 * replaced only after the "(PG/001) ..." confirmation) or the printer. False when nothing was
 * printed: the replacement was declined or the printer could not be opened.
 */
bool PrintGridAsChosen(TPrintGrid &drucker, const GridPrintChoice &choice, QPrinter &printer);

/**
 * The grid printer with its print dialog: print to file, page numbers, pages 1 to 1000. Print to
 * file asks for the text file ("Textdateien (*.TXT)"); otherwise the grid goes to the printer
 * chosen in the dialog. False when a dialog was cancelled or nothing was printed.
 */
bool PrintWithDialog(TPrintGrid &drucker, QWidget *parent);

/** Hands a data grid to the grid printer: its shown columns with their screen widths and font. */
void SetDataGrid(TPrintGrid &drucker, THDBGrid &grid);
