#pragma once
// Several archived files in one transaction. On the servers each file runs under a save point
// of its own (a file that fails is rolled back alone). The embedded engine's save point copies
// every page the file touches once more, so there a file runs without one: a file that fails
// before it wrote anything leaves nothing to undo; one that fails after it wrote takes the whole
// transaction with it, and the files pending in it are undone and handed back to be archived
// again (each alone). A file that succeeded stays pending: its archive copy keeps its temporary
// name, its source file stays untouched and its journal entry stays under way until the group
// is committed. Only then is each pending file finished (or, when the commit fails, undone) and
// told its outcome, in the order the files were archived.

#include <QElapsedTimer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class ArchiveJournalEntry;
class THvbConnection;

/** Runs a statement without values (a save point's, a setting's) on `connection`. */
bool ExecArchiveStatement(THvbConnection *connection, const QString &sql);

/** How the rows of a pending file ended. */
enum class ArchivePendingOutcome {
    Committed,
    /** Not committed: the file failed with the group. */
    Failed,
    /** Rolled back because another file of the group failed after writing: not failed itself. */
    Replay,
};

/** What is left to do for a file whose rows wait for the group's commit. */
struct ArchivePendingFile
{
    /**
     * Finishes the file once its rows are committed (names the copy, treats the source) or
     * undoes it when they are not (removes the copy; the source stays as it was).
     */
    std::function<void(ArchivePendingOutcome outcome, const QString &error)> complete;
    /** The temporary copy (empty when none): removed when the group goes without a commit. */
    QString temp;
    /** The file's journal entry, under way until the file is finished or undone. */
    std::unique_ptr<ArchiveJournalEntry> journal;
    /** Told the outcome after `complete`, in the order they were added. */
    std::vector<std::function<void(bool committed, const QString &error)>> settled;
};

class ArchiveGroup
{
public:
    /** The group commits once it holds this many files or is this old, whichever comes first. */
    struct Limits
    {
        int files = 64;
        int milliseconds = 1000;
    };

    explicit ArchiveGroup(THvbConnection *connection);
    ArchiveGroup(THvbConnection *connection, Limits limits);
    /** Rolls back what is not committed; its pending files are undone without being told. */
    ~ArchiveGroup();
    ArchiveGroup(const ArchiveGroup &) = delete;
    ArchiveGroup &operator=(const ArchiveGroup &) = delete;

    THvbConnection *connection() const { return m_connection; }
    /** The group's transaction is open. */
    bool isOpen() const { return m_open; }
    int pendingCount() const { return int(m_pending.size()); }
    /** The group holds as many files as its limit allows, or is as old as its limit. */
    bool isDue() const;

    /**
     * Commits the group's transaction, then finishes each pending file (copy named, source
     * treated, journal entry settled) or, when the commit fails, undoes it (copy removed, source
     * untouched); each is told the outcome. True when everything was committed (or nothing was
     * pending and nothing open).
     */
    bool commit();
    /** The engine's text of the last failed begin or commit. */
    QString errorText() const { return m_error; }

    // --- For the archiving of one file -------------------------------------------------------

    /**
     * Opens the group's transaction unless open (`beforeOpen` runs first, e.g. to settle what
     * killed runs left), then sets the file's save point (on the servers) or notes how many rows
     * the session changed so far (embedded). False when either is refused.
     */
    bool enterFile(const std::function<void()> &beforeOpen);
    /** Releases the file's save point: its rows stay in the group. False when refused. */
    bool keepFile();
    /**
     * Keeps what the file wrote so far although the file fails: in the group under a save
     * point; embedded the group is committed at once (with its pending files), since a later
     * file failing could not take the rows back alone. False when refused.
     */
    bool keepFailingFile();
    /**
     * Takes back what the file wrote. To its save point; embedded nothing when the file wrote
     * nothing, else the whole transaction: then each pending file is undone and told so, and
     * replayWanted() says they are to be archived again. False when the engine refused.
     */
    bool dropFile();
    /**
     * Pending files were undone because another file failed after writing (they did not fail
     * themselves): they, and the failing file, are to be archived again, each alone. Reading it
     * clears it.
     */
    bool takeReplayWanted();
    bool replayWanted() const { return m_replayWanted; }
    /** Adds a file that succeeded; it is told its outcome by commit(). */
    void addPending(ArchivePendingFile file);
    /** Adds a receiver of the outcome to the file added last. */
    void whenSettled(std::function<void(bool committed, const QString &error)> receiver);
    /** A journal entry from the group's pool (made when none is free). */
    std::unique_ptr<ArchiveJournalEntry> takeJournalEntry();
    /** Gives a settled entry back to the pool. */
    void returnJournalEntry(std::unique_ptr<ArchiveJournalEntry> entry);
    /** Whether `file` is one of the group's journal entries (pool or pending). */
    bool ownsJournalEntry(const QString &file) const;

private:
    void settle(ArchivePendingOutcome outcome, const QString &error);
    /** Undoes every pending file without telling anyone (the transaction is gone already). */
    void discard();
    void restoreTempStore();

    THvbConnection *m_connection;
    Limits m_limits;
    bool m_open = false;
    bool m_ownTransaction = false;
    bool m_tempInMemory = false;
    // The session's changed rows when the file under way began (embedded); -1: a save point.
    qint64 m_changesAtEntry = -1;
    bool m_replayWanted = false;
    QElapsedTimer m_age;
    QString m_error;
    std::deque<ArchivePendingFile> m_pending;
    std::vector<std::unique_ptr<ArchiveJournalEntry>> m_pool;
};
