#pragma once

// Private parts of the remote-call connection: the method call run on its own thread, the
// threads that run the calls, and the list of abandoned calls.

#include "un_netrpc_connection.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using TNetRPCClock = std::chrono::steady_clock;

/** One incoming call, run in two phases on a thread of its own. */
class TNetRPCExecClass
{
public:
    const TNetRPCMethodsInfoClass *Method = nullptr;
    TNetRPCTreeCopy Call;
    int Key = 0;
    TNetRPCMethodsPublisherSocketClass *Connection = nullptr;
    /** Keeps the connection while the call runs; given up as the call's last act. */
    std::shared_ptr<TNetRPCMethodsPublisherSocketClass> Keep;
    TNetRPCClock::time_point Started;
    TNetRPCEvent Event;
    bool FinishSignalled = false;
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> Done{false};
    TNetRPCClock::time_point DoneAt;
    std::mutex EndLock;
    std::condition_variable EndCond;

    /** Both phases of the call; marks the call done at its end. */
    void Run();

    bool WaitEnd(int ms)
    {
        std::unique_lock lock(EndLock);
        return EndCond.wait_for(lock, std::chrono::milliseconds(ms),
                                [this] { return Done.load(); });
    }
};

/**
 * The threads that run a connection's method calls. A call runs on a thread of its own while it
 * lasts; a thread whose call has ended waits for the next one, since starting threads costs more
 * than a short call.
 */
class TNetRPCExecPool : public std::enable_shared_from_this<TNetRPCExecPool>
{
public:
    void Submit(TNetRPCExecClass *exec)
    {
        const std::lock_guard lock(m_lock);
        m_queue.push_back(exec);
        if (m_idle < int(m_queue.size()))
            m_workers.emplace_back([self = shared_from_this()] { self->Work(); });
        m_cond.notify_one();
    }
    /** A call did not end: the threads may not be waited for. */
    void Abandon()
    {
        const std::lock_guard lock(m_lock);
        m_abandoned = true;
    }
    /** Ends the idle threads; waits for all of them unless a call was abandoned. */
    void Stop()
    {
        std::vector<std::thread> workers;
        bool abandoned;
        {
            const std::lock_guard lock(m_lock);
            m_stop = true;
            workers.swap(m_workers);
            abandoned = m_abandoned;
        }
        m_cond.notify_all();
        for (auto &worker : workers) {
            if (abandoned || worker.get_id() == std::this_thread::get_id())
                worker.detach(); // the pool lives on in its threads
            else
                worker.join();
        }
    }

private:
    void Work()
    {
        std::unique_lock lock(m_lock);
        for (;;) {
            ++m_idle;
            m_cond.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            --m_idle;
            if (m_queue.empty())
                return;
            TNetRPCExecClass *exec = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            exec->Run();
            lock.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_cond;
    std::deque<TNetRPCExecClass *> m_queue;
    std::vector<std::thread> m_workers;
    int m_idle = 0;
    bool m_stop = false;
    bool m_abandoned = false;
};

/** Keeps a method call that did not end in time, with its thread, until the process ends. */
void NetRPCAbandonExec(std::unique_ptr<TNetRPCExecClass> exec);
