#pragma once

// The program's own mouse cursors, kept in a table by number as the screen keeps them.

#include <QCursor>

/**
 * The number of the submenu cursor (an arrow with a small menu beside it) in the program's
 * cursor table. With load, the first call makes the cursor at the first free number (from 1
 * upwards) and every later call returns that number for the life of the process; without load
 * the result is 0.
 */
int GetSubMenuCursor(bool load = true);

/** The cursor at a number of the program's table; the arrow for a number it does not hold. */
QCursor ScreenCursor(int number);

/**
 * Gives the submenu cursor to every control below the widget that opens a popup menu on a
 * right click (a custom context menu, or its actions as context menu); nothing when no cursor
 * number can be had.
 */
void ApplySubMenuCursor(QWidget *widget);
