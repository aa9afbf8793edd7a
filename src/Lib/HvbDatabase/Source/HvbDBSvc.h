#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class QThread;
class ThSupervisorService;

/**
 * The record of the supervisor protocol: exactly 1281 bytes in both directions, no framing.
 * Texts are a length byte followed by 255 bytes of Windows-1252.
 */
struct TRecSupervisor
{
    static constexpr int Size = 1281;
    static constexpr int OffCommand = 0;
    static constexpr int OffSender = 1;
    static constexpr int OffMessage = 257;
    static constexpr int OffCaption = 513;
    static constexpr int OffStatus = 769;
    static constexpr int OffSuspended = 1025;
    static constexpr int OffActive = 1026;

    std::array<std::uint8_t, Size> Bytes{};

    std::uint8_t Command() const { return Bytes[OffCommand]; }
    void SetCommand(std::uint8_t command) { Bytes[OffCommand] = command; }
    QString Text(int offset) const;
    void SetText(int offset, const QString &text);
    QByteArray ToByteArray() const;
    static TRecSupervisor FromByteArray(const QByteArray &bytes);
};

namespace HvbDBSvc {
constexpr std::uint8_t CmdReply = 1;
constexpr std::uint8_t CmdRequestSuspend = 2;
constexpr std::uint8_t CmdReleaseSuspend = 3;
constexpr std::uint8_t CmdUpdateText = 4;
constexpr std::uint8_t CmdGetStatus = 5;
constexpr int FirstPort = 9090;
constexpr int LastPort = 9999;
} // namespace HvbDBSvc

/**
 * The database supervisor of a program: a small TCP service through which an outside tool
 * holds the program's database work (REQUEST_SUSPEND / RELEASE_SUSPEND / UPDATE_TEXT) and any
 * caller asks for the logged-in user (GET_STATUS). The program's statements and the outside
 * tool share one semaphore; statements announce themselves with QueryBegin and QueryEnd.
 *
 * The service listens on loopback unless the setting System/SupervisorAdresse names another
 * address, on the port System/SupervisorPort names or else on the first free one from 9090.
 * Requests of every kind, the status request that names the logged-in user included, are answered
 * only to the allowed addresses (System/SupervisorErlaubt; loopback by default); others are dropped
 * unanswered. A client is dropped when the idle time-out passes without a complete request, and
 * when it leaves more than 1 MiB of answers unread; at most 32 connections of one address and 128
 * in all are kept (the one idle longest makes room for a new one). A
 * suspension that no release ends is ended after the longest suspension
 * (System/SupervisorMaxSperre, minutes, default 30) with an error line.
 */
class ThSupervisor final : public QObject
{
    Q_OBJECT

public:
    ThSupervisor();
    ~ThSupervisor() override;

    /**
     * Starts the service: on the port of the setting System/SupervisorPort alone when that is
     * set, else on the first free port from 9090 to 9999. A port other than the wanted one (or
     * none) is said in the trace as an error line; true when the service runs.
     */
    bool Activate();
    void Deactivate();
    /** Port of the running service, 0 when none. */
    int Port() const { return m_port.load(); }
    /** The port the service wants: the setting's, else 9090. */
    int WantedPort() const { return m_wantedPort > 0 ? m_wantedPort : HvbDBSvc::FirstPort; }
    /** Whether System/SupervisorPort fixes the port (no other is then tried). */
    bool PortFixed() const { return m_wantedPort > 0; }
    /** Sets the port as System/SupervisorPort does (0: the first free from 9090 on). */
    void SetWantedPort(int port) { m_wantedPort = port > 0 && port <= 65535 ? port : 0; }

    /** A statement of this program starts (main thread); waits while an outside tool holds. */
    void QueryBegin(const QString &text);
    void QueryEnd();

    void SetOnQuerySuspend(std::function<void()> callback);
    void SetOnQueryResume(std::function<void()> callback);
    void SetOnGetStatusText(std::function<QString()> callback);

    QString GetMsgText() const;
    QString GetCaptionText() const;

    bool SuspendPending() const { return m_suspendPending.load(); }
    bool Suspended() const { return m_suspended.load(); }
    bool QueryWaiting() const { return m_queryWaiting.load(); }
    int ActiveQueries() const { return m_activeQueries.load(); }

    /** Addresses or subnets ("127.0.0.1/8") allowed to suspend, release and set the text. */
    void SetAllowedAddresses(const QStringList &entries);
    bool IsAllowed(const QHostAddress &address) const;
    /**
     * Bounds of the connections: per peer address and in all (a new connection beyond them
     * takes the place of the one idle longest, or is refused while all are being answered),
     * and the bytes of answers a client may leave unread before it is dropped.
     */
    void SetConnectionLimits(int perPeer, int total)
    {
        m_maxPerPeer = qMax(1, perPeer);
        m_maxConnections = qMax(1, total);
    }
    int MaxConnectionsPerPeer() const { return m_maxPerPeer.load(); }
    int MaxConnections() const { return m_maxConnections.load(); }
    qint64 MaxUnreadReplyBytes() const { return qint64(1) << 20; }
    /** Milliseconds after which a silent client is dropped. */
    void SetIdleTimeout(int milliseconds) { m_idleTimeout = milliseconds; }
    int IdleTimeout() const { return m_idleTimeout; }
    /** Milliseconds an outside suspend request waits for running statements (10000). */
    void SetSuspendWait(int milliseconds) { m_suspendWait = milliseconds; }
    /** Milliseconds after which a suspension without release ends by itself. */
    void SetMaxSuspend(int milliseconds) { m_maxSuspend = milliseconds; }
    int MaxSuspend() const { return m_maxSuspend; }
    /** The address the service listens on (taken at the next Activate). */
    void SetListenAddress(const QHostAddress &address) { m_listenAddress = address; }
    QHostAddress ListenAddress() const { return m_listenAddress; }
    /**
     * Receives, in the main thread, the line that tells of a suspension ended for lasting too
     * long (the data module writes it into the logbook). nullptr removes it.
     */
    void SetOnSuspendExpired(std::function<void(const QString &text)> callback);

    /** Handles one request record from a peer and returns the reply (service thread). */
    TRecSupervisor HandleRequest(const TRecSupervisor &request, const QHostAddress &peer,
                                 const QString &localAddress);

private:
    void SetMsgText(const TRecSupervisor &record);
    void RunInMainThread(std::function<void()> work);
    void JoinSuspendThread();
    void LogText(const QString &text, std::uint8_t kind) const;
    /** Ends the suspension: gives the semaphore back and tells the program (under m_releaseLock).
     */
    void EndSuspension();

    QThread *m_thread = nullptr;
    ThSupervisorService *m_service = nullptr;
    std::atomic<int> m_port{0};
    std::atomic<bool> m_suspendPending{false};
    std::atomic<bool> m_suspended{false};
    std::atomic<bool> m_queryWaiting{false};
    std::atomic<int> m_activeQueries{0};
    std::atomic<int> m_beforeCount{0};
    std::atomic<int> m_afterCount{0};
    QSemaphore m_semaphore{1};
    mutable QMutex m_textLock;
    QString m_msgText;
    QString m_captionText;
    mutable QMutex m_callbackLock;
    std::function<void()> m_onQuerySuspend;
    std::function<void()> m_onQueryResume;
    std::function<QString()> m_onGetStatusText;
    mutable QMutex m_allowLock;
    std::vector<std::pair<QHostAddress, int>> m_allowed;
    std::function<void(const QString &)> m_onSuspendExpired;
    int m_wantedPort = 0; // System/SupervisorPort; 0 when not set
    std::atomic<int> m_maxPerPeer{32};
    std::atomic<int> m_maxConnections{128};
    int m_idleTimeout = 30000;
    int m_suspendWait = 10000;
    int m_maxSuspend = 30 * 60 * 1000;
    QHostAddress m_listenAddress{QHostAddress::LocalHost};
    std::thread m_suspendThread;
    std::mutex m_releaseLock;
    std::condition_variable m_released;
    bool m_shuttingDown = false; // under m_releaseLock
};

/** The process-wide supervisor. */
ThSupervisor *GetSupervisor();

/**
 * Sends one request to the supervisor at "host:port" and reads its reply into record. False
 * (record unchanged apart from the command byte) on any failure or without a usable address.
 */
bool SupervisorRequest(std::uint8_t command, const QString &address, TRecSupervisor &record,
                       int timeoutMs);
