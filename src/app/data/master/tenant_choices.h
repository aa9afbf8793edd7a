#pragma once

// The tenants and users the windows' choices offer, read for them: a window fills its lists
// from these and holds no statement of its own.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class THvbConnection;

/** A tenant as a tenant choice shows it. */
struct TenantChoice
{
    int ID = 0;
    int Mandant = 0;
    QString Name;
};

/**
 * Every tenant by number; none without a connection or when they cannot be read. `afterRow`
 * runs after each row taken.
 */
std::vector<TenantChoice> AllTenants(THvbConnection *connection,
                                     const std::function<void()> &afterRow = {});

/** The login names of the users up to a level, by name (trimmed); none when unreadable. */
QStringList UserNamesUpToLevel(THvbConnection *connection, int level);
