#pragma once
// The lists of the tracking monitor (a monitor's objects, the configurator's assignments and
// monitors): drag source and target known by a tag, rows kept in list order whatever the
// grouping, group headers, and the four view styles.

#include <QTreeWidget>

#include <functional>
#include <vector>

class QAbstractItemView;
class TrackingSymbolView;

/** A list of the tracking monitor: drag source and target, known by its tag. */
class TrackingListView final : public QTreeWidget
{
    Q_OBJECT

public:
    TrackingListView(int tag, QWidget *parent);
    ~TrackingListView() override;
    int Tag() const { return m_tag; }
    /** A drop of the rows of a tracking list at a point of this list. */
    std::function<void(TrackingListView *source, const QPoint &pos, bool ctrl)> OnDrop;

    /** The group headers by group number; rows of a group beyond them go to the last one. */
    void SetGroups(const QStringList &headers);
    void SetGroupIcon(int group, const QIcon &icon);
    /** Shows the rows under their group headers (in list order inside each group). */
    void SetGrouped(bool on);
    bool Grouped() const { return m_grouped; }
    /** 0 large symbols, 1 small symbols, 2 short list, 3 detailed list with every column. */
    void SetViewStyle(int style);
    int ViewStyle() const { return m_viewStyle; }
    /** The first column fits its header while the list is empty, else its contents. */
    void FitColumns();
    /** The view that shows the rows now: the symbol view in styles 0 and 1, else the tree. */
    QAbstractItemView *ActiveView();
    QAbstractItemView *SymbolView() const;
    /** A point of the active view's viewport on the screen. */
    QPoint GlobalPos(const QPoint &pos) const;
    /** The list of a drag source: the list itself or the list of its symbol view. */
    static TrackingListView *Of(QObject *source);
    /** The image size of the small views. */
    void SetSmallIconSize(int pixels);

    /** The rows in list order; group headers are no rows. */
    int RowCount() const { return int(m_rows.size()); }
    QTreeWidgetItem *Row(int index) const;
    int IndexOfRow(const QTreeWidgetItem *row) const;
    /** Inserts a row at a list position (below 0 or beyond the end: at the end). */
    void InsertRow(int index, QTreeWidgetItem *row);
    void AddRow(QTreeWidgetItem *row) { InsertRow(-1, row); }
    /** Takes a row out of the list; the caller owns it then. */
    QTreeWidgetItem *TakeRow(int index);
    void DeleteRow(QTreeWidgetItem *row);
    void ClearRows();
    /** Puts a row into its group (shown under that group's header while grouped). */
    void SetRowGroup(QTreeWidgetItem *row, int group);
    static int RowGroup(const QTreeWidgetItem *row);
    /** The selected rows in the order they were selected. */
    QList<QTreeWidgetItem *> SelectedRows() const;
    /** The row at a point of the viewport, none over a group header or free space. */
    QTreeWidgetItem *RowAt(const QPoint &pos) const;
    bool IsGroupHeader(const QTreeWidgetItem *item) const;
    /** The header of a group while grouped, else none. */
    QTreeWidgetItem *GroupHeader(int group) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class TrackingSymbolView;
    bool SymbolStyle() const { return m_viewStyle <= 1; }
    /** Rows as children of their headers (tree views) or after them (symbol views). */
    bool Nested() const { return m_grouped && !SymbolStyle(); }
    void Relayout(bool grouped, int style);
    bool AcceptsDrag(QDropEvent *event) const;
    void Dropped(QDropEvent *event);
    void Place(QTreeWidgetItem *row);
    void Unplace(QTreeWidgetItem *row);
    void BuildHeaders();
    void DropHeaders();
    void UpdateHeaderVisibility();
    int HeaderIndex(int group) const;
    void Forget(const QModelIndex &parent, int first, int last);

    int m_tag;
    bool m_grouped = false;
    int m_viewStyle = 3;
    int m_smallIcon = 20;
    bool m_moving = false;
    QStringList m_groupTexts;
    std::vector<QIcon> m_groupIcons;
    std::vector<QTreeWidgetItem *> m_headers;
    std::vector<QTreeWidgetItem *> m_rows;
    TrackingSymbolView *m_symbols;
};
