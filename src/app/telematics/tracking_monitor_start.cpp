/*
 * Starts, finds and closes the tracking monitor through a single-instance lock tied to the
 * settings file. Each call probes the lock: getting it means that no monitor runs, and a refusal
 * without an error text means that one does.
 */
#include "tracking_monitor_start.h"

#include "settings_file.h"
#include "single_instance.h"

#include <QProcess>

// Defined here, where QProcess is a complete type, as the unique_ptr member needs.
TrackingMonitorLink::TrackingMonitorLink() = default;

TrackingMonitorLink::~TrackingMonitorLink()
{
    if (m_prozess && m_prozess->state() != QProcess::NotRunning) {
        // The monitor saves its windows before it ends; it is left to do so, not killed.
        m_prozess->waitForFinished(10000);
        if (m_prozess->state() != QProcess::NotRunning) {
            m_prozess->setParent(nullptr);
            (void)m_prozess.release(); // still running: not killed by the destructor
        }
    }
}

bool TrackingMonitorLink::TrackingMonitorLaeuft()
{
    TSingleInstance probe(TrackingMonitorInstanzName, GetIniFileName());
    if (probe.Erwerben()) {
        probe.Freigeben();
        return false;
    }
    // With an error text the lock could not be tested, which does not count as running.
    return probe.ErrorText().isEmpty();
}

bool TrackingMonitorLink::StartTrackingMonitor(const QString &datei, const QStringList &argumente,
                                               const QString &passwort)
{
    TSingleInstance probe(TrackingMonitorInstanzName, GetIniFileName());
    if (!probe.Erwerben()) {
        if (probe.ErrorText().isEmpty())
            probe.requestShowMain();
        return false;
    }
    // Given back before the start, so that the new monitor can take it.
    probe.Freigeben();
    m_prozess = std::make_unique<QProcess>();
    m_prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    m_prozess->start(datei, argumente);
    if (!m_prozess->waitForStarted(10000)) {
        m_prozess.reset();
        return false;
    }
    m_prozess->write(passwort.toUtf8() + '\n');
    m_prozess->waitForBytesWritten(2000);
    // The child sees the end of its input after the password line.
    m_prozess->closeWriteChannel();
    return true;
}

bool TrackingMonitorLink::CloseTrackingMonitor()
{
    TSingleInstance probe(TrackingMonitorInstanzName, GetIniFileName());
    if (probe.Erwerben()) {
        probe.Freigeben();
        return false;
    }
    return probe.requestCloseMain();
}
