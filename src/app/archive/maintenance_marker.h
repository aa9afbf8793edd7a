#pragma once

// Where a maintenance marker comes from: its second line names the machine, the process and
// the time at which the operation began, so that a start on the same machine can tell a marker
// whose process is gone (a killed backup, restore or reorganisation) from one whose operation
// still runs. The first line stays the operation word.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

/** The machine, process and start of the operation that wrote a marker. */
struct MaintenanceMarkerOrigin
{
    QString host;           ///< the machine's name, for people
    QString machineId;      ///< the machine's identity; empty when unknown
    QString bootId;         ///< the boot of the machine the process ran in; empty when unknown
    qint64 pid = 0;         ///< the process
    qint64 startTicks = -1; ///< the process's start after boot in clock ticks; -1 when unknown
    QDateTime since;        ///< when the operation began
};

/** The second line of a marker that this process writes now (without its line end). */
QByteArray maintenanceMarkerOriginLine();

/** The origin a marker's second line names; nothing when it names none (an older marker). */
std::optional<MaintenanceMarkerOrigin> parseMaintenanceMarkerOrigin(const QByteArray &line);

/** What became of the process that wrote a marker. */
enum class MarkerProcess {
    Running,      ///< it runs on this machine (or cannot be ruled out)
    Gone,         ///< it ran on this machine and has ended
    OtherMachine, ///< it runs or ran on another machine: nothing can be told from here
};

/** Looks for the process of the origin on this machine. */
MarkerProcess maintenanceMarkerProcess(const MaintenanceMarkerOrigin &origin);

/**
 * Removes the marker file when it still holds `judged` (the content found stale): taken aside
 * first, so that a marker that a new operation wrote meanwhile is put back, not removed. True
 * when the stale marker is gone.
 */
bool removeStaleMaintenanceMarker(const QString &marker, const QByteArray &judged);
