#include "table_record_size.h"

#include "HvbMain.h"
#include "sql_dialect.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

/** The width of a declared column type: "VARCHAR(40)" 40, numbers and dates by kind. */
qint64 DeclaredWidth(const QString &declared)
{
    const QString type = declared.trimmed().toUpper();
    static const QRegularExpression length(QStringLiteral("\\((\\d+)"));
    const QRegularExpressionMatch m = length.match(type);
    if (type.contains(QLatin1String("CHAR")) && m.hasMatch())
        return m.captured(1).toLongLong();
    if (type.startsWith(QLatin1String("SMALLINT")))
        return 2;
    if (type.startsWith(QLatin1String("BIGINT")) || type.startsWith(QLatin1String("DOUBLE")) ||
        type.startsWith(QLatin1String("FLOAT")) || type.startsWith(QLatin1String("TIMESTAMP")) ||
        type.startsWith(QLatin1String("DATETIME")) || type.startsWith(QLatin1String("NUMERIC")) ||
        type.startsWith(QLatin1String("DECIMAL")))
        return 8;
    if (type.startsWith(QLatin1String("INT")) || type.startsWith(QLatin1String("DATE")) ||
        type.startsWith(QLatin1String("TIME")))
        return 4;
    if (type.contains(QLatin1String("BLOB")) || type.contains(QLatin1String("TEXT")) ||
        type.contains(QLatin1String("MEMO")))
        return 8; // the reference to the stored value
    return m.hasMatch() ? m.captured(1).toLongLong() : 8;
}

} // namespace

qint64 TableRecordSize(THvbConnection *connection, const QString &table)
{
    if (!connection || table.isEmpty())
        return -1;
    // The name is taken only as one of the database's own tables (no text reaches a statement).
    QString found;
    for (const QString &name : connection->GetTableNames(true))
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            found = name;
    if (found.isEmpty())
        return -1;
    QSqlDatabase db = connection->SqlDatabase();
    qint64 size = 0;
    const QString declaredTypes = connection->dialect().declaredColumnTypesSql();
    if (!declaredTypes.isEmpty()) {
        QSqlQuery q(db);
        if (!q.prepare(declaredTypes))
            return -1;
        q.bindValue(QStringLiteral(":T"), found);
        if (!q.exec())
            return -1;
        bool any = false;
        while (q.next()) {
            size += DeclaredWidth(q.value(0).toString());
            any = true;
        }
        return any ? size : -1;
    }
    const QSqlRecord record = db.record(found);
    if (record.isEmpty())
        return -1;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        if (f.metaType().id() == QMetaType::QString && f.length() > 0)
            size += f.length();
        else if (f.metaType().id() == QMetaType::Int || f.metaType().id() == QMetaType::QDate)
            size += 4;
        else
            size += 8;
    }
    return size;
}
