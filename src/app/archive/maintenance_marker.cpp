#include "maintenance_marker.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>

#include <signal.h>
#include <unistd.h>

namespace {

QString firstLineOf(const char *file)
{
    QFile f(QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine(128)).trimmed();
}

/** The process's start after boot in clock ticks (field 22 of its stat line); -1 when gone. */
qint64 processStartTicks(qint64 pid, bool *zombie)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = f.readAll();
    // The command name in parentheses may hold blanks: the fields follow its last ")".
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(end + 2).split(' ');
    // After the name: state (field 3) ... starttime (field 22).
    if (fields.size() < 20)
        return -1;
    if (zombie)
        *zombie = fields.at(0) == "Z";
    bool ok = false;
    const qint64 ticks = fields.at(19).toLongLong(&ok);
    return ok ? ticks : -1;
}

QString machineId()
{
    return firstLineOf("/etc/machine-id");
}

QString bootId()
{
    return firstLineOf("/proc/sys/kernel/random/boot_id");
}

QByteArray encoded(const QString &value)
{
    return QUrl::toPercentEncoding(value);
}

} // namespace

QByteArray maintenanceMarkerOriginLine()
{
    const qint64 pid = ::getpid();
    return "host=" + encoded(QSysInfo::machineHostName()) + ";machine=" + encoded(machineId()) +
           ";boot=" + encoded(bootId()) + ";pid=" + QByteArray::number(pid) +
           ";start=" + QByteArray::number(processStartTicks(pid, nullptr)) +
           ";since=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1();
}

std::optional<MaintenanceMarkerOrigin> parseMaintenanceMarkerOrigin(const QByteArray &line)
{
    MaintenanceMarkerOrigin origin;
    bool hasHost = false;
    for (const QByteArray &part : line.trimmed().split(';')) {
        const qsizetype eq = part.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = part.left(eq);
        const QString value = QUrl::fromPercentEncoding(part.mid(eq + 1));
        if (key == "host") {
            origin.host = value;
            hasHost = !value.isEmpty();
        } else if (key == "machine") {
            origin.machineId = value;
        } else if (key == "boot") {
            origin.bootId = value;
        } else if (key == "pid") {
            origin.pid = value.toLongLong();
        } else if (key == "start") {
            bool ok = false;
            origin.startTicks = value.toLongLong(&ok);
            if (!ok)
                origin.startTicks = -1;
        } else if (key == "since") {
            origin.since = QDateTime::fromString(value, Qt::ISODate);
        }
    }
    if (!hasHost || origin.pid <= 0)
        return std::nullopt;
    return origin;
}

MarkerProcess maintenanceMarkerProcess(const MaintenanceMarkerOrigin &origin)
{
    const QString ownMachine = machineId();
    if (origin.host != QSysInfo::machineHostName() ||
        (!origin.machineId.isEmpty() && !ownMachine.isEmpty() && origin.machineId != ownMachine))
        return MarkerProcess::OtherMachine;
    // Written before the machine was last started: that process has ended.
    const QString boot = bootId();
    if (!origin.bootId.isEmpty() && !boot.isEmpty() && origin.bootId != boot)
        return MarkerProcess::Gone;
    bool zombie = false;
    const qint64 ticks = processStartTicks(origin.pid, &zombie);
    if (ticks < 0) {
        // No process information to read: only a process that cannot be signalled has ended.
        return ::kill(pid_t(origin.pid), 0) == 0 || errno == EPERM ? MarkerProcess::Running
                                                                   : MarkerProcess::Gone;
    }
    if (zombie)
        return MarkerProcess::Gone; // killed, only its parent's reaping left
    // The number taken by a process started later: the marker's process has ended.
    if (origin.startTicks >= 0 && ticks != origin.startTicks)
        return MarkerProcess::Gone;
    return MarkerProcess::Running;
}

bool removeStaleMaintenanceMarker(const QString &marker, const QByteArray &judged)
{
    const QString aside = marker + QStringLiteral(".stale-%1").arg(::getpid());
    const QByteArray from = QFile::encodeName(marker);
    const QByteArray to = QFile::encodeName(aside);
    if (::rename(from.constData(), to.constData()) != 0)
        return !QFileInfo::exists(marker);
    QFile f(aside);
    const QByteArray found = f.open(QIODevice::ReadOnly) ? f.read(judged.size() + 1) : QByteArray();
    f.close();
    if (found != judged) {
        // A new operation's marker: back in its place unless yet another one took it.
        if (::link(to.constData(), from.constData()) != 0 && errno != EEXIST) {
            ::rename(to.constData(), from.constData());
            return false;
        }
        ::unlink(to.constData());
        return false;
    }
    return ::unlink(to.constData()) == 0 || errno == ENOENT;
}
