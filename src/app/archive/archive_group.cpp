#include "archive_group.h"

#include "HvbMain.h"
#include "archive_journal.h"

#include <QFile>

namespace {

const QString SavePoint = QStringLiteral("ARCHIVDATEI");

} // namespace

bool ExecArchiveStatement(THvbConnection *connection, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    return q.ExecSQL();
}

ArchiveGroup::ArchiveGroup(THvbConnection *connection) : ArchiveGroup(connection, Limits()) {}

ArchiveGroup::ArchiveGroup(THvbConnection *connection, Limits limits)
    : m_connection(connection), m_limits(limits)
{
}

ArchiveGroup::~ArchiveGroup()
{
    if (m_open && m_ownTransaction && m_connection && m_connection->InTransaction())
        m_connection->Rollback();
    m_open = false;
    restoreTempStore();
    discard();
}

bool ArchiveGroup::isDue() const
{
    if (!m_open)
        return false;
    return int(m_pending.size()) >= m_limits.files ||
           (m_age.isValid() && m_age.elapsed() >= m_limits.milliseconds);
}

bool ArchiveGroup::enterFile(const std::function<void()> &beforeOpen)
{
    if (!m_connection)
        return false;
    if (m_open && !m_connection->InTransaction()) {
        // Something ended the group's transaction behind its back: what it held is not known
        // to be committed.
        m_open = false;
        m_error = QStringLiteral("the transaction of the archive group ended unexpectedly");
        settle(ArchivePendingOutcome::Failed, m_error);
    }
    if (!m_open) {
        if (beforeOpen)
            beforeOpen();
        if (m_connection->InTransaction()) {
            m_error = QStringLiteral("a transaction of another is open");
            return false;
        }
        // SQLite keeps what a save point may have to undo in a journal of its own, on disk
        // once it grows past a few pages (every file of a group writes about a megabyte):
        // in memory for the group's transaction (the setting takes effect when it begins).
        if (const QString inMemory = m_connection->dialect().tempStoreSql(true);
            !inMemory.isEmpty())
            m_tempInMemory = ExecArchiveStatement(m_connection, inMemory);
        if (!m_connection->StartTransaction()) {
            restoreTempStore();
            m_error = m_connection->LastErrorText();
            return false;
        }
        m_open = true;
        m_ownTransaction = true;
        m_age.start();
    }
    // Where the session counts its changed rows (embedded), a file's rows are told apart by
    // that count; elsewhere by a save point.
    m_changesAtEntry = m_connection->ChangedRows();
    if (m_changesAtEntry < 0 &&
        !ExecArchiveStatement(m_connection, QStringLiteral("SAVEPOINT ") + SavePoint)) {
        m_error = m_connection->LastErrorText();
        return false;
    }
    return true;
}

bool ArchiveGroup::keepFile()
{
    if (m_changesAtEntry >= 0)
        return true; // embedded: no save point
    if (ExecArchiveStatement(m_connection, QStringLiteral("RELEASE SAVEPOINT ") + SavePoint))
        return true;
    m_error = m_connection->LastErrorText();
    return false;
}

bool ArchiveGroup::keepFailingFile()
{
    if (m_changesAtEntry < 0)
        return keepFile();
    return commit();
}

bool ArchiveGroup::takeReplayWanted()
{
    const bool wanted = m_replayWanted;
    m_replayWanted = false;
    return wanted;
}

bool ArchiveGroup::dropFile()
{
    if (m_changesAtEntry >= 0) {
        if (!m_open)
            return true; // committed already (the file kept what it wrote)
        if (!m_connection->InTransaction()) {
            m_open = false;
            restoreTempStore();
            m_error = QStringLiteral("the transaction of the archive group ended unexpectedly");
            settle(ArchivePendingOutcome::Failed, m_error);
            return false;
        }
        if (m_connection->ChangedRows() == m_changesAtEntry)
            return true; // the file wrote nothing: nothing to undo
        // What the file wrote cannot be taken back alone: the whole transaction goes, and the
        // pending files with it, though none of them failed.
        const bool rolledBack = m_connection->Rollback();
        m_open = false;
        restoreTempStore();
        if (m_pending.empty())
            return rolledBack;
        m_replayWanted = true;
        m_error = QStringLiteral("undone with another file of its archive group");
        settle(ArchivePendingOutcome::Replay, m_error);
        return rolledBack;
    }
    if (m_connection->InTransaction() &&
        ExecArchiveStatement(m_connection, QStringLiteral("ROLLBACK TO SAVEPOINT ") + SavePoint) &&
        ExecArchiveStatement(m_connection, QStringLiteral("RELEASE SAVEPOINT ") + SavePoint))
        return true;
    // The engine lost the save point (or the whole transaction, as some do on a deadlock):
    // the files of the group cannot be told apart any more, so none of them is kept.
    m_error = m_connection->LastErrorText();
    if (m_connection->InTransaction())
        m_connection->Rollback();
    m_open = false;
    restoreTempStore();
    settle(ArchivePendingOutcome::Failed, m_error);
    return false;
}

void ArchiveGroup::restoreTempStore()
{
    if (m_tempInMemory && m_connection && !m_connection->InTransaction())
        ExecArchiveStatement(m_connection, m_connection->dialect().tempStoreSql(false));
    m_tempInMemory = false;
}

void ArchiveGroup::addPending(ArchivePendingFile file)
{
    m_pending.push_back(std::move(file));
}

void ArchiveGroup::whenSettled(std::function<void(bool committed, const QString &error)> receiver)
{
    if (!m_pending.empty())
        m_pending.back().settled.push_back(std::move(receiver));
}

std::unique_ptr<ArchiveJournalEntry> ArchiveGroup::takeJournalEntry()
{
    if (m_pool.empty())
        return std::make_unique<ArchiveJournalEntry>();
    std::unique_ptr<ArchiveJournalEntry> entry = std::move(m_pool.back());
    m_pool.pop_back();
    return entry;
}

void ArchiveGroup::returnJournalEntry(std::unique_ptr<ArchiveJournalEntry> entry)
{
    if (entry)
        m_pool.push_back(std::move(entry));
}

bool ArchiveGroup::ownsJournalEntry(const QString &file) const
{
    for (const auto &e : m_pool)
        if (e->isOwn(file))
            return true;
    for (const auto &p : m_pending)
        if (p.journal && p.journal->isOwn(file))
            return true;
    return false;
}

bool ArchiveGroup::commit()
{
    if (!m_open) {
        settle(ArchivePendingOutcome::Committed, QString()); // nothing open: nothing pending
        return true;
    }
    m_open = false;
    bool ok = true;
    if (!m_connection->InTransaction()) {
        ok = false;
        m_error = QStringLiteral("the transaction of the archive group ended unexpectedly");
    } else if (!m_connection->Commit(true)) {
        ok = false;
        m_error = m_connection->LastErrorText();
        if (m_connection->InTransaction())
            m_connection->Rollback();
    }
    restoreTempStore();
    settle(ok ? ArchivePendingOutcome::Committed : ArchivePendingOutcome::Failed,
           ok ? QString() : m_error);
    return ok;
}

void ArchiveGroup::settle(ArchivePendingOutcome outcome, const QString &error)
{
    const bool committed = outcome == ArchivePendingOutcome::Committed;
    // Taken out first: a receiver may archive the next file into this group.
    std::deque<ArchivePendingFile> pending;
    pending.swap(m_pending);
    for (ArchivePendingFile &p : pending) {
        if (p.complete)
            p.complete(outcome, error);
        if (p.journal) {
            p.journal->end();
            returnJournalEntry(std::move(p.journal));
        }
        for (const auto &receiver : p.settled)
            receiver(committed, error);
    }
}

void ArchiveGroup::discard()
{
    std::deque<ArchivePendingFile> pending;
    pending.swap(m_pending);
    for (ArchivePendingFile &p : pending) {
        if (!p.temp.isEmpty())
            QFile::remove(p.temp);
        if (p.journal)
            p.journal->end();
    }
    m_pool.clear();
}
