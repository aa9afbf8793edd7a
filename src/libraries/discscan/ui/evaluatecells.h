#pragma once

// How the evaluation window's lists draw their cells: the font colours the rows ask for, the
// activity codes as their pictures, and the code box of the edit row that shows only pictures.

#include <QComboBox>
#include <QStyledItemDelegate>

class QPainter;

/** The small pictures of the activity codes, 16 x 16: 0 unknown, 1 work, 2 availability,
 *  3 driving, 4 rest. */
QImage ImageList16(int index);

/** A picture with every black pixel yellow (for a highlighted cell). */
QImage HighlightedPicture(const QImage &picture);

/** Cells in the font colour their row asks for, also when highlighted. */
class TCellColourDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

/** Draws a code cell: framed on the button face, the code's picture centred, no text. */
void grDataDrawDataCell(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index);

/** The code cells of the activity list and the summary. */
class TCodeCellDelegate : public TCellColourDelegate
{
public:
    using TCellColourDelegate::TCellColourDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

/**
 * The code box of the activity edit row: the items "LZ", "BZ", "PA", "SO" shown by their
 * pictures only, the chosen item on yellow.
 */
class TCodeComboBox final : public QComboBox
{
public:
    explicit TCodeComboBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/** Draws one item of the code box: yellow when selected, the picture at the top left. */
void dbxOpDrawItem(QPainter *painter, const QStyleOptionViewItem &option, int item);
