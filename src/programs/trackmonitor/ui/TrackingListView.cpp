/*
 * Shows one set of rows either as a tree with columns or as symbols in a second view laid over it,
 * optionally under group headers. Both views share the tree's model and selection, while m_rows
 * keeps the list order independently of where the rows sit in the tree and m_headers holds one
 * header per group text. A change of grouping or layout takes the rows out, rebuilds the headers
 * and places the rows again from m_rows. The flag m_moving marks such internal moves, so that the
 * model's removal signals drop rows from m_rows only when they really leave the list. Drops on
 * either view end in the one OnDrop handler.
 */
#include "TrackingListView.h"

#include "TrackingMonitorTx.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Both roles are stored in column 0 of an item: the group number on a row, a true flag on a
// header.
constexpr int GroupRole = Qt::UserRole + 40;
constexpr int HeaderRole = Qt::UserRole + 41;

/** Group headers of the symbol views take a line of their own across the view. */
class SymbolDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static bool Header(const QModelIndex &index) { return index.data(HeaderRole).toBool(); }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!Header(index))
            return QStyledItemDelegate::sizeHint(option, index);
        const auto *view = qobject_cast<const QListView *>(option.widget);
        // A header as wide as the viewport leaves no space for a symbol beside it, which puts it
        // on a line of its own. A viewport of 400 with spacing 4 gives 390; without a list view
        // the width falls back to 200.
        const int width = view ? view->viewport()->width() - 2 * view->spacing() - 2 : 200;
        return {std::max(40, width), option.fontMetrics.height() + 10};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (!Header(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Works on a copy so that a header gets a small icon on the left of its text even where
        // the view draws icons above the text. The line below it is drawn afterwards, over the
        // painted item.
        QStyleOptionViewItem o = option;
        o.decorationPosition = QStyleOptionViewItem::Left;
        o.decorationSize = QSize(20, 20);
        o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QStyledItemDelegate::paint(painter, o, index);
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
};

} // namespace

/** The symbol views of a list: its own rows and selection, shown side by side. */
class TrackingSymbolView final : public QListView
{
public:
    explicit TrackingSymbolView(TrackingListView *owner) : QListView(owner), m_owner(owner)
    {
        setObjectName(owner->objectName() + QStringLiteral("_Symbole"));
        setModel(owner->model());
        // setModel gives the view a selection model of its own, so the shared one has to be put in
        // after it. Sharing it makes a selection in one view the selection of the other.
        setSelectionModel(owner->selectionModel());
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setMovement(QListView::Static);
        setResizeMode(QListView::Adjust);
        setUniformItemSizes(false);
        setWrapping(true);
        setSpacing(4);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setItemDelegate(new SymbolDelegate(this));
        setContextMenuPolicy(Qt::CustomContextMenu);
        hide();
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        m_owner->AcceptsDrag(event) ? event->acceptProposedAction() : event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        m_owner->AcceptsDrag(event) ? event->acceptProposedAction() : event->ignore();
    }
    // Passed on unchanged, so the position given to the owner is relative to this view and not to
    // the covered tree.
    void dropEvent(QDropEvent *event) override { m_owner->Dropped(event); }

private:
    TrackingListView *m_owner;
};

TrackingListView::TrackingListView(int tag, QWidget *parent) : QTreeWidget(parent), m_tag(tag)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(m_smallIcon, m_smallIcon));
    // Rows deleted or cleared by the tree itself leave the list order too.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                // Internal moves also take items out of the model. Without the flag each of them
                // would erase the row from m_rows, even while a loop runs over it.
                if (!m_moving)
                    Forget(parent, first, last);
            });
    // A reset deletes the items without reporting single rows, so the pointers to them are given
    // up beforehand.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_rows.clear();
        m_headers.clear();
    });
    // The reset deleted the headers too. A grouped list gets new, hidden ones at once, so that
    // rows added later find their group.
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        if (m_grouped)
            BuildHeaders();
    });
    m_symbols = new TrackingSymbolView(this);
    connect(m_symbols, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { Q_EMIT customContextMenuRequested(pos); });
    // Double clicks on a symbol are reported through the tree's own signal, as column 0, so one
    // connection serves both views. Headers are left out.
    connect(m_symbols, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (QTreeWidgetItem *item = itemFromIndex(i); item && !IsGroupHeader(item))
            Q_EMIT itemDoubleClicked(item, 0);
    });
}

TrackingListView::~TrackingListView()
{
    // The tree empties its model after this part of the list is gone.
    disconnect(model(), nullptr, this, nullptr);
    // Deleted here instead of with the other child widgets, so that it goes while the shared model
    // and selection model still exist.
    delete m_symbols;
}

// Runs before the removal, while the indexes still lead to their items. It only drops pointers;
// deleting the items is left to whoever removes them.
void TrackingListView::Forget(const QModelIndex &parent, int first, int last)
{
    for (int r = first; r <= last; ++r) {
        QTreeWidgetItem *item = itemFromIndex(model()->index(r, 0, parent));
        if (!item)
            continue;
        // The signal names only the header, not the rows nested under it, so these have to be
        // erased from the order here.
        if (IsGroupHeader(item)) {
            // Its rows go with it.
            for (int c = 0; c < item->childCount(); ++c)
                std::erase(m_rows, item->child(c));
            std::erase(m_headers, item);
        } else {
            std::erase(m_rows, item);
        }
    }
}

bool TrackingListView::IsGroupHeader(const QTreeWidgetItem *item) const
{
    return item && item->data(0, HeaderRole).toBool();
}

// A null row and a row without a stored group both give group 0.
int TrackingListView::RowGroup(const QTreeWidgetItem *row)
{
    return row ? row->data(0, GroupRole).toInt() : 0;
}

void TrackingListView::SetGroups(const QStringList &headers)
{
    m_groupTexts = headers;
    m_groupIcons.resize(std::size_t(headers.size()));
    if (m_grouped) {
        // With headers present, SetGrouped(true) alone would return early. Switching off and on
        // again is what replaces the old headers by ones with the new texts.
        SetGrouped(false);
        SetGrouped(true);
    }
}

void TrackingListView::SetGroupIcon(int group, const QIcon &icon)
{
    if (group < 0 || group >= int(m_groupIcons.size()))
        return;
    // Stored even while the list is not grouped, because BuildHeaders takes the icons from here.
    m_groupIcons[std::size_t(group)] = icon;
    if (QTreeWidgetItem *h = GroupHeader(group))
        h->setIcon(0, icon);
}

// Maps any group to an existing header, so that no row is lost for an odd group number: with 5
// headers, group 7 goes to header 4 and group -1 to header 0. Gives -1 when there are no headers.
int TrackingListView::HeaderIndex(int group) const
{
    if (m_headers.empty())
        return -1;
    return std::clamp(group, 0, int(m_headers.size()) - 1);
}

// Unlike HeaderIndex this does not clamp: a group without a header of its own gives null, so
// SetGroupIcon cannot change a neighbour's icon.
QTreeWidgetItem *TrackingListView::GroupHeader(int group) const
{
    const int h = HeaderIndex(group);
    return h < 0 || group < 0 || group >= int(m_headers.size()) ? nullptr
                                                                : m_headers[std::size_t(h)];
}

void TrackingListView::BuildHeaders()
{
    m_moving = true;
    for (int g = 0; g < m_groupTexts.size(); ++g) {
        auto *h = new QTreeWidgetItem();
        h->setText(0, m_groupTexts.at(g));
        h->setData(0, HeaderRole, true);
        h->setIcon(0, m_groupIcons[std::size_t(g)]);
        // Enabled but neither selectable nor draggable, which keeps headers out of selections and
        // drags.
        h->setFlags(Qt::ItemIsEnabled);
        QFont f = font();
        f.setBold(true);
        h->setFont(0, f);
        // The item has to be in the tree first, as spanning, expanding and hiding are kept by the
        // view. Headers start hidden until they have rows.
        addTopLevelItem(h);
        h->setFirstColumnSpanned(true);
        h->setExpanded(true);
        h->setHidden(true);
        m_headers.push_back(h);
    }
    m_moving = false;
}

// The rows must have been taken out before. Deleting a header deletes its children, and with
// m_moving set Forget would not remove them from m_rows, leaving dangling pointers.
void TrackingListView::DropHeaders()
{
    m_moving = true;
    for (QTreeWidgetItem *h : m_headers)
        delete takeTopLevelItem(indexOfTopLevelItem(h));
    m_headers.clear();
    m_moving = false;
}

void TrackingListView::UpdateHeaderVisibility()
{
    std::vector<int> rows(m_headers.size(), 0);
    // Counts by HeaderIndex, as Place does, so a row with an out-of-range group counts for the
    // header it really sits under.
    if (!m_headers.empty())
        for (QTreeWidgetItem *r : m_rows)
            ++rows[std::size_t(HeaderIndex(RowGroup(r)))];
    for (std::size_t h = 0; h < m_headers.size(); ++h) {
        m_headers[h]->setHidden(rows[h] == 0);
        m_headers[h]->setExpanded(true);
        // The symbol view keeps its own record of hidden rows, so hiding the tree item does not
        // hide the header there.
        if (const int i = indexOfTopLevelItem(m_headers[h]); i >= 0)
            m_symbols->setRowHidden(i, rows[h] == 0);
    }
}

// Takes the row out of the tree, nested or top level, without deleting it or touching m_rows.
// Until it is placed again the tree does not own it.
void TrackingListView::Unplace(QTreeWidgetItem *row)
{
    m_moving = true;
    if (QTreeWidgetItem *p = row->parent())
        p->takeChild(p->indexOfChild(row));
    else if (const int i = indexOfTopLevelItem(row); i >= 0)
        takeTopLevelItem(i);
    m_moving = false;
}

// Expects the row to be in m_rows already, since its position there decides the place in the tree,
// and expects earlier rows to be placed.
void TrackingListView::Place(QTreeWidgetItem *row)
{
    // Inside its group the row comes after every row before it in list order.
    m_moving = true;
    const int h = m_grouped ? HeaderIndex(RowGroup(row)) : -1;
    int pos = 0;
    // Counts the earlier rows that share the header. With groups 1, 2, 1, 2 the fourth row gets
    // pos 1; in the flat layout with its header at index 3 it is inserted at 3 + 1 + 1 = 5.
    // Without headers all earlier rows count.
    for (QTreeWidgetItem *r : m_rows) {
        if (r == row)
            break;
        if (h < 0 || HeaderIndex(RowGroup(r)) == h)
            ++pos;
    }
    if (h >= 0 && Nested()) {
        QTreeWidgetItem *parent = m_headers[std::size_t(h)];
        parent->insertChild(pos, row);
        parent->setHidden(false);
        parent->setExpanded(true);
    } else if (h >= 0) {
        // The symbol views show one level: the rows follow their header.
        insertTopLevelItem(indexOfTopLevelItem(m_headers[std::size_t(h)]) + 1 + pos, row);
    } else {
        insertTopLevelItem(pos, row);
    }
    m_moving = false;
}

void TrackingListView::SetGrouped(bool on)
{
    // Asking for grouping again still lays out the list when headers are missing although there
    // are texts for them.
    if (on == m_grouped && (!on || !m_headers.empty() || m_groupTexts.isEmpty()))
        return;
    Relayout(on, m_viewStyle);
}

void TrackingListView::Relayout(bool grouped, int style)
{
    const bool wasUpdating = updatesEnabled();
    setUpdatesEnabled(false);
    // Noted first, because an item taken out of the tree loses its selection. It is set again once
    // all rows are back.
    const QList<QTreeWidgetItem *> selected = SelectedRows();
    for (QTreeWidgetItem *r : m_rows)
        Unplace(r);
    // Follows the loop above, so the headers have no children when they are deleted.
    DropHeaders();
    // Set before the rows return, because Place reads the new state to choose between nested, flat
    // and ungrouped positions.
    m_grouped = grouped;
    m_viewStyle = style;
    if (grouped)
        BuildHeaders();
    for (QTreeWidgetItem *r : m_rows)
        Place(r);
    UpdateHeaderVisibility();
    for (QTreeWidgetItem *r : selected)
        r->setSelected(true);
    setUpdatesEnabled(wasUpdating);
}

void TrackingListView::SetSmallIconSize(int pixels)
{
    // Applying the current style again passes the new size to both views; large symbols get twice
    // the value, 32 for 16.
    m_smallIcon = pixels;
    SetViewStyle(m_viewStyle);
}

void TrackingListView::SetViewStyle(int style)
{
    style = std::clamp(style, 0, 3);
    const bool symbols = style <= 1;
    // Compared before m_viewStyle changes. Styles 0 and 1 need the rows beside their headers and
    // the lists need them below, so a grouped list is laid out anew only when crossing that line.
    if (m_grouped && symbols != SymbolStyle())
        Relayout(true, style);
    m_viewStyle = style;
    const bool report = m_viewStyle == 3;
    // The short list shows the objects alone, the detailed list every column under its header.
    setHeaderHidden(!report);
    for (int c = 1; c < columnCount(); ++c)
        setColumnHidden(c, !report);
    setIconSize(QSize(m_smallIcon, m_smallIcon));
    // The symbol views arrange the objects side by side, large ones with their text below.
    if (m_viewStyle == 0) {
        m_symbols->setViewMode(QListView::IconMode);
        m_symbols->setIconSize(QSize(2 * m_smallIcon, 2 * m_smallIcon));
        m_symbols->setWordWrap(true);
    } else {
        m_symbols->setViewMode(QListView::ListMode);
        m_symbols->setIconSize(QSize(m_smallIcon, m_smallIcon));
        m_symbols->setWordWrap(false);
    }
    m_symbols->setMovement(QListView::Static);
    m_symbols->setFlow(QListView::LeftToRight);
    m_symbols->setWrapping(true);
    m_symbols->setResizeMode(QListView::Adjust);
    m_symbols->setToolTip(toolTip());
    // The symbol view covers the whole tree, frame and header included, instead of replacing it;
    // resizeEvent keeps the two the same size.
    m_symbols->setGeometry(rect());
    m_symbols->setVisible(symbols);
    if (symbols)
        m_symbols->raise();
    // Keyboard focus meant for the list goes to the view the user sees. Null gives it back to the
    // tree.
    setFocusProxy(symbols ? m_symbols : nullptr);
    UpdateHeaderVisibility();
    FitColumns();
}

QAbstractItemView *TrackingListView::SymbolView() const
{
    return m_symbols;
}

QAbstractItemView *TrackingListView::ActiveView()
{
    return SymbolStyle() ? static_cast<QAbstractItemView *>(m_symbols) : this;
}

// Expects a position in the viewport of the view on show, as its mouse and menu events deliver it.
QPoint TrackingListView::GlobalPos(const QPoint &pos) const
{
    return (SymbolStyle() ? m_symbols->viewport() : viewport())->mapToGlobal(pos);
}

// A drag can start in the tree or in the symbol view; both lead to the same list. A null source,
// as in a drag from another application, gives null.
TrackingListView *TrackingListView::Of(QObject *source)
{
    if (auto *l = qobject_cast<TrackingListView *>(source))
        return l;
    // A dynamic_cast, because TrackingSymbolView has no Q_OBJECT macro for qobject_cast to work
    // with. Its parent is the list that created it.
    if (auto *v = dynamic_cast<TrackingSymbolView *>(source))
        return qobject_cast<TrackingListView *>(v->parent());
    return nullptr;
}

void TrackingListView::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    m_symbols->setGeometry(rect());
}

void TrackingListView::FitColumns()
{
    if (columnCount() == 0)
        return;
    // An empty list has no contents to measure, so the first column takes the width of its header.
    if (RowCount() == 0)
        header()->resizeSection(0, header()->sectionSizeHint(0));
    else
        resizeColumnToContents(0);
}

QTreeWidgetItem *TrackingListView::Row(int index) const
{
    return index >= 0 && index < RowCount() ? m_rows[std::size_t(index)] : nullptr;
}

int TrackingListView::IndexOfRow(const QTreeWidgetItem *row) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

void TrackingListView::InsertRow(int index, QTreeWidgetItem *row)
{
    // Inserting a row twice would put it into the order twice, so a listed row is ignored, like
    // null.
    if (!row || IndexOfRow(row) >= 0)
        return;
    if (m_grouped && m_headers.empty())
        BuildHeaders();
    const int n = RowCount();
    // An index outside 0 to n appends: with 5 rows, -1 and 6 both put the row at the end. The
    // order is updated first because Place looks the row up in it.
    m_rows.insert(m_rows.begin() + (index < 0 || index > n ? n : index), row);
    Place(row);
}

// The row is handed over to the caller, who must delete it or insert it again. An invalid index
// gives null and changes nothing.
QTreeWidgetItem *TrackingListView::TakeRow(int index)
{
    QTreeWidgetItem *row = Row(index);
    if (!row)
        return nullptr;
    const bool selected = row->isSelected();
    Unplace(row);
    // Unplace keeps Forget from running, so the row has to be erased from the order by hand.
    m_rows.erase(m_rows.begin() + index);
    UpdateHeaderVisibility();
    row->setSelected(selected);
    return row;
}

void TrackingListView::DeleteRow(QTreeWidgetItem *row)
{
    // For a row that is not listed the index is -1 and TakeRow gives null, so nothing is deleted.
    delete TakeRow(IndexOfRow(row));
}

void TrackingListView::ClearRows()
{
    // Resets the model, and the handlers set up in the constructor then empty m_rows and rebuild
    // the headers.
    clear();
}

void TrackingListView::SetRowGroup(QTreeWidgetItem *row, int group)
{
    if (!row || RowGroup(row) == group)
        return;
    const bool selected = row->isSelected();
    // A row can get its group before it is inserted; then only the number is stored. A listed row
    // moves to its new header but keeps its index in m_rows.
    const bool listed = IndexOfRow(row) >= 0;
    if (listed)
        Unplace(row);
    row->setData(0, GroupRole, group);
    if (listed) {
        Place(row);
        UpdateHeaderVisibility();
        row->setSelected(selected);
    }
}

QList<QTreeWidgetItem *> TrackingListView::SelectedRows() const
{
    QList<QTreeWidgetItem *> rows;
    for (QTreeWidgetItem *i : selectedItems())
        if (!IsGroupHeader(i))
            rows << i;
    return rows;
}

QTreeWidgetItem *TrackingListView::RowAt(const QPoint &pos) const
{
    // The position belongs to the view on show, so that view has to resolve it. Empty space and
    // headers both give null.
    QTreeWidgetItem *i = SymbolStyle() ? itemFromIndex(m_symbols->indexAt(pos)) : itemAt(pos);
    return IsGroupHeader(i) ? nullptr : i;
}

bool TrackingListView::AcceptsDrag(QDropEvent *event) const
{
    const TrackingListView *source = Of(event->source());
    // Any list with one of the two tracking tags may be the source, this list included, but only
    // while a drop handler is set.
    return source && IsTrackingDragSource(source->Tag()) && OnDrop;
}

void TrackingListView::Dropped(QDropEvent *event)
{
    TrackingListView *source = Of(event->source());
    if (!source || !OnDrop) {
        event->ignore();
        return;
    }
    // Handled by the owner: the list itself never moves rows.
    event->setDropAction(Qt::CopyAction);
    // With a copy reported, the dragging view does not remove its selected rows afterwards, as it
    // would after a move.
    event->accept();
    // The modifiers are compared as a whole, so Ctrl with Shift counts as a drop without Ctrl.
    OnDrop(source, event->position().toPoint(), event->modifiers() == Qt::ControlModifier);
}

void TrackingListView::dragEnterEvent(QDragEnterEvent *event)
{
    AcceptsDrag(event) ? event->acceptProposedAction() : event->ignore();
}

void TrackingListView::dragMoveEvent(QDragMoveEvent *event)
{
    AcceptsDrag(event) ? event->acceptProposedAction() : event->ignore();
}

void TrackingListView::dropEvent(QDropEvent *event)
{
    Dropped(event);
}
