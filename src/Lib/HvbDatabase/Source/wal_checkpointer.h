#pragma once

#include <QString>

#include <memory>

struct sqlite3;

/**
 * Copies the write-ahead log of an SQLite file back into the file in a thread of its own.
 *
 * Without it the connection that commits does the copy itself once the log has grown past a
 * limit, and waits for the disk to take the copied pages. Attached to a connection, the copy
 * runs beside the writer on a connection of its own; the writer only signals after a commit
 * that the log has grown past the limit. When the log grows to four times the limit (a thread
 * that cannot keep up), the writer copies back itself as before.
 *
 * The thread and its connection are started the first time the log grows past the limit: a
 * connection that never writes that much (most of them) costs no thread, no second connection
 * and no second reading of the schema. Until the thread's connection is open, and for good when
 * it cannot be opened, the writer copies itself.
 */
class WalCheckpointer
{
public:
    /** The log size, in pages, from which on the log is copied back. */
    static constexpr int DefaultPages = 16384;

    /**
     * Takes over the log copy of `writer`, a connection to the SQLite file `file` in
     * write-ahead-log mode. Until it is destroyed the connection stays open.
     */
    WalCheckpointer(sqlite3 *writer, const QString &file, int pages = DefaultPages);
    /** Stops the thread and gives the connection back its own copying at the same limit. */
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer &) = delete;
    WalCheckpointer &operator=(const WalCheckpointer &) = delete;

    /** Copies done by the thread so far (for tests). */
    int Runs() const;

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};
