#include "run_protocol.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPlainTextEdit>

QPlainTextEdit *NewRunProtocol(QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QStringLiteral("edProtokoll"));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

QMenu *NewListPopup(QAbstractScrollArea *list, const QString &name, const QList<QAction *> &actions)
{
    auto *menu = new QMenu(list);
    menu->setObjectName(name);
    menu->addActions(actions);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        list, &QWidget::customContextMenuRequested, menu,
        [list, menu](const QPoint &p) { menu->popup(list->viewport()->mapToGlobal(p)); });
    return menu;
}
