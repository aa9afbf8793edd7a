#include "un_netrpc_connection.h"

#include "un_winsocket.h"

#include <QRandomGenerator>

#include <algorithm>
#include <deque>
#include <exception>
#include <typeinfo>

namespace {

/** Method threads that did not end in time; kept until the process ends. */
struct TAbandoned
{
    std::mutex Lock;
    std::vector<std::unique_ptr<TNetRPCExecClass>> Threads;
};
TAbandoned &Abandoned()
{
    static auto *abandoned = new TAbandoned; // never destroyed: its threads may still run
    return *abandoned;
}

bool IsNamed(const TNetRPCGroupClass *group, const char *name)
{
    return group && group->Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

using Clock = std::chrono::steady_clock;

} // namespace

/** One incoming call, run in two phases on a thread of its own. */
class TNetRPCExecClass
{
public:
    const TNetRPCMethodsInfoClass *Method = nullptr;
    TNetRPCTreeCopy Call;
    int Key = 0;
    TNetRPCMethodsPublisherSocketClass *Connection = nullptr;
    Clock::time_point Started;
    TNetRPCEvent Event;
    bool FinishSignalled = false;
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> Done{false};
    Clock::time_point DoneAt;
    std::mutex EndLock;
    std::condition_variable EndCond;

    void Run()
    {
        const QString className = QStringLiteral("TNetRPCExecClass");
        auto result = std::make_unique<TNetRPCGroupClass>();
        TNetRPCGroupClass *params =
            Call.Group ? Call.Group->Groups().GroupByName(QStringLiteral("P")) : nullptr;
        const auto runPhase = [&](int phase) {
            if (!Method->Handler) {
                NetRPCDiagnostic(className, "Execute", QStringLiteral("method not assigned"));
                return false;
            }
            try {
                Method->Handler(Connection, phase, result.get(), params);
                return true;
            } catch (const std::exception &e) {
                NetRPCDiagnostic(
                    className, "Execute",
                    QStringLiteral("exception raised in method '%1' [state %2]: "
                                   "exception class %3: %4")
                        .arg(Method->Name)
                        .arg(phase)
                        .arg(QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what())));
            } catch (...) {
                NetRPCDiagnostic(className, "Execute",
                                 QStringLiteral("exception raised in method '%1' [state %2]: "
                                                "exception class %3: %4")
                                     .arg(Method->Name)
                                     .arg(phase)
                                     .arg(QStringLiteral("unknown"), QString()));
            }
            return false;
        };
        if (runPhase(0)) {
            if (StopRequested) {
                NetRPCDiagnostic(className, "Execute",
                                 QStringLiteral("terminated before finishing: no finish"));
            } else {
                Connection->SendResult(Call.Group, result.get());
                Event.Wait(-1);
                if (StopRequested)
                    NetRPCDiagnostic(
                        className, "Execute",
                        QStringLiteral("terminated before finishing: continue finish"));
                runPhase(1);
            }
        }
        result.reset();
        {
            const std::lock_guard lock(EndLock);
            DoneAt = Clock::now();
            Done = true;
        }
        EndCond.notify_all();
    }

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

// ---------------------------------------------------------------------------------------------

void TNetRPCEvent::Set()
{
    {
        const std::lock_guard lock(m_lock);
        m_set = true;
    }
    m_cond.notify_one();
}

bool TNetRPCEvent::Wait(int timeoutMs)
{
    std::unique_lock lock(m_lock);
    if (timeoutMs < 0)
        m_cond.wait(lock, [this] { return m_set; });
    else if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_set; }))
        return false;
    m_set = false;
    return true;
}

void TNetRPCMethodsPublishedListClass::Register(const QString &name, TNetRPCMethodHandler handler)
{
    auto info = std::make_unique<TNetRPCMethodsInfoClass>();
    info->Name = name;
    info->Handler = std::move(handler);
    const std::lock_guard lock(m_lock);
    m_methods.push_back(std::move(info));
}

const TNetRPCMethodsInfoClass *
TNetRPCMethodsPublishedListClass::FindMethod(const QString &name) const
{
    const std::lock_guard lock(m_lock);
    for (const auto &info : m_methods) {
        if (info->Name.compare(name, Qt::CaseInsensitive) == 0)
            return info.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Pending results
// ---------------------------------------------------------------------------------------------

void TNetRPCResultsListClass::Add(std::int32_t callID)
{
    auto info = std::make_shared<TNetRPCResultsInfoClass>();
    info->CallID = callID;
    const std::lock_guard lock(m_lock);
    m_items.push_back(std::move(info));
}

int TNetRPCResultsListClass::FindResultIdx(std::int32_t callID) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->CallID == callID)
            return int(i);
    }
    return -1;
}

bool TNetRPCResultsListClass::SetResult(std::unique_ptr<TNetRPCGroupClass> group)
{
    const std::int32_t callID = group->Fields().GetInteger(QStringLiteral("_ResID"), 0);
    const std::lock_guard lock(m_lock);
    const int index = FindResultIdx(callID);
    if (index < 0 || m_items[size_t(index)]->Result) {
        NetRPCDiagnostic(QStringLiteral("TNetRPCResultsListClass"), "SetResult",
                         QStringLiteral("notification: NULL pointer in list"));
        return false;
    }
    m_items[size_t(index)]->Result = std::move(group);
    m_items[size_t(index)]->Event.Set();
    return true;
}

std::unique_ptr<TNetRPCGroupClass> TNetRPCResultsListClass::GetResult(std::int32_t callID)
{
    const std::lock_guard lock(m_lock);
    const int index = FindResultIdx(callID);
    if (index < 0 || !m_items[size_t(index)]->Result)
        return nullptr;
    auto result = std::move(m_items[size_t(index)]->Result);
    m_items.erase(m_items.begin() + index);
    return result;
}

void TNetRPCResultsListClass::DropResult(std::int32_t callID)
{
    const std::lock_guard lock(m_lock);
    const int index = FindResultIdx(callID);
    if (index >= 0)
        m_items.erase(m_items.begin() + index);
}

void TNetRPCResultsListClass::SignalCallsNoResults()
{
    const std::lock_guard lock(m_lock);
    m_ended = true;
    for (const auto &item : m_items)
        item->Event.Set();
}

void TNetRPCResultsListClass::Wake(std::int32_t callID)
{
    const std::lock_guard lock(m_lock);
    const int index = FindResultIdx(callID);
    if (index >= 0)
        m_items[size_t(index)]->Event.Set();
}

std::unique_ptr<TNetRPCGroupClass> TNetRPCResultsListClass::Wait(std::int32_t callID, int timeoutMs)
{
    std::shared_ptr<TNetRPCResultsInfoClass> item;
    {
        const std::lock_guard lock(m_lock);
        const int index = FindResultIdx(callID);
        if (index < 0)
            return nullptr;
        item = m_items[size_t(index)];
        if (m_ended && !item->Result) {
            m_items.erase(m_items.begin() + index);
            return nullptr;
        }
    }
    item->Event.Wait(timeoutMs); // no lock held while waiting
    const std::lock_guard lock(m_lock);
    const int index = FindResultIdx(callID);
    if (index < 0)
        return nullptr;
    auto result = std::move(m_items[size_t(index)]->Result);
    m_items.erase(m_items.begin() + index);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Ping thread
// ---------------------------------------------------------------------------------------------

TNetRPCPingThreadClass::TNetRPCPingThreadClass(TNetRPCMethodsPublisherSocketClass *connection)
    : m_connection(connection)
{
}

TNetRPCPingThreadClass::~TNetRPCPingThreadClass()
{
    Stop();
}

void TNetRPCPingThreadClass::Start()
{
    Stop();
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

void TNetRPCPingThreadClass::Activity()
{
    const std::lock_guard lock(m_lock);
    ++m_activity;
}

void TNetRPCPingThreadClass::Stop()
{
    if (!m_thread.joinable())
        return;
    m_stop = true;
    m_event.Set();
    if (const std::int32_t pending = m_pending.load())
        m_connection->m_results.Wake(pending);
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void TNetRPCPingThreadClass::Run()
{
    const QString className = QStringLiteral("TNetRPCPingThreadClass");
    const TNetRPCLimits limits = NetRPCLimits();
    const int interval =
        limits.PingIntervalMs + (limits.PingRandomMs > 0
                                     ? int(QRandomGenerator::global()->bounded(limits.PingRandomMs))
                                     : 0);
    while (!m_stop) {
        if (m_event.Wait(interval))
            continue;
        bool idle;
        {
            const std::lock_guard lock(m_lock);
            idle = m_activity == m_seen;
            m_seen = m_activity;
        }
        if (!idle || m_stop)
            continue;
        const std::int32_t id = m_connection->CallMethod(QStringLiteral("Ping"), nullptr);
        if (id == 0) {
            NetRPCDiagnostic(className, "Execute",
                             QStringLiteral("connection problem (2): close socket"));
            m_connection->InterruptSocket();
            return;
        }
        m_pending = id;
        auto result = m_connection->WaitForResult(id, limits.PingAnswerMs);
        m_pending = 0;
        if (!result) {
            if (m_stop)
                return;
            NetRPCDiagnostic(className, "Execute",
                             QStringLiteral("connection problem (1): close socket"));
            m_connection->InterruptSocket();
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Connection
// ---------------------------------------------------------------------------------------------

TNetRPCMethodsPublisherSocketClass::TNetRPCMethodsPublisherSocketClass()
    : m_ping(std::make_unique<TNetRPCPingThreadClass>(this)),
      m_pool(std::make_shared<TNetRPCExecPool>())
{
    m_buffer.reserve(1024);
    m_own.Register(QStringLiteral("Ping"), [](TNetRPCMethodsPublisherSocketClass *, int phase,
                                              TNetRPCGroupClass *result, TNetRPCGroupClass *) {
        if (phase == 0)
            result->Fields().AddInteger(QStringLiteral("Result"), 0);
    });
}

TNetRPCMethodsPublisherSocketClass::~TNetRPCMethodsPublisherSocketClass()
{
    StopPing();
    m_ping.reset();
    TerminateExecMethods();
    WaitForExecMethods(true);
    m_pool->Stop();
}

void TNetRPCMethodsPublisherSocketClass::SetSocket(THWinSocketBaseClass *socket)
{
    const std::lock_guard lock(m_sendLock);
    m_socket = socket;
    m_sendFailed = false;
    if (socket) {
        const int idle = NetRPCLimits().IdleTimeoutMs;
        socket->SetTimeouts(idle, idle);
        // Frames are flushed whole; waiting to fill packets would only delay the answers.
        socket->SetNoDelay();
    }
}

THWinSocketBaseClass *TNetRPCMethodsPublisherSocketClass::GetSocket() const
{
    const std::lock_guard lock(m_sendLock);
    return m_socket;
}

THWinSocketBaseClass *TNetRPCMethodsPublisherSocketClass::TakeSocket()
{
    const std::lock_guard lock(m_sendLock);
    THWinSocketBaseClass *socket = m_socket;
    m_socket = nullptr;
    return socket;
}

void TNetRPCMethodsPublisherSocketClass::InterruptSocket()
{
    const std::lock_guard lock(m_sendLock);
    if (m_socket)
        m_socket->Interrupt();
}

void TNetRPCMethodsPublisherSocketClass::SetPublishedMethods(
    const TNetRPCMethodsPublishedListClass *methods)
{
    m_shared = methods;
}

bool TNetRPCMethodsPublisherSocketClass::Write(const char *bytes, qint64 length)
{
    while (length > 0) {
        const qint64 room = 1024 - m_buffer.size();
        const qint64 take = std::min(room, length);
        m_buffer.append(bytes, take);
        bytes += take;
        length -= take;
        if (m_buffer.size() >= 1024 && !FlushBuffer())
            return false;
    }
    return true;
}

bool TNetRPCMethodsPublisherSocketClass::SendText(QByteArrayView text)
{
    return Write(text.data(), text.size());
}

bool TNetRPCMethodsPublisherSocketClass::FlushBuffer()
{
    const std::lock_guard lock(m_sendLock);
    if (m_buffer.isEmpty())
        return true;
    qsizetype sent = 0;
    while (m_socket && !m_sendFailed && sent < m_buffer.size()) {
        const int n = m_socket->Send(m_buffer.constData() + sent, int(m_buffer.size() - sent));
        if (n <= 0)
            break;
        sent += n;
    }
    if (sent == m_buffer.size()) {
        m_buffer.clear();
        return true;
    }
    // A frame cut in the middle cannot be continued: the stream stays broken.
    m_sendFailed = true;
    m_buffer.clear();
    NetRPCDiagnostic(ClassName(), "FlushBuffer", QStringLiteral("send data failed"));
    return false;
}

bool TNetRPCMethodsPublisherSocketClass::SendSessionBegin()
{
    const std::lock_guard lock(m_sendLock);
    return SendText("(S ") && FlushBuffer();
}

bool TNetRPCMethodsPublisherSocketClass::SendSessionEnd()
{
    const std::lock_guard lock(m_sendLock);
    return SendText(")") && FlushBuffer();
}

std::int32_t TNetRPCMethodsPublisherSocketClass::NextCallID()
{
    const std::lock_guard lock(m_callIDLock);
    ++m_lastCallID;
    if (m_lastCallID > 134217727 || m_lastCallID < 1)
        m_lastCallID = 1;
    return m_lastCallID;
}

void TNetRPCMethodsPublisherSocketClass::SetLastCallID(std::int32_t id)
{
    const std::lock_guard lock(m_callIDLock);
    m_lastCallID = id;
}

bool TNetRPCMethodsPublisherSocketClass::WriteGroupNoLock(const TNetRPCGroupClass &group)
{
    return group.Write([this](QByteArrayView text) { return SendText(text); }, 0);
}

std::int32_t
TNetRPCMethodsPublisherSocketClass::CallMethodStartSessionNoLock(const QString &method,
                                                                 TNetRPCGroupClass *params)
{
    CleanupExecMethods();
    const std::int32_t id = NextCallID();
    m_results.Add(id);
    bool ok = SendText(QStringLiteral("(%1 _ResID:INTEGER=%2 ").arg(method).arg(id).toLatin1());
    if (ok && params) {
        params->SetName(QStringLiteral("P"));
        ok = WriteGroupNoLock(*params);
    }
    ok = ok && SendText("(X ") && (m_holdFlush || FlushBuffer());
    if (!ok) {
        m_results.DropResult(id);
        NetRPCDiagnostic(ClassName(), "CallMethodStartSessionNoLock",
                         QStringLiteral("send start method execution failed"));
        return 0;
    }
    return id;
}

bool TNetRPCMethodsPublisherSocketClass::CallMethodFinishSessionNoLock()
{
    CleanupExecMethods();
    if (SendText("))") && FlushBuffer())
        return true;
    NetRPCDiagnostic(ClassName(), "CallMethodFinishSessionNoLock",
                     QStringLiteral("send method close execution failed"));
    return false;
}

std::int32_t TNetRPCMethodsPublisherSocketClass::CallMethodStartSession(const QString &method,
                                                                        TNetRPCGroupClass *params)
{
    const std::lock_guard lock(m_sendLock);
    return CallMethodStartSessionNoLock(method, params);
}

bool TNetRPCMethodsPublisherSocketClass::CallMethodFinishSession()
{
    const std::lock_guard lock(m_sendLock);
    return CallMethodFinishSessionNoLock();
}

std::int32_t TNetRPCMethodsPublisherSocketClass::CallMethod(const QString &method,
                                                            TNetRPCGroupClass *params)
{
    const std::lock_guard lock(m_sendLock);
    // The whole call leaves in one send: start and finish are flushed together.
    m_holdFlush = true;
    const std::int32_t id = CallMethodStartSessionNoLock(method, params);
    m_holdFlush = false;
    if (id != 0 && !CallMethodFinishSessionNoLock()) {
        m_results.DropResult(id);
        return 0;
    }
    return id;
}

bool TNetRPCMethodsPublisherSocketClass::WriteGroup(const TNetRPCGroupClass &group)
{
    const std::lock_guard lock(m_sendLock);
    return WriteGroupNoLock(group) && FlushBuffer();
}

std::unique_ptr<TNetRPCGroupClass>
TNetRPCMethodsPublisherSocketClass::WaitForResult(std::int32_t callID, int timeoutMs)
{
    return m_results.Wait(callID, timeoutMs);
}

void TNetRPCMethodsPublisherSocketClass::SignalCallsNoResults()
{
    m_results.SignalCallsNoResults();
}

bool TNetRPCMethodsPublisherSocketClass::SendResult(const TNetRPCGroupClass *call,
                                                    TNetRPCGroupClass *result)
{
    result->SetName(QStringLiteral("R"));
    const TNetRPCFieldClass *id =
        call ? call->Fields().FieldByName(QStringLiteral("_ResID")) : nullptr;
    if (id)
        result->Fields().AddInteger(QStringLiteral("_ResID"), id->GetAsInteger());
    else
        NetRPCDiagnostic(ClassName(), "SendResult",
                         QStringLiteral("notification: result with no result-ID"));
    const std::lock_guard lock(m_sendLock);
    return WriteGroupNoLock(*result) && FlushBuffer();
}

bool TNetRPCMethodsPublisherSocketClass::SendErrorNoLock(const TNetRPCGroupClass *call,
                                                         const QString &errorClass,
                                                         const QString &text)
{
    TNetRPCGroupClass error(QStringLiteral("E"));
    const TNetRPCFieldClass *id =
        call ? call->Fields().FieldByName(QStringLiteral("_ResID")) : nullptr;
    if (id)
        error.Fields().AddInteger(QStringLiteral("_ResID"), id->GetAsInteger());
    error.Fields().SetField(QStringLiteral("_ExceptionClass"), errorClass);
    error.Fields().SetField(QStringLiteral("_ExceptionText"), text);
    return WriteGroupNoLock(error) && FlushBuffer();
}

bool TNetRPCMethodsPublisherSocketClass::SendError(const TNetRPCGroupClass *call,
                                                   const QString &errorClass, const QString &text)
{
    const std::lock_guard lock(m_sendLock);
    return SendErrorNoLock(call, errorClass, text);
}

bool TNetRPCMethodsPublisherSocketClass::SendMethodNotAvail(const TNetRPCGroupClass *call)
{
    return SendError(call, QStringLiteral("EMethodNotAvail"), call ? call->Name() : QString());
}

bool TNetRPCMethodsPublisherSocketClass::SendGeneralError(const TNetRPCGroupClass *call,
                                                          const QString &text)
{
    return SendError(call, QStringLiteral("EGeneral"), text);
}

const TNetRPCMethodsInfoClass *TNetRPCMethodsPublisherSocketClass::LookUp(const QString &name) const
{
    if (const TNetRPCMethodsInfoClass *own = m_own.FindMethod(name))
        return own;
    return m_shared ? m_shared->FindMethod(name) : nullptr;
}

bool TNetRPCMethodsPublisherSocketClass::ReadBlock(const char *&data, qsizetype &size)
{
    if (m_inPos >= m_inCount) {
        char c;
        if (!Read(c))
            return false;
        --m_inPos; // Read filled the buffer; hand it out whole
    }
    data = m_inBuffer + m_inPos;
    size = m_inCount - m_inPos;
    m_inPos = m_inCount;
    return true;
}

bool TNetRPCMethodsPublisherSocketClass::Read(char &c)
{
    if (m_inPos >= m_inCount) {
        THWinSocketBaseClass *socket = GetSocket();
        const int n = socket ? socket->Receive(m_inBuffer, int(sizeof m_inBuffer)) : 0;
        if (n <= 0) {
            NetRPCDiagnostic(ClassName(), "Read",
                             QStringLiteral("socket read returned with no data: seems to be a "
                                            "connection termination"));
            return false;
        }
        m_inPos = 0;
        m_inCount = n;
    }
    c = m_inBuffer[m_inPos++];
    return true;
}

void TNetRPCMethodsPublisherSocketClass::SignalGroupBegin(TNetRPCGroupClass *group)
{
    ++m_openGroups;
    if (!m_pingRunning) {
        m_pingRunning = true;
        m_ping->Start();
    } else {
        m_ping->Activity();
    }
    if (!IsNamed(group, "X"))
        return;
    TNetRPCGroupClass *call = group->Parent();
    if (!call) {
        SendGeneralError(nullptr, QStringLiteral("method group not avail"));
        NetRPCDiagnostic(ClassName(), "SignalGroupBegin", QStringLiteral("method group not avail"));
        return;
    }
    const TNetRPCMethodsInfoClass *method = LookUp(call->Name());
    if (!method || !method->Handler) {
        NetRPCDiagnostic(ClassName(), "SignalGroupBegin",
                         (method ? QStringLiteral("method found but not assigned: %1")
                                 : QStringLiteral("method not found: %1"))
                             .arg(call->Name()));
        SendMethodNotAvail(call);
        return;
    }
    TNetRPCTreeCopy copy = call->CopyTree(true);
    StartExecMethod(method, std::move(copy), m_openGroups);
}

void TNetRPCMethodsPublisherSocketClass::SignalGroupFinished(TNetRPCGroupClass *group)
{
    if (IsNamed(group, "X")) {
        if (const TNetRPCGroupClass *call = group->Parent()) {
            if (const TNetRPCMethodsInfoClass *method = LookUp(call->Name()))
                FinishExecMethod(method, m_openGroups);
            else
                NetRPCDiagnostic(ClassName(), "SignalGroupFinished",
                                 QStringLiteral("started method not found: %1").arg(call->Name()));
        }
    } else if (IsNamed(group, "R") || IsNamed(group, "E")) {
        TNetRPCTreeCopy copy = group->CopyTree(false);
        if (!m_results.SetResult(std::move(copy.Root)))
            NetRPCDiagnostic(ClassName(), "SignalGroupFinished",
                             QStringLiteral("result not assignable"));
    }
    --m_openGroups;
    if (m_pingRunning) {
        if (m_openGroups <= 0)
            StopPing();
        else
            m_ping->Activity();
    }
}

void TNetRPCMethodsPublisherSocketClass::StopPing()
{
    if (m_ping && m_pingRunning) {
        m_ping->Stop();
        m_pingRunning = false;
    }
}

void TNetRPCMethodsPublisherSocketClass::DoDone(const QString &context, int lineNumber,
                                                bool success, int state)
{
    StopPing();
    TNetRPCStructClass::DoDone(context, lineNumber, success, state);
}

void TNetRPCMethodsPublisherSocketClass::StartExecMethod(const TNetRPCMethodsInfoClass *method,
                                                         TNetRPCTreeCopy call, int key)
{
    CleanupExecMethods();
    const std::lock_guard lock(m_execLock);
    const int running =
        int(std::count_if(m_exec.begin(), m_exec.end(), [](const auto &e) { return !e->Done; }));
    if (running >= NetRPCLimits().MaxMethodThreads) {
        // A peer that starts calls faster than they end is cut off.
        NetRPCDiagnostic(ClassName(), "StartExecMethod",
                         QStringLiteral("limit exceeded: method threads"));
        InterruptSocket();
        return;
    }
    auto exec = std::make_unique<TNetRPCExecClass>();
    exec->Method = method;
    exec->Call = std::move(call);
    exec->Key = key;
    exec->Connection = this;
    exec->Started = Clock::now();
    TNetRPCExecClass *raw = exec.get();
    m_exec.push_back(std::move(exec));
    m_pool->Submit(raw);
}

void TNetRPCMethodsPublisherSocketClass::FinishExecMethod(const TNetRPCMethodsInfoClass *method,
                                                          int key)
{
    {
        const std::lock_guard lock(m_execLock);
        for (const auto &exec : m_exec) {
            if (exec->Method == method && exec->Key == key && !exec->FinishSignalled) {
                exec->FinishSignalled = true;
                exec->Event.Set();
                break;
            }
        }
    }
    CleanupExecMethods();
}

void TNetRPCMethodsPublisherSocketClass::CleanupExecMethods()
{
    std::vector<std::unique_ptr<TNetRPCExecClass>> finished;
    {
        const std::lock_guard lock(m_execLock);
        const auto now = Clock::now();
        for (auto i = m_exec.size(); i-- > 0;) {
            TNetRPCExecClass &e = *m_exec[i];
            if (e.Done && now - e.DoneAt > std::chrono::seconds(10)) {
                finished.push_back(std::move(m_exec[i]));
                m_exec.erase(m_exec.begin() + std::ptrdiff_t(i));
            }
        }
    }
    // joined outside the lock
}

int TNetRPCMethodsPublisherSocketClass::ExecMethodCount()
{
    const std::lock_guard lock(m_execLock);
    return int(m_exec.size());
}

void TNetRPCMethodsPublisherSocketClass::TerminateExecMethods()
{
    const std::lock_guard lock(m_execLock);
    for (const auto &exec : m_exec) {
        exec->StopRequested = true;
        exec->Event.Set();
    }
}

void TNetRPCMethodsPublisherSocketClass::WaitForExecMethods(bool free)
{
    std::vector<TNetRPCExecClass *> threads;
    {
        const std::lock_guard lock(m_execLock);
        for (const auto &exec : m_exec)
            threads.push_back(exec.get());
    }
    for (auto i = threads.size(); i-- > 0;)
        threads[i]->WaitEnd(20000);
    if (!free)
        return;
    std::vector<std::unique_ptr<TNetRPCExecClass>> taken;
    {
        const std::lock_guard lock(m_execLock);
        taken.swap(m_exec);
    }
    for (auto &exec : taken) {
        if (!exec->Done) {
            NetRPCDiagnostic(ClassName(), "WaitForExecMethods",
                             QStringLiteral("notification: thread not terminated: %1")
                                 .arg(QStringLiteral("TNetRPCExecClass")));
            m_pool->Abandon();
            const std::lock_guard lock(Abandoned().Lock);
            Abandoned().Threads.push_back(std::move(exec));
        }
    }
}
