/*
 * Reads the tenants and the user names for selection lists, each with a query of its own on the
 * caller's connection, and returns an empty list when there is no connection.
 */
#include "tenant_choices.h"

#include "HvbMain.h"

std::vector<TenantChoice> AllTenants(THvbConnection *connection,
                                     const std::function<void()> &afterRow)
{
    std::vector<TenantChoice> tenants;
    if (!connection)
        return tenants;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID, Mandant, Name from MANDANT Order By Mandant"));
    q.ForEachRow([&](const THvbRow &row) {
        tenants.push_back({row.AsInteger(row.Index(QStringLiteral("ID"))),
                           row.AsInteger(row.Index(QStringLiteral("Mandant"))),
                           row.Field(row.Index(QStringLiteral("Name"))).AsString()});
        // An empty std::function tests false; calling it would throw std::bad_function_call.
        if (afterRow)
            afterRow();
        return true;
    });
    return tenants;
}

QStringList UserNamesUpToLevel(THvbConnection *connection, int level)
{
    QStringList names;
    if (!connection)
        return names;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select Benutzer from BENUTZER where Stufe <= :Stufe "
                            "order by Benutzer"));
    q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(level);
    // A failed open yields the same empty list as a level without users.
    if (q.Open())
        for (; !q.Eof(); q.Next())
            names << q.FieldByName(QStringLiteral("Benutzer")).AsString().trimmed();
    return names;
}
