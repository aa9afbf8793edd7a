#pragma once
// The pop-up of a logbook window's check list, as its tests work it: the actions "pmAlleAus"
// and "pmAlleAn" of the list and the count of its ticked items.

#include "window_test_kit.h"

#include <QAction>
#include <QListWidget>

struct CheckListPopup
{
    explicit CheckListPopup(QListWidget *liste)
        : liste(liste), aus(TestKit::control<QAction>(liste, QStringLiteral("pmAlleAus"))),
          an(TestKit::control<QAction>(liste, QStringLiteral("pmAlleAn")))
    {
    }

    /** How many items of the list are ticked. */
    int Angehakt() const
    {
        int n = 0;
        for (int i = 0; i < liste->count(); ++i)
            n += liste->item(i)->checkState() == Qt::Checked;
        return n;
    }

    QListWidget *liste;
    QAction *aus;
    QAction *an;
};
