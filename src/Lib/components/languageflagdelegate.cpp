#include "languageflagdelegate.h"

#include "list_pictures.h"

#include <QPainter>

#include <algorithm>

void LanguageFlagDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    painter->save();
    const bool gewaehlt = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect,
                      gewaehlt ? QColor(0x00, 0x00, 0x80) : option.palette.color(QPalette::Base));
    // An entry without a picture of its own (a country without a flag) shows none.
    if (!index.data(Qt::DecorationRole).isNull()) {
        const QImage flagge = CountryFlag(index.data(Qt::UserRole).toString());
        const int y = option.rect.top() + (option.rect.height() - flagge.height()) / 2;
        painter->drawImage(QPoint(option.rect.left() + 2, y), flagge);
    }
    painter->setPen(gewaehlt ? QColor(Qt::white) : option.palette.color(QPalette::Text));
    painter->drawText(option.rect.adjusted(25, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize LanguageFlagDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QSize s = QStyledItemDelegate::sizeHint(option, index);
    return QSize(s.width() + 25, std::max(s.height(), 17));
}
