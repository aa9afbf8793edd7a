// Files, folders, paths and the command line of the general helper unit.
#include "tu_hlib.h"

#include "Errcode.h"
#include "upByteReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

QString ExecutablePath()
{
    // The program's file is the one the process was started from: read once. (A later look
    // would even see a replaced program file as deleted.)
    static const QString path = [] {
        char buffer[4096];
        const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        return n <= 0 ? QString() : QFile::decodeName(QByteArray(buffer, n));
    }();
    return path;
}

QStringList &ParamOverride()
{
    static QStringList list;
    return list;
}

QStringList Arguments()
{
    if (!ParamOverride().isEmpty())
        return ParamOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::arguments();
    // Before the application object exists: the process's own command line, read once (it is
    // what the process was started with, as the application object's copy is; a program that
    // reads a setting for every file it loads would otherwise open it for each).
    // Read with the C library: a file object would be the first object of such a program and
    // set up Qt's object and thread data for it.
    static const QStringList args = [] {
        QStringList list;
        int fd;
        do
            fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return list;
        QByteArray bytes;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
            if (n > 0)
                bytes.append(buffer, n);
            else if (errno != EINTR)
                break;
        }
        ::close(fd);
        for (const QByteArray &p : bytes.split('\0'))
            if (!p.isEmpty())
                list << QString::fromLocal8Bit(p);
        return list;
    }();
    return args;
}

// The folder part (with "/") and the name part of a path.
void SplitPath(const QString &path, QString &folder, QString &name)
{
    const qsizetype slash = path.lastIndexOf(PathDelim);
    folder = slash >= 0 ? path.left(slash + 1) : QString();
    name = slash >= 0 ? path.mid(slash + 1) : path;
}

bool IsSymLinkOrFile(const QFileInfo &info)
{
    return info.isSymLink() || !info.isDir();
}

} // namespace

QString GetProgramDir()
{
    const QString exe = ExecutablePath();
    if (exe.isEmpty())
        return AddBackslash(QDir::currentPath());
    return AddBackslash(QFileInfo(exe).absolutePath());
}

QString GetResDir()
{
    return GetProgramDir() + QStringLiteral("res") + PathDelim;
}

QString GetModuleName()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&GetModuleName), &info) != 0 && info.dli_fname &&
        info.dli_fname[0] != '\0') {
        char resolved[4096];
        if (::realpath(info.dli_fname, resolved))
            return QFile::decodeName(resolved);
    }
    return ExecutablePath();
}

QString AddBackslash(const QString &path)
{
    return path.endsWith(PathDelim) ? path : path + PathDelim;
}

QString ExtractDriveRoot(const QString &path)
{
    if (path.startsWith(QStringLiteral("//"))) {
        // A network path: //server/share/
        const qsizetype serverEnd = path.indexOf(PathDelim, 2);
        if (serverEnd < 0)
            return QString();
        const qsizetype shareEnd = path.indexOf(PathDelim, serverEnd + 1);
        return AddBackslash(shareEnd < 0 ? path : path.left(shareEnd));
    }
    return path.startsWith(PathDelim) ? QString(PathDelim) : QString();
}

QString ExtractExtNoDot(const QString &fileName)
{
    QString folder, name;
    SplitPath(fileName, folder, name);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    QString ext = name.mid(dot);
    while (ext.startsWith(u'.'))
        ext.remove(0, 1);
    return ext;
}

QString NumberedExtName(const QString &fileName, int number)
{
    QString folder, name;
    SplitPath(fileName, folder, name);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return folder + name + QString::asprintf(".%03d", number);
}

QString GetTempDir()
{
    return AddBackslash(QDir::tempPath());
}

QString GetWindowsDir()
{
    // No Windows folder here: the system's configuration folder takes its place.
    return QStringLiteral("/etc/");
}

bool GetSpecialFolder(int folderId, QString &path)
{
    QString p;
    switch (folderId) {
    case CSIDL_APPDATA:
        p = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        break;
    case CSIDL_LOCAL_APPDATA:
        p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    case CSIDL_COMMON_APPDATA: {
        const QStringList all =
            QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
        p = all.size() > 1 ? all.last() : QStringLiteral("/etc/xdg");
        break;
    }
    case CSIDL_PROGRAM_FILES:
        p = QStringLiteral("/opt");
        break;
    case CSIDL_PERSONAL:
        p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case CSIDL_DESKTOPDIRECTORY:
        p = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    default:
        return false;
    }
    if (p.isEmpty())
        return false;
    while (p.size() > 1 && p.endsWith(PathDelim))
        p.chop(1);
    path = p;
    return true;
}

namespace {
QString SpecialFolderOrEmpty(int id)
{
    QString p;
    return GetSpecialFolder(id, p) ? p : QString();
}
} // namespace

QString GetAppDataDir()
{
    return SpecialFolderOrEmpty(CSIDL_APPDATA);
}

QString GetLocalAppDataDir()
{
    return SpecialFolderOrEmpty(CSIDL_LOCAL_APPDATA);
}

QString GetCommonAppDataDir()
{
    return SpecialFolderOrEmpty(CSIDL_COMMON_APPDATA);
}

QString GetProgramFilesDir()
{
    return SpecialFolderOrEmpty(CSIDL_PROGRAM_FILES);
}

bool FindIniFolder(const QString &fileName, const QString &subFolder, QString &folder,
                   const TLogLineEvent &logger)
{
    QStringList bases;
    const QString homeDrive = qEnvironmentVariable("HOMEDRIVE");
    const QString homePath = qEnvironmentVariable("HOMEPATH");
    if (!homeDrive.isEmpty() && !homePath.isEmpty())
        bases << AddBackslash(homeDrive) + homePath;
    else if (!qEnvironmentVariable("HOME").isEmpty())
        bases << qEnvironmentVariable("HOME");
    bases << GetLocalAppDataDir() << GetAppDataDir() << GetCommonAppDataDir();
    for (const QString &base : bases) {
        if (base.isEmpty())
            continue;
        const QString candidate = AddBackslash(AddBackslash(base) + subFolder);
        QString file = candidate + fileName;
        if (!QFileInfo::exists(file)) {
            // File names are compared ignoring case, like on the system the files come from.
            const QStringList match = QDir(candidate).entryList({fileName}, QDir::Files);
            if (!match.isEmpty())
                file = candidate + match.first();
        }
        errno = 0;
        // A file held by another process is there all the same.
        if (FileCanOpen(file) || errno == EBUSY) {
            folder = candidate;
            return true;
        }
        if (logger)
            logger(QStringLiteral("\"%1\": (%2) %3")
                       .arg(file)
                       .arg(errno)
                       .arg(ErrorCodeText(errno).section(u')', 1)));
    }
    return false;
}

QString GetSettingsFolder()
{
    QString folder;
    if (FindIniFolder(QStringLiteral("DROVANA.INI"), QString(), folder))
        return folder;
    return GetProgramDir();
}

QString GetBenutzerVerzeichnis()
{
    return GetSettingsFolder();
}

bool DirExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

int ForceDir(const QString &path)
{
    if (path.isEmpty())
        return -1;
    return QDir().mkpath(path) ? 0 : -1;
}

bool FileCanOpen(const QString &fileName)
{
    if (fileName.isEmpty() || QFileInfo(fileName).isDir())
        return false;
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // "Without sharing": a file that another process holds locked counts as not openable.
    const bool ok = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    if (!ok)
        errno = EBUSY;
    ::close(fd);
    return ok;
}

QString CreateTempFileName(const QString &prefix)
{
    QByteArray pattern = QFile::encodeName(GetTempDir() + prefix.left(3)) + "XXXXXX.tmp";
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0)
        return QString();
    ::close(fd);
    return QFile::decodeName(pattern);
}

std::int64_t GetFileSize64(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return -1;
    return info.size();
}

bool GetDiskSpace(const QString &path, std::int64_t &total, std::int64_t &free)
{
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return false;
    total = storage.bytesTotal();
    free = storage.bytesAvailable();
    return true;
}

std::int64_t GetDiskFree(const QString &path)
{
    std::int64_t total = 0, free = 0;
    return GetDiskSpace(path, total, free) ? free : -1;
}

int MoveFileNoReplace(const QString &source, const QString &target)
{
    // In one step where the file system can: the target's name is then never replaced, not even
    // by a file that appears between a look and the move.
    if (::renameat2(AT_FDCWD, QFile::encodeName(source).constData(), AT_FDCWD,
                    QFile::encodeName(target).constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno == EEXIST)
        return -2;
    // Not supported there, on two file systems, or no such source: the general way says which.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return -2;
    return QFile::rename(source, target) ? 0 : -1;
}

bool MoveToNumberedName(QString &fileName, int highest)
{
    const QString original = fileName;
    highest = std::clamp(highest, 1, 999);
    for (int n = 0; n <= highest; ++n) {
        fileName = NumberedExtName(original, n);
        if (MoveFileNoReplace(original, fileName) == 0)
            return true;
    }
    return false;
}

bool CopyFileBuffered(const QString &source, const QString &target, std::uint16_t blockSize,
                      bool keepDate)
{
    if (blockSize == 0)
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[blockSize]);
    bool ok = buffer != nullptr;
    while (ok) {
        const qint64 n = in.read(buffer.get(), blockSize);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (out.write(buffer.get(), n) != n) {
            ok = false;
            break;
        }
        if (n < blockSize)
            break;
    }
    ok = ok && out.flush();
    if (ok && keepDate)
        out.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    out.close();
    if (!ok)
        QFile::remove(target);
    return ok;
}

bool CompareFiles(const QString &first, const QString &second, std::uint16_t blockSize)
{
    if (blockSize == 0)
        return false;
    QFile a(first), b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    QByteArray ba(blockSize, Qt::Uninitialized), bb(blockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 na = a.read(ba.data(), blockSize);
        const qint64 nb = b.read(bb.data(), blockSize);
        if (na < 0 || nb < 0 || na != nb)
            return false;
        if (na == 0)
            return true;
        if (std::memcmp(ba.constData(), bb.constData(), size_t(na)) != 0)
            return false;
    }
}

bool CompareFilesBuffered(const QString &first, const QString &second, std::uint16_t blockSize)
{
    return CompareFiles(first, second, blockSize);
}

bool CompareStreams(QIODevice &first, QIODevice &second, const TCompareProgress &progress,
                    void *data)
{
    const qint64 size = first.size();
    if (size != second.size())
        return false;
    const qint64 step = std::max<qint64>(size / 100, 32768);
    qint64 nextStep = step;
    if (!first.seek(0) || !second.seek(0))
        return false;
    bool equal = false;
    char a[32768], b[32768];
    while (!first.atEnd()) {
        const qint64 na = first.read(a, sizeof a);
        const qint64 nb = second.read(b, sizeof b);
        equal = na > 0 && na == nb && std::memcmp(a, b, size_t(na)) == 0;
        if (progress && first.pos() >= nextStep && size > 0) {
            progress(data, double(first.pos()) * 100.0 / double(size));
            while (nextStep <= first.pos())
                nextStep += step;
        }
        if (!equal)
            break;
    }
    return equal;
}

bool IsJFIFStream(QIODevice &stream)
{
    // ITU-T T.81 (JPEG) B.1.1: a start-of-image marker, then segments of a marker and a length
    // that counts itself; JFIF 1.02: the APP0 segment whose data start with "JFIF".
    const qint64 saved = stream.pos();
    const QByteArray bytes = stream.seek(0) ? stream.readAll() : QByteArray();
    stream.seek(saved);
    TByteReader reader(bytes);
    if (reader.ReadU16BE() != 0xFFD8 || !reader.Ok())
        return false;
    while (reader.Remaining() > 0) {
        const std::uint16_t marker = reader.ReadU16BE();
        const std::uint16_t length = reader.ReadU16BE();
        if (!reader.Ok() || marker == 0xFFD9)
            return false;
        if (marker == 0xFFE0) {
            const QByteArrayView id = reader.ReadView(4);
            return reader.Ok() && id == QByteArrayView("JFIF");
        }
        if (length < 2)
            return false;
        reader.Skip(length - 2);
        if (!reader.Ok())
            return false;
    }
    return false;
}

bool DeleteFilesInDir(const QString &folder, const QString &mask)
{
    const QDir dir(folder);
    // Symbolic links count as files (a link to a folder is removed, never followed).
    const QFileInfoList entries = dir.entryInfoList(
        {mask}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        if (!IsSymLinkOrFile(e))
            continue;
        if (!QFile::remove(e.filePath())) {
            // A read-only file is deleted too.
            QFile::setPermissions(e.filePath(), e.permissions() | QFileDevice::WriteOwner);
            if (!QFile::remove(e.filePath()))
                return false;
        }
    }
    return true;
}

int DeleteFilesOlderThan(const QString &folder, const QString &mask, TDateTime date)
{
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        {mask}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int deleted = 0;
    for (const QFileInfo &e : entries) {
        const TDateTime day = DateOnly(QDateTimeToDateTime(e.lastModified()));
        if (day >= date)
            continue;
        // Deleted as a file: a folder fails and ends the run.
        if (e.isDir() && !e.isSymLink())
            return deleted;
        if (!QFile::remove(e.filePath()))
            return deleted;
        ++deleted;
    }
    return deleted;
}

bool DeleteDirTree(const QString &folder)
{
    const QString path = AddBackslash(folder);
    DeleteFilesInDir(path, QStringLiteral("*"));
    const QDir dir(path);
    const QFileInfoList rest =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &e : rest) {
        if (e.isHidden())
            continue; // a hidden folder stays and keeps this one from being removed
        QFile::setPermissions(e.filePath(), e.permissions() | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOwner);
        DeleteDirTree(e.filePath());
    }
    QString clean = path;
    if (clean.size() > 1)
        clean.chop(1);
    return QDir().rmdir(clean);
}

void FindFiles(const QString &pathMask, const QString &folderMask, QStringList *list,
               bool recursive)
{
    QString folder, mask;
    SplitPath(pathMask, folder, mask);
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QFileInfoList files = dir.entryInfoList({mask}, QDir::Files, QDir::Name);
    if (list)
        for (const QFileInfo &f : files)
            list->append(folder + f.fileName());
    if (!recursive)
        return;
    const QFileInfoList subs =
        dir.entryInfoList({folderMask.isEmpty() ? QStringLiteral("*") : folderMask},
                          QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &s : subs)
        FindFiles(folder + s.fileName() + PathDelim + mask, folderMask, list, true);
}

TDateTime GetFileDate(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? QDateTimeToDateTime(info.lastModified()) : 0;
}

// ---------------------------------------------------------------------------------------------

bool HasParam(const QString &name, bool part)
{
    const QStringList args = Arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (part ? args[i].contains(name, Qt::CaseInsensitive)
                 : args[i].compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool GetParamValue(QString &value, const QString &name, bool part)
{
    value.clear();
    const QString upperName = UpperStr(name);
    const QStringList args = Arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString arg = UpperStr(args[i]);
        const qsizetype eq = arg.indexOf(u'=');
        const QString namePart = (eq < 0 ? arg : arg.left(eq)).trimmed();
        const QString rest = eq < 0 ? QString() : arg.mid(eq + 1).trimmed();
        if (part ? namePart.contains(upperName) : namePart == upperName) {
            value = rest;
            return true;
        }
    }
    return false;
}

void SetParamList(const QStringList &arguments)
{
    ParamOverride() = arguments;
}

QString GetEnvVar(const QString &name)
{
    QString value = UpperStr(qEnvironmentVariable(name.toLocal8Bit().constData()));
    const QString prefix = UpperStr(name) + u'=';
    if (!value.isEmpty() && value.startsWith(prefix))
        value.remove(0, prefix.size());
    return value;
}

QString GetComputerNameStr()
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        return QStringLiteral("unknown");
    return name.left(15); // the network name holds at most 15 characters
}

QString GetComputerNameText()
{
    return GetComputerNameStr();
}

bool CEServicesConnectAllowed()
{
    // There is no PDA synchronisation service on this system: its key is missing.
    return false;
}

namespace {
std::atomic<bool> &Suppressed()
{
    static std::atomic<bool> flag{false};
    return flag;
}
} // namespace

void CloseAppWindow(QObject *window, bool quit)
{
    Suppressed() = true;
    if (quit) {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    } else if (window) {
        QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
    }
}

bool MainWindowSuppressed()
{
    return Suppressed();
}
