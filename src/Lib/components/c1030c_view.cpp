#include "c1030c_view.h"

#include "c1030c.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

void THStringGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const auto *grid = qobject_cast<const THStringGrid *>(index.model());
    const THColumnInfo *cell =
        static_cast<const THColumnInfo *>(index.data(THStringGrid::CellRole).value<const void *>());
    if (!grid || !cell) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    THCellPaintOptions options;
    options.Fixed = index.row() < grid->FixedRows() || index.column() < grid->FixedCols();
    options.Selected = option.state & QStyle::State_Selected;
    options.HideSelectionColor = grid->HideSelectionColor;
    options.HideNonSelectionIcons = grid->HideNonSelectionIcons;
    options.GridBackground = options.Fixed ? option.palette.color(QPalette::Button)
                                           : option.palette.color(QPalette::Highlight);
    options.GridText = options.Fixed ? option.palette.color(QPalette::ButtonText)
                                     : option.palette.color(QPalette::HighlightedText);
    options.Font = grid->Font();
    PaintStringGridCell(*painter, option.rect, *cell, options);
    if (auto *view = qobject_cast<THStringGridView *>(parent())) {
        if (view->OnAfterDrawCellText)
            view->OnAfterDrawCellText(view, index.column(), index.row(), option.rect);
    }
}

THStringGridView::THStringGridView(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new THStringGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void THStringGridView::SetGrid(THStringGrid *grid)
{
    m_grid = grid;
    setModel(grid);
    if (!grid)
        return;
    verticalHeader()->setDefaultSectionSize(grid->DefaultRowHeight);
    connect(grid, &THStringGrid::ColWidthsChanged, this, &THStringGridView::ApplyColumnWidths);
    // Rows of their own height: one row when it changed, all after the rows were renewed.
    connect(grid, &THStringGrid::RowHeightsChanged, this, [this](int row) {
        if (row < 0)
            ApplyRowHeights();
        else if (m_grid)
            setRowHeight(row, m_grid->RowHeights(row));
    });
    connect(grid, &QAbstractItemModel::modelReset, this, &THStringGridView::ApplyRowHeights);
    connect(grid, &QAbstractItemModel::layoutChanged, this, &THStringGridView::ApplyRowHeights);
    connect(grid, &QAbstractItemModel::rowsRemoved, this, &THStringGridView::ApplyRowHeights);
    connect(grid, &THStringGrid::CurrentRowChanged, this, [this](int row) {
        if (m_grid && currentIndex().row() != row)
            setCurrentIndex(m_grid->index(row, std::max(currentIndex().column(), 0)));
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (m_grid && current.isValid()) {
                    m_grid->SetRow(current.row());
                    m_grid->SetCol(current.column());
                }
            });
    ApplyColumnWidths();
    ApplyRowHeights();
}

void THStringGridView::ApplyRowHeights()
{
    if (!m_grid)
        return;
    for (int r = 0; r < m_grid->RowCount(); ++r) {
        const int h = m_grid->RowHeights(r);
        if (rowHeight(r) != h)
            setRowHeight(r, h);
    }
}

void THStringGridView::ApplyColumnWidths()
{
    if (!m_grid)
        return;
    for (int c = 0; c < m_grid->ColCount(); ++c)
        setColumnWidth(c, m_grid->ColWidths(c));
}

void THStringGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (m_grid) {
        m_grid->SetClientWidth(viewport()->width());
        m_grid->AdjustColWidths();
    }
}

void THStringGridView::mousePressEvent(QMouseEvent *event)
{
    // The right button over a cell outside the selection makes that cell the selection.
    if (event->button() == Qt::RightButton && m_grid) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && index.row() >= m_grid->FixedRows() &&
            index.column() >= m_grid->FixedCols() && !selectionModel()->isSelected(index))
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    QTableView::mousePressEvent(event);
}
