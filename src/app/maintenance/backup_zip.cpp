/*
 * Writes, lists, checks and unpacks backup zips with libzip. Writing builds the zip under a part
 * name and gives it the final name only after it is closed. Unpacking checks the whole archive
 * first, then copies each wanted member into a temporary file beside its target, renames it, and
 * at the end syncs all of them together. ExtractBackupZip merely maps member names to paths below
 * a folder and leaves the work to ExtractBackupZipTo. Failures come back as an outcome with a
 * German text; files already renamed stay in place when a later member fails.
 */
#include "backup_zip.h"

#include "private_files.h"
#include "stop_step.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <memory>

namespace {

// Discards instead of closing: an early return then drops the pending changes rather than writing
// them. After a successful zip_close the handle is already freed, so the pointer must be released,
// not destroyed.
struct ZipCloser
{
    void operator()(zip_t *archive) const
    {
        if (archive)
            zip_discard(archive);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser
{
    void operator()(zip_file_t *file) const
    {
        if (file)
            zip_fclose(file);
    }
};

/** Why a zip could not be opened, in the words of the protocols. */
QString OpenErrorText(int code)
{
    switch (code) {
    case ZIP_ER_NOENT:
        return QStringLiteral("Datei nicht vorhanden");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return QStringLiteral("Datei nicht lesbar");
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
        return QStringLiteral("Datei ist beschädigt oder unvollständig");
    case ZIP_ER_MEMORY:
        return QStringLiteral("nicht genügend Arbeitsspeicher");
    default:
        return QStringLiteral("Zip-Fehler %1").arg(code);
    }
}

ZipPtr OpenForReading(const QString &zipFile, QString &error)
{
    int code = 0;
    // ZIP_CHECKCONS compares the central directory with the headers of the members, so a damaged
    // or cut archive fails here, before any member is read.
    zip_t *archive =
        zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        error = QStringLiteral("Keine lesbare Sicherungsdatei: %1").arg(OpenErrorText(code));
    return ZipPtr(archive);
}

QString MemberName(zip_t *archive, zip_uint64_t index)
{
    // libzip hands the name out as UTF-8 and converts one stored in an older encoding. A name that
    // cannot be read becomes an empty string, which NameProblem refuses.
    const char *name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

bool IsProgramFile(const QString &name)
{
    static const QStringList suffixes = {
        QStringLiteral(".exe"), QStringLiteral(".dll"), QStringLiteral(".so"),
        QStringLiteral(".sh"),  QStringLiteral(".bat"), QStringLiteral(".cmd"),
        QStringLiteral(".com"), QStringLiteral(".scr"), QStringLiteral(".msi")};
    for (const QString &suffix : suffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    // Versioned libraries such as "libx.so.6" end in a number, which the suffix list would miss.
    return name.contains(QStringLiteral(".so."), Qt::CaseInsensitive);
}

/** Whether a member is a program (by its name or its execute permission). */
bool IsProgramMember(zip_t *archive, zip_uint64_t index, const QString &name)
{
    if (IsProgramFile(name))
        return true;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // For entries made on Unix the upper 16 bits hold the file mode: 0755 & 0111 gives 0111, a
    // program; 0644 & 0111 gives 0, plain data. Entries of other systems are judged by name alone.
    return zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
           system == ZIP_OPSYS_UNIX && (mode_t(attributes >> 16) & 0111) != 0;
}

/** Why a member name may not be extracted; empty when it may. */
QString NameProblem(const QString &name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return QStringLiteral("leerer Name");
    // Catches "/etc/x", "\x" and a drive such as "C:\x", whose second character is the colon.
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return QStringLiteral("absoluter Pfad");
    // Both separators count, so "a\..\b" splits into "a", ".." and "b" and is refused. Whole parts
    // are compared, therefore "a..b" passes.
    const QStringList parts = QString(name)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QStringLiteral(".."))
            return QStringLiteral("Pfad mit \"..\"");
    }
    return QString();
}

/** A file written under a temporary name beside its target, renamed over it by Commit. */
struct PartFile
{
    explicit PartFile(const QString &target)
        : Target(target), File(target + QStringLiteral(".part-") +
                               QString::number(QCoreApplication::applicationPid()))
    {
        // The file is opened with NewOnly, which fails on an existing one; a leftover with the
        // same process number has to go first.
        QFile::remove(File.fileName());
    }
    ~PartFile()
    {
        // Covers each early return between opening and Commit: the unfinished file disappears and
        // the target keeps its former content.
        if (!Committed) {
            File.close();
            QFile::remove(File.fileName());
        }
    }
    bool Commit()
    {
        // The disk starts on the file now; SyncFiles waits for it with the others at the end.
        if (File.flush())
            ::sync_file_range(File.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
        File.close();
        // An error that remains after flushing and closing means that the content may be
        // incomplete. The rename is then skipped and the destructor removes the temporary file.
        if (File.error() != QFileDevice::NoError)
            return false;
        // rename(2) replaces the target in one step, also a read-only one.
        Committed = ::rename(QFile::encodeName(File.fileName()).constData(),
                             QFile::encodeName(Target).constData()) == 0;
        return Committed;
    }
    QString Target;
    QFile File;
    bool Committed = false;
};

/**
 * Makes written files and their names durable: the contents of every file, then the folders
 * that hold them. Waiting once for all of them costs little more than for the largest.
 */
bool SyncFiles(const QStringList &files)
{
    // For contents fdatasync is enough, as it also writes the metadata needed to read them back. A
    // folder gets fsync because the renames are recorded there.
    const auto sync = [](const QString &path, int flags, bool data) {
        const int fd = ::open(QFile::encodeName(path).constData(), flags);
        if (fd < 0)
            return false;
        const bool ok = (data ? ::fdatasync(fd) : ::fsync(fd)) == 0;
        ::close(fd);
        return ok;
    };
    QStringList folders;
    for (const QString &file : files) {
        if (!sync(file, O_RDONLY, true))
            return false;
        const QString folder = QFileInfo(file).path();
        // Thousands of files in one folder need only one sync of that folder.
        if (!folders.contains(folder))
            folders << folder;
    }
    for (const QString &folder : folders) {
        if (!sync(folder, O_RDONLY | O_DIRECTORY, false))
            return false;
    }
    return true;
}

} // namespace

BackupOutcome WriteBackupZip(const QString &zipFile, const std::vector<BackupZipMember> &members,
                             const std::function<bool(int, int)> &progress, int level)
{
    const QString part = zipFile + QStringLiteral(".part");
    QFile::remove(part);
    // libzip writes the zip through a file beside it that takes the rights of the file it
    // replaces: an empty part of the owner alone makes that one the owner's from its creation
    // (a new one would be readable by every local user under the usual mask).
    if (!CreatePrivateFile(part))
        return BackupOutcome::Failure(
            QStringLiteral("Sicherungsdatei '%1' konnte nicht angelegt werden").arg(zipFile));
    int code = 0;
    // The part exists already, as an empty file; ZIP_TRUNCATE makes libzip start a new archive in
    // its place instead of reading it.
    ZipPtr archive(zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) {
        QFile::remove(part);
        return BackupOutcome::Failure(
            QStringLiteral("Sicherungsdatei '%1' konnte nicht angelegt werden").arg(zipFile));
    }
    // The callback runs inside zip_close, roughly once per percent. Waiting for a value above 0
    // places the stop where writing has begun.
    if (StopStepWanted("backup-zip-writing"))
        zip_register_progress_callback_with_state(
            archive.get(), 0.01,
            [](zip_t *, double done, void *) {
                if (done > 0)
                    StopAtStep("backup-zip-writing");
            },
            nullptr, nullptr);
    const int total = int(members.size());
    int done = 0;
    for (const BackupZipMember &member : members) {
        // Only registers the file, from offset 0 to its end (-1). Its data are read in zip_close,
        // so the source files must exist unchanged until then.
        zip_source_t *source =
            zip_source_file(archive.get(), QFile::encodeName(member.SourceFile).constData(), 0, -1);
        if (!source)
            return BackupOutcome::Failure(
                QStringLiteral("Datei '%1' nicht lesbar").arg(member.SourceFile));
        // ZIP_FL_OVERWRITE lets a later member of the same name replace the earlier one instead of
        // failing.
        const zip_int64_t index = zip_file_add(archive.get(), member.Name.toUtf8().constData(),
                                               source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // The archive owns the source only once zip_file_add has succeeded; after a failure it
            // still belongs to the caller.
            zip_source_free(source);
            return BackupOutcome::Failure(QString::fromUtf8(zip_strerror(archive.get())));
        }
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE,
                                 zip_uint32_t(level));
        ++done;
        // Counts registered members, not compressed ones: with three members the calls are 1/3,
        // 2/3 and 3/3, all before zip_close does the long work. A false return ends the run with
        // the archive discarded.
        if (progress && !progress(done, total))
            return BackupOutcome::Failure(QStringLiteral("Vorgang durch Benutzer abgebrochen!"));
    }
    // The files are read and compressed here.
    if (zip_close(archive.get()) != 0) {
        // Fetched while the handle is alive: a failed zip_close leaves the archive open, and
        // ZipPtr discards it on return.
        const QString text = QString::fromUtf8(zip_strerror(archive.get()));
        QFile::remove(part);
        return BackupOutcome::Failure(
            QStringLiteral("Sicherungsdatei '%1' konnte nicht geschrieben werden: %2")
                .arg(zipFile, text));
    }
    (void)archive.release(); // closed above
    if (total == 0)
        CreatePrivateFile(part); // libzip writes no file for an empty zip
    // Every driver's data are in it: the zip is its owner's alone, like the database.
    MakeFilePrivate(part);
    // QFile::rename does not overwrite an existing file, so the previous zip of this name must go
    // first.
    QFile::remove(zipFile);
    if (!QFile::rename(part, zipFile)) {
        QFile::remove(part);
        return BackupOutcome::Failure(
            QStringLiteral("Sicherungsdatei '%1' konnte nicht angelegt werden").arg(zipFile));
    }
    return BackupOutcome::Success();
}

QStringList RemoveBackupZipLeftovers(const QString &directory)
{
    // Accepts "DROVANA_x.zip.part" and the same name with a dot and six letters or digits, the
    // form of libzip's own temporary file. "DROVANA_x.zip.part-12" does not match.
    static const QRegularExpression leftover(
        QStringLiteral("^DROVANA_.*\\.zip\\.part(\\.[A-Za-z0-9]{6})?$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList removed;
    // An empty path would make QDir search the current directory.
    if (directory.isEmpty())
        return removed;
    const QDir dir(directory);
    // The wildcard only narrows the listing; the expression decides. Symbolic links are left out,
    // and a name is reported only if its file could be removed.
    for (const QFileInfo &info :
         dir.entryInfoList({QStringLiteral("DROVANA_*.zip.part*")},
                           QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (leftover.match(info.fileName()).hasMatch() && QFile::remove(info.filePath()))
            removed << info.fileName();
    }
    return removed;
}

// Gives the member names as stored, without folder entries, which end in a slash. The list is
// cleared first, so it is empty when the archive cannot be opened.
bool ListBackupZip(const QString &zipFile, QStringList &members, QString &error)
{
    members.clear();
    const ZipPtr archive = OpenForReading(zipFile, error);
    if (!archive)
        return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = MemberName(archive.get(), zip_uint64_t(i));
        if (!name.endsWith(QLatin1Char('/')))
            members << name;
    }
    return true;
}

// Judges all members, also those that an extraction would skip, so one bad name refuses the whole
// archive before anything is written. Folder entries are tested for name and link but add nothing
// to the size.
BackupOutcome CheckBackupZip(const QString &zipFile, const QString &baseDir,
                             const BackupZipLimits &limits)
{
    QString error;
    const ZipPtr archive = OpenForReading(zipFile, error);
    if (!archive)
        return BackupOutcome::Failure(error);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count > limits.MaxMembers)
        return BackupOutcome::Failure(QStringLiteral("Zu viele Dateien in der Sicherungsdatei"));
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = MemberName(archive.get(), zip_uint64_t(i));
        const auto refuse = [&](const QString &why) {
            return BackupOutcome::Failure(
                QStringLiteral("Unzulässige Datei \"%1\" in der Sicherungsdatei: %2")
                    .arg(name, why));
        };
        const QString problem = NameProblem(name);
        if (!problem.isEmpty())
            return refuse(problem);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive.get(), zip_uint64_t(i), 0, &system,
                                             &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            const mode_t mode = mode_t(attributes >> 16);
            // The file type sits in the same mode bits: 0120777 is a symbolic link, 0100644 a
            // regular file.
            if (S_ISLNK(mode))
                return refuse(QStringLiteral("Verknüpfung"));
        }
        if (name.endsWith(QLatin1Char('/')))
            continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Without a valid size neither limit could be applied, so such a member is refused.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE))
            return refuse(QStringLiteral("nicht lesbar"));
        // Compared unsigned, before the cast below: a huge stored size would turn negative as
        // qint64 and slip under the limits.
        if (stat.size > zip_uint64_t(limits.MaxMemberBytes))
            return refuse(QStringLiteral("zu groß"));
        total += qint64(stat.size);
        // Tested after each addition: with a limit of 100, members of 60 and 50 bytes fail at the
        // second, with 110.
        if (total > limits.MaxTotalBytes)
            return BackupOutcome::Failure(QStringLiteral("Die Sicherungsdatei ist zu groß"));
    }
    // The total counts unpacked sizes. If the volume or its free space cannot be determined, this
    // test is skipped and a full disk shows up as a write error instead.
    const QStorageInfo storage(baseDir);
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < total)
        return BackupOutcome::Failure(
            QStringLiteral("Nicht mehr genügend freier Speicher auf Laufwerk %1 !!")
                .arg(storage.rootPath()));
    return BackupOutcome::Success();
}

BackupOutcome ExtractBackupZip(const QString &zipFile, const QString &baseDir,
                               const std::function<bool(const QString &)> &wanted,
                               QStringList &extracted, const BackupZipLimits &limits)
{
    const QDir base(baseDir);
    return ExtractBackupZipTo(
        zipFile, baseDir,
        [&](const QString &name) {
            // An empty function wants every member; an empty path tells ExtractBackupZipTo to skip
            // this one.
            if (wanted && !wanted(name))
                return QString();
            // With the base "/data", "Archiv\a.pdf" becomes "/data/Archiv/a.pdf". The result stays
            // below the base because CheckBackupZip has already refused absolute names and "..":
            // filePath would return an absolute name unchanged.
            return QDir::cleanPath(
                base.filePath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))));
        },
        extracted, limits);
}

BackupOutcome ExtractBackupZipTo(const QString &zipFile, const QString &spaceDir,
                                 const std::function<QString(const QString &)> &targetOf,
                                 QStringList &extracted, const BackupZipLimits &limits)
{
    extracted.clear();
    // spaceDir serves only the test for free space. Where files go is decided by targetOf alone,
    // whose paths are used as they come.
    BackupOutcome outcome = CheckBackupZip(zipFile, spaceDir, limits);
    if (!outcome.Ok)
        return outcome;
    QString error;
    const ZipPtr archive = OpenForReading(zipFile, error);
    if (!archive)
        return BackupOutcome::Failure(error);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<char> buffer(256 * 1024);
    QStringList targets;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = MemberName(archive.get(), zip_uint64_t(i));
        if (name.endsWith(QLatin1Char('/')))
            continue;
        // Without a targetOf every member is skipped and the call succeeds with an empty list.
        const QString target = targetOf ? targetOf(name) : QString();
        if (target.isEmpty())
            continue;
        // Programs come from the installation, never from a backup.
        if (IsProgramMember(archive.get(), zip_uint64_t(i), name))
            continue;
        if (ForcePrivateDir(QFileInfo(target).absolutePath()) != 0)
            return BackupOutcome::Failure(
                QStringLiteral("Verzeichnis für \"%1\" konnte nicht angelegt werden").arg(name));
        std::unique_ptr<zip_file_t, ZipFileCloser> in(
            zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!in)
            return BackupOutcome::Failure(QString::fromUtf8(zip_strerror(archive.get())));
        // Written beside its target and renamed over it when complete; all of them are made
        // durable together at the end (a sync per file costs more than the unpacking of a few
        // thousand archive files).
        PartFile out(target);
        // NewOnly ensures that the data go into a file created just now with the owner's rights,
        // not into one that already lay there.
        if (!out.File.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return BackupOutcome::Failure(
                QStringLiteral("\"%1\" konnte nicht geschrieben werden: %2")
                    .arg(target, out.File.errorString()));
        qint64 written = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
            // libzip also reports a checksum mismatch this way once the data end, so a damaged
            // member never reaches Commit.
            if (n < 0)
                return BackupOutcome::Failure(
                    QStringLiteral("Fehler beim Entpacken der Sicherungsdatei! %1")
                        .arg(QString::fromUtf8(zip_file_strerror(in.get()))));
            if (n == 0)
                break;
            written += n;
            // Counts the bytes really unpacked, since the size that the check saw is only what the
            // archive states about itself.
            if (written > limits.MaxMemberBytes || out.File.write(buffer.data(), n) != n)
                return BackupOutcome::Failure(
                    QStringLiteral("\"%1\" konnte nicht geschrieben werden").arg(target));
        }
        if (!out.Commit())
            return BackupOutcome::Failure(
                QStringLiteral("\"%1\" konnte nicht geschrieben werden: %2")
                    .arg(target, out.File.errorString()));
        // Noted only after the rename: when a later member fails, the caller's list names exactly
        // the members whose targets are already replaced.
        extracted << name;
        targets << target;
    }
    // Until this succeeds a power failure could still lose the renamed files, so a failed sync
    // fails the whole extraction although the files are in place.
    if (!SyncFiles(targets))
        return BackupOutcome::Failure(
            QStringLiteral("Die entpackten Dateien konnten nicht gesichert werden"));
    return BackupOutcome::Success();
}
