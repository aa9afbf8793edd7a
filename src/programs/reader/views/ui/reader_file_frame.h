#pragma once

// What the reduced reader's two file frames lay out and show alike: the box of the times in
// UTC with the section tree, the details box with the section list, and the tree's refresh.

class QGroupBox;
class QSplitter;
class QString;
class QTreeView;
class QTreeWidget;
class QVBoxLayout;
class QWidget;
class ViewListModel;
class ViewNode;
class ViewTree;

namespace ReaderFrame {

/** The box "Alle Zeiten in UTC-Zeit" named `rahmenName` filling `frame`, and its tree. */
struct Rahmen
{
    QGroupBox *Box = nullptr;
    QSplitter *Split = nullptr;
    QTreeWidget *Baum = nullptr;
};
Rahmen buildFrame(QWidget &frame, const QString &rahmenName);

/** The box "Detaildaten" in `parent` with the section list over `modell`. */
struct Details
{
    QGroupBox *Box = nullptr;
    QVBoxLayout *Layout = nullptr;
    QTreeView *Liste = nullptr;
};
Details buildDetails(QWidget *parent, ViewListModel *modell);

/** Builds the tree again when its sections or the selection changed; the signature red. */
void refreshTree(QTreeWidget &tree, const ViewTree &baum, const ViewNode *gewaehlt,
                 const ViewNode *signatur);

} // namespace ReaderFrame
