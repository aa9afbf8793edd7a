#pragma once

#include "reportdocument.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

class QAbstractItemModel;
class THStringGrid;

/** A failure of the grid printer; text() is the message for the user. */
class TPrintGridError : public std::runtime_error
{
public:
    explicit TPrintGridError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

/**
 * The grid printer: prints any string grid as a plain table page by page (portrait, or
 * landscape when the table is too wide), with a header on every page, or writes it as a
 * tab-separated text file. Lengths are document units (1/96 inch).
 */
class TPrintGrid
{
public:
    TPrintGrid();
    ~TPrintGrid();

    void SetGrid(THStringGrid *grid);
    /**
     * A data grid: the model's `columns` (its visible fields, in order) are the printed columns,
     * its horizontal header gives the captions, its display texts and text alignment the cells,
     * and every row from the first to the last is printed (rows a model fetches lazily are
     * fetched first). `screenWidths` are the columns' widths on screen in `screenFont`. The model
     * is read when printing and must outlive the printer.
     */
    void SetDataGrid(QAbstractItemModel *model, const std::vector<int> &columns,
                     const std::vector<int> &screenWidths, const QFont &screenFont);
    THStringGrid *Grid() const { return m_grid; }
    void SetTitle(const QString &title) { DruckTitel = title; }

    QString DruckTitel;
    QString Titel;
    std::uint8_t TitelAusrichtung = 2; ///< 0 left, 1 right, 2 centred over the table
    QString Kopftext;                  ///< empty: date and time line
    std::uint8_t KopftextPosition = 1; ///< 0 none, 1-3 top left/centre/right, 4-6 bottom
    QString Seitentext;                ///< "%d" takes the page number
    std::uint8_t SeitenPosition = 3;
    std::int32_t RandOben = 40, RandUnten = 40, RandLinks = 30, RandRechts = 30;
    std::int32_t Zellabstand = 2;
    std::int32_t Zeilenabstand = 20; ///< percent of the text height
    std::int32_t VonSeite = 1, BisSeite = 1000;
    bool Rahmen = false;
    bool SenkrechteLinien = true;
    bool WaagerechteLinien = true;
    std::uint8_t Skalierung = 0; ///< 0 none, 1 shrink to portrait, 2 shrink to landscape
    bool KopfSchattiert = true;
    bool InDatei = false;
    QString Dateiname;
    /**
     * Where Print puts the printed pages as a PDF (A4, 300 dpi), each page written when it is
     * laid out and then dropped (Document() holds none); empty: the pages go to Document().
     */
    QString PdfDatei;
    QFont Zeilenschrift, Titelschrift, Spaltenschrift;

    /**
     * Prints the grid (or writes the text file). Throws TPrintGridError with
     * "upprtgrd: invalid property value" without a grid and with the "(PG/002) ..." text when
     * the file cannot be created; a file is then left as it was.
     */
    void Print();
    /**
     * Print to a text file as the print dialog does it: an existing file is replaced only when
     * the user confirms "(PG/001) ..."; false when the user declined.
     */
    bool DruckInDatei(const QString &fileName);

    /** The pages of the last Print on paper without PdfDatei. */
    const ReportDocument &Document() const { return m_document; }
    ReportDocument TakeDocument() { return std::move(m_document); }

private:
    class Table;
    void printPaper(const Table &table, const QString &kopf);
    void writeFile(const Table &table, const QString &kopf);

    THStringGrid *m_grid = nullptr;
    QAbstractItemModel *m_model = nullptr;
    std::vector<int> m_columns, m_screenWidths;
    QFont m_screenFont;
    ReportDocument m_document;
};
