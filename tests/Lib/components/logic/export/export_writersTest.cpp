/*
 * Exports one small grid in several formats and reads the files back to check their content. The
 * fixture fills the grid and owns a temporary folder; Export writes into it, and the helpers
 * unpack zip entries, parse the spreadsheet XML or run PDF tools on the result. Most helpers
 * answer a failure with an empty value, so the tests assert that their input is not empty before
 * comparing details. The last fixture test checks that failed and cancelled exports leave nothing
 * behind.
 */
#include "export_writers.h"

#include "TestSupport.h"
#include "c1030c.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Holds a line break and characters both inside and outside Latin-1, so a writer limited to one
// 8-bit character set would lose some of them.
const QString Polish = QStringLiteral("Zeile 1\nZeile 2 \u0141\u00f3d\u017a \u6771\u4eac");
// The semicolon and the double quotes are ordinary text here but have a meaning of their own in
// delimited or markup files.
const QString Quoted = QStringLiteral("M\u00fcller; \"Der Gro\u00dfe\"");

/** Three columns (number right, date centred, text left) and three data rows. */
void FillGrid(THStringGrid &grid)
{
    grid.SetColCount(3);
    // One caption row and three data rows; data row r therefore stands in grid row r + 1.
    grid.SetRowCount(4);
    grid.SetFixedCols(0);
    const struct
    {
        const char *caption;
        std::uint8_t kind;
        std::uint8_t alignment;
    } columns[] = {{"Nummer", ckInteger, 1}, {"Datum", ckDate, 2}, {"Text", ckText, 0}};
    const QStringList rows[] = {
        {QStringLiteral("7"), QStringLiteral("01.02.2025"), Quoted},
        {QStringLiteral("1234"), QStringLiteral("31.12.2025"), Polish},
        {QStringLiteral("-5"), QStringLiteral("15.06.2024"), QStringLiteral("=1+2")},
    };
    for (int c = 0; c < 3; ++c) {
        THColumnInfo *h = grid.GetCell(c, 0);
        h->Text = QString::fromUtf8(columns[c].caption);
        h->Kind = columns[c].kind;
        h->Alignment = columns[c].alignment;
        for (int r = 0; r < 3; ++r) {
            THColumnInfo *cell = grid.GetCell(c, r + 1);
            cell->Text = rows[r][c];
            cell->Kind = columns[c].kind;
            cell->Alignment = columns[c].alignment;
        }
    }
}

class ExportWriters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(m_dir.isValid());
        FillGrid(m_grid);
    }

    TExportResult Export(TExportFormat format, const QString &name, bool landscape = false)
    {
        TExportSettings settings;
        settings.FileName = m_dir.filePath(name);
        // The bar and the brackets belong to the text; the PDF and HTML tests expect them
        // unchanged in the output.
        settings.HeaderText = QStringLiteral("DRO|VANA Testbereich [09999]");
        settings.Title = QStringLiteral("Testbereich [09999]");
        settings.Landscape = landscape;
        settings.FontSize = 10;
        // The export source is a temporary that lives until the full expression ends, which covers
        // the whole ExportData call.
        return ExportData(format, TStringGridExportSource(m_grid), settings);
    }

    QByteArray Read(const QString &name)
    {
        QFile f(m_dir.filePath(name));
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }

    QTemporaryDir m_dir;
    THStringGrid m_grid;
};

/** One entry of a zip file (libzip). */
QByteArray ZipEntry(const QString &zipFile, const char *entry)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &error);
    // An archive that cannot be opened and an entry that is not there both give an empty array.
    if (!archive)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(archive, entry, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(archive, entry, 0)) {
            // The buffer gets the unpacked size first and is then cut to the bytes really read; a
            // read error, reported as a negative count, leaves it empty.
            out.resize(qsizetype(st.size));
            const zip_int64_t n = zip_fread(f, out.data(), st.size);
            out.resize(n < 0 ? 0 : qsizetype(n));
            zip_fclose(f);
        }
    }
    zip_close(archive);
    return out;
}

// What the tests need of one worksheet cell. Style is an index into the list that ReadStyles
// returns.
struct SheetCell
{
    QString Type; // attribute t
    int Style = 0;
    QString Value; // <v> or the inline text
    bool Formula = false;
};

// Collects the cells of a worksheet by their reference, such as "B2". The reader delivers elements
// in document order, so ref still names the enclosing cell when its value, inline text or formula
// follows.
QMap<QString, SheetCell> ReadSheet(const QByteArray &xml)
{
    QMap<QString, SheetCell> cells;
    QXmlStreamReader r(xml);
    QString ref;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"c") {
            ref = r.attributes().value(QStringLiteral("r")).toString();
            cells[ref].Type = r.attributes().value(QStringLiteral("t")).toString();
            // Without the attribute the conversion yields 0, which is also the default style index
            // of the format.
            cells[ref].Style = r.attributes().value(QStringLiteral("s")).toInt();
        } else if (r.name() == u"v" || r.name() == u"t") {
            cells[ref].Value = r.readElementText();
        } else if (r.name() == u"f") {
            cells[ref].Formula = true;
        }
    }
    return cells;
}

struct CellStyle
{
    QString Horizontal;
    QString NumberFormat;
};

/** The cell formats of styles.xml, in order, with their number format codes. */
std::vector<CellStyle> ReadStyles(const QByteArray &xml)
{
    // Formats 0 and 1 are built in and need no numFmt element, so they are entered beforehand.
    // Custom formats stand ahead of cellXfs in the file and are known by the time an xf refers to
    // them. An id not in the map gives an empty code.
    QMap<int, QString> codes{{0, QStringLiteral("General")}, {1, QStringLiteral("0")}};
    std::vector<CellStyle> styles;
    QXmlStreamReader r(xml);
    // The xf elements of cellStyleXfs must not be counted, because a cell's style index refers to
    // cellXfs alone. An alignment element is a child of its xf and therefore belongs to the style
    // added last.
    bool inXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"numFmt")
            codes[r.attributes().value(QStringLiteral("numFmtId")).toInt()] =
                r.attributes().value(QStringLiteral("formatCode")).toString();
        else if (r.isStartElement() && r.name() == u"cellXfs")
            inXfs = true;
        else if (r.isEndElement() && r.name() == u"cellXfs")
            inXfs = false;
        else if (inXfs && r.isStartElement() && r.name() == u"xf")
            styles.push_back(
                {QString(), codes.value(r.attributes().value(QStringLiteral("numFmtId")).toInt())});
        else if (inXfs && r.isStartElement() && r.name() == u"alignment" && !styles.empty())
            styles.back().Horizontal =
                r.attributes().value(QStringLiteral("horizontal")).toString();
    }
    return styles;
}

// Returns what a program prints to standard output. It returns an empty string if the program
// cannot be started, takes longer than 30 seconds or ends with an exit code other than 0.
QString RunTool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(ExportWriters, CsvAndTextAreByteExact)
{
    const struct
    {
        TExportFormat format;
        const char *file;
        const char *fixture;
    } cases[] = {
        {TExportFormat::Csv, "daten.csv", "export/grid3x3.csv"},
        {TExportFormat::Text, "daten.txt", "export/grid3x3.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const TExportResult result = Export(c.format, QString::fromUtf8(c.file));
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
        const QByteArray expected = TestSupport::ReadData(QString::fromUtf8(c.fixture));
        // Without this check an empty fixture would match an empty export. Comparing raw bytes
        // also covers line ends and encoding.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(Read(QString::fromUtf8(c.file)), expected);
    }
}

TEST_F(ExportWriters, XlsxCellsAreTypedAlignedAndNeverFormulas)
{
    const TExportResult result = Export(TExportFormat::Excel, QStringLiteral("daten.xlsx"));
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    const QString file = m_dir.filePath(QStringLiteral("daten.xlsx"));
    const QMap<QString, SheetCell> cells = ReadSheet(ZipEntry(file, "xl/worksheets/sheet1.xml"));
    const std::vector<CellStyle> styles = ReadStyles(ZipEntry(file, "xl/styles.xml"));
    ASSERT_FALSE(cells.isEmpty());
    ASSERT_FALSE(styles.empty());
    // Looks up a cell's format through its style index; at() throws if the index lies outside the
    // list. The index operator adds a default cell for an unknown reference, so an absent cell
    // shows up as an empty value below.
    auto style = [&](const QString &ref) { return styles.at(cells[ref].Style); };

    // Captions are texts.
    EXPECT_EQ(cells[QStringLiteral("A1")].Type, QStringLiteral("inlineStr"));
    EXPECT_EQ(cells[QStringLiteral("A1")].Value, QStringLiteral("Nummer"));
    // Numbers: numeric cells with an integer format, right-aligned.
    EXPECT_TRUE(cells[QStringLiteral("A2")].Type.isEmpty()) << "a numeric cell has no type";
    EXPECT_EQ(cells[QStringLiteral("A2")].Value, QStringLiteral("7"));
    // Row 1 holds the captions, so the third data row is row 4. The minus sign must survive in the
    // numeric value.
    EXPECT_EQ(cells[QStringLiteral("A4")].Value, QStringLiteral("-5"));
    EXPECT_EQ(style(QStringLiteral("A2")).Horizontal, QStringLiteral("right"));
    EXPECT_EQ(style(QStringLiteral("A2")).NumberFormat, QStringLiteral("0"));
    // Dates: day numbers of the spreadsheet calendar (1.2.2025 is day 45689), centred.
    EXPECT_EQ(cells[QStringLiteral("B2")].Value, QStringLiteral("45689"));
    // 31.12.2025 is 333 days after 1.2.2025, and 45689 + 333 = 46022.
    EXPECT_EQ(cells[QStringLiteral("B3")].Value, QStringLiteral("46022"));
    EXPECT_EQ(style(QStringLiteral("B2")).NumberFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(style(QStringLiteral("B2")).Horizontal, QStringLiteral("center"));
    // Texts stay texts, whatever they hold.
    EXPECT_EQ(cells[QStringLiteral("C2")].Value, Quoted);
    EXPECT_EQ(cells[QStringLiteral("C3")].Value, Polish);
    // The leading equals sign must not turn this text into a formula: it is stored as an inline
    // string, and the loop below finds no formula element in the sheet.
    EXPECT_EQ(cells[QStringLiteral("C4")].Type, QStringLiteral("inlineStr"));
    EXPECT_EQ(cells[QStringLiteral("C4")].Value, QStringLiteral("=1+2"));
    for (const SheetCell &cell : cells)
        EXPECT_FALSE(cell.Formula);
}

TEST_F(ExportWriters, PdfHasHeaderFooterAndTheOrientation)
{
    const TExportResult result = Export(TExportFormat::Pdf, QStringLiteral("daten.pdf"), true);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    const QString file = m_dir.filePath(QStringLiteral("daten.pdf"));
    const QString info = RunTool(QStringLiteral("pdfinfo"), {file});
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) must be installed";
    // Captures width and height in points and demands that the page is recognised as A4. Both
    // orientations use the same expression: landscape is wider than high, portrait the reverse.
    const QRegularExpression size(
        QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts \\(A4\\)"));
    const QRegularExpressionMatch landscape = size.match(info);
    ASSERT_TRUE(landscape.hasMatch()) << info.toStdString();
    EXPECT_GT(landscape.captured(1).toDouble(), landscape.captured(2).toDouble());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // The final "-" sends the text to standard output, where RunTool collects it.
    const QString text = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("DRO|VANA Testbereich [09999]")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(file)) << "the file name is the footer:\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nummer"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Quoted));
    // Looks for one word of the two-line cell, since the cell's text need not stand in one piece
    // in the extracted layout.
    EXPECT_TRUE(text.contains(QStringLiteral("\u0141\u00f3d\u017a")));
    EXPECT_TRUE(text.contains(QStringLiteral("=1+2")));

    ASSERT_TRUE(Export(TExportFormat::Pdf, QStringLiteral("hoch.pdf"), false).Ok);
    const QRegularExpressionMatch portrait = size.match(
        RunTool(QStringLiteral("pdfinfo"), {m_dir.filePath(QStringLiteral("hoch.pdf"))}));
    ASSERT_TRUE(portrait.hasMatch());
    EXPECT_LT(portrait.captured(1).toDouble(), portrait.captured(2).toDouble());
}

TEST_F(ExportWriters, XmlHtmlAndRtfKeepEveryCharacter)
{
    ASSERT_TRUE(Export(TExportFormat::Xml, QStringLiteral("daten.xml")).Ok);
    // The loop also ends at the first XML error, so hasError must be checked afterwards to show
    // that the document is well-formed.
    QXmlStreamReader xml(Read(QStringLiteral("daten.xml")));
    QStringList values;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Value")
            values << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Three rows of three values, read row by row: value r * 3 + c belongs to row r and column c,
    // so indexes 2, 5 and 8 are the text column.
    ASSERT_EQ(values.size(), 9);
    EXPECT_EQ(values[2], Quoted);
    EXPECT_EQ(values[5], Polish);
    EXPECT_EQ(values[8], QStringLiteral("=1+2"));

    ASSERT_TRUE(Export(TExportFormat::Html, QStringLiteral("daten.html")).Ok);
    const QString html = QString::fromUtf8(Read(QStringLiteral("daten.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("<br>DRO|VANA Testbereich [09999]<br>")));
    // The quotes are written as entities, while the umlaut stays a plain UTF-8 character.
    EXPECT_TRUE(html.contains(QStringLiteral("M\u00fcller; &quot;Der Gro\u00dfe&quot;")));
    EXPECT_TRUE(html.contains(Polish));
    EXPECT_TRUE(html.contains(QStringLiteral("<td align=\"right\">1234</td>")));

    // "MS Word" writes the same RTF as "RTF", into a ".doc" file.
    ASSERT_TRUE(Export(TExportFormat::Word, QStringLiteral("daten.doc"), true).Ok);
    const QByteArray rtf = Read(QStringLiteral("daten.doc"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\landscape"));
    EXPECT_TRUE(rtf.contains("M\\u252?ller; \"Der Gro\\u223?e\""));
    EXPECT_TRUE(rtf.contains("Zeile 1\\line Zeile 2 \\u321?\\u243?d\\u378? \\u26481?\\u20140?"));
    // RTF counts font sizes in half points, so FontSize 10 appears as \fs20; \qr is the right
    // alignment of the number column.
    EXPECT_TRUE(rtf.contains("\\qr\\plain\\f0\\fs20 1234\\cell"));
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass the comparison.
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit";
}

TEST_F(ExportWriters, FailuresAndCancelsLeaveNoFile)
{
    TExportSettings settings;
    // The folder "fehlt" is never created, so the writers cannot open their file. They must report
    // an error text and not create the folder themselves.
    settings.FileName = m_dir.filePath(QStringLiteral("fehlt/daten.csv"));
    for (const TExportFormat format :
         {TExportFormat::Csv, TExportFormat::Excel, TExportFormat::Pdf, TExportFormat::Rtf}) {
        SCOPED_TRACE(int(format));
        const TExportResult result = ExportData(format, TStringGridExportSource(m_grid), settings);
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Error.isEmpty());
    }
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("fehlt"))).exists());

    settings.FileName = m_dir.filePath(QStringLiteral("abbruch.xlsx"));
    // Returning false from the progress callback asks for a cancel. This export goes to the
    // existing folder, so the file could have been written.
    settings.Progress = [](int, int) { return false; };
    const TExportResult cancelled =
        ExportData(TExportFormat::Excel, TStringGridExportSource(m_grid), settings);
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_FALSE(QFile::exists(settings.FileName));
    // The folder is new for this test, so a count of 0 covers both halves; including hidden files
    // also finds temporary files left behind under another name.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST(ExportColumnName, MakesIdentifiers)
{
    // A leading digit gets an underscore in front, and the space turns into one while the dot
    // stays.
    EXPECT_EQ(ExportColumnName(QStringLiteral("1. Fahrer")), QStringLiteral("_1._Fahrer"));
    // Every replaced character gives one underscore: ö and ß make two, the space and the opening
    // parenthesis two more, the closing one the last. An empty name stays empty and gets no
    // prefix.
    EXPECT_EQ(ExportColumnName(QStringLiteral("Größe (kg)")), QStringLiteral("Gr__e__kg_"));
    EXPECT_EQ(ExportColumnName(QString()), QString());
}
