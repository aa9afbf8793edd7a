#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The loading of a whole database into a fresh target in one go, as the database copy does.

#include <QVariant>

#include <memory>
#include <vector>

class QSqlQuery;
class THvbConnection;
struct sqlite3;
struct sqlite3_stmt;

/**
 * Holds a connected target ready for a bulk load while it lives. An embedded file is opened
 * again exclusively, keeps its rollback journal in memory and is not synchronised at each
 * commit: each page is written once, at commit, instead of into the write-ahead log and back
 * again. A Firebird database that writes each page through to the disk (forced writes) leaves
 * that to the system's cache meanwhile (its tool `gfix`, the password in its environment). A
 * crash meanwhile can leave the database damaged, which suits only a target that a failed
 * load makes again. Finish makes the result durable: the file is synchronised, Firebird's
 * forced writes are on again and checked. MariaDB is left as it is. At its end the file gets
 * its write-ahead log and its former opening back.
 */
class TBulkLoad final
{
public:
    explicit TBulkLoad(THvbConnection &target);
    ~TBulkLoad();
    TBulkLoad(const TBulkLoad &) = delete;
    TBulkLoad &operator=(const TBulkLoad &) = delete;

    /** The target is connected (false only when opening it again failed). */
    bool Ok() const;
    /**
     * Ends the load durably: an embedded file is synchronised to the disk, a Firebird
     * database writes through again (checked on the server). False with the reason.
     */
    bool Finish(QString &error);

    /**
     * Drops the indexes of a table that admit equal keys (on an embedded file only), to be
     * made again by RestoreIndexes after its rows: one sorted pass instead of an index insert
     * per row. Unique indexes stay, so that a row breaking one is refused as it comes. Run it
     * inside the table's transaction, so that a rollback keeps the indexes. False with the
     * engine's message.
     */
    bool DeferIndexes(const QString &table, QString &error);
    /** Makes the indexes DeferIndexes dropped again; false with the engine's message. */
    bool RestoreIndexes(QString &error);

    /**
     * The statement that inserts `rows` rows into a table at once, with the parameters
     * ":<column>_<row>", where the engine takes no list of rows (Firebird): the rows are
     * selected as a union, each value cast to its column's declared type. Empty when the
     * engine takes a plain list or the columns' types cannot be read.
     */
    QString UnionInsert(const QString &table, const QStringList &columns, int rows);
    /**
     * How many rows one UnionInsert of the table may carry within the engine's limits on the
     * statement and on its parameters (1 when it has no such statement).
     */
    int UnionRows(const QString &table, const QStringList &columns, int wanted);

private:
    bool SetForcedWrites(bool on, QString &error);
    bool ForcedWrites(bool &on, QString &error);

    THvbConnection &m_target;
    bool m_changed = false;
    bool m_forcedWritesOff = false; ///< Firebird's forced writes are off for the load
    bool m_wasExclusive = false;
    QStringList m_deferred;
    /** Per table the cast type and the parameter bytes of each column (upper-case names). */
    struct TColumnType
    {
        QString cast;
        int bytes = 0;
    };
    QHash<QString, QHash<QString, TColumnType>> m_types;
    const QHash<QString, TColumnType> &Types(const QString &table);
};

/**
 * One insert statement of a bulk load, converted and prepared once and executed for row after
 * row (the connection itself keeps no prepared statement on Firebird). Values are bound by
 * their placeholder (":name") as the connection binds them: a date-time as the embedded file
 * keeps it or, on the servers, as wall-clock time. On an embedded file the statement is the
 * engine's own, bound by position: each value is stored as the connection's driver stores it
 * (the same storage class and bytes), without the driver's lookup of each placeholder by name.
 */
class TBulkInsert final
{
public:
    /** Prepares the statement (written in the embedded dialect) on the connection. */
    TBulkInsert(THvbConnection &target, const QString &statement);
    ~TBulkInsert();
    TBulkInsert(const TBulkInsert &) = delete;
    TBulkInsert &operator=(const TBulkInsert &) = delete;

    /** The statement is prepared. */
    bool Ok() const { return m_ok; }
    void Bind(const QString &placeholder, const QVariant &value);
    /**
     * Binds the value of a placeholder that stands at `position` in the statement (0 the first;
     * each placeholder once): an embedded file takes it by its position, a server by its name.
     */
    void Bind(int position, const QString &placeholder, const QVariant &value);
    /**
     * Runs the statement; with `countRows` its rows are asked for (RowsAffected, -1 without:
     * on Firebird the question is one more exchange with the server).
     */
    bool Exec(bool countRows = true);
    int RowsAffected() const { return m_rowsAffected; }
    /** The engine's message of the last failure. */
    QString ErrorText() const { return m_error; }

private:
    void bindNative(int position, const QVariant &value);

    std::unique_ptr<QSqlQuery> m_query;
    sqlite3 *m_engine = nullptr; ///< the embedded file's engine: the statement is its own
    sqlite3_stmt *m_statement = nullptr;
    std::vector<QString> m_texts;    ///< the texts bound to the statement until its next run
    std::vector<QByteArray> m_bytes; ///< the same for blobs
    std::uint8_t m_kind = 0;
    bool m_ok = false;
    int m_rowsAffected = 0;
    QString m_error;
};
