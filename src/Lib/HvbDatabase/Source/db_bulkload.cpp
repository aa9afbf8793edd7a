#include "db_bulkload.h"

#include "HvbConvertSQL.h"
#include "HvbDBTy.h"
#include "HvbMain.h"
#include "db_log.h"
#include "sql_dialect.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>

#include <utility>

namespace {

/** Runs a journal pragma; the mode the engine reports afterwards. */
QString JournalMode(THvbConnection &target, const char *mode)
{
    QSqlQuery q(target.SqlDatabase());
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(mode))) || !q.next())
        return QString();
    return q.value(0).toString().toLower();
}

/** Writes what the system still caches of the file to the disk; false when it cannot. */
bool SyncFile(const QString &path)
{
    // Opening for reading is enough: fsync flushes the file's cached pages whichever handle wrote
    // them. A path that cannot be opened gives false.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0;
}

/** Firebird's connection string of the target for its tools: "host[/port]:path". */
QString FirebirdTarget(const THvbConnection &target)
{
    QString host = target.Server().trimmed();
    int port = target.Port();
    // A port written into the server name wins over Port(): "db1/3051" and "db1:3051" both give
    // host "db1" and port 3051. A suffix that is not a number stays part of the host.
    for (const QChar sep : {QLatin1Char('/'), QLatin1Char(':')}) {
        const qsizetype at = host.lastIndexOf(sep);
        bool ok = false;
        const int p = at > 0 ? host.mid(at + 1).toInt(&ok) : 0;
        if (ok) {
            port = p;
            host = host.left(at);
            break;
        }
    }
    // Without a host the bare path goes to the tool, and the port is dropped with the host.
    if (host.isEmpty())
        return target.Database();
    return host + (port > 0 ? QLatin1Char('/') + QString::number(port) : QString()) +
           QLatin1Char(':') + target.Database();
}

} // namespace

TBulkLoad::TBulkLoad(THvbConnection &target) : m_target(target)
{
    if (target.DatabaseTyp() == HvbDBTy::DBKindFirebird && target.Connected() &&
        !target.InTransaction()) {
        bool on = false;
        QString error;
        // Switched off only when found on, so that a database that already ran without forced
        // writes is not given them by Finish or the destructor. A failure is logged and the load
        // goes on, only slower.
        if (ForcedWrites(on, error) && on && !SetForcedWrites(false, error))
            DbLog::Write(QStringLiteral("The bulk load keeps the forced writes of ") +
                             target.Database() + QStringLiteral(": ") + error,
                         1, "TBulkLoad");
        return;
    }
    // Opening the file again would end a running transaction, so such a target stays as it is.
    // m_changed then stays false, which also turns DeferIndexes into a no-op.
    if (target.DatabaseTyp() != HvbDBTy::DBKindEmbedded || !target.Connected() ||
        target.InTransaction())
        return;
    // Held exclusively, the file has no second connection that copies its log back, so that
    // the log can be given up.
    m_wasExclusive = target.Exclusive();
    // Set before the connection is closed, so that the destructor restores the former opening even
    // when Connect fails below. The caller learns of that failure through Ok.
    m_changed = true;
    target.Disconnect();
    target.SetExclusive(true);
    if (!target.Connect())
        return;
    if (JournalMode(target, "MEMORY") != QLatin1String("memory"))
        DbLog::Write(QStringLiteral("The bulk load keeps the journal of ") + target.Database(), 1,
                     "TBulkLoad");
    // Synchronised once, by Finish, instead of at every commit.
    QSqlQuery(target.SqlDatabase()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
}

TBulkLoad::~TBulkLoad()
{
    // Still set when Finish was never called, for example because the load broke off.
    if (m_forcedWritesOff) {
        QString error;
        SetForcedWrites(true, error);
    }
    if (!m_changed)
        return;
    // The WAL mode is recorded in the file itself and so outlasts the Disconnect below. SQLite
    // cannot change into it inside a transaction, hence the check.
    if (m_target.Connected() && !m_target.InTransaction())
        JournalMode(m_target, "WAL");
    m_target.Disconnect();
    // The opening mode is set between closing and opening, the same order as in the constructor.
    m_target.SetExclusive(m_wasExclusive);
    m_target.Connect();
}

bool TBulkLoad::Ok() const
{
    return m_target.Connected();
}

bool TBulkLoad::Finish(QString &error)
{
    error.clear();
    if (m_changed) {
        QSqlQuery(m_target.SqlDatabase()).exec(QStringLiteral("PRAGMA synchronous = FULL"));
        if (!SyncFile(m_target.Database())) {
            error = QStringLiteral("The database \"%1\" cannot be written to the disk")
                        .arg(m_target.Database());
            return false;
        }
    }
    // Nothing to switch back: the target is no Firebird database, or its forced writes were not
    // switched off by the constructor.
    if (!m_forcedWritesOff)
        return true;
    m_forcedWritesOff = false;
    bool on = false;
    // The exit code of gfix is not taken as proof; the setting is read back from the server as
    // well.
    if (!SetForcedWrites(true, error) || !ForcedWrites(on, error))
        return false;
    if (!on) {
        error = QStringLiteral("The forced writes of \"%1\" could not be switched on again")
                    .arg(m_target.Database());
        return false;
    }
    // What the system cached meanwhile goes to the disk now where the file is at hand (a server
    // on this machine); on a server elsewhere the system there writes it.
    SyncFile(m_target.Database());
    return true;
}

bool TBulkLoad::ForcedWrites(bool &on, QString &error)
{
    // A query of its own: the monitoring tables are read afresh in each transaction.
    QSqlQuery q(m_target.SqlDatabase());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")) || !q.next()) {
        error = q.lastError().text();
        return false;
    }
    // Set only on success; after a failure the caller's variable keeps its value.
    on = q.value(0).toInt() != 0;
    return true;
}

// Runs gfix as a process of its own with "-write sync" or "-write async" and waits for it, so the
// caller can be blocked for a good minute. It uses the account of the target connection.
bool TBulkLoad::SetForcedWrites(bool on, QString &error)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (tool.isEmpty()) {
        error = QStringLiteral("Firebird's gfix tool was not found");
        return false;
    }
    // The account goes through the environment, so the password never stands on a command line.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ISC_USER"), m_target.Username());
    environment.insert(QStringLiteral("ISC_PASSWORD"), m_target.Password());
    QProcess process;
    process.setProcessEnvironment(environment);
    // Both channels are read as one, so that a complaint of gfix reaches error whichever of them
    // it was written to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool,
                  {QStringLiteral("-write"), on ? QStringLiteral("sync") : QStringLiteral("async"),
                   FirebirdTarget(m_target)});
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
        // The second wait lets the killed process end before the QProcess object goes out of
        // scope.
        process.kill();
        process.waitForFinished();
        error = QStringLiteral("gfix did not finish");
        return false;
    }
    // An exit code means something only after a normal exit, so a crash is tested for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    // Follows successful runs only. It thereby tells the destructor and Finish whether there is
    // something to put back.
    m_forcedWritesOff = !on;
    return true;
}

bool TBulkLoad::DeferIndexes(const QString &table, QString &error)
{
    error.clear();
    // The list holds one table's indexes at a time, so RestoreIndexes has to run before the next
    // table is deferred; otherwise the statements of the earlier table are lost here.
    m_deferred.clear();
    // On a target that was not opened again the list stays empty and RestoreIndexes has nothing to
    // run, so callers can use the pair for any engine.
    if (!m_changed)
        return true;
    QSqlQuery q(m_target.SqlDatabase());
    // An index without SQL text is one SQLite made itself for a PRIMARY KEY or UNIQUE constraint,
    // and it cannot be dropped. SQLite stores the text of a unique index beginning with CREATE
    // UNIQUE, whatever case or spacing it was typed in, so the pattern finds them all.
    q.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                             "upper(tbl_name) = upper(:T) AND sql IS NOT NULL AND "
                             "upper(sql) NOT LIKE 'CREATE UNIQUE%'"));
    q.bindValue(QStringLiteral(":T"), table);
    if (!q.exec()) {
        error = q.lastError().text();
        return false;
    }
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
        m_deferred << q.value(1).toString();
    }
    // The names are collected and the read is closed before the first DROP INDEX, as SQLite
    // refuses to drop an index while a SELECT is still open on the connection.
    q.finish();
    for (const QString &name : names) {
        // The name comes from the engine's own catalogue, quoted as an identifier.
        QString quoted = name;
        // A quote inside the name is doubled: a"b is dropped as "a""b".
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        if (!q.exec(QStringLiteral("DROP INDEX \"%1\"").arg(quoted))) {
            error = q.lastError().text();
            return false;
        }
    }
    return true;
}

bool TBulkLoad::RestoreIndexes(QString &error)
{
    error.clear();
    QSqlQuery q(m_target.SqlDatabase());
    // The list is emptied before the first statement runs, so a second call does nothing even
    // after a failure. Indexes not made again by then come back only through a rollback of the
    // transaction DeferIndexes ran in.
    const QStringList statements = std::exchange(m_deferred, QStringList());
    for (const QString &statement : statements)
        if (!q.exec(statement)) {
            error = q.lastError().text();
            return false;
        }
    return true;
}

// Reads the column types of a table once and keeps them, since UnionRows and UnionInsert ask for
// them again and again. The reference is good only until a call with another table, as a new entry
// can make the hash move its contents.
const QHash<QString, TBulkLoad::TColumnType> &TBulkLoad::Types(const QString &table)
{
    // Firebird keeps names written without quotes in upper case, and the catalogue query below
    // compares them exactly.
    const QString key = table.toUpper();
    const auto found = m_types.constFind(key);
    if (found != m_types.constEnd())
        return found.value();
    // The entry is made before anything can fail, so a server without these tables or a failed
    // query is remembered as an empty result and not asked again. Both callers take an empty
    // result as "no union for this table".
    QHash<QString, TColumnType> &types = m_types[key];
    if (m_target.DatabaseTyp() != HvbDBTy::DBKindFirebird || !m_target.Connected())
        return types;
    QSqlQuery q(m_target.SqlDatabase());
    q.setForwardOnly(true);
    // The declared type stands in the field source (RDB$FIELDS), not with the column itself. TRIM
    // is needed because the catalogue pads its names with blanks.
    q.prepare(QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, "
        "f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION, f.RDB$FIELD_LENGTH "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = :T"));
    q.bindValue(QStringLiteral(":T"), key);
    if (!q.exec())
        return types;
    while (q.next()) {
        const int type = q.value(1).toInt();
        const int subType = q.value(2).toInt();
        const int chars = q.value(3).toInt();
        const int scale = q.value(4).toInt();
        const int precision = q.value(5).toInt();
        const int length = q.value(6).toInt();
        TColumnType t;
        switch (type) {
        case 7:
        case 8:
        case 16:
            // A negative scale counts decimal places: scale -2 with precision 9 gives NUMERIC(9,
            // 2), and a precision of 0 is taken as 18. The parameter size follows the integer type
            // underneath, so it is the same with or without decimals.
            if (scale < 0)
                t.cast = QStringLiteral("NUMERIC(%1, %2)")
                             .arg(precision > 0 ? precision : 18)
                             .arg(-scale);
            else
                t.cast = type == 7   ? QStringLiteral("SMALLINT")
                         : type == 8 ? QStringLiteral("INTEGER")
                                     : QStringLiteral("BIGINT");
            t.bytes = type == 7 ? 2 : type == 8 ? 4 : 8;
            break;
        case 10:
            t.cast = QStringLiteral("FLOAT");
            t.bytes = 4;
            break;
        case 27:
            t.cast = QStringLiteral("DOUBLE PRECISION");
            t.bytes = 8;
            break;
        case 12:
            t.cast = QStringLiteral("DATE");
            t.bytes = 4;
            break;
        case 13:
            t.cast = QStringLiteral("TIME");
            t.bytes = 4;
            break;
        case 35:
            t.cast = QStringLiteral("TIMESTAMP");
            t.bytes = 8;
            break;
        case 14:
        case 37:
            t.cast = QStringLiteral("%1(%2)")
                         .arg(type == 14 ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
                         .arg(std::max(1, chars));
            // The cast counts characters but the limit counts bytes: a VARCHAR(10) in UTF8 has a
            // field length of 40 and is reckoned as 42, with two bytes for the length. CHAR is
            // reckoned the same way, slightly too high.
            t.bytes = length + 2;
            break;
        case 261:
            t.cast = QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
            // A blob parameter carries only the blob's 8-byte id, not its contents.
            t.bytes = 8;
            break;
        case 23:
            t.cast = QStringLiteral("BOOLEAN");
            t.bytes = 1;
            break;
        default:
            break; // a type without a cast: the table goes row by row
        }
        types.insert(q.value(0).toString().toUpper(), t);
    }
    return types;
}

int TBulkLoad::UnionRows(const QString &table, const QStringList &columns, int wanted)
{
    const QHash<QString, TColumnType> &types = Types(table);
    if (types.isEmpty())
        return 1;
    // The engine's limits: 64 KB of statement text and of parameter data, 255 streams.
    qsizetype text = 0;
    int bytes = 0;
    for (const QString &c : columns) {
        const auto t = types.constFind(c.toUpper());
        // One column without a known cast rules out the union for the whole table.
        if (t == types.constEnd() || t->cast.isEmpty())
            return 1;
        bytes += t->bytes + 4; // with the null indicator
        // An upper estimate for one row: the fixed parts of "CAST(:name_row AS type), " fit into
        // 20 characters, and counting the name twice leaves room for the column list at the head
        // of the statement.
        text += 2 * c.size() + t->cast.size() + 20;
    }
    // Covers "SELECT ", " FROM RDB$DATABASE" and " UNION ALL ", 36 characters together.
    text += 40;
    // The smallest limit wins, with 60000 and 200 leaving a margin below the engine's own. One
    // text column of 4000 bytes takes 4002 + 4 = 4006 bytes a row, so 60000 / 4006 allows 14 rows;
    // narrow rows end at 200.
    const int rows = std::min<qsizetype>({qsizetype(wanted), qsizetype(200),
                                          qsizetype(60000 / std::max(1, bytes)),
                                          60000 / std::max<qsizetype>(1, text)});
    // A row too wide for the estimate, or a wanted count of 0, still gives 1, which UnionInsert
    // answers with an empty text.
    return std::max(1, rows);
}

QString TBulkLoad::UnionInsert(const QString &table, const QStringList &columns, int rows)
{
    const QHash<QString, TColumnType> &types = Types(table);
    // One row gains nothing from a union; the empty text tells the caller to use an ordinary
    // insert.
    if (types.isEmpty() || rows < 2)
        return QString();
    QStringList selects;
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        for (const QString &c : columns) {
            const auto t = types.constFind(c.toUpper());
            if (t == types.constEnd() || t->cast.isEmpty())
                return QString();
            // Firebird cannot tell the type of a bare parameter in a select list, hence the cast.
            // Column ID of type INTEGER becomes CAST(:ID_0 AS INTEGER) in the first row and
            // CAST(:ID_1 AS INTEGER) in the second. Names go in unquoted, so they have to be plain
            // identifiers.
            values << QStringLiteral("CAST(:%1_%2 AS %3)").arg(c).arg(r).arg(t->cast);
        }
        // RDB$DATABASE holds exactly one row, so each SELECT yields one row of values.
        selects << QStringLiteral("SELECT ") + values.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM RDB$DATABASE");
    }
    // UNION ALL and not UNION, which would merge equal rows and lose them.
    return QStringLiteral("INSERT INTO %1 (%2) ").arg(table, columns.join(QStringLiteral(", "))) +
           selects.join(QStringLiteral(" UNION ALL "));
}

namespace {

/** The engine of an embedded file's connection (null for the servers). */
sqlite3 *EmbeddedEngine(THvbConnection &target)
{
    if (target.DatabaseTyp() != HvbDBTy::DBKindEmbedded || !target.Connected())
        return nullptr;
    return SqlDialect::embeddedEngine(target.SqlDatabase());
}

/** What the connection's driver stores as NULL: no value, or a null text, blob, date or time. */
bool IsNullValue(const QVariant &value)
{
    // In Qt 6 a QVariant holding a null QString is not null itself, so the value inside is asked
    // below. An empty text that is not null stays a text.
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(value.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate *>(value.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime *>(value.constData())->isNull();
    default:
        return false;
    }
}

} // namespace

// Picks the path for the object's whole life: with an engine handle the statement is SQLite's own,
// otherwise m_query is made. Destroy the object before the connection closes, which the destructor
// of TBulkLoad does on an embedded file, because the native statement belongs to that connection.
TBulkInsert::TBulkInsert(THvbConnection &target, const QString &statement)
    : m_kind(target.DatabaseTyp())
{
    QStringList followUps;
    const QString converted = ConvertSQL(statement, followUps, m_kind);
    m_engine = EmbeddedEngine(target);
    if (m_engine) {
        const QByteArray text = converted.toUtf8();
        // SQLite reports success with a null statement for a text that holds only blanks or
        // comments, so the pointer is tested too.
        m_ok = sqlite3_prepare_v3(m_engine, text.constData(), int(text.size()),
                                  SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr) == SQLITE_OK &&
               m_statement;
        if (!m_ok) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_engine));
            return;
        }
        // One slot per parameter, so that each bound text or blob has a place to live until the
        // statement has run.
        const int count = sqlite3_bind_parameter_count(m_statement);
        m_texts.resize(std::size_t(count));
        m_bytes.resize(std::size_t(count));
        return;
    }
    m_query = std::make_unique<QSqlQuery>(target.SqlDatabase());
    m_query->setForwardOnly(true);
    m_ok = m_query->prepare(converted);
    if (!m_ok)
        m_error = m_query->lastError().text();
}

TBulkInsert::~TBulkInsert()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
}

void TBulkInsert::Bind(const QString &placeholder, const QVariant &value)
{
    if (m_engine) {
        if (m_statement) {
            // SQLite numbers parameters from 1 and answers 0 for an unknown name, which is passed
            // over without an error; bindNative counts from 0.
            const int index =
                sqlite3_bind_parameter_index(m_statement, placeholder.toUtf8().constData());
            if (index > 0)
                bindNative(index - 1, value);
        }
        return;
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        // A local 14:30 is sent as 14:30 marked UTC. An invalid date-time drops through to the
        // plain bindValue below.
        if (dt.date().isValid() && dt.time().isValid()) {
            // As the connection binds it: the servers get the wall-clock time without a zone
            // conversion by the driver.
            m_query->bindValue(placeholder, dt.timeSpec() == Qt::UTC
                                                ? dt
                                                : QDateTime(dt.date(), dt.time(), Qt::UTC));
            return;
        }
    }
    m_query->bindValue(placeholder, value);
}

void TBulkInsert::Bind(int position, const QString &placeholder, const QVariant &value)
{
    if (m_engine)
        bindNative(position, value);
    else
        Bind(placeholder, value);
}

void TBulkInsert::bindNative(int position, const QVariant &value)
{
    if (!m_statement || position < 0 || position >= int(m_texts.size()))
        return;
    const int at = position + 1;
    if (IsNullValue(value)) {
        sqlite3_bind_null(m_statement, at);
        return;
    }
    // The storage the connection's driver gives each type; a text or blob stays with the
    // statement until its next run.
    const auto bindText = [&](QString text) {
        // SQLITE_STATIC makes SQLite keep the pointer and copy nothing, so the text has to outlive
        // this call. The slot changes only when the same position is bound again, which replaces
        // the pointer at once.
        QString &kept = m_texts[std::size_t(position)];
        kept = std::move(text);
        sqlite3_bind_text16(m_statement, at, kept.constData(), int(kept.size() * sizeof(QChar)),
                            SQLITE_STATIC);
    };
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        // The assignment shares the data instead of copying it, and the slot's own reference keeps
        // the bytes alive when the caller's value is gone.
        QByteArray &kept = m_bytes[std::size_t(position)];
        kept = *static_cast<const QByteArray *>(value.constData());
        sqlite3_bind_blob(m_statement, at, kept.constData(), int(kept.size()), SQLITE_STATIC);
        break;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        sqlite3_bind_int(m_statement, at, value.toInt());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_statement, at, value.toDouble());
        break;
    // Unsigned values take the 64-bit call because 3000000000, for one, does not fit a signed int.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        sqlite3_bind_int64(m_statement, at, value.toLongLong());
        break;
    case QMetaType::QDateTime: {
        // The text of the wall-clock time, as the embedded file keeps it.
        const QDateTime dt = value.toDateTime();
        bindText(QDateTime(dt.date(), dt.time(), Qt::UTC)
                     .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
        break;
    }
    case QMetaType::QTime:
        bindText(value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        break;
    case QMetaType::QString:
        bindText(*static_cast<const QString *>(value.constData()));
        break;
    // Types not named above are stored as text, a QDate or an unsigned 64-bit number among them.
    default:
        bindText(value.toString());
        break;
    }
}

bool TBulkInsert::Exec(bool countRows)
{
    m_rowsAffected = 0;
    if (!m_ok)
        return false;
    if (m_engine) {
        const int result = sqlite3_step(m_statement);
        // SQLITE_ROW counts as success too: a statement that returns rows, such as an insert with
        // RETURNING, stops there first.
        if (result != SQLITE_DONE && result != SQLITE_ROW) {
            // The reset gives the statement's own error (a constraint, a trigger's message).
            sqlite3_reset(m_statement);
            m_error = QString::fromUtf8(sqlite3_errmsg(m_engine));
            sqlite3_clear_bindings(m_statement);
            return false;
        }
        // Without the reset SQLite would refuse the bindings of the next row.
        sqlite3_reset(m_statement);
        m_rowsAffected = countRows ? sqlite3_changes(m_engine) : -1;
        // A placeholder the next run leaves unbound is NULL, not this run's value.
        sqlite3_clear_bindings(m_statement);
        return true;
    }
    if (!m_query->exec()) {
        m_error = m_query->lastError().text();
        return false;
    }
    m_rowsAffected = countRows ? m_query->numRowsAffected() : -1;
    return true;
}
