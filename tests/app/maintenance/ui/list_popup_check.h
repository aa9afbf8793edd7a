#pragma once

// The popup menu of a maintenance window's list, opened as a right click on the list opens it.

#include "window_test_kit.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>

namespace ListPopup {

/** The texts of the named popup's entries when a right click on the list opened it; else empty. */
inline QStringList OpenedEntries(QWidget *window, const QString &list, const QString &menu)
{
    auto *liste = TestKit::control<QAbstractScrollArea>(window, list);
    auto *popup = TestKit::control<QMenu>(window, menu);
    if (!liste || !popup || liste->contextMenuPolicy() != Qt::CustomContextMenu)
        return {};
    Q_EMIT liste->customContextMenuRequested(QPoint(4, 4));
    QApplication::processEvents();
    QStringList texte;
    if (popup->isVisible())
        for (const QAction *a : popup->actions())
            texte << a->objectName() + QLatin1Char('=') + a->text();
    popup->hide();
    return texte;
}

} // namespace ListPopup
