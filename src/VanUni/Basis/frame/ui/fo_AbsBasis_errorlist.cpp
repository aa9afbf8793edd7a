#include "fo_AbsBasis_errorlist.h"

#include <QAbstractItemView>
#include <QPainter>

QStringList FehlerZeilen(const QString &text, const QFontMetrics &metrics, int listWidth)
{
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        line += c;
        if (metrics.horizontalAdvance(line) + 22 >= listWidth) {
            lines << line;
            line.clear();
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

int FehlerZeilenHoehe(const QString &text, const QFontMetrics &metrics, int listWidth)
{
    return std::max(int(FehlerZeilen(text, metrics, listWidth).size()) * (metrics.height() + 4),
                    16);
}

namespace {

int ListWidth(const QStyleOptionViewItem &option)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    return view ? view->viewport()->width() : option.rect.width();
}

} // namespace

void FehlerlisteDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        painter->fillRect(option.rect, option.palette.highlight());
        painter->setPen(option.palette.highlightedText().color());
    } else {
        painter->fillRect(option.rect,
                          index.row() % 2 == 0 ? QColor(Qt::white) : QColor(192, 192, 192));
        painter->setPen(Qt::black);
    }
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    int top = option.rect.top() + 2;
    for (const QString &line :
         FehlerZeilen(index.data(Qt::DisplayRole).toString(), metrics, ListWidth(option))) {
        painter->drawText(QPoint(option.rect.left() + 2, top + metrics.ascent()), line);
        top += metrics.height() + 4;
    }
    painter->restore();
}

QSize FehlerlisteDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QFontMetrics metrics(option.font);
    const int width = ListWidth(option);
    return QSize(width, FehlerZeilenHoehe(index.data(Qt::DisplayRole).toString(), metrics, width));
}
