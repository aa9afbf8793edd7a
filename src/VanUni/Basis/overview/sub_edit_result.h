#pragma once

// How an edit window takes the outcome of a record step from its table.

#include "fo_AbsCustomSubEdit_flow.h"

/**
 * After an insert, update or delete through `table`: the record counts as saved when the table
 * reports no error; otherwise "(125) Verarbeitungsfehler!" with the table's error text goes to
 * the window's error list.
 */
template <class Table> void TakeSaveResult(SubEditFlow &edit, const Table &table)
{
    edit.Gespeichert = table.GetFehlercode() == 0;
    if (!edit.Gespeichert)
        edit.AddVerarbeitungsfehler(table.GetFehlertext());
}
