/*
 * Checks that a view on a string grid follows its model when rows are sorted, resized or freed.
 * The grid holds the cells, the current row and the row heights; the view mirrors them, so each
 * test changes the grid and then reads both sides.
 */
#include "c1030c_view.h"

#include "c1030c.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(THStringGridView, TheCurrentRowFollowsItsDataRowAndCellsPaintTheirOwnLook)
{
    THStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.SetFixedCols(0);
    const QStringList names{"Zander", "Abel", "Meier"};
    // Row 0 is the header, so the names start at row 1.
    for (int r = 1; r <= 3; ++r)
        grid.GetCell(0, r)->Text = names[r - 1];
    THColumnInfo *red = grid.GetCell(1, 1); // the row of "Zander"
    red->Color = Qt::red;
    THStringGridView view;
    view.SetGrid(&grid);
    view.resize(300, 200);
    view.show();
    view.setCurrentIndex(grid.index(1, 0));
    EXPECT_EQ(grid.Row(), 1);
    // Sorts by column 0, comparing ten characters: Abel, Meier, Zander. Zander goes from row 1 to
    // row 3 and takes the current row and the red cell along.
    grid.SortRows({{0, 0, 10}});
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(view.currentIndex().row(), 3) << "the view follows the row of Zander";

    // Moves selection and current cell away from row 3, so that no highlight covers the colour
    // read below.
    view.clearSelection();
    view.setCurrentIndex(grid.index(0, 0));
    const QImage image = view.viewport()->grab().toImage();
    const QRect cell = view.visualRect(grid.index(3, 1));
    EXPECT_EQ(QColor(image.pixel(cell.center())), QColor(Qt::red)) << "the cell's own colour";
}

// A row of its own height keeps it when the rows are sorted, goes back to the default when the
// rows are freed, and the view follows each change.
TEST(THStringGridView, RowsOfTheirOwnHeightMoveWithTheirRowAndFallBackToTheDefault)
{
    THStringGrid grid;
    grid.DefaultRowHeight = 20;
    grid.SetColCount(1);
    grid.SetRowCount(4);
    grid.SetFixedCols(0);
    const QStringList names{"Zander", "Abel", "Meier"};
    for (int r = 1; r <= 3; ++r)
        grid.GetCell(0, r)->Text = names[r - 1];
    THStringGridView view;
    view.SetGrid(&grid);
    grid.SetRowHeights(1, 60); // "Zander", three lines
    EXPECT_EQ(grid.RowHeights(1), 60);
    EXPECT_EQ(grid.RowHeights(2), 20);
    EXPECT_EQ(view.rowHeight(1), 60);
    grid.SortRows({{0, 0, 10}});
    EXPECT_EQ(grid.RowHeights(3), 60) << "the height travels with the row of Zander";
    EXPECT_EQ(view.rowHeight(3), 60);
    EXPECT_EQ(view.rowHeight(1), 20);
    grid.SetRowHeights(3, 20);
    EXPECT_EQ(view.rowHeight(3), 20) << "the default height again";
    grid.SetRowHeights(2, 40);
    // Frees row 2 together with its height of 40, so a later row there does not inherit it.
    grid.DeleteRowsFrom(1);
    EXPECT_EQ(grid.RowHeights(2), 20);
    EXPECT_EQ(view.rowHeight(2), 20) << "freed rows have the default height";
    grid.SetRowHeights(9, 40); // outside the grid: nothing
    // Reading a row beyond the four that exist gives the default height.
    EXPECT_EQ(grid.RowHeights(9), 20);
}
