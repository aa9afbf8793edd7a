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
    static const char *const names[] = {
        "Unknown Database", "Absolute Database", "Interbase/Firebird SQL-Server", "MSSQL-Server",
        "Oracle",           "MySQL Server"};
    if (kind < 0 || kind > 5)
        return QString::fromLatin1(names[0]);
    return QString::fromLatin1(names[kind]);
}

} // namespace HvbDBTy
