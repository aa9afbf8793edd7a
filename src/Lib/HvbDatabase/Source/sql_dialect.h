#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

#include <cstdint>

class QSqlDatabase;
class QSqlError;
struct sqlite3;

/**
 * What one database kind's engine and SQL do differently: one object per kind (the numbers of
 * HvbDBTy), so that code above the database layer asks a capability instead of comparing kinds.
 * The objects are constant and live for the whole program; a kind outside 1..6 gets an object
 * that is not valid and has no capabilities.
 */
class SqlDialect final
{
public:
    enum class Capability : unsigned {
        /** The engine runs inside the program on a file of its own (no server). */
        Embedded = 0x01,
        /** The database is a file the program names, on this machine or on the server. */
        FileDatabase = 0x02,
        /** Time stamps keep fractions of a second (otherwise whole seconds are stored). */
        FractionalSeconds = 0x04,
        /** The engine refuses a text longer than its VARCHAR width. */
        TextWidthEnforced = 0x08,
        /** Named sequences (generators) that hand out numbers outside transactions. */
        Sequences = 0x10,
        /** The lock wait is a session setting that must be set again on every open. */
        SessionLockTimeout = 0x20,
        /** The data modules can name, create and check the suite's database on this kind. */
        SuiteDatabase = 0x40,
        /** An UPDATE of one row hands back its new values ("UPDATE ... RETURNING col"). */
        UpdateReturning = 0x80,
        /** A session can be opened on the server without a database (to create one there). */
        ServerWithoutDatabase = 0x100,
        /**
         * A select is answered from an index alone when it holds every column asked for, and
         * the key has room for the texts of a list's columns: a "COVERING INDEX" of the
         * embedded dialect is made as a plain index here and left out elsewhere.
         */
        CoveringIndexes = 0x200,
        /**
         * An UPDATE hands a value to its own session through LAST_INSERT_ID(expr), read back by
         * "SELECT LAST_INSERT_ID()" whatever other sessions did meanwhile.
         */
        SessionLastInsertId = 0x400,
    };
    Q_DECLARE_FLAGS(Capabilities, Capability)

    /** How the connection's server and database settings reach the engine. */
    enum class Addressing {
        None,        ///< no engine (kind unknown)
        LocalFile,   ///< a file path, no server
        Host,        ///< a host name (optionally with port) and a database on it
        ServiceName, ///< a network service name stands in the server, no database name
    };

    /** How the program creates a missing database of this kind. */
    enum class Creation {
        None,      ///< set up by the kind's administrators: the program creates nothing
        File,      ///< the engine makes the file when it is opened for creation
        Tool,      ///< the engine's own tool runs createDatabaseScript() (creationTool())
        Statement, ///< createDatabaseSql() runs in a session without a database
    };

    /** The dialect of a kind; an invalid one for a kind outside 1..6. */
    static const SqlDialect &forKind(std::uint8_t kind);
    /** The dialect of the embedded file database (kind 1). */
    static const SqlDialect &embedded();

    bool isValid() const { return m_kind != 0; }
    std::uint8_t kind() const { return m_kind; }
    /** The engine's name as users read it ("SQLite", "Firebird", "MS-SQL Server", ...). */
    QString name() const { return m_name; }
    Capabilities capabilities() const { return m_capabilities; }
    bool has(Capability capability) const { return m_capabilities.testFlag(capability); }
    Addressing addressing() const { return m_addressing; }

    /** File suffix of a database file of this kind ("sqlite", "fdb"); empty for the others. */
    QString databaseFileSuffix() const { return m_fileSuffix; }
    /** File suffix of a backup of this kind's database ("fgb" for Firebird's own tool). */
    QString backupFileSuffix() const { return m_backupSuffix; }
    /** Longest identifier (table, column, index name) the engine accepts. */
    int maxIdentifierLength() const { return m_maxIdentifier; }
    /** Column type of a date with time of day. */
    QString timestampTypeName() const { return m_timestampType; }
    /** Column type of a binary large object. */
    QString blobTypeName() const { return m_blobType; }
    /**
     * Collation the program gives the databases it creates and its sessions, where the
     * engine's default would compare texts without regard to case; empty: the engine's own.
     */
    QString textCollation() const { return m_textCollation; }

    /** Native error codes with which the engine reports a row held by another writer. */
    const QStringList &lockConflictCodes() const { return m_lockCodes; }
    /**
     * True when an engine error means a row held by another writer (lock, busy, deadlock,
     * update conflict): such a write may be tried again in a transaction of its own.
     */
    bool isLockConflict(const QSqlError &error) const;

    /** A date-time double as the engine stores it: whole seconds without FractionalSeconds. */
    double storedDateTime(double value) const;

    /** A statement reading the next number of a sequence; empty without Sequences. */
    QString nextSequenceValueSql(const QString &sequence) const;
    /** A statement reading the server's clock as column SERVERDATETIME; empty when local. */
    QString serverDateTimeSql() const { return m_serverTimeSql; }
    /** A statement finding an index by name (bound as :N, any case). */
    QString indexExistsSql() const { return m_indexSql; }
    /** A statement listing the names of the database's indexes; empty where none is kept. */
    QString indexNamesSql() const { return m_indexNamesSql; }
    /**
     * A statement listing the table and the columns of an index by name (bound as :N, any
     * case), one row per column in index order; empty when the engine's catalogue is not read.
     */
    QString indexColumnsSql() const { return m_indexColumnsSql; }
    /**
     * A statement listing the declared types of the columns of the table bound as :T (its name
     * as the database keeps it), one row per column in their order, the type in the first
     * column; empty where the driver's record of a table gives each column's width.
     */
    QString declaredColumnTypesSql() const { return m_declaredColumnTypesSql; }
    /**
     * The statement that keeps a session's temporary journal (what a save point may have to
     * undo) in memory, or with `inMemory` false where the engine keeps it by default; empty
     * where the engine has no such setting. It takes effect when the next transaction begins.
     */
    QString tempStoreSql(bool inMemory) const
    {
        return inMemory ? m_tempStoreMemorySql : m_tempStoreDefaultSql;
    }
    /**
     * The most tables one statement may name (each branch of a union counts its own); 0 where
     * the program knows of no limit below its statements' needs.
     */
    int maxStatementTables() const { return m_maxStatementTables; }

    /**
     * The ORDER BY clause ("order by ... ") of a selection list sorted by `key`: the server
     * kinds order rows equal in the key by `tieBreaker` as well, the embedded kind by the key
     * alone.
     */
    QString listOrderBy(const QString &key, const QString &tieBreaker) const;

    /**
     * Options the driver takes when a connection opens ("name=value;..."), with the lock wait
     * where the driver takes it; may be empty.
     */
    QString connectOptions(int lockTimeoutSeconds) const;
    /** Host used when the settings name none; empty: no host is set. */
    QString defaultHost() const { return m_defaultHost; }
    /**
     * Points a Qt database handle of this kind at its database: the file; or the host (the
     * kind's default host when none is given), port and database; or the service name; or the
     * connection text the driver reads them from. Without `withDatabase` a kind that can opens
     * its session on the server alone. `options` are the connection's specific options
     * ("Engine.Name=value"), of which the kind reads its own.
     */
    void setSessionTarget(QSqlDatabase &db, const QString &host, int port, const QString &database,
                          const QStringList &options, bool withDatabase) const;

    Creation creation() const { return m_creation; }
    /** The program names of the tool that creates databases, in the order they are tried. */
    QStringList creationTools() const { return m_creationTools; }
    /** The tool's arguments; the script comes on its standard input. */
    QStringList creationToolArguments() const { return m_creationToolArguments; }
    /** The script with which the tool creates `database` on `host` (port 0: the default). */
    QString createDatabaseScript(const QString &host, int port, const QString &database,
                                 const QString &user, const QString &password) const;
    /**
     * A statement reading the path of one of the server's data files (first column), whose
     * folder takes the files of a new database; empty when the kind places them itself.
     */
    QString dataFileSql() const { return m_dataFileSql; }
    /** The database a session opens to run dataFileSql(). */
    QString catalogDatabase() const { return m_catalogDatabase; }
    /**
     * The statement creating database `name`; where the kind names its files, they go into
     * `dataFolder` (with its trailing separator; empty: the server's own choice).
     */
    QString createDatabaseSql(const QString &name, const QString &dataFolder) const;
    /**
     * What follows the column list of every table the program creates: on MySQL and MariaDB
     * the character set and collation of the databases it creates, so that a table made in a
     * database of another default (latin1) still holds every text; empty for the other kinds.
     */
    QString createTableOptions() const;
    /**
     * The statements a freshly opened session runs: lock wait (in seconds, at least the
     * engine's minimum), exclusive use of a file database, journal and text settings.
     */
    QStringList sessionStatements(int lockTimeoutSeconds, bool exclusive) const;

    /**
     * A text in upper case as SQL's upper() gives it on every engine: each character mapped
     * alone by the Unicode simple case mapping ("ü" to "Ü"; "ß" has no single capital and
     * stays). A search compares upper(column) with a term folded by this function; the
     * embedded engine, whose own upper() knows ASCII only, is given this very function as its
     * upper() on every session (registerSearchUpper).
     */
    static QString searchUpper(const QString &text);
    /**
     * Makes searchUpper the upper() of an open embedded session (the engine's handle as the
     * Qt driver hands it out); false when the handle is not the embedded engine's.
     */
    static bool registerSearchUpper(const QSqlDatabase &db);
    /**
     * The embedded engine's own handle of an open session, as the Qt driver hands it out; null
     * when the session is not open or not the embedded engine's.
     */
    static sqlite3 *embeddedEngine(const QSqlDatabase &db);

private:
    friend struct SqlDialectTable;
    SqlDialect() = default;

    std::uint8_t m_kind = 0;
    QString m_name;
    Capabilities m_capabilities;
    Addressing m_addressing = Addressing::None;
    QString m_fileSuffix;
    QString m_backupSuffix;
    int m_maxIdentifier = 0;
    QString m_timestampType;
    QString m_blobType;
    QString m_textCollation;
    QStringList m_lockCodes;
    QStringList m_lockWords;
    QString m_sequenceSql;
    QString m_serverTimeSql;
    QString m_indexSql;
    QString m_indexNamesSql;
    QString m_indexColumnsSql;
    QString m_declaredColumnTypesSql;
    QString m_tempStoreMemorySql;
    QString m_tempStoreDefaultSql;
    int m_maxStatementTables = 0;
    QString m_connectOptions;
    QString m_defaultHost;
    QString m_odbcDriver; // set: the session target is an ODBC connection text
    QString m_odbcDriverOption;
    Creation m_creation = Creation::None;
    QStringList m_creationTools;
    QStringList m_creationToolArguments;
    QString m_dataFileSql;
    QString m_catalogDatabase;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SqlDialect::Capabilities)
