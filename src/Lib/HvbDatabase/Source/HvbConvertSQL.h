#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

/**
 * Rewrites a statement written in the embedded dialect for the engine of a database kind
 * (1 SQLite, 2 Firebird, 3 SQL Server, 4 Oracle, 5 MySQL/MariaDB, 6 DB2): normalises blanks
 * outside quoted literals, replaces column types, turns date defaults and the word NOW into
 * date literals of the target, removes MINVALUE/MAXVALUE clauses, moves inline index
 * definitions out of CREATE TABLE and reshapes ALTER TABLE and DROP INDEX.
 *
 * Index statements split off a CREATE TABLE are appended to followUps (not cleared), to be
 * run right after the converted statement. An empty result means the statement has nothing
 * to do on the target (a column length change on SQLite). The conversion never fails.
 */
QString ConvertSQL(const QString &statement, QStringList &followUps, std::uint8_t targetKind,
                   std::uint8_t sourceKind = 1);

namespace HvbConvertSQL {

/**
 * Outside quoted literals: line breaks and tabs become blanks, runs of blanks become one,
 * blanks before "," and ")" go, and the text is trimmed. Quoted literals stay as written.
 */
QString NormalizeBlanks(const QString &statement);

/** The date literal of a kind for a value, with or without the time of day. */
QString FormatDateLiteral(std::uint8_t kind, bool withTime, const QDateTime &value);

/** Reads a date default of the embedded dialect; a value that cannot be read gives 30.12.1899. */
QDateTime ReadDateDefault(const QString &value);

/**
 * The names, in upper case, that follow the word INDEX and stand before an opening bracket in
 * a statement of the embedded dialect: every index that ConvertSQL splits off its CREATE TABLE
 * for any kind is among them, under the same name (a covering index some kinds leave out is
 * named all the same).
 */
QStringList InlineIndexNames(const QString &statement);

} // namespace HvbConvertSQL
