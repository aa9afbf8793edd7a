#pragma once

// The rows of one tenant's select, each turned into a value.

#include "HvbMain.h"

#include <QString>

#include <vector>

/**
 * The rows of `sql` with the tenant `mandant` bound as ":Mandant", in the select's order, each
 * made by `make` from its row.
 */
template <typename T, typename Make>
std::vector<T> ReadTenantRows(THvbConnection *connection, const QString &sql, int mandant,
                              Make make)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    std::vector<T> out;
    q.ForEachRow([&](const THvbRow &row) {
        out.push_back(make(row));
        return true;
    });
    return out;
}
