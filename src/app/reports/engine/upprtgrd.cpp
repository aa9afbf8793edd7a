/*
 * Prints a table, taken from a string grid or from the shown columns of an item model, into a
 * tab-separated text file or onto laid-out A4 pages. SetGrid or SetDataGrid chooses the source and
 * has to come before Print, which wraps it in a Table so that both outputs read it the same way.
 * InDatei then decides between writeFile and printPaper. printPaper fixes the column edges once
 * and builds each page as a list of drawing steps, which goes into m_document or, with PdfDatei
 * set, straight to the PDF writer. Failures leave as TPrintGridError.
 */
#include "upprtgrd.h"

#include "c1030c.h"
#include "reporttext.h"
#include "tu_hcomplib_text.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

QFont gridFont()
{
    QFont font = ReportFont(10);
    // A QFont holds either a point or a pixel size, so this replaces any point size that came with
    // the font.
    font.setPixelSize(13);
    return font;
}

/**
 * The advances of the texts of one print in one font. A text of one line is measured from the
 * shaping its cell's layout takes again later, which the print's shaping scope keeps; any other
 * is measured once, the grid repeating most of its cell texts (dates, names, numbers). Bounded:
 * when full it starts anew.
 */
class Advances
{
public:
    Advances(const QFont &font, const QFontMetricsF &metrics) : m_font(font), m_metrics(metrics) {}
    double operator()(const QString &text)
    {
        if (const std::optional<qreal> shaped = ReportShapedAdvance(m_font, text))
            return *shaped;
        if (const auto it = m_widths.constFind(text); it != m_widths.constEnd())
            return *it;
        if (m_widths.size() >= 65536)
            m_widths.clear();
        const double width = m_metrics.horizontalAdvance(text);
        m_widths.insert(text, width);
        return width;
    }
    /** A character's own advance (Latin-1 ones kept). */
    double character(QChar c)
    {
        if (c.unicode() >= m_characters.size())
            return m_metrics.horizontalAdvance(c);
        // A negative entry means not measured yet; 0 cannot serve as that mark, because a
        // character may really have no advance.
        double &kept = m_characters[c.unicode()];
        if (kept < 0)
            kept = m_metrics.horizontalAdvance(c);
        return kept;
    }
    /** The text's advance, not kept here. */
    double measure(const QString &text) const
    {
        // Used for the trial pieces in fitted, which rarely come back; leaving them out keeps
        // m_widths for whole cell texts.
        if (const std::optional<qreal> shaped = ReportShapedAdvance(m_font, text))
            return *shaped;
        return m_metrics.horizontalAdvance(text);
    }

private:
    // Font and metrics are held by reference and must outlive this object; printPaper declares the
    // metrics before it for that reason.
    const QFont &m_font;
    const QFontMetricsF &m_metrics;
    QHash<QString, double> m_widths;
    std::array<double, 256> m_characters = filled(-1.0);
    static std::array<double, 256> filled(double value)
    {
        std::array<double, 256> values;
        values.fill(value);
        return values;
    }
};

/** The longest part of text that fits width: its start, or its end for right alignment. */
QString fitted(const QString &text, double width, Advances &advances, bool keepEnd)
{
    // This check also deals with the empty text, so below here the text has at least one character
    // and is known to be too wide.
    if (advances(text) <= width)
        return text;
    // The longest length that fits lies between one that fits (lo) and one that does not (hi).
    // The characters' own advances (the shaping's kerning aside) give a first guess, which is
    // measured with its neighbour: mostly that settles it; else the halving goes on between.
    const qsizetype n = text.size();
    const auto part = [&](qsizetype length) {
        return keepEnd ? text.right(length) : text.left(length);
    };
    const auto fits = [&](qsizetype length) { return advances.measure(part(length)) <= width; };
    // With a width of 50 and characters of 12 each, the sums run 12, 24, 36, 48, 60, so the guess
    // is 4. If 4 fits and 5 does not, lo and hi are neighbours and the halving has nothing left to
    // do.
    qsizetype guess = 0;
    double sum = 0;
    // Stops one short of the full length, which is already known not to fit.
    for (qsizetype i = 0; i < n - 1; ++i) {
        // Adds from the side that will be kept: from the last character backwards when the end is
        // to stay.
        sum += advances.character(keepEnd ? text.at(n - 1 - i) : text.at(i));
        if (sum > width)
            break;
        guess = i + 1;
    }
    // Length 0 counts as fitting without a measurement, which holds because the callers clamp the
    // width to 0 or more. From here on, lo is a length that fits and hi one that does not.
    qsizetype lo = 0, hi = n;
    if (guess > 0) {
        if (fits(guess)) {
            lo = guess;
            if (guess + 1 < hi && !fits(guess + 1))
                hi = guess + 1;
        } else {
            hi = guess;
            if (guess - 1 > lo && fits(guess - 1))
                lo = guess - 1;
        }
    }
    while (hi - lo > 1) {
        // As hi is at least lo + 2 here, mid lies strictly between them (3 and 6 give 5), so each
        // round narrows the gap and the loop ends.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    // When not even one character fits this is the empty string, for which printRow adds no text.
    return part(lo);
}

// Turns the alignment codes of Table into Qt flags; an unknown code falls back to left, and the
// text is centred vertically in each case.
int alignmentFlags(std::uint8_t alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

/**
 * The table the printer reads, row 0 the captions: a string grid, or the shown columns of a data
 * grid's model, whose rows are read one by one as the pages are made (nothing is copied).
 */
class TPrintGrid::Table
{
public:
    explicit Table(const THStringGrid &grid) : m_grid(&grid) {}
    Table(const QAbstractItemModel &model, const std::vector<int> &columns,
          const std::vector<int> &screenWidths, const QFont &screenFont)
        : m_model(&model), m_columns(&columns), m_screenWidths(&screenWidths),
          m_screenFont(screenFont)
    {
    }

    // A model without shown columns still counts as one column, so the edges and the column loops
    // have something to work on; Text, Alignment and ColWidth answer for that column with blank,
    // left and a default width.
    int Cols() const { return m_grid ? m_grid->ColCount() : std::max(int(m_columns->size()), 1); }
    /** The rows with the captions' row. */
    int Rows() const { return m_grid ? m_grid->RowCount() : m_model->rowCount() + 1; }
    QString Text(int c, int r) const
    {
        if (m_grid)
            return m_grid->Cells(c, r);
        if (c >= int(m_columns->size()))
            return QString();
        const int field = (*m_columns)[std::size_t(c)];
        // Row 0 comes from the model's header, so table row r is model row r - 1 in the lines
        // below.
        if (r == 0)
            return m_model->headerData(field, Qt::Horizontal).toString();
        return m_model->data(m_model->index(r - 1, field), Qt::DisplayRole).toString();
    }
    /** The look of a cell of its own (a picture, a line, a text colour); null: a plain cell. */
    const THColumnInfo *Look(int c, int r) const
    {
        return m_grid ? m_grid->FindStyledCell(c, r) : nullptr;
    }
    /** 0 left, 1 right, 2 centred. */
    std::uint8_t Alignment(int c, int r) const
    {
        if (m_grid) {
            const THColumnInfo *cell = m_grid->FindStyledCell(c, r);
            return cell ? cell->Alignment : 0;
        }
        if (r == 0 || c >= int(m_columns->size()))
            return 0;
        const QModelIndex index = m_model->index(r - 1, (*m_columns)[std::size_t(c)]);
        const auto alignment = Qt::Alignment(m_model->data(index, Qt::TextAlignmentRole).toInt());
        // A model that gives no alignment yields 0 and thus left; right is tested before centred.
        return alignment & Qt::AlignRight ? 1 : alignment & Qt::AlignHCenter ? 2 : 0;
    }
    int ColWidth(int c) const
    {
        if (m_grid)
            return m_grid->ColWidths(c);
        // Width in screen pixels, which printPaper converts to paper; a column beyond the end of
        // the width list gets 64.
        return c < int(m_screenWidths->size()) ? (*m_screenWidths)[std::size_t(c)] : 64;
    }
    int DefaultRowHeight() const
    {
        return m_grid ? m_grid->DefaultRowHeight : THStringGrid::StandardRowHeight;
    }
    // The screen font, needed only to relate the screen widths to the paper font.
    QFont Font() const { return m_grid ? m_grid->Font() : m_screenFont; }

private:
    // The constructors set either m_grid or m_model with its two lists, and the methods tell the
    // source by testing m_grid. All of these are borrowed and must live as long as the table;
    // Print passes its own members.
    const THStringGrid *m_grid = nullptr;
    const QAbstractItemModel *m_model = nullptr;
    const std::vector<int> *m_columns = nullptr;
    const std::vector<int> *m_screenWidths = nullptr;
    QFont m_screenFont;
};

// The page text keeps its %d until startPage puts the page number in.
TPrintGrid::TPrintGrid()
    : Seitentext(TranslateText(QStringLiteral("Seite : %d"))), Zeilenschrift(gridFont()),
      Titelschrift(gridFont()), Spaltenschrift(gridFont())
{
}

TPrintGrid::~TPrintGrid() = default;

void TPrintGrid::SetGrid(THStringGrid *grid)
{
    m_grid = grid;
    // Print asks for the model first, so a model left set here would win over the new grid.
    m_model = nullptr;
}

void TPrintGrid::SetDataGrid(QAbstractItemModel *model, const std::vector<int> &columns,
                             const std::vector<int> &screenWidths, const QFont &screenFont)
{
    // Only the pointer to the model is kept, so the model must still exist when Print runs; the
    // lists and the font are copied.
    m_model = model;
    m_columns = columns;
    m_screenWidths = screenWidths;
    m_screenFont = screenFont;
    m_grid = nullptr;
}

void TPrintGrid::Print()
{
    QString kopf = Kopftext;
    if (kopf.isEmpty()) {
        const QDateTime now = QDateTime::currentDateTime();
        kopf = TranslateText(QStringLiteral("Datum : %s  Zeit : %s"));
        // The first search finds the date's place and, once that is filled, the second finds the
        // time's. A translation therefore needs both %s, with the date first.
        kopf.replace(kopf.indexOf(QLatin1String("%s")), 2,
                     now.toString(QStringLiteral("dd.MM.yyyy")));
        kopf.replace(kopf.indexOf(QLatin1String("%s")), 2, now.toString(QStringLiteral("HH:mm")));
    }
    // Has to come before the table is built, which would otherwise dereference a null grid.
    if (!m_grid && !m_model)
        throw TPrintGridError(QStringLiteral("upprtgrd: invalid property value"));
    if (m_model) {
        // Rows a model fetches lazily are fetched first; then its rows are read as printed.
        while (m_model->canFetchMore(QModelIndex()))
            m_model->fetchMore(QModelIndex());
    }
    const Table table =
        m_model ? Table(*m_model, m_columns, m_screenWidths, m_screenFont) : Table(*m_grid);
    if (InDatei)
        writeFile(table, kopf);
    else
        printPaper(table, kopf);
}

// Returns false only when the user declines to overwrite; a failed write arrives as
// TPrintGridError from Print. InDatei stays set in either case, while Dateiname changes only once
// the writing goes ahead.
bool TPrintGrid::DruckInDatei(const QString &fileName)
{
    InDatei = true;
    if (QFile::exists(fileName)) {
        QString text =
            TranslateText(QStringLiteral("(PG/001) \"%s\" existiert bereits! Überschreiben?"));
        text.replace(QLatin1String("%s"), fileName);
        if (ShowUserMessage(text, mtConfirmation, {mbYes, mbNo}) != mrYes)
            return false;
    }
    Dateiname = fileName;
    Print();
    return true;
}

// The header text is accepted but not written; the file carries only the title, the captions and
// the rows.
void TPrintGrid::writeFile(const Table &table, const QString &)
{
    // Written through a save file: the old file stays until the new one is complete, and a
    // failure leaves nothing half-written.
    QSaveFile file(Dateiname);
    if (!file.open(QIODevice::WriteOnly)) {
        QString text =
            TranslateText(QStringLiteral("(PG/002) Fehler beim Anlegen der Datei \"%s\": %s"));
        text.replace(text.indexOf(QLatin1String("%s")), 2, Dateiname);
        text.replace(text.indexOf(QLatin1String("%s")), 2, file.errorString());
        throw TPrintGridError(text);
    }
    const int cols = table.Cols();
    // The repeated block: the title line, then the captions. A tab follows every cell, the last
    // one too, in the captions as in the rows.
    QByteArray header = Titel.toUtf8() + "\r\n";
    for (int c = 0; c < cols; ++c)
        header += table.Text(c, 0).toUtf8() + '\t';
    header += "\r\n";
    QByteArray out;
    out.reserve(1 << 16);
    // Every row goes into the file; the header lines repeat after each 66 rows as on paper.
    for (int row = 1, onPage = 0; row < table.Rows(); ++row, ++onPage) {
        // onPage is never reset, so the remainder marks the block starts: rows 1, 67, 133 and so
        // on get the header in front.
        if (onPage % 66 == 0)
            out += header;
        for (int c = 0; c < cols; ++c)
            out += table.Text(c, row).toUtf8() + '\t';
        out += "\r\n";
        // Hands over about a megabyte at a time, so a long table does not build up in memory.
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    // Without data rows the loop never ran, and the file would otherwise lack even its captions.
    if (table.Rows() <= 1)
        out += header;
    file.write(out);
    // Also covers the writes above, whose results are not looked at: QSaveFile remembers a write
    // error and then refuses to commit, leaving the old file in place.
    if (!file.commit()) {
        QString text =
            TranslateText(QStringLiteral("(PG/002) Fehler beim Anlegen der Datei \"%s\": %s"));
        text.replace(text.indexOf(QLatin1String("%s")), 2, Dateiname);
        text.replace(text.indexOf(QLatin1String("%s")), 2, file.errorString());
        throw TPrintGridError(text);
    }
}

// Lays the table out in two stages: first the measures that hold for every page (row height,
// column edges, paper direction, first row position), then the pages through makePages. The
// lambdas in between append drawing steps to the page that startPage has set.
void TPrintGrid::printPaper(const Table &table, const QString &kopf)
{
    // A fresh document for each call, so a second Print does not append to the pages of the first.
    m_document = ReportDocument();
    m_document.title = DruckTitel;
    QPaintDevice *device = ReportMetricsDevice();
    const QFontMetricsF rowMetrics(Zeilenschrift, device);
    const QFontMetricsF titleMetrics(Titelschrift, device);
    const QFontMetricsF columnMetrics(Spaltenschrift, device);
    // The cells' texts are shaped once, for their measure and for their layout.
    const ReportShapingScope shapingScope;
    Advances rowAdvances(Zeilenschrift, rowMetrics);
    Advances columnAdvances(Spaltenschrift, columnMetrics);
    const QFontMetricsF screenMetrics(table.Font(), device);
    const int spacing = std::clamp(Zeilenabstand, 0, 100);
    const double textHeight = rowMetrics.height();
    // The spacing is a percentage of the text height: a height of 15 with 20 percent gives 15 + 3
    // = 18.
    const double rowHeight = textHeight + std::round(textHeight * spacing / 100.0);
    const double mPaper = rowMetrics.horizontalAdvance(QLatin1Char('M'));
    // The ratio of the two M widths turns screen pixels into paper units: 64 pixels with an M of 8
    // on screen and 10 on paper become 80. The floor of 1 keeps the division valid.
    const double mScreen = std::max(1.0, screenMetrics.horizontalAdvance(QLatin1Char('M')));
    const int cols = table.Cols();

    // Column layout: every column, however many the grid has.
    auto layout = [&](bool landscape) {
        // Holds one edge more than there are columns: column c lies between edges c and c + 1, and
        // the last edge is the table's width. Without a frame and with a cell margin of 2, widths
        // of 50 and 80 give 0, 52, 134.
        std::vector<double> edges(std::size_t(cols) + 1, Rahmen ? 1.0 : 0.0);
        for (int c = 0; c < cols; ++c) {
            const double width = std::max(columnMetrics.horizontalAdvance(table.Text(c, 0)),
                                          table.ColWidth(c) * mPaper / mScreen);
            edges[std::size_t(c) + 1] = edges[std::size_t(c)] + width + Zellabstand;
        }
        const double pageWidth = landscape ? kA4Height : kA4Width;
        const double available = pageWidth - RandLinks - RandRechts;
        const double table = edges.back();
        // Scaling 1 squeezes the table into portrait and 2 into landscape; with any other value a
        // table too wide for landscape keeps its width and runs past the right margin.
        const bool shrink = landscape ? Skalierung == 2 : Skalierung == 1;
        if (table > available && shrink) {
            // Only the edges shrink, not the fonts, so the narrower cells have their texts cut by
            // fitted.
            for (double &edge : edges)
                edge *= available / table;
        }
        return edges;
    };
    bool landscape = false;
    std::vector<double> edges = layout(false);
    // Portrait is tried first. A table already squeezed into portrait passes this test, and the
    // small tolerance absorbs the rounding of that scaling, which could otherwise turn the page.
    if (edges.back() > kA4Width - RandLinks - RandRechts + 1e-6) {
        landscape = true;
        edges = layout(true);
    }
    const QSizeF pageSize = landscape ? QSizeF(kA4Height, kA4Width) : QSizeF(kA4Width, kA4Height);
    const double left = RandLinks;
    const double tableWidth = edges.back();
    const double titleLine =
        titleMetrics.height() + std::round(titleMetrics.height() * spacing / 100.0);
    const double columnHeight =
        columnMetrics.height() + std::round(columnMetrics.height() * spacing / 100.0);
    // The title and a header or page text at the top share one line, so its height is reserved
    // once however many of them are present.
    const bool topLine = !Titel.isEmpty() || (KopftextPosition >= 1 && KopftextPosition <= 3) ||
                         (SeitenPosition >= 1 && SeitenPosition <= 3);
    // The shaded caption band lies directly above the first row; startPage finds its top by going
    // back from here by columnHeight.
    const double rowsBegin =
        RandOben + (KopfSchattiert ? columnHeight : 0.0) + (topLine ? titleLine : 0.0);
    const double bottomLimit = pageSize.height() - RandUnten;

    // The bands' names, shared by every step drawn.
    const QString kopfBand = QStringLiteral("Kopf"), titelBand = QStringLiteral("Titel"),
                  spaltenBand = QStringLiteral("Spalten"), zeileBand = QStringLiteral("Zeile");
    // Null until startPage points it at the current page; the drawing lambdas below write through
    // it and must not run earlier.
    ReportPage *page = nullptr;
    auto text = [&](const QRectF &rect, const QString &t, const QFont &font, const QColor &color,
                    int flags, const QString &band) {
        ReportDrawOp op;
        op.kind = ReportDrawOp::Text;
        op.rect = rect;
        op.text = t;
        op.font = font;
        op.color = color;
        op.flags = flags;
        op.band = band;
        page->ops.push_back(std::move(op));
    };
    auto line = [&](QPointF a, QPointF b, const QString &band) {
        page->ops.push_back({ReportDrawOp::Line, QRectF(a, b), {}, {}, Qt::black, 0, {}, band});
    };
    auto positioned = [&](const QString &t, int position) {
        // Positions 1 to 3 are left, centre and right at the top, 4 to 6 the same at the bottom;
        // any other value prints nothing.
        if (position < 1 || position > 6)
            return;
        // The bottom texts start where the rows must end, so they stand inside the lower margin.
        const double y = position <= 3 ? RandOben : bottomLimit;
        const QRectF rect(left + Zellabstand, y, tableWidth - 2 * Zellabstand,
                          titleMetrics.height());
        // Position 5 gives 1, the centre. The order here is left, centre, right, unlike the
        // alignment codes of the cells, where 1 is right.
        const int h = (position - 1) % 3;
        const int flags = (h == 0   ? Qt::AlignLeft
                           : h == 1 ? Qt::AlignHCenter
                                    : Qt::AlignRight) |
                          Qt::AlignTop;
        text(rect, t, Titelschrift, Qt::black, flags, kopfBand);
    };

    // A cell's picture (scaled from screen to paper rows, one slice of a strip) and its line,
    // both clipped to the cell.
    auto cellGraphics = [&](const THColumnInfo &cell, const QRectF &rect, int screenWidth,
                            double scale, const QString &band) {
        // Offsets and indents are screen pixels and follow the column's width, while the picture
        // itself is scaled by the row height in both directions and so keeps its proportions.
        const double columnRatio = rect.width() / std::max(1, screenWidth);
        if (cell.Graphic && !cell.Graphic->isNull()) {
            QImage picture = *cell.Graphic;
            // Cuts one picture out of a strip: 60 pixels with 4 pictures make slices of 15, and
            // index 2 starts at 30. An index outside the strip leaves the whole image.
            if (cell.PictureCount > 0 && cell.PictureIndex >= 0 &&
                cell.PictureIndex < cell.PictureCount) {
                const int slice = picture.width() / cell.PictureCount;
                picture = picture.copy(slice * cell.PictureIndex, 0, slice, picture.height());
            }
            const QSizeF size(picture.width() * scale, picture.height() * scale);
            const double offset = cell.PictureOffset * columnRatio;
            const double x = cell.PictureAlignment == 0   ? rect.left() + offset
                             : cell.PictureAlignment == 1 ? rect.right() - size.width() - offset
                                                          : rect.center().x() - size.width() / 2;
            const QRectF target(QPointF(x, rect.center().y() - size.height() / 2), size);
            const QRectF shown = target.intersected(rect);
            if (!shown.isEmpty() && !picture.isNull()) {
                // The part of the picture that lies inside the cell.
                const QRect source(int((shown.left() - target.left()) / scale),
                                   int((shown.top() - target.top()) / scale),
                                   std::max(1, int(std::lround(shown.width() / scale))),
                                   std::max(1, int(std::lround(shown.height() / scale))));
                ReportDrawOp op;
                op.kind = ReportDrawOp::Image;
                op.rect = shown;
                op.image = picture.copy(source);
                op.band = band;
                page->ops.push_back(std::move(op));
            }
        }
        // 0 means no line, 1 the top, 2 the bottom, and any other value the middle of the cell.
        if (cell.LinePosition != 0) {
            const double start = rect.left() + cell.LineIndentLeft * columnRatio;
            const double end = rect.right() - cell.LineIndentRight * columnRatio;
            const double y = cell.LinePosition == 1   ? rect.top()
                             : cell.LinePosition == 2 ? rect.bottom()
                                                      : rect.center().y();
            // Indents that use up the whole width leave no line. The step's flags carry the cell's
            // line style here, whereas the grid lines drawn by line() pass 0.
            if (start < end)
                page->ops.push_back({ReportDrawOp::Line,
                                     QRectF(QPointF(start, y), QPointF(end, y)),
                                     {},
                                     {},
                                     Qt::black,
                                     int(cell.LineStyle),
                                     {},
                                     band});
        }
    };

    auto printRow = [&](int row, double top, const QString &band) {
        // Centres the text in a row made taller by the line spacing.
        const double textTop = top + (rowHeight - textHeight) / 2.0;
        for (int c = 0; c < cols; ++c) {
            const THColumnInfo *cell = table.Look(c, row);
            const std::uint8_t alignment = table.Alignment(c, row);
            const double x0 = left + edges[std::size_t(c)] + Zellabstand;
            // The margin is taken off on both sides; a column squeezed below two margins gets
            // width 0 instead of a negative one, which fitted relies on.
            const double width =
                std::max(0.0, edges[std::size_t(c) + 1] - edges[std::size_t(c)] - 2 * Zellabstand);
            if (cell)
                cellGraphics(*cell, QRectF(x0, top, width, rowHeight), table.ColWidth(c),
                             rowHeight / std::max(1, table.DefaultRowHeight()), band);
            // A right-aligned text that is too long loses its beginning, any other its end.
            const QString t = fitted(table.Text(c, row), width, rowAdvances, alignment == 1);
            if (!t.isEmpty())
                text(QRectF(x0, textTop, width, textHeight), t, Zeilenschrift,
                     cell ? cell->FontColor : QColor(Qt::black), alignmentFlags(alignment), band);
            // Each column draws only its left line; the table's right edge is closed once after
            // the loop.
            if (SenkrechteLinien)
                line(QPointF(left + edges[std::size_t(c)], top),
                     QPointF(left + edges[std::size_t(c)], top + rowHeight), band);
        }
        if (WaagerechteLinien)
            line(QPointF(left, top + rowHeight), QPointF(left + tableWidth, top + rowHeight), band);
        if (SenkrechteLinien)
            line(QPointF(left + tableWidth, top), QPointF(left + tableWidth, top + rowHeight),
                 band);
    };

    // The pages are made one by one and handed on when finished: into the document, or page by
    // page into the PDF file. Pages outside the range are laid out too (their rows move the
    // later pages) and dropped.
    ReportPage current;
    // Runs through all rows and passes each finished page in the range to sink. The result is
    // false only when sink refuses a page, which stops the work at once.
    const auto makePages = [&](const ReportPageSink &sink) {
        int pageNumber = 1;
        int onPage = 0;
        bool pageStarted = false;
        bool inRange = false;
        auto startPage = [&] {
            // Decided at the start of the page, because pageNumber has already moved to the next
            // page when endPage runs inside the row loop.
            inRange = pageNumber >= VonSeite && pageNumber <= BisSeite;
            // A page outside the range, or one the PDF writer has only read, leaves its steps
            // behind; without this they would show up on the next page.
            current.ops.clear();
            current.size = pageSize;
            page = &current;
            pageStarted = true;
            positioned(kopf, KopftextPosition);
            if (!Titel.isEmpty()) {
                const int flags = (TitelAusrichtung == 0   ? Qt::AlignLeft
                                   : TitelAusrichtung == 1 ? Qt::AlignRight
                                                           : Qt::AlignHCenter) |
                                  Qt::AlignTop;
                text(QRectF(left, RandOben, tableWidth, titleMetrics.height()), Titel, Titelschrift,
                     Qt::black, flags, titelBand);
            }
            QString seite = Seitentext;
            // Replaces in a copy, so the member keeps its %d for the following pages.
            seite.replace(QLatin1String("%d"), QString::number(pageNumber));
            positioned(seite, SeitenPosition);
            if (KopfSchattiert) {
                const double bandTop = rowsBegin - columnHeight;
                page->ops.push_back({ReportDrawOp::FillRect,
                                     QRectF(left, bandTop, tableWidth, columnHeight),
                                     {},
                                     {},
                                     Qt::black,
                                     0,
                                     {},
                                     spaltenBand});
                // The frame reaches down to the bottom limit however few rows the page holds, and
                // it is drawn only together with the shaded captions.
                if (Rahmen)
                    page->ops.push_back({ReportDrawOp::Rect,
                                         QRectF(left, bandTop, tableWidth, bottomLimit - bandTop),
                                         {},
                                         {},
                                         Qt::black,
                                         0,
                                         {},
                                         spaltenBand});
                for (int c = 0; c < cols; ++c) {
                    const std::uint8_t alignment = table.Alignment(c, 0);
                    const double x0 = left + edges[std::size_t(c)] + Zellabstand;
                    const double width = std::max(0.0, edges[std::size_t(c) + 1] -
                                                           edges[std::size_t(c)] - 2 * Zellabstand);
                    // Measured with columnAdvances, since each Advances object knows only its own
                    // font.
                    text(QRectF(x0, bandTop, width, columnHeight),
                         fitted(table.Text(c, 0), width, columnAdvances, alignment == 1),
                         Spaltenschrift, Qt::white, alignmentFlags(alignment), spaltenBand);
                }
            }
        };
        auto endPage = [&] {
            pageStarted = false;
            // A page outside the range counts as delivered, so that the rows go on.
            return !inRange || sink(current);
        };

        // Started before the loop, so a table without data rows still gives one page with its
        // captions.
        startPage();
        // Unshaded captions are printed as an ordinary row in the row font, on the first page
        // only, and take up one of its row places.
        if (!KopfSchattiert) {
            if (WaagerechteLinien)
                line(QPointF(left, rowsBegin), QPointF(left + tableWidth, rowsBegin), zeileBand);
            printRow(0, rowsBegin, zeileBand);
            ++onPage;
        }
        for (int row = 1; row < table.Rows(); ++row) {
            // A new page starts only when there is a row for it, so a last row that fills its page
            // leaves no blank page behind.
            if (!pageStarted)
                startPage();
            printRow(row, rowsBegin + onPage * rowHeight, zeileBand);
            ++onPage;
            // Asks whether one more row would reach the limit. With rows from 100, height 20 and
            // limit 200, the page ends after 4 rows, since a fifth would touch 200. The test
            // follows the printing, so every page takes at least one row and the loop moves on
            // even on a very small page.
            if ((onPage + 1) * rowHeight + rowsBegin >= bottomLimit) {
                onPage = 0;
                ++pageNumber;
                if (!endPage())
                    return false;
                // Earlier pages have to be laid out to know where the range begins, but nothing
                // after its end is needed.
                if (pageNumber > BisSeite)
                    break;
            }
        }
        // Delivers the last, partly filled page; if the loop ended right at a page break, that
        // page has already gone out.
        return !pageStarted || endPage();
    };

    if (PdfDatei.isEmpty()) {
        makePages([&](const ReportPage &) {
            m_document.pages.push_back(std::move(current)); // the finished page is current
            // Gives the next page a clean object after the move; page still points at the same
            // variable and stays valid.
            current = ReportPage();
            return true;
        });
        return;
    }
    QString error;
    // Here the PDF writer calls makePages and supplies the sink, so pages need not be collected;
    // m_document keeps its title but receives no pages.
    if (!RenderReportPdf(DruckTitel, makePages, PdfDatei, &error)) {
        QString message =
            TranslateText(QStringLiteral("(PG/002) Fehler beim Anlegen der Datei \"%s\": %s"));
        message.replace(message.indexOf(QLatin1String("%s")), 2, PdfDatei);
        message.replace(message.indexOf(QLatin1String("%s")), 2, error);
        throw TPrintGridError(message);
    }
}
