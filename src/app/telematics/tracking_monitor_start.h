#pragma once
// The main program's side of the tracking monitor: it starts the program beside itself with
// its own login, or asks a running one to show itself, and asks it to close when it ends. The
// password never stands in the command line: it goes through the child's standard input.

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

/** The name of the tracking monitor's single instance, shared by both programs. */
inline const QString TrackingMonitorInstanzName = QStringLiteral("Trackingmonitor");
/** The tracking monitor's program file name beside the main program. */
inline const QString TrackingMonitorDatei = QStringLiteral("drovana_tm");

/** What the main program keeps of a tracking monitor it started. */
class TrackingMonitorLink
{
public:
    TrackingMonitorLink();
    ~TrackingMonitorLink();

    /**
     * When a tracking monitor of this installation runs, asks it to show itself and returns
     * false. Otherwise starts the file with the arguments and writes the password and a line
     * end to its standard input; true when it started.
     */
    bool StartTrackingMonitor(const QString &datei, const QStringList &argumente,
                              const QString &passwort);
    /** Asks a running tracking monitor to save, close and end; true when one was asked. */
    bool CloseTrackingMonitor();
    /** True when a tracking monitor of this installation runs (its lock is held). */
    static bool TrackingMonitorLaeuft();

private:
    std::unique_ptr<QProcess> m_prozess;
};
