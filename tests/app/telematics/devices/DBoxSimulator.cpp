#include "DBoxSimulator.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

DBoxPty::DBoxPty() : m_dir(std::make_unique<QTemporaryDir>())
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

DBoxPty::~DBoxPty()
{
    if (m_holder >= 0)
        ::close(m_holder);
    if (m_socat && m_socat->state() != QProcess::NotRunning) {
        m_socat->kill();
        m_socat->waitForFinished(5000);
    }
}

QString DBoxPty::ProgramEnd() const
{
    return m_dir->filePath(QStringLiteral("ttyProgram"));
}

QString DBoxPty::DeviceEnd() const
{
    return m_dir->filePath(QStringLiteral("ttyDevice"));
}

DBoxSimulator::DBoxSimulator(const QString &device)
{
    m_fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (m_fd >= 0) {
        termios tio{};
        if (::tcgetattr(m_fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_fd, TCSANOW, &tio);
        }
    }
}

DBoxSimulator::~DBoxSimulator()
{
    Stop();
    if (m_fd >= 0)
        ::close(m_fd);
}

void DBoxSimulator::SetMemory(const QByteArray &memory, int pieceSize)
{
    m_memory = memory;
    m_pieceSize = pieceSize;
    m_sent = 0;
}

bool DBoxSimulator::Start()
{
    if (m_fd < 0)
        return false;
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void DBoxSimulator::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<QByteArray> DBoxSimulator::Commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

int DBoxSimulator::Count(std::uint8_t command) const
{
    int n = 0;
    for (const QByteArray &c : Commands())
        n += !c.isEmpty() && std::uint8_t(c.at(0)) == command ? 1 : 0;
    return n;
}

QByteArray DBoxSimulator::ReplyFrame(std::uint8_t status, const QByteArray &data)
{
    const int length = int(data.size()) + 1;
    QByteArray f("\x02\x61\x00", 3);
    f.append(char(length >> 8)).append(char(length & 0xFF)).append(char(status)).append(data);
    std::uint8_t x = 0;
    for (qsizetype i = 1; i < f.size(); ++i)
        x ^= std::uint8_t(f.at(i));
    return f.append(char(x)).append(char(0x03));
}

void DBoxSimulator::Send(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return;
        }
        done += n;
    }
}

DBoxSimulator::Fault *DBoxSimulator::Match(std::uint8_t command)
{
    for (Fault &f : m_faults) {
        if (f.command == command && f.times != 0) {
            if (f.times > 0)
                --f.times;
            return &f;
        }
    }
    return nullptr;
}

void DBoxSimulator::Run()
{
    QByteArray buffer;
    while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        char chunk[512];
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        if (n <= 0)
            continue;
        buffer.append(chunk, n);
        for (;;) {
            while (buffer.size() >= 3 && !buffer.startsWith(QByteArray("\x02\x61\x00", 3)))
                buffer.remove(0, 1);
            if (buffer.size() < 5)
                break;
            const int length = (std::uint8_t(buffer.at(3)) << 8) | std::uint8_t(buffer.at(4));
            const qsizetype size = 5 + length + 2;
            if (buffer.size() < size)
                break;
            const QByteArray payload = buffer.mid(5, length);
            buffer.remove(0, size);
            {
                std::lock_guard lock(m_mutex);
                m_commands.push_back(payload);
            }
            Handle(payload);
        }
    }
}

void DBoxSimulator::Handle(const QByteArray &payload)
{
    if (payload.isEmpty())
        return;
    const auto command = std::uint8_t(payload.at(0));
    QByteArray version;
    version.append(char(m_v1 >> 8)).append(char(m_v1 & 0xFF));
    version.append(char(m_v2 >> 8)).append(char(m_v2 & 0xFF));

    std::uint8_t status = 0;
    QByteArray data;
    switch (command) {
    case 0x70:
    case 0x80:
        data = version;
        if (command == 0x80)
            m_sent = 0;
        break;
    case 0x81:
        if (m_sent >= m_memory.size()) {
            status = 0x83;
        } else {
            data = m_memory.mid(m_sent, m_pieceSize);
        }
        break;
    default:
        break;
    }
    if (Fault *f = Match(command)) {
        QByteArray frame = ReplyFrame(status, data);
        switch (f->kind) {
        case Fault::Silence:
            return;
        case Fault::BadChecksum:
            frame[frame.size() - 2] = char(frame.at(frame.size() - 2) ^ 0x5A);
            break;
        case Fault::BadEnd:
            frame[frame.size() - 1] = char(0x04);
            break;
        case Fault::Status:
            frame = ReplyFrame(f->status, {});
            data.clear();
            break;
        case Fault::Noise:
            frame.prepend(QByteArray("\x02\x17\x02\x61\x01\xFF\x03", 7));
            break;
        case Fault::Truncated:
            frame = frame.left(8);
            break;
        }
        Send(frame);
        return;
    }
    if (command == 0x81)
        m_sent += data.size();
    Send(ReplyFrame(status, data));
}
