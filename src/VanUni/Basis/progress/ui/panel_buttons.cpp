/*
 * Places a sub-window's buttons ahead of those already on a panel.
 */
#include "panel_buttons.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>

void InsertPanelButtons(QWidget *panel, std::initializer_list<QPushButton *> buttons)
{
    if (auto *box = qobject_cast<QBoxLayout *>(panel->layout())) {
        // Counting up keeps the given order; inserting each at 0 would reverse it.
        int at = 0;
        for (QPushButton *b : buttons)
            box->insertWidget(at++, b);
    } else {
        auto *zeile = new QHBoxLayout(panel);
        for (QPushButton *b : buttons)
            zeile->addWidget(b);
    }
}
