#pragma once

// What setting up, creating and filling a database of a kind asks beyond its SQL: the fields the
// database settings show for it, the program's own accounts and files there, and how the rows of
// a copy and the steps of a schema update go into it. Each answer comes from the kind's dialect,
// so that code above the database layer asks instead of comparing kinds.

#include <QString>

#include <cstdint>
#include <vector>

class SqlDialect;

namespace DialectSetup {

/** The kinds the database settings offer, in the order of their list: the embedded one first. */
std::vector<std::uint8_t> offeredKinds();
/** Whether the settings offer the kind (the suite's kinds); another reads as the embedded one. */
bool isOffered(int kind);
/**
 * The kind a number of the new-database switch names: 1 and 2 Firebird, 3 Oracle, 4 MS-SQL
 * Server, 5 MySQL; any other number the embedded kind.
 */
std::uint8_t kindOfSwitchNumber(int number);

/** The Qt driver of the kind comes with the program (the embedded kind, Firebird, MySQL). */
bool driverShipped(const SqlDialect &dialect);
/** The server tells user names apart by their case: a name stays as typed (MySQL, MariaDB). */
bool caseSensitiveUserNames(const SqlDialect &dialect);
/** The program creates its own user on the server through the server's administrator. */
bool createsProductUser(const SqlDialect &dialect);
/**
 * The database is a file that a server opens (Firebird): a path of this computer reaches it
 * through the local server.
 */
bool serverFile(const SqlDialect &dialect);
/** The file name the settings propose for the suite's database ("drovana.<suffix>"). */
QString defaultDatabaseFileName(const SqlDialect &dialect);
/** The file dialog's filter of the kind's database files; empty for kinds without a file. */
QString databaseFileFilter(const SqlDialect &dialect);

/**
 * Several rows go into one statement as a union of selects, for the engine takes no list of
 * rows after VALUES (Firebird); its statements report their rows only when asked again.
 */
bool insertsRowsAsUnion(const SqlDialect &dialect);
/**
 * The time stamps the embedded file keeps as texts go into the target by their wall-clock time
 * (the target Firebird, the source the embedded file).
 */
bool copiesTimestampsAsWallClock(const SqlDialect &source, const SqlDialect &target);
/**
 * Each step of a schema update runs with its version number in one transaction, so that a
 * failed step leaves no half of it (the embedded engine, whose changes of tables take part in
 * a transaction); elsewhere the version stays at the last step that succeeded.
 */
bool updateStepsInTransaction(const SqlDialect &dialect);

} // namespace DialectSetup
