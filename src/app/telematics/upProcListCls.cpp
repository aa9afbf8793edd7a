#include "upProcListCls.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

/** The program file a process runs, resolved; empty when it cannot be read or was deleted. */
QString programOf(long pid)
{
    const QString exe = QStringLiteral("/proc/%1/exe").arg(pid);
    const QString ziel = QFileInfo(exe).symLinkTarget();
    if (ziel.isEmpty() || ziel.endsWith(QLatin1String(" (deleted)")))
        return {};
    return QFileInfo(ziel).canonicalFilePath();
}

bool ownProcess(long pid)
{
    struct stat st = {};
    const QByteArray pfad = QStringLiteral("/proc/%1").arg(pid).toLocal8Bit();
    return ::stat(pfad.constData(), &st) == 0 && st.st_uid == ::geteuid();
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

long TProcList::FindProcess(const QString &programFile) const
{
    const QString gesucht = QFileInfo(programFile).canonicalFilePath();
    if (gesucht.isEmpty())
        return 0;
    const QStringList eintraege = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &e : eintraege) {
        bool zahl = false;
        const long pid = e.toLong(&zahl);
        if (!zahl || pid <= 0 || pid == long(::getpid()))
            continue;
        if (ownProcess(pid) && programOf(pid) == gesucht)
            return pid;
    }
    return 0;
}

bool TProcList::EndProcess(long pid, int timeoutMs)
{
    return endProcess(pid, timeoutMs, QString());
}

bool TProcList::endProcess(long pid, int timeoutMs, const QString &program)
{
    if (pid <= 0 || !ownProcess(pid)) {
        fehler(systemText(ESRCH));
        return false;
    }
    // A process handle keeps the identifier from being reused while we signal and wait.
    const int handle = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (handle < 0) {
        fehler(systemText(errno));
        return false;
    }
    // Checked again while the handle is held: the identifier may have been given to another
    // process between the search and the opening.
    if (!ownProcess(pid) || (!program.isEmpty() && programOf(pid) != program) ||
        ::syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0) != 0) {
        fehler(systemText(errno == 0 ? ESRCH : errno));
        ::close(handle);
        return false;
    }
    pollfd p = {handle, POLLIN, 0};
    int r = 0;
    do
        r = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    while (r < 0 && errno == EINTR);
    if (r < 0)
        fehler(systemText(errno));
    ::close(handle);
    return true;
}

bool TProcList::EndProcess(const QString &programFile, int timeoutMs)
{
    return endProcess(FindProcess(programFile), timeoutMs,
                      QFileInfo(programFile).canonicalFilePath());
}

void TProcList::fehler(const QString &text)
{
    if (OnFehler)
        OnFehler(this, text);
}
