/*
 * Builds UPDATE and INSERT texts from a column list; ID is added here, so the list must not
 * contain it.
 */
#include "table_columns.h"

QString updateStatement(const QString &table, const QStringList &columns,
                        const QString &parameterPrefix)
{
    QStringList sets;
    sets.reserve(columns.size());
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = :") + parameterPrefix + c;
    return QStringLiteral("UPDATE %1 SET %2 WHERE ( ID = :ID ) ")
        .arg(table, sets.join(QStringLiteral(", ")));
}

// Columns A and B with prefix P give "( ID, A, B ) VALUES ( :ID, :PA, :PB )"; the caller must bind
// the prefixed names.
QString insertStatement(const QString &table, const QStringList &columns,
                        const QString &parameterPrefix)
{
    QStringList parameters;
    parameters.reserve(columns.size());
    for (const QString &c : columns)
        parameters << QLatin1Char(':') + parameterPrefix + c;
    return QStringLiteral("INSERT INTO %1 ( ID, %2 ) VALUES ( :ID, %3 )")
        .arg(table, columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
}
