#pragma once

// What the logbook windows share: the pop-up of their check lists, the export entry of their
// grid and their grid as the print and the export take it.

#include <functional>
#include <memory>

class QAction;
class QListWidget;
class QTableWidget;
class QWidget;
class THStringGrid;

/**
 * Gives the check list the pop-up "Alle an" / "Alle aus" (actions "pmAlleAn" and "pmAlleAus"
 * of the list): they tick or untick every item, then `geaendert` (may be empty) runs.
 */
void AddAlleAnAusPopup(QListWidget *liste, const std::function<void()> &geaendert = {});

/**
 * Gives the grid the pop-up entry "Daten exportieren" (action "pmExport" of the grid), which
 * runs `exportieren`.
 */
QAction *AddDatenExportAction(QWidget *grid, const std::function<void()> &exportieren);

/** The grid's titles and cells as a string grid with one fixed row of titles. */
std::unique_ptr<THStringGrid> LogbuchAlsGrid(const QTableWidget &tabelle);
