#include "run_protocol.h"

#include <QPlainTextEdit>

QPlainTextEdit *NewRunProtocol(QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QStringLiteral("edProtokoll"));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}
