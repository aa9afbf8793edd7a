/*
 * Passes the password calls straight on to DbSecret and adds one piece of logic of its own, the
 * widening of password columns. SpaltenVerbreitern compares the widths the database reports with
 * the wanted one, alters the columns that are narrower and remembers a finished table for the rest
 * of the process.
 */
#include "tu_Passwortschutz.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "db_secret.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>

namespace Passwortschutz {

bool IstGeschuetzt(const QString &gespeichert)
{
    return DbSecret::IsProtected(gespeichert);
}

bool Schuetze(const QString &klartext, QString &gespeichert)
{
    return DbSecret::Protect(klartext, gespeichert);
}

bool openProtected(const QString &gespeichert, QString &klartext)
{
    return DbSecret::Open(gespeichert, klartext);
}

bool SchluesseldateiSichern()
{
    return DbSecret::MakeKeyFilePrivate();
}

void SetSchluessel(const QByteArray &key)
{
    DbSecret::SetKey(key);
}

void SpaltenVerbreitern(THvbConnection *connection, const QString &table,
                        const QStringList &columns, int width)
{
    // Only an engine that enforces VARCHAR widths needs wider columns.
    if (!connection || !connection->Connected() ||
        !connection->dialect().has(SqlDialect::Capability::TextWidthEnforced))
        return;
    // Table classes are made in any thread: the memory of checked tables is shared.
    static QMutex lock;
    static QSet<QString> geprueft;
    // Server and database are part of the mark, so the same table name in a second database is
    // checked on its own.
    const QString merker =
        connection->Server() + QLatin1Char('|') + connection->Database() + QLatin1Char('|') + table;
    {
        const QMutexLocker locker(&lock);
        if (geprueft.contains(merker))
            return;
    }
    const QSqlDatabase db = connection->SqlDatabase();
    QSqlRecord record = db.record(table);
    if (record.isEmpty())
        record = db.record(table.toLower());
    // Leaves without a mark, so a table that cannot be described yet is looked at again on the
    // next call.
    if (record.isEmpty())
        return;
    bool ok = true;
    for (const QString &column : columns) {
        int index = -1;
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
                index = i;
        // A column the table lacks is skipped. With width 450, a column of 20 is altered and one
        // of 450 or more stays, so nothing is ever narrowed.
        if (index < 0 || record.field(index).length() >= width)
            continue;
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Alter Table %1 modify ( %2 VARCHAR(%3) )")
                     .arg(table, column)
                     .arg(width));
        // ExecSQL stands before ok so that the remaining columns are still tried after a failure;
        // one failure keeps the table unmarked and the next call tries again.
        ok = q.ExecSQL() && ok;
    }
    if (ok) {
        const QMutexLocker locker(&lock);
        geprueft.insert(merker);
    }
}

} // namespace Passwortschutz
