#pragma once

// Making, numbering and ending socket remote-procedure-call connections: the manager connects
// to a peer or listens for peers, runs one reading thread per connection and hands callers an
// agent through which they call the peer's methods and wait for the results.

#include "un_netrpc_connection.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class THWinSocketBaseClass;
class THWinSocketServerClass;
class TNetRPCMethodsPublisherManagerClass;
struct TNetRPCManagerLink;

/** A wrapping counter under a lock. */
class TNetRPCCounterClass : public TNetRPCBaseClass
{
public:
    TNetRPCCounterClass(std::int32_t low, std::int32_t high, std::int32_t current);
    /** The current value; advances by 1, after the highest back to the lowest. */
    std::int32_t Next();
    void SetValue(std::int32_t value);
    void SetMin(std::int32_t value);
    void SetMax(std::int32_t value);

private:
    std::mutex m_lock;
    std::int32_t m_low;
    std::int32_t m_high;
    std::int32_t m_current;
};

/** The process-wide counter that numbers connections (1 to 999999999). */
TNetRPCCounterClass &NetRPCConnectionCounter();

/** The reading thread of one connection; owns the connection and its socket. */
class TNetRPCMethodsPublisherThreadClass
    : public std::enable_shared_from_this<TNetRPCMethodsPublisherThreadClass>
{
public:
    TNetRPCMethodsPublisherThreadClass();
    ~TNetRPCMethodsPublisherThreadClass();

    /** Takes the socket and the next connection number. */
    void SetSocket(std::unique_ptr<THWinSocketBaseClass> socket);
    void SetPublishedMethods(const TNetRPCMethodsPublishedListClass *methods);
    /** Writes the opening frame and starts reading. */
    void Start(bool serverSide);
    /** Writes the closing frame and waits up to 5000 ms for the reading to end. */
    void Close();
    std::int32_t ConnectionNumber() const { return m_number; }
    bool ServerSide() const { return m_serverSide; }
    /** True once the run has ended. */
    bool Ended() const { return m_ended; }
    bool WaitEnded(int timeoutMs);
    const std::shared_ptr<TNetRPCMethodsPublisherSocketClass> &Connection() const
    {
        return m_connection;
    }
    void SetManager(std::shared_ptr<TNetRPCManagerLink> link);

private:
    void Run();

    std::shared_ptr<TNetRPCMethodsPublisherSocketClass> m_connection;
    std::unique_ptr<THWinSocketBaseClass> m_socket;
    std::int32_t m_number = 0;
    bool m_serverSide = false;
    std::shared_ptr<TNetRPCManagerLink> m_manager;
    std::thread m_thread;
    std::mutex m_endLock;
    std::condition_variable m_endCond;
    std::atomic<bool> m_ended{false};
};

/** A connection as callers see it. */
class TNetRPCMethodsPublisherCustomClass : public TNetRPCBaseClass
{
public:
    virtual ~TNetRPCMethodsPublisherCustomClass() = default;
    virtual std::int32_t CallMethodStartSession(const QString &method, TNetRPCGroupClass *params)
    {
        return 0;
    }
    virtual bool CallMethodFinishSession() { return false; }
    virtual std::int32_t CallMethod(const QString &method, TNetRPCGroupClass *params) { return 0; }
    virtual std::unique_ptr<TNetRPCGroupClass> WaitForResult(std::int32_t callID, int timeoutMs)
    {
        return nullptr;
    }
    virtual std::uint32_t GetPublisherID() { return 0; }
    virtual void SetPublisherID(std::uint32_t id) {}
    virtual void Disconnect() {}
};

/** The caller's handle of one connection; gives 0, false or nothing once it has ended. */
class TNetRPCMethodsPublisherSocketAgentClass final : public TNetRPCMethodsPublisherCustomClass
{
public:
    TNetRPCMethodsPublisherSocketAgentClass(
        std::shared_ptr<TNetRPCMethodsPublisherThreadClass> thread, bool serverSide);

    std::int32_t CallMethodStartSession(const QString &method, TNetRPCGroupClass *params) override;
    bool CallMethodFinishSession() override;
    std::int32_t CallMethod(const QString &method, TNetRPCGroupClass *params) override;
    std::unique_ptr<TNetRPCGroupClass> WaitForResult(std::int32_t callID, int timeoutMs) override;
    std::uint32_t GetPublisherID() override;
    void SetPublisherID(std::uint32_t id) override;
    void Disconnect() override;

    /** Calls the method and waits for its result (-1: no limit); nothing on failure. */
    std::unique_ptr<TNetRPCGroupClass> Call(const QString &method, TNetRPCGroupClass *params,
                                            int timeoutMs);

    void SetThread(std::shared_ptr<TNetRPCMethodsPublisherThreadClass> thread);
    std::shared_ptr<TNetRPCMethodsPublisherThreadClass> Thread() const;
    /** The connection while it lives; held by the caller it stays valid. */
    std::shared_ptr<TNetRPCMethodsPublisherSocketClass> Connection() const;
    bool ServerSide() const { return m_serverSide; }

private:
    mutable std::mutex m_lock;
    std::shared_ptr<TNetRPCMethodsPublisherThreadClass> m_thread;
    bool m_serverSide;
};

/** Connects to peers or accepts them, and owns their agents. */
class TNetRPCMethodsPublisherManagerClass final
{
public:
    TNetRPCMethodsPublisherManagerClass();
    ~TNetRPCMethodsPublisherManagerClass();
    TNetRPCMethodsPublisherManagerClass(const TNetRPCMethodsPublisherManagerClass &) = delete;
    TNetRPCMethodsPublisherManagerClass &
    operator=(const TNetRPCMethodsPublisherManagerClass &) = delete;

    /** The methods published to every connection; register before connections start. */
    TNetRPCMethodsPublishedListClass &PublishedMethods() { return m_methods; }

    /** Client role: an agent of the new connection (owned by the manager), or nothing. */
    TNetRPCMethodsPublisherSocketAgentClass *Connect(const QString &host, const QString &port);
    /**
     * Server role: listens on the port ("9000" when blank) of all local addresses, or of the
     * one address given; false when that is impossible.
     */
    bool StartListen(const QString &port, const QString &address = QString());
    /** Runs the accept loop on the manager's thread. */
    void Start();
    /** The port the listening socket is bound to; 0 without one. */
    std::uint16_t ListenPort() const;

    void AddPublisher(TNetRPCMethodsPublisherSocketAgentClass *agent);
    void PublisherFinished(TNetRPCMethodsPublisherThreadClass *thread);
    int Role() const { return m_role; }
    /** Live agents (tests). */
    std::vector<TNetRPCMethodsPublisherSocketAgentClass *> Agents() const;

private:
    void AcceptLoop();

    TNetRPCMethodsPublishedListClass m_methods;
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<TNetRPCMethodsPublisherSocketAgentClass>> m_agents;
    std::vector<std::unique_ptr<TNetRPCMethodsPublisherSocketAgentClass>> m_retired;
    TNetRPCEvent m_event;
    int m_role = 0;
    std::unique_ptr<THWinSocketServerClass> m_listen;
    mutable std::mutex m_listenLock;
    QString m_port;
    QString m_address;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::shared_ptr<TNetRPCManagerLink> m_link;
};
