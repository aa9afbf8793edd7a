/*
 * Gives check lists their tick pop-up and grids their export action, and copies a table into a
 * string grid. The actions are children of the widget passed in and their handlers hold copies of
 * the callbacks, so both outlast the call that set them up.
 */
#include "logbook_parts.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QListWidget>
#include <QTableWidget>

void AddAlleAnAusPopup(QListWidget *liste, const std::function<void()> &geaendert)
{
    liste->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const bool an : {true, false}) {
        auto *aktion = new QAction(
            TranslateText(an ? QStringLiteral("Alle an") : QStringLiteral("Alle aus")), liste);
        aktion->setObjectName(an ? QStringLiteral("pmAlleAn") : QStringLiteral("pmAlleAus"));
        QObject::connect(aktion, &QAction::triggered, liste, [liste, an, geaendert] {
            for (int i = 0; i < liste->count(); ++i)
                liste->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
            // Each item sends its own change signal while it is ticked, whereas `geaendert` runs
            // once after the last one.
            if (geaendert)
                geaendert();
        });
        liste->addAction(aktion);
    }
}

QAction *AddDatenExportAction(QWidget *grid, const std::function<void()> &exportieren)
{
    auto *aktion = new QAction(TranslateText(QStringLiteral("Daten exportieren")), grid);
    aktion->setObjectName(QStringLiteral("pmExport"));
    QObject::connect(aktion, &QAction::triggered, grid, [exportieren] { exportieren(); });
    grid->addAction(aktion);
    return aktion;
}

std::unique_ptr<THStringGrid> LogbuchAlsGrid(const QTableWidget &tabelle)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(tabelle.columnCount());
    // One row more than the table for the titles: table row 0 lands in grid row 1. Header or cell
    // items that do not exist are skipped.
    grid->SetRowCount(tabelle.rowCount() + 1);
    grid->SetFixedRows(1);
    for (int c = 0; c < tabelle.columnCount(); ++c) {
        if (const QTableWidgetItem *kopf = tabelle.horizontalHeaderItem(c))
            grid->SetCells(c, 0, kopf->text());
        for (int r = 0; r < tabelle.rowCount(); ++r)
            if (const QTableWidgetItem *zelle = tabelle.item(r, c))
                grid->SetCells(c, r + 1, zelle->text());
    }
    return grid;
}
