/*
 * Draws activity codes as small pictures in list cells and in a combo box, and applies a row's own
 * colour to highlighted text. List cells find their picture through the code's text, the combo box
 * through the item's position, and both fetch it from ImageList16. A chosen list cell gets its
 * black pixels recoloured, whereas a chosen combo item gets a yellow background.
 */
#include "evaluatecells.h"

#include "disctables.h"
#include "list_pictures.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>

#include <array>

QImage ImageList16(int index)
{
    static const std::array<ActivityPictureKind, 5> kinds{
        ActivityPictureKind::Unknown, ActivityPictureKind::Work, ActivityPictureKind::Availability,
        ActivityPictureKind::Driving, ActivityPictureKind::Rest};
    // An index outside 0 to 4 falls back to the unknown picture.
    const QImage &picture =
        ActivityPicture(kinds[static_cast<std::size_t>(index >= 0 && index < 5 ? index : 0)]);
    // White is the pictures' transparent colour.
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    // The 32-bit format makes the cast to QRgb valid and provides the alpha. The mask ignores
    // alpha, so 0xFFFFFFFF becomes 0, which is fully transparent.
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0x00FFFFFFU) == 0x00FFFFFFU)
                line[x] = 0;
    }
    return result;
}

QImage HighlightedPicture(const QImage &picture)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    // Pixels cleared by ImageList16 are 0 and so have a black colour part too; the alpha test
    // passes over them. Opaque black 0xFF000000 becomes 0xFFFFFF00.
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if (qAlpha(line[x]) > 0 && (line[x] & 0x00FFFFFFU) == 0)
                line[x] = qRgba(255, 255, 0, qAlpha(line[x]));
    }
    return result;
}

void TCellColourDelegate::initStyleOption(QStyleOptionViewItem *option,
                                          const QModelIndex &index) const
{
    // The base class fills the option first, including the normal text colour; only the
    // highlighted text colour is then replaced, and only when the row supplies one.
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant highlighted = index.data(DiscEval::HighlightedForegroundRole);
    if (highlighted.isValid())
        option->palette.setColor(QPalette::HighlightedText, highlighted.value<QColor>());
}

void grDataDrawDataCell(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index)
{
    const QRect cell = option.rect;
    const QVariant background = index.data(Qt::BackgroundRole);
    const QColor face =
        background.isValid() ? background.value<QColor>() : option.palette.color(QPalette::Button);
    painter->save();
    painter->fillRect(cell, face);
    painter->setPen(face);
    // A one pixel wide pen draws the right and bottom edges one pixel beyond the rectangle's size,
    // so shrinking it keeps the frame inside the cell.
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    const QString code = index.data(Qt::DisplayRole).toString();
    if (!code.isEmpty()) {
        QImage picture = ImageList16(DiscEval::CodePictureIndex(code));
        const bool chosen = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
        if (chosen)
            picture = HighlightedPicture(picture);
        // A cell 40 wide starting at 100 puts the picture at 100 + 12 = 112. Only the upper 15 of
        // the 16 picture rows are drawn.
        const QPoint at(cell.left() + (cell.width() - 16) / 2, cell.top() + 2);
        painter->drawImage(at, picture, QRect(0, 0, 16, 15));
    }
    painter->restore();
}

void TCodeCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    grDataDrawDataCell(painter, option, index);
}

namespace {

/** The item of the code box: the code's picture, never its text. */
class CodeItemDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The row number serves as the item number, so the popup depends on the order in which the
        // items were added.
        dbxOpDrawItem(painter, option, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {40, 18};
    }
};

/** Pictures of the items "LZ", "BZ", "PA", "SO". */
constexpr int ItemPictures[] = {3, 2, 4, 1};

} // namespace

// Maps the item's position through ItemPictures: item 0, "LZ", shows picture 3. Any other position
// than 0 to 3 gets the background only.
void dbxOpDrawItem(QPainter *painter, const QStyleOptionViewItem &option, int item)
{
    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(option.rect, selected ? QBrush(Qt::yellow) : option.palette.base());
    painter->setPen(Qt::black);
    if (item >= 0 && item < 4)
        painter->drawImage(option.rect.topLeft(), ImageList16(ItemPictures[item]));
    painter->restore();
}

TCodeComboBox::TCodeComboBox(QWidget *parent) : QComboBox(parent)
{
    // This order must match ItemPictures, since drawing goes by position and not by text.
    addItems(
        {QStringLiteral("LZ"), QStringLiteral("BZ"), QStringLiteral("PA"), QStringLiteral("SO")});
    setMaxVisibleItems(5);
    // The view does not take ownership of a delegate; having the box as parent gets it deleted.
    setItemDelegate(new CodeItemDelegate(this));
}

void TCodeComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    // Draws the frame and arrow only. The label element, which would print the code, is not drawn;
    // the picture takes its place below.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Without a selection the index is -1 and the field stays empty.
    const int item = currentIndex();
    if (item >= 0 && item < 4)
        painter.drawImage(QPoint(field.left() + 2, field.top() + (field.height() - 16) / 2),
                          ImageList16(ItemPictures[item]));
}
