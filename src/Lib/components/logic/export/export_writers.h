#pragma once

// The writers of the data export: a table of texts with data kinds and alignments goes into
// one of eight file formats. CSV, text, HTML, XML and RTF are written here; PDF through
// QPdfWriter; Excel workbooks (XLSX) through libxlsxwriter.
//
// Encodings: CSV and text files are UTF-8 with a byte-order mark and CR LF line ends, so that
// every character survives and spreadsheet programs recognise the encoding; HTML and XML are
// UTF-8 and say so; RTF is 7-bit with \uN escapes for everything beyond ASCII.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class THStringGrid;

/** The formats in the order of the format choice of the export window. */
enum class TExportFormat : int {
    Excel = 0, ///< "MS Excel": an XLSX workbook
    Word = 1,  ///< "MS Word": an RTF document in a ".doc" file
    Rtf = 2,
    Pdf = 3,
    Html = 4,
    Xml = 5,
    Text = 6,
    Csv = 7,
};
inline constexpr int ExportFormatCount = 8;

/** The file extension of a format, with the point (".xlsx", ".doc", ...). */
QString ExportExtension(TExportFormat format);
/** The filter text of the file dialog, one entry per format in format order, then all files. */
QString ExportFileFilter();

/** A column of the export: caption, identifier name, data kind and alignment. */
struct TExportColumn
{
    QString Caption;
    QString Name;               ///< the caption made an identifier (XML)
    std::uint8_t Kind = 9;      ///< the data kinds of the string grid's cells
    std::uint8_t Alignment = 0; ///< 0 left, 1 right, 2 centre
};

/** Where an export takes its rows from. Rows are the data rows (no header row). */
class TExportSource
{
public:
    virtual ~TExportSource() = default;
    virtual int ColumnCount() const = 0;
    virtual TExportColumn Column(int col) const = 0;
    virtual int RowCount() const = 0;
    virtual QString Text(int row, int col) const = 0;
    /** The data kind of one cell; a cell of kind 9 (text) is always written as text. */
    virtual std::uint8_t Kind(int row, int col) const { return Column(col).Kind; }
    virtual std::uint8_t Alignment(int row, int col) const { return Column(col).Alignment; }
    /** True when the source carries column alignments (a string grid does, a query not). */
    virtual bool HasAlignments() const { return false; }
};

/**
 * A string grid as export source: row 0 holds the captions, the rows below are the data.
 * Columns are typed by their header cell's kind; cells of the fixed columns are text.
 */
class TStringGridExportSource final : public TExportSource
{
public:
    explicit TStringGridExportSource(const THStringGrid &grid) : m_grid(grid) {}
    int ColumnCount() const override;
    TExportColumn Column(int col) const override;
    int RowCount() const override;
    QString Text(int row, int col) const override;
    std::uint8_t Kind(int row, int col) const override;
    std::uint8_t Alignment(int row, int col) const override;
    bool HasAlignments() const override { return true; }

private:
    const THStringGrid &m_grid;
};

/** A caption made an identifier: "_" before a leading digit, other characters than ASCII
 *  letters, digits, "-", "." and "_" become "_". */
QString ExportColumnName(const QString &caption);

/** What the export window hands every writer. */
struct TExportSettings
{
    QString FileName;
    QString HeaderText; ///< product and area ("DRO|VANA Fahrzeuge [03020]")
    QString Title;      ///< the area text: sheet name and document title
    bool Landscape = false;
    int FontSize = 10;
    /** Called every few rows with the rows done; returning false cancels the export. */
    std::function<bool(int done, int total)> Progress;
};

/** The outcome: ok, or the reason why the file could not be written. */
struct TExportResult
{
    bool Ok = false;
    bool Cancelled = false;
    QString Error;
};

/**
 * Writes the source into the file of the settings in the format. The file appears only when
 * it was written completely: a failure or a cancel leaves no part-written file behind.
 */
TExportResult ExportData(TExportFormat format, const TExportSource &source,
                         const TExportSettings &settings);

/** Number and date texts of the German forms ("1.234,5", "31.12.2025 12:00") as values for
 *  typed cells; false when the text is not such a value. Dates give days since 30.12.1899. */
bool ExportNumberValue(const QString &text, double &value);
bool ExportDateTimeValue(const QString &text, std::uint8_t kind, double &days);
