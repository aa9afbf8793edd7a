#pragma once
// The command queue of a monitor window: every change of its list and map runs as one command
// text, one per timer tick, so that drops, deletions, refreshes and address results never
// interleave. Commands carry assignment IDs and values, never references to rows or lists, so
// a command that runs after its row went away finds nothing to do instead of a dangling row.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

enum TMonitorCommand {
    cmdLoadDevices = 0,
    cmdRefreshDisplay = 1,
    cmdAddItem = 2,
    cmdDeleteItem = 3,
    cmdInternalDragDrop = 4,
    cmdExternalDragDrop = 5,
    cmdChangeSymbols = 6,
    cmdChangeIconColor = 7,
    cmdUpdateGeoLocations = 8,
    cmdCloseMonitor = 9,
};

/** The name of a command ("cmdRefreshDisplay"). */
QString MonitorCommandName(TMonitorCommand command);
/** How many parameters a command takes. */
int MonitorCommandParameterCount(TMonitorCommand command);

/** One queued command with its parameters as one text. */
struct TQueuedCommand
{
    TMonitorCommand Command = cmdLoadDevices;
    QString Parameters;
};

/** Reads the parameters of a command text back in order, each up to the next ";". */
class CommandParameters
{
public:
    explicit CommandParameters(const QString &text) : m_rest(text) {}
    int Integer();
    bool Boolean();
    double Float();
    QString Text();

private:
    QString take();
    QString m_rest;
};

/** The queue of a monitor window. */
class MonitorCommandQueue
{
public:
    /** Where the queue's traces go (text, kind 1 information, 3 error). */
    std::function<void(const QString &, int)> OnTrace;

    /**
     * Queues a command at the position (-1: the end). The number of parameters must match the
     * command's; false, with the assertion text traced, when it does not. A refresh, load or
     * close next to the same command, and an address update next to the same command with the
     * same text, is rejected as a duplicate.
     */
    bool AddCommand(TMonitorCommand command, const QVariantList &parameters, int position = -1);
    /** Takes the first command; false when the queue is empty. */
    bool Take(TQueuedCommand &command);
    void Clear() { m_queue.clear(); }
    int Count() const { return int(m_queue.size()); }
    const std::vector<TQueuedCommand> &Commands() const { return m_queue; }

    /** The parameters as one text: integers decimal, Booleans "True"/"False", floats. */
    static QString ParameterText(const QVariantList &parameters);

private:
    void trace(const QString &text, int kind) const;
    std::vector<TQueuedCommand> m_queue;
};
