/*
 * Backs up embedded, Firebird and MySQL databases and restores a backup beside the live database
 * before exchanging the two. BackupDatabase writes a temporary file that gets the target name once
 * it is complete. A restore is a sequence: RestoreIntoNewDatabase fills and checks a side database
 * and hands out its name, SwapInRestoredDatabase puts it in the live one's place and keeps the old
 * one under another name, then PutBackOldDatabase reverses that or DropSideDatabase discards a
 * leftover. SQLite files are copied in this process, the server kinds through their command-line
 * tools.
 */
#include "database_backup.h"

#include "private_files.h"

#include "HvbDBTy.h"
#include "HvbMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int ToolTimeoutMs = 60 * 60 * 1000; // a large database takes its time

// Guards the map behind ToolOverrides; ToolProgram and SetBackupToolOverride both take it.
QMutex overrideLock;
// Hands out a reference to the shared map without locking, so the caller must hold overrideLock
// for as long as it uses the reference or an iterator from it. The local static is built on the
// first call and so does not depend on the order of static initialisation.
QHash<QString, QString> &ToolOverrides()
{
    static QHash<QString, QString> overrides;
    return overrides;
}

// An override wins over the search path and is returned without a test that it exists; a wrong one
// shows only when RunTool tries to start it. The result is empty when there is no override and the
// search path does not have the tool either.
QString ToolProgram(const QString &tool)
{
    {
        const QMutexLocker lock(&overrideLock);
        const auto it = ToolOverrides().constFind(tool);
        if (it != ToolOverrides().constEnd())
            return it.value();
    }
    // The search touches the file system and runs after the inner block has released the lock.
    return QStandardPaths::findExecutable(tool);
}

/**
 * Runs an engine tool. The engine's credentials travel in the child's environment only, so that
 * they appear neither in a process list nor in a protocol.
 */
BackupOutcome RunTool(const QString &tool, const QStringList &arguments,
                      const QProcessEnvironment &credentials, const QString &inputFile = QString())
{
    const QString program = ToolProgram(tool);
    if (program.isEmpty())
        return BackupOutcome::Failure(
            QStringLiteral("Programm '%1' kann nicht gestartet werden").arg(tool));
    QProcess process;
    // The child gets the whole inherited environment, since it may need the search path and
    // similar settings. The credentials are inserted last and so replace inherited variables of
    // the same name.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(credentials);
    process.setProcessEnvironment(environment);
    // One merged stream means that one read loop drains both channels, and an error message stands
    // among the output lines in the text reported below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return BackupOutcome::Failure(
            QStringLiteral("Programm '%1' kann nicht gestartet werden: %2")
                .arg(program, process.errorString()));
    // The verbose tools write much; it is read as it comes so that the pipe never blocks them.
    QByteArray output;
    // Waits in slices of 200 ms and empties the pipe in between. waitForFinished also returns
    // false for a process that has already ended, so the state is tested as well; without that
    // test the loop could go on forever.
    while (!process.waitForFinished(200)) {
        output += process.readAll();
        // Only the end of the output is needed for an error text, so memory stays bounded on long
        // verbose runs: 70000 collected bytes shrink to the last 16384 and may then grow again.
        if (output.size() > 64 * 1024)
            output = output.right(16 * 1024);
        if (process.state() == QProcess::NotRunning)
            break;
    }
    output += process.readAll();
    // Both tests are needed: the exit code means something only after a normal exit, and a tool
    // that crashed must not pass because of a zero code.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString tail = QString::fromLocal8Bit(output.right(2000)).trimmed();
        return BackupOutcome::Failure(QStringLiteral("%1 endete mit Code %2: %3")
                                          .arg(tool)
                                          .arg(process.exitCode())
                                          .arg(tail));
    }
    return BackupOutcome::Success();
}

// The Firebird tools take user and password from these two variables when the command line names
// none, so gbak and gfix are called without either.
QProcessEnvironment FirebirdCredentials(const DatabaseLocation &location)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("ISC_USER"), location.User);
    env.insert(QStringLiteral("ISC_PASSWORD"), location.Password);
    return env;
}

// Only the password goes this way; the user name is passed as --user by MariaDBServerArguments.
QProcessEnvironment MariaDBCredentials(const DatabaseLocation &location)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("MYSQL_PWD"), location.Password);
    return env;
}

// An empty server or a port of 0 leaves its option out, and the client's own default applies.
QStringList MariaDBServerArguments(const DatabaseLocation &location)
{
    QStringList arguments;
    if (!location.Server.isEmpty())
        arguments << QStringLiteral("--host=") + location.Server;
    if (location.Port > 0)
        arguments << QStringLiteral("--port=") + QString::number(location.Port);
    arguments << QStringLiteral("--user=") + location.User;
    return arguments;
}

/** A schema name may reach SQL only as a quoted identifier; these are never quotable. */
bool PlainSchemaName(const QString &name)
{
    // Blanks and hyphens are accepted because the backticks cope with them; a backtick in the name
    // would end the quoting early.
    return !name.isEmpty() && !name.contains(QLatin1Char('`')) && !name.contains(QChar(0));
}

// Escapes nothing, so the name must have passed PlainSchemaName or be built from one that did.
QString Quoted(const QString &schema)
{
    return QLatin1Char('`') + schema + QLatin1Char('`');
}

// The temporary file lies in the target's directory, which makes the final step a plain rename
// within one directory.
QString TemporaryName(const QString &target)
{
    return target + QStringLiteral(".part");
}

// ---------------------------------------------------------------------------------------------
// Embedded database
// ---------------------------------------------------------------------------------------------

struct SqliteHandle
{
    // sqlite3_open_v2 usually sets the handle even when it fails. That handle carries the error
    // text and still has to be closed, which the destructor does on each return path; closing a
    // null handle does nothing.
    sqlite3 *Db = nullptr;
    ~SqliteHandle() { sqlite3_close(Db); }
    QString Error() const { return Db ? QString::fromUtf8(sqlite3_errmsg(Db)) : QString(); }
};

/** Copies one SQLite file into another through the online backup, in steps of 256 pages. */
BackupOutcome CopySqlite(const QString &source, const QString &target,
                         const std::function<bool(int)> &progress)
{
    if (!QFileInfo::exists(source))
        return BackupOutcome::Failure(QStringLiteral("Datei '%1' nicht vorhanden").arg(source));
    SqliteHandle from;
    SqliteHandle to;
    if (sqlite3_open_v2(source.toUtf8().constData(), &from.Db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return BackupOutcome::Failure(from.Error());
    // Removes a leftover of an earlier run, so that the handle below creates a new file.
    QFile::remove(target);
    if (sqlite3_open_v2(target.toUtf8().constData(), &to.Db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return BackupOutcome::Failure(to.Error());
    sqlite3_backup *backup = sqlite3_backup_init(to.Db, "main", from.Db, "main");
    if (!backup)
        return BackupOutcome::Failure(to.Error());
    int rc = SQLITE_OK;
    bool cancelled = false;
    int busy = 0;
    for (;;) {
        rc = sqlite3_backup_step(backup, 256);
        // The counter runs over the whole copy and is not reset by a successful step. At most 499
        // waits of 20 ms, about 10 seconds in total, are spent on locks; the next busy result
        // falls through and ends the copy as a failure.
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++busy < 500) {
            sqlite3_sleep(20); // a writer holds the source; the copy restarts where needed
            continue;
        }
        if (rc != SQLITE_OK)
            break;
        // Page counts are current only after a step. With 1000 pages the first step leaves 744, so
        // progress gets 100 * 256 / 1000 = 25. A result of false from progress cancels the copy.
        const int total = sqlite3_backup_pagecount(backup);
        const int left = sqlite3_backup_remaining(backup);
        if (progress && total > 0 && !progress(100 * (total - left) / total)) {
            cancelled = true;
            break;
        }
    }
    // Must run on success, error and cancellation alike: it releases the backup object, without
    // which the handles could not be closed, and it puts a copy error into the target handle,
    // where to.Error() reads it.
    sqlite3_backup_finish(backup);
    if (cancelled)
        return BackupOutcome::Failure(QStringLiteral("Vorgang durch Benutzer abgebrochen!"));
    if (rc != SQLITE_DONE)
        return BackupOutcome::Failure(to.Error());
    // The copy is one file: a journal beside it would not travel with it.
    sqlite3_exec(to.Db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // The last step returns SQLITE_DONE and leaves the loop before its progress call, so 100 is
    // reported here. The result is ignored, as there is nothing left to cancel.
    if (progress)
        progress(100);
    return BackupOutcome::Success();
}

/** Whether a file is an embedded database that needs no journal or log beside it. */
bool IsSingleFileDatabase(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than 100 bytes gives a shorter array; the size test in the return expression
    // comes first and keeps at(18) and at(19) within range.
    const QByteArray header = in.read(100);
    for (const char *suffix : {"-wal", "-journal"}) {
        if (QFileInfo::exists(file + QLatin1String(suffix)))
            return false;
    }
    // The file format's magic text; bytes 18 and 19 are 1 for a rollback journal (2 is a log).
    return header.size() == 100 && header.startsWith(QByteArrayLiteral("SQLite format 3\0")) &&
           header.at(18) == 1 && header.at(19) == 1;
}

BackupOutcome CheckSqlite(const QString &file)
{
    SqliteHandle db;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db.Db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return BackupOutcome::Failure(db.Error());
    sqlite3_stmt *statement = nullptr;
    // The check reads the entire database and gives a single row "ok" when it finds nothing,
    // otherwise rows that describe the problems.
    if (sqlite3_prepare_v2(db.Db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK)
        return BackupOutcome::Failure(db.Error());
    QStringList lines;
    while (sqlite3_step(statement) == SQLITE_ROW)
        lines << QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    // The statement has to be finalized before the SqliteHandle destructor runs, because
    // sqlite3_close refuses a connection with open statements.
    sqlite3_finalize(statement);
    // No row at all means that the check itself failed, so the engine's error is reported instead
    // of the lines.
    if (lines != QStringList{QStringLiteral("ok")})
        return BackupOutcome::Failure(lines.isEmpty() ? db.Error() : lines.join(QLatin1Char('\n')));
    return BackupOutcome::Success();
}

// Never replaces an existing file: the swap and its reversal rely on this so that neither the live
// nor the set-aside database is overwritten.
BackupOutcome RenameFile(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        return BackupOutcome::Failure(QStringLiteral("Datei '%1' ist schon vorhanden").arg(to));
    QFile file(from);
    if (!file.rename(to))
        return BackupOutcome::Failure(
            QStringLiteral("'%1' konnte nicht in '%2' umbenannt werden: %3")
                .arg(from, to, file.errorString()));
    return BackupOutcome::Success();
}

// ---------------------------------------------------------------------------------------------
// Server kinds
// ---------------------------------------------------------------------------------------------

DatabaseLocation WithDatabase(const DatabaseLocation &location, const QString &database)
{
    DatabaseLocation other = location;
    other.Database = database;
    return other;
}

/** Opens a connection on the location. */
bool Open(THvbConnection &connection, const DatabaseLocation &location)
{
    // The settings take effect on connecting, so the connection must still be closed; the callers
    // here pass a newly constructed one.
    connection.SetDatabaseTyp(location.Kind);
    connection.SetServer(location.Server);
    connection.SetPort(location.Port);
    connection.SetUsername(location.User);
    connection.SetPassword(location.Password);
    connection.SetDatabase(location.Database);
    return connection.Connect();
}

/** Whether a restored server database opens and holds tables. */
BackupOutcome CheckServerDatabase(const DatabaseLocation &location)
{
    THvbConnection connection;
    if (!Open(connection, location))
        return BackupOutcome::Failure(connection.LastErrorText());
    QSqlQuery q(connection.SqlDatabase());
    bool ok;
    // A Firebird database has its own catalogue, so counting its non-system relations is enough.
    // The MySQL catalogue spans all schemas and must be narrowed to one; there the name is a bound
    // value and needs no quoting.
    if (location.Kind == HvbDBTy::DBKindFirebird) {
        ok = q.exec(QStringLiteral("select count(*) from rdb$relations where "
                                   "coalesce(rdb$system_flag, 0) = 0"));
    } else {
        ok = q.prepare(QStringLiteral("select count(*) from information_schema.tables where "
                                      "table_schema = :s"));
        q.bindValue(QStringLiteral(":s"), location.Database);
        ok = ok && q.exec();
    }
    if (!ok || !q.next())
        return BackupOutcome::Failure(QStringLiteral("Die zurückgesicherte Datenbank ist nicht "
                                                     "lesbar"));
    // A restore can end without an error and still have brought nothing, so an empty database
    // counts as failed.
    if (q.value(0).toInt() <= 0)
        return BackupOutcome::Failure(QStringLiteral("Die zurückgesicherte Datenbank enthält "
                                                     "keine Tabelle"));
    return BackupOutcome::Success();
}

// Runs the statements in order on one connection and stops at the first failure; statements before
// it are not undone.
BackupOutcome ExecAdmin(const DatabaseLocation &location, const QStringList &statements)
{
    THvbConnection connection;
    if (!Open(connection, location))
        return BackupOutcome::Failure(connection.LastErrorText());
    QSqlQuery q(connection.SqlDatabase());
    for (const QString &statement : statements) {
        if (!q.exec(statement))
            return BackupOutcome::Failure(q.lastError().text());
    }
    return BackupOutcome::Success();
}

// An empty list has two meanings, which ok tells apart: true for a schema without tables, false
// when it could not be read. Views are not listed.
QStringList SchemaTables(const DatabaseLocation &location, const QString &schema, bool &ok)
{
    QStringList tables;
    THvbConnection connection;
    ok = Open(connection, location);
    if (!ok)
        return tables;
    QSqlQuery q(connection.SqlDatabase());
    ok = q.prepare(QStringLiteral("select table_name from information_schema.tables where "
                                  "table_schema = :s and table_type = 'BASE TABLE'"));
    q.bindValue(QStringLiteral(":s"), schema);
    ok = ok && q.exec();
    while (ok && q.next())
        tables << q.value(0).toString();
    return tables;
}

/** Moves every table of one schema into another in one atomic statement. */
BackupOutcome MoveTables(const DatabaseLocation &location,
                         const QList<std::pair<QString, QString>> &moves)
{
    // All names are collected before anything is changed, so an unreadable schema or a refused
    // table name leaves everything as it was. Moving table t from a to b adds `a`.`t` TO `b`.`t`.
    QStringList parts;
    for (const auto &[from, to] : moves) {
        bool ok = true;
        const QStringList tables = SchemaTables(location, from, ok);
        if (!ok)
            return BackupOutcome::Failure(
                QStringLiteral("Tabellen von '%1' nicht lesbar").arg(from));
        for (const QString &table : tables) {
            if (!PlainSchemaName(table))
                return BackupOutcome::Failure(QStringLiteral("Tabellenname nicht zulässig"));
            parts << Quoted(from) + QLatin1Char('.') + Quoted(table) + QStringLiteral(" TO ") +
                         Quoted(to) + QLatin1Char('.') + Quoted(table);
        }
    }
    // RENAME TABLE without any pair would be a syntax error; having nothing to move counts as
    // success.
    if (parts.isEmpty())
        return BackupOutcome::Success();
    return ExecAdmin(location,
                     {QStringLiteral("RENAME TABLE ") + parts.join(QStringLiteral(", "))});
}

// With down set, no one may attach any more and existing attachments are ended at once (force 0),
// so that the file can be renamed. Otherwise the database is opened to users again. The state is
// kept in the database file and moves with it when it is renamed.
BackupOutcome FirebirdShutdown(const DatabaseLocation &location, const QString &file, bool down)
{
    QStringList arguments;
    if (down)
        arguments << QStringLiteral("-shut") << QStringLiteral("full") << QStringLiteral("-force")
                  << QStringLiteral("0");
    else
        arguments << QStringLiteral("-online");
    arguments << FirebirdDatabaseDescription(WithDatabase(location, file));
    return RunTool(QStringLiteral("gfix"), arguments, FirebirdCredentials(location));
}

} // namespace

DatabaseLocation DatabaseLocation::FromConnection(const THvbConnection &connection)
{
    DatabaseLocation location;
    location.Kind = connection.DatabaseTyp();
    location.Server = connection.Server();
    location.Port = connection.Port();
    location.Database = connection.Database();
    location.User = connection.Username();
    location.Password = connection.Password();
    return location;
}

// Replaces the login for Firebird only, and only when a user is given; in the other cases the
// location comes back unchanged.
DatabaseLocation DatabaseLocation::WithAdministrator(const QString &user,
                                                     const QString &password) const
{
    DatabaseLocation location = *this;
    if (Kind == HvbDBTy::DBKindFirebird && !user.isEmpty()) {
        location.User = user;
        location.Password = password;
    }
    return location;
}

// The kind is an index into both name tables, so an invalid one is replaced before it is used.
QString BackupMissingDriverText(std::uint8_t kind)
{
    if (!HvbDBTy::IsValidKind(kind))
        kind = HvbDBTy::DBKindNone;
    return QStringLiteral("The Qt SQL driver %1 for %2 is not installed")
        .arg(HvbDBTy::QtDriverNames[kind], HvbDBTy::DatabaseKindNames[kind]);
}

// BackupDatabase and RestoreIntoNewDatabase handle MySQL in their default branch and rely on this
// test to keep other kinds out. A kind added here needs its own case in both, or it would be
// treated as MySQL.
bool BackupSupportsKind(std::uint8_t kind)
{
    return kind == HvbDBTy::DBKindEmbedded || kind == HvbDBTy::DBKindFirebird ||
           kind == HvbDBTy::DBKindMySQL;
}

// Has a name for exactly the kinds BackupSupportsKind accepts, and an empty string for the rest.
QString BackupMemberName(std::uint8_t kind)
{
    switch (kind) {
    case HvbDBTy::DBKindEmbedded:
        return QStringLiteral("drovana.bak");
    case HvbDBTy::DBKindFirebird:
        return QStringLiteral("drovana.fgb");
    case HvbDBTy::DBKindMySQL:
        return QStringLiteral("drovana.sql");
    default:
        return QString();
    }
}

// Server db1 with port 3050 and /data/x.fdb gives "db1/3050:/data/x.fdb"; port 0 gives
// "db1:/data/x.fdb", and an empty server the bare path.
QString FirebirdDatabaseDescription(const DatabaseLocation &location)
{
    if (location.Server.isEmpty())
        return location.Database;
    QString description = location.Server;
    if (location.Port > 0)
        description += QLatin1Char('/') + QString::number(location.Port);
    return description + QLatin1Char(':') + location.Database;
}

// An empty program removes the override, and the tool is looked up in the search path again.
void SetBackupToolOverride(const QString &tool, const QString &program)
{
    const QMutexLocker lock(&overrideLock);
    if (program.isEmpty())
        ToolOverrides().remove(tool);
    else
        ToolOverrides().insert(tool, program);
}

// An existing target survives a copy that fails, since it is removed only after the new file is
// complete and not empty. Progress and cancelling work for the embedded kind alone; the tools run
// without them.
BackupOutcome BackupDatabase(const DatabaseLocation &location, const QString &target,
                             const std::function<bool(int)> &progress)
{
    if (!BackupSupportsKind(location.Kind))
        return BackupOutcome::Failure(BackupMissingDriverText(location.Kind));
    const QString part = TemporaryName(target);
    QFile::remove(part);
    BackupOutcome outcome;
    switch (location.Kind) {
    case HvbDBTy::DBKindEmbedded:
        outcome = CopySqlite(location.Database, part, progress);
        break;
    case HvbDBTy::DBKindFirebird:
        outcome = RunTool(QStringLiteral("gbak"),
                          {QStringLiteral("-backup_database"), QStringLiteral("-transportable"),
                           QStringLiteral("-z"), QStringLiteral("-v"),
                           FirebirdDatabaseDescription(location), part},
                          FirebirdCredentials(location));
        break;
    default:
        if (!PlainSchemaName(location.Database))
            return BackupOutcome::Failure(QStringLiteral("Datenbankname nicht zulässig"));
        // The dump goes to a file by --result-file because RunTool treats standard output as
        // message text. The "--" ends the options, so a database name that starts with a hyphen is
        // not read as one.
        outcome = RunTool(QStringLiteral("mariadb-dump"),
                          MariaDBServerArguments(location)
                              << QStringLiteral("--single-transaction")
                              << QStringLiteral("--routines") << QStringLiteral("--triggers")
                              << QStringLiteral("--default-character-set=utf8mb4")
                              << QStringLiteral("--result-file=") + part << QStringLiteral("--")
                              << location.Database,
                          MariaDBCredentials(location));
        break;
    }
    // An exit code of 0 is not proof enough: the file must exist and hold at least one byte before
    // it may replace the previous backup.
    if (outcome.Ok && (!QFileInfo(part).isFile() || QFileInfo(part).size() == 0))
        outcome = BackupOutcome::Failure(QStringLiteral("Die Datenbanksicherung ist leer"));
    if (!outcome.Ok) {
        QFile::remove(part);
        return outcome;
    }
    MakeFilePrivate(part); // a copy of every driver's data
    // QFile::rename does not overwrite, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return BackupOutcome::Failure(
            QStringLiteral("'%1' konnte nicht angelegt werden").arg(target));
    }
    return BackupOutcome::Success();
}

// The live database is not touched. newDatabase is set only on success and stays empty otherwise.
// With CopyUse::MayMove the embedded branch may use up the copy itself, which then no longer
// exists under its old name, even when a later check fails.
BackupOutcome RestoreIntoNewDatabase(const DatabaseLocation &location, const QString &copy,
                                     QString &newDatabase, CopyUse use)
{
    newDatabase.clear();
    if (!BackupSupportsKind(location.Kind))
        return BackupOutcome::Failure(BackupMissingDriverText(location.Kind));
    if (!QFileInfo(copy).isFile())
        return BackupOutcome::Failure(QStringLiteral("Datei '%1' nicht vorhanden").arg(copy));
    // Eight random hex digits keep the side databases of several restores apart.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(8);
    BackupOutcome outcome;
    switch (location.Kind) {
    case HvbDBTy::DBKindEmbedded: {
        // Placed beside the live file, for example x.db.restore-1a2b3c4d, so that the later swap
        // is a rename within one directory. If moving the copy fails, for instance across file
        // systems, it is copied instead.
        const QString target = location.Database + QStringLiteral(".restore-") + tag;
        // A copy that may move and opens as a single file (no journal beside it) is taken as
        // it is; the check below reads every page of it either way.
        const bool moved = use == CopyUse::MayMove && IsSingleFileDatabase(copy) &&
                           ::rename(QFile::encodeName(copy).constData(),
                                    QFile::encodeName(target).constData()) == 0;
        outcome = moved ? BackupOutcome::Success() : CopySqlite(copy, target, {});
        if (outcome.Ok)
            outcome = CheckSqlite(target);
        // The restored database holds what the live one holds: its owner's alone, like it.
        if (outcome.Ok && !MakeFilePrivate(target))
            outcome = BackupOutcome::Failure(
                QStringLiteral("Die Rechte von '%1' konnten nicht gesetzt werden").arg(target));
        if (!outcome.Ok) {
            QFile::remove(target);
            return outcome;
        }
        newDatabase = target;
        return outcome;
    }
    case HvbDBTy::DBKindFirebird: {
        // Only the last suffix is dropped: x.y.fdb becomes x.y_restore_1a2b3c4d.fdb in the same
        // directory.
        const QFileInfo live(location.Database);
        const QString target = live.dir().filePath(
            live.completeBaseName() + QStringLiteral("_restore_") + tag + QStringLiteral(".fdb"));
        outcome =
            RunTool(QStringLiteral("gbak"),
                    {QStringLiteral("-create_database"), QStringLiteral("-z"), QStringLiteral("-v"),
                     copy, FirebirdDatabaseDescription(WithDatabase(location, target))},
                    FirebirdCredentials(location));
        if (outcome.Ok)
            outcome = CheckServerDatabase(WithDatabase(location, target));
        if (!outcome.Ok) {
            QFile::remove(target);
            return outcome;
        }
        newDatabase = target;
        return outcome;
    }
    default: {
        if (!PlainSchemaName(location.Database))
            return BackupOutcome::Failure(QStringLiteral("Datenbankname nicht zulässig"));
        // The name is cut to 40 characters so that the result, at most 40 + 9 + 8 = 57, stays
        // within the server's limit of 64 for identifiers.
        const QString schema = location.Database.left(40) + QStringLiteral("_restore_") + tag;
        outcome = ExecAdmin(location, {QStringLiteral("CREATE DATABASE ") + Quoted(schema) +
                                       QStringLiteral(" CHARACTER SET utf8mb4")});
        if (!outcome.Ok)
            return outcome;
        // The dump is fed in through standard input. It was made of a single database and does not
        // name a schema to switch to, so --database decides where the tables go.
        outcome = RunTool(QStringLiteral("mariadb"),
                          MariaDBServerArguments(location)
                              << QStringLiteral("--default-character-set=utf8mb4")
                              << QStringLiteral("--database=") + schema,
                          MariaDBCredentials(location), copy);
        if (outcome.Ok)
            outcome = CheckServerDatabase(WithDatabase(location, schema));
        if (!outcome.Ok) {
            DropSideDatabase(location, schema);
            return outcome;
        }
        newDatabase = schema;
        return outcome;
    }
    }
}

// On success the former live database remains under oldDatabase for PutBackOldDatabase. That name
// must be unused: RenameFile refuses an existing file, and CREATE DATABASE an existing schema.
BackupOutcome SwapInRestoredDatabase(const DatabaseLocation &location, const QString &newDatabase,
                                     const QString &oldDatabase)
{
    switch (location.Kind) {
    case HvbDBTy::DBKindEmbedded: {
        BackupOutcome outcome = RenameFile(location.Database, oldDatabase);
        if (!outcome.Ok)
            return outcome;
        outcome = RenameFile(newDatabase, location.Database);
        if (!outcome.Ok)
            RenameFile(oldDatabase, location.Database); // the live one keeps its name
        return outcome;
    }
    case HvbDBTy::DBKindFirebird: {
        // The database is shut down through the server, but then renamed as a file, so
        // location.Database must also be a path this program can reach. The set-aside file stays
        // in the shutdown state; PutBackOldDatabase brings it online again.
        BackupOutcome outcome = FirebirdShutdown(location, location.Database, true);
        if (!outcome.Ok)
            return outcome;
        outcome = RenameFile(location.Database, oldDatabase);
        if (outcome.Ok) {
            outcome = RenameFile(newDatabase, location.Database);
            if (!outcome.Ok)
                RenameFile(oldDatabase, location.Database);
        }
        if (!outcome.Ok) {
            // The live file was shut down above and must be opened to users again when the swap
            // does not take place.
            FirebirdShutdown(location, location.Database, false);
            return outcome;
        }
        return outcome;
    }
    case HvbDBTy::DBKindMySQL: {
        if (!PlainSchemaName(location.Database) || !PlainSchemaName(newDatabase) ||
            !PlainSchemaName(oldDatabase))
            return BackupOutcome::Failure(QStringLiteral("Datenbankname nicht zulässig"));
        // RENAME TABLE moves tables only into a schema that exists, so the one for the old tables
        // is created first.
        BackupOutcome outcome =
            ExecAdmin(location, {QStringLiteral("CREATE DATABASE ") + Quoted(oldDatabase) +
                                 QStringLiteral(" CHARACTER SET utf8mb4")});
        if (!outcome.Ok)
            return outcome;
        // One statement: either every table changed its schema or none did.
        outcome = MoveTables(location,
                             {{location.Database, oldDatabase}, {newDatabase, location.Database}});
        if (!outcome.Ok) {
            DropSideDatabase(location, oldDatabase);
            return outcome;
        }
        DropSideDatabase(location, newDatabase);
        return outcome;
    }
    default:
        return BackupOutcome::Failure(BackupMissingDriverText(location.Kind));
    }
}

// Reverses a successful swap. The restored database is first parked under a random name, so it can
// return to its place if the old one cannot be moved back, and is deleted only afterwards.
BackupOutcome PutBackOldDatabase(const DatabaseLocation &location, const QString &oldDatabase)
{
    switch (location.Kind) {
    case HvbDBTy::DBKindEmbedded:
    case HvbDBTy::DBKindFirebird: {
        const QString parked = location.Database + QStringLiteral(".undone-") +
                               QUuid::createUuid().toString(QUuid::Id128).left(8);
        BackupOutcome outcome = RenameFile(location.Database, parked);
        if (!outcome.Ok)
            return outcome;
        outcome = RenameFile(oldDatabase, location.Database);
        if (!outcome.Ok) {
            RenameFile(parked, location.Database);
            return outcome;
        }
        QFile::remove(parked);
        // The old file still carries the shutdown state from the swap, and nobody could connect
        // until it is lifted.
        if (location.Kind == HvbDBTy::DBKindFirebird)
            return FirebirdShutdown(location, location.Database, false);
        return outcome;
    }
    case HvbDBTy::DBKindMySQL: {
        if (!PlainSchemaName(location.Database) || !PlainSchemaName(oldDatabase))
            return BackupOutcome::Failure(QStringLiteral("Datenbankname nicht zulässig"));
        const QString parked = location.Database.left(40) + QStringLiteral("_undone_") +
                               QUuid::createUuid().toString(QUuid::Id128).left(8);
        BackupOutcome outcome =
            ExecAdmin(location, {QStringLiteral("CREATE DATABASE ") + Quoted(parked)});
        if (!outcome.Ok)
            return outcome;
        outcome =
            MoveTables(location, {{location.Database, parked}, {oldDatabase, location.Database}});
        // DropSideDatabase refuses an empty name, so nothing is dropped here after a failed move.
        DropSideDatabase(location, outcome.Ok ? parked : QString());
        if (outcome.Ok)
            DropSideDatabase(location, oldDatabase);
        return outcome;
    }
    default:
        return BackupOutcome::Failure(BackupMissingDriverText(location.Kind));
    }
}

// Deletes for good, whatever the database holds. The result is true only when the schema was
// dropped or the main file was removed.
bool DropSideDatabase(const DatabaseLocation &location, const QString &database)
{
    // Keeps a wrong or unset name from deleting the live database.
    if (database.isEmpty() || database == location.Database)
        return false;
    if (location.Kind == HvbDBTy::DBKindMySQL)
        return PlainSchemaName(database) &&
               ExecAdmin(location, {QStringLiteral("DROP DATABASE IF EXISTS ") + Quoted(database)})
                   .Ok;
    // SQLite's companion files go too, as they would otherwise lie beside a later file of the same
    // name. They are often absent, so their results are ignored.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(database + QLatin1String(suffix));
    return QFile::remove(database);
}
