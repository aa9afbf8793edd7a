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
    grid.SortRows({{0, 0, 10}});
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(view.currentIndex().row(), 3) << "the view follows the row of Zander";

    view.clearSelection();
    view.setCurrentIndex(grid.index(0, 0));
    const QImage image = view.viewport()->grab().toImage();
    const QRect cell = view.visualRect(grid.index(3, 1));
    EXPECT_EQ(QColor(image.pixel(cell.center())), QColor(Qt::red)) << "the cell's own colour";
}
