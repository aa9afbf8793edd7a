/*
 * Writes a table, given as a source of columns, rows and texts, to one file in a chosen format.
 * ExportData picks the writer; each writer emits the column captions, then takes the rows in order
 * and asks ReportProgress after each one whether to go on. The text formats collect their output
 * in TextOut, while PDF and worksheet go through PendingFile, so the target name gets its new
 * content only on Commit. The remaining code presents a string grid as such a source and reads
 * typed values out of display texts.
 */
#include "export_writers.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

QString ExportExtension(TExportFormat format)
{
    switch (format) {
    case TExportFormat::Excel:
        return QStringLiteral(".xlsx");
    case TExportFormat::Word:
        // Word files get their own extension although ExportData gives them the same RTF content
        // as TExportFormat::Rtf.
        return QStringLiteral(".doc");
    case TExportFormat::Rtf:
        return QStringLiteral(".rtf");
    case TExportFormat::Pdf:
        return QStringLiteral(".pdf");
    case TExportFormat::Html:
        return QStringLiteral(".html");
    case TExportFormat::Xml:
        return QStringLiteral(".xml");
    case TExportFormat::Text:
        return QStringLiteral(".txt");
    case TExportFormat::Csv:
        return QStringLiteral(".csv");
    }
    return {};
}

QString ExportFileFilter()
{
    // Descriptions and patterns alternate between "|", the form that fromWindowsForm takes apart,
    // so a new type needs both parts. Several patterns of one type are joined by ";".
    return QStringLiteral("Excel (*.xlsx)|*.xlsx|Word (*.doc)|*.doc|Richedit (*.rtf)|*.rtf|"
                          "Acrobat (*.pdf)|*.pdf|HTML (*.htm;*.html)|*.htm;*.html|"
                          "XML (*.xml)|*.xml|Text (*.txt)|*.txt|"
                          "Semikolon-separiert (*.csv)|*.csv|Alle Dateien (*.*)|*.*");
}

QString ExportColumnName(const QString &caption)
{
    if (caption.isEmpty())
        return caption;
    QString name = caption;
    // A leading digit is kept behind an underscore, then each character outside the permitted
    // ASCII set becomes an underscore: "1. Preis €" turns into "_1._Preis__". Different captions
    // can end up with the same name, as "a b" and "a_b" do.
    if (name.front().isDigit())
        name.prepend(u'_');
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                        (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_';
        if (!ok)
            c = u'_';
    }
    return name;
}

// ---------------------------------------------------------------------------------------------
// String grid source

int TStringGridExportSource::ColumnCount() const
{
    return m_grid.ColCount();
}

TExportColumn TStringGridExportSource::Column(int col) const
{
    TExportColumn column;
    // Grid row 0 holds the captions. The header cell may be missing; the column then is a text
    // column with an empty caption and name.
    const THColumnInfo *header = m_grid.FindCell(col, 0);
    column.Caption = header ? header->Text : QString();
    column.Name = ExportColumnName(column.Caption);
    column.Kind = header ? header->Kind : std::uint8_t(ckText);
    column.Alignment = header ? header->Alignment : 0;
    return column;
}

int TStringGridExportSource::RowCount() const
{
    // The caption row is not counted, and a grid without rows gives 0 and not -1. Export row 0
    // therefore is grid row 1, which is why the cell methods below add 1.
    return std::max(m_grid.RowCount() - 1, 0);
}

QString TStringGridExportSource::Text(int row, int col) const
{
    return m_grid.Cells(col, row + 1);
}

std::uint8_t TStringGridExportSource::Kind(int row, int col) const
{
    // The fixed columns hold row titles: text whatever their kind says.
    if (col < m_grid.FixedCols())
        return ckText;
    const THColumnInfo *cell = m_grid.FindStyledCell(col, row + 1);
    return cell ? cell->Kind : std::uint8_t(ckText);
}

std::uint8_t TStringGridExportSource::Alignment(int row, int col) const
{
    const THColumnInfo *cell = m_grid.FindStyledCell(col, row + 1);
    return cell ? cell->Alignment : 0;
}

// ---------------------------------------------------------------------------------------------
// Values of typed cells

bool ExportNumberValue(const QString &text, double &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    static const QLocale german(QLocale::German, QLocale::Germany);
    bool ok = false;
    // German notation is tried first: "1.234,50" gives 1234.5, and "1.234" gives 1234 and not a
    // fraction. Only when that fails is the text read with a decimal point, as in "1234.5". The
    // order decides how a text that is valid in both forms is understood.
    value = german.toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(value);
}

bool ExportDateTimeValue(const QString &text, std::uint8_t kind, double &days)
{
    const QString t = text.trimmed();
    // Day 0 of the serial dates that spreadsheets use: 1 January 2024 becomes 45292. The time of
    // day is a fraction of a day, so 06:00 on that date gives 45292.25.
    static const QDate epoch(1899, 12, 30);
    auto timeOf = [](const QString &s, QTime &time) {
        // The formats are tried in turn and the first that fits wins. Seconds may be left out and
        // the hour may have one digit, but the whole text has to match, so trailing characters
        // make it fail.
        for (const char *f : {"hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm"}) {
            time = QTime::fromString(s, QLatin1String(f));
            if (time.isValid())
                return true;
        }
        return false;
    };
    auto dateOf = [](const QString &s, QDate &date) {
        for (const char *f : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
            date = QDate::fromString(s, QLatin1String(f));
            if (date.isValid())
                return true;
        }
        return false;
    };
    QDate date;
    QTime time;
    if (kind == ckTime) {
        if (!timeOf(t, time))
            return false;
        days = time.msecsSinceStartOfDay() / 86400000.0;
        return true;
    }
    if (kind == ckDate) {
        if (!dateOf(t, date))
            return false;
        days = double(epoch.daysTo(date));
        return true;
    }
    // A kind other than ckTime and ckDate is read as date and time. The first blank separates the
    // two, further blanks before the time are trimmed, and a text without a blank is accepted as a
    // date at midnight.
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0) {
        if (!dateOf(t, date))
            return false;
        days = double(epoch.daysTo(date));
        return true;
    }
    if (!dateOf(t.left(blank), date) || !timeOf(t.mid(blank + 1).trimmed(), time))
        return false;
    days = double(epoch.daysTo(date)) + time.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

namespace {

constexpr int ProgressStep = 256;

QString CannotWrite(const QString &fileName)
{
    return TranslateText(QStringLiteral("Datei kann nicht geschrieben werden")) +
           QStringLiteral(": ") + fileName;
}

// Called after each row, but the callback runs only at multiples of 256 and after the last row, so
// with 600 rows it sees 256, 512 and 600. A false from it means cancel; without a callback the
// export just goes on.
bool ReportProgress(const TExportSettings &settings, int done, int total)
{
    if (!settings.Progress || (done % ProgressStep != 0 && done != total))
        return true;
    return settings.Progress(done, total);
}

TExportResult Failed(const QString &error)
{
    TExportResult result;
    result.Error = error;
    return result;
}

TExportResult CancelledResult()
{
    TExportResult result;
    result.Cancelled = true;
    return result;
}

TExportResult Succeeded()
{
    TExportResult result;
    result.Ok = true;
    return result;
}

/** Text formats: built line by line, written through a save file (all or nothing). */
class TextOut
{
public:
    explicit TextOut(const QString &fileName) : m_file(fileName) {}
    bool Open() { return m_file.open(QIODevice::WriteOnly); }
    void Write(const QString &text)
    {
        m_buffer += text.toUtf8();
        if (m_buffer.size() > (1 << 20))
            Flush();
    }
    void WriteBytes(const QByteArray &bytes) { m_buffer += bytes; }
    bool Commit()
    {
        // The rest of the buffer must go out before QSaveFile puts its file in place. After a
        // failed write commit is not tried; QSaveFile then drops the unfinished file in its
        // destructor and an existing target stays as it was. Cancelled writers rely on the same by
        // returning without Commit.
        Flush();
        return !m_failed && m_file.commit();
    }
    QString ErrorString() const { return m_file.errorString(); }

private:
    void Flush()
    {
        // A short write counts as a failure too. The flag stays set, because Write returns nothing
        // and the writers learn of the error only in Commit.
        if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
    }
    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_failed = false;
};

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QString CrLf = QStringLiteral("\r\n");

QString CsvField(const QString &text)
{
    // A field is quoted only when it holds the separator, a quote or a line break: a;b"c becomes
    // "a;b""c". The inner quotes are doubled before the outer pair is put on, or that pair would
    // be doubled as well.
    bool quote = false;
    for (const QChar c : text)
        if (c == u';' || c == u'"' || c == u'\r' || c == u'\n') {
            quote = true;
            break;
        }
    if (!quote)
        return text;
    QString out = text;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

TExportResult WriteCsv(const TExportSource &source, const TExportSettings &settings)
{
    TextOut out(settings.FileName);
    if (!out.Open())
        return Failed(out.ErrorString());
    // The byte order mark lets Excel recognise the file as UTF-8; without it umlauts may show
    // wrong.
    out.WriteBytes(Utf8Bom);
    const int cols = source.ColumnCount();
    const int rows = source.RowCount();
    QString line;
    for (int c = 0; c < cols; ++c) {
        if (c > 0)
            line += u';';
        line += CsvField(source.Column(c).Caption);
    }
    out.Write(line + CrLf);
    for (int r = 0; r < rows; ++r) {
        line.clear();
        for (int c = 0; c < cols; ++c) {
            if (c > 0)
                line += u';';
            line += CsvField(source.Text(r, c));
        }
        line += CrLf;
        out.Write(line);
        if (!ReportProgress(settings, r + 1, rows))
            return CancelledResult();
    }
    if (!out.Commit())
        return Failed(out.ErrorString());
    return Succeeded();
}

/** Lines of a cell: CR LF, CR and LF all end a line. */
QStringList PhysicalLines(const QString &text)
{
    QString t = text;
    // CR LF goes first, since replacing the lone CR before it would turn one line end into two. An
    // empty text still gives one empty line, so a cell has at least one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

// Pads a text to the width. 1 means right, 2 centred and anything else left, the same codes the
// other formats use. With 5 blanks to spread, centring puts 2 before the text and 3 after it. A
// text longer than the width is returned whole.
QString Aligned(const QString &text, int width, std::uint8_t alignment)
{
    const int pad = std::max(width - int(text.size()), 0);
    if (alignment == 1)
        return QString(pad, u' ') + text;
    if (alignment == 2)
        return QString(pad / 2, u' ') + text + QString(pad - pad / 2, u' ');
    return text + QString(pad, u' ');
}

// Writes one table row as as many lines as its tallest cell has. The three vectors run in
// parallel, one entry per column. A cell that has run out of lines is filled with blanks so that
// the columns to its right stay in place, and blanks at the end of the line are cut off.
void TextRecord(TextOut &out, const std::vector<QStringList> &cells, const std::vector<int> &widths,
                const std::vector<std::uint8_t> &alignments)
{
    int height = 1;
    for (const QStringList &lines : cells)
        height = std::max(height, int(lines.size()));
    for (int k = 0; k < height; ++k) {
        QString line;
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                line += u' ';
            const QString part = k < cells[c].size() ? cells[c][k] : QString();
            line += Aligned(part, widths[c], alignments[c]);
        }
        while (line.endsWith(u' '))
            line.chop(1);
        out.Write(line + CrLf);
    }
}

TExportResult WriteText(const TExportSource &source, const TExportSettings &settings)
{
    // Fixed-width columns, one blank apart, each as wide as its longest line. A cell with line
    // breaks continues on the following lines in its own column, so nothing of it is lost.
    const int cols = source.ColumnCount();
    const int rows = source.RowCount();
    // All texts are read once to measure and once more to write, so the source has to give the
    // same texts both times. Widths count QChars, as Aligned does when it pads.
    std::vector<int> widths(cols, 0);
    std::vector<std::uint8_t> alignments(cols, 0);
    for (int c = 0; c < cols; ++c) {
        const TExportColumn column = source.Column(c);
        alignments[c] = source.HasAlignments() ? column.Alignment : 0;
        for (const QString &l : PhysicalLines(column.Caption))
            widths[c] = std::max(widths[c], int(l.size()));
        for (int r = 0; r < rows; ++r)
            for (const QString &l : PhysicalLines(source.Text(r, c)))
                widths[c] = std::max(widths[c], int(l.size()));
    }
    TextOut out(settings.FileName);
    if (!out.Open())
        return Failed(out.ErrorString());
    out.WriteBytes(Utf8Bom);
    std::vector<QStringList> cells(cols);
    for (int c = 0; c < cols; ++c)
        cells[c] = PhysicalLines(source.Column(c).Caption);
    TextRecord(out, cells, widths, alignments);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            cells[c] = PhysicalLines(source.Text(r, c));
        TextRecord(out, cells, widths, alignments);
        if (!ReportProgress(settings, r + 1, rows))
            return CancelledResult();
    }
    if (!out.Commit())
        return Failed(out.ErrorString());
    return Succeeded();
}

QString HtmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

const char *HtmlAlign(std::uint8_t alignment)
{
    return alignment == 1 ? "right" : alignment == 2 ? "center" : "left";
}

TExportResult WriteHtml(const TExportSource &source, const TExportSettings &settings)
{
    TextOut out(settings.FileName);
    if (!out.Open())
        return Failed(out.ErrorString());
    const int cols = source.ColumnCount();
    const int rows = source.RowCount();
    const bool aligned = source.HasAlignments();
    // The pre-wrap style keeps line breaks and runs of blanks inside the cells, which a browser
    // would otherwise fold into one blank.
    out.Write(QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
              HtmlEscaped(settings.Title) +
              QStringLiteral("</title>\n<style>th, td { white-space: pre-wrap; }</style>\n"
                             "</head>\n<body>\n"));
    out.Write(QStringLiteral("<br>") + HtmlEscaped(settings.HeaderText) +
              QStringLiteral("<br>\n<table border=\"1\" cellspacing=\"0\">\n<thead>\n<tr>"));
    for (int c = 0; c < cols; ++c) {
        const TExportColumn column = source.Column(c);
        // The caption is joined on after arg has run, so a "%1" inside it stays plain text.
        out.Write(QStringLiteral("<th align=\"%1\">")
                      .arg(QLatin1String(HtmlAlign(aligned ? column.Alignment : 0))) +
                  HtmlEscaped(column.Caption) + QStringLiteral("</th>"));
    }
    out.Write(QStringLiteral("</tr>\n</thead>\n<tbody>\n"));
    QString line;
    for (int r = 0; r < rows; ++r) {
        line = QStringLiteral("<tr>");
        for (int c = 0; c < cols; ++c) {
            line += QStringLiteral("<td align=\"");
            line += QLatin1String(HtmlAlign(aligned ? source.Alignment(r, c) : 0));
            line += QStringLiteral("\">");
            line += HtmlEscaped(source.Text(r, c));
            line += QStringLiteral("</td>");
        }
        line += QStringLiteral("</tr>\n");
        out.Write(line);
        if (!ReportProgress(settings, r + 1, rows))
            return CancelledResult();
    }
    out.Write(QStringLiteral("</tbody>\n</table>\n<br>") + HtmlEscaped(settings.FileName) +
              QStringLiteral("<br>\n</body>\n</html>\n"));
    if (!out.Commit())
        return Failed(out.ErrorString());
    return Succeeded();
}

/** XML 1.0 text: the five markup characters and CR as references; characters XML 1.0 cannot
 *  carry at all (controls other than tab and line feed) become U+FFFD. */
QString XmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        // An XML parser turns a raw CR into LF; written as a reference it survives the reading.
        case '\r':
            out += QStringLiteral("&#13;");
            break;
        default:
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\n')
                out += QChar(0xFFFD);
            else if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                out += QChar(0xFFFD);
            else
                out += c;
        }
    }
    return out;
}

const char *AlignName(std::uint8_t alignment)
{
    return alignment == 1 ? "Right" : alignment == 2 ? "Center" : "Left";
}

TExportResult WriteXml(const TExportSource &source, const TExportSettings &settings)
{
    TextOut out(settings.FileName);
    if (!out.Open())
        return Failed(out.ErrorString());
    const int cols = source.ColumnCount();
    const int rows = source.RowCount();
    out.Write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Export Title=\"") +
              XmlEscaped(settings.Title) + QStringLiteral("\">\n<Columns>\n"));
    QStringList names;
    for (int c = 0; c < cols; ++c) {
        const TExportColumn column = source.Column(c);
        // The names are worked out once and kept, because the Column attribute of each value below
        // has to repeat the name announced in this list. A column without a name is numbered from
        // 1, so the first becomes "Column1".
        QString name = column.Name.isEmpty() ? QStringLiteral("Column%1").arg(c + 1) : column.Name;
        names << name;
        out.Write(
            QStringLiteral("<Column Name=\"%1\" Caption=\"%2\" Kind=\"%3\" Alignment=\"%4\"/>\n")
                .arg(XmlEscaped(name), XmlEscaped(column.Caption))
                .arg(column.Kind)
                .arg(QLatin1String(AlignName(column.Alignment))));
    }
    out.Write(QStringLiteral("</Columns>\n<Rows>\n"));
    QString line;
    for (int r = 0; r < rows; ++r) {
        line = QStringLiteral("<Row>");
        for (int c = 0; c < cols; ++c) {
            line += QStringLiteral("<Value Column=\"");
            line += XmlEscaped(names[c]);
            line += QStringLiteral("\">");
            line += XmlEscaped(source.Text(r, c));
            line += QStringLiteral("</Value>");
        }
        line += QStringLiteral("</Row>\n");
        out.Write(line);
        if (!ReportProgress(settings, r + 1, rows))
            return CancelledResult();
    }
    out.Write(QStringLiteral("</Rows>\n</Export>\n"));
    if (!out.Commit())
        return Failed(out.ErrorString());
    return Succeeded();
}

/** RTF text: 7-bit, "\", "{" and "}" escaped, line breaks as \line, the rest as \uN?. */
QString RtfEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += u'\\';
            out += QChar(u);
        } else if (u == '\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            // The blank after the control word ends it and is not shown; without it the letters
            // that follow would be read as part of the word.
            out += QStringLiteral("\\line ");
        } else if (u == '\n') {
            out += QStringLiteral("\\line ");
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u < 0x20) {
            // other controls have no meaning in a document
        } else if (u < 0x80) {
            out += QChar(u);
        } else {
            out += QStringLiteral("\\u%1?").arg(int(std::int16_t(u)));
        }
    }
    return out;
}

const char *RtfAlign(std::uint8_t alignment)
{
    return alignment == 1 ? "\\qr" : alignment == 2 ? "\\qc" : "\\ql";
}

TExportResult WriteRtf(const TExportSource &source, const TExportSettings &settings)
{
    TextOut out(settings.FileName);
    if (!out.Open())
        return Failed(out.ErrorString());
    // At least 1, because the page width is divided by it below.
    const int cols = std::max(source.ColumnCount(), 1);
    const int rows = source.RowCount();
    const bool aligned = source.HasAlignments();
    // A4 in twips, margins of 2 cm.
    const int paperW = settings.Landscape ? 16838 : 11906;
    const int paperH = settings.Landscape ? 11906 : 16838;
    const int margin = 1134;
    // \fs counts half points, so a size of 10 is written as 20. Sizes outside 6 to 99 are brought
    // to the nearer limit.
    const int fs = std::clamp(settings.FontSize, 6, 99) * 2;
    QString doc = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                                 "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n");
    doc += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%3\\margt%3\\margb%3%4\n")
               .arg(paperW)
               .arg(paperH)
               .arg(margin)
               .arg(settings.Landscape ? QStringLiteral("\\landscape") : QString());
    doc += QStringLiteral("{\\header\\pard\\plain\\f0\\fs%1 %2\\par}\n")
               .arg(fs)
               .arg(RtfEscaped(settings.HeaderText));
    doc += QStringLiteral("{\\footer\\pard\\plain\\f0\\fs%1 %2\\par}\n")
               .arg(fs)
               .arg(RtfEscaped(settings.FileName));
    out.Write(doc);
    // All columns share the width between the margins equally. Upright with 4 columns that is
    // (11906 - 2268) / 4 = 2409 twips. \cellx takes the right edge of a cell and not its width, so
    // the edges lie at 2409, 4818, 7227 and 9636.
    const int cellWidth = (paperW - 2 * margin) / cols;
    QString rowDef = QStringLiteral("\\trowd\\trgaph70");
    for (int c = 0; c < cols; ++c)
        rowDef += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs"
                                 "\\cellx%1")
                      .arg(cellWidth * (c + 1));
    rowDef += u'\n';
    // An RTF table row carries its own definition, so rowDef is repeated before the captions and
    // before each record.
    QString line = rowDef;
    for (int c = 0; c < source.ColumnCount(); ++c) {
        const TExportColumn column = source.Column(c);
        line += QStringLiteral("\\pard\\intbl%1\\plain\\f0\\fs%2\\b ")
                    .arg(QLatin1String(RtfAlign(aligned ? column.Alignment : 0)))
                    .arg(fs) +
                RtfEscaped(column.Caption) + QStringLiteral("\\cell\n");
    }
    out.Write(line + QStringLiteral("\\row\n"));
    const QString fsText = QString::number(fs);
    for (int r = 0; r < rows; ++r) {
        line = rowDef;
        for (int c = 0; c < source.ColumnCount(); ++c) {
            line += QStringLiteral("\\pard\\intbl");
            line += QLatin1String(RtfAlign(aligned ? source.Alignment(r, c) : 0));
            line += QStringLiteral("\\plain\\f0\\fs");
            line += fsText;
            line += u' ';
            line += RtfEscaped(source.Text(r, c));
            line += QStringLiteral("\\cell\n");
        }
        line += QStringLiteral("\\row\n");
        out.Write(line);
        if (!ReportProgress(settings, r + 1, rows))
            return CancelledResult();
    }
    out.Write(QStringLiteral("\\pard\\par\n}\n"));
    if (!out.Commit())
        return Failed(out.ErrorString());
    return Succeeded();
}

/** A file written under a temporary name beside its target and renamed when complete. */
class PendingFile
{
public:
    explicit PendingFile(const QString &target) : m_target(target)
    {
        const QFileInfo info(target);
        // The temporary file lies in the target's folder so that the rename stays on one file
        // system.
        m_temp.setFileTemplate(info.absolutePath() + QStringLiteral("/.export-XXXXXX"));
        // Opening creates the file and fixes its name. It is closed again at once because
        // QPdfWriter and libxlsxwriter open the path themselves. An empty m_path marks the failure
        // that Valid reports.
        if (m_temp.open()) {
            m_path = m_temp.fileName();
            m_temp.close();
        }
    }
    bool Valid() const { return !m_path.isEmpty(); }
    QString Path() const { return m_path; }
    bool Commit(QString &error)
    {
        // QFile::rename does not replace an existing file, so the old target has to go first. The
        // writer must have finished and closed its file before this point.
        QFile::remove(m_target);
        if (!QFile::rename(m_path, m_target)) {
            error = CannotWrite(m_target);
            return false;
        }
        // The content now lives under the target name, so the destructor has nothing left to
        // delete. On the other ways out, failed or cancelled, auto-removal stays on and takes the
        // temporary file away.
        m_temp.setAutoRemove(false);
        return true;
    }

private:
    QString m_target;
    QString m_path;
    QTemporaryFile m_temp;
};

/**
 * Draws single-line texts quickly: glyphs are looked up in the font directly and drawn as one
 * run. Texts with a character the font lacks, or of scripts that need shaping, take the
 * painter's full text layout instead.
 */
class PdfTextRun
{
public:
    explicit PdfTextRun(const QFont &font) : m_raw(QRawFont::fromFont(font)), m_metrics(font) {}

    /** The width of a text (shaped when it cannot take the fast path). */
    qreal Width(const QString &text)
    {
        if (Prepare(text))
            return m_width;
        return m_metrics.horizontalAdvance(text);
    }

    /** Draws a text with its baseline at the point. */
    void Draw(QPainter &painter, const QPointF &baseline, const QString &text)
    {
        if (!Prepare(text)) {
            painter.drawText(baseline, text);
            return;
        }
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        painter.drawGlyphRun(baseline, run);
    }

    /**
     * Breaks a one-line text into lines of at most the width: at blanks, inside a word only
     * when the word alone is wider. False when the text cannot take the fast path.
     */
    bool Wrap(const QString &text, qreal width, QStringList &lines)
    {
        lines.clear();
        if (!Prepare(text))
            return false;
        const QList<QPointF> positions = m_positions;
        auto advanceOf = [&](qsizetype i) {
            return (i + 1 < positions.size() ? positions[i + 1].x() : m_width) - positions[i].x();
        };
        qsizetype lineStart = 0;
        qsizetype lastBlank = -1;
        qreal lineWidth = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qreal a = advanceOf(i);
            if (text[i] == u' ')
                lastBlank = i;
            // The test i > lineStart keeps at least one character on a line, so a width smaller
            // than a single character cannot stall the loop.
            if (lineWidth + a > width && i > lineStart) {
                qsizetype cut = i;
                // With characters 10 wide and a width of 50, "aaa bbb" overflows at its second
                // "b"; the last blank moves the cut back to 4, giving "aaa " and "bbb". Without a
                // blank on the line the cut stays at the character that no longer fits.
                if (lastBlank > lineStart)
                    cut = lastBlank + 1;
                lines << text.mid(lineStart, cut - lineStart);
                lineStart = cut;
                lastBlank = -1;
                lineWidth = 0;
                // The characters between the cut and i already belong to the new line, so their
                // widths are counted again for it.
                for (qsizetype k = lineStart; k < i; ++k)
                    lineWidth += advanceOf(k);
            }
            lineWidth += a;
        }
        lines << text.mid(lineStart);
        return true;
    }

private:
    bool Prepare(const QString &text)
    {
        // The glyphs, positions and width belong to m_prepared as long as m_preparedOk is set, and
        // just one text is remembered. Width followed by Draw of the same text, as WritePdf does
        // for wrapped lines, looks the glyphs up once.
        if (text == m_prepared && m_preparedOk)
            return true;
        m_prepared = text;
        m_preparedOk = false;
        if (!m_raw.isValid())
            return false;
        // Everything from U+0590 up leaves the fast path, which includes the euro sign at U+20AC
        // and not only scripts that need shaping. What remains is laid out from left to right, one
        // glyph after the other.
        for (const QChar c : text)
            if (c.unicode() >= 0x0590 || c.unicode() < 0x20) // complex scripts and controls
                return false;
        m_glyphs = m_raw.glyphIndexesForString(text);
        // Glyphs and QChars must match one to one, because Wrap uses an index into the text to
        // look up an advance.
        if (m_glyphs.size() != text.size())
            return false;
        for (const quint32 g : m_glyphs)
            if (g == 0) // not in the font: let the layout find a fallback font
                return false;
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(m_glyphs);
        m_positions.resize(advances.size());
        qreal x = 0;
        for (qsizetype i = 0; i < advances.size(); ++i) {
            m_positions[i] = QPointF(x, 0);
            x += advances[i].x();
        }
        m_width = x;
        m_preparedOk = true;
        return true;
    }

    QRawFont m_raw;
    QFontMetricsF m_metrics;
    QString m_prepared;
    bool m_preparedOk = false;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    qreal m_width = 0;
};

TExportResult WritePdf(const TExportSource &source, const TExportSettings &settings)
{
    PendingFile pending(settings.FileName);
    if (!pending.Valid())
        return Failed(CannotWrite(settings.FileName));
    const int cols = source.ColumnCount();
    const int rows = source.RowCount();
    {
        constexpr int Dpi = 300;
        // Writer and painter live in this inner block so that both are gone before Commit renames
        // the file. The painter is declared after the writer and is therefore destroyed first.
        QPdfWriter writer(pending.Path());
        writer.setResolution(Dpi);
        writer.setTitle(settings.Title);
        writer.setCreator(settings.HeaderText);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4),
                        settings.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            return Failed(CannotWrite(settings.FileName));
        // Sizes in device pixels, so that measuring and drawing agree without a screen.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::clamp(settings.FontSize, 6, 99) * Dpi / 72);
        QFont bold = font;
        bold.setBold(true);
        const QFontMetrics fm(font);
        const QFontMetrics bm(bold);
        PdfTextRun plain(font);
        PdfTextRun strong(bold);
        const QRect page = painter.viewport();
        const int lineHeight = std::max(fm.height(), bm.height());
        const int pad = std::max(fm.averageCharWidth() / 2, 2);

        // Column widths after the widest text (at most 60 average characters), shrunk to the
        // page when they do not fit.
        const qreal widest = 60.0 * fm.averageCharWidth();
        std::vector<int> widths(cols);
        long long total = 0;
        for (int c = 0; c < cols; ++c) {
            qreal w = fm.averageCharWidth();
            for (const QString &l : PhysicalLines(source.Column(c).Caption))
                w = std::max(w, strong.Width(l));
            for (int r = 0; r < rows && w < widest; ++r)
                for (const QString &l : PhysicalLines(source.Text(r, c)))
                    w = std::max(w, plain.Width(l));
            widths[c] = int(std::ceil(std::min(w, widest))) + 2 * pad + 1;
            total += widths[c];
        }
        // Columns shrink in proportion: widths of 3000 and 1500 on a page of 3000 become 2000 and
        // 1000. The product is formed in long long because int could overflow, and rounding down
        // keeps the sum within the page. total exceeds the page width here, so the division is not
        // by 0.
        if (total > page.width())
            for (int c = 0; c < cols; ++c)
                widths[c] = int(widths[c] * (long long)page.width() / total);

        const int top = page.top() + 2 * lineHeight;
        const int bottomLimit = page.bottom() - 2 * lineHeight;
        int pageNo = 0;
        int y = 0;
        constexpr int WrapFlags = Qt::TextWrapAnywhere | Qt::TextWordWrap;
        std::vector<QString> texts(cols);
        std::vector<qreal> advance(cols);
        std::vector<std::uint8_t> aligns(cols);
        std::vector<QStringList> wrapped(cols);
        // One row: texts that fit on one line take the fast path, the others are wrapped.
        auto drawRow = [&](const QFontMetrics &m, PdfTextRun &run) {
            // Heights are settled for all cells before anything is drawn, so that a row refused
            // for lack of room leaves no trace on the page.
            int height = lineHeight;
            for (int c = 0; c < cols; ++c) {
                // A strongly shrunk column can be narrower than its padding, which makes w 0 or
                // negative; the rectangle used for measuring below is therefore at least 1 wide.
                const int w = widths[c] - 2 * pad;
                const bool oneLine = !texts[c].contains(u'\n') && !texts[c].contains(u'\r');
                // -1 marks a text with line breaks, which neither fast path may take. Together
                // with wrapped this selects one of three ways of drawing below: a single line, the
                // wrapped lines, or the painter's own layout when wrapped stays empty.
                advance[c] = oneLine ? run.Width(texts[c]) : -1;
                wrapped[c].clear();
                if (advance[c] >= 0 && advance[c] > w && run.Wrap(texts[c], w, wrapped[c]))
                    height = std::max(height, int(wrapped[c].size()) * m.height());
                else if (advance[c] < 0 || advance[c] > w)
                    height = std::max(height, m.boundingRect(QRect(0, 0, std::max(w, 1), 1 << 20),
                                                             WrapFlags, texts[c])
                                                  .height());
            }
            // The second test admits the first row under a one-line heading whatever its height; a
            // row taller than the page would otherwise be refused on each new page. On -1 y is
            // unchanged.
            if (y + height > bottomLimit && y > top + lineHeight)
                return -1; // no room left on this page
            int x = page.left();
            for (int c = 0; c < cols; ++c) {
                const QRect box(x + pad, y, widths[c] - 2 * pad, height);
                if (advance[c] >= 0 && advance[c] <= box.width()) {
                    qreal tx = box.left();
                    // QRect::right() is left + width - 1, so 1 is added to reach the true edge: a
                    // box at 100 with width 50 has right() 149, and a text 30 wide starts at 120.
                    if (aligns[c] == 1)
                        tx = box.right() + 1 - advance[c];
                    else if (aligns[c] == 2)
                        tx = box.left() + (box.width() - advance[c]) / 2;
                    run.Draw(painter, QPointF(tx, y + m.ascent()), texts[c]);
                } else if (!wrapped[c].isEmpty()) {
                    int ly = y + m.ascent();
                    for (const QString &line : wrapped[c]) {
                        const qreal lw = run.Width(line);
                        qreal tx = box.left();
                        if (aligns[c] == 1)
                            tx = box.right() + 1 - lw;
                        else if (aligns[c] == 2)
                            tx = box.left() + (box.width() - lw) / 2;
                        run.Draw(painter, QPointF(tx, ly), line);
                        ly += m.height();
                    }
                } else if (!texts[c].isEmpty()) {
                    const int h = aligns[c] == 1   ? Qt::AlignRight
                                  : aligns[c] == 2 ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
                    painter.drawText(box, h | Qt::AlignTop | WrapFlags, texts[c]);
                }
                x += widths[c];
            }
            y += height;
            return height;
        };
        auto startPage = [&]() {
            // The writer starts with its first page open, so newPage is needed only from the
            // second page on; calling it at once would leave an empty page in front.
            if (pageNo > 0)
                writer.newPage();
            ++pageNo;
            painter.setFont(bold);
            strong.Draw(painter, QPointF(page.left(), page.top() + bm.ascent()),
                        settings.HeaderText);
            painter.setFont(font);
            plain.Draw(painter, QPointF(page.left(), page.bottom() - lineHeight + fm.ascent()),
                       settings.FileName);
            y = top;
            // The captions are drawn like any row, through the shared texts and aligns. The
            // painter gets the bold font too, because captions that the fast path cannot take are
            // drawn with the painter's current font.
            painter.setFont(bold);
            for (int c = 0; c < cols; ++c) {
                const TExportColumn column = source.Column(c);
                texts[c] = column.Caption;
                aligns[c] = source.HasAlignments() ? column.Alignment : 0;
            }
            y = top;
            const int saved = pageNo;
            Q_UNUSED(saved);
            drawRow(bm, strong);
            painter.drawLine(page.left(), y, page.right(), y);
            painter.setFont(font);
        };
        startPage();
        for (int r = 0; r < rows; ++r) {
            auto fill = [&]() {
                for (int c = 0; c < cols; ++c) {
                    texts[c] = source.Text(r, c);
                    aligns[c] = source.HasAlignments() ? source.Alignment(r, c) : 0;
                }
            };
            fill();
            if (drawRow(fm, plain) < 0) {
                startPage();
                // startPage has put the captions into texts and aligns; without this second fill
                // they would be drawn again in place of the refused row.
                fill();
                drawRow(fm, plain);
            }
            if (!ReportProgress(settings, r + 1, rows)) {
                painter.end();
                return CancelledResult();
            }
        }
        // Ending the painter finishes the PDF. A failure here must stop the rename below, or the
        // target would receive an incomplete document.
        if (!painter.end())
            return Failed(CannotWrite(settings.FileName));
    }
    QString error;
    if (!pending.Commit(error))
        return Failed(error);
    return Succeeded();
}

/** A sheet name: at most 31 characters, none of []:*?/\ (Excel's rules). */
QString SheetName(const QString &title)
{
    QString name = title;
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    // Cutting comes before trimming, so a blank left at the 31st place goes as well. A title that
    // is empty or only blanks falls back to "Tabelle1".
    name = name.left(31).trimmed();
    if (name.startsWith(u'\''))
        name[0] = u'_';
    return name.isEmpty() ? QStringLiteral("Tabelle1") : name;
}

/** Header and footer text: "&" doubled (it starts a code there), at most 255 bytes. */
QByteArray HeaderFooter(const QString &text)
{
    QString t = text;
    t.replace(u'&', QStringLiteral("&&"));
    // "&C" centres the text that follows it. The limit is checked on the UTF-8 bytes, where "ä"
    // takes two and "€" three, and the shortening works on t alone so that the prefix stays.
    QByteArray bytes = QStringLiteral("&C").toUtf8() + t.toUtf8();
    while (bytes.size() > 255) {
        t.chop(1);
        bytes = QStringLiteral("&C").toUtf8() + t.toUtf8();
    }
    return bytes;
}

/** The most characters one worksheet cell holds. */
constexpr qsizetype CellTextMax = 32767;

TExportResult WriteXlsx(const TExportSource &source, const TExportSettings &settings)
{
    PendingFile pending(settings.FileName);
    if (!pending.Valid())
        return Failed(CannotWrite(settings.FileName));
    const QByteArray path = QFile::encodeName(pending.Path());
    lxw_workbook_options options = {};
    // In this mode libxlsxwriter writes a row out when a later one is started, so a cell in an
    // earlier row can no longer be set. The captions therefore go first and the records follow in
    // rising order.
    options.constant_memory = LXW_TRUE; // rows are written in order; keeps memory flat
    lxw_workbook *workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook)
        return Failed(CannotWrite(settings.FileName));
    const QByteArray sheetName = SheetName(settings.Title).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.constData());
    if (settings.Landscape)
        worksheet_set_landscape(sheet);
    const QByteArray header = HeaderFooter(settings.HeaderText);
    const QByteArray footer = HeaderFooter(settings.FileName);
    worksheet_set_header(sheet, header.constData());
    worksheet_set_footer(sheet, footer.constData());

    // One format per number format and alignment, made on first use.
    std::map<std::pair<int, int>, lxw_format *> formats;
    auto formatOf = [&](int numberKind, std::uint8_t alignment) {
        const auto key = std::make_pair(numberKind, int(alignment));
        auto it = formats.find(key);
        if (it != formats.end())
            return it->second;
        // The workbook owns its formats and frees them in workbook_close; the map only keeps the
        // same format from being created again for each cell.
        lxw_format *format = workbook_add_format(workbook);
        format_set_align(format, alignment == 1   ? LXW_ALIGN_RIGHT
                                 : alignment == 2 ? LXW_ALIGN_CENTER
                                                  : LXW_ALIGN_LEFT);
        switch (numberKind) {
        case ckInteger:
        case ckBigint:
            format_set_num_format(format, "0");
            break;
        case ckFloat:
            format_set_num_format(format, "#,##0.00");
            break;
        case ckCurrency:
            format_set_num_format(format, "#,##0.00 \"\xE2\x82\xAC\"");
            break;
        case ckDate:
            format_set_num_format(format, "dd.mm.yyyy");
            break;
        case ckTime:
            format_set_num_format(format, "hh:mm:ss");
            break;
        case ckDateTime:
            format_set_num_format(format, "dd.mm.yyyy hh:mm:ss");
            break;
        default:
            format_set_num_format(format, "@");
            break;
        }
        if (numberKind == ckText)
            format_set_text_wrap(format);
        formats.emplace(key, format);
        return format;
    };

    const int cols = source.ColumnCount();
    const int rows = source.RowCount();
    const bool aligned = source.HasAlignments();
    lxw_error error = LXW_NO_ERROR;
    // Every text goes in as a string cell: a text starting with "=" stays a text.
    auto writeText = [&](int row, int col, const QString &text, lxw_format *format) {
        QString t = text;
        if (t.size() > CellTextMax)
            t.truncate(CellTextMax); // the most one cell can hold
        const QByteArray bytes = t.toUtf8();
        // An empty text still becomes a blank cell, so that it carries its format.
        lxw_error e = bytes.isEmpty()
                          ? worksheet_write_blank(sheet, row, col, format)
                          : worksheet_write_string(sheet, row, col, bytes.constData(), format);
        // The first error is kept, since later ones would only hide the cause, and the row loop
        // ends on it. A table too long for a worksheet fails this way: a sheet has 1,048,576 rows
        // and the captions take one, so 1,048,575 records fit.
        if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
            error = e;
    };
    for (int c = 0; c < cols; ++c) {
        const TExportColumn column = source.Column(c);
        writeText(0, c, column.Caption, formatOf(ckText, aligned ? column.Alignment : 0));
    }
    for (int r = 0; r < rows && error == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QString text = source.Text(r, c);
            const std::uint8_t kind = source.Kind(r, c);
            const std::uint8_t alignment = aligned ? source.Alignment(r, c) : 0;
            double value = 0;
            bool numeric = false;
            // The kind decides how a text is read, but its number format is used only when the
            // reading succeeds. A text that does not parse, such as "n/a" in a currency column, is
            // written as a text cell so that it is not dropped.
            int numberKind = ckText;
            switch (kind) {
            case ckInteger:
            case ckBigint:
            case ckFloat:
            case ckCurrency:
                numeric = ExportNumberValue(text, value);
                numberKind = kind;
                break;
            case ckDate:
            case ckTime:
            case ckDateTime:
                numeric = ExportDateTimeValue(text, kind, value);
                numberKind = kind;
                break;
            default:
                break;
            }
            if (numeric) {
                const lxw_error e =
                    worksheet_write_number(sheet, r + 1, c, value, formatOf(numberKind, alignment));
                if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
                    error = e;
            } else {
                writeText(r + 1, c, text, formatOf(ckText, alignment));
            }
        }
        if (!ReportProgress(settings, r + 1, rows)) {
            // workbook_close also frees the workbook, so it is needed even though the file is
            // thrown away; pending deletes that file afterwards.
            workbook_close(workbook);
            return CancelledResult();
        }
    }
    // Closing writes the finished workbook to the temporary file and can fail by itself, for
    // example on a full disk. It is called after a cell error as well, because it frees the
    // workbook; the earlier error then takes precedence over the one from closing.
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return Failed(QString::fromUtf8(lxw_strerror(error)));
    QString failure;
    if (!pending.Commit(failure))
        return Failed(failure);
    return Succeeded();
}

} // namespace

TExportResult ExportData(TExportFormat format, const TExportSource &source,
                         const TExportSettings &settings)
{
    if (settings.FileName.isEmpty())
        return Failed(TranslateText(QStringLiteral("Ausgabedatei nicht angegeben")));
    switch (format) {
    case TExportFormat::Excel:
        return WriteXlsx(source, settings);
    case TExportFormat::Word:
    case TExportFormat::Rtf:
        return WriteRtf(source, settings);
    case TExportFormat::Pdf:
        return WritePdf(source, settings);
    case TExportFormat::Html:
        return WriteHtml(source, settings);
    case TExportFormat::Xml:
        return WriteXml(source, settings);
    case TExportFormat::Text:
        return WriteText(source, settings);
    case TExportFormat::Csv:
        return WriteCsv(source, settings);
    }
    // Reached by a format value outside the enumerators above, which ends as an error result with
    // a message.
    return Failed(TranslateText(QStringLiteral("Ausgabeformat nicht ausgewählt")));
}
