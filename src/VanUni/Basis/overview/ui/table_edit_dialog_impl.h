/*
 * Carries the edit flow's steps out on one table object: each step hands over the record ID where
 * needed, calls the table and, after a write, passes the outcome back to the dialog. ZeigeModus
 * creates the table, so it must have run before any other step, as those use m_tabelle unchecked.
 */
#pragma once

// The member functions of TableEditDialog, for the unit that instantiates it for its table.

#include "table_edit_dialog.h"

#include "sub_edit_result.h"

template <class Table>
TableEditDialog<Table>::TableEditDialog(const WindowSession &session, QWidget *parent,
                                        THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(connection)
{
}

// Defined here because destroying the unique_ptr needs the complete Table type.
template <class Table> TableEditDialog<Table>::~TableEditDialog() = default;

template <class Table> void TableEditDialog<Table>::ZeigeModus()
{
    if (!m_tabelle) {
        m_tabelle = std::make_unique<Table>(m_connection);
        tableCreated();
    }
    // Runs on each show, after tableCreated on the first one and before the base shows the mode.
    beforeShow();
    TfoAbsCustomSubEdit::ZeigeModus();
}

template <class Table> void TableEditDialog<Table>::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    m_tabelle->InitSatz();
}

template <class Table> void TableEditDialog<Table>::LeseSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->ReadSatz();
}

template <class Table> void TableEditDialog<Table>::InsertSatz()
{
    m_tabelle->InsertSatz();
    TakeSaveResult(*this, *m_tabelle);
}

template <class Table> void TableEditDialog<Table>::UpdateSatz()
{
    m_tabelle->UpdateSatz();
    TakeSaveResult(*this, *m_tabelle);
}

template <class Table> void TableEditDialog<Table>::DeleteSatz()
{
    // Set again so that the delete goes by the dialog's record, whatever ID the table last held.
    m_tabelle->ID = SatzID;
    m_tabelle->DeleteSatz();
    TakeSaveResult(*this, *m_tabelle);
}
