#pragma once

// The database copy of a backup and its way back, per database kind: the embedded database
// through SQLite's online backup, Firebird through its gbak tool and MariaDB through
// mariadb-dump. A restore never writes over the live database: it builds a new database beside
// it, checks it, and only then swaps the two, so that the swap can be undone.

#include <QString>

#include <cstdint>
#include <functional>

class THvbConnection;

/** Where a database lives and how its engine is reached. */
struct DatabaseLocation
{
    std::uint8_t Kind = 0;
    QString Server;
    int Port = 0;
    /** The file (embedded kind, Firebird) or the schema name (MariaDB). */
    QString Database;
    QString User;
    QString Password;

    static DatabaseLocation FromConnection(const THvbConnection &connection);
    /**
     * The location as the Firebird tools reach it: with the engine administrator of the
     * installation when one is given. The other kinds keep the connection's account.
     */
    DatabaseLocation WithAdministrator(const QString &user, const QString &password) const;
};

/** Success, or the text of what failed. */
struct BackupOutcome
{
    bool Ok = false;
    QString Error;

    static BackupOutcome Success() { return {true, QString()}; }
    static BackupOutcome Failure(const QString &text) { return {false, text}; }
};

/** Whether the kind can be backed up and restored here (embedded, Firebird, MariaDB). */
bool BackupSupportsKind(std::uint8_t kind);

/** The message of a kind whose backup is refused: its driver is missing here. */
QString BackupMissingDriverText(std::uint8_t kind);

/**
 * The name of the database copy in a backup zip: "drovana.bak" (embedded kind),
 * "drovana.fgb" (Firebird), "drovana.sql" (MariaDB); empty for the other kinds.
 */
QString BackupMemberName(std::uint8_t kind);

/**
 * The description under which the Firebird tools reach the database: the file alone without a
 * server, otherwise "server/port:file".
 */
QString FirebirdDatabaseDescription(const DatabaseLocation &location);

/**
 * Writes a consistent copy of the database into target, first under a temporary name that is
 * renamed when the copy is complete. The embedded database may stay open meanwhile. progress
 * receives percent values of the embedded copy; returning false from it cancels.
 */
BackupOutcome BackupDatabase(const DatabaseLocation &location, const QString &target,
                             const std::function<bool(int percent)> &progress = {});

/** What RestoreIntoNewDatabase may do with the copy of the embedded database. */
enum class CopyUse {
    Keep,
    /** The copy is a file of the caller's own (unpacked for the restore): it may become the new
       database itself where it lies on the same file system, which saves writing it again. */
    MayMove,
};

/**
 * Builds a new database from a copy that BackupDatabase wrote, beside the live one (a new file,
 * or a fresh schema), and checks it. newDatabase receives its file or schema name.
 */
BackupOutcome RestoreIntoNewDatabase(const DatabaseLocation &location, const QString &copy,
                                     QString &newDatabase, CopyUse use = CopyUse::Keep);

/**
 * Makes the restored database the live one: the live one is renamed to oldDatabase (a file, or
 * a schema made for it) and the restored one takes its name. The embedded and Firebird
 * connections must be closed. On failure the live database keeps its name and content.
 */
BackupOutcome SwapInRestoredDatabase(const DatabaseLocation &location, const QString &newDatabase,
                                     const QString &oldDatabase);

/** Undoes SwapInRestoredDatabase: the old database gets the live name back. */
BackupOutcome PutBackOldDatabase(const DatabaseLocation &location, const QString &oldDatabase);

/** Removes a database that RestoreIntoNewDatabase or the swap left behind. */
bool DropSideDatabase(const DatabaseLocation &location, const QString &database);

/** The program run for a tool, for tests that put a stub in its place ("gbak", "gfix", ...). */
void SetBackupToolOverride(const QString &tool, const QString &program);
