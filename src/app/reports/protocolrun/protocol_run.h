#pragma once

// What every protocol window's run shares, without a window: the re-read flag, the abort flag,
// the pump that lets the window process its events at most every 250 ms, and the messages of
// a run: (133) per download that does not load, (067) after an abort, (111) without rows.

#include <QString>
#include <QStringList>

#include <functional>

/**
 * The state of a protocol window's run. A window marks every change of its selection
 * (MarkChanged); a run starts only while the data are marked (NeedsReading), Start clears the
 * abort flag and the messages, the reading loops call Pump and stop at Cancelled, and Finish
 * adds the closing message and clears the mark. Printing is allowed only after a complete run
 * that wrote rows.
 */
class ProtocolRun
{
public:
    /** Called by Pump at most every 250 ms (the window processes its pending events). */
    std::function<void()> Yield;

    /** The selection changed: the next run reads again; printing waits for it. */
    void MarkChanged();
    bool NeedsReading() const { return m_changed; }

    /** A run begins: no abort, no messages, the pump's clock starts. */
    void Start();
    /** "Abbrechen" was confirmed: the loops stop at their next step. */
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }
    /** Gives the window its events when 250 ms have passed since the last time. */
    void Pump();

    /** A download that could not be loaded (missing file or blob, unreadable content). */
    void AddMissingFile(const QString &path);
    /** The same, unless the run names the file already. */
    void AddMissingFileOnce(const QString &path);
    /** Forgets the messages (the data of the last run were dropped). */
    void ClearMessages() { m_messages.clear(); }
    /** Any other message of the run. */
    void AddMessage(const QString &text) { m_messages << text; }

    /**
     * The run ended with `rows` grid rows: (067) after an abort, (111) without rows. The data
     * are no longer marked; printing is allowed when the run was complete and wrote rows.
     */
    void Finish(int rows);
    bool PrintAllowed() const { return m_printAllowed; }

    /** The messages of the last run, in order. */
    const QStringList &Messages() const { return m_messages; }

private:
    bool m_changed = true;
    bool m_cancelled = false;
    bool m_printAllowed = false;
    qint64 m_lastYield = 0;
    QStringList m_messages;
};
