#include "DBoxSimulator.h"

DBoxSimulator::DBoxSimulator(const QString &device) : m_device(device) {}

DBoxSimulator::~DBoxSimulator()
{
    Stop();
}

void DBoxSimulator::SetMemory(const QByteArray &memory, int pieceSize)
{
    m_memory = memory;
    m_pieceSize = pieceSize;
    m_sent = 0;
}

bool DBoxSimulator::Start()
{
    m_received.clear();
    return m_device.Start([this](QByteArrayView chunk) { Received(chunk); });
}

void DBoxSimulator::Stop()
{
    m_device.Stop();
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

void DBoxSimulator::Received(QByteArrayView chunk)
{
    QByteArray &buffer = m_received;
    buffer.append(chunk);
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
        m_device.Send(frame);
        return;
    }
    if (command == 0x81)
        m_sent += data.size();
    m_device.Send(ReplyFrame(status, data));
}
