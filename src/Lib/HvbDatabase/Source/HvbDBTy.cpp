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

} // namespace HvbDBTy
