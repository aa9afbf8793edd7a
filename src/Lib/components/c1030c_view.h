#pragma once

// The string grid on screen: a table view over THStringGrid whose delegate paints every cell
// with the cell's own look (colours, alignments, rotated text, pictures, lines).

#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

class THStringGrid;

/** Paints the cells of a string grid. */
class THStringGridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit THStringGridDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

/** The view of a string grid; fixed rows and columns show in the grid's fixed colour. */
class THStringGridView : public QTableView
{
    Q_OBJECT
public:
    explicit THStringGridView(QWidget *parent = nullptr);

    void SetGrid(THStringGrid *grid);
    THStringGrid *Grid() const { return m_grid; }

    /** Raised after a cell's background and after its text were drawn. */
    std::function<void(THStringGridView *, int col, int row, const QRect &)>
        OnAfterDrawCellBackGround;
    std::function<void(THStringGridView *, int col, int row, const QRect &)> OnAfterDrawCellText;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplyColumnWidths();
    void ApplyRowHeights();

    THStringGrid *m_grid = nullptr;
};
