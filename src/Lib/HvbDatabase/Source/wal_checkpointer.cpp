#include "wal_checkpointer.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

struct WalCheckpointer::Worker
{
    sqlite3 *Writer = nullptr;
    QByteArray File;
    int Pages = DefaultPages;

    std::mutex Copying; // held by whoever copies: the thread, or the writer when it must
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Pending = false; // a commit left the log past the limit
    bool Stop = false;
    bool Started = false;           // the thread runs (started by the first commit past the limit)
    std::atomic<bool> Ready{false}; // the thread's connection is open: it copies, not the writer
    std::atomic<int> Runs{0};
    std::thread Thread;

    void Run();
    /** Starts the thread unless it was started before. */
    void StartOnce();
    static int OnCommit(void *context, sqlite3 *db, const char *name, int pages);
};

namespace {

/** Opens the file for copying back; nullptr when it cannot be opened or keeps no log. */
sqlite3 *OpenForCopying(const QByteArray &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // Asking for the journal mode reads the file's header, which opens its log.
    bool wal = false;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto *mode = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        wal = mode && std::strcmp(mode, "wal") == 0;
    }
    sqlite3_finalize(statement);
    if (!wal) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

} // namespace

int WalCheckpointer::Worker::OnCommit(void *context, sqlite3 *db, const char *name, int pages)
{
    auto *worker = static_cast<Worker *>(context);
    if (pages < worker->Pages)
        return SQLITE_OK;
    if (!worker->Ready.load())
        worker->StartOnce();
    if (pages >= 4 * worker->Pages || !worker->Ready.load()) {
        // The thread does not keep up (or has no connection yet, or none at all): the writer
        // copies, as the connection does by itself, once a copy of the thread under way has
        // ended (which would otherwise make the writer's copy give up at once and let the log
        // grow on).
        const std::lock_guard<std::mutex> copying(worker->Copying);
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    {
        const std::lock_guard<std::mutex> lock(worker->Mutex);
        worker->Pending = true;
    }
    worker->Wake.notify_one();
    return SQLITE_OK;
}

void WalCheckpointer::Worker::StartOnce()
{
    const std::lock_guard<std::mutex> lock(Mutex);
    if (Started || Stop)
        return;
    Started = true;
    Thread = std::thread([this] { Run(); });
}

void WalCheckpointer::Worker::Run()
{
    sqlite3 *db = OpenForCopying(File);
    if (!db)
        return; // the writer goes on copying itself
    Ready = true;
    std::unique_lock<std::mutex> lock(Mutex);
    for (;;) {
        Wake.wait(lock, [this] { return Pending || Stop; });
        if (Stop)
            break;
        Pending = false;
        lock.unlock();
        // Passive: copies what no reader still needs and never waits for the writer, which
        // goes on appending meanwhile; its next commit past the limit asks for the rest. The
        // log starts over at the first transaction after a copy that took all of it.
        {
            const std::lock_guard<std::mutex> copying(Copying);
            if (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                          nullptr) == SQLITE_OK)
                ++Runs;
        }
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
}

WalCheckpointer::WalCheckpointer(sqlite3 *writer, const QString &file, int pages)
    : m_worker(std::make_unique<Worker>())
{
    m_worker->Writer = writer;
    m_worker->File = file.toUtf8();
    m_worker->Pages = pages > 0 ? pages : DefaultPages;
    sqlite3_wal_hook(writer, &Worker::OnCommit, m_worker.get());
}

WalCheckpointer::~WalCheckpointer()
{
    // The connection copies by itself again (this also takes the hook away from the worker).
    sqlite3_wal_autocheckpoint(m_worker->Writer, m_worker->Pages);
    bool started = false;
    {
        const std::lock_guard<std::mutex> lock(m_worker->Mutex);
        m_worker->Stop = true;
        started = m_worker->Started;
    }
    if (!started)
        return;
    m_worker->Wake.notify_one();
    m_worker->Thread.join();
}

int WalCheckpointer::Runs() const
{
    return m_worker->Runs.load();
}
