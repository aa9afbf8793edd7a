#include "sql_dialect.h"

#include "HvbDBTy.h"
#include "tu_hlib.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <sqlite3.h>

#include <iterator>

namespace {

/** A text between quote characters, a quote inside it doubled. */
QString Quoted(const QString &text, QChar open, QChar close)
{
    return open + QString(text).replace(close, QString(close) + close) + close;
}

} // namespace

/** Builds the constant dialect objects, one per kind. */
struct SqlDialectTable
{
    using C = SqlDialect::Capability;
    using A = SqlDialect::Addressing;

    SqlDialect dialects[7];

    SqlDialectTable()
    {
        SqlDialect &sqlite = dialects[HvbDBTy::DBKindEmbedded];
        sqlite.m_name = QStringLiteral("SQLite");
        sqlite.m_capabilities = SqlDialect::Capabilities(C::Embedded) | C::FileDatabase |
                                C::FractionalSeconds | C::SuiteDatabase | C::UpdateReturning |
                                C::CoveringIndexes;
        sqlite.m_addressing = A::LocalFile;
        sqlite.m_connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1"); // milliseconds
        sqlite.m_creation = SqlDialect::Creation::File;
        sqlite.m_fileSuffix = QStringLiteral("sqlite");
        sqlite.m_maxIdentifier = 1024; // SQLite sets no limit of its own
        sqlite.m_timestampType = QStringLiteral("TIMESTAMP");
        sqlite.m_blobType = QStringLiteral("BLOB");
        // SQLITE_BUSY and SQLITE_LOCKED
        sqlite.m_lockCodes = {QStringLiteral("5"), QStringLiteral("6")};
        sqlite.m_lockWords = {QStringLiteral("locked")};
        sqlite.m_indexSql = QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND upper(name) = upper(:N)");
        sqlite.m_indexNamesSql =
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
        sqlite.m_indexColumnsSql = QStringLiteral(
            "SELECT m.tbl_name, i.name FROM sqlite_master m, pragma_index_info(m.name) i WHERE "
            "m.type = 'index' AND upper(m.name) = upper(:N) ORDER BY i.seqno");
        // The driver's record of a table has no widths: the types are the declared texts.
        sqlite.m_declaredColumnTypesSql =
            QStringLiteral("SELECT type FROM pragma_table_info(:T) ORDER BY cid");
        sqlite.m_tempStoreMemorySql = QStringLiteral("PRAGMA temp_store = MEMORY");
        sqlite.m_tempStoreDefaultSql = QStringLiteral("PRAGMA temp_store = DEFAULT");

        SqlDialect &firebird = dialects[HvbDBTy::DBKindFirebird];
        firebird.m_name = QStringLiteral("Firebird");
        firebird.m_capabilities = SqlDialect::Capabilities(C::FileDatabase) | C::FractionalSeconds |
                                  C::TextWidthEnforced | C::Sequences | C::SuiteDatabase;
        firebird.m_addressing = A::Host;
        firebird.m_fileSuffix = QStringLiteral("fdb");
        firebird.m_backupSuffix = QStringLiteral("fgb");
        firebird.m_maxIdentifier = 31;
        firebird.m_timestampType = QStringLiteral("TIMESTAMP");
        firebird.m_blobType = QStringLiteral("BLOB");
        // lock conflict on no-wait transaction / deadlock, update conflict
        firebird.m_lockCodes = {QStringLiteral("-913"), QStringLiteral("-901")};
        firebird.m_lockWords = {QStringLiteral("deadlock"), QStringLiteral("update conflicts"),
                                QStringLiteral("lock conflict")};
        firebird.m_sequenceSql =
            QStringLiteral("SELECT GEN_ID( %1, 1 ) NEXTVALUE FROM RDB$DATABASE");
        firebird.m_serverTimeSql =
            QStringLiteral("SELECT CAST('NOW' AS TIMESTAMP) SERVERDATETIME FROM rdb$database");
        firebird.m_indexSql = QStringLiteral(
            "SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$INDEX_NAME = upper(:N)");
        firebird.m_indexNamesSql = QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES");
        firebird.m_indexColumnsSql = QStringLiteral(
            "SELECT i.RDB$RELATION_NAME, s.RDB$FIELD_NAME FROM RDB$INDICES i JOIN "
            "RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE i.RDB$INDEX_NAME "
            "= upper(:N) ORDER BY s.RDB$FIELD_POSITION");
        firebird.m_connectOptions = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
        firebird.m_maxStatementTables = 256;
        // Firebird creates a database without an attachment; Qt's driver cannot, the isql tool
        // of Firebird can.
        firebird.m_creation = SqlDialect::Creation::Tool;
        firebird.m_creationTools = {QStringLiteral("isql-fb"), QStringLiteral("isql")};
        firebird.m_creationToolArguments = {QStringLiteral("-q"), QStringLiteral("-bail")};

        SqlDialect &mssql = dialects[HvbDBTy::DBKindMSSQL];
        mssql.m_name = QStringLiteral("MS-SQL Server");
        mssql.m_capabilities = SqlDialect::Capabilities(C::FractionalSeconds) |
                               C::TextWidthEnforced | C::Sequences | C::SessionLockTimeout |
                               C::SuiteDatabase | C::ServerWithoutDatabase;
        mssql.m_addressing = A::Host;
        mssql.m_maxIdentifier = 128;
        mssql.m_timestampType = QStringLiteral("DATETIME");
        mssql.m_blobType = QStringLiteral("IMAGE");
        // deadlock victim, lock request time out
        mssql.m_lockCodes = {QStringLiteral("1205"), QStringLiteral("1222")};
        mssql.m_lockWords = {QStringLiteral("deadlock"), QStringLiteral("lock")};
        mssql.m_sequenceSql = QStringLiteral("SELECT NEXT VALUE FOR %1 NEXTVALUE");
        mssql.m_serverTimeSql = QStringLiteral("SELECT CURRENT_TIMESTAMP SERVERDATETIME");
        mssql.m_indexSql =
            QStringLiteral("SELECT name FROM sys.indexes WHERE upper(name) = upper(:N)");
        mssql.m_odbcDriver = QStringLiteral("ODBC Driver 18 for SQL Server");
        mssql.m_odbcDriverOption = QStringLiteral("SQL Server.OdbcDriver");
        mssql.m_creation = SqlDialect::Creation::Statement;
        mssql.m_dataFileSql = QStringLiteral(
            "SELECT physical_name FROM sys.database_files WHERE type = 0 AND state = 0");
        mssql.m_catalogDatabase = QStringLiteral("master");

        SqlDialect &oracle = dialects[HvbDBTy::DBKindOracle];
        oracle.m_name = QStringLiteral("Oracle");
        oracle.m_capabilities = SqlDialect::Capabilities(C::FractionalSeconds) |
                                C::TextWidthEnforced | C::Sequences | C::SuiteDatabase;
        oracle.m_addressing = A::ServiceName;
        oracle.m_maxIdentifier = 30;
        oracle.m_timestampType = QStringLiteral("DATE");
        oracle.m_blobType = QStringLiteral("BLOB");
        // ORA-00060 deadlock, ORA-00054 resource busy
        oracle.m_lockCodes = {QStringLiteral("60"), QStringLiteral("54")};
        oracle.m_lockWords = {QStringLiteral("deadlock"), QStringLiteral("lock")};
        oracle.m_sequenceSql = QStringLiteral("SELECT %1.NEXTVAL NEXTVALUE FROM dual");
        oracle.m_serverTimeSql =
            QStringLiteral("SELECT CURRENT_TIMESTAMP SERVERDATETIME FROM dual");
        oracle.m_indexSql =
            QStringLiteral("SELECT INDEX_NAME FROM USER_INDEXES WHERE INDEX_NAME = upper(:N)");

        SqlDialect &mysql = dialects[HvbDBTy::DBKindMySQL];
        mysql.m_name = QStringLiteral("MySQL");
        // DATETIME columns keep milliseconds only with a precision of 3.
        mysql.m_capabilities = SqlDialect::Capabilities(C::TextWidthEnforced) |
                               C::FractionalSeconds | C::SuiteDatabase | C::ServerWithoutDatabase |
                               C::CoveringIndexes | C::SessionLastInsertId;
        mysql.m_addressing = A::Host;
        mysql.m_maxIdentifier = 64;
        mysql.m_timestampType = QStringLiteral("DATETIME(3)");
        // Binary: texts compare with their case, as on SQLite and Firebird.
        mysql.m_textCollation = QStringLiteral("utf8mb4_bin");
        mysql.m_blobType = QStringLiteral("LONGBLOB");
        // lock wait timeout, deadlock
        mysql.m_lockCodes = {QStringLiteral("1205"), QStringLiteral("1213")};
        mysql.m_serverTimeSql = QStringLiteral("SELECT NOW() SERVERDATETIME");
        mysql.m_indexSql =
            QStringLiteral("SELECT INDEX_NAME FROM information_schema.STATISTICS WHERE "
                           "TABLE_SCHEMA = DATABASE() AND upper(INDEX_NAME) = upper(:N)");
        mysql.m_indexNamesSql =
            QStringLiteral("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS WHERE "
                           "TABLE_SCHEMA = DATABASE()");
        mysql.m_indexColumnsSql = QStringLiteral(
            "SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE "
            "TABLE_SCHEMA = DATABASE() AND upper(INDEX_NAME) = upper(:N) ORDER BY TABLE_NAME, "
            "SEQ_IN_INDEX");
        mysql.m_connectOptions = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10");
        mysql.m_defaultHost = QStringLiteral("localhost");
        mysql.m_creation = SqlDialect::Creation::Statement;

        SqlDialect &db2 = dialects[HvbDBTy::DBKindDB2];
        db2.m_name = QStringLiteral("DB2");
        db2.m_capabilities =
            SqlDialect::Capabilities(C::FractionalSeconds) | C::TextWidthEnforced | C::Sequences;
        db2.m_addressing = A::Host;
        db2.m_maxIdentifier = 128;
        db2.m_timestampType = QStringLiteral("TIMESTAMP");
        db2.m_blobType = QStringLiteral("BLOB");
        // SQLCODE -911 deadlock or timeout (rolled back), -913 (statement only)
        db2.m_lockCodes = {QStringLiteral("-911"), QStringLiteral("-913")};
        db2.m_lockWords = {QStringLiteral("deadlock"), QStringLiteral("lock")};
        db2.m_sequenceSql = QStringLiteral("VALUES NEXT VALUE FOR %1");
        db2.m_indexSql =
            QStringLiteral("SELECT INDNAME FROM SYSCAT.INDEXES WHERE INDNAME = upper(:N)");

        for (std::uint8_t kind = 1; kind < std::size(dialects); ++kind) {
            dialects[kind].m_kind = kind;
            if (dialects[kind].m_backupSuffix.isEmpty())
                dialects[kind].m_backupSuffix = QStringLiteral("bak");
        }
    }
};

const SqlDialect &SqlDialect::forKind(std::uint8_t kind)
{
    static const SqlDialectTable table;
    return HvbDBTy::IsValidKind(kind) ? table.dialects[kind] : table.dialects[0];
}

const SqlDialect &SqlDialect::embedded()
{
    return forKind(HvbDBTy::DBKindEmbedded);
}

bool SqlDialect::isLockConflict(const QSqlError &error) const
{
    if (m_lockCodes.contains(error.nativeErrorCode()))
        return true;
    const QString text = (error.databaseText() + QLatin1Char(' ') + error.driverText()).toLower();
    for (const QString &word : m_lockWords)
        if (text.contains(word))
            return true;
    return false;
}

double SqlDialect::storedDateTime(double value) const
{
    return has(Capability::FractionalSeconds) ? value : TruncToSecond(value);
}

QString SqlDialect::nextSequenceValueSql(const QString &sequence) const
{
    return m_sequenceSql.isEmpty() ? QString() : m_sequenceSql.arg(sequence);
}

QStringList SqlDialect::sessionStatements(int lockTimeoutSeconds, bool exclusive) const
{
    switch (m_kind) {
    case HvbDBTy::DBKindEmbedded: {
        QStringList statements{
            QStringLiteral("PRAGMA busy_timeout = %1").arg(qMax(0, lockTimeoutSeconds) * 1000)};
        if (exclusive)
            statements << QStringLiteral("PRAGMA locking_mode = EXCLUSIVE");
        // A write-ahead log: a commit appends its pages once, where the rollback journal
        // copies every page first and syncs four times. With the log, NORMAL syncs only when
        // the log is copied back into the file: the database stays consistent after a crash
        // of the program or of the system, and a committed transaction survives the crash of
        // the program; a power cut may take back the last commits, never half of one. A sync
        // per commit would cost an archiving run more than all its other work together (an
        // archived card writes several hundred index pages), and the source of a run taken
        // back this way still exists (as itself or renamed ".AAA") to be archived again. A
        // file where the log cannot be kept (a read-only medium) stays with its journal.
        // A page cache of 16 MiB keeps an import's index pages in memory between its rows and
        // runs, and the log is copied back into the file every 16384 pages (32 MiB of 2 KiB
        // pages) instead of every 1000: an archiving run writes several hundred index pages per
        // commit, and the pages that every run touches are then copied back, and synced, once
        // per many runs.
        // A new file takes pages of 2 KiB (an existing file keeps its size): an archived card
        // touches one leaf of each of the two date indexes of the day table per day, so what a
        // commit appends to the log, and what the next copy-back must sync, shrinks with the
        // page, while rows of every table still fit a page. Measured on 1,000 card files: 1.0
        // instead of 1.6 MiB per commit.
        statements << QStringLiteral("PRAGMA page_size = 2048")
                   << QStringLiteral("PRAGMA journal_mode = WAL")
                   << QStringLiteral("PRAGMA synchronous = NORMAL")
                   << QStringLiteral("PRAGMA cache_size = -16384")
                   << QStringLiteral("PRAGMA wal_autocheckpoint = 16384");
        return statements;
    }
    case HvbDBTy::DBKindMySQL:
        return {QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1")
                    .arg(qMax(1, lockTimeoutSeconds)),
                QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"),
                QStringLiteral("SET NAMES utf8mb4 COLLATE ") + m_textCollation};
    case HvbDBTy::DBKindMSSQL:
        return {QStringLiteral("SET LOCK_TIMEOUT %1").arg(qint64(lockTimeoutSeconds) * 1000)};
    default:
        // Qt's Firebird driver starts its transactions itself, waiting on locks without limit.
        return {};
    }
}

QString SqlDialect::connectOptions(int lockTimeoutSeconds) const
{
    return m_connectOptions.contains(QLatin1String("%1"))
               ? m_connectOptions.arg(qint64(qMax(0, lockTimeoutSeconds)) * 1000)
               : m_connectOptions;
}

void SqlDialect::setSessionTarget(QSqlDatabase &db, const QString &host, int port,
                                  const QString &database, const QStringList &options,
                                  bool withDatabase) const
{
    const bool named = withDatabase || !has(Capability::ServerWithoutDatabase);
    if (!m_odbcDriver.isEmpty()) {
        // The driver named in the options ("SQL Server.OdbcDriver=...") or the kind's own.
        QString driver = m_odbcDriver;
        const QString key = m_odbcDriverOption + QLatin1Char('=');
        for (const QString &option : options)
            if (option.startsWith(key))
                driver = option.mid(key.size());
        QString text =
            QStringLiteral("DRIVER={%1};SERVER=%2;TrustServerCertificate=yes;")
                .arg(driver, port > 0 ? host + QLatin1Char(',') + QString::number(port) : host);
        if (named && !database.isEmpty())
            text += QStringLiteral("DATABASE=%1;").arg(database);
        db.setDatabaseName(text);
        return;
    }
    switch (m_addressing) {
    case Addressing::LocalFile:
        db.setDatabaseName(database);
        break;
    case Addressing::ServiceName:
        // The network service name stands in the server (the database stays empty).
        db.setDatabaseName(host.isEmpty() ? database : host);
        break;
    case Addressing::Host:
        db.setHostName(host.isEmpty() ? m_defaultHost : host);
        if (port > 0)
            db.setPort(port);
        if (named)
            db.setDatabaseName(database);
        break;
    case Addressing::None:
        break;
    }
}

QString SqlDialect::createDatabaseScript(const QString &host, int port, const QString &database,
                                         const QString &user, const QString &password) const
{
    if (m_creation != Creation::Tool)
        return QString();
    // Firebird's connection string: "host[/port]:path".
    QString target = database;
    if (!host.isEmpty())
        target = host + (port > 0 ? QLatin1Char('/') + QString::number(port) : QString()) +
                 QLatin1Char(':') + database;
    const QChar quote = QLatin1Char('\'');
    return QStringLiteral("CREATE DATABASE ") + Quoted(target, quote, quote) +
           QStringLiteral(" USER ") + Quoted(user, quote, quote) + QStringLiteral(" PASSWORD ") +
           Quoted(password, quote, quote) +
           QStringLiteral(" PAGE_SIZE 4096 DEFAULT CHARACTER SET UTF8;\nCOMMIT;\nQUIT;\n");
}

QString SqlDialect::createDatabaseSql(const QString &name, const QString &dataFolder) const
{
    switch (m_kind) {
    case HvbDBTy::DBKindMSSQL: {
        // Data and log file in the server's data folder, the log capped at 5 MB.
        const QString dataFile = dataFolder + name + QStringLiteral("_Data.mdf");
        const QString logFile = dataFile.left(dataFile.size() - 4) + QStringLiteral(".ldf");
        const QChar open = QLatin1Char('['), close = QLatin1Char(']');
        const QString bracketName = Quoted(name, open, close);
        const QString logName = Quoted(name + QStringLiteral("_log"), open, close);
        const QChar quote = QLatin1Char('\'');
        return QStringLiteral("CREATE DATABASE ") + bracketName +
               QStringLiteral(" ON PRIMARY ( NAME = ") + bracketName +
               QStringLiteral(", FILENAME = N") + Quoted(dataFile, quote, quote) +
               QStringLiteral(
                   ", SIZE = 3 MB, MAXSIZE = UNLIMITED, FILEGROWTH = 10 % ) LOG ON ( NAME = ") +
               logName + QStringLiteral(", FILENAME = N") + Quoted(logFile, quote, quote) +
               QStringLiteral(", SIZE = 1MB, MAXSIZE = 5MB, FILEGROWTH = 1MB )");
    }
    case HvbDBTy::DBKindMySQL: {
        // Texts compare with their case, as on the other engines.
        const QChar tick = QLatin1Char('`');
        return QStringLiteral("CREATE DATABASE ") + Quoted(name, tick, tick) +
               QStringLiteral(" CHARACTER SET utf8mb4 COLLATE ") + m_textCollation;
    }
    default:
        return QString();
    }
}

QString SqlDialect::createTableOptions() const
{
    if (m_kind != HvbDBTy::DBKindMySQL)
        return QString();
    return QStringLiteral(" DEFAULT CHARACTER SET utf8mb4 COLLATE ") + m_textCollation;
}

QString SqlDialect::listOrderBy(const QString &key, const QString &tieBreaker) const
{
    const bool tie = !tieBreaker.isEmpty() && !has(Capability::Embedded);
    return QStringLiteral("order by ") + key +
           (tie ? QStringLiteral(", ") + tieBreaker : QString()) + QLatin1Char(' ');
}

QString SqlDialect::searchUpper(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const char32_t upper = QChar::toUpper(code);
        if (QChar::requiresSurrogates(upper)) {
            out += QChar(QChar::highSurrogate(upper));
            out += QChar(QChar::lowSurrogate(upper));
        } else {
            out += QChar(upper);
        }
    }
    return out;
}

namespace {

/** upper(X) of the embedded engine: NULL stays NULL, anything else is folded as text. */
void sqliteSearchUpper(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    if (!bytes) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // ASCII, the common case, without a detour through UTF-16.
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    QByteArray folded;
    if (ascii) {
        folded = QByteArray(bytes, size).toUpper();
    } else {
        folded = SqlDialect::searchUpper(QString::fromUtf8(bytes, size)).toUtf8();
    }
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

sqlite3 *SqlDialect::embeddedEngine(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool SqlDialect::registerSearchUpper(const QSqlDatabase &db)
{
    sqlite3 *engine = embeddedEngine(db);
    return engine && sqlite3_create_function_v2(
                         engine, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                         sqliteSearchUpper, nullptr, nullptr, nullptr) == SQLITE_OK;
}
