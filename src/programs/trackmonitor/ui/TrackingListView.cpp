#include "TrackingListView.h"

#include "TrackingMonitorTx.h"

#include <QDropEvent>
#include <QHeaderView>

#include <algorithm>

namespace {

constexpr int GroupRole = Qt::UserRole + 40;
constexpr int HeaderRole = Qt::UserRole + 41;

} // namespace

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
                if (!m_moving)
                    Forget(parent, first, last);
            });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_rows.clear();
        m_headers.clear();
    });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        if (m_grouped)
            BuildHeaders();
    });
}

TrackingListView::~TrackingListView()
{
    // The tree empties its model after this part of the list is gone.
    disconnect(model(), nullptr, this, nullptr);
}

void TrackingListView::Forget(const QModelIndex &parent, int first, int last)
{
    for (int r = first; r <= last; ++r) {
        QTreeWidgetItem *item = itemFromIndex(model()->index(r, 0, parent));
        if (!item)
            continue;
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

int TrackingListView::RowGroup(const QTreeWidgetItem *row)
{
    return row ? row->data(0, GroupRole).toInt() : 0;
}

void TrackingListView::SetGroups(const QStringList &headers)
{
    m_groupTexts = headers;
    m_groupIcons.resize(std::size_t(headers.size()));
    if (m_grouped) {
        SetGrouped(false);
        SetGrouped(true);
    }
}

void TrackingListView::SetGroupIcon(int group, const QIcon &icon)
{
    if (group < 0 || group >= int(m_groupIcons.size()))
        return;
    m_groupIcons[std::size_t(group)] = icon;
    if (QTreeWidgetItem *h = GroupHeader(group))
        h->setIcon(0, icon);
}

int TrackingListView::HeaderIndex(int group) const
{
    if (m_headers.empty())
        return -1;
    return std::clamp(group, 0, int(m_headers.size()) - 1);
}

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
        h->setFlags(Qt::ItemIsEnabled);
        QFont f = font();
        f.setBold(true);
        h->setFont(0, f);
        addTopLevelItem(h);
        h->setFirstColumnSpanned(true);
        h->setExpanded(true);
        h->setHidden(true);
        m_headers.push_back(h);
    }
    m_moving = false;
}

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
    for (QTreeWidgetItem *h : m_headers) {
        h->setHidden(h->childCount() == 0);
        h->setExpanded(true);
    }
}

void TrackingListView::Unplace(QTreeWidgetItem *row)
{
    m_moving = true;
    if (QTreeWidgetItem *p = row->parent())
        p->takeChild(p->indexOfChild(row));
    else if (const int i = indexOfTopLevelItem(row); i >= 0)
        takeTopLevelItem(i);
    m_moving = false;
}

void TrackingListView::Place(QTreeWidgetItem *row)
{
    // Inside its parent the row comes after every row before it in list order.
    m_moving = true;
    const int h = m_grouped ? HeaderIndex(RowGroup(row)) : -1;
    QTreeWidgetItem *parent = h >= 0 ? m_headers[std::size_t(h)] : nullptr;
    int pos = 0;
    for (QTreeWidgetItem *r : m_rows) {
        if (r == row)
            break;
        if (r->parent() == parent)
            ++pos;
    }
    if (parent) {
        parent->insertChild(pos, row);
        parent->setHidden(false);
        parent->setExpanded(true);
    } else {
        insertTopLevelItem(pos, row);
    }
    m_moving = false;
}

void TrackingListView::SetGrouped(bool on)
{
    if (on == m_grouped && (!on || !m_headers.empty() || m_groupTexts.isEmpty()))
        return;
    const bool wasUpdating = updatesEnabled();
    setUpdatesEnabled(false);
    const QList<QTreeWidgetItem *> selected = SelectedRows();
    for (QTreeWidgetItem *r : m_rows)
        Unplace(r);
    DropHeaders();
    m_grouped = on;
    if (on)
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
    m_smallIcon = pixels;
    SetViewStyle(m_viewStyle);
}

void TrackingListView::SetViewStyle(int style)
{
    m_viewStyle = std::clamp(style, 0, 3);
    const bool report = m_viewStyle == 3;
    // The symbol views show the object alone, the detailed list every column under its header.
    setHeaderHidden(!report);
    for (int c = 1; c < columnCount(); ++c)
        setColumnHidden(c, !report);
    const int size = m_viewStyle == 0 ? 2 * m_smallIcon : m_smallIcon;
    setIconSize(QSize(size, size));
    setUniformRowHeights(false);
    setWordWrap(m_viewStyle == 0);
    FitColumns();
}

void TrackingListView::FitColumns()
{
    if (columnCount() == 0)
        return;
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
    if (!row || IndexOfRow(row) >= 0)
        return;
    if (m_grouped && m_headers.empty())
        BuildHeaders();
    const int n = RowCount();
    m_rows.insert(m_rows.begin() + (index < 0 || index > n ? n : index), row);
    Place(row);
}

QTreeWidgetItem *TrackingListView::TakeRow(int index)
{
    QTreeWidgetItem *row = Row(index);
    if (!row)
        return nullptr;
    const bool selected = row->isSelected();
    Unplace(row);
    m_rows.erase(m_rows.begin() + index);
    UpdateHeaderVisibility();
    row->setSelected(selected);
    return row;
}

void TrackingListView::DeleteRow(QTreeWidgetItem *row)
{
    delete TakeRow(IndexOfRow(row));
}

void TrackingListView::ClearRows()
{
    clear();
}

void TrackingListView::SetRowGroup(QTreeWidgetItem *row, int group)
{
    if (!row || RowGroup(row) == group)
        return;
    const bool selected = row->isSelected();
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
    QTreeWidgetItem *i = itemAt(pos);
    return IsGroupHeader(i) ? nullptr : i;
}

void TrackingListView::dragEnterEvent(QDragEnterEvent *event)
{
    auto *source = qobject_cast<TrackingListView *>(event->source());
    if (source && IsTrackingDragSource(source->Tag()) && OnDrop)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TrackingListView::dragMoveEvent(QDragMoveEvent *event)
{
    auto *source = qobject_cast<TrackingListView *>(event->source());
    if (source && IsTrackingDragSource(source->Tag()) && OnDrop)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TrackingListView::dropEvent(QDropEvent *event)
{
    auto *source = qobject_cast<TrackingListView *>(event->source());
    if (!source || !OnDrop) {
        event->ignore();
        return;
    }
    // Handled by the owner: the list itself never moves rows.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    OnDrop(source, event->position().toPoint(), event->modifiers() == Qt::ControlModifier);
}
