#include "reader_file_frame.h"

#include "tu_hcomplib_text.h"
#include "viewframe.h"
#include "viewlistmodel.h"
#include "viewtree.h"

#include <QBrush>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ReaderFrame {

Rahmen buildFrame(QWidget &frame, const QString &rahmenName)
{
    Rahmen r;
    auto *haupt = new QVBoxLayout(&frame);
    haupt->setContentsMargins(0, 0, 0, 0);
    r.Box = new QGroupBox(TranslateText(QStringLiteral("Alle Zeiten in UTC-Zeit")), &frame);
    r.Box->setObjectName(rahmenName);
    haupt->addWidget(r.Box);
    auto *rahmen = new QHBoxLayout(r.Box);
    r.Split = new QSplitter(Qt::Horizontal, r.Box);
    rahmen->addWidget(r.Split);
    r.Baum = new QTreeWidget(r.Split);
    r.Baum->setObjectName(QStringLiteral("tvDaten"));
    r.Baum->setHeaderHidden(true);
    r.Baum->setMinimumWidth(100);
    return r;
}

Details buildDetails(QWidget *parent, ViewListModel *modell)
{
    Details d;
    d.Box = new QGroupBox(TranslateText(QStringLiteral("Detaildaten")), parent);
    d.Box->setObjectName(QStringLiteral("gbDetaildaten"));
    d.Layout = new QVBoxLayout(d.Box);
    d.Liste = new QTreeView(d.Box);
    d.Liste->setObjectName(QStringLiteral("lvDaten"));
    d.Liste->setRootIsDecorated(false);
    d.Liste->setModel(modell);
    d.Layout->addWidget(d.Liste);
    return d;
}

void refreshTree(QTreeWidget &tree, const ViewTree &baum, const ViewNode *gewaehlt,
                 const ViewNode *signatur)
{
    if (tree.topLevelItemCount() == baum.Count() &&
        ViewFrame::Knoten(tree.currentItem()) == gewaehlt)
        return;
    ViewFrame::buildTree(tree, baum, gewaehlt);
    if (QTreeWidgetItem *rot = ViewFrame::Item(tree, signatur))
        rot->setBackground(0, QBrush(Qt::red));
}

} // namespace ReaderFrame
