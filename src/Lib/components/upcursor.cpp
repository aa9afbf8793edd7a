/*
 * Keeps a process-wide table of numbered mouse cursors and draws the submenu cursor into it on
 * first demand. ApplySubMenuCursor obtains that number, looks the cursor up with ScreenCursor and
 * sets it on the child widgets that open a context menu. Numbers start at 1, which leaves 0 to
 * mean that there is no cursor.
 */
#include "upcursor.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

#include <limits>

namespace {

QHash<int, QCursor> &CursorTable()
{
    static QHash<int, QCursor> table;
    return table;
}

/** The submenu cursor's picture: the arrow, hot spot at its tip, and a menu of three lines. */
QCursor MakeSubMenuCursor()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QPolygon arrow({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 19), QPoint(9, 18),
                          QPoint(6, 11), QPoint(11, 11)});
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.fillRect(QRect(14, 16, 13, 12), Qt::white);
    p.setPen(Qt::black);
    // An outline covers one pixel more than its width and height, so 12 by 11 frames the white 13
    // by 12 area exactly.
    p.drawRect(QRect(14, 16, 12, 11));
    for (int y : {19, 22, 25})
        p.drawLine(16, y, 24, y);
    p.end();
    return QCursor(QPixmap::fromImage(image), 0, 0);
}

} // namespace

int GetSubMenuCursor(bool load)
{
    static int remembered = 0;
    if (!load)
        return 0;
    if (remembered == 0) {
        QHash<int, QCursor> &table = CursorTable();
        int number = 1;
        while (table.contains(number)) {
            if (number == std::numeric_limits<int>::max())
                return 0;
            ++number;
        }
        table.insert(number, MakeSubMenuCursor());
        remembered = number;
    }
    return remembered;
}

QCursor ScreenCursor(int number)
{
    return CursorTable().value(number, QCursor(Qt::ArrowCursor));
}

void ApplySubMenuCursor(QWidget *widget)
{
    const int number = widget ? GetSubMenuCursor(true) : 0;
    if (number == 0)
        return;
    const QCursor cursor = ScreenCursor(number);
    for (QWidget *w : widget->findChildren<QWidget *>()) {
        // A menu made of actions counts if the widget has actions now, so they must be added
        // before this call. The given widget itself is not visited.
        const Qt::ContextMenuPolicy policy = w->contextMenuPolicy();
        if (policy == Qt::CustomContextMenu ||
            (policy == Qt::ActionsContextMenu && !w->actions().isEmpty()))
            w->setCursor(cursor);
    }
}
