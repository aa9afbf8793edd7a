/*
 * Answers, for each database kind, what setting up, creating and filling a database needs,
 * starting from a SqlDialect or a plain kind number. The functions hold no state and can be called
 * in any order. Some answers test the dialect's capabilities and others compare its kind directly,
 * so adding a kind means looking at both sorts. In the two switches a new kind falls to the
 * default branch until it gets a case.
 */
#include "sql_dialect_setup.h"

#include "HvbDBTy.h"
#include "sql_dialect.h"

namespace DialectSetup {

std::vector<std::uint8_t> offeredKinds()
{
    std::vector<std::uint8_t> kinds;
    for (std::uint8_t kind = HvbDBTy::DBKindEmbedded; kind <= HvbDBTy::DBKindDB2; ++kind)
        if (isOffered(kind))
            kinds.push_back(kind);
    return kinds;
}

bool isOffered(int kind)
{
    // The range is checked on the int before the cast: 257 would otherwise narrow to 1 and pass
    // for another kind.
    return kind > 0 && kind <= HvbDBTy::DBKindDB2 &&
           SqlDialect::forKind(std::uint8_t(kind)).has(SqlDialect::Capability::SuiteDatabase);
}

std::uint8_t kindOfSwitchNumber(int number)
{
    switch (number) {
    case 1:
    case 2:
        return HvbDBTy::DBKindFirebird;
    case 3:
        return HvbDBTy::DBKindOracle;
    case 4:
        return HvbDBTy::DBKindMSSQL;
    case 5:
        return HvbDBTy::DBKindMySQL;
    default:
        return HvbDBTy::DBKindEmbedded;
    }
}

bool driverShipped(const SqlDialect &dialect)
{
    return dialect.kind() == HvbDBTy::DBKindEmbedded || dialect.kind() == HvbDBTy::DBKindFirebird ||
           dialect.kind() == HvbDBTy::DBKindMySQL;
}

bool caseSensitiveUserNames(const SqlDialect &dialect)
{
    return dialect.kind() == HvbDBTy::DBKindMySQL;
}

bool createsProductUser(const SqlDialect &dialect)
{
    return dialect.kind() == HvbDBTy::DBKindFirebird;
}

bool serverFile(const SqlDialect &dialect)
{
    return dialect.has(SqlDialect::Capability::FileDatabase) &&
           dialect.addressing() == SqlDialect::Addressing::Host;
}

QString defaultDatabaseFileName(const SqlDialect &dialect)
{
    // The suffix comes without its dot: "fdb" gives "drovana.fdb". A kind without a suffix gets an
    // empty name rather than a bare "drovana.".
    const QString suffix = dialect.databaseFileSuffix();
    return suffix.isEmpty() ? QString() : QStringLiteral("drovana.") + suffix;
}

QString databaseFileFilter(const SqlDialect &dialect)
{
    switch (dialect.kind()) {
    case HvbDBTy::DBKindEmbedded:
        return QStringLiteral("SQLite (*.sqlite)");
    case HvbDBTy::DBKindFirebird:
        return QStringLiteral("Firebird (*.fdb);;Interbase (*.gdb *.ib)");
    default:
        return QString();
    }
}

bool insertsRowsAsUnion(const SqlDialect &dialect)
{
    return dialect.kind() == HvbDBTy::DBKindFirebird;
}

bool copiesTimestampsAsWallClock(const SqlDialect &source, const SqlDialect &target)
{
    return source.has(SqlDialect::Capability::Embedded) && target.kind() == HvbDBTy::DBKindFirebird;
}

bool updateStepsInTransaction(const SqlDialect &dialect)
{
    return dialect.has(SqlDialect::Capability::Embedded);
}

} // namespace DialectSetup
