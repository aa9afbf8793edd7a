/*
 * Copies what is on screen into a separate grid for printing, either a day list cell by cell or a
 * list view with its captions. Both functions size the target first and then write into it,
 * leaving the source unchanged.
 */
#include "print_grid_copy.h"

#include "c1030c.h"
#include "viewlist.h"

#include <algorithm>

void KopiereTagesliste(const THStringGrid &t, THStringGrid &grid, int tag)
{
    grid.SetColCount(t.ColCount());
    grid.SetRowCount(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        for (int c = 0; c < t.ColCount(); ++c) {
            const THColumnInfo *src = t.FindCell(c, r);
            if (!src)
                continue;
            THColumnInfo *dst = grid.GetCell(c, r);
            dst->Text = src->Text;
            dst->Alignment = src->Alignment;
            dst->Color = src->Color;
            // Only row 0 holds symbol codes worth keeping; below it the caller's tag replaces
            // whatever the source cell carried.
            dst->Tag = r == 0 ? src->Tag : tag;
            dst->Note = r == 0 ? src->Note : QByteArray();
        }
    }
    for (int c = 0; c < t.ColCount(); ++c)
        grid.SetColWidths(c, t.ColWidths(c));
}

bool KopiereListe(const ViewList &liste, THStringGrid &grid, int spalten)
{
    const int n = liste.ColumnCount();
    grid.SetColCount(std::max(spalten, 1));
    grid.SetRowCount(liste.RowCount() + 1);
    // List column c lands in grid column c - 1. A list of 5 columns therefore fills grid columns 0
    // to 3, which fits `spalten` = 4.
    for (int c = 1; c < n; ++c) {
        grid.GetCell(c - 1, 0)->Text = liste.Columns()[std::size_t(c)].Caption;
        grid.SetColWidths(c - 1, liste.Columns()[std::size_t(c)].Width);
    }
    bool bilder = false;
    for (int r = 0; r < liste.RowCount(); ++r) {
        const ViewRow &row = *liste.Rows()[std::size_t(r)];
        bilder = bilder || row.Image >= 0;
        // SubItems[0] belongs to list column 1, hence the c + 1 for the alignment; sub-items
        // beyond the last column are dropped.
        for (int c = 0; c < row.SubItems.size() && c + 1 < n; ++c) {
            THColumnInfo *cell = grid.GetCell(c, r + 1);
            cell->Text = row.SubItems[c];
            cell->Tag = row.Image;
            cell->Alignment = std::uint8_t(liste.Columns()[std::size_t(c + 1)].Alignment);
        }
    }
    return bilder;
}
