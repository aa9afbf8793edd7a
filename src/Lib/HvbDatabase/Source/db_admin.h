#pragma once

// Administration of a database server without windows: the program's own database user on a
// Firebird server and the instance names of an Oracle client configuration.

#include <QString>
#include <QStringList>

class THvbConnection;

/**
 * Creates a database user on the Firebird server that the connection (an administrator's,
 * connected or not) reaches, with CREATE USER run through that connection. The name must be a
 * plain identifier (letters, digits, "_", at most 31 characters); the password travels only as
 * the statement's quoted literal, never on a command line. False with the engine's own message
 * (or why the name is refused) in error.
 */
bool CreateFirebirdUser(THvbConnection &admin, const QString &user, const QString &password,
                        QString &error);

/**
 * The instance names of a "tnsnames.ora" text: every line whose first character is not a blank,
 * tab, "#", "(" or ")" gives the text before its first "=", trimmed and in lower case (empty
 * names are left out).
 */
QStringList ReadTnsNames(const QString &text);
