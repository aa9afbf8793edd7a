/*
 * Lays out the header cells of two grids: column counts, widths, captions and the symbol codes
 * that later pick the pictures. Both builders store symbols through SetSymbole, so a cell's Tag
 * and Note stay in step. buildDayListHeader finishes with SetArbeitszeitKopf, which can be called
 * again later to switch column 7 alone.
 */
#include "daylist.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"

void SetSymbole(THStringGrid &grid, int col, int row, int symbol, int weiter1, int weiter2)
{
    THColumnInfo *c = grid.GetCell(col, row);
    c->Tag = symbol;
    // Written even when there are no further symbols, so codes left from an earlier call vanish.
    // Mode 2 of SetArbeitszeitKopf, for example, gives column 7 Tag 2 and Note "3;-1".
    c->Note = QStringLiteral("%1;%2").arg(weiter1).arg(weiter2).toLatin1();
}

void buildDayListHeader(THStringGrid &grid, const QString &tagSpalte)
{
    grid.SetColCount(12);
    // Only grows the grid; day rows already present keep their count.
    if (grid.RowCount() < 2)
        grid.SetRowCount(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    const struct
    {
        int Breite;
        const char *Text;
        int Ausrichtung;
        int Symbol;
    } spalten[] = {
        {20, nullptr, 2, SymKeins},   {80, "Datum", 2, SymKeins},   {50, "", 2, SymRuhe},
        {50, "", 2, SymBereitschaft}, {50, "", 2, SymArbeit},       {50, "", 2, SymLenken},
        {50, "", 2, SymSonstige},     {60, "", 2, SymBereitschaft}, {85, "<15m", 1, SymRuhe},
        {50, "Anzahl", 2, SymKeins},  {85, ">4,5h", 1, SymLenken},  {50, "Anzahl", 2, SymKeins},
    };
    for (int c = 0; c < 12; ++c) {
        const auto &s = spalten[c];
        THColumnInfo *cell = grid.GetCell(c, 0);
        cell->Text = c == 0 ? TranslateText(tagSpalte) : TranslateText(QString::fromUtf8(s.Text));
        cell->Alignment = std::uint8_t(s.Ausrichtung);
        grid.SetColWidths(c, s.Breite);
        SetSymbole(grid, c, 0, s.Symbol);
    }
    // Must follow the loop, which has just given column 7 a single symbol with an empty Note pair.
    SetArbeitszeitKopf(grid, 1);
}

void SetArbeitszeitKopf(THStringGrid &grid, int modus)
{
    if (modus == 0 || modus == 1)
        SetSymbole(grid, 7, 0, SymBereitschaft, SymArbeit, SymLenken);
    else if (modus == 2)
        SetSymbole(grid, 7, 0, SymArbeit, SymLenken);
}

void buildDaySumsHeader(THStringGrid &grid, bool zweiZeilen)
{
    grid.SetColCount(7);
    grid.SetRowCount(3);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColWidths(0, 47);
    for (int c = 1; c < 7; ++c)
        grid.SetColWidths(c, 75);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 7; ++c)
            grid.GetCell(c, r)->Text.clear();
        // With two rows each person gets a row; otherwise row 0 stands for both, with Tag 10 and
        // Note "11;12".
        if (zweiZeilen)
            SetSymbole(grid, 0, r, r == 0 ? im1 : im2);
        else if (r == 0)
            SetSymbole(grid, 0, 0, im1, imPlus, im2);
        if (r == 0 || zweiZeilen) {
            // Columns 1 to 5 map to codes 0 to 4, so this relies on the numbering of DaySymbol.
            for (int c = 1; c <= 5; ++c)
                SetSymbole(grid, c, r, c - 1);
            SetSymbole(grid, 6, r, imSumme);
            // The icon sits at the left edge, clear of the right-aligned sum (up to "99:59").
            for (int c = 1; c < 7; ++c) {
                THColumnInfo *cell = grid.GetCell(c, r);
                cell->PictureAlignment = 0;
                cell->PictureOffset = 2;
            }
        } else {
            for (int c = 0; c < 7; ++c)
                SetSymbole(grid, c, r, SymKeins);
        }
    }
    grid.SetRow(2);
}
