/*
 * Moves raw bytes between two processes, either over a pair of descriptors or over a Qt device,
 * and finds the folder and peer identity used for local sockets. In the descriptor channel, input
 * passes from the kernel through ReadSome into m_in, and output passes through m_out and
 * WriteQueued. Both directions are driven by socket notifiers while the event loop runs, and by
 * Pump while Read blocks. The device channel leaves buffering to Qt and turns the device's signals
 * into Notify. Close is final for both kinds: neither can be reopened.
 */
#include "tu_rpcchannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/** Bytes a channel may hold unread before it gives up on a partner that floods it. */
constexpr qsizetype MaxBufferedInput = 16 * 1024 * 1024;
constexpr qsizetype ReadChunk = 64 * 1024;

/**
 * Writing to a pipe whose reader has gone raises SIGPIPE, which would end the program; the
 * write's EPIPE result is what the channel reports instead.
 */
void IgnoreSigPipeOnce()
{
    // The static's initialiser runs once per process, even with several threads creating channels.
    // The disposition is process-wide, and a SIGPIPE handler installed later is not overwritten by
    // further channels.
    static const bool done = [] {
        struct sigaction action = {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        sigaction(SIGPIPE, &action, nullptr);
        return true;
    }();
    (void)done;
}

void SetNonBlocking(int fd)
{
    // The flags are read first so that the other status flags survive. A negative descriptor makes
    // F_GETFL fail and is skipped. The mode belongs to the open file description, so duplicates of
    // the descriptor become non-blocking too.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Converts what is left of a deadline into the int that poll and Qt's wait functions take, with -1
// for no limit. Recomputing it before each wait keeps the total bounded: with 250 ms allowed and
// 100 ms used, the next wait gets 150. Larger values are clamped to INT32_MAX, and the callers'
// loops simply wait again.
int PollTimeout(const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        return -1;
    const qint64 remaining = deadline.remainingTime();
    return remaining > INT32_MAX ? INT32_MAX : static_cast<int>(remaining);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TRpcFdChannel::TRpcFdChannel(int readFd, int writeFd) : m_readFd(readFd), m_writeFd(writeFd)
{
    IgnoreSigPipeOnce();
    SetNonBlocking(m_readFd);
    if (m_writeFd != m_readFd)
        SetNonBlocking(m_writeFd);
    // Notifiers depend on Qt's event handling, so without an application object none are made.
    // Bytes then move only inside calls such as Read, Write, Peek and Flush.
    if (QCoreApplication::instance() && m_readFd >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_readFd, QSocketNotifier::Read);
        // The notifier is its own context object, so destroying it in Close also removes the
        // connection that captures this.
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
            // Drain the descriptor at once: the notifier is level-triggered and would fire
            // again and again while the endpoint is busy with a call.
            if (!ReadSome() || m_eof)
                m_notifier->setEnabled(false);
            Notify();
        });
    }
    if (QCoreApplication::instance() && m_writeFd >= 0) {
        m_writeNotifier = std::make_unique<QSocketNotifier>(m_writeFd, QSocketNotifier::Write);
        // Starts disabled because a descriptor is writable nearly all the time and would wake the
        // event loop without end. Write enables it only when bytes stay queued.
        m_writeNotifier->setEnabled(false);
        QObject::connect(m_writeNotifier.get(), &QSocketNotifier::activated, m_writeNotifier.get(),
                         [this] {
                             // The queue may already have been emptied by Pump or Flush.
                             // WriteQueued then returns true at once and the notifier is switched
                             // off here.
                             const bool ok = WriteQueued();
                             if (!ok || Queued() == 0)
                                 m_writeNotifier->setEnabled(false);
                             if (!ok)
                                 Notify(); // the endpoint sees the broken link
                         });
    }
}

TRpcFdChannel::~TRpcFdChannel()
{
    Close();
}

// Does one read of at most ReadChunk bytes into m_in. True means the link still works, not that
// bytes came: an empty descriptor and the first sight of end of stream both give true. Callers
// therefore look at m_eof and the buffer size themselves.
bool TRpcFdChannel::ReadSome()
{
    if (m_readFd < 0 || m_eof)
        return false;
    // Tested before the read, so the buffer can pass the limit by up to one chunk. A Read asking
    // for more than the limit plus one chunk can never be satisfied.
    if (m_in.size() - m_inPos > MaxBufferedInput)
        return false;
    // Consumed bytes are cut off only once they make up at least half the buffer, so a move never
    // copies more than it frees. With 100 bytes held, a position of 40 leaves them in place, while
    // 60 moves the remaining 40 to the front.
    if (m_inPos > 0 && m_inPos * 2 >= m_in.size()) {
        m_in.remove(0, m_inPos);
        m_inPos = 0;
    }
    // Read into a chunk and append: appending grows the buffer geometrically, whereas resizing
    // it by a chunk on every read would copy the whole buffer each time.
    char chunk[ReadChunk];
    ssize_t n;
    do {
        n = ::read(m_readFd, chunk, ReadChunk);
    } while (n < 0 && errno == EINTR);
    if (n > 0)
        m_in.append(chunk, n);
    if (n == 0) {
        // End of stream is not a failure here, because bytes already in m_in must still reach the
        // reader. Later calls return false at the top.
        m_eof = true;
        return true;
    }
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK;
    return true;
}

// Writes from m_outPos until the queue is empty or the descriptor would block; both cases return
// true, so callers check Queued() to tell them apart. With 100 bytes queued and 60 taken, m_outPos
// becomes 60 and the other 40 wait for the next call.
bool TRpcFdChannel::WriteQueued()
{
    while (Queued() > 0) {
        if (m_writeFd < 0 || m_writeFailed)
            return false;
        const ssize_t n =
            ::write(m_writeFd, m_out.constData() + m_outPos, static_cast<size_t>(Queued()));
        if (n > 0) {
            m_outPos += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;      // the partner takes the rest later
        // The failure is remembered: from here on Write refuses new bytes, Pump no longer polls
        // for output and IsOpen is false.
        m_writeFailed = true; // EPIPE: the partner has gone
        return false;
    }
    m_out.clear();
    m_outPos = 0;
    return true;
}

// Does one poll round for Read and serves whatever became ready. A timeout also returns true, so
// the caller must check its own deadline and byte count.
bool TRpcFdChannel::Pump(int timeoutMs)
{
    pollfd fds[2] = {};
    int count = 0;
    int readIndex = -1;
    int writeIndex = -1;
    if (!m_eof && m_readFd >= 0) {
        fds[count] = {m_readFd, POLLIN, 0};
        readIndex = count++;
    }
    if (Queued() > 0 && m_writeFd >= 0 && !m_writeFailed) {
        // A socket used in both directions gets a single poll entry carrying both events, and both
        // indexes point to it.
        if (m_writeFd == m_readFd && readIndex >= 0) {
            fds[readIndex].events |= POLLOUT;
            writeIndex = readIndex;
        } else {
            fds[count] = {m_writeFd, POLLOUT, 0};
            writeIndex = count++;
        }
    }
    // With nothing to watch, poll would just sleep through the timeout, or forever with -1.
    if (count == 0)
        return false;
    int ready;
    do {
        ready = ::poll(fds, static_cast<nfds_t>(count), timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return false;
    // Error and hang-up events also go to WriteQueued, as the write itself then reports what
    // happened. Output goes before input because the partner may need it to produce its answer.
    if (writeIndex >= 0 && (fds[writeIndex].revents & (POLLOUT | POLLERR | POLLHUP))) {
        if (!WriteQueued())
            return false;
    }
    if (readIndex >= 0 && (fds[readIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
        if (!ReadSome())
            return false;
    }
    return true;
}

bool TRpcFdChannel::Write(const QByteArray &bytes)
{
    if (m_writeFd < 0 || m_writeFailed)
        return false;
    // The batch is refused whole, before anything is appended, so a refusal never leaves part of
    // it in the queue. With 6 MiB waiting, another 3 MiB is refused while 2 MiB exactly fills the
    // limit.
    if (Queued() + bytes.size() > RpcMaxQueuedOutput)
        return false; // the partner does not read
    if (m_outPos > 0) {
        m_out.remove(0, m_outPos);
        m_outPos = 0;
    }
    m_out += bytes;
    if (!WriteQueued())
        return false;
    // True is returned even with bytes left over. Without a notifier they leave on a later Write,
    // on Flush, or while Read waits in Pump.
    if (Queued() > 0 && m_writeNotifier)
        m_writeNotifier->setEnabled(true);
    return true;
}

// Collects in m_in until count bytes are there and only then copies them out. If it fails with 5
// of 8 bytes present, data is untouched and the 5 stay buffered for a later Read or Peek.
bool TRpcFdChannel::Read(char *data, qint64 count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever
                                                : QDeadlineTimer(timeoutMs));
    while (m_in.size() - m_inPos < count) {
        if (m_eof || m_readFd < 0)
            return false;
        if (deadline.hasExpired())
            return false;
        // The partner may wait for our queued bytes before it answers: they leave meanwhile.
        if (!Pump(PollTimeout(deadline)))
            return false;
    }
    std::copy_n(m_in.constData() + m_inPos, count, data);
    m_inPos += count;
    if (m_inPos == m_in.size()) {
        m_in.clear();
        m_inPos = 0;
    }
    return true;
}

// Copies from the front of m_in without moving m_inPos, so the next Read returns the same bytes.
qint64 TRpcFdChannel::Peek(char *data, qint64 count)
{
    // Take in what the system holds for us, without waiting.
    while (m_in.size() - m_inPos < count) {
        int pending = 0;
        // FIONREAD also gives 0 at end of stream, so the end is not noticed here but by the
        // notifier or by Pump.
        if (m_readFd < 0 || m_eof || ::ioctl(m_readFd, FIONREAD, &pending) != 0 || pending <= 0)
            break;
        const qsizetype before = m_in.size() - m_inPos;
        // Stops when a read added nothing; otherwise the loop could spin.
        if (!ReadSome() || m_in.size() - m_inPos == before)
            break;
    }
    const qint64 n = std::min<qint64>(count, m_in.size() - m_inPos);
    std::copy_n(m_in.constData() + m_inPos, n, data);
    return n;
}

qint64 TRpcFdChannel::BytesAvailable() const
{
    qint64 buffered = m_in.size() - m_inPos;
    int pending = 0;
    // Adds what the kernel still holds to the unread part of m_in, without moving any of it.
    if (m_readFd >= 0 && !m_eof && ::ioctl(m_readFd, FIONREAD, &pending) == 0)
        buffered += pending;
    return buffered;
}

bool TRpcFdChannel::IsOpen() const
{
    // End of stream alone does not close the link while unread input remains: with 12 bytes left
    // it counts as open until they are read. A failed write closes it regardless of unread input.
    return m_readFd >= 0 && m_writeFd >= 0 && !m_writeFailed && (!m_eof || m_in.size() > m_inPos);
}

bool TRpcFdChannel::CanReceive() const
{
    return m_readFd >= 0 && !m_eof;
}

// Waits for writability only and reads nothing meanwhile. When poll times out, WriteQueued makes
// one more attempt and the loop's deadline check then ends the wait.
bool TRpcFdChannel::Flush(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever
                                                : QDeadlineTimer(timeoutMs));
    while (Queued() > 0) {
        if (m_writeFd < 0 || m_writeFailed || deadline.hasExpired())
            return false;
        pollfd fd = {m_writeFd, POLLOUT, 0};
        int ready;
        do {
            ready = ::poll(&fd, 1, PollTimeout(deadline));
        } while (ready < 0 && errno == EINTR);
        if (ready < 0 || !WriteQueued())
            return false;
    }
    return true;
}

void TRpcFdChannel::Close()
{
    // The notifiers go first, so that none is left watching a closed descriptor number that the
    // system may hand out again.
    m_notifier.reset();
    m_writeNotifier.reset();
    if (m_readFd >= 0)
        ::close(m_readFd);
    // A shared descriptor is closed just once, for the same reason: its number may already belong
    // to something else. Setting both to -1 makes a second Close harmless.
    if (m_writeFd >= 0 && m_writeFd != m_readFd)
        ::close(m_writeFd);
    m_readFd = -1;
    m_writeFd = -1;
    m_in.clear();
    m_inPos = 0;
    m_out.clear();
    m_outPos = 0;
}

// ---------------------------------------------------------------------------------------------

TRpcDeviceChannel::TRpcDeviceChannel(QIODevice *device, std::unique_ptr<QIODevice> owned)
    : m_device(device), m_owned(std::move(owned))
{
    // The device is the context object of these connections, not the channel, which is no QObject.
    // They would outlive the channel, so the destructor has to cut them.
    QObject::connect(m_device, &QIODevice::readyRead, m_device, [this] { Notify(); });
    if (auto *process = qobject_cast<QProcess *>(m_device))
        QObject::connect(process, &QProcess::finished, process, [this] { Notify(); });
    if (auto *socket = qobject_cast<QLocalSocket *>(m_device))
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this] { Notify(); });
}

TRpcDeviceChannel::~TRpcDeviceChannel()
{
    // Nothing may call back into a channel that is going away.
    QObject::disconnect(m_device, nullptr, m_device, nullptr);
    Close();
}

// Tells whether the partner is still there, ignoring input that is left to read; IsOpen adds that.
// A process that is still starting does not count as connected.
bool TRpcDeviceChannel::Connected() const
{
    if (m_closed)
        return false;
    if (const auto *process = qobject_cast<const QProcess *>(m_device))
        return process->state() == QProcess::Running;
    if (const auto *socket = qobject_cast<const QLocalSocket *>(m_device))
        return socket->state() == QLocalSocket::ConnectedState;
    return m_device->isOpen();
}

bool TRpcDeviceChannel::Write(const QByteArray &bytes)
{
    if (!Connected())
        return false;
    if (m_device->bytesToWrite() + bytes.size() > RpcMaxQueuedOutput)
        return false; // the partner does not read
    if (m_device->write(bytes) != bytes.size())
        return false;
    // Hand over at once what the partner takes without waiting; Qt sends the rest from the
    // event loop or while a read waits.
    if (auto *socket = qobject_cast<QLocalSocket *>(m_device))
        socket->flush();
    else
        m_device->waitForBytesWritten(0);
    return true;
}

bool TRpcDeviceChannel::Read(char *data, qint64 count, int timeoutMs)
{
    if (m_closed)
        return false;
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever
                                                : QDeadlineTimer(timeoutMs));
    // Buffered bytes are counted before the connection is checked, so data sent just before the
    // partner ended can still be read.
    while (m_device->bytesAvailable() < count) {
        if (!Connected() || deadline.hasExpired())
            return false;
        // A failed wait alone does not end the read. If the partner sends the last 10 bytes and
        // exits, the wait may report failure although the bytes are in, so the count, the link and
        // the deadline decide.
        if (!m_device->waitForReadyRead(PollTimeout(deadline)) &&
            m_device->bytesAvailable() < count && (!Connected() || deadline.hasExpired()))
            return false;
    }
    return m_device->read(data, count) == count;
}

qint64 TRpcDeviceChannel::Peek(char *data, qint64 count)
{
    if (m_closed)
        return 0;
    const qint64 n = m_device->peek(data, count);
    return n < 0 ? 0 : n;
}

bool TRpcDeviceChannel::CanReceive() const
{
    return Connected();
}

bool TRpcDeviceChannel::Flush(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever
                                                : QDeadlineTimer(timeoutMs));
    while (!m_closed && m_device->bytesToWrite() > 0) {
        if (!Connected() || deadline.hasExpired())
            return false;
        // The result is ignored because the loop checks the queue, the link and the deadline
        // again.
        m_device->waitForBytesWritten(PollTimeout(deadline));
    }
    return !m_closed;
}

qint64 TRpcDeviceChannel::BytesAvailable() const
{
    return m_closed ? 0 : m_device->bytesAvailable();
}

bool TRpcDeviceChannel::IsOpen() const
{
    return !m_closed && (Connected() || m_device->bytesAvailable() > 0);
}

void TRpcDeviceChannel::Close()
{
    if (m_closed)
        return;
    // Set before the device is touched, so a Notify raised by the closing below already finds the
    // channel closed, and a second Close returns early.
    m_closed = true;
    if (auto *process = qobject_cast<QProcess *>(m_device)) {
        // The child sees the end of its standard input; the process itself lives on in its
        // owner, which decides how long to wait for it.
        process->closeWriteChannel();
        process->closeReadChannel(QProcess::StandardOutput);
    } else if (auto *socket = qobject_cast<QLocalSocket *>(m_device)) {
        // What the partner has not taken by now is dropped: a graceful end flushes first
        // (Flush), and a partner that does not read must not keep the socket open.
        socket->flush();
        socket->abort();
    } else {
        m_device->close();
    }
}

// ---------------------------------------------------------------------------------------------

QString RpcAttachFolder(QString *errorText)
{
    auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return QString();
    };
    // An unset variable and an empty one are treated alike, and both fall through to the next
    // choice.
    QString folder = qEnvironmentVariable("DROVANA_RPC_DIR");
    if (folder.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty()) {
            folder = runtime + QStringLiteral("/drovana");
        } else {
            // Not the temporary folder: anyone can create a name there before us and so keep
            // every program of the user from meeting. Below the user's home only the user can.
            const QString base =
                QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
            if (base.isEmpty() || !QDir().mkpath(base))
                return fail(QStringLiteral("no folder of the user for the attach socket"));
            folder = base + QStringLiteral("/drovana-attach");
        }
    }
    const QByteArray path = QFile::encodeName(folder);
    // Creates only the last level, so the parent must exist. An existing entry is accepted for
    // now, since the checks below decide whether it can be used.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return fail(QStringLiteral("cannot create %1: %2").arg(folder, qt_error_string(errno)));
    struct stat info = {};
    // lstat does not follow a symbolic link, so a link in this place fails the folder test even if
    // it points to a folder.
    if (::lstat(path.constData(), &info) != 0)
        return fail(QStringLiteral("cannot read %1: %2").arg(folder, qt_error_string(errno)));
    if (!S_ISDIR(info.st_mode))
        return fail(QStringLiteral("%1 is no folder").arg(folder));
    if (info.st_uid != ::geteuid())
        return fail(QStringLiteral("%1 belongs to another user").arg(folder));
    // The mask 077 picks the group and other bits: 0755 leaves 055 and is narrowed, while 0700
    // leaves 0 and needs no chmod. The owner test comes first, so only a folder of this user is
    // changed.
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return fail(QStringLiteral("cannot restrict %1: %2").arg(folder, qt_error_string(errno)));
    return folder;
}

// Asks the kernel, not the peer, for the identity. On any failure Valid stays false and the zero
// Pid and Uid mean nothing.
TRpcPeerCredentials RpcPeerCredentials(qintptr socketDescriptor)
{
    TRpcPeerCredentials result;
    ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (socketDescriptor >= 0 &&
        ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &size) == 0 &&
        size == sizeof credentials) {
        result.Pid = credentials.pid;
        result.Uid = credentials.uid;
        result.Valid = true;
    }
    return result;
}

bool RpcPeerIsSameUser(qintptr socketDescriptor)
{
    const TRpcPeerCredentials credentials = RpcPeerCredentials(socketDescriptor);
    // Valid has to be tested first: the default Uid of 0 would otherwise match when this process
    // runs as root.
    return credentials.Valid && credentials.Uid == ::geteuid();
}
