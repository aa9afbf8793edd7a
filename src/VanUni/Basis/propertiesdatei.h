#pragma once

// The properties store: per user, window and control one row of table Properties holding a
// window's placement or a control's saved value.

#include "tu_Properties.h"

#include <QString>

#include <memory>

class THvbConnection;

/**
 * The store through which forms, frames and report forms read and write rows of table
 * Properties. Owned by exactly one of them; its table object is created on first use.
 */
class TObjPropertiesDatei
{
public:
    /** The rows go to the given connection, by default the shared "dbHVABS". */
    explicit TObjPropertiesDatei(THvbConnection *connection = nullptr);
    ~TObjPropertiesDatei();
    TObjPropertiesDatei(const TObjPropertiesDatei &) = delete;
    TObjPropertiesDatei &operator=(const TObjPropertiesDatei &) = delete;

    /** The record of the last row read. */
    TRecProperties Rec;

    /**
     * Reads the row of the key; true when it exists, and Rec then holds it (key texts as the
     * table stores them). A missing row or a failed read gives false and leaves Rec unchanged.
     */
    bool ReadProperty(const QString &SerialNo, const QString &Benutzer, const QString &Komponente,
                      const QString &Formular);

    /**
     * Stores a row: inserts it when its key is missing, updates it when a key or value field
     * differs (after the table's key normalisation), and leaves an unchanged row alone. True
     * when a row was written; errors stay in the table object's error code.
     */
    bool WriteProperty(const TRecProperties &row);

    /** A record with empty texts, the placement values and VInteger -1, the others 0. */
    static void InitProperty(TRecProperties &row);

    /** How many rows this store has inserted or updated; an unchanged row counts nothing. */
    int WrittenRows() const { return m_written; }
    /** Error code of the last table operation (0 success). */
    int GetFehlercode() const;

private:
    tuProperties &Table();

    THvbConnection *m_connection;
    std::unique_ptr<tuProperties> m_table;
    int m_written = 0;
};
