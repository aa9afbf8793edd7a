/*
 * Gives tests a serial line without hardware: socat joins two pseudo terminals, and PtyDeviceEnd
 * plays the device on one of them. Ok() has to be checked after construction, since a failed start
 * raises no error. Received bytes reach the callback on the reading thread, while Send() writes on
 * the caller's.
 */
#include "PtyPair.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair() : m_dir(std::make_unique<QTemporaryDir>())
{
    if (!m_dir->isValid())
        return;
    m_socat = std::make_unique<QProcess>();
    m_socat->setProgram(QStringLiteral("socat"));
    m_socat->setArguments({QStringLiteral("pty,raw,echo=0,link=%1").arg(ProgramEnd()),
                           QStringLiteral("pty,raw,echo=0,link=%1").arg(DeviceEnd())});
    m_socat->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_socat->start();
    if (!m_socat->waitForStarted(5000))
        return;
    // socat creates the links some time after it starts, so both are awaited for about 5 s (500
    // times 10 ms).
    for (int i = 0; i < 500; ++i) {
        if (QFileInfo::exists(ProgramEnd()) && QFileInfo::exists(DeviceEnd())) {
            m_ok = true;
            break;
        }
        QThread::msleep(10);
    }
    // socat ends when a side's last user closes it; the program opens and closes its end for
    // every operation, so a holder keeps it open (and never reads).
    if (m_ok)
        m_holder = ::open(ProgramEnd().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
}

PtyPair::~PtyPair()
{
    if (m_holder >= 0)
        ::close(m_holder);
    if (m_socat && m_socat->state() != QProcess::NotRunning) {
        m_socat->kill();
        m_socat->waitForFinished(5000);
    }
}

QString PtyPair::ProgramEnd() const
{
    return m_dir->filePath(QStringLiteral("ttyProgram"));
}

QString PtyPair::DeviceEnd() const
{
    return m_dir->filePath(QStringLiteral("ttyDevice"));
}

QString PtyPair::Folder() const
{
    return m_dir->path();
}

PtyDeviceEnd::PtyDeviceEnd(const QString &device)
{
    m_fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (m_fd >= 0) {
        // Raw mode keeps the terminal from echoing, translating or line-buffering, which would
        // alter binary data.
        termios tio{};
        if (::tcgetattr(m_fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_fd, TCSANOW, &tio);
        }
    }
}

PtyDeviceEnd::~PtyDeviceEnd()
{
    Stop();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool PtyDeviceEnd::Start(std::function<void(QByteArrayView)> received)
{
    if (m_fd < 0)
        return false;
    m_stop = false;
    // A second Start() needs a Stop() first: assigning to a thread that is still joinable ends the
    // program.
    m_thread = std::thread([this, received = std::move(received)] {
        while (!m_stop) {
            // The 20 ms limit lets the loop notice m_stop even when no data come.
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            char chunk[512];
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n > 0)
                received(QByteArrayView(chunk, n));
        }
    });
    return true;
}

// Must not be called from the callback, where the thread would join itself. A repeated call finds
// nothing to join, so the destructor can call it again before closing the descriptor the thread
// reads.
void PtyDeviceEnd::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void PtyDeviceEnd::Send(const QByteArray &bytes) const
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return;
        }
        // write() may take only part of the bytes, so the next round continues behind them.
        done += n;
    }
}
