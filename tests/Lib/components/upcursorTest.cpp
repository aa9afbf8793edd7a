/*
 * Checks the cursor that marks controls with a popup menu: GetSubMenuCursor() registers it under a
 * number, ScreenCursor() turns that number into a cursor, and ApplySubMenuCursor() sets it on the
 * fitting children of a window.
 */
#include "upcursor.h"

#include "C1050C.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

TEST(upcursor, SubMenuCursorIsLoadedOnceAndMarksPopupControls)
{
    EXPECT_EQ(GetSubMenuCursor(false), 0) << "without load there is no number";
    const int number = GetSubMenuCursor(true);
    ASSERT_GT(number, 0);
    EXPECT_EQ(GetSubMenuCursor(true), number) << "the number is kept for the process";
    // Even after loading, false yields 0; only a call with true returns the number.
    EXPECT_EQ(GetSubMenuCursor(false), 0);

    const QCursor cursor = ScreenCursor(number);
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0)) << "the arrow's tip points";
    const QImage image = cursor.pixmap().toImage();
    EXPECT_EQ(image.pixelColor(2, 6), QColor(Qt::black)) << "inside the arrow";
    EXPECT_EQ(image.pixelColor(20, 22), QColor(Qt::black)) << "a line of the menu";
    EXPECT_EQ(image.pixelColor(30, 2).alpha(), 0) << "transparent around";
    // An unknown number falls back to the plain arrow.
    EXPECT_EQ(ScreenCursor(number + 1).shape(), Qt::ArrowCursor);

    TPopupSpeedButton button;
    EXPECT_EQ(button.cursor().pixmap().toImage(), image);

    QWidget window;
    auto *menu = new QLabel(&window);
    menu->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *plain = new QLabel(&window);
    auto *actionsOnly = new QLabel(&window);
    // This policy shows the widget's actions as its menu. Without actions nothing would pop up, so
    // the control must not be marked.
    actionsOnly->setContextMenuPolicy(Qt::ActionsContextMenu); // but no actions
    ApplySubMenuCursor(&window);
    EXPECT_EQ(menu->cursor().pixmap().toImage(), image);
    EXPECT_EQ(plain->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(actionsOnly->cursor().shape(), Qt::ArrowCursor);
}
