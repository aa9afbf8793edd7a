/*
 * Builds status labels and recolours them. New passes its label through Show once, so a fresh
 * label and a later update get their look the same way.
 */
#include "status_panel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace StatusPanel {

QLabel *New(QWidget *parent)
{
    auto *panel = new QLabel(parent);
    panel->setObjectName(QStringLiteral("paStatus"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(QFontMetrics(panel->font()).height() * 2);
    Show(panel, Idle, QString());
    return panel;
}

void Show(QLabel *panel, int kind, const QString &text)
{
    const char *stil = "QLabel { background: silver; color: black; }";
    // A kind outside these three, Idle among them, keeps the silver look, yet the property still
    // records the number passed in.
    if (kind == Working)
        stil = "QLabel { background: aqua; color: blue; }";
    else if (kind == Aborted)
        stil = "QLabel { background: blue; color: yellow; }";
    else if (kind == Failed)
        stil = "QLabel { background: red; color: yellow; }";
    panel->setStyleSheet(QString::fromLatin1(stil));
    panel->setText(text);
    panel->setProperty("StatusArt", kind);
}

} // namespace StatusPanel
