#pragma once

#include "HvbDBTy.h"
#include "sql_dialect.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;
class THvbQuery;
class THvbRow;
struct StatementFacts;
class WalCheckpointer;
class DirectStatements;

/**
 * Where the embedded engine's handle keeps a query's prepared statement, so that the query
 * finds it again without looking its text up (see DirectStatements::run).
 */
struct DirectStatementSlot
{
    std::uint64_t generation = 0; // the kept statements' generation it was found in
    const void *kept = nullptr;
};

#include "tu_hlibTy.h"

/** Date-time value of the data layer: days since 30 December 1899, the fraction the time. */
using THvbDateTime = TDateTime;

namespace HvbMain {
/** Converts between the date-time double and QDateTime (local time). */
QDateTime DateTimeToQDateTime(THvbDateTime value);
THvbDateTime QDateTimeToDateTime(const QDateTime &value);
/**
 * The date-time double as a zone-less reading (a UTC-spec QDateTime of the same date and time):
 * no time-zone look-up, and no reading that the local zone skips. Invalid for no date.
 */
QDateTime DateTimeToReading(THvbDateTime value);
/** The text the embedded engine stores for a reading with date and time. */
QString EmbeddedReadingText(const QDateTime &value);
/**
 * The text the embedded engine stores for the date-time double, as EmbeddedReadingText of
 * DateTimeToReading gives it: "yyyy-MM-ddTHH:mm:ss.zzz" in `text`, without making the
 * QDateTime. False for a value without a date (stored as NULL).
 */
bool EmbeddedReadingText(THvbDateTime value, char (&text)[23]);
} // namespace HvbMain

/**
 * The one connection of a program to its database, over six database kinds: kind 1 is the
 * embedded file database (SQLite), kinds 2 to 6 are server engines reached through their Qt SQL
 * driver. Table classes and queries find it through its DatabaseName ("dbHVABS").
 *
 * Engine failures are results: every operation that can fail returns false and leaves the
 * engine's text in LastErrorText().
 */
class THvbConnection final : public QObject
{
    Q_OBJECT

public:
    explicit THvbConnection(QObject *owner = nullptr);
    ~THvbConnection() override;

    /** Provider names accepted by SetProviderName, indexed by kind 1..6 (empty: no driver). */
    static std::array<QString, 7> GetProviderNames();
    /** The connection registered first under a database name, or nullptr. */
    static THvbConnection *FindConnection(const QString &databaseName);

    QString ProviderName() const { return m_providerName; }
    /** Accepts one of the provider names (any case); any other value changes nothing. */
    void SetProviderName(const QString &name);
    std::uint8_t DatabaseTyp() const { return m_databaseTyp; }
    /** Selects a kind 1..6 (0 is ignored), even when its driver is missing. */
    void SetDatabaseTyp(std::uint8_t kind);
    /** 1 embedded, 2 server, 0 provider name unknown. */
    std::uint8_t GetProviderTyp();
    /** What the selected kind's engine and SQL can do; ask this instead of comparing kinds. */
    const SqlDialect &dialect() const { return SqlDialect::forKind(m_databaseTyp); }

    /** For kinds 1 and 2 the database file, for the others the database name on the server. */
    QString Database() const { return m_database; }
    void SetDatabase(const QString &database);
    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name);
    /** Server host, optionally with port as "host/port" or "host:port". */
    QString Server() const { return m_server; }
    void SetServer(const QString &server) { m_server = server; }
    int Port() const { return m_port; }
    void SetPort(int port) { m_port = port; }
    QString Username() const { return m_username; }
    void SetUsername(const QString &user) { m_username = user; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &password) { m_password = password; }

    bool Exclusive() const { return m_exclusive; }
    void SetExclusive(bool exclusive) { m_exclusive = exclusive; }
    bool MultiUser() const { return m_multiUser; }
    void SetMultiUser(bool multiUser) { m_multiUser = multiUser; }
    bool SilentMode() const { return m_silentMode; }
    void SetSilentMode(bool silent) { m_silentMode = silent; }

    /** Lock wait in seconds, passed to the engine's own setting on connecting. */
    int LockTimeout() const { return m_lockTimeout; }
    void SetLockTimeout(int seconds);
    bool EnableInteger() const { return m_enableInteger; }
    void SetEnableInteger(bool enable);
    QStringList SpecificOptions() const { return m_specificOptions; }

    /** Tells the table classes to wrap each write in a transaction of its own. */
    bool AutoTransaction = true;

    bool Connected() const;
    /** Opens or closes; a value equal to the current state does nothing. */
    bool SetConnected(bool connected);
    bool Connect() { return SetConnected(true); }
    void Disconnect() { SetConnected(false); }

    bool StartTransaction();
    bool Commit(bool forceFlush = false);
    bool Rollback();
    bool InTransaction() const;
    /**
     * Counts the transactions this connection started: what belongs to one transaction (keys
     * it reserved) is recognised by the number it was taken under.
     */
    std::uint64_t TransactionNumber() const { return m_transactionNumber; }
    /**
     * Rows the embedded engine's session inserted, changed or deleted since it opened; -1 on
     * the servers or while not connected. Two readings that agree: nothing was written between.
     */
    qint64 ChangedRows() const;

    /** Tables of the connected database; with allTables also the engine's own tables. */
    QStringList GetTableNames(bool allTables = false);
    /** Whether a table of the connected database has a column (names compared in any case). */
    bool ColumnExists(const QString &table, const QString &column);
    /** Whether the connected database has an index of that name (any case). */
    bool IndexExists(const QString &index);
    /**
     * The names of the connected database's indexes in upper case, to be asked many times over
     * (IndexExists asks the engine each time); nothing when the engine's list cannot be read.
     */
    std::optional<QSet<QString>> IndexNames();
    /** Whether an index of that name lies on that table over exactly those columns, in order. */
    bool IndexMatches(const QString &index, const QString &table, const QStringList &columns);
    /**
     * Whether the index that a "CREATE [UNIQUE] INDEX name ON table ( columns )" statement
     * makes is there already, with its table and columns; false for any other statement.
     */
    bool IndexOfStatementPresent(const QString &statement);
    /** The default collation of a MySQL database (empty for the other kinds). */
    QString DatabaseCollation();
    /**
     * Gives the date-time columns of a MySQL database that keep whole seconds only the
     * milliseconds the program stores (nothing to do for the other kinds).
     */
    bool WidenDateTimeColumns();
    /** Whether the server of a server kind answers (connecting without a database). */
    bool ServerReachable();

    bool CreateDatabase();
    bool CompactDatabase(const QString &newFileName = QString());
    bool RepairDatabase(const QString &newFileName, QString &errorText);
    bool RenameDatabase(const QString &newName);
    bool DatabaseExists();
    /**
     * Copies a table of the connected embedded database, its rows and its indexes into another
     * embedded database file that does not hold that table yet. Embedded kind only.
     */
    bool CopyTableToDatabase(const QString &table, const QString &targetFile);
    /** The server's current date and time, the local one for kind 1; -1 on failure. */
    THvbDateTime GetServerDateTime();

    /** Progress events of compacting and repairing the embedded database (percent 0..100). */
    std::function<void()> BeforeCompact, AfterCompact, BeforeRepair, AfterRepair;
    std::function<void(int percent)> OnCompactProgress, OnRepairProgress;

    QString LastErrorText() const { return m_lastError; }
    /** The Qt SQL database behind the connection (invalid while closed). */
    QSqlDatabase SqlDatabase() const;
    /** Records an engine error as the connection's last error. */
    void SetLastError(const QString &text) { m_lastError = text; }

    /**
     * The prepared query of a statement with parameters. On the engines that allow it (the
     * embedded database, MySQL/MariaDB) the query is kept and handed out again for the same
     * text until the connection closes, so a statement is prepared once per connection; on the
     * others it is prepared anew each time. Null (with the engine's error in `error`) when the
     * statement cannot be prepared. The query is valid until the next call for the same text.
     * `reused` (when given) tells whether the query was prepared by an earlier call.
     */
    QSqlQuery *PreparedQuery(const QString &statement, QSqlError &error, bool *reused = nullptr);
    /** Drops the kept prepared queries (they are prepared again when next asked for). */
    void ForgetPreparedQueries();
    /**
     * The statements that change rows of the embedded database, run on the engine's own handle
     * (null on the other engines, while closed, or when switched off).
     */
    DirectStatements *Direct();
    /** Whether such statements take the engine's own handle (on) or the Qt driver's queries. */
    void SetDirectStatements(bool on);
    /** Drops the kept prepared query of one statement text. */
    void ForgetPreparedQuery(const QString &statement);

private:
    bool Open();
    void Close();
    bool OpenEmbedded(bool create);
    bool OpenServer(bool withDatabase);
    void ApplySessionSettings();
    bool CreateUniDatabase();
    /** Creates the database through the engine's own tool (Creation::Tool). */
    bool CreateWithTool();
    /** Creates the database `name` by a statement on the server (Creation::Statement). */
    bool CreateWithStatement(const QString &name);
    bool ExecDirect(const QString &statement);
    void SplitServer(QString &host, int &port) const;
    QString MissingDriverText() const;

    QString m_connectionName;
    QString m_providerName;
    std::uint8_t m_providerTyp = HvbDBTy::ProviderTypEmbedded;
    QString m_providerTypOf; // the provider name m_providerTyp was worked out for
    bool m_providerTypKnown = false;
    std::uint8_t m_databaseTyp = HvbDBTy::DBKindEmbedded;
    QString m_database;
    QString m_databaseName;
    QString m_server;
    int m_port = 0;
    QString m_username;
    QString m_password;
    bool m_exclusive = false;
    bool m_multiUser = true;
    bool m_silentMode = false;
    int m_lockTimeout = 5;
    bool m_enableInteger = true;
    QStringList m_specificOptions;
    bool m_open = false;
    bool m_inTransaction = false;
    std::uint64_t m_transactionNumber = 0;
    QString m_lastError;
    struct PreparedQueries;
    std::unique_ptr<PreparedQueries> m_prepared;
    std::unique_ptr<WalCheckpointer> m_checkpointer; // an embedded file's log copy
};

/** A bound value of a query, found by ParamByName. */
class THvbParam
{
public:
    THvbParam() = default;
    explicit THvbParam(const QString &name) : m_name(name) {}

    /** How the value was set: the scalars are held as they are until a QVariant is asked for. */
    enum class Held : std::uint8_t { Variant, Reading, Integer, Float };

    const QString &Name() const { return m_name; }
    const QVariant &Value() const
    {
        if (m_pending)
            MakeValue();
        return m_value;
    }
    void SetValue(const QVariant &value) { Set(value); }
    void SetAsString(const QString &value) { Set(value); }
    /** Held as the int; its QVariant is made when first asked. */
    void SetAsInteger(int value)
    {
        m_integer = value;
        SetHeld(Held::Integer);
    }
    /** Held as the double; its QVariant is made when first asked. */
    void SetAsFloat(double value)
    {
        m_reading = value;
        SetHeld(Held::Float);
    }
    /** Held as the reading DateTimeToReading gives; the QDateTime is made when first asked. */
    void SetAsDateTime(THvbDateTime value)
    {
        m_reading = value;
        SetHeld(Held::Reading);
    }
    void SetAsBlob(const QByteArray &value) { Set(value); }
    void Clear() { Set(QVariant()); }
    bool IsNull() const { return Value().isNull(); }
    QString AsString() const { return Value().toString(); }
    /** True when the value was set by SetAsDateTime; its date-time double in `value`. */
    bool IsReading(THvbDateTime &value) const
    {
        value = m_reading;
        return m_held == Held::Reading;
    }
    /** How the value was set; Integer() and Float() give the scalars of those kinds. */
    Held HeldAs() const { return m_held; }
    int Integer() const { return m_integer; }
    double Float() const { return m_reading; }

private:
    friend class THvbQuery;
    template <class T> void Set(const T &value)
    {
        m_value = value;
        m_held = Held::Variant;
        m_pending = false;
    }
    void SetHeld(Held held)
    {
        m_held = held;
        m_pending = true;
    }
    void MakeValue() const;

    QString m_name;
    mutable QVariant m_value;
    THvbDateTime m_reading = 0; // the reading or the double
    int m_integer = 0;
    Held m_held = Held::Variant;
    mutable bool m_pending = false; // m_value is still to be made from the held scalar
};

/** A field of the current row of an open query. A missing field is not valid and reads empty. */
class THvbField
{
public:
    THvbField() = default;
    THvbField(const QString &name, const QVariant &value)
        : m_name(name), m_value(value), m_valid(true)
    {
    }

    bool IsValid() const { return m_valid; }
    bool IsNull() const { return m_value.isNull(); }
    const QString &Name() const { return m_name; }
    const QVariant &Value() const { return m_value; }
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    THvbDateTime AsDateTime() const;
    QByteArray AsBytes() const { return m_value.toByteArray(); }

private:
    QString m_name;
    QVariant m_value;
    bool m_valid = false;
};

/** The current row of a select walked by THvbQuery::ForEachRow. */
class THvbRow
{
public:
    THvbRow(const QSqlRecord &header, const QSqlQuery &query);
    /** The column of a field name (any case), -1 when the result has none. */
    int Index(const QString &name) const;
    /** The field of a column as FieldByName gives it (not valid for -1). */
    THvbField Field(int index) const;
    /**
     * A column's value as Field(index).AsInteger() and .AsDateTime() give it, without making
     * the field (a walk over many rows asks for them row after row).
     */
    int AsInteger(int index) const;
    THvbDateTime AsDateTime(int index) const;

private:
    QStringList m_names;
    const QSqlQuery &m_query;
};

/**
 * Runs a text of several statements separated by ";", each converted for the connection's
 * kind and followed by the index statements its conversion split off. An error whose code is
 * in IgnoredErrors (none unless set) is passed over, and so is an index creation whose index
 * is there already with the same table and columns; any other error ends the script.
 */
class THvbScript final : public QObject
{
    Q_OBJECT

public:
    explicit THvbScript(QObject *owner = nullptr);

    void SetConnection(THvbConnection *connection) { m_connection = connection; }
    THvbConnection *Connection() const { return m_connection; }
    void SetSQL(const QString &text) { m_sql = text; }
    QString SQL() const { return m_sql; }
    void SetIgnoredErrors(const std::vector<int> &codes) { m_ignoredErrors = codes; }
    const std::vector<int> &IgnoredErrors() const { return m_ignoredErrors; }
    /** Continue after every error (off by default). */
    bool ContinueOnError = false;

    bool Execute();
    QString LastErrorText() const { return m_lastError; }

    /** The statements of a script text, cut at ";" outside quotes and brackets. */
    static QStringList SplitStatements(const QString &text);
    /** The error code in an error message: the first number after the first "=". */
    static int ErrorCodeOfMessage(const QString &message);

private:
    THvbConnection *m_connection = nullptr;
    QString m_sql;
    std::vector<int> m_ignoredErrors;
    QStringList m_followUps;
    QString m_lastError;
};

/**
 * The one query class: statements are written in the embedded dialect; an executed statement
 * is converted for the connection's kind and its split-off index statements run after it; a
 * text of several statements runs as a script. Open reads the whole result, so a query holds
 * no engine cursor between calls. Every open and execute is announced to the supervisor while
 * it is enabled.
 */
class THvbQuery final : public QObject
{
    Q_OBJECT

public:
    explicit THvbQuery(QObject *owner = nullptr);
    ~THvbQuery() override;

    THvbConnection *Connection() const { return m_connection; }
    void SetConnection(THvbConnection *connection);
    QString DatabaseName() const { return m_databaseName; }
    /** Binds the connection registered under the name (none found: unbound). */
    void SetDatabaseName(const QString &name);
    std::uint8_t GetProviderTyp();

    /** The statement text; two blanks outside quoted literals become one on assignment. */
    QString SQLText() const { return m_sql; }
    void SetSQL(const QString &text);
    void AddSQL(const QString &line);
    void ClearSQL() { SetSQL(QString()); }
    int Tag = 0;

    /** The parameter of a name in the statement (case-insensitive); created when unknown. */
    THvbParam &ParamByName(const QString &name);
    bool HasParam(const QString &name) const;
    int ParamCount() const { return int(m_params.size()); }
    const std::vector<THvbParam> &Params() const { return m_params; }

    bool Active() const { return m_active; }
    bool SetActive(bool active);
    bool Open() { return SetActive(true); }
    void Close() { SetActive(false); }
    bool ExecSQL();
    bool Execute() { return ExecSQL(); }
    void Prepare() {}
    void UnPrepare() {}

    bool Eof() const;
    bool IsEmpty() const;
    void First();
    void Next();
    int RecordCount() const;
    int RowsAffected() const { return m_rowsAffected; }
    THvbField FieldByName(const QString &name) const;
    /** The column of a field name (any case) in the open result, -1 when there is none. */
    int FieldIndex(const QString &name) const;
    /** The field of a column of the current row, as FieldByName gives it. */
    THvbField FieldByIndex(int index) const;
    QStringList GetFieldNames() const;
    /** Moves to the first row whose fields equal the values; false when none does. */
    bool Locate(const QStringList &fields, const QVariantList &values);

    /**
     * Runs the select and hands its rows to `row` one by one as the engine delivers them,
     * keeping none: for results walked once from first to last. `row` returns false to stop.
     * The query is not active afterwards. False when the select failed (LastErrorText).
     */
    bool ForEachRow(const std::function<bool(const THvbRow &row)> &row);

    /** Statements split off the last executed statement (empty after they ran). */
    QStringList FollowUpStatements() const { return m_followUps; }
    QSqlError LastError() const { return m_lastError; }
    QString LastErrorText() const;
    /** Engine error code of the last failure (0 when none or not numeric). */
    int LastErrorCode() const;

    /** The statement with every ":name" replaced by its value; passwords are masked. */
    static QString SQLWithParamValues(const THvbQuery *query);
    static QString BuildSQLErrorText(const QString &prefix, const THvbQuery *query,
                                     const QString &errorMessage);
    /** Names of the ":name" parameters of a statement, outside quoted literals, in order. */
    static QStringList ParseParamNames(const QString &sql);
    /** True when the text holds more than one statement. */
    static bool IsScript(const QString &text);

    /** Process-wide: queries announce themselves to the supervisor while this is set. */
    static bool SupervisorEnabled();
    static int SupervisorPort();

private:
    void LogSQLError(const QString &prefix, const QString &message);
    bool RunStatement(const StatementFacts &statement, bool select,
                      const std::function<bool(const THvbRow &)> *sink = nullptr);
    void CollectParams();
    int fieldIndex(const QString &name) const;
    const QVariant &value(int row, int column) const;

    /** The facts of m_sql for this use on the connection's kind; kept while they hold. */
    std::shared_ptr<const StatementFacts> Facts(bool open);

    THvbConnection *m_connection = nullptr;
    QString m_databaseName;
    QString m_sql;
    std::vector<THvbParam> m_params;
    std::size_t m_nextParam = 0;       // where the next ParamByName looks first
    std::uint64_t m_paramsVersion = 0; // counts the changes of m_params' names
    // The facts last found for m_sql (the text they were found for shares its characters),
    // and the parameters their placeholders take, in order (one without a parameter is left
    // out), as long as neither those facts nor the parameters' names change.
    std::shared_ptr<const StatementFacts> m_facts;
    QString m_factsText;
    bool m_factsOpen = false;
    std::uint8_t m_factsKind = 0;
    std::vector<int> m_used;
    const StatementFacts *m_usedFacts = nullptr;
    std::uint64_t m_usedVersion = 0;
    std::vector<const THvbParam *> m_usedParams;
    DirectStatementSlot m_directSlot;
    QStringList m_followUps;
    std::uint8_t m_providerTyp = HvbDBTy::ProviderTypNone;
    bool m_active = false;
    QSqlRecord m_header;
    /** The result's column names, read off the header once. */
    QStringList m_names;
    /** The result's values, row after row (m_columns a row). */
    std::vector<QVariant> m_values;
    int m_columns = 0;
    int m_rowCount = 0;
    /** The column of each name asked for in this result (-1: none). */
    mutable QHash<QString, int> m_fieldIndex;
    int m_row = 0;
    int m_rowsAffected = -1;
    QSqlError m_lastError;
};

/**
 * Runs the statements of a list on a connection as one script and empties the list. Only an
 * index that is there already with the same table and columns counts as made.
 */
bool ExecuteFollowUps(QStringList &list, THvbConnection *connection,
                      const std::vector<int> &ignoredCodes = {});
/** Joins the statements of a list, each followed by ";", and empties the list. */
QString JoinStatements(QStringList &list);

/** Announce the start and the end of a statement to the supervisor while it is enabled. */
void NotifyQueryBegin(const QString &text);
void NotifyQueryEnd();
/** Starts the supervisor's service; SupervisorEnabled follows the outcome. */
bool StartSupervisor();
void StopSupervisor();
