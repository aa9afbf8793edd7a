#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QSocketNotifier;

/**
 * The byte link between two endpoints of the inter-process calls: the standard input and output
 * of a started child, or a local socket of an attached program. Reads and writes block the
 * calling thread, which is what the synchronous, strictly nested calls need; while idle the
 * channel reports arriving bytes through the notify callback from the event loop.
 */
class TRpcChannel
{
public:
    virtual ~TRpcChannel() = default;

    /** Sends all bytes; false when the link is gone. */
    virtual bool Write(const QByteArray &bytes) = 0;
    /**
     * Reads exactly count bytes. Waits at most timeoutMs in all (-1: until the partner sends
     * or closes). False on end of stream, error or timeout.
     */
    virtual bool Read(char *data, qint64 count, int timeoutMs) = 0;
    /** Bytes that can be read now without waiting. */
    virtual qint64 BytesAvailable() const = 0;
    /** True while the link can carry data. */
    virtual bool IsOpen() const = 0;
    /** Closes the link; further reads and writes fail. */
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
 * Both are switched to non-blocking mode; a write that has to wait keeps reading into its own
 * buffer, so two partners writing at once never hold each other up.
 */
class TRpcFdChannel final : public TRpcChannel
{
public:
    TRpcFdChannel(int readFd, int writeFd);
    ~TRpcFdChannel() override;

    bool Write(const QByteArray &bytes) override;
    bool Read(char *data, qint64 count, int timeoutMs) override;
    qint64 BytesAvailable() const override;
    bool IsOpen() const override;
    void Close() override;

private:
    /** Waits for readable bytes (and writability when wantWrite); false when the link broke. */
    bool Pump(int timeoutMs, bool wantWrite, bool *canWrite);
    bool ReadSome();

    int m_readFd = -1;
    int m_writeFd = -1;
    QByteArray m_in;
    qsizetype m_inPos = 0;
    bool m_eof = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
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
    qint64 BytesAvailable() const override;
    bool IsOpen() const override;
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
