#pragma once

#include <QList>

class QAbstractScrollArea;
class QAction;
class QMenu;
class QPlainTextEdit;
class QString;
class QWidget;

/** The log of a maintenance run ("edProtokoll") on `parent`: read-only, its lines unwrapped. */
QPlainTextEdit *NewRunProtocol(QWidget *parent);

/**
 * The popup menu `name` of a list holding `actions`: it opens where the right button was pressed
 * on the list.
 */
QMenu *NewListPopup(QAbstractScrollArea *list, const QString &name,
                    const QList<QAction *> &actions);
