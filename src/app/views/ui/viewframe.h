#pragma once

#include <QString>

class QSplitter;
class QTreeWidget;
class TfrAbsBasis;
class QTreeWidgetItem;
class THStringGrid;
class TZeitStrahl;
class ViewNode;
class ViewTree;
struct ViewTimeBar;

/** What the two file frames share: tree, time bars and the symbols of the day grids. */
namespace ViewFrame {

/** Rebuilds the tree widget from the section tree and selects `gewaehlt` (signals blocked). */
void BaueBaum(QTreeWidget &tree, const ViewTree &baum, const ViewNode *gewaehlt,
              const QString &rotText = QString());
/** The node an item shows. */
ViewNode *Knoten(const QTreeWidgetItem *item);
/** The item of a node; nullptr when the tree does not show it. */
QTreeWidgetItem *Item(QTreeWidget &tree, const ViewNode *node);
/** The events and range of a bar's day into the time bar, and its repaint. */
void FuelleZeitstrahl(TZeitStrahl &bar, const ViewTimeBar &daten);
/** A time bar as the frames configure it: graph, scale at the top, legend; activity colours. */
void RichteZeitstrahlEin(TZeitStrahl &bar);
/** The pictures of the symbol codes of a grid's cells (header rows and the day sums). */
void SetzeSymbole(THStringGrid &grid, int zeilen);

/** Restores the tree width stored for the frame's form and user (only a width over 50). */
void LadeBaumbreite(TfrAbsBasis &frame, QTreeWidget &tree, QSplitter &split);
/** Stores the tree width under the tree's name for the frame's form and user. */
void SpeichereBaumbreite(TfrAbsBasis &frame, const QTreeWidget &tree);

} // namespace ViewFrame
