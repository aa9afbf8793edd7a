/*
 * Builds the assignment list and the UPDATE and INSERT texts from a list of column names. Table
 * and column names go into the text unchanged, while values appear only as named parameters.
 */
#include "table_columns.h"

QString assignmentList(const QStringList &columns, const QString &parameterPrefix)
{
    QStringList sets;
    sets.reserve(columns.size());
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = :") + parameterPrefix + c;
    return sets.join(QStringLiteral(", "));
}

QString updateStatement(const QString &table, const QStringList &columns,
                        const QString &parameterPrefix)
{
    // The arg() with two texts replaces both markers in one pass, so a percent sign in a name is
    // not taken for a marker.
    return QStringLiteral("UPDATE %1 SET %2 WHERE ( ID = :ID ) ")
        .arg(table, assignmentList(columns, parameterPrefix));
}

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
