#pragma once

// One end of a socket remote-procedure-call connection: it reads everything the peer sends and
// writes everything sent to it. Frames inside the root group "S" of each direction are calls
// (method name, "_ResID", an optional parameter group "P", an execution group "X"), results "R"
// and errors "E". Every incoming call runs on a method thread of its own in two phases; an idle
// connection is kept alive, or ended, by the "Ping" method.

#include "un_netrpc.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class THWinSocketBaseClass;
class TNetRPCMethodsPublisherSocketClass;
class TNetRPCPingThreadClass;
class TNetRPCExecClass;
class TNetRPCExecPool;

/** An automatically resetting event: one Set wakes one Wait, or the next one. */
class TNetRPCEvent
{
public:
    void Set();
    /** True when set within the time (-1: no limit); the event is then reset. */
    bool Wait(int timeoutMs);

private:
    std::mutex m_lock;
    std::condition_variable m_cond;
    bool m_set = false;
};

/** A published method's handler: (connection, phase 0 or 1, result group, parameters or none). */
using TNetRPCMethodHandler =
    std::function<void(TNetRPCMethodsPublisherSocketClass *connection, int phase,
                       TNetRPCGroupClass *result, TNetRPCGroupClass *params)>;

/** A method name and its handler. */
class TNetRPCMethodsInfoClass : public TNetRPCBaseClass
{
public:
    QString Name;
    TNetRPCMethodHandler Handler;
};

/** The methods one end publishes; filled before connections start, read by all of them. */
class TNetRPCMethodsPublishedListClass : public TNetRPCBaseClass
{
public:
    void Register(const QString &name, TNetRPCMethodHandler handler);
    /** The first entry of that name (any case), else nothing. */
    const TNetRPCMethodsInfoClass *FindMethod(const QString &name) const;

private:
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<TNetRPCMethodsInfoClass>> m_methods;
};

/** One call waiting for its result. */
class TNetRPCResultsInfoClass : public TNetRPCBaseClass
{
public:
    std::int32_t CallID = 0;
    std::unique_ptr<TNetRPCGroupClass> Result;
    TNetRPCEvent Event;
};

/** The calls waiting for results, under one lock. */
class TNetRPCResultsListClass : public TNetRPCBaseClass
{
public:
    void Add(std::int32_t callID);
    /** Attaches the group to the call its "_ResID" names; false (group dropped) when none. */
    bool SetResult(std::unique_ptr<TNetRPCGroupClass> group);
    /** Takes the call's result when it has arrived. */
    std::unique_ptr<TNetRPCGroupClass> GetResult(std::int32_t callID);
    void DropResult(std::int32_t callID);
    /** Wakes every waiting caller; callers that come later get nothing at once. */
    void SignalCallsNoResults();
    /** Wakes the one call's waiter. */
    void Wake(std::int32_t callID);
    int FindResultIdx(std::int32_t callID) const;
    /** Waits for the result (-1: no limit); the entry is gone afterwards either way. */
    std::unique_ptr<TNetRPCGroupClass> Wait(std::int32_t callID, int timeoutMs);

private:
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<TNetRPCResultsInfoClass>> m_items;
    bool m_ended = false;
};

/**
 * One end of a connection: reader of the peer's stream and writer to it. Owned through a
 * shared pointer, it lives on while a method call still runs on it.
 */
class TNetRPCMethodsPublisherSocketClass final
    : public TNetRPCStructClass,
      public std::enable_shared_from_this<TNetRPCMethodsPublisherSocketClass>
{
public:
    TNetRPCMethodsPublisherSocketClass();
    ~TNetRPCMethodsPublisherSocketClass() override;

    QString ClassName() const override
    {
        return QStringLiteral("TNetRPCMethodsPublisherSocketClass");
    }

    /** The socket is the owner's; the connection only uses it. */
    void SetSocket(THWinSocketBaseClass *socket);
    THWinSocketBaseClass *GetSocket() const;
    /** Takes the socket away under the send lock, so that no frame is half on it. */
    THWinSocketBaseClass *TakeSocket();
    /** Ends the socket's traffic in both directions; the reading then ends. */
    void InterruptSocket();
    void SetPublishedMethods(const TNetRPCMethodsPublishedListClass *methods);
    std::uint32_t GetPublisherID() const { return m_publisherID; }
    void SetPublisherID(std::uint32_t id) { m_publisherID = id; }

    bool SendText(QByteArrayView text);
    bool FlushBuffer();
    bool SendSessionBegin();
    bool SendSessionEnd();

    /** Writes the start of a call; its number, 0 on failure. The caller holds the send lock. */
    std::int32_t CallMethodStartSessionNoLock(const QString &method, TNetRPCGroupClass *params);
    bool CallMethodFinishSessionNoLock();
    std::int32_t CallMethodStartSession(const QString &method, TNetRPCGroupClass *params);
    bool CallMethodFinishSession();
    /** Writes a whole call; its number, 0 on failure. */
    std::int32_t CallMethod(const QString &method, TNetRPCGroupClass *params);
    /** Writes a further group into an open execution group, flushed, under the send lock. */
    bool WriteGroup(const TNetRPCGroupClass &group);
    /** The call's result or error group (-1: no limit); nothing on time-out or end. */
    std::unique_ptr<TNetRPCGroupClass> WaitForResult(std::int32_t callID, int timeoutMs);
    void SignalCallsNoResults();

    bool SendResult(const TNetRPCGroupClass *call, TNetRPCGroupClass *result);
    bool SendError(const TNetRPCGroupClass *call, const QString &errorClass, const QString &text);
    bool SendMethodNotAvail(const TNetRPCGroupClass *call);
    bool SendGeneralError(const TNetRPCGroupClass *call, const QString &text);

    std::int32_t NextCallID();
    /** Sets the last call number handed out (tests). */
    void SetLastCallID(std::int32_t id);

    /** Tells every method thread to stop and wakes it. */
    void TerminateExecMethods();
    /** Waits for the method threads; with free, takes them out (abandoning the stuck ones). */
    void WaitForExecMethods(bool free);
    /** Frees method threads that ended more than 10 seconds ago. */
    void CleanupExecMethods();
    /** Running method threads (tests). */
    int ExecMethodCount();

protected:
    void DoDone(const QString &context, int lineNumber, bool success, int state) override;
    bool Read(char &c) override;
    bool ReadBlock(const char *&data, qsizetype &size) override;
    bool Write(const char *bytes, qint64 length) override;
    void SignalGroupBegin(TNetRPCGroupClass *group) override;
    void SignalGroupFinished(TNetRPCGroupClass *group) override;

private:
    friend class TNetRPCPingThreadClass;
    friend class TNetRPCExecClass;

    const TNetRPCMethodsInfoClass *LookUp(const QString &name) const;
    void StartExecMethod(const TNetRPCMethodsInfoClass *method, TNetRPCTreeCopy call, int key);
    void FinishExecMethod(const TNetRPCMethodsInfoClass *method, int key);
    bool WriteGroupNoLock(const TNetRPCGroupClass &group);
    bool SendErrorNoLock(const TNetRPCGroupClass *call, const QString &errorClass,
                         const QString &text);
    void StopPing();

    THWinSocketBaseClass *m_socket = nullptr;
    const TNetRPCMethodsPublishedListClass *m_shared = nullptr;
    TNetRPCMethodsPublishedListClass m_own;
    TNetRPCResultsListClass m_results;
    QByteArray m_buffer;
    char m_inBuffer[4096];
    int m_inPos = 0;
    int m_inCount = 0;
    int m_openGroups = 0;
    std::unique_ptr<TNetRPCPingThreadClass> m_ping;
    bool m_pingRunning = false;
    std::mutex m_execLock;
    std::vector<std::unique_ptr<TNetRPCExecClass>> m_exec;
    std::shared_ptr<TNetRPCExecPool> m_pool;
    std::int32_t m_lastCallID = 0;
    std::atomic<std::uint32_t> m_publisherID{0};
    std::mutex m_callIDLock;
    mutable std::recursive_mutex m_sendLock;
    bool m_sendFailed = false;
    bool m_holdFlush = false;
};

/** Keeps an idle connection alive with "Ping" and ends it when the peer stays silent. */
class TNetRPCPingThreadClass
{
public:
    explicit TNetRPCPingThreadClass(TNetRPCMethodsPublisherSocketClass *connection);
    ~TNetRPCPingThreadClass();
    void Start();
    void Activity();
    void Stop();

private:
    void Run();

    TNetRPCMethodsPublisherSocketClass *m_connection;
    std::thread m_thread;
    TNetRPCEvent m_event;
    std::mutex m_lock;
    int m_activity = 0;
    int m_seen = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<std::int32_t> m_pending{0};
};
