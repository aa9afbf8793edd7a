#pragma once
// What a window hands its print window and its export window: each taken as the window opens
// and closed again without printing or exporting. For the tests of windows that print and
// export their lists.

#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "message_answers.h"
#include "window_test_kit.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace TestKit {

/** The print window's order: its print type, its selection and the texts of one grid column. */
struct PrintOrderSeen
{
    bool came = false;
    int typ = -1;
    TRecAuswahl auswahl;
    QStringList column; ///< the cells of the column asked for, the title row first
};

/** Runs `open`, which opens the print window, and takes its order with column `column`. */
inline PrintOrderSeen TakePrintOrder(const std::function<void()> &open, int column)
{
    PrintOrderSeen seen;
    ModalAnswer<TfoDrucken> druck([&](TfoDrucken *d) {
        seen.typ = int(d->Order().DruckTyp);
        seen.auswahl = d->Order().Auswahl;
        for (int r = 0; r < d->Order().Grid->RowCount(); ++r)
            seen.column << d->Order().Grid->Cells(column, r);
        MessageAnswers keinDruck(mrNo);
        d->close();
    });
    open();
    seen.came = druck.came();
    return seen;
}

/** The export window's rules: its area, the default file name and the record count. */
struct ExportRulesSeen
{
    bool came = false;
    QString bereich, name;
    int zeilen = -1;
};

/** Runs `open`, which opens the export window, and takes its rules. */
inline ExportRulesSeen TakeExportRules(const std::function<void()> &open)
{
    ExportRulesSeen seen;
    ModalAnswer<TfoAbsDatenExport> export_([&](TfoAbsDatenExport *e) {
        seen.bereich = e->Rules().Bereich;
        seen.name = e->Rules().DefaultName;
        seen.zeilen = e->Rules().RecordCount();
        e->reject();
    });
    open();
    seen.came = export_.came();
    return seen;
}

} // namespace TestKit
