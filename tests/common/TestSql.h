#pragma once

#include "HvbMain.h"

#include <QString>

namespace TestSql {

/** Runs a statement on the connection through the database layer, as the program runs its own. */
inline bool Exec(THvbConnection *connection, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    return q.ExecSQL();
}

} // namespace TestSql
