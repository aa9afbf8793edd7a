/*
 * Creates files and folders that only the current user can reach, and narrows existing ones. New
 * entries get mode 0600 or 0700 in the creating call itself, so there is no moment with wider
 * rights. Where a file may already exist, its mode is set before content is written through it.
 * The folder functions give 0 or -1, the file functions true or false, and PrivateUserFolder an
 * empty string on failure.
 */
#include "private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int ForcePrivateDir(const QString &path)
{
    if (path.isEmpty())
        return -1;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // An existing folder is accepted with the mode it has; nothing is narrowed here.
    if (QFileInfo(clean).isDir())
        return 0;
    // From the root down: each missing folder is made 0700 (the mask can only narrow it).
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString &part : parts) {
        current += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(current);
        // A part that exists is passed over: for "/a/b/c" with "/a" present, only "/a/b" and
        // "/a/b/c" are made. If a part is a file, the next mkdir or the final check fails.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return -1;
    }
    return QFileInfo(clean).isDir() ? 0 : -1;
}

bool CreatePrivateFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // An existing file counts as success and keeps its mode and content. A link that leads nowhere
    // also gives EEXIST, but exists() follows it and the result is false.
    return errno == EEXIST && QFileInfo::exists(fileName);
}

bool MakeFilePrivate(const QString &fileName)
{
    return ::chmod(QFile::encodeName(fileName).constData(), 0600) == 0;
}

bool PreparePrivateFile(const QString &fileName)
{
    // Creating comes first; the chmod then matters for a file that was already there, for example
    // with 0644.
    return CreatePrivateFile(fileName) && MakeFilePrivate(fileName);
}

bool OpenPrivate(QFileDevice &file, QIODevice::OpenMode mode)
{
    if (auto *save = qobject_cast<QSaveFile *>(&file)) {
        if (!save->open(mode))
            return false;
        // QSaveFile writes to a temporary file that replaces the target on commit, so the rights
        // are set on that file before any content. If this fails, the writing is cancelled and the
        // target stays untouched.
        if (!save->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            save->cancelWriting();
            return false;
        }
        return true;
    }
    const QString name = file.fileName();
    if (mode & QIODevice::NewOnly) {
        // Made here, so that it is new: the open itself then only takes it.
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        // NewOnly has to be taken out of the mode, because the file exists by now and the open
        // would refuse it. If the open fails, the empty file just made is removed again.
        if (file.open(mode & ~QIODevice::NewOnly))
            return true;
        QFile::remove(name);
        return false;
    }
    return PreparePrivateFile(name) && file.open(mode);
}

int MakePrivateWorkFolder(const QString &path)
{
    if (path.isEmpty())
        return -1;
    const QByteArray native = QFile::encodeName(QDir::cleanPath(QDir(path).absolutePath()));
    struct stat info = {};
    // When stat fails, the folder is taken as missing and ForcePrivateDir decides the result.
    if (::stat(native.constData(), &info) != 0)
        return ForcePrivateDir(path);
    if (!S_ISDIR(info.st_mode))
        return -1;
    // Only a folder of the current user is narrowed, 0755 to 0700 for example; the owner's own
    // bits stay as they are.
    if (info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::chmod(native.constData(), info.st_mode & 0700);
    return 0;
}

bool WritePrivateFile(const QString &fileName, const QByteArray &content)
{
    const QByteArray name = QFile::encodeName(fileName);
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // An existing file is emptied and reused; any other error of the first open ends the call.
    if (fd < 0 && errno == EEXIST)
        fd = ::open(name.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The rights are set before the first byte, which matters for a reused file with a wider mode.
    bool ok = ::fchmod(fd, 0600) == 0;
    for (qsizetype written = 0; ok && written < content.size();) {
        // A write may take only part of the data, so the loop goes on behind what was written. An
        // interrupted call is repeated; a result of 0 counts as failure.
        const ssize_t n =
            ::write(fd, content.constData() + written, std::size_t(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        written += ok ? qsizetype(n) : 0;
    }
    // close stands first so that it runs even after a failed write; its own error makes the result
    // false too.
    ok = ::close(fd) == 0 && ok;
    // A partly written file is not left behind, even if the name existed before the call.
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

QString PrivateUserFolder(const QString &name, QString *errorText)
{
    const auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return QString();
    };
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (base.isEmpty())
            return fail(QStringLiteral("no folder of the user below the home folder"));
        // A home folder that does not exist (a service account's "/nonexistent") is not made.
        const QString home = QDir::homePath();
        // With a home of "/nonexistent" and a cache folder below it, ForcePrivateDir would
        // otherwise try to create the home folder as well.
        if (base.startsWith(home + QLatin1Char('/')) && !QFileInfo(home).isDir())
            return fail(QStringLiteral("the home folder %1 does not exist").arg(home));
        if (ForcePrivateDir(base) != 0)
            return fail(QStringLiteral("no folder of the user below the home folder: %1 cannot "
                                       "be created: %2")
                            .arg(base, qt_error_string(errno)));
    }
    const QString folder = QDir(base).filePath(name);
    const QByteArray native = QFile::encodeName(folder);
    // An existing entry is no error yet; the checks below decide whether it can be used.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return fail(QStringLiteral("%1 cannot be created: %2").arg(folder, qt_error_string(errno)));
    struct stat info = {};
    // lstat does not follow links, so a symbolic link under this name is refused as no folder.
    if (::lstat(native.constData(), &info) != 0)
        return fail(QStringLiteral("%1 cannot be read: %2").arg(folder, qt_error_string(errno)));
    if (!S_ISDIR(info.st_mode))
        return fail(QStringLiteral("%1 is no folder").arg(folder));
    if (info.st_uid != ::geteuid())
        return fail(QStringLiteral("%1 belongs to another user").arg(folder));
    // Only write access of others is refused: 0755 passes, 0775 does not.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return fail(QStringLiteral("%1 is writable by other users").arg(folder));
    return folder;
}
