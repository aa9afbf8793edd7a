#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QSocketNotifier;

/**
 * Bytes a channel may hold for a partner that does not read them. A call writes all its frames
 * at once, so this is well above what one call carries; beyond it the write fails and the
 * endpoint closes the link.
 */
inline constexpr qint64 RpcMaxQueuedOutput = 8 * 1024 * 1024;

/**
 * The byte link between two endpoints of the inter-process calls: the standard input and output
 * of a started child, or a local socket of an attached program. A read inside a call blocks
 * the calling thread for at most its time-out, which is what the synchronous, strictly nested
 * calls need; a write never waits: what the partner does not take at once is queued (at most
 * RpcMaxQueuedOutput) and leaves while the event loop runs or while a read waits. While idle the
 * channel reports arriving bytes through the notify callback from the event loop.
 */
class TRpcChannel
{
public:
    virtual ~TRpcChannel() = default;

    /** Hands the bytes over without waiting; false when the link is gone or the queue full. */
    virtual bool Write(const QByteArray &bytes) = 0;
    /**
     * Reads exactly count bytes. Waits at most timeoutMs in all (-1: until the partner sends
     * or closes). False on end of stream, error or timeout.
     */
    virtual bool Read(char *data, qint64 count, int timeoutMs) = 0;
    /**
     * Copies up to count of the bytes that have arrived, without taking them and without
     * waiting; the number copied.
     */
    virtual qint64 Peek(char *data, qint64 count) = 0;
    /** Bytes that can be read now without waiting. */
    virtual qint64 BytesAvailable() const = 0;
    /** True while the link can carry data. */
    virtual bool IsOpen() const = 0;
    /** True while further bytes may still arrive from the partner. */
    virtual bool CanReceive() const { return IsOpen(); }
    /** Waits at most timeoutMs for queued bytes to leave; true when nothing is left. */
    virtual bool Flush(int timeoutMs) { return true; }
    /** Closes the link; further reads and writes fail. Queued bytes are dropped. */
    virtual void Close() = 0;

    /** Called from the event loop when bytes arrived or the link closed. */
    void SetNotify(std::function<void()> notify) { m_notify = std::move(notify); }

protected:
    void Notify()
    {
        if (m_notify)
            m_notify();
    }

private:
    std::function<void()> m_notify;
};

/**
 * A channel over two file descriptors (pipe ends or one socket twice), owned by the channel.
 * Both are switched to non-blocking mode; what the partner does not take at once waits in the
 * channel's own queue, so two partners writing at once never hold each other up.
 */
class TRpcFdChannel final : public TRpcChannel
{
public:
    TRpcFdChannel(int readFd, int writeFd);
    ~TRpcFdChannel() override;

    bool Write(const QByteArray &bytes) override;
    bool Read(char *data, qint64 count, int timeoutMs) override;
    qint64 Peek(char *data, qint64 count) override;
    qint64 BytesAvailable() const override;
    bool IsOpen() const override;
    bool CanReceive() const override;
    bool Flush(int timeoutMs) override;
    void Close() override;

private:
    /** Waits for readable bytes and, with output queued, writability; false when it broke. */
    bool Pump(int timeoutMs);
    bool ReadSome();
    /** Writes as much of the queue as the partner takes now; false when the link broke. */
    bool WriteQueued();
    qint64 Queued() const { return m_out.size() - m_outPos; }

    int m_readFd = -1;
    int m_writeFd = -1;
    QByteArray m_in;
    qsizetype m_inPos = 0;
    bool m_eof = false;
    QByteArray m_out;
    qsizetype m_outPos = 0;
    bool m_writeFailed = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
};

/**
 * A channel over a Qt device with its own buffers and blocking waits: the QProcess of a started
 * child (owned by the endpoint, which outlives the channel) or the QLocalSocket of an attached
 * program (handed over in owned).
 */
class TRpcDeviceChannel final : public TRpcChannel
{
public:
    TRpcDeviceChannel(QIODevice *device, std::unique_ptr<QIODevice> owned);
    ~TRpcDeviceChannel() override;

    bool Write(const QByteArray &bytes) override;
    bool Read(char *data, qint64 count, int timeoutMs) override;
    qint64 Peek(char *data, qint64 count) override;
    qint64 BytesAvailable() const override;
    bool IsOpen() const override;
    bool CanReceive() const override;
    bool Flush(int timeoutMs) override;
    void Close() override;

    QIODevice *Device() const { return m_device; }

private:
    bool Connected() const;

    QIODevice *m_device = nullptr;
    std::unique_ptr<QIODevice> m_owned;
    bool m_closed = false;
};

/**
 * The folder of the attach socket: DROVANA_RPC_DIR when set, else "drovana" below
 * XDG_RUNTIME_DIR, else "drovana-attach" in the user's cache folder below the home folder (never
 * the shared temporary folder, where another user could take the name). Creates it when missing and
 * accepts it only when it is a real folder of the current user that nobody else can open
 * (mode 0700; a folder of ours with a wider mode is narrowed). Empty with errorText on failure.
 */
QString RpcAttachFolder(QString *errorText = nullptr);

/** Credentials of the process at the other end of a local socket (SO_PEERCRED). */
struct TRpcPeerCredentials
{
    qint64 Pid = 0;
    quint32 Uid = 0;
    bool Valid = false;
};
TRpcPeerCredentials RpcPeerCredentials(qintptr socketDescriptor);

/** True when the peer of the local socket runs as the same user as this process. */
bool RpcPeerIsSameUser(qintptr socketDescriptor);
