#pragma once
// The journal entry of an archiving object's runs: one file per object, locked by the object as
// long as it lives, named "<name>.lauf" while a run is under way and "<name>.frei" between runs.
// A run so costs no file of its own to make and delete: only its text and two renames.

#include <QByteArray>
#include <QString>

class ArchiveJournalEntry
{
public:
    ArchiveJournalEntry() = default;
    ~ArchiveJournalEntry(); // removes the entry while still holding its lock
    ArchiveJournalEntry(const ArchiveJournalEntry &) = delete;
    ArchiveJournalEntry &operator=(const ArchiveJournalEntry &) = delete;

    /**
     * Writes the run's text and names the entry as a run's ("<name>.lauf"), the text whole
     * before the name shows; the entry is made (in `folder`, with a trailing slash) the first
     * time. False when the entry cannot be made or written.
     */
    bool begin(const QString &folder, const QByteArray &text);
    /** Names the entry idle again: the run is settled. */
    void end();
    /** The entry's path while a run is under way (empty when none). */
    QString runPath() const { return m_running ? path(Running) : QString(); }
    /** Whether the entry is made and held in `folder` (so the folder exists). */
    bool isOpenIn(const QString &folder) const { return m_fd >= 0 && folder == m_folder; }
    /** Whether `file` is this object's entry, under either name. */
    bool isOwn(const QString &file) const;

    static constexpr const char *Running = ".lauf";
    static constexpr const char *Idle = ".frei";

private:
    bool create(const QString &folder);
    void close();
    QString path(const char *suffix) const { return m_folder + m_name + QLatin1String(suffix); }

    QString m_folder;
    QString m_name;
    int m_fd = -1;
    bool m_running = false;
};

/**
 * The entry of another object, taken over when that object is gone (its lock free) and the
 * file at the path is still the one locked. Closing gives the lock back.
 */
class EndedJournalEntry
{
public:
    explicit EndedJournalEntry(const QString &path);
    ~EndedJournalEntry();
    EndedJournalEntry(const EndedJournalEntry &) = delete;
    EndedJournalEntry &operator=(const EndedJournalEntry &) = delete;

    /** True when the entry's object is gone and the entry is now held here. */
    bool taken() const { return m_fd >= 0; }
    /** The entry's text. */
    QByteArray text() const;
    /** Removes the entry (while held). */
    void remove();

private:
    QString m_path;
    int m_fd = -1;
};
