#pragma once

#include <QString>

class THvbConnection;

/**
 * The record size of a table in bytes: the sum of its columns' declared storage sizes (texts
 * their declared length, numbers and dates their engine's width). -1 when the name is no table
 * of the database.
 */
qint64 TableRecordSize(THvbConnection *connection, const QString &table);
