#include "HvbMain.h"

#include "HvbConvertSQL.h"
#include "HvbDBSvc.h"
#include "db_log.h"
#include "db_statements.h"
#include "direct_statements.h"
#include "private_files.h"
#include "sql_dialect.h"
#include "tu_hlib.h"
#include "wal_checkpointer.h"
#include "wal_write_buffer.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

struct TConnectionDescription
{
    THvbConnection *Connection = nullptr;
    QString DatabaseName;
};

QMutex &ConnectionListLock()
{
    static QMutex lock;
    return lock;
}

std::vector<TConnectionDescription> &ConnectionList()
{
    static std::vector<TConnectionDescription> list;
    return list;
}

QAtomicInt connectionCounter;
bool supervisorEnabled = false;

/**
 * Sets the embedded engine up once, before its first use in the process: it keeps no count of
 * its memory (which would take a lock around every allocation and release it makes). An
 * engine in use already keeps its set-up.
 */
void SetUpEngine()
{
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    Q_UNUSED(done)
}

QString Quote(const QString &text, QChar quote)
{
    return quote + QString(text).replace(quote, QString(quote) + quote) + quote;
}

QString EngineErrorText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (text.isEmpty())
        text = driver;
    else if (!driver.isEmpty() && !text.contains(driver))
        text = driver + QStringLiteral(": ") + text;
    if (!error.nativeErrorCode().isEmpty())
        text += QStringLiteral(" (code = ") + error.nativeErrorCode() + QLatin1Char(')');
    return text;
}

/**
 * Opens the prepared database; on failure `error` takes the engine's text and the connection
 * name is free again.
 */
bool OpenOrDrop(QSqlDatabase &db, const QString &connectionName, QString &error)
{
    if (db.open())
        return true;
    error = EngineErrorText(db.lastError());
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    return false;
}

// Masks the value of every PASSWORD '...' clause of a statement.
QString MaskPasswordLiterals(QString text)
{
    static const QRegularExpression literal(QStringLiteral("(PASSWORD\\s+)'(?:[^']|'')*'"),
                                            QRegularExpression::CaseInsensitiveOption);
    return text.replace(literal, QStringLiteral("\\1'*****'"));
}

bool IsSecretName(const QString &name)
{
    static const QRegularExpression secret(QStringLiteral("pass|pwd|kennwort|secret|key"),
                                           QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

// Puts a finished copy in place of a file in one step: the copy is flushed to disk and renamed
// over the file, so the path holds either the old file or the whole copy, never nothing.
bool ReplaceFile(const QString &copy, const QString &file)
{
    const QByteArray from = QFile::encodeName(copy);
    const QByteArray to = QFile::encodeName(file);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(from.constData(), to.constData()) != 0)
        return false;
    // The rename itself is made durable through the folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

const QString ReadOnlyOption = QStringLiteral("QSQLITE_OPEN_READONLY");

/** The embedded connection was opened read-only (see OpenEmbedded). */
bool OpenedReadOnly(const QSqlDatabase &db)
{
    return db.connectOptions().contains(ReadOnlyOption);
}

/**
 * Takes the engine's lock of an embedded file for the connection alone, at once. The engine
 * would otherwise take it at the connection's first statement and wait there (and at every
 * statement after it) for the lock time-out while another connection holds the file: an
 * exclusive open is refused here instead, without waiting, so that the caller learns at once
 * that another program works on the file. The busy time-out is set again by the session
 * settings that follow.
 */
bool TakeExclusiveLock(const QSqlDatabase &db, QString &error)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    if (!q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
        error = QStringLiteral("The database file is in use by another connection (%1)")
                    .arg(q.lastError().text());
        return false;
    }
    q.exec(QStringLiteral("COMMIT"));
    return true;
}

/**
 * How an embedded file that this user cannot change is opened: empty when it can be written;
 * else a read-only URI. The engine keeps a log and a shared-memory file beside a file in
 * write-ahead mode and cannot read it when it may neither create them nor find them there; a
 * file in a folder that cannot be written is then read as it stands ("immutable", which takes no
 * locks and needs neither file). A log that holds pages not yet copied back needs its
 * shared-memory file: such a file is opened read-only as it is.
 */
QString ReadOnlyUri(const QString &file)
{
    const QByteArray native = QFile::encodeName(file);
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const bool folderWritable = ::access(folder.constData(), W_OK) == 0;
    if (folderWritable && ::access(native.constData(), W_OK) == 0)
        return QString();
    const QFileInfo wal(file + QStringLiteral("-wal"));
    const bool immutable = !folderWritable && !QFileInfo::exists(file + QStringLiteral("-shm")) &&
                           (!wal.exists() || wal.size() == 0);
    return QStringLiteral("file:") +
           QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/")) +
           (immutable ? QStringLiteral("?immutable=1") : QStringLiteral("?mode=ro"));
}

// Builds every index of an embedded database file anew from its rows and checks the result.
bool RebuildIndexes(const QString &file, QString &errorText)
{
    const QString name = QStringLiteral("HvbRepair%1").arg(++connectionCounter);
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(HvbDBTy::QtDriverNames[HvbDBTy::DBKindEmbedded], name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("REINDEX")) &&
                 q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
                 q.value(0).toString() == QStringLiteral("ok");
            if (!ok)
                errorText = q.lastError().isValid() ? EngineErrorText(q.lastError())
                                                    : q.value(0).toString();
            q.finish();
            db.close();
        } else {
            errorText = EngineErrorText(db.lastError());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

/**
 * One step of a transaction. The embedded engine takes it as the statement `statement` (its
 * driver would begin a deferred transaction), the other engines as the driver's `driverStep`;
 * what failed is left in `error`.
 */
bool TransactionStep(QSqlDatabase &db, bool embedded, const char *statement,
                     bool (QSqlDatabase::*driverStep)(), QSqlError &error)
{
    if (embedded) {
        QSqlQuery q(db);
        const bool ok = q.exec(QString::fromLatin1(statement));
        if (!ok)
            error = q.lastError();
        return ok;
    }
    const bool ok = (db.*driverStep)();
    if (!ok)
        error = db.lastError();
    return ok;
}

} // namespace

// ---------------------------------------------------------------------------------------------
namespace HvbMain {

QDateTime DateTimeToQDateTime(THvbDateTime value)
{
    return ::DateTimeToQDateTime(value);
}

QDateTime DateTimeToReading(THvbDateTime value)
{
    int y, m, d, h, n, sec, ms;
    if (!DecodeDateTime(value, y, m, d, h, n, sec, ms))
        return QDateTime();
    return QDateTime(QDate(y, m, d), QTime(h, n, sec, ms), Qt::UTC);
}

THvbDateTime QDateTimeToDateTime(const QDateTime &value)
{
    // A wall-clock reading that the local zone skips (the spring clock change) makes an invalid
    // local QDateTime that still holds its date and time; the stored value is that reading.
    if (!value.isValid() && value.date().isValid() && value.time().isValid())
        return ::QDateTimeToDateTime(QDateTime(value.date(), value.time(), Qt::UTC));
    return ::QDateTimeToDateTime(value);
}

} // namespace HvbMain

namespace {

bool HatDatumUndZeit(const QDateTime &value)
{
    return value.date().isValid() && value.time().isValid();
}

/**
 * Reads "yyyy-MM-dd HH:mm:ss" with "T" or a blank between and an optional ".zzz", the form the
 * embedded database keeps, straight into the date-time double: the same value the parse through
 * a local QDateTime gives, without a time-zone look-up per value. Nothing for any other text.
 */
std::optional<THvbDateTime> ReadingFromText(const QString &text)
{
    const qsizetype n = text.size();
    if (n != 19 && n != 23)
        return std::nullopt;
    const QChar *c = text.constData();
    const auto zahl = [c](int at, int digits, int &value) {
        value = 0;
        for (int i = at; i < at + digits; ++i) {
            if (c[i] < u'0' || c[i] > u'9')
                return false;
            value = value * 10 + (c[i].unicode() - u'0');
        }
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (c[4] != u'-' || c[7] != u'-' || (c[10] != u'T' && c[10] != u' ') || c[13] != u':' ||
        c[16] != u':' || (n == 23 && c[19] != u'.'))
        return std::nullopt;
    if (!zahl(0, 4, y) || !zahl(5, 2, mo) || !zahl(8, 2, d) || !zahl(11, 2, h) ||
        !zahl(14, 2, mi) || !zahl(17, 2, s) || (n == 23 && !zahl(20, 3, ms)))
        return std::nullopt;
    if (!QDate::isValid(y, mo, d) || !QTime::isValid(h, mi, s, ms))
        return std::nullopt;
    return EncodeDateTime(y, mo, d, h, mi, s, ms);
}

/** "yyyy-MM-ddTHH:mm:ss.zzz", as QDateTime writes it, without its format parser per value. */
QString ReadingText(const QDate &date, const QTime &time);

} // namespace

QString HvbMain::EmbeddedReadingText(const QDateTime &value)
{
    return ReadingText(value.date(), value.time());
}

bool HvbMain::EmbeddedReadingText(THvbDateTime value, char (&text)[23])
{
    // The instant DecodeDateTime takes: rounded to the millisecond, the whole days truncated
    // and the time of day taken as it stands (negative values in the class library's form).
    constexpr std::int64_t MsPerDay = 86400000;
    constexpr std::int64_t FirstDay = -693593; // 1 January 0001
    constexpr std::int64_t LastDay = 2958465;  // 31 December 9999
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return false;
    const std::int64_t total = std::llround(value * double(MsPerDay));
    const std::int64_t ms = total / MsPerDay * MsPerDay + (total < 0 ? -total : total) % MsPerDay;
    std::int64_t day = ms / MsPerDay;
    if (ms % MsPerDay != 0 && ms < 0)
        --day;
    if (day < FirstDay || day > LastDay)
        return false;
    const std::int64_t msOfDay = ms - day * MsPerDay;
    // The proleptic Gregorian date of the day, counted in eras of 400 years from 1 March 0000.
    const std::int64_t fromMarch0 = day + 693899; // 30 December 1899 is day 693899 of it
    const std::int64_t era = fromMarch0 / 146097; // the day is never before the year 1
    const std::int64_t ofEra = fromMarch0 - era * 146097;
    const std::int64_t yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
    const std::int64_t ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t fromMarch = (5 * ofYear + 2) / 153;
    const int d = int(ofYear - (153 * fromMarch + 2) / 5 + 1);
    const int m = int(fromMarch < 10 ? fromMarch + 3 : fromMarch - 9);
    const int y = int(yearOfEra + era * 400 + (m <= 2 ? 1 : 0));
    const auto put = [&text](int at, int number, int digits) {
        for (int i = digits - 1; i >= 0; --i, number /= 10)
            text[at + i] = char('0' + number % 10);
    };
    put(0, y, 4);
    text[4] = '-';
    put(5, m, 2);
    text[7] = '-';
    put(8, d, 2);
    text[10] = 'T';
    put(11, int(msOfDay / 3600000), 2);
    text[13] = ':';
    put(14, int(msOfDay / 60000 % 60), 2);
    text[16] = ':';
    put(17, int(msOfDay / 1000 % 60), 2);
    text[19] = '.';
    put(20, int(msOfDay % 1000), 3);
    return true;
}

void THvbParam::MakeValue() const
{
    // The QVariant that setting the scalar itself would have made.
    if (m_held == Held::Reading)
        m_value = HvbMain::DateTimeToReading(m_reading);
    else if (m_held == Held::Integer)
        m_value = m_integer;
    else if (m_held == Held::Float)
        m_value = m_reading;
    m_pending = false;
}

namespace {

QString ReadingText(const QDate &date, const QTime &time)
{
    const int year = date.year();
    if (year < 0 || year > 9999)
        return QDateTime(date, time, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    char16_t text[23];
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d); // one calendar conversion, not one per part
    put(0, y, 4);
    text[4] = u'-';
    put(5, m, 2);
    text[7] = u'-';
    put(8, d, 2);
    text[10] = u'T';
    put(11, time.hour(), 2);
    text[13] = u':';
    put(14, time.minute(), 2);
    text[16] = u':';
    put(17, time.second(), 2);
    text[19] = u'.';
    put(20, time.msec(), 3);
    return QString(reinterpret_cast<const QChar *>(text), 23);
}

/**
 * Whether a kept select's failure may come from a change of its tables since it was prepared,
 * so that preparing it afresh can mend it: on MySQL/MariaDB a value that no longer fits the
 * result buffers sized at preparing (the rows stop on a fetch error), a statement the server
 * asks to prepare again, or a result whose columns no longer match the bound ones. The other
 * kept engines prepare again by themselves.
 */
bool RedoAfterChange(std::uint8_t kind, const QSqlError &error, bool fetchFailed)
{
    if (kind != HvbDBTy::DBKindMySQL)
        return false;
    if (fetchFailed)
        return true;
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("1615")     // the statement needs to be prepared again
           || code == QLatin1String("2057"); // the result's columns differ from the bound ones
}

/**
 * The value a date-time parameter is bound with. Stored date-times are zone-less readings (many
 * of them UTC), so they must not pass through the local zone: a reading inside the hour the
 * spring clock change skips would otherwise be bound as NULL. SQLite gets its text form, the
 * servers a UTC-spec value of the same reading.
 */
QVariant BoundValue(const QVariant &value, std::uint8_t kind)
{
    if (value.typeId() != QMetaType::QDateTime)
        return value;
    const QDateTime dt = value.toDateTime();
    if (!HatDatumUndZeit(dt))
        return value;
    if (kind == HvbDBTy::DBKindEmbedded)
        return ReadingText(dt.date(), dt.time());
    if (dt.timeSpec() == Qt::UTC)
        return value;
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The prepared queries a connection keeps, by statement text.
struct THvbConnection::PreparedQueries
{
    // Enough for every statement of the table classes a program uses at once; a program that
    // builds statements with literal values starts afresh when it is full.
    static constexpr qsizetype Capacity = 256;
    QHash<QString, std::shared_ptr<QSqlQuery>> Queries;
    std::shared_ptr<QSqlQuery> Fresh;         // a query not kept (engines that keep none)
    std::unique_ptr<DirectStatements> Direct; // made on the first statement that takes it
    bool DirectOff = false;
    // The open database under the connection's name, held from its opening to its closing:
    // asking Qt's list of connections for it takes the list's lock every time.
    QSqlDatabase Open;
    // The embedded database's table names as last read, with the schema versions they were
    // read at (-1: none read).
    QStringList TableNames;
    qint64 TableNamesVersion = -1;
};

THvbConnection::THvbConnection(QObject *owner)
    : QObject(owner),
      m_connectionName(
          QStringLiteral("hvb-connection-%1").arg(connectionCounter.fetchAndAddRelaxed(1))),
      m_prepared(std::make_unique<PreparedQueries>())
{
    SetUpEngine();
    m_providerName = GetProviderNames()[HvbDBTy::DBKindEmbedded];
    SetLockTimeout(5);
    SetEnableInteger(true);
    QMutexLocker locker(&ConnectionListLock());
    ConnectionList().push_back({this, QString()});
}

THvbConnection::~THvbConnection()
{
    {
        QMutexLocker locker(&ConnectionListLock());
        auto &list = ConnectionList();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->Connection == this) {
                list.erase(it);
                break;
            }
        }
    }
    Close();
}

std::array<QString, 7> THvbConnection::GetProviderNames()
{
    std::array<QString, 7> names;
    const QStringList drivers = QSqlDatabase::drivers();
    for (std::uint8_t kind = 1; kind <= 6; ++kind) {
        if (kind == HvbDBTy::DBKindEmbedded)
            names[kind] = HvbDBTy::DatabaseKindNames[kind];
        else if (drivers.contains(HvbDBTy::QtDriverNames[kind]))
            names[kind] = HvbDBTy::DatabaseKindNames[kind];
    }
    return names;
}

THvbConnection *THvbConnection::FindConnection(const QString &databaseName)
{
    QMutexLocker locker(&ConnectionListLock());
    for (const auto &entry : ConnectionList())
        if (QString::localeAwareCompare(entry.DatabaseName.toUpper(), databaseName.toUpper()) ==
                0 &&
            !entry.DatabaseName.isEmpty())
            return entry.Connection;
    return nullptr;
}

void THvbConnection::SetProviderName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    const auto names = GetProviderNames();
    for (std::uint8_t kind = 1; kind <= 6; ++kind) {
        if (!names[kind].isEmpty() && names[kind].compare(trimmed, Qt::CaseInsensitive) == 0) {
            m_providerName = trimmed;
            m_databaseTyp = kind;
            return;
        }
    }
}

void THvbConnection::SetDatabaseTyp(std::uint8_t kind)
{
    if (!HvbDBTy::IsValidKind(kind))
        return;
    m_databaseTyp = kind;
    // A kind whose driver is missing keeps its display name, so that connecting can say which
    // driver is missing.
    m_providerName = HvbDBTy::DatabaseKindNames[kind];
}

std::uint8_t THvbConnection::GetProviderTyp()
{
    // Worked out once per provider name: every statement asks.
    if (m_providerTypKnown && m_providerTypOf.constData() == m_providerName.constData() &&
        m_providerTypOf.size() == m_providerName.size())
        return m_providerTyp;
    const QString name = m_providerName.trimmed();
    m_providerTyp = HvbDBTy::ProviderTypNone;
    for (std::uint8_t kind = 1; kind <= 6; ++kind) {
        if (HvbDBTy::DatabaseKindNames[kind].compare(name, Qt::CaseInsensitive) == 0) {
            m_providerTyp = kind == HvbDBTy::DBKindEmbedded ? HvbDBTy::ProviderTypEmbedded
                                                            : HvbDBTy::ProviderTypServer;
            break;
        }
    }
    m_providerTypOf = m_providerName;
    m_providerTypKnown = true;
    return m_providerTyp;
}

void THvbConnection::SetDatabase(const QString &database)
{
    m_database = database;
}

void THvbConnection::SetDatabaseName(const QString &name)
{
    m_databaseName = name;
    QMutexLocker locker(&ConnectionListLock());
    for (auto &entry : ConnectionList())
        if (entry.Connection == this)
            entry.DatabaseName = name;
}

void THvbConnection::SetLockTimeout(int seconds)
{
    m_lockTimeout = seconds;
    const QString key = QStringLiteral("SQL Server.LockTimeout");
    for (qsizetype i = m_specificOptions.size() - 1; i >= 0; --i)
        if (m_specificOptions.at(i).startsWith(key + QLatin1Char('=')))
            m_specificOptions.removeAt(i);
    m_specificOptions.append(key + QLatin1Char('=') + QString::number(qint64(seconds) * 1000));
    if (m_open) {
        // Apply at once to the open session.
        ApplySessionSettings();
    }
}

void THvbConnection::SetEnableInteger(bool enable)
{
    m_enableInteger = enable;
    const QString entry = QStringLiteral("Oracle.PrecisionInteger=38");
    if (enable && !m_specificOptions.contains(entry))
        m_specificOptions.append(entry);
    else if (!enable)
        m_specificOptions.removeAll(entry);
}

bool THvbConnection::Connected() const
{
    return m_open && m_prepared->Open.isOpen();
}

bool THvbConnection::SetConnected(bool connected)
{
    if (connected == Connected())
        return true;
    if (connected)
        return Open();
    Close();
    return true;
}

QSqlDatabase THvbConnection::SqlDatabase() const
{
    if (m_prepared->Open.isValid())
        return m_prepared->Open;
    // An unknown name gives an invalid handle: one look-up in Qt's list, not two.
    return QSqlDatabase::database(m_connectionName, false);
}

QString THvbConnection::MissingDriverText() const
{
    return QStringLiteral("The Qt SQL driver %1 for %2 is not installed")
        .arg(HvbDBTy::QtDriverNames[m_databaseTyp], HvbDBTy::DatabaseKindNames[m_databaseTyp]);
}

void THvbConnection::SplitServer(QString &host, int &port) const
{
    host = m_server.trimmed();
    port = m_port;
    for (const QChar sep : {QLatin1Char('/'), QLatin1Char(':')}) {
        const qsizetype at = host.lastIndexOf(sep);
        if (at > 0) {
            bool ok = false;
            const int p = host.mid(at + 1).toInt(&ok);
            if (ok) {
                port = p;
                host = host.left(at);
                break;
            }
        }
    }
}

bool THvbConnection::Open()
{
    m_lastError.clear();
    if (GetProviderTyp() == HvbDBTy::ProviderTypNone) {
        m_lastError = QStringLiteral("Unknown database provider \"%1\"").arg(m_providerName);
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(HvbDBTy::QtDriverNames[m_databaseTyp])) {
        m_lastError = MissingDriverText();
        return false;
    }
    return dialect().has(SqlDialect::Capability::Embedded) ? OpenEmbedded(false) : OpenServer(true);
}

bool THvbConnection::OpenEmbedded(bool create)
{
    if (m_database.isEmpty()) {
        m_lastError = QStringLiteral("No database file given");
        return false;
    }
    if (!create && !QFileInfo::exists(m_database)) {
        // SQLite would create a missing file on opening: a missing database is an error here.
        m_lastError = QStringLiteral("Database file \"%1\" does not exist").arg(m_database);
        return false;
    }
    Close();
    // A new file holds personal data: it is made for the owner alone before the engine writes
    // it, and the engine gives its log and shared-memory files the file's rights.
    if (create && !QFileInfo::exists(m_database) && !CreatePrivateFile(m_database)) {
        m_lastError = QStringLiteral("Database file \"%1\" cannot be created").arg(m_database);
        return false;
    }
    // A commit's pages go to the file's log in few writes instead of two per page.
    WalWriteBuffer::Install();
    const SqlDialect &embedded = SqlDialect::embedded();
    QSqlDatabase db =
        QSqlDatabase::addDatabase(HvbDBTy::QtDriverNames[embedded.kind()], m_connectionName);
    embedded.setSessionTarget(db, QString(), 0, m_database, m_specificOptions, true);
    QString options = embedded.connectOptions(m_lockTimeout);
    if (const QString uri = create ? QString() : ReadOnlyUri(m_database); !uri.isEmpty()) {
        // Read, never written: StartTransaction refuses with a plain reason.
        db.setDatabaseName(uri);
        options += QLatin1Char(';') + ReadOnlyOption + QStringLiteral(";QSQLITE_OPEN_URI");
    }
    db.setConnectOptions(options);
    if (!OpenOrDrop(db, m_connectionName, m_lastError))
        return false;
    m_prepared->Open = db;
    m_open = true;
    if (m_exclusive && !OpenedReadOnly(db) && !TakeExclusiveLock(db, m_lastError)) {
        const QString reason = m_lastError;
        Close();
        m_lastError = reason;
        return false;
    }
    ApplySessionSettings();
    return true;
}

bool THvbConnection::OpenServer(bool withDatabase)
{
    Close();
    QString host;
    int port = 0;
    SplitServer(host, port);
    QSqlDatabase db =
        QSqlDatabase::addDatabase(HvbDBTy::QtDriverNames[m_databaseTyp], m_connectionName);
    dialect().setSessionTarget(db, host, port, m_database, m_specificOptions, withDatabase);
    const QString options = dialect().connectOptions(m_lockTimeout);
    db.setUserName(m_username);
    db.setPassword(m_password);
    if (!options.isEmpty())
        db.setConnectOptions(options);
    if (!OpenOrDrop(db, m_connectionName, m_lastError))
        return false;
    m_prepared->Open = db;
    m_open = true;
    ApplySessionSettings();
    return true;
}

void THvbConnection::ApplySessionSettings()
{
    QSqlDatabase db = SqlDatabase();
    if (!db.isOpen())
        return;
    const bool embedded = m_databaseTyp == HvbDBTy::DBKindEmbedded;
    if (embedded)
        m_checkpointer.reset(); // the statements below set the connection's own copying
    // The embedded engine's own upper() folds ASCII only; searches compare in full upper case.
    // A function is only replaced while no statement of the session runs: before the first.
    if (embedded && !SqlDialect::registerSearchUpper(db))
        DbLog::Write(QStringLiteral("upper() of the embedded session could not be replaced"), 3,
                     "THvbConnection");
    QSqlQuery q(db);
    if (embedded && OpenedReadOnly(db)) {
        // Nothing to set up for writing, and a file read as it stands has no log to copy.
        q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(qMax(0, m_lockTimeout) * 1000));
        return;
    }
    for (const QString &statement : dialect().sessionStatements(m_lockTimeout, m_exclusive))
        q.exec(statement);
    // The log of an embedded file is copied back beside the connection, not by each commit
    // that lets it grow past the limit (which then waits for the disk). A file held
    // exclusively admits no second connection; a file without a log has nothing to copy.
    if (!embedded || m_exclusive || !q.exec(QStringLiteral("PRAGMA journal_mode")) || !q.next() ||
        q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return;
    q.finish();
    if (sqlite3 *writer = SqlDialect::embeddedEngine(db))
        m_checkpointer = std::make_unique<WalCheckpointer>(writer, m_database);
}

void THvbConnection::Close()
{
    ForgetPreparedQueries(); // before the engine's handle goes
    m_checkpointer.reset();
    m_open = false;
    m_inTransaction = false;
    m_prepared->Open = QSqlDatabase(); // before the name is removed
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QSqlQuery *THvbConnection::PreparedQuery(const QString &statement, QSqlError &error, bool *reused)
{
    // Which statements are kept:
    // - Firebird keeps a prepared statement's tables in use, so that another workstation could
    //   not change their definition while a query of this one is kept: nothing is kept there,
    //   nor on the engines not tested here.
    // - A kept query knows the columns of its result from the time it was prepared; a "*" takes
    //   a column that a schema change (of another workstation too) adds, so such a query is
    //   never kept. The engines prepare a kept statement again by themselves when a table it
    //   uses has changed. On MySQL/MariaDB the client's result buffers stay those sized at
    //   preparing: a value that a wider column now holds does not fit them, and the query that
    //   ran it prepares the statement afresh and runs it again (THvbQuery::RunStatement).
    const bool rows = statement.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    const bool keep =
        (m_databaseTyp == HvbDBTy::DBKindEmbedded || m_databaseTyp == HvbDBTy::DBKindMySQL) &&
        !(rows && statement.contains(QLatin1Char('*')));
    if (reused)
        *reused = false;
    if (keep) {
        const auto it = m_prepared->Queries.constFind(statement);
        if (it != m_prepared->Queries.constEnd()) {
            if (reused)
                *reused = true;
            return it.value().get();
        }
    }
    auto q = std::make_shared<QSqlQuery>(SqlDatabase());
    q->setForwardOnly(true);
    if (!q->prepare(statement)) {
        error = q->lastError();
        return nullptr;
    }
    if (!keep) {
        m_prepared->Fresh = std::move(q);
        return m_prepared->Fresh.get();
    }
    if (m_prepared->Queries.size() >= PreparedQueries::Capacity)
        m_prepared->Queries.clear();
    m_prepared->Queries.insert(statement, q);
    return q.get();
}

void THvbConnection::ForgetPreparedQueries()
{
    m_prepared->Queries.clear();
    m_prepared->Fresh.reset();
    m_prepared->Direct.reset();
    m_prepared->TableNames.clear();
    m_prepared->TableNamesVersion = -1;
}

DirectStatements *THvbConnection::Direct()
{
    if (m_prepared->Direct)
        return m_prepared->Direct.get();
    if (m_prepared->DirectOff || m_databaseTyp != HvbDBTy::DBKindEmbedded || !m_open)
        return nullptr;
    sqlite3 *engine = SqlDialect::embeddedEngine(SqlDatabase());
    if (!engine)
        return nullptr;
    m_prepared->Direct = std::make_unique<DirectStatements>(engine);
    return m_prepared->Direct.get();
}

void THvbConnection::SetDirectStatements(bool on)
{
    m_prepared->DirectOff = !on;
    if (!on)
        m_prepared->Direct.reset();
}

void THvbConnection::ForgetPreparedQuery(const QString &statement)
{
    m_prepared->Queries.remove(statement);
}

bool THvbConnection::StartTransaction()
{
    if (!Connected())
        return false;
    QSqlDatabase db = SqlDatabase();
    if (m_databaseTyp == HvbDBTy::DBKindEmbedded && OpenedReadOnly(db)) {
        m_lastError = QStringLiteral("The database \"%1\" is read-only (the file or its folder "
                                     "cannot be written): nothing can be changed")
                          .arg(m_database);
        return false;
    }
    // The embedded engine takes the write lock at the start, so that two writers wait for each
    // other instead of deadlocking on the upgrade from a read lock.
    QSqlError error;
    const bool ok = TransactionStep(db, m_databaseTyp == HvbDBTy::DBKindEmbedded, "BEGIN IMMEDIATE",
                                    &QSqlDatabase::transaction, error);
    if (!ok)
        m_lastError = EngineErrorText(error);
    m_inTransaction = ok;
    if (ok)
        ++m_transactionNumber;
    return ok;
}

bool THvbConnection::Commit(bool forceFlush)
{
    Q_UNUSED(forceFlush)
    if (!Connected() || !m_inTransaction)
        return false;
    QSqlDatabase db = SqlDatabase();
    QSqlError error;
    const bool ok = TransactionStep(db, m_databaseTyp == HvbDBTy::DBKindEmbedded, "COMMIT",
                                    &QSqlDatabase::commit, error);
    if (ok)
        m_inTransaction = false;
    else
        m_lastError = EngineErrorText(error);
    return ok;
}

bool THvbConnection::Rollback()
{
    if (!Connected() || !m_inTransaction)
        return false;
    QSqlDatabase db = SqlDatabase();
    QSqlError error; // a failed rollback leaves the last error as it was
    const bool ok = TransactionStep(db, m_databaseTyp == HvbDBTy::DBKindEmbedded, "ROLLBACK",
                                    &QSqlDatabase::rollback, error);
    m_inTransaction = false;
    return ok;
}

bool THvbConnection::InTransaction() const
{
    return Connected() && m_inTransaction;
}

qint64 THvbConnection::ChangedRows() const
{
    if (m_databaseTyp != HvbDBTy::DBKindEmbedded || !m_open)
        return -1;
    sqlite3 *engine = SqlDialect::embeddedEngine(SqlDatabase());
    return engine ? qint64(sqlite3_total_changes64(engine)) : -1;
}

namespace {

/**
 * The versions of an embedded session's main and temporary schemas as one number: every change
 * of a table moves one on, a change of this session's own before its commit as well. -1 when
 * they cannot be read.
 */
qint64 EmbeddedSchemaVersion(sqlite3 *engine)
{
    qint64 version = 0;
    for (const char *sql : {"PRAGMA main.schema_version", "PRAGMA temp.schema_version"}) {
        sqlite3_stmt *statement = nullptr;
        const bool read = sqlite3_prepare_v2(engine, sql, -1, &statement, nullptr) == SQLITE_OK &&
                          sqlite3_step(statement) == SQLITE_ROW;
        const qint64 part = read ? qint64(quint32(sqlite3_column_int(statement, 0))) : 0;
        sqlite3_finalize(statement);
        if (!read)
            return -1;
        version = (version << 32) | part;
    }
    return version;
}

} // namespace

QStringList THvbConnection::GetTableNames(bool allTables)
{
    if (!Connected())
        return {};
    QSqlDatabase db = SqlDatabase();
    // Every table object asks for the names when it is made: the embedded engine's list is read
    // again only when one of its schemas has changed since.
    sqlite3 *engine = m_databaseTyp == HvbDBTy::DBKindEmbedded && !allTables
                          ? SqlDialect::embeddedEngine(db)
                          : nullptr;
    const qint64 version = engine ? EmbeddedSchemaVersion(engine) : -1;
    if (version >= 0 && version == m_prepared->TableNamesVersion)
        return m_prepared->TableNames;
    QStringList names = db.tables(QSql::Tables);
    if (allTables)
        names += db.tables(QSql::SystemTables);
    for (QString &name : names)
        name = name.trimmed();
    if (version >= 0) {
        m_prepared->TableNames = names;
        m_prepared->TableNamesVersion = version;
    }
    return names;
}

bool THvbConnection::ColumnExists(const QString &table, const QString &column)
{
    if (!Connected())
        return false;
    QString actual = table;
    for (const QString &name : GetTableNames())
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            actual = name;
    const QSqlRecord record = SqlDatabase().record(actual);
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).trimmed().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool THvbConnection::IndexExists(const QString &index)
{
    if (!Connected())
        return false;
    const QString sql = dialect().indexExistsSql();
    QSqlQuery q(SqlDatabase());
    q.prepare(sql);
    q.bindValue(QStringLiteral(":N"), index);
    return q.exec() && q.next();
}

std::optional<QSet<QString>> THvbConnection::IndexNames()
{
    const QString sql = dialect().indexNamesSql();
    if (!Connected() || sql.isEmpty())
        return std::nullopt;
    QSqlQuery q(SqlDatabase());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return std::nullopt;
    QSet<QString> names;
    while (q.next())
        names.insert(q.value(0).toString().trimmed().toUpper());
    return names;
}

bool THvbConnection::IndexMatches(const QString &index, const QString &table,
                                  const QStringList &columns)
{
    if (!Connected())
        return false;
    const QString sql = dialect().indexColumnsSql();
    if (sql.isEmpty())
        // No catalogue query is kept for these kinds: the name stands for the index.
        return IndexExists(index);
    QSqlQuery q(SqlDatabase());
    q.prepare(sql);
    q.bindValue(QStringLiteral(":N"), index);
    if (!q.exec())
        return false;
    QStringList found;
    while (q.next())
        if (q.value(0).toString().trimmed().compare(table, Qt::CaseInsensitive) == 0)
            found << q.value(1).toString().trimmed().toUpper();
    QStringList wanted;
    for (const QString &column : columns)
        wanted << column.trimmed().toUpper();
    return !found.isEmpty() && found == wanted;
}

bool THvbConnection::IndexOfStatementPresent(const QString &statement)
{
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|DESC)\\w*\\s+)?INDEX\\s+(\\w+)"
                       "\\s+ON\\s+(\\w+)\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = create.match(statement);
    if (!m.hasMatch())
        return false;
    QStringList columns;
    for (const QString &part : m.captured(3).split(QLatin1Char(','))) {
        const QString column = part.trimmed().section(QLatin1Char(' '), 0, 0);
        if (column.isEmpty())
            return false;
        columns << column;
    }
    return IndexMatches(m.captured(1), m.captured(2), columns);
}

QString THvbConnection::DatabaseCollation()
{
    if (!Connected() || m_databaseTyp != HvbDBTy::DBKindMySQL)
        return QString();
    QSqlQuery q(SqlDatabase());
    if (!q.exec(QStringLiteral("SELECT DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA "
                               "WHERE SCHEMA_NAME = DATABASE()")) ||
        !q.next())
        return QString();
    return q.value(0).toString();
}

bool THvbConnection::WidenDateTimeColumns()
{
    if (!Connected() || m_databaseTyp != HvbDBTy::DBKindMySQL)
        return true;
    QSqlQuery q(SqlDatabase());
    if (!q.exec(QStringLiteral(
            "SELECT TABLE_NAME, COLUMN_NAME, IS_NULLABLE, COLUMN_DEFAULT FROM "
            "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND DATA_TYPE = "
            "'datetime' AND DATETIME_PRECISION < 3 ORDER BY TABLE_NAME, ORDINAL_POSITION"))) {
        m_lastError = EngineErrorText(q.lastError());
        return false;
    }
    // One statement per table: each ALTER rebuilds the table once.
    QMap<QString, QStringList> changes;
    while (q.next()) {
        QString column = QStringLiteral("MODIFY ") +
                         Quote(q.value(1).toString(), QLatin1Char('`')) +
                         QStringLiteral(" DATETIME(3)");
        if (q.value(2).toString() == QStringLiteral("NO"))
            column += QStringLiteral(" NOT NULL");
        const QVariant def = q.value(3);
        if (!def.isNull() && def.toString() != QStringLiteral("NULL"))
            column += QStringLiteral(" DEFAULT ") + def.toString();
        changes[q.value(0).toString()] << column;
    }
    q.finish();
    bool ok = true;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        QSqlQuery alter(SqlDatabase());
        if (!alter.exec(QStringLiteral("ALTER TABLE ") + Quote(it.key(), QLatin1Char('`')) +
                        QLatin1Char(' ') + it.value().join(QStringLiteral(", ")))) {
            m_lastError = EngineErrorText(alter.lastError());
            ok = false;
        }
    }
    return ok;
}

bool THvbConnection::ServerReachable()
{
    if (GetProviderTyp() != HvbDBTy::ProviderTypServer)
        return false;
    if (Connected())
        return true;
    if (!QSqlDatabase::isDriverAvailable(HvbDBTy::QtDriverNames[m_databaseTyp]))
        return false;
    if (dialect().has(SqlDialect::Capability::FileDatabase) &&
        !dialect().has(SqlDialect::Capability::ServerWithoutDatabase)) {
        // A database file on a server: the server has no session without one; the service
        // port answers.
        QString host;
        int port = 0;
        SplitServer(host, port);
        return !host.isEmpty();
    }
    const bool ok = OpenServer(false);
    Close();
    return ok;
}

bool THvbConnection::ExecDirect(const QString &statement)
{
    ForgetPreparedQueries();
    QSqlQuery q(SqlDatabase());
    if (!q.exec(statement)) {
        m_lastError = EngineErrorText(q.lastError());
        DbLog::Write(QStringLiteral("Error in procedure THvbConnection.CreateUniDatabase: ") +
                         m_lastError + QStringLiteral("  (SQL = ") +
                         MaskPasswordLiterals(statement) + QLatin1Char(')'),
                     3, "THvbConnection");
        return false;
    }
    return true;
}

bool THvbConnection::CreateDatabase()
{
    m_lastError.clear();
    switch (GetProviderTyp()) {
    case HvbDBTy::ProviderTypEmbedded: {
        if (Connected())
            return QFileInfo::exists(m_database);
        const QFileInfo info(m_database);
        if (!info.absoluteDir().exists())
            ForcePrivateDir(info.absolutePath());
        const bool ok = OpenEmbedded(true);
        Close();
        return ok && QFileInfo::exists(m_database);
    }
    case HvbDBTy::ProviderTypServer:
        return CreateUniDatabase();
    default:
        return true;
    }
}

bool THvbConnection::CreateUniDatabase()
{
    if (!QSqlDatabase::isDriverAvailable(HvbDBTy::QtDriverNames[m_databaseTyp])) {
        m_lastError = MissingDriverText();
        return false;
    }
    if (Open()) {
        Close();
        return true;
    }
    const QString name = m_database;
    bool result = false;
    switch (dialect().creation()) {
    case SqlDialect::Creation::Tool:
        result = CreateWithTool();
        break;
    case SqlDialect::Creation::Statement:
        result = CreateWithStatement(name);
        break;
    default:
        // Oracle and DB2 databases are set up by their administrators.
        m_lastError = QStringLiteral("%1 databases cannot be created by the program")
                          .arg(HvbDBTy::DatabaseKindNames[m_databaseTyp]);
        break;
    }
    m_database = name;
    Close();
    return result;
}

bool THvbConnection::CreateWithStatement(const QString &name)
{
    // Where the kind puts the new database's files beside its others, their folder is asked
    // for in a session on the server's catalogue.
    QString folder;
    const QString folderSql = dialect().dataFileSql();
    if (!folderSql.isEmpty()) {
        m_database = dialect().catalogDatabase();
        if (OpenServer(true)) {
            QSqlQuery q(SqlDatabase());
            if (q.exec(folderSql) && q.next()) {
                const QString physical = q.value(0).toString();
                const qsizetype cut = qMax(physical.lastIndexOf(QLatin1Char('\\')),
                                           physical.lastIndexOf(QLatin1Char('/')));
                folder = physical.left(cut + 1);
            } else if (q.lastError().isValid()) {
                DbLog::Write(
                    QStringLiteral("Error in procedure THvbConnection.CreateUniDatabase: ") +
                        EngineErrorText(q.lastError()) + QStringLiteral("  (SQL = ") + folderSql +
                        QLatin1Char(')'),
                    3, "THvbConnection");
            }
            Close();
        }
    }
    m_database = QString();
    if (OpenServer(false))
        return ExecDirect(dialect().createDatabaseSql(name, folder));
    DbLog::Write(QStringLiteral("Error in procedure THvbConnection.CreateUniDatabase: ") +
                     m_lastError,
                 3, "THvbConnection");
    return false;
}

bool THvbConnection::CreateWithTool()
{
    // The engine's own tool creates the database; the script goes through standard input, so
    // the password never stands on a command line.
    const QStringList tools = dialect().creationTools();
    QString tool;
    for (const QString &name : tools) {
        tool = QStandardPaths::findExecutable(name);
        if (!tool.isEmpty())
            break;
    }
    if (tool.isEmpty()) {
        m_lastError = QStringLiteral("%1's %2 tool was not found")
                          .arg(dialect().name(), tools.isEmpty() ? QString() : tools.constLast());
        DbLog::Write(QStringLiteral("Error in procedure THvbConnection.CreateUniDatabase: ") +
                         m_lastError,
                     3, "THvbConnection");
        return false;
    }
    QString host;
    int port = 0;
    SplitServer(host, port);
    const QString script =
        dialect().createDatabaseScript(host, port, m_database, m_username, m_password);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, dialect().creationToolArguments());
    if (!process.waitForStarted(10000)) {
        m_lastError = process.errorString();
        return false;
    }
    process.write(script.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        m_lastError = QStringLiteral("%1 did not finish").arg(QFileInfo(tool).fileName());
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok) {
        m_lastError = output.isEmpty() ? m_lastError : output;
        DbLog::Write(QStringLiteral("Error in procedure THvbConnection.CreateUniDatabase: ") +
                         m_lastError + QStringLiteral("  (SQL = ") +
                         MaskPasswordLiterals(script.section(QLatin1Char('\n'), 0, 0)) +
                         QLatin1Char(')'),
                     3, "THvbConnection");
    }
    return ok;
}

bool THvbConnection::CompactDatabase(const QString &newFileName)
{
    if (Connected() || GetProviderTyp() != HvbDBTy::ProviderTypEmbedded)
        return false;
    if (BeforeCompact)
        BeforeCompact();
    if (OnCompactProgress)
        OnCompactProgress(0);
    const QString target =
        newFileName.isEmpty() ? m_database + QStringLiteral(".tmp") : newFileName;
    QFile::remove(target);
    // The copy takes the database's place: made for the owner alone (an empty file is a valid
    // target of the copy).
    bool ok = CreatePrivateFile(target) && OpenEmbedded(false);
    if (ok) {
        QSqlQuery q(SqlDatabase());
        ok = q.exec(QStringLiteral("VACUUM INTO ") + Quote(target, QLatin1Char('\'')));
        if (!ok)
            m_lastError = EngineErrorText(q.lastError());
    }
    Close();
    if (!ok)
        QFile::remove(target); // no empty or partial copy stays behind
    if (ok && newFileName.isEmpty())
        ok = ReplaceFile(target, m_database);
    if (OnCompactProgress)
        OnCompactProgress(100);
    if (AfterCompact)
        AfterCompact();
    return ok;
}

bool THvbConnection::RepairDatabase(const QString &newFileName, QString &errorText)
{
    errorText.clear();
    if (Connected()) {
        errorText = QStringLiteral("Cannot perform this operation on an open database");
        return false;
    }
    if (GetProviderTyp() != HvbDBTy::ProviderTypEmbedded) {
        errorText = GetProviderNames()[m_databaseTyp] +
                    QStringLiteral(" does not support 'repair database' !");
        return false;
    }
    if (BeforeRepair)
        BeforeRepair();
    if (OnRepairProgress)
        OnRepairProgress(0);
    bool ok = OpenEmbedded(false);
    QString problems;
    if (ok) {
        QSqlQuery q(SqlDatabase());
        ok = q.exec(QStringLiteral("PRAGMA integrity_check"));
        QStringList lines;
        while (ok && q.next())
            lines << q.value(0).toString();
        if (!ok)
            errorText = EngineErrorText(q.lastError());
        else if (lines != QStringList{QStringLiteral("ok")})
            problems = lines.join(QLatin1Char('\n'));
        q.finish();
        // A copy rebuilds every table and index from the readable rows.
        if (ok && (!problems.isEmpty() || !newFileName.isEmpty())) {
            const QString target =
                newFileName.isEmpty() ? m_database + QStringLiteral(".tmp") : newFileName;
            QFile::remove(target);
            ok = CreatePrivateFile(target) &&
                 q.exec(QStringLiteral("VACUUM INTO ") + Quote(target, QLatin1Char('\'')));
            if (!ok)
                errorText = problems + QLatin1Char('\n') + EngineErrorText(q.lastError());
            q.finish();
            Close();
            // The copy takes index entries over as they are: they are built anew from the rows.
            if (ok && !problems.isEmpty())
                ok = RebuildIndexes(target, errorText);
            if (!ok && newFileName.isEmpty())
                QFile::remove(target); // the database itself stays as it was
            if (ok && newFileName.isEmpty()) {
                ok = ReplaceFile(target, m_database);
                if (!ok)
                    errorText =
                        problems + QLatin1Char('\n') + QString::fromLocal8Bit(std::strerror(errno));
            }
        }
    } else {
        errorText = m_lastError;
    }
    Close();
    if (OnRepairProgress)
        OnRepairProgress(100);
    if (AfterRepair)
        AfterRepair();
    return ok;
}

bool THvbConnection::RenameDatabase(const QString &newName)
{
    switch (GetProviderTyp()) {
    case HvbDBTy::ProviderTypEmbedded:
        if (Connected() || !QFile::rename(m_database, newName))
            return false;
        m_database = newName;
        return true;
    case HvbDBTy::ProviderTypServer:
        return false;
    default:
        return true;
    }
}

bool THvbConnection::CopyTableToDatabase(const QString &table, const QString &targetFile)
{
    m_lastError.clear();
    if (!Connected() || GetProviderTyp() != HvbDBTy::ProviderTypEmbedded) {
        m_lastError = QStringLiteral("Tables are copied between embedded databases only");
        return false;
    }
    QSqlDatabase db = SqlDatabase();
    // The table's own statement first, its indexes after the rows (faster, same result).
    QSqlQuery schema(db);
    schema.prepare(QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = :t AND "
                                  "sql IS NOT NULL AND type IN ('table', 'index') ORDER BY "
                                  "CASE type WHEN 'table' THEN 0 ELSE 1 END"));
    schema.bindValue(QStringLiteral(":t"), table);
    if (!schema.exec()) {
        m_lastError = EngineErrorText(schema.lastError());
        return false;
    }
    QStringList statements;
    bool hasTable = false;
    // "CREATE [UNIQUE] TABLE|INDEX [IF NOT EXISTS] name": the object goes into the attached file.
    static const QRegularExpression head(
        QStringLiteral(
            "^\\s*(CREATE\\s+(?:UNIQUE\\s+)?(?:TABLE|INDEX)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?)"),
        QRegularExpression::CaseInsensitiveOption);
    while (schema.next()) {
        QString sql = schema.value(1).toString();
        const QRegularExpressionMatch m = head.match(sql);
        if (!m.hasMatch())
            continue;
        sql.insert(m.capturedEnd(1), QStringLiteral("dbCreate."));
        hasTable = hasTable || schema.value(0).toString() == QLatin1String("table");
        statements << sql;
    }
    schema.finish();
    if (!hasTable) {
        m_lastError = QStringLiteral("No table %1").arg(table);
        return false;
    }
    ForgetPreparedQueries();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("ATTACH DATABASE ") + Quote(targetFile, QLatin1Char('\'')) +
                QStringLiteral(" AS dbCreate"))) {
        m_lastError = EngineErrorText(q.lastError());
        return false;
    }
    const QString name = Quote(table, QLatin1Char('"'));
    bool ok = db.transaction();
    ok = ok && q.exec(statements.first());
    ok = ok && q.exec(QStringLiteral("INSERT INTO dbCreate.%1 SELECT * FROM main.%1").arg(name));
    for (int i = 1; ok && i < statements.size(); ++i)
        ok = q.exec(statements.at(i));
    if (!ok)
        m_lastError = EngineErrorText(q.lastError());
    ok = ok ? db.commit() : (db.rollback(), false);
    q.finish();
    if (!q.exec(QStringLiteral("DETACH DATABASE dbCreate")) && ok) {
        m_lastError = EngineErrorText(q.lastError());
        ok = false;
    }
    return ok;
}

bool THvbConnection::DatabaseExists()
{
    switch (GetProviderTyp()) {
    case HvbDBTy::ProviderTypEmbedded:
        return QFileInfo::exists(m_database);
    case HvbDBTy::ProviderTypServer:
        if (QFileInfo::exists(m_database))
            return true;
        if (Connected())
            return true;
        if (Open()) {
            Close();
            return true;
        }
        return false;
    default:
        return false;
    }
}

THvbDateTime THvbConnection::GetServerDateTime()
{
    if (dialect().has(SqlDialect::Capability::Embedded))
        return HvbMain::QDateTimeToDateTime(QDateTime::currentDateTime());
    const QString sql = dialect().serverDateTimeSql();
    if (sql.isEmpty() || !Connected())
        return -1;
    THvbQuery query;
    query.SetConnection(this);
    query.SetSQL(sql);
    if (!query.Open() || query.Eof())
        return -1;
    return query.FieldByName(QStringLiteral("SERVERDATETIME")).AsDateTime();
}

// ---------------------------------------------------------------------------------------------
QString THvbField::AsString() const
{
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime().toString(Qt::ISODate);
    return m_value.toString();
}

int THvbField::AsInteger() const
{
    bool ok = false;
    const double d = m_value.toDouble(&ok);
    if (ok)
        return int(d);
    return m_value.toString().trimmed().toInt();
}

double THvbField::AsFloat() const
{
    return m_value.toDouble();
}

THvbDateTime THvbField::AsDateTime() const
{
    if (m_value.isNull())
        return 0.0;
    switch (m_value.typeId()) {
    case QMetaType::QDateTime:
        return HvbMain::QDateTimeToDateTime(m_value.toDateTime());
    case QMetaType::QDate:
        return HvbMain::QDateTimeToDateTime(QDateTime(m_value.toDate(), QTime(0, 0)));
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return m_value.toDouble();
    default: {
        const QString text = m_value.toString().trimmed();
        if (const std::optional<THvbDateTime> fast = ReadingFromText(text))
            return *fast;
        QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!HatDatumUndZeit(dt))
            dt = QDateTime::fromString(text, Qt::ISODate);
        if (!HatDatumUndZeit(dt))
            dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!HatDatumUndZeit(dt)) {
            const QDate d = QDate::fromString(text, Qt::ISODate);
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
        return HvbMain::QDateTimeToDateTime(dt);
    }
    }
}

// ---------------------------------------------------------------------------------------------
THvbScript::THvbScript(QObject *owner) : QObject(owner) {}

QStringList THvbScript::SplitStatements(const QString &text)
{
    QStringList statements;
    QString current;
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            current.append(c);
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(';') && depth <= 0) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current.append(c);
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

int THvbScript::ErrorCodeOfMessage(const QString &message)
{
    qsizetype i = message.indexOf(QLatin1Char('='));
    i = i < 0 ? 0 : i + 1;
    auto isNumberChar = [](QChar c) {
        return c == QLatin1Char('+') || c == QLatin1Char('-') || c.isDigit();
    };
    while (i < message.size() && !isNumberChar(message.at(i)))
        ++i;
    qsizetype end = i;
    while (end < message.size() && isNumberChar(message.at(end)))
        ++end;
    bool ok = false;
    const int code = message.mid(i, end - i).toInt(&ok);
    return ok ? code : 0;
}

bool THvbScript::Execute()
{
    m_lastError.clear();
    if (!m_connection || !m_connection->Connected()) {
        m_lastError = QStringLiteral("No open connection");
        return false;
    }
    // Scripts change the schema as a rule: kept queries are prepared again afterwards.
    m_connection->ForgetPreparedQueries();
    bool allOk = true;
    for (const QString &raw : SplitStatements(m_sql)) {
        m_followUps.clear();
        const QString statement = ConvertSQL(raw, m_followUps, m_connection->DatabaseTyp());
        if (statement.isEmpty())
            continue;
        QSqlQuery q(m_connection->SqlDatabase());
        if (!q.exec(statement)) {
            const QString message = EngineErrorText(q.lastError());
            bool numeric = false;
            int code = q.lastError().nativeErrorCode().toInt(&numeric);
            if (!numeric)
                code = ErrorCodeOfMessage(message);
            const bool ignored = std::find(m_ignoredErrors.begin(), m_ignoredErrors.end(), code) !=
                                 m_ignoredErrors.end();
            // An index counts as made only when the one that is there has the same table and
            // columns: a name taken by another index is an error.
            if (ContinueOnError || ignored || m_connection->IndexOfStatementPresent(statement)) {
                continue;
            }
            m_lastError = message;
            m_connection->SetLastError(message);
            allOk = false;
            break;
        }
        q.finish();
        if (!m_followUps.isEmpty() &&
            !ExecuteFollowUps(m_followUps, m_connection, m_ignoredErrors)) {
            m_lastError = m_connection->LastErrorText();
            allOk = false;
            break;
        }
    }
    return allOk;
}

QString JoinStatements(QStringList &list)
{
    QString text;
    while (!list.isEmpty())
        text += list.takeFirst() + QLatin1Char(';');
    return text;
}

bool ExecuteFollowUps(QStringList &list, THvbConnection *connection,
                      const std::vector<int> &ignoredCodes)
{
    if (list.isEmpty())
        return true;
    THvbScript script;
    script.SetConnection(connection);
    script.SetSQL(JoinStatements(list));
    script.SetIgnoredErrors(ignoredCodes);
    const bool ok = script.Execute();
    if (!ok && connection)
        connection->SetLastError(script.LastErrorText());
    return ok;
}

// ---------------------------------------------------------------------------------------------
THvbQuery::THvbQuery(QObject *owner) : QObject(owner) {}

THvbQuery::~THvbQuery() = default;

void THvbQuery::SetConnection(THvbConnection *connection)
{
    m_connection = connection;
    m_databaseName = connection ? connection->DatabaseName() : QString();
}

void THvbQuery::SetDatabaseName(const QString &name)
{
    m_connection = THvbConnection::FindConnection(name);
    m_databaseName = m_connection ? name : QString();
}

std::uint8_t THvbQuery::GetProviderTyp()
{
    if (!m_connection && !m_databaseName.isEmpty())
        m_connection = THvbConnection::FindConnection(m_databaseName);
    m_providerTyp = m_connection ? m_connection->GetProviderTyp() : HvbDBTy::ProviderTypNone;
    return m_providerTyp;
}

void THvbQuery::SetSQL(const QString &text)
{
    // A new statement ends the result of the old one.
    if (m_active)
        SetActive(false);
    // Runs of blanks become one outside quoted literals; line breaks stay, so that a
    // statement keeps its lines until it is converted.
    QString out;
    out.reserve(text.size());
    QChar quote;
    for (const QChar c : text) {
        if (quote.isNull()) {
            if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
                continue;
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                quote = c;
        } else if (c == quote) {
            quote = QChar();
        }
        out.append(c);
    }
    m_sql = out;
    CollectParams();
}

void THvbQuery::AddSQL(const QString &line)
{
    SetSQL(m_sql.isEmpty() ? line : m_sql + QLatin1Char('\n') + line);
}

QStringList THvbQuery::ParseParamNames(const QString &sql)
{
    QStringList names;
    QSet<QString> seen; // the names so far, case folded: a statement may name a hundred
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c != QLatin1Char(':') || (i > 0 && sql.at(i - 1) == QLatin1Char(':')))
            continue;
        qsizetype end = i + 1;
        while (end < sql.size() &&
               (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
            ++end;
        if (end == i + 1)
            continue;
        const QString name = sql.mid(i + 1, end - i - 1);
        const QString folded = name.toCaseFolded();
        if (!seen.contains(folded)) {
            seen.insert(folded);
            names << name;
        }
        i = end - 1;
    }
    return names;
}

void THvbQuery::CollectParams()
{
    std::vector<THvbParam> params;
    // Values given before the statement changed are kept by name (the last of a name).
    QHash<QString, std::size_t> vorher;
    for (std::size_t i = 0; i < m_params.size(); ++i)
        vorher.insert(m_params[i].Name().toCaseFolded(), i);
    // The names come once each, whatever their case.
    const QStringList names = ParseParamNames(m_sql);
    params.reserve(std::size_t(names.size()));
    for (const QString &name : names) {
        THvbParam param(name);
        if (!vorher.isEmpty()) {
            if (const auto it = vorher.constFind(name.toCaseFolded()); it != vorher.constEnd()) {
                param = m_params[*it];
                param.m_name = name;
            }
        }
        params.push_back(param);
    }
    m_params = std::move(params);
    m_nextParam = 0;
    ++m_paramsVersion;
}

THvbParam &THvbQuery::ParamByName(const QString &name)
{
    // Table classes set every parameter in statement order: the one after the last found is
    // nearly always the one asked for, which keeps a row of many columns from costing a scan
    // per column.
    const std::size_t n = m_params.size();
    if (m_nextParam < n) {
        THvbParam &next = m_params[m_nextParam];
        // The very name asked for last time: its characters are shared.
        if (next.m_name.constData() == name.constData() && next.m_name.size() == name.size()) {
            ++m_nextParam;
            return next;
        }
        if (next.m_name == name) {
            next.m_name = name; // the same spelling: shared, so that it is known next time
            ++m_nextParam;
            return next;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = (m_nextParam + i) % n;
        if (m_params[at].Name().compare(name, Qt::CaseInsensitive) == 0) {
            m_nextParam = at + 1;
            return m_params[at];
        }
    }
    m_params.emplace_back(name);
    m_nextParam = 0;
    ++m_paramsVersion;
    return m_params.back();
}

bool THvbQuery::HasParam(const QString &name) const
{
    return std::any_of(m_params.begin(), m_params.end(), [&](const THvbParam &p) {
        return p.Name().compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool THvbQuery::IsScript(const QString &text)
{
    QString t = text;
    while (!t.isEmpty() && (t.back() == QLatin1Char('\n') || t.back() == QLatin1Char('\r') ||
                            t.back() == QLatin1Char(' ')))
        t.chop(1);
    if (t.isEmpty())
        return false;
    if (t.back() == QLatin1Char(';'))
        return true;
    if (!t.contains(QLatin1Char(';')))
        return false;
    // Open brackets of the three kinds, then the open quotes of the two kinds; a ";" outside
    // all of them ends a statement.
    constexpr char16_t oeffnend[] = u"([{";
    constexpr char16_t schliessend[] = u")]}";
    int counters[5] = {0, 0, 0, 0, 0};
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (const char16_t *o = std::char_traits<char16_t>::find(oeffnend, 3, c)) {
            ++counters[o - oeffnend];
        } else if (const char16_t *z = std::char_traits<char16_t>::find(schliessend, 3, c)) {
            --counters[z - schliessend];
        } else if (c == u'\'' || c == u'"') {
            int &n = counters[c == u'\'' ? 3 : 4];
            n = n > 0 ? n - 1 : n + 1;
        } else if (c == u';' && std::none_of(std::begin(counters), std::end(counters),
                                             [](int n) { return n > 0; })) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<const StatementFacts> THvbQuery::Facts(bool open)
{
    // The facts found last time hold as long as the statement is the same text (sharing its
    // characters) for the same use and kind.
    const std::uint8_t kind = m_connection->DatabaseTyp();
    if (m_facts && m_facts->remembered && m_factsOpen == open && m_factsKind == kind &&
        m_factsText.constData() == m_sql.constData() && m_factsText.size() == m_sql.size())
        return m_facts;
    m_facts = StatementCache::Facts(
        m_sql, open ? StatementCache::Use::Open : StatementCache::Use::Execute, kind);
    m_factsText = m_sql;
    m_factsOpen = open;
    m_factsKind = kind;
    m_usedFacts = nullptr; // the parameters are matched to the new facts afresh
    return m_facts;
}

bool THvbQuery::RunStatement(const StatementFacts &statement, bool select,
                             const std::function<bool(const THvbRow &)> *sink)
{
    if (m_lastError.isValid() || !m_lastError.driverText().isEmpty() ||
        !m_lastError.databaseText().isEmpty() || !m_lastError.nativeErrorCode().isEmpty())
        m_lastError = QSqlError();
    // Only the parameters that the statement names are bound.
    // Parameters are usually listed in the statement's order: each is looked for at its own
    // position first. Which one each placeholder takes is kept while neither the statement's
    // facts nor the parameters' names change.
    if (m_usedFacts != &statement || m_usedVersion != m_paramsVersion) {
        m_used.clear();
        m_used.reserve(std::size_t(statement.paramNames.size()));
        for (qsizetype i = 0; i < statement.paramNames.size(); ++i) {
            const QString &name = statement.paramNames.at(i);
            if (std::size_t(i) < m_params.size() &&
                (m_params[std::size_t(i)].Name() == name ||
                 m_params[std::size_t(i)].Name().compare(name, Qt::CaseInsensitive) == 0)) {
                m_used.push_back(int(i));
                continue;
            }
            for (std::size_t at = 0; at < m_params.size(); ++at)
                if (m_params[at].Name().compare(name, Qt::CaseInsensitive) == 0) {
                    m_used.push_back(int(at));
                    break;
                }
        }
        m_usedFacts = &statement;
        m_usedVersion = m_paramsVersion;
    }
    m_usedParams.clear();
    for (const int at : m_used)
        m_usedParams.push_back(&m_params[std::size_t(at)]);
    const std::vector<const THvbParam *> &used = m_usedParams;
    // A statement that changes rows of the embedded database with every placeholder given a
    // value runs on the engine's own handle, bound as the driver binds it.
    if (!select && !sink && !statement.definition && !used.empty() &&
        used.size() == std::size_t(statement.paramNames.size())) {
        if (DirectStatements *direct = m_connection->Direct()) {
            int rows = 0;
            switch (direct->run(statement.converted, statement.placeholders, used, rows,
                                m_lastError, &m_directSlot)) {
            case DirectStatements::Outcome::Done:
                m_rowsAffected = rows;
                return true;
            case DirectStatements::Outcome::Failed:
                m_connection->SetLastError(EngineErrorText(m_lastError));
                return false;
            case DirectStatements::Outcome::NotTaken:
                break;
            }
        }
    }
    // A walk on MySQL/MariaDB takes the result whole into the client library: a result read
    // row by row from the server would refuse every other statement of the connection while
    // the rows' handler runs.
    const bool forwardOnly = !sink || m_connection->DatabaseTyp() != HvbDBTy::DBKindMySQL;
    std::optional<QSqlQuery> own;
    QSqlQuery *q = nullptr;
    // A kept select that fails is prepared afresh and run once more: the tables it reads may
    // have changed since it was prepared (see THvbConnection::PreparedQuery).
    for (bool again = true;;) {
        bool ok;
        bool reused = false;
        bool fetchFailed = false;
        own.reset();
        if (used.empty()) {
            own.emplace(m_connection->SqlDatabase());
            q = &*own;
            q->setForwardOnly(forwardOnly);
            ok = q->exec(statement.converted);
        } else if (!sink && used.size() == std::size_t(statement.paramNames.size())) {
            // Every placeholder gets a value: a kept prepared query is as good as a fresh one.
            // (A walk keeps its own query: what its rows' handler runs must not replace it.)
            q = m_connection->PreparedQuery(statement.converted, m_lastError, &reused);
            ok = q != nullptr;
        } else {
            // A placeholder without a value, or a walk: bound as a fresh query binds it.
            own.emplace(m_connection->SqlDatabase());
            q = &*own;
            q->setForwardOnly(forwardOnly);
            ok = q->prepare(statement.converted);
        }
        if (ok && !used.empty()) {
            const std::uint8_t kind = m_connection->DatabaseTyp();
            for (std::size_t i = 0; i < used.size(); ++i) {
                const THvbParam *p = used[i];
                // The statement's own spelling when it is the parameter's: no text built per
                // value.
                if (used.size() == std::size_t(statement.paramNames.size()) &&
                    p->Name() == statement.paramNames.at(qsizetype(i)))
                    q->bindValue(statement.placeholders.at(qsizetype(i)),
                                 BoundValue(p->Value(), kind));
                else
                    q->bindValue(QLatin1Char(':') + p->Name(), BoundValue(p->Value(), kind));
            }
            ok = q->exec();
        }
        if (ok) {
            // Definition statements change no rows (and some drivers warn when asked).
            m_rowsAffected = select || statement.definition ? 0 : q->numRowsAffected();
            if (select && sink) {
                m_header = q->record();
                m_columns = m_header.count();
                m_fieldIndex.clear();
                m_values.clear();
                m_rowCount = 0;
                m_row = 0;
                const THvbRow row(m_header, *q);
                while (q->next() && (*sink)(row)) {
                }
            } else if (select) {
                m_header = q->record();
                m_columns = m_header.count();
                m_names.clear();
                m_names.reserve(m_columns);
                for (int c = 0; c < m_columns; ++c)
                    m_names.append(m_header.fieldName(c));
                m_fieldIndex.clear();
                m_values.clear();
                m_rowCount = 0;
                // The values only, row after row: a record per row would copy every field's
                // name and attributes along with its value.
                while (q->next()) {
                    for (int c = 0; c < m_columns; ++c)
                        m_values.push_back(q->value(c));
                    ++m_rowCount;
                }
                m_row = 0;
                // Rows that stop on an error are no whole result.
                fetchFailed = q->lastError().isValid();
                ok = !fetchFailed;
                if (!ok) {
                    m_values.clear();
                    m_rowCount = 0;
                }
            }
        }
        if (!ok && q)
            m_lastError = q->lastError();
        if (!ok && reused && select && again &&
            RedoAfterChange(m_connection->DatabaseTyp(), m_lastError, fetchFailed)) {
            q->finish();
            m_connection->ForgetPreparedQuery(statement.converted);
            again = false;
            continue;
        }
        if (!ok) {
            m_connection->SetLastError(EngineErrorText(m_lastError));
            if (q)
                q->finish();
            return false;
        }
        break;
    }
    q->finish();
    if (statement.definition)
        m_connection->ForgetPreparedQueries(); // their tables may have changed
    return true;
}

bool THvbQuery::SetActive(bool active)
{
    if (supervisorEnabled)
        NotifyQueryBegin(QStringLiteral("Set query active: ") +
                         (active ? QStringLiteral("True") : QStringLiteral("False")));
    bool ok = true;
    if (GetProviderTyp() != HvbDBTy::ProviderTypNone && active != m_active) {
        if (active) {
            if (!m_connection->Connected()) {
                m_lastError = QSqlError(QStringLiteral("Connection is not open"), QString(),
                                        QSqlError::ConnectionError);
                ok = false;
            } else {
                ok = RunStatement(*Facts(true), true);
            }
            if (ok) {
                m_active = true;
            } else {
                LogSQLError(QStringLiteral("Error in procedure THvbQuery.SetHvbActive:"),
                            LastErrorText());
            }
        } else {
            m_active = false;
            m_values.clear();
            m_rowCount = 0;
            m_columns = 0;
            m_fieldIndex.clear();
            m_header = QSqlRecord();
            m_names.clear();
            m_row = 0;
        }
    }
    NotifyQueryEnd();
    return ok;
}

bool THvbQuery::ExecSQL()
{
    if (supervisorEnabled)
        NotifyQueryBegin(QStringLiteral("Execute/ExecSQL: ") + m_sql);
    bool ok = false;
    switch (GetProviderTyp()) {
    case HvbDBTy::ProviderTypEmbedded:
    case HvbDBTy::ProviderTypServer: {
        m_followUps.clear();
        if (!m_connection->Connected()) {
            m_lastError = QSqlError(QStringLiteral("Connection is not open"), QString(),
                                    QSqlError::ConnectionError);
            break;
        }
        const std::shared_ptr<const StatementFacts> facts = Facts(false);
        if (facts->script) {
            THvbScript script;
            script.SetConnection(m_connection);
            script.SetSQL(m_sql);
            ok = script.Execute();
            if (!ok)
                m_lastError =
                    QSqlError(QString(), script.LastErrorText(), QSqlError::StatementError);
            break;
        }
        m_followUps = facts->followUps;
        m_sql = facts->converted; // the query keeps the converted statement
        if (m_sql.isEmpty()) {
            ok = true; // nothing to do on this engine
            break;
        }
        ok = RunStatement(*facts, false);
        if (ok)
            ok = ExecuteFollowUps(m_followUps, m_connection);
        else
            m_followUps.clear();
        if (!ok && !m_lastError.isValid())
            m_lastError =
                QSqlError(QString(), m_connection->LastErrorText(), QSqlError::StatementError);
        break;
    }
    default:
        break;
    }
    NotifyQueryEnd();
    return ok;
}

bool THvbQuery::Eof() const
{
    return !m_active || m_row >= m_rowCount;
}

bool THvbQuery::IsEmpty() const
{
    return !m_active || m_rowCount == 0;
}

void THvbQuery::First()
{
    m_row = 0;
}

void THvbQuery::Next()
{
    if (m_row < m_rowCount)
        ++m_row;
}

int THvbQuery::RecordCount() const
{
    return m_active ? m_rowCount : -1;
}

THvbRow::THvbRow(const QSqlRecord &header, const QSqlQuery &query) : m_query(query)
{
    m_names.reserve(header.count());
    for (int i = 0; i < header.count(); ++i)
        m_names << header.fieldName(i);
}

int THvbRow::Index(const QString &name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

THvbField THvbRow::Field(int index) const
{
    if (index < 0 || index >= m_names.size())
        return THvbField();
    return THvbField(m_names.at(index), m_query.value(index));
}

int THvbRow::AsInteger(int index) const
{
    if (index < 0 || index >= m_names.size())
        return 0;
    const QVariant v = m_query.value(index);
    // The engines give integers as such: taken as they are where they fit.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        const qlonglong n = v.toLongLong();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return int(n);
    }
    return THvbField(QString(), v).AsInteger();
}

THvbDateTime THvbRow::AsDateTime(int index) const
{
    if (index < 0 || index >= m_names.size())
        return 0.0;
    return THvbField(QString(), m_query.value(index)).AsDateTime();
}

bool THvbQuery::ForEachRow(const std::function<bool(const THvbRow &)> &row)
{
    NotifyQueryBegin(QStringLiteral("Walk query rows"));
    Close();
    bool ok = false;
    if (GetProviderTyp() == HvbDBTy::ProviderTypNone) {
        m_lastError =
            QSqlError(QStringLiteral("No connection"), QString(), QSqlError::ConnectionError);
    } else if (!m_connection->Connected()) {
        m_lastError = QSqlError(QStringLiteral("Connection is not open"), QString(),
                                QSqlError::ConnectionError);
    } else {
        const std::shared_ptr<const StatementFacts> facts = Facts(true);
        ok = RunStatement(*facts, true, &row);
        if (!ok)
            LogSQLError(QStringLiteral("Error in procedure THvbQuery.ForEachRow:"),
                        LastErrorText());
    }
    m_header = QSqlRecord();
    m_columns = 0;
    m_fieldIndex.clear();
    NotifyQueryEnd();
    return ok;
}

THvbField THvbQuery::FieldByName(const QString &name) const
{
    if (!m_active)
        return THvbField();
    return FieldByIndex(fieldIndex(name));
}

int THvbQuery::FieldIndex(const QString &name) const
{
    return m_active ? fieldIndex(name) : -1;
}

THvbField THvbQuery::FieldByIndex(int index) const
{
    if (!m_active || index < 0 || index >= m_columns)
        return THvbField();
    if (m_row >= m_rowCount)
        return THvbField(m_names.at(index), QVariant());
    return THvbField(m_names.at(index), value(m_row, index));
}

int THvbQuery::fieldIndex(const QString &name) const
{
    // Callers ask for the same few names row after row: each is looked up once per result.
    const auto it = m_fieldIndex.constFind(name);
    if (it != m_fieldIndex.constEnd())
        return it.value();
    const int index = m_header.indexOf(name);
    m_fieldIndex.insert(name, index);
    return index;
}

const QVariant &THvbQuery::value(int row, int column) const
{
    return m_values[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
}

QStringList THvbQuery::GetFieldNames() const
{
    return m_names;
}

bool THvbQuery::Locate(const QStringList &fields, const QVariantList &values)
{
    if (!m_active || fields.size() != values.size())
        return false;
    for (int r = 0; r < m_rowCount; ++r) {
        bool match = true;
        for (qsizetype f = 0; f < fields.size() && match; ++f) {
            const int index = fieldIndex(fields.at(f));
            match = index >= 0 && value(r, index).toString() == values.at(f).toString();
        }
        if (match) {
            m_row = r;
            return true;
        }
    }
    return false;
}

QString THvbQuery::LastErrorText() const
{
    if (!m_lastError.isValid())
        return QString();
    return EngineErrorText(m_lastError);
}

int THvbQuery::LastErrorCode() const
{
    bool ok = false;
    const int code = m_lastError.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

QString THvbQuery::SQLWithParamValues(const THvbQuery *query)
{
    if (!query)
        return QStringLiteral("Invalid or unassigned query !");
    QString text = query->m_sql;
    for (const THvbParam &p : query->m_params) {
        const QString value =
            IsSecretName(p.Name()) ? QStringLiteral("*****")
            : p.Value().typeId() == QMetaType::QDateTime
                ? p.Value().toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                : p.Value().toString();
        const QRegularExpression placeholder(QLatin1Char(':') +
                                                 QRegularExpression::escape(p.Name()) +
                                                 QStringLiteral("(?![A-Za-z0-9_])"),
                                             QRegularExpression::CaseInsensitiveOption);
        text.replace(placeholder, value);
    }
    return MaskPasswordLiterals(text);
}

QString THvbQuery::BuildSQLErrorText(const QString &prefix, const THvbQuery *query,
                                     const QString &errorMessage)
{
    return prefix + QStringLiteral(" '") + errorMessage + QStringLiteral("' ") +
           QStringLiteral(" SQL = ") + SQLWithParamValues(query);
}

void THvbQuery::LogSQLError(const QString &prefix, const QString &message)
{
    DbLog::Write(BuildSQLErrorText(prefix, this, message), 3, "THvbQuery");
}

bool THvbQuery::SupervisorEnabled()
{
    return supervisorEnabled;
}

int THvbQuery::SupervisorPort()
{
    return GetSupervisor()->Port();
}

// ---------------------------------------------------------------------------------------------
void NotifyQueryBegin(const QString &text)
{
    if (supervisorEnabled)
        GetSupervisor()->QueryBegin(text);
}

void NotifyQueryEnd()
{
    if (supervisorEnabled)
        GetSupervisor()->QueryEnd();
}

bool StartSupervisor()
{
    supervisorEnabled = GetSupervisor()->Activate();
    return supervisorEnabled;
}

void StopSupervisor()
{
    supervisorEnabled = false;
    GetSupervisor()->Deactivate();
}
