#pragma once

#include <QString>

class THStringGrid;

/**
 * Symbols of the day list and day sum headers. A header cell names its symbol in `Tag` and up
 * to two further symbols shown beside it in `Note` ("%d;%d", -1 for none); the windows put
 * the pictures in, the printed day list reads the same codes.
 */
enum DaySymbol : int {
    SymRuhe = 0,
    SymBereitschaft = 1,
    SymArbeit = 2,
    SymLenken = 3,
    SymSonstige = 4,
    im1 = 10,     ///< the driver
    imPlus = 11,  ///< "+" between driver and co-driver
    im2 = 12,     ///< the co-driver
    imSumme = 13, ///< the sum
    SymKeins = -1,
};

/** The 12 header cells of a day list: texts ("Tag" or "Tg" in column 0), widths, symbols. */
void buildDayListHeader(THStringGrid &grid, const QString &tagSpalte);
/** Column 7 of the day list: mode 0 or 1 availability + work + driving, 2 work + driving. */
void SetArbeitszeitKopf(THStringGrid &grid, int modus);
/** The symbols of the day sum grid (row 0); `zweiZeilen` for the without-card view. */
void buildDaySumsHeader(THStringGrid &grid, bool zweiZeilen);
/** Symbol codes of a cell: its own and the further ones. */
void SetSymbole(THStringGrid &grid, int col, int row, int symbol, int weiter1 = SymKeins,
                int weiter2 = SymKeins);
