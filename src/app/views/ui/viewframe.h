#pragma once

#include <QString>

#include <functional>

class QAbstractItemModel;
class QGroupBox;
class QMenu;
class QSplitter;
class QTabWidget;
class QTreeView;
class QVBoxLayout;
class QWidget;
class THStringGridView;
struct TDruckAuftrag;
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

/** What the window that embeds a file frame hands it in the constructor. */
struct Inputs
{
    /** The host's caption: the title of the day list, the printed lists and diagrams. */
    QString FensterTitel;
    /** The host window a hardcopy prints as shown (none: the frame's own window). */
    QWidget *Besitzerformular = nullptr;
    /** Findings of a vehicle-unit load: text and note flag (false: blocking). */
    std::function<void(const QString &text, bool hinweis)> OnMeldung;
    /** Replaces the print dispatcher (tests); gets the hand-over instead. */
    std::function<void(const TDruckAuftrag &)> Druckhandler;
};

/** Rebuilds the tree widget from the section tree and selects `gewaehlt` (signals blocked). */
void buildTree(QTreeWidget &tree, const ViewTree &baum, const ViewNode *gewaehlt,
               const QString &rotText = QString());
/** The node an item shows. */
ViewNode *Knoten(const QTreeWidgetItem *item);
/** The item of a node; nullptr when the tree does not show it. */
QTreeWidgetItem *Item(QTreeWidget &tree, const ViewNode *node);
/** The events and range of a bar's day into the time bar, and its repaint. */
void fillTimeBar(TZeitStrahl &bar, const ViewTimeBar &daten);
/** A time bar as the frames configure it: graph, scale at the top, legend; activity colours. */
void setUpTimeRay(TZeitStrahl &bar);
/** The pictures of the symbol codes of a grid's cells (header rows and the day sums). */
void setSymbols(THStringGrid &grid, int zeilen);

/** Restores the tree width stored for the frame's form and user (only a width over 50). */
void restoreTreeWidth(TfrAbsBasis &frame, QTreeWidget &tree, QSplitter &split);
/** Stores the tree width under the tree's name for the frame's form and user. */
void storeTreeWidth(TfrAbsBasis &frame, const QTreeWidget &tree);

/** The controls both file frames lay out alike. */
struct Controls
{
    QGroupBox *rahmen = nullptr;
    QSplitter *spMain = nullptr;
    QTreeWidget *tvDaten = nullptr;
    /** The right column; a frame may put a header (the card picture) above the details. */
    QVBoxLayout *rechts = nullptr;
    QSplitter *spDaten = nullptr;
    QGroupBox *gbDetaildaten = nullptr;
    QTreeView *lvDaten = nullptr;
    THStringGridView *sgTagesliste = nullptr;
    THStringGridView *sgTagessumme = nullptr;
    QWidget *paTagessumme = nullptr; ///< the day sums' panel; shown with them
    QTabWidget *pcZeitstrahl = nullptr;
    TZeitStrahl *szZeitstrahl1 = nullptr;
    TZeitStrahl *szZeitstrahl2 = nullptr;
    QMenu *pmListe = nullptr;
    QMenu *pmTagesliste = nullptr;
};

/**
 * Lays out a file frame: the group box `rahmenName` ("Zeiten in UTC-Zeit") over tree, section
 * list, day list, day sums and two time bars, with the print menus of the list and of the day
 * list. `drucken` prints the shown list, `tabellenliste` the day list through the print dialog.
 */
Controls buildView(QWidget &frame, const QString &rahmenName, QAbstractItemModel *liste,
                   THStringGrid &tagesliste, THStringGrid &tagessumme,
                   std::function<void()> drucken, std::function<void()> tabellenliste);
/** The bars of a day: both filled, their tabs enabled as given, `aktiv` shown. */
void showTimeBars(const Controls &c, const ViewTimeBar (&daten)[2], const bool (&tabAktiv)[2],
                  int aktiv);
/** Selects a day-list row and scrolls it near the top (after a jump from the list). */
void selectDayRow(THStringGridView &grid, int zeile);
/** Hands a print order to `handler`, or to the print dispatcher when there is none. */
void printOrder(QWidget *owner, const TDruckAuftrag &auftrag,
                const std::function<void(const TDruckAuftrag &)> &handler);
/** Prints a day list through the grid printer into the PDF file under `titel`. */
bool printDayListToPdf(THStringGrid &grid, const QString &titel, const QString &pdfDatei);
/** The same through the print dialog: a printer, or a text file; errors are shown. */
void printDayListWithDialog(QWidget *owner, THStringGrid &grid, const QString &titel);

} // namespace ViewFrame
