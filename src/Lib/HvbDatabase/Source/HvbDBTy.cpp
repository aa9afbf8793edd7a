#include "HvbDBTy.h"

namespace HvbDBTy {

const std::array<QString, 7> ProviderKeys = {
    QString(),
    QStringLiteral("sqliteprovider"),
    QStringLiteral("ibprovider"),
    QStringLiteral("msprovider"),
    QStringLiteral("oraprovider"),
    QStringLiteral("myprovider"),
    QStringLiteral("db2provider"),
};

const std::array<QString, 7> DatabaseKindNames = {
    QStringLiteral("Unknown Database"),
    QStringLiteral("SQLite"),
    QStringLiteral("Interbase/Firebird SQL-Server"),
    QStringLiteral("MSSQL-Server"),
    QStringLiteral("Oracle"),
    QStringLiteral("MySQL Server"),
    QStringLiteral("DB2"),
};

const std::array<QString, 7> QtDriverNames = {
    QString(),
    QStringLiteral("QSQLITE"),
    QStringLiteral("QIBASE"),
    QStringLiteral("QODBC"),
    QStringLiteral("QOCI"),
    QStringLiteral("QMYSQL"),
    QStringLiteral("QDB2"),
};

QString KindInfoName(int kind)
{
    // The embedded kind is SQLite here: its name is what runs, not the file database it stands
    // in for.
    if (kind < 0 || kind > 5)
        return DatabaseKindNames[0];
    return DatabaseKindNames[std::size_t(kind)];
}

} // namespace HvbDBTy
