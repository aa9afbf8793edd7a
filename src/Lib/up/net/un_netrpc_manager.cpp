/*
 * Makes and accepts connections and keeps one agent for each, with a reading thread behind it.
 * Connect and AcceptLoop build them alike: socket into thread, thread into agent, agent into the
 * manager's list, then an ID, and only then is the thread started. When a thread's reading ends,
 * it reports back through a shared link, which the manager cuts in its destructor, so a late
 * thread finds no manager instead of a dead one. Locks are taken in the order link, manager list,
 * agent. Agents hold their thread by shared pointer and answer with 0, false or null once it is
 * gone.
 */
#include "un_netrpc_manager.h"

#include "tu_hlib.h"
#include "un_winsocket.h"

#include <QRandomGenerator>

/** The manager as its connection threads reach it; cut when the manager goes. */
struct TNetRPCManagerLink
{
    // Held for the whole use of Manager, so the manager's destructor cannot get past its cut while
    // a thread is still reporting to it.
    std::mutex Lock;
    TNetRPCMethodsPublisherManagerClass *Manager = nullptr;
};

namespace {

const QString ManagerClass = QStringLiteral("TNetRPCMethodsPublisherManagerClass");
const QString ThreadClass = QStringLiteral("TNetRPCMethodsPublisherThreadClass");

/** Connection threads that did not end in time; kept until the process ends. */
void Abandon(std::shared_ptr<TNetRPCMethodsPublisherThreadClass> thread)
{
    // Both objects are allocated and never freed, so threads still running at process exit do not
    // meet a destroyed list.
    static auto *lock = new std::mutex;
    static auto *threads = new std::vector<std::shared_ptr<TNetRPCMethodsPublisherThreadClass>>;
    const std::lock_guard guard(*lock);
    threads->push_back(std::move(thread));
}

} // namespace

TNetRPCCounterClass::TNetRPCCounterClass(std::int32_t low, std::int32_t high, std::int32_t current)
    : m_low(low), m_high(high), m_current(current)
{
}

// Hands out the current value and then steps; the value after the high bound is the low one. With
// bounds 1 to 3 and current 3, the calls give 3, 1, 2.
std::int32_t TNetRPCCounterClass::Next()
{
    const std::lock_guard lock(m_lock);
    const std::int32_t value = m_current;
    m_current = m_current >= m_high ? m_low : m_current + 1;
    return value;
}

void TNetRPCCounterClass::SetValue(std::int32_t value)
{
    const std::lock_guard lock(m_lock);
    m_current = value;
}

// Leaves the current value alone: the new low bound counts only from the next wrap on.
void TNetRPCCounterClass::SetMin(std::int32_t value)
{
    const std::lock_guard lock(m_lock);
    m_low = value;
}

// A current value above the new bound is still handed out once: with current 8 and a new high of
// 5, Next gives 8 and then the low bound.
void TNetRPCCounterClass::SetMax(std::int32_t value)
{
    const std::lock_guard lock(m_lock);
    m_high = value;
}

TNetRPCCounterClass &NetRPCConnectionCounter()
{
    // One counter for the whole process, so connection numbers are shared by all managers; after
    // 999999999 comes 1 again.
    static TNetRPCCounterClass counter(1, 999999999, 1);
    return counter;
}

// ---------------------------------------------------------------------------------------------
// Connection thread
// ---------------------------------------------------------------------------------------------

TNetRPCMethodsPublisherThreadClass::TNetRPCMethodsPublisherThreadClass()
    : m_connection(std::make_shared<TNetRPCMethodsPublisherSocketClass>())
{
}

TNetRPCMethodsPublisherThreadClass::~TNetRPCMethodsPublisherThreadClass()
{
    // Calls still running keep the connection: they are told to stop, and the socket, which goes
    // with this thread, is taken from the connection first.
    m_connection->TakeSocket();
    m_connection->TerminateExecMethods();
    if (!m_thread.joinable())
        return;
    // The running thread holds a shared pointer to this object, so the last reference can go on
    // that very thread, which cannot join itself.
    if (m_thread.get_id() == std::this_thread::get_id() || !m_ended)
        m_thread.detach();
    else
        m_thread.join();
}

// This object owns the socket and the connection gets only the bare pointer, so the socket must be
// taken from the connection before it is freed. Each call also draws a new connection number.
void TNetRPCMethodsPublisherThreadClass::SetSocket(std::unique_ptr<THWinSocketBaseClass> socket)
{
    m_socket = std::move(socket);
    m_connection->SetSocket(m_socket.get());
    m_number = NetRPCConnectionCounter().Next();
}

void TNetRPCMethodsPublisherThreadClass::SetPublishedMethods(
    const TNetRPCMethodsPublishedListClass *methods)
{
    m_connection->SetPublishedMethods(methods);
}

void TNetRPCMethodsPublisherThreadClass::SetManager(std::shared_ptr<TNetRPCManagerLink> link)
{
    m_manager = std::move(link);
}

// The socket, the published methods and the manager link must be set before this, since Run reads
// them without a lock. The object must already be owned by a shared pointer, as the thread takes
// one to keep it alive.
void TNetRPCMethodsPublisherThreadClass::Start(bool serverSide)
{
    m_serverSide = serverSide;
    m_connection->SendSessionBegin();
    m_thread = std::thread([self = shared_from_this()] { self->Run(); });
}

// Ends this side's session and gives the thread up to 5 seconds to finish; a time-out is not
// reported to the caller.
void TNetRPCMethodsPublisherThreadClass::Close()
{
    m_connection->SendSessionEnd();
    WaitEnded(5000);
}

bool TNetRPCMethodsPublisherThreadClass::WaitEnded(int timeoutMs)
{
    std::unique_lock lock(m_endLock);
    return m_endCond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return m_ended.load(); });
}

void TNetRPCMethodsPublisherThreadClass::Run()
{
    // Returns when the peer's stream ends, so all that follows is the closing sequence.
    m_connection->ReadStruct();
    // No result can arrive any more. Waiting callers are woken before the method threads are
    // waited for, because a handler may itself be waiting for a result on this connection.
    m_connection->SignalCallsNoResults();
    if (m_serverSide)
        m_connection->SendSessionEnd();
    m_connection->WaitForExecMethods(false);
    // The socket is freed only after the connection has given it up, so no sender can still be
    // using it.
    if (m_connection->TakeSocket()) {
        m_socket->Shutdown();
        m_socket.reset();
    }
    NetRPCDiagnostic(ThreadClass, "Execute", QStringLiteral("connection #%1 closed").arg(m_number));
    if (m_manager) {
        // The link's lock stays held during the report; if the manager has already cut the link,
        // the report is skipped.
        const std::lock_guard lock(m_manager->Lock);
        if (m_manager->Manager)
            m_manager->Manager->PublisherFinished(this);
    }
    {
        // Set after the report, so whoever sees the thread as ended knows it no longer touches the
        // manager. The lock keeps a waiter from missing the wake-up between its check and its
        // sleep.
        const std::lock_guard lock(m_endLock);
        m_ended = true;
    }
    m_endCond.notify_all();
}

// ---------------------------------------------------------------------------------------------
// Agent
// ---------------------------------------------------------------------------------------------

TNetRPCMethodsPublisherSocketAgentClass::TNetRPCMethodsPublisherSocketAgentClass(
    std::shared_ptr<TNetRPCMethodsPublisherThreadClass> thread, bool serverSide)
    : m_thread(std::move(thread)), m_serverSide(serverSide)
{
}

std::shared_ptr<TNetRPCMethodsPublisherThreadClass>
TNetRPCMethodsPublisherSocketAgentClass::Thread() const
{
    // The copy keeps the thread object alive for the caller even if SetThread clears the field
    // meanwhile.
    const std::lock_guard lock(m_lock);
    return m_thread;
}

void TNetRPCMethodsPublisherSocketAgentClass::SetThread(
    std::shared_ptr<TNetRPCMethodsPublisherThreadClass> thread)
{
    const std::lock_guard lock(m_lock);
    m_thread = std::move(thread);
}

std::shared_ptr<TNetRPCMethodsPublisherSocketClass>
TNetRPCMethodsPublisherSocketAgentClass::Connection() const
{
    const auto thread = Thread();
    return thread ? thread->Connection() : nullptr;
}

std::int32_t
TNetRPCMethodsPublisherSocketAgentClass::CallMethodStartSession(const QString &method,
                                                                TNetRPCGroupClass *params)
{
    const auto connection = Connection();
    // With no connection the result is 0, the same as for a failed write, so callers need only one
    // test.
    return connection ? connection->CallMethodStartSession(method, params) : 0;
}

bool TNetRPCMethodsPublisherSocketAgentClass::CallMethodFinishSession()
{
    const auto connection = Connection();
    return connection && connection->CallMethodFinishSession();
}

std::int32_t TNetRPCMethodsPublisherSocketAgentClass::CallMethod(const QString &method,
                                                                 TNetRPCGroupClass *params)
{
    const auto connection = Connection();
    return connection ? connection->CallMethod(method, params) : 0;
}

std::unique_ptr<TNetRPCGroupClass>
TNetRPCMethodsPublisherSocketAgentClass::WaitForResult(std::int32_t callID, int timeoutMs)
{
    const auto connection = Connection();
    return connection ? connection->WaitForResult(callID, timeoutMs) : nullptr;
}

// Sends a call and waits for its answer. The connection is looked up once, so the wait is on the
// one that carried the call. Null stands for no connection, a failed send, a time-out or an ended
// connection; an error from the peer comes back as a group.
std::unique_ptr<TNetRPCGroupClass>
TNetRPCMethodsPublisherSocketAgentClass::Call(const QString &method, TNetRPCGroupClass *params,
                                              int timeoutMs)
{
    const auto connection = Connection();
    if (!connection)
        return nullptr;
    const std::int32_t id = connection->CallMethod(method, params);
    return id ? connection->WaitForResult(id, timeoutMs) : nullptr;
}

std::uint32_t TNetRPCMethodsPublisherSocketAgentClass::GetPublisherID()
{
    const auto connection = Connection();
    // 0 means no connection or no ID yet, since AddPublisher never assigns 0.
    return connection ? connection->GetPublisherID() : 0;
}

void TNetRPCMethodsPublisherSocketAgentClass::SetPublisherID(std::uint32_t id)
{
    if (const auto connection = Connection())
        connection->SetPublisherID(id);
}

void TNetRPCMethodsPublisherSocketAgentClass::Disconnect()
{
    // Thread() has released the agent's lock before Close waits; otherwise PublisherFinished could
    // not clear the agent and the wait would run its full 5 seconds. A server-side agent may be
    // freed during Close, so nothing here may touch it afterwards.
    if (const auto thread = Thread())
        thread->Close();
}

// ---------------------------------------------------------------------------------------------
// Manager
// ---------------------------------------------------------------------------------------------

TNetRPCMethodsPublisherManagerClass::TNetRPCMethodsPublisherManagerClass()
    : m_link(std::make_shared<TNetRPCManagerLink>())
{
    m_link->Manager = this;
}

TNetRPCMethodsPublisherManagerClass::~TNetRPCMethodsPublisherManagerClass()
{
    // Set before the wake-ups below, so that the accept loop, once woken, sees it and leaves.
    m_stop = true;
    {
        const std::lock_guard lock(m_listenLock);
        if (m_listen)
            m_listen->Interrupt(); // wakes the blocked accept
    }
    // Cuts short the 5-second pause the accept loop makes after a failure.
    m_event.Set();
    if (m_thread.joinable())
        m_thread.join();
    m_listen.reset();
    {
        // Waits for a thread that is just reporting. This must come before the lists are emptied,
        // and without holding m_lock, which PublisherFinished takes under the link's lock.
        const std::lock_guard lock(m_link->Lock);
        m_link->Manager = nullptr;
    }
    // The agents are moved out so that the waits below run without m_lock. The waits follow one
    // another, up to 5 seconds for each connection.
    std::vector<std::unique_ptr<TNetRPCMethodsPublisherSocketAgentClass>> agents;
    {
        const std::lock_guard lock(m_lock);
        for (auto &a : m_agents)
            agents.push_back(std::move(a));
        for (auto &a : m_retired)
            agents.push_back(std::move(a));
        m_agents.clear();
        m_retired.clear();
    }
    for (const auto &agent : agents) {
        const auto thread = agent->Thread();
        if (!thread)
            continue;
        // The peer is not waited for: the connection is ended from this side.
        thread->Connection()->InterruptSocket();
        if (!thread->WaitEnded(5000))
            Abandon(thread);
        agent->SetThread(nullptr);
    }
}

TNetRPCMethodsPublisherSocketAgentClass *
TNetRPCMethodsPublisherManagerClass::Connect(const QString &host, const QString &rawPort)
{
    const QString port = IsEmptyStr(rawPort) ? QStringLiteral("9000") : rawPort;
    try {
        // Made first, so a failed connection leaves no agent behind and uses up no connection
        // number.
        auto socket = std::make_unique<THWinSocketClientClass>(host, port, -1);
        auto thread = std::make_shared<TNetRPCMethodsPublisherThreadClass>();
        thread->SetSocket(std::move(socket));
        thread->SetPublishedMethods(&m_methods);
        auto agent = std::make_unique<TNetRPCMethodsPublisherSocketAgentClass>(thread, false);
        TNetRPCMethodsPublisherSocketAgentClass *raw = agent.get();
        {
            // The agent must be in the list before the thread starts, or a connection that ends at
            // once would not be found by PublisherFinished.
            const std::lock_guard lock(m_lock);
            m_agents.push_back(std::move(agent));
        }
        AddPublisher(raw);
        thread->Start(false);
        m_role = 1;
        // The manager keeps ownership. The pointer stays valid until the manager goes, even after
        // the connection has ended, because client agents are retired and not freed.
        return raw;
    } catch (const EHWinSocket &e) {
        NetRPCDiagnostic(ManagerClass, "Connect",
                         QStringLiteral("no connection to host '%1' port '%2': exception class "
                                        "%3: %4")
                             .arg(host, port, QString::fromLatin1(e.ClassName()), e.Message()));
    } catch (const std::exception &e) {
        NetRPCDiagnostic(
            ManagerClass, "Connect",
            QStringLiteral("no connection to host '%1' port '%2': exception class "
                           "%3: %4")
                .arg(host, port, QStringLiteral("Exception"), QString::fromUtf8(e.what())));
    }
    return nullptr;
}

bool TNetRPCMethodsPublisherManagerClass::StartListen(const QString &rawPort,
                                                      const QString &address)
{
    const QString port = IsEmptyStr(rawPort) ? QStringLiteral("9000") : rawPort;
    // Kept before the attempt, so that the accept loop can repeat it even when this one fails.
    m_port = port;
    m_address = address;
    try {
        // Built outside the lock; if it throws, the present listening socket stays in place.
        auto listen = std::make_unique<THWinSocketServerClass>(port, 5, false, address);
        const std::lock_guard lock(m_listenLock);
        m_listen = std::move(listen);
        return true;
    } catch (const EHWinSocket &) {
        NetRPCDiagnostic(ManagerClass, "StartListen",
                         QStringLiteral("listen to port '%1' impossible").arg(rawPort));
        return false;
    }
}

std::uint16_t TNetRPCMethodsPublisherManagerClass::ListenPort() const
{
    const std::lock_guard lock(m_listenLock);
    // Asks the socket itself; 0 while nothing is listening, as in the pause after a failed accept.
    return m_listen ? m_listen->LocalPort() : 0;
}

void TNetRPCMethodsPublisherManagerClass::Start()
{
    // A second call does nothing while the thread exists.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { AcceptLoop(); });
}

void TNetRPCMethodsPublisherManagerClass::AcceptLoop()
{
    while (!m_stop) {
        try {
            THWinSocketBaseClass *listen;
            {
                const std::lock_guard lock(m_listenLock);
                listen = m_listen.get();
            }
            // Takes the same path as a failed accept: report, pause, listen again.
            if (!listen)
                throw EHWinSocket_Accept(QStringLiteral("Invalid Socket"));
            // Called without m_listenLock, because the destructor needs that lock to interrupt a
            // blocked accept.
            std::unique_ptr<THWinSocketBaseClass> socket(listen->Accept());
            if (!socket)
                continue;
            // A connection accepted while the manager is closing is dropped here, with its socket.
            if (m_stop)
                break;
            auto thread = std::make_shared<TNetRPCMethodsPublisherThreadClass>();
            thread->SetSocket(std::move(socket));
            thread->SetPublishedMethods(&m_methods);
            auto agent = std::make_unique<TNetRPCMethodsPublisherSocketAgentClass>(thread, true);
            TNetRPCMethodsPublisherSocketAgentClass *raw = agent.get();
            NetRPCDiagnostic(
                ManagerClass, "Execute",
                QStringLiteral("connection #%1 accepted").arg(thread->ConnectionNumber()));
            {
                const std::lock_guard lock(m_lock);
                m_agents.push_back(std::move(agent));
            }
            AddPublisher(raw);
            thread->Start(true);
        } catch (const EHWinSocket &) {
            if (m_stop)
                break;
            NetRPCDiagnostic(ManagerClass, "Execute",
                             QStringLiteral("accept connection impossible"));
            {
                const std::lock_guard lock(m_listenLock);
                m_listen.reset();
            }
            // Wait returns true only when the destructor has set the event. After a full 5 seconds
            // listening is tried again; if that fails, the next pass finds no socket and comes
            // back here, so the attempts go on until the manager stops.
            if (!m_event.Wait(5000) && !m_stop)
                StartListen(m_port, m_address);
        }
    }
}

void TNetRPCMethodsPublisherManagerClass::AddPublisher(
    TNetRPCMethodsPublisherSocketAgentClass *agent)
{
    // Held from the draw to the assignment, so two connections added at the same time cannot get
    // the same ID.
    const std::lock_guard lock(m_lock);
    const auto thread = agent->Thread();
    if (!thread)
        return;
    std::uint32_t id = 0;
    for (;;) {
        // Each half is 0 to 65535; high 1 and low 2 give 65538. A draw of 0, or of an ID another
        // listed agent has, is repeated.
        const std::uint32_t high = QRandomGenerator::global()->bounded(0x10000u);
        const std::uint32_t low = QRandomGenerator::global()->bounded(0x10000u);
        id = (high << 16) | low;
        if (id == 0)
            continue;
        bool taken = false;
        for (const auto &other : m_agents) {
            const auto connection = other.get() != agent ? other->Connection() : nullptr;
            if (connection && connection->GetPublisherID() == id) {
                taken = true;
                break;
            }
        }
        if (!taken)
            break;
    }
    thread->Connection()->SetPublisherID(id);
    // Done before the thread starts, as Run reads the link without a lock.
    thread->SetManager(m_link);
    if (std::none_of(m_agents.begin(), m_agents.end(),
                     [agent](const auto &a) { return a.get() == agent; }))
        NetRPCDiagnostic(ManagerClass, "AddPublisher",
                         QStringLiteral("notification: NULL pointer in list"));
}

// Runs on the ending thread, under the link's lock. The thread is matched by address, and the
// agent lets go of it in any case.
void TNetRPCMethodsPublisherManagerClass::PublisherFinished(
    TNetRPCMethodsPublisherThreadClass *thread)
{
    const std::lock_guard lock(m_lock);
    for (auto it = m_agents.begin(); it != m_agents.end();) {
        const auto agentThread = (*it)->Thread();
        if (agentThread.get() == thread) {
            (*it)->SetThread(nullptr);
            // Callers of Connect still hold this pointer, so the agent is kept until the manager
            // goes. The emptied entry is erased at once.
            if (!(*it)->ServerSide())
                m_retired.push_back(std::move(*it));
            it = m_agents.erase(it); // a server-side agent is freed here
        } else if (!agentThread && (*it)->ServerSide()) {
            // Also clears out server-side agents that have no thread any more.
            it = m_agents.erase(it);
        } else {
            ++it;
        }
    }
}

// A snapshot without the retired agents. A pointer to a server-side agent is good only until its
// connection ends, as PublisherFinished then frees the agent.
std::vector<TNetRPCMethodsPublisherSocketAgentClass *>
TNetRPCMethodsPublisherManagerClass::Agents() const
{
    const std::lock_guard lock(m_lock);
    std::vector<TNetRPCMethodsPublisherSocketAgentClass *> agents;
    for (const auto &a : m_agents)
        agents.push_back(a.get());
    return agents;
}
