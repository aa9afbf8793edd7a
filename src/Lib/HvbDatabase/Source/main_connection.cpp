/*
 * Replaces a null connection with one looked up by name.
 */
#include "main_connection.h"

#include "HvbMain.h"

THvbConnection *ConnectionOrMain(THvbConnection *connection)
{
    // Nothing is cached here: each null repeats the lookup.
    return connection ? connection : THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
}
