/*
 * Creates the text field in which a page shows its protocol.
 */
#include "protocol_memo_view.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QVBoxLayout>

QPlainTextEdit *NewProtocolMemo(QWidget *page, const char *name)
{
    auto *memo = new QPlainTextEdit(page);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fest(QStringLiteral("Monospace"));
    // The hint leads Qt to a typewriter font if no "Monospace" family is installed.
    fest.setStyleHint(QFont::TypeWriter);
    memo->setFont(fest);
    (new QVBoxLayout(page))->addWidget(memo);
    return memo;
}
