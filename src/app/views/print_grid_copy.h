#pragma once

// The print grids of the file frames: what a print order of the shown list takes along.

class THStringGrid;
class ViewList;

/**
 * The day list `tagesliste` into the print grid: texts, alignments, colours and the column
 * widths; the header row keeps its symbols and notes, every other row gets the tag `tag`.
 */
void KopiereTagesliste(const THStringGrid &tagesliste, THStringGrid &grid, int tag);

/**
 * The list's rows under their captions into the print grid, without the list's first column;
 * the grid gets `spalten` columns, at least one. True when a row shows a picture.
 */
bool KopiereListe(const ViewList &liste, THStringGrid &grid, int spalten);
