#pragma once

#include <QString>

#include <array>
#include <cstdint>

/**
 * Database kinds as the settings file, the system settings and the connection number them.
 * Kind 1 is the embedded file database, which this system keeps in SQLite.
 */
namespace HvbDBTy {

constexpr std::uint8_t DBKindNone = 0;
constexpr std::uint8_t DBKindEmbedded = 1; // SQLite
constexpr std::uint8_t DBKindFirebird = 2;
constexpr std::uint8_t DBKindMSSQL = 3;
constexpr std::uint8_t DBKindOracle = 4;
constexpr std::uint8_t DBKindMySQL = 5;
constexpr std::uint8_t DBKindDB2 = 6;

/** Access path of a provider: 1 embedded engine, 2 server engine, 0 unknown provider. */
constexpr std::uint8_t ProviderTypNone = 0;
constexpr std::uint8_t ProviderTypEmbedded = 1;
constexpr std::uint8_t ProviderTypServer = 2;

/** Provider keys, indexed by kind 1..6 (index 0 unused). */
extern const std::array<QString, 7> ProviderKeys;
/** Display names of the kinds 0..6. */
extern const std::array<QString, 7> DatabaseKindNames;
/** Qt SQL driver that serves each kind 1..6 (index 0 unused). */
extern const std::array<QString, 7> QtDriverNames;

/**
 * The name of a kind as the program's information shows it ("SQLite", "Interbase/Firebird
 * SQL-Server"): kinds 1 to 5; "Unknown Database" for any other.
 */
QString KindInfoName(int kind);

/** True when the kind is one of 1..6. */
constexpr bool IsValidKind(std::uint8_t kind)
{
    return kind >= 1 && kind <= 6;
}

} // namespace HvbDBTy
