#pragma once

#include "fo_AbsCustomSubEdit.h"

#include <memory>

class THvbConnection;

/**
 * An edit dialog over one table `Table`: the table is made when the dialog is shown first, the
 * record is read and deleted by its ID, and each write takes its outcome from the table.
 * The member functions are defined in table_edit_dialog_impl.h; the unit of a dialog
 * instantiates the class for its table there.
 */
template <class Table> class TableEditDialog : public TfoAbsCustomSubEdit
{
public:
    ~TableEditDialog() override;

    void ZeigeModus() override;
    /** The table's record starts anew. */
    void NeuerSatz() override;
    void LeseSatz() override;

protected:
    TableEditDialog(const WindowSession &session, QWidget *parent, THvbConnection *connection);
    // The writes, which only the edit flow runs.
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    /** Once, after the table was made. */
    virtual void tableCreated() {}
    /** Each time before a record is shown in a mode, once the table exists. */
    virtual void beforeShow() {}

    THvbConnection *m_connection;
    std::unique_ptr<Table> m_tabelle;
};
