#include "un_netrpc_connection.h"

#include "un_netrpc_connection_p.h"

#include <QRandomGenerator>

#include <exception>
#include <typeinfo>

void NetRPCAbandonExec(std::unique_ptr<TNetRPCExecClass> exec)
{
    static auto *lock = new std::mutex;
    static auto *calls = new std::vector<std::unique_ptr<TNetRPCExecClass>>; // never freed
    const std::lock_guard guard(*lock);
    calls->push_back(std::move(exec));
}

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

void TNetRPCExecClass::Run()
{
    // Released last of all: when it is the connection's last owner, the connection goes with it,
    // and this call object with the connection.
    const auto keep = std::move(Keep);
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
                NetRPCDiagnostic(className, "Execute",
                                 QStringLiteral("terminated before finishing: continue finish"));
            runPhase(1);
        }
    }
    result.reset();
    {
        const std::lock_guard lock(EndLock);
        DoneAt = TNetRPCClock::now();
        Done = true;
    }
    EndCond.notify_all();
}
