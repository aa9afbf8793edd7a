/*
 * Checks the string grid model without a view: cell storage, sorting, moving and deleting rows,
 * column widths and the painting of single cells. Cells are held either as bare texts or as
 * objects with a look of their own, and rows can come from a source that writes them when they are
 * first needed. The source tests count these writes and compare a lazily filled grid with one
 * written at once. The painting tests render a cell into an image and judge it by the bounding box
 * of its dark pixels, so they do not depend on exact glyph shapes.
 */
#include "c1030c.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <malloc.h>

#include <map>
#include <memory>

namespace {

/** A grid of one text column below a header row, filled with the texts. */
void FillColumn(THStringGrid &grid, const QStringList &texts, int col = 0)
{
    // The row count has to be set first, since a cell outside the counts is a scratch cell that
    // would lose its text.
    grid.SetRowCount(int(texts.size()) + 1);
    for (int i = 0; i < texts.size(); ++i)
        grid.GetCell(col, i + 1)->Text = texts[i];
}

// The texts of a column from row 1 on, without the header.
QStringList Column(const THStringGrid &grid, int col = 0)
{
    QStringList out;
    for (int r = 1; r < grid.RowCount(); ++r)
        out << grid.Cells(col, r);
    return out;
}

/** Bounding box of the dark pixels of an image. */
QRect InkBox(const QImage &image)
{
    // Starts as a null rectangle, which the union ignores. An image without ink therefore returns
    // an invalid box, and the tests ask isValid() to tell "nothing drawn" from a small drawing.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Paints one cell that fills the whole image on a white ground, so every dark pixel comes from the
// cell itself.
QImage Render(const THColumnInfo &cell, const QSize &size, bool selected = false,
              bool hideIcons = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    THCellPaintOptions options;
    options.Selected = selected;
    options.HideNonSelectionIcons = hideIcons;
    options.GridBackground = Qt::white;
    // The font is fixed because the line tests compute their bounds from the metrics of this same
    // font.
    options.Font = QFont(QStringLiteral("DejaVu Sans"), 10);
    PaintStringGridCell(painter, QRect(QPoint(0, 0), size), cell, options);
    // The painter has to finish before the image it draws on is handed out.
    painter.end();
    return image;
}

} // namespace

TEST(THStringGrid, CellOutsideTheGridIsAScratchCellThatForgets)
{
    THStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    // Column 3 is one past the last of three columns.
    THColumnInfo *scratch = grid.GetCell(3, 0);
    EXPECT_TRUE(scratch->Text.isEmpty());
    EXPECT_EQ(scratch->VAlignment, 1);
    EXPECT_EQ(scratch->PictureAlignment, 2);
    EXPECT_EQ(scratch->Color, QColor(Qt::white));
    scratch->Text = QStringLiteral("lost");
    scratch->Alignment = 1;
    // Fetching an outside cell again resets it to its defaults, so values written through the
    // earlier pointer are lost. FindCell answers null for the same place.
    THColumnInfo *again = grid.GetCell(3, 0);
    EXPECT_TRUE(again->Text.isEmpty());
    EXPECT_EQ(again->Alignment, 0);
    EXPECT_EQ(grid.FindCell(3, 0), nullptr);
    // Inside the counts a cell lives on.
    grid.GetCell(2, 1)->Text = QStringLiteral("kept");
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("kept"));
}

TEST(THStringGrid, SortsByKeyKinds)
{
    const struct
    {
        const char *why;
        // A key consists of the column, the kind of comparison and the number of characters
        // compared.
        std::vector<THSortKeyDef> keys;
        QStringList texts;
        QStringList sorted;
    } cases[] = {
        {"kind 1: numbers padded with zeros",
         {{0, 1, 0}},
         {"10", "9", "100", "0"},
         {"0", "9", "10", "100"}},
        {"kind 0 width 3: only the first three characters, short texts padded",
         {{0, 0, 3}},
         {"abz", "ab", "abcd", "aa", "abcA"},
         {"aa", "ab", "abcd", "abcA", "abz"}},
        {"kind 2: integer part, then the fraction padded on the right",
         {{0, 2, 0}},
         {"10,25", "2,5", "2,25", "2"},
         {"2", "2,25", "2,5", "10,25"}},
        {"ordinal comparison: upper case before lower case",
         {{0, 0, 5}},
         {"b", "B", "a", "A"},
         {"A", "B", "a", "b"}},
    };
    // Rows with equal keys keep their order: cut to three characters, "abcd" and "abcA" are both
    // "abc" and stay as entered, although a full comparison would put "abcA" first. In kind 2 the
    // fraction of "2,5" counts as 50 against 25, so "2,25" comes before it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        THStringGrid grid;
        grid.SetColCount(1);
        grid.SetFixedCols(0);
        FillColumn(grid, c.texts);
        grid.SortRows(c.keys);
        EXPECT_EQ(Column(grid), c.sorted);
    }
}

TEST(THStringGrid, SortsByTwoKeysAndKeepsCurrentRowAndObjects)
{
    THStringGrid grid;
    grid.SetColCount(2);
    grid.SetFixedCols(0);
    grid.SetRowCount(5);
    const QStringList names{"Meier", "Abel", "Meier", "Abel"};
    const QStringList values{"10,25", "2,5", "2,25", "2,5"};
    // Only the addresses matter; they show which row an object has moved to.
    int objects[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        grid.GetCell(0, i + 1)->Text = names[i];
        grid.GetCell(1, i + 1)->Text = values[i];
        grid.GetCell(1, i + 1)->Alignment = 1;
        grid.SetRowObject(i + 1, &objects[i]);
    }
    grid.GetCell(0, 0)->Text = QStringLiteral("Name");
    grid.SetRow(1); // Meier 10,25
    // The name decides first, the number second. Among the Meiers 2 is less than 10, so "10,25"
    // ends in row 4 and the current row goes there from row 1.
    grid.SortRows({{0, 0, 10}, {1, 2, 0}});
    EXPECT_EQ(Column(grid, 0), (QStringList{"Abel", "Abel", "Meier", "Meier"}));
    EXPECT_EQ(Column(grid, 1), (QStringList{"2,5", "2,5", "2,25", "10,25"}));
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Name")) << "the fixed row stays";
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Cells(1, grid.Row()), QStringLiteral("10,25"));
    EXPECT_EQ(grid.RowObject<int>(4), &objects[0]);
    EXPECT_EQ(grid.RowObject<int>(3), &objects[2]);
    EXPECT_EQ(grid.GetCell(1, 4)->Alignment, 1) << "the whole cell moves with its row";
}

TEST(THStringGrid, DeleteRowAndColumnMoveKeepCellsTogether)
{
    THStringGrid grid;
    grid.SetColCount(3);
    FillColumn(grid, {"a", "b", "c"});
    grid.GetCell(1, 1)->Text = QStringLiteral("a1");
    int object = 7;
    grid.SetRowObject(2, &object);
    // Row 2 moves up to row 1 with its cells and its attached object.
    grid.DeleteRow(1);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(Column(grid), (QStringList{"b", "c"}));
    EXPECT_EQ(grid.RowObject<int>(1), &object);
    EXPECT_EQ(object, 7) << "the attached object is not freed";
    grid.GetCell(2, 1)->Text = QStringLiteral("b2");
    // The two columns change places; those between them are not shifted. "b2" comes to column 0
    // and "b" to column 2.
    grid.ColumnMoved(0, 2);
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("b2"));
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("b"));
}

namespace {

/** Rows of three columns (name, number, a wide remark on some), counting what it writes. */
class CountingRows final : public THRowSource
{
public:
    // The flag decides whether ColumnTexts can answer, and so whether the grid can measure columns
    // without writing rows.
    explicit CountingRows(bool withTexts) : m_withTexts(withTexts) {}

    // Depends on its arguments alone, so a test can compute the expected text of any row without
    // touching the source or its counts.
    static QString Text(int col, int index)
    {
        switch (col) {
        case 0:
            // Counts back from Z and repeats after 26 rows, so several rows share a name and a
            // second sort key has work to do.
            return QStringLiteral("Fahrer %1").arg(QChar(u'Z' - index % 26));
        case 1:
            // Scatters the numbers: index 27 gives 999, index 28 gives 36.
            return QString::number(index * 37 % 1000);
        default:
            return index % 7 == 3 ? QStringLiteral("Bemerkung WWWWWW %1").arg(index) : QString();
        }
    }
    void FillRow(THStringGrid &grid, int row, int index) override
    {
        // A first access creates the entry with 0, so an index missing from the map has not been
        // written. The index counts from 0 within the source, the row within the grid.
        ++Written[index];
        for (int c = 0; c < 3; ++c) {
            THColumnInfo *cell = grid.GetCell(c, row);
            cell->Text = Text(c, index);
            cell->Alignment = c == 1 ? 1 : 0;
        }
    }
    bool ColumnTexts(int col, QStringList &texts) const override
    {
        // False tells the grid that the texts are not available this way, and it has to write the
        // rows to see them.
        if (!m_withTexts)
            return false;
        for (int i = 0; i < Rows; ++i)
            texts << Text(col, i);
        return true;
    }

    static constexpr int Rows = 60;
    std::map<int, int> Written;

private:
    bool m_withTexts;
};

/** The same rows written into the grid at once, as a grid without a source holds them. */
void WriteAll(THStringGrid &grid, int *objects)
{
    // Uses the same FillRow as the lazy case through a source of its own, so any difference
    // between the two grids comes from the grid.
    grid.SetColCount(3);
    grid.SetRowCount(CountingRows::Rows + 1);
    CountingRows rows(false);
    for (int i = 0; i < CountingRows::Rows; ++i) {
        rows.FillRow(grid, i + 1, i);
        grid.SetRowObject(i + 1, &objects[i]);
    }
}

// The source comes last, when the rows it covers exist and have their objects. It serves 60 rows
// from grid row 1, so index i belongs to row i + 1.
void GiveSource(THStringGrid &grid, const std::shared_ptr<CountingRows> &source, int *objects)
{
    grid.SetColCount(3);
    grid.SetRowCount(CountingRows::Rows + 1);
    for (int i = 0; i < CountingRows::Rows; ++i)
        grid.SetRowObject(i + 1, &objects[i]);
    grid.SetRowSource(source, 1, CountingRows::Rows);
}

/** Every cell's text and alignment and every row's object. */
QStringList Everything(const THStringGrid &grid)
{
    // Objects are noted by address, so two grids compare equal only if they were given the same
    // object array. A missing cell gives "-", an empty one "/0", which keeps the two apart.
    QStringList out;
    for (int r = 0; r < grid.RowCount(); ++r) {
        QString row = QString::number(quintptr(grid.GetRowObject(r)));
        for (int c = 0; c < grid.ColCount(); ++c) {
            const THColumnInfo *cell = grid.FindCell(c, r);
            row += QLatin1Char('|') +
                   (cell ? cell->Text + QLatin1Char('/') + QString::number(cell->Alignment)
                         : QStringLiteral("-"));
        }
        out << row;
    }
    return out;
}

} // namespace

// Cells written as texts alone and cells with a look of their own side by side: each reads
// back as written, a text cell has the look of a new cell of the font its grid had when it was
// made, and only a cell with a look has an object for the readers of many cells.
TEST(THStringGrid, TextCellsAndCellsWithALookReadBackAsWritten)
{
    THStringGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(4);
    const QString umlaute = QStringLiteral("Prüfung läuft ~ Größe");
    // A long text with a character outside Latin-1, as a contrast to the short ones.
    const QString lang = QString(300, u'x') + QStringLiteral("\u20AC");
    // Writing column 3 first makes the cells 0 to 3 of the row, with the font the grid has now.
    grid.SetCells(3, 1, QStringLiteral("vierte"));
    grid.SetCells(0, 1, umlaute);
    QFont fett = grid.Font();
    fett.setBold(true);
    // Changes the font between the fourth and the fifth cell of row 1, so only the fifth is made
    // in bold.
    grid.SetFont(fett);
    grid.SetCells(4, 1, lang);
    // GetCell makes a full cell object. The text written next goes into it and keeps the red.
    grid.GetCell(1, 2)->Color = Qt::red;
    grid.SetCells(1, 2, QStringLiteral("rot"));
    grid.SetCells(0, 2, QString());

    EXPECT_EQ(grid.Cells(0, 1), umlaute);
    EXPECT_EQ(grid.Cells(1, 1), QString()) << "made empty with the fourth";
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("vierte"));
    EXPECT_EQ(grid.Cells(4, 1), lang);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("rot"));
    EXPECT_EQ(grid.FindStyledCell(0, 1), nullptr);
    EXPECT_EQ(grid.FindStyledCell(4, 1), nullptr);
    ASSERT_NE(grid.FindStyledCell(1, 2), nullptr);
    EXPECT_EQ(grid.FindStyledCell(1, 2)->Color, QColor(Qt::red));
    // Row 2 was written up to column 1, so column 2 has no cell, unlike the empty cells of row 1.
    EXPECT_EQ(grid.FindCell(2, 2), nullptr) << "no cell beyond the last written";
    EXPECT_EQ(grid.FindCell(0, 3), nullptr);

    // The cells made before the font turned bold keep its style, those after have bold.
    const QModelIndex vorher = grid.index(1, 3);
    // The role hands out the cell as an untyped pointer; the caller has to know the type to cast
    // it back.
    const auto *gemalt = static_cast<const THColumnInfo *>(
        grid.data(vorher, THStringGrid::CellRole).value<const void *>());
    ASSERT_NE(gemalt, nullptr);
    EXPECT_EQ(gemalt->Text, QStringLiteral("vierte"));
    EXPECT_EQ(gemalt->FontStyle, 0);
    EXPECT_EQ(grid.data(vorher, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // The display text shows the tilde as a line break, while Cells returns it as written.
    EXPECT_EQ(grid.data(grid.index(1, 0), Qt::DisplayRole).toString(),
              QStringLiteral("Prüfung läuft \n Größe"));
    // FindCell turns a text cell into an object with the look it had as a text. From then on
    // FindStyledCell, which gave null for text cells above, returns the same pointer.
    const THColumnInfo *vierte = grid.FindCell(3, 1);
    ASSERT_NE(vierte, nullptr);
    EXPECT_EQ(vierte->Text, QStringLiteral("vierte"));
    EXPECT_EQ(vierte->FontStyle, 0);
    EXPECT_EQ(grid.FindStyledCell(3, 1), vierte) << "a found cell keeps its object";
    const THColumnInfo *fuenfte = grid.FindCell(4, 1);
    ASSERT_NE(fuenfte, nullptr);
    EXPECT_EQ(fuenfte->FontStyle, fsBold);
    EXPECT_EQ(fuenfte->Text, lang);

    // A text written into a cell with an object stays with its look.
    grid.SetCells(1, 2, QStringLiteral("noch rot"));
    EXPECT_EQ(grid.FindStyledCell(1, 2)->Color, QColor(Qt::red));
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("noch rot"));
    // Moving columns takes texts and objects along.
    grid.ColumnMoved(1, 4);
    // The columns swap: the red cell goes from 1 to 4, the long text of row 1 from 4 to 1, and
    // column 3 stays.
    EXPECT_EQ(grid.Cells(4, 2), QStringLiteral("noch rot"));
    EXPECT_EQ(grid.FindStyledCell(4, 2)->Color, QColor(Qt::red));
    EXPECT_EQ(grid.Cells(1, 1), lang);
    EXPECT_EQ(grid.Cells(4, 1), QString());
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("vierte"));
}

// A list of many rows of a few short texts, as the logbook and the lists print them, is held in
// a small part of what a cell object for each text takes (about 250 bytes a cell).
TEST(THStringGrid, RowsOfTextsAreHeldCompactly)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address checker keeps its own heap";
#else
    constexpr int kZeilen = 20000;
    // The bytes the C library's heap has in use now; the difference to the later reading is put
    // down to the grid.
    const std::size_t vorher = mallinfo2().uordblks;
    {
        THStringGrid grid;
        grid.SetColCount(6);
        grid.SetRowCount(kZeilen + 1);
        for (int r = 1; r <= kZeilen; ++r) {
            grid.SetCells(0, r, QStringLiteral("17.12.2026 10:%1").arg(r % 60));
            grid.SetCells(1, r, QString::number(r % 17));
            grid.SetCells(2, r, QStringLiteral("benutzer%1").arg(r % 9));
            grid.SetCells(3, r, QStringLiteral("Archivierung"));
            grid.SetCells(4, r, QString::number(r % 3));
            grid.SetCells(5, r, QStringLiteral("Anmeldung am Arbeitsplatz %1").arg(r));
        }
        // Read while the grid still lives; after the block its memory would be returned.
        const std::size_t belegt = mallinfo2().uordblks - vorher;
        // 300 bytes for six cells are 50 a cell.
        EXPECT_LT(belegt / kZeilen, 300u) << belegt / kZeilen << " bytes a row";
        EXPECT_EQ(grid.Cells(5, kZeilen),
                  QStringLiteral("Anmeldung am Arbeitsplatz %1").arg(kZeilen));
    }
#endif
}

TEST(THStringGridRowSource, RowsAreWrittenOnceWhenFirstNeededAndNotAfterTheirGridIsCleared)
{
    THStringGrid grid;
    int objects[CountingRows::Rows] = {};
    auto source = std::make_shared<CountingRows>(true);
    GiveSource(grid, source, objects);
    EXPECT_TRUE(source->Written.empty());
    // Row 5 is index 4. Objects and heights are kept apart from the cells and can be read without
    // filling the row.
    EXPECT_EQ(grid.RowObject<int>(5), &objects[4]) << "objects without writing the row";
    EXPECT_EQ(grid.RowHeights(5), grid.DefaultRowHeight);
    EXPECT_TRUE(source->Written.empty());
    EXPECT_EQ(grid.Cells(0, 5), CountingRows::Text(0, 4));
    EXPECT_EQ(grid.data(grid.index(7, 1), Qt::DisplayRole).toString(), CountingRows::Text(1, 6));
    // Asking for the cell has the source fill row 9 first, so the new text is not overwritten by a
    // later fill.
    grid.GetCell(2, 9)->Text = QStringLiteral("eigene");
    EXPECT_EQ(grid.Cells(2, 9), QStringLiteral("eigene")) << "a write lands on the written row";
    EXPECT_EQ(grid.Cells(0, 9), CountingRows::Text(0, 8));
    EXPECT_EQ(grid.Cells(0, 5), CountingRows::Text(0, 4));
    // Rows 5, 7 and 9 were touched, some more than once, and each was written a single time.
    EXPECT_EQ(source->Written, (std::map<int, int>{{4, 1}, {6, 1}, {8, 1}}));
    // A removed row is never written; freeing every row drops the source.
    grid.DeleteRow(20);
    // With row 20 gone, index 20 has moved up into its place, so after a deletion row and index no
    // longer differ by one.
    EXPECT_EQ(grid.Cells(0, 20), CountingRows::Text(0, 20));
    EXPECT_EQ(source->Written.count(19), 0u);
    grid.DeleteRowsFrom(0);
    // Row 30 would have been index 29; without a source the cell starts empty and keeps what is
    // written.
    grid.GetCell(0, 30)->Text = QStringLiteral("neu");
    EXPECT_EQ(grid.Cells(0, 30), QStringLiteral("neu"));
    EXPECT_EQ(source->Written.count(29), 0u);
    // The remaining reference is the test's own.
    EXPECT_EQ(source.use_count(), 1) << "the grid holds the source no more";
}

TEST(THStringGridRowSource, SortMoveAndWidthsSeeEveryRowAsAWrittenGridDoes)
{
    for (const bool withTexts : {true, false}) {
        SCOPED_TRACE(withTexts);
        // Both grids share these objects, as Everything compares their addresses.
        int objects[CountingRows::Rows] = {};
        THStringGrid written, lazy;
        WriteAll(written, objects);
        auto source = std::make_shared<CountingRows>(withTexts);
        GiveSource(lazy, source, objects);
        written.FitColWidthsToTexts();
        lazy.FitColWidthsToTexts();
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(lazy.ColWidths(c), written.ColWidths(c)) << c;
        // Measured by the texts the source names: nothing written; else every row is.
        EXPECT_EQ(source->Written.size(), withTexts ? 0u : std::size_t(CountingRows::Rows));
        // Names repeat every 26 rows, so the number decides among them: indices 0, 26 and 52 are
        // all "Fahrer Z" with 0, 962 and 924 and sort as 0, 52, 26.
        const std::vector<THSortKeyDef> keys{{0, 0, 12}, {1, 1, 0}};
        written.SetRow(3);
        lazy.SetRow(3);
        written.SortRows(keys);
        lazy.SortRows(keys);
        EXPECT_EQ(lazy.Row(), written.Row());
        written.ColumnMoved(0, 2);
        lazy.ColumnMoved(0, 2);
        EXPECT_EQ(Everything(lazy), Everything(written));
        // Measuring, sorting, moving and reading together may write a row no more than once, or
        // changes made in between would be lost.
        for (const auto &[index, count] : source->Written)
            EXPECT_EQ(count, 1) << index;
    }
}

TEST(THStringGridRowSource, ANewSourceLetsTheFormerWriteItsWaitingRowsFirst)
{
    THStringGrid grid;
    int objects[CountingRows::Rows] = {};
    auto first = std::make_shared<CountingRows>(true);
    GiveSource(grid, first, objects);
    auto second = std::make_shared<CountingRows>(true);
    // The new source covers rows 1 and 2 only, yet the former one has to write all 60 first, since
    // nobody else could fill the rest later.
    grid.SetRowSource(second, 1, 2);
    EXPECT_EQ(first->Written.size(), std::size_t(CountingRows::Rows));
    EXPECT_TRUE(second->Written.empty());
    EXPECT_EQ(grid.Cells(0, 2), CountingRows::Text(0, 1));
    EXPECT_EQ(second->Written, (std::map<int, int>{{1, 1}}));
}

TEST(THStringGrid, WeightedColumnsShareTheWidthAboveTheirMinimum)
{
    THStringGrid grid;
    grid.SetColCount(3);
    grid.SetColWidths(0, 50);
    grid.SetClientWidth(400);
    // Column 0 keeps its width; columns 1 and 2 share by weight 1:3.
    grid.ColumnHeader(1)->Weight = 1;
    grid.ColumnHeader(1)->MinWidth = 10;
    grid.ColumnHeader(2)->Weight = 3;
    grid.ColumnHeader(2)->MinWidth = 10;
    grid.AdjustColWidths();
    // available = 400 - (50 + 2) - 3 x 1 - 5 = 340
    EXPECT_EQ(grid.ColWidths(1), 85);
    // The 340 pixels are divided by the weight sum of 4: one part is 85, three are 255.
    EXPECT_EQ(grid.ColWidths(2), 255);
    // A minimum above the share fixes that column and the rest is shared again.
    grid.ColumnHeader(1)->MinWidth = 120;
    grid.AdjustColWidths();
    EXPECT_EQ(grid.ColWidths(1), 120);
    // A fixed column takes its width plus 2, as column 0 does above: 120 + 2 = 122, which leaves
    // 218 for the last weighted column.
    EXPECT_EQ(grid.ColWidths(2), 340 - 122);
}

TEST(THStringGridPainting, ThreeCentredLinesFillTheCellAndBottomLinesEndTwoPixelsAbove)
{
    // Has to be the font that Render uses.
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int lh = metrics.height();
    THColumnInfo cell;
    // The tilde separates lines. "X" reaches up and "g" below the baseline, so the ink marks both
    // ends of a line.
    cell.Text = QStringLiteral("Xg~Xg~Xg");
    cell.VAlignment = 1;
    const QImage centred = Render(cell, QSize(80, 3 * lh));
    const QRect box = InkBox(centred);
    ASSERT_TRUE(box.isValid());
    EXPECT_LT(box.top(), lh / 2) << "the first line starts in the top line height";
    EXPECT_GT(box.bottom(), 2 * lh + lh / 2) << "the last line reaches the last line height";

    cell.VAlignment = 2;
    const QImage bottom = Render(cell, QSize(80, 5 * lh));
    const QRect low = InkBox(bottom);
    // The last line box ends 2 pixels above the bottom; its descender ink lies inside it.
    EXPECT_LE(low.bottom(), 5 * lh - 2);
    // The lower bound allows for the descent and 3 pixels more, as the ink need not fill its line
    // box.
    EXPECT_GT(low.bottom(), 5 * lh - 2 - metrics.descent() - 3);
    // Three lines fill the lower part, so nothing may be drawn in the upper two line heights.
    EXPECT_GT(low.top(), 2 * lh - 2) << "three lines at the bottom of five";
}

TEST(THStringGridPainting, RotatedTextRunsAlongTheColumn)
{
    const struct
    {
        const char *why;
        // The value 1 stands for 270 degrees and 2 for 90.
        std::uint8_t rotation;
        bool nearRight; // the text sits at the right edge (270) or the left edge (90)
        bool nearBottom;
    } cases[] = {
        {"270 degrees: reads downwards from the top, tops of the letters to the right", 1, true,
         false},
        {"90 degrees: reads upwards from the bottom", 2, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        THColumnInfo cell;
        cell.Text = QStringLiteral("MMMMMM");
        cell.Rotation = c.rotation;
        cell.Alignment = 0;  // along the column: starts at its beginning
        cell.VAlignment = 0; // across: first line at the start
        // The cell is 40 wide and 160 high, so the bounds below are half of its width and a
        // quarter or three quarters of its height.
        const QImage image = Render(cell, QSize(40, 160));
        const QRect box = InkBox(image);
        ASSERT_TRUE(box.isValid());
        EXPECT_GT(box.height(), 2 * box.width()) << "the text runs vertically";
        if (c.nearRight)
            EXPECT_GT(box.left(), 40 / 2);
        else
            EXPECT_LT(box.right(), 40 / 2);
        if (c.nearBottom)
            EXPECT_GT(box.top(), 160 / 4);
        else
            EXPECT_LT(box.bottom(), 160 * 3 / 4);
    }
    // The unrotated text runs across.
    THColumnInfo flat;
    flat.Text = QStringLiteral("MMMMMM");
    const QRect box = InkBox(Render(flat, QSize(160, 40)));
    EXPECT_GT(box.width(), 2 * box.height());
}

TEST(THStringGridPainting, PicturesAndTheirParts)
{
    // Four parts of 10 pixels side by side, with only the first and last black. The whole strip
    // therefore has ink 40 wide, a single black part 10.
    QImage strip(40, 10, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    p.fillRect(0, 0, 10, 10, Qt::black);  // part 0
    p.fillRect(30, 0, 10, 10, Qt::black); // part 3
    p.end();
    THColumnInfo cell;
    cell.Graphic = &strip;
    cell.PictureAlignment = 0;

    cell.PictureCount = 4;
    cell.PictureIndex = 4; // outside the parts: drawn whole
    EXPECT_EQ(InkBox(Render(cell, QSize(60, 20))).width(), 40);
    cell.PictureIndex = 3;
    EXPECT_EQ(InkBox(Render(cell, QSize(60, 20))).width(), 10);

    // Hidden on unselected cells only.
    EXPECT_FALSE(InkBox(Render(cell, QSize(60, 20), false, true)).isValid());
    // The same option leaves the picture in place when the cell is selected.
    EXPECT_TRUE(InkBox(Render(cell, QSize(60, 20), true, true)).isValid());
}

TEST(THImageList, ComposesSideBySideAndAssignCopiesTheComposition)
{
    QImage a(10, 4, QImage::Format_RGB32);
    QImage b(6, 8, QImage::Format_RGB32);
    a.fill(Qt::black);
    b.fill(Qt::black);
    THColumnInfo cell;
    cell.Images.AddImage(&a);
    cell.Images.AddImage(&b);
    cell.Images.BuildBitmap();
    ASSERT_NE(cell.Graphic, nullptr);
    // Side by side the widths add up, 10 + 6 = 16, and the taller image gives the height of 8.
    EXPECT_EQ(cell.Graphic->size(), QSize(16, 8));
    cell.Images.Layout = 1;
    cell.Images.BuildBitmap();
    // Layout 1 stacks the images: the wider one gives 10, and the heights add up to 4 + 8 = 12.
    EXPECT_EQ(cell.Graphic->size(), QSize(10, 12));

    THColumnInfo copy;
    copy.Assign(cell);
    ASSERT_NE(copy.Graphic, nullptr);
    EXPECT_NE(copy.Graphic, cell.Graphic) << "its own composed bitmap";
    // Clearing takes the composed bitmap from the cell. The copy has its own, so its pointer stays
    // valid.
    cell.Images.ClearImages();
    EXPECT_EQ(cell.Graphic, nullptr);
    EXPECT_EQ(copy.Graphic->size(), QSize(10, 12));
}
