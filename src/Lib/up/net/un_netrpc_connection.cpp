#include "un_netrpc_connection.h"

#include "un_netrpc_connection_p.h"
#include "un_winsocket.h"

#include <algorithm>

namespace {

bool IsNamed(const TNetRPCGroupClass *group, const char *name)
{
    return group && group->Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

using Clock = TNetRPCClock;

} // namespace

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
        NetRPCDiagnostic(ClassName(), "SignalGroupBegin", QStringLiteral("method group not avail"));
        SendGeneralError(nullptr, QStringLiteral("method group not avail"));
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
    // A call that outlasts the wait at the connection's end may still send or hand the
    // connection to its handler, so the connection may not go before it.
    exec->Keep = weak_from_this().lock();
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
        threads[i]->WaitEnd(NetRPCLimits().MethodEndWaitMs);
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
            NetRPCAbandonExec(std::move(exec));
        }
    }
}
