#include "HvbDBSvc.h"

#include "tu_hclasslib.h"

#include "databasewindows.h"
#include "db_log.h"
#include "db_params.h"
#include "upCodepage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------------------------------------
QString TRecSupervisor::Text(int offset) const
{
    const int length = Bytes[offset];
    return Windows1252ToStr(
        QByteArrayView(reinterpret_cast<const char *>(Bytes.data() + offset + 1), length));
}

void TRecSupervisor::SetText(int offset, const QString &text)
{
    const QByteArray bytes = StrToWindows1252(text).left(255);
    Bytes[offset] = std::uint8_t(bytes.size());
    std::memcpy(Bytes.data() + offset + 1, bytes.constData(), std::size_t(bytes.size()));
}

QByteArray TRecSupervisor::ToByteArray() const
{
    return QByteArray(reinterpret_cast<const char *>(Bytes.data()), Size);
}

TRecSupervisor TRecSupervisor::FromByteArray(const QByteArray &bytes)
{
    TRecSupervisor record;
    std::memcpy(record.Bytes.data(), bytes.constData(),
                std::size_t(qMin<qsizetype>(bytes.size(), Size)));
    return record;
}

// ---------------------------------------------------------------------------------------------
/** The TCP side of the supervisor; lives in the supervisor's own thread. */
class ThSupervisorService final : public QObject
{
    Q_OBJECT

public:
    explicit ThSupervisorService(ThSupervisor *supervisor) : m_supervisor(supervisor)
    {
        m_clock.start();
    }

    int Listen()
    {
        const QHostAddress address = m_supervisor->ListenAddress();
        const int first =
            m_supervisor->PortFixed() ? m_supervisor->WantedPort() : HvbDBSvc::FirstPort;
        const int last = m_supervisor->PortFixed() ? first : HvbDBSvc::LastPort;
        for (int port = first; port <= last; ++port) {
            auto server = std::make_unique<QTcpServer>();
            if (server->listen(address, quint16(port))) {
                m_server = std::move(server);
                connect(m_server.get(), &QTcpServer::newConnection, this,
                        &ThSupervisorService::Accept);
                connect(m_server.get(), &QTcpServer::acceptError, this,
                        &ThSupervisorService::AcceptFailed);
                return port;
            }
            // The loopback address is this machine, "localhost".
            const QString ort =
                address.isLoopback()
                    ? QStringLiteral("Init Supervisor on localhost:%1").arg(port)
                    : QStringLiteral("Init Supervisor on %1:%2").arg(address.toString()).arg(port);
            DbLog::Write(ort + QStringLiteral(" failed (%1).").arg(server->errorString()), 4,
                         "ThSupervisor");
        }
        return 0;
    }

    void Stop()
    {
        if (m_server)
            m_server->close();
        m_server.reset();
        m_clients.clear();
        const auto sockets = findChildren<QTcpSocket *>();
        for (QTcpSocket *socket : sockets)
            socket->abort();
    }

private:
    /** A connection of the table: its peer and its last complete request (or its start). */
    struct Client
    {
        QTcpSocket *Socket = nullptr;
        QHostAddress Peer;
        qint64 Activity = 0;
    };

    static QHostAddress Plain(const QHostAddress &address)
    {
        bool isV4 = false;
        const quint32 v4 = address.toIPv4Address(&isV4);
        return isV4 ? QHostAddress(v4) : address; // an IPv4 peer on the dual-stack socket
    }

    /**
     * Room for one more connection of the peer: when the peer or the table is at its bound, the
     * connection idle longest (no complete request for the longest time) that has no reply
     * waiting to be read goes. False when every one of them is still being answered.
     */
    bool MakeRoom(const QHostAddress &peer)
    {
        const auto ofPeer = std::count_if(m_clients.cbegin(), m_clients.cend(),
                                          [&](const Client &c) { return c.Peer == peer; });
        const bool peerFull = ofPeer >= m_supervisor->MaxConnectionsPerPeer();
        if (!peerFull && int(m_clients.size()) < m_supervisor->MaxConnections())
            return true;
        auto victim = m_clients.end();
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
            if ((peerFull && it->Peer != peer) || it->Socket->bytesToWrite() > 0)
                continue;
            if (victim == m_clients.end() || it->Activity < victim->Activity)
                victim = it;
        }
        if (victim == m_clients.end())
            return false;
        DbLog::Write(QStringLiteral("Supervisor: idle connection of %1 dropped for a new one")
                         .arg(victim->Peer.toString()),
                     1, "ThSupervisor");
        QTcpSocket *socket = victim->Socket;
        m_clients.erase(victim);
        socket->abort();
        socket->deleteLater();
        return true;
    }

    Client *Find(QTcpSocket *socket)
    {
        const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                     [socket](const Client &c) { return c.Socket == socket; });
        return it == m_clients.end() ? nullptr : &*it;
    }

    void Forget(QObject *socket)
    {
        m_clients.erase(std::remove_if(m_clients.begin(), m_clients.end(),
                                       [socket](const Client &c) { return c.Socket == socket; }),
                        m_clients.end());
    }

    void AcceptFailed(QAbstractSocket::SocketError error)
    {
        // Out of descriptors or another failure of accept: the listener rests a moment instead
        // of being woken again at once by the connection still waiting, then takes up again.
        DbLog::Write(QStringLiteral("Supervisor: accepting failed (%1), resumed in %2 ms")
                         .arg(int(error))
                         .arg(AcceptPause),
                     3, "ThSupervisor");
        if (!m_server)
            return;
        m_server->pauseAccepting();
        QTimer::singleShot(AcceptPause, this, [this] {
            if (m_server)
                m_server->resumeAccepting();
        });
    }

    void Accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            const QHostAddress peer = Plain(socket->peerAddress());
            if (!m_supervisor->IsAllowed(peer)) {
                // Not even the status (it names the logged-in user) goes to other addresses.
                DbLog::Write(QStringLiteral("Supervisor: connection from %1 refused")
                                 .arg(socket->peerAddress().toString()),
                             3, "ThSupervisor");
                socket->abort();
                socket->deleteLater();
                continue;
            }
            if (!MakeRoom(peer)) {
                DbLog::Write(QStringLiteral("Supervisor: connection from %1 refused, %2 "
                                            "connections are being answered")
                                 .arg(peer.toString())
                                 .arg(m_clients.size()),
                             3, "ThSupervisor");
                socket->abort();
                socket->deleteLater();
                continue;
            }
            m_clients.push_back({socket, peer, m_clock.elapsed()});
            connect(socket, &QObject::destroyed, this, &ThSupervisorService::Forget);
            // What a client sends is taken a record at a time; no more than this waits unread.
            socket->setReadBufferSize(16 * TRecSupervisor::Size);
            auto *idle = new QTimer(socket);
            idle->setSingleShot(true);
            idle->start(m_supervisor->IdleTimeout());
            connect(idle, &QTimer::timeout, socket, [socket] {
                DbLog::Write(QStringLiteral("Supervisor: client dropped after time-out"), 1,
                             "ThSupervisor");
                socket->abort();
            });
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, idle, buffer] {
                // Never more than the rest of one record is taken per request.
                while (socket->bytesAvailable() > 0) {
                    buffer->append(socket->read(TRecSupervisor::Size - buffer->size()));
                    if (buffer->size() < TRecSupervisor::Size)
                        break;
                    const TRecSupervisor request = TRecSupervisor::FromByteArray(*buffer);
                    buffer->clear();
                    const QHostAddress address = Plain(socket->localAddress());
                    const QString local = address.toString() + QLatin1Char(':') +
                                          QString::number(socket->localPort());
                    const TRecSupervisor reply =
                        m_supervisor->HandleRequest(request, socket->peerAddress(), local);
                    socket->write(reply.ToByteArray());
                    // A client that sends requests and does not read the answers would make
                    // them pile up here without end.
                    if (socket->bytesToWrite() > m_supervisor->MaxUnreadReplyBytes()) {
                        DbLog::Write(QStringLiteral("Supervisor: client of %1 dropped, %2 bytes "
                                                    "of answers unread")
                                         .arg(Plain(socket->peerAddress()).toString())
                                         .arg(socket->bytesToWrite()),
                                     3, "ThSupervisor");
                        Forget(socket);
                        socket->abort();
                        socket->deleteLater();
                        return;
                    }
                    // Only a complete request counts as activity: a client that sends a byte
                    // now and then without ever finishing a record is still dropped.
                    idle->start(m_supervisor->IdleTimeout());
                    if (Client *client = Find(socket))
                        client->Activity = m_clock.elapsed();
                }
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    static constexpr int AcceptPause = 200;

    ThSupervisor *m_supervisor;
    std::unique_ptr<QTcpServer> m_server;
    std::vector<Client> m_clients;
    QElapsedTimer m_clock;
};

// ---------------------------------------------------------------------------------------------
ThSupervisor::ThSupervisor()
{
    QString allowed = QStringLiteral("127.0.0.1/8;::1/128");
    int idle = 30;
    int maxSuspend = 30;
    QString listen;
    const QString ini = GetIniFileName();
    if (!ini.isEmpty()) {
        const THVelmoraIni settings = SettingsIni();
        const QString system = QStringLiteral("System");
        allowed = settings.ReadString(system, QStringLiteral("SupervisorErlaubt"), allowed);
        idle = settings.ReadInteger(system, QStringLiteral("SupervisorTimeout"), idle);
        maxSuspend =
            settings.ReadInteger(system, QStringLiteral("SupervisorMaxSperre"), maxSuspend);
        listen = settings.ReadString(system, QStringLiteral("SupervisorAdresse"), QString());
        const QString port =
            settings.ReadString(system, QStringLiteral("SupervisorPort"), QString());
        bool zahl = false;
        const int wert = port.trimmed().toInt(&zahl);
        SetWantedPort(zahl ? wert : 0);
        if (!port.trimmed().isEmpty() && m_wantedPort == 0)
            LogText(QStringLiteral("Supervisor: port \"%1\" not usable, the first free port from "
                                   "%2 is taken")
                        .arg(port)
                        .arg(HvbDBSvc::FirstPort),
                    3);
    }
    SetAllowedAddresses(allowed.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    m_idleTimeout = qMax(1, idle) * 1000;
    m_maxSuspend = qMax(1, maxSuspend) * 60 * 1000;
    const QHostAddress address(listen);
    if (!address.isNull())
        m_listenAddress = address;
    else if (!listen.isEmpty())
        LogText(QStringLiteral("Supervisor: address \"%1\" not usable, loopback taken").arg(listen),
                3);
}

ThSupervisor::~ThSupervisor()
{
    Deactivate();
    {
        std::lock_guard<std::mutex> lock(m_releaseLock);
        m_shuttingDown = true;
    }
    m_released.notify_all();
    JoinSuspendThread();
}

bool ThSupervisor::Activate()
{
    if (m_thread && m_port.load() > 0)
        return true;
    Deactivate();
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("ThSupervisor"));
    m_service = new ThSupervisorService(this);
    m_service->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_service, &QObject::deleteLater);
    m_thread->start();
    int port = 0;
    QMetaObject::invokeMethod(
        m_service, [this, &port] { port = m_service->Listen(); }, Qt::BlockingQueuedConnection);
    m_port = port;
    const QString wanted =
        m_listenAddress.toString() + QLatin1Char(':') + QString::number(WantedPort());
    if (port == 0) {
        Deactivate();
        LogText(PortFixed() ? QStringLiteral("Supervisor: %1 (System/SupervisorPort) is in use by "
                                             "another program; the supervisor is not started")
                                  .arg(wanted)
                            : QStringLiteral("Supervisor: no free port from %1 to %2; the "
                                             "supervisor is not started")
                                  .arg(HvbDBSvc::FirstPort)
                                  .arg(HvbDBSvc::LastPort),
                3);
        return false;
    }
    if (port != WantedPort()) {
        // The suite's other programs look for this program at the wanted port.
        LogText(QStringLiteral("Supervisor: %1 is in use by another program; the supervisor "
                               "listens on port %2 instead (System/SupervisorPort fixes the port)")
                    .arg(wanted)
                    .arg(port),
                3);
    } else {
        LogText(QStringLiteral("Supervisor listens on port %1").arg(port), 1);
    }
    return true;
}

void ThSupervisor::Deactivate()
{
    if (!m_thread)
        return;
    QMetaObject::invokeMethod(
        m_service, [this] { m_service->Stop(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread; // the service deleted itself when the thread finished
    m_thread = nullptr;
    m_service = nullptr;
    m_port = 0;
}

void ThSupervisor::SetAllowedAddresses(const QStringList &entries)
{
    QMutexLocker locker(&m_allowLock);
    m_allowed.clear();
    for (const QString &entry : entries) {
        const QString e = entry.trimmed();
        if (e.contains(QLatin1Char('/'))) {
            const auto subnet = QHostAddress::parseSubnet(e);
            if (!subnet.first.isNull())
                m_allowed.push_back(subnet);
        } else {
            const QHostAddress address(e);
            if (!address.isNull())
                m_allowed.push_back(
                    {address, address.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32});
        }
    }
}

bool ThSupervisor::IsAllowed(const QHostAddress &address) const
{
    QHostAddress peer = address;
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    if (isV4)
        peer = QHostAddress(v4); // an IPv4 peer seen through an IPv6 socket
    QMutexLocker locker(&m_allowLock);
    for (const auto &subnet : m_allowed)
        if (peer.isInSubnet(subnet))
            return true;
    return false;
}

void ThSupervisor::SetOnQuerySuspend(std::function<void()> callback)
{
    QMutexLocker locker(&m_callbackLock);
    m_onQuerySuspend = std::move(callback);
}

void ThSupervisor::SetOnQueryResume(std::function<void()> callback)
{
    QMutexLocker locker(&m_callbackLock);
    m_onQueryResume = std::move(callback);
}

void ThSupervisor::SetOnSuspendExpired(std::function<void(const QString &)> callback)
{
    QMutexLocker locker(&m_callbackLock);
    m_onSuspendExpired = std::move(callback);
}

void ThSupervisor::EndSuspension()
{
    m_suspended = false;
    m_semaphore.release();
    QMutexLocker locker(&m_callbackLock);
    RunInMainThread(m_onQueryResume);
}

void ThSupervisor::SetOnGetStatusText(std::function<QString()> callback)
{
    QMutexLocker locker(&m_callbackLock);
    m_onGetStatusText = std::move(callback);
}

QString ThSupervisor::GetMsgText() const
{
    QMutexLocker locker(&m_textLock);
    return m_msgText;
}

QString ThSupervisor::GetCaptionText() const
{
    QMutexLocker locker(&m_textLock);
    return m_captionText;
}

void ThSupervisor::LogText(const QString &text, std::uint8_t kind) const
{
    DbLog::Write(text, kind, "ThSupervisor");
}

void ThSupervisor::RunInMainThread(std::function<void()> work)
{
    if (!work)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        work();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void ThSupervisor::JoinSuspendThread()
{
    if (m_suspendThread.joinable())
        m_suspendThread.join();
}

void ThSupervisor::QueryBegin(const QString &text)
{
    ++m_beforeCount;
    if (m_queryWaiting.load() || m_activeQueries.load() > 0) {
        ++m_activeQueries; // a nested or further statement only counts
        return;
    }
    m_queryWaiting = true;
    {
        QMutexLocker locker(&m_textLock);
        if (m_msgText.isEmpty())
            m_msgText = text;
    }
    const bool inMainThread = QCoreApplication::instance() &&
                              QThread::currentThread() == QCoreApplication::instance()->thread();
    bool taken = false;
    // About half a second of short waits before the waiting window shows, so short waits stay
    // invisible.
    QElapsedTimer waited;
    waited.start();
    while (!taken && waited.elapsed() < 500) {
        taken = m_semaphore.tryAcquire(1, 1);
        if (!taken && inMainThread)
            QCoreApplication::processEvents();
    }
    if (!taken) {
        const auto &showWait = GetDatabaseWindows().supervisorWait;
        SupervisorWait wait;
        wait.text = GetMsgText();
        wait.message = [this] { return GetMsgText(); };
        wait.caption = [this] { return GetCaptionText(); };
        wait.done = [this] { return m_semaphore.tryAcquire(1, 0); };
        // Without a window the statement waits for the semaphore alone.
        if (!inMainThread || !showWait || !showWait(wait))
            m_semaphore.acquire();
    }
    m_queryWaiting = false;
    ++m_activeQueries;
}

void ThSupervisor::QueryEnd()
{
    if (m_activeQueries.load() <= 0)
        return;
    if (m_activeQueries.load() == 1)
        m_semaphore.release();
    --m_activeQueries;
    ++m_afterCount;
}

void ThSupervisor::SetMsgText(const TRecSupervisor &record)
{
    LogText(QStringLiteral("procedure SetMsgText"), 0);
    const QString sender = record.Text(TRecSupervisor::OffSender);
    const QString message = record.Text(TRecSupervisor::OffMessage);
    const QString caption = record.Text(TRecSupervisor::OffCaption);
    {
        QMutexLocker locker(&m_textLock);
        m_msgText = message;
        m_captionText = caption + QStringLiteral(" (") + sender + QLatin1Char(')');
    }
    LogText(QStringLiteral("Sender      = ") + sender, 1);
    LogText(QStringLiteral("MessageText = ") + message, 1);
    LogText(QStringLiteral("CaptionText = ") + caption, 1);
    LogText(QStringLiteral("procedure SetMsgText"), 2);
}

TRecSupervisor ThSupervisor::HandleRequest(const TRecSupervisor &request, const QHostAddress &peer,
                                           const QString &localAddress)
{
    LogText(QStringLiteral("procedure IdTCPServerExecute"), 0);
    const std::uint8_t command = request.Command();
    static const char *const names[] = {
        "", "", "REQUEST_SUSPEND", "RELEASE_SUSPEND", "UPDATE_TEXT", "GET_STATUS"};
    if (command >= 2 && command <= 5)
        LogText(QStringLiteral("Get Command \"%1\"").arg(QString::fromLatin1(names[command])), 1);
    const bool allowed = IsAllowed(peer);
    if (!allowed) {
        LogText(QStringLiteral("Supervisor: request from %1 refused").arg(peer.toString()), 3);
    } else if (command == HvbDBSvc::CmdRequestSuspend) {
        if (!m_suspendPending.load() && !m_suspended.load()) {
            LogText(QStringLiteral("Before (%1) Request Suspend").arg(++m_beforeCount), 1);
            SetMsgText(request);
            m_suspendPending = true;
            JoinSuspendThread();
            m_suspendThread = std::thread([this] {
                const bool taken = m_semaphore.tryAcquire(1, m_suspendWait);
                std::unique_lock<std::mutex> lock(m_releaseLock);
                m_suspended = taken;
                m_suspendPending = false;
                if (!taken)
                    return;
                {
                    QMutexLocker locker(&m_callbackLock);
                    RunInMainThread(m_onQuerySuspend);
                }
                // A tool that never releases must not hold the program for good.
                if (m_released.wait_for(lock, std::chrono::milliseconds(m_maxSuspend),
                                        [this] { return !m_suspended.load() || m_shuttingDown; }))
                    return;
                const QString text =
                    QStringLiteral("Supervisor: suspension ended after %1 s without release")
                        .arg(m_maxSuspend / 1000.0, 0, 'f', m_maxSuspend % 1000 ? 1 : 0);
                EndSuspension();
                LogText(text, 3);
                QMutexLocker locker(&m_callbackLock);
                if (m_onSuspendExpired)
                    RunInMainThread([callback = m_onSuspendExpired, text] { callback(text); });
            });
        }
    } else if (command == HvbDBSvc::CmdReleaseSuspend) {
        if (!m_suspendPending.load()) {
            std::unique_lock<std::mutex> lock(m_releaseLock);
            if (m_suspended.load()) {
                EndSuspension();
                m_released.notify_all();
                LogText(QStringLiteral("Supervisor: Suspend released."), 1);
            }
            LogText(QStringLiteral("After (%1) Release Suspend").arg(++m_afterCount), 1);
        }
    } else if (command == HvbDBSvc::CmdUpdateText) {
        SetMsgText(request);
    }

    TRecSupervisor reply = request;
    reply.SetCommand(HvbDBSvc::CmdReply);
    reply.SetText(TRecSupervisor::OffSender, localAddress);
    reply.Bytes[TRecSupervisor::OffMessage] = 0;
    reply.Bytes[TRecSupervisor::OffCaption] = 0;
    reply.Bytes[TRecSupervisor::OffSuspended] = m_suspended.load() ? 1 : 0;
    reply.Bytes[TRecSupervisor::OffActive] = m_activeQueries.load() > 0 ? 1 : 0;
    QString status;
    {
        QMutexLocker locker(&m_callbackLock);
        if (m_onGetStatusText && allowed)
            status = m_onGetStatusText();
    }
    reply.SetText(TRecSupervisor::OffStatus, status);
    LogText(QStringLiteral("procedure IdTCPServerExecute"), 2);
    return reply;
}

ThSupervisor *GetSupervisor()
{
    static ThSupervisor supervisor;
    return &supervisor;
}

// ---------------------------------------------------------------------------------------------
bool SupervisorRequest(std::uint8_t command, const QString &address, TRecSupervisor &record,
                       int timeoutMs)
{
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    const QString host = address.left(colon).trimmed();
    bool ok = false;
    const int port = address.mid(colon + 1).toInt(&ok);
    if (!ok || port <= 0 || host.isEmpty() || host == QStringLiteral("0.0.0.0"))
        return false;
    record.SetCommand(command);
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(record.ToByteArray());
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    QDeadlineTimer deadline(timeoutMs);
    while (reply.size() < TRecSupervisor::Size) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
        reply.append(socket.read(TRecSupervisor::Size - reply.size()));
        if (deadline.hasExpired() && reply.size() < TRecSupervisor::Size)
            return false;
    }
    socket.disconnectFromHost();
    record = TRecSupervisor::FromByteArray(reply);
    return true;
}

#include "HvbDBSvc.moc"
