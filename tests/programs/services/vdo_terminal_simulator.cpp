/*
 * Answers framed requests from an in-memory file map. Bytes from a TCP socket or a pty collect in
 * a buffer, Serve cuts whole frames off its front, Answer builds each reply and Encode frames it.
 * The serving code runs on another thread than the test, so the settings, files and request
 * records that both sides touch are guarded by m_lock. The counters for spoiled, silent, replaced
 * and misnumbered answers are used up inside Answer, which only sees requests whose checksum was
 * right.
 */
#include "vdo_terminal_simulator.h"

#include "PtyPair.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <future>
#include <memory>

namespace {

quint16 Le16At(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 Le32At(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

QByteArray Le16Of(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(quint16(v), b.data());
    return b;
}

QByteArray Le32Of(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

VdoTerminalSimulator::VdoTerminalSimulator(Line line, const QString &device)
{
    if (line == Line::Device) {
        m_device = std::make_unique<PtyDeviceEnd>(device);
        m_ok = m_device->Start([this](QByteArrayView chunk) {
            m_deviceBuffer.append(chunk);
            m_device->Send(Serve(m_deviceBuffer));
        });
        return;
    }
    // The constructor waits on this promise until the thread has tried to listen, so Port() is
    // final once the object exists. A failed listen gives port 0 and thereby Ok() false.
    std::promise<quint16> started;
    auto port = started.get_future();
    m_thread = std::thread([this, &started] {
        // Server and sockets are created inside the thread because Qt sockets belong to the thread
        // that made them. No event loop runs here; the waitFor calls and flush() move the data.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        started.set_value(server.serverPort());
        std::unique_ptr<QTcpSocket> link;
        QByteArray buffer;
        while (!m_stop) {
            // With a link open the check for a newer connection must not delay serving, hence 0
            // ms. The other waits end after 20 ms, so that the loop sees m_stop soon.
            if (server.hasPendingConnections() || server.waitForNewConnection(link ? 0 : 20)) {
                link.reset(server.nextPendingConnection()); // the newest connection is served
                // Half a request from the former connection must not be joined to the first bytes
                // of the new one.
                buffer.clear();
            }
            if (!link)
                continue;
            if (link->bytesAvailable() == 0)
                link->waitForReadyRead(20);
            buffer += link->readAll();
            const QByteArray out = Serve(buffer);
            if (!out.isEmpty()) {
                link->write(out);
                link->flush();
            }
            // Tested only after reading and answering, so that bytes which arrived just before the
            // peer closed are still served.
            if (link->state() != QAbstractSocket::ConnectedState)
                link.reset();
        }
    });
    m_port = port.get();
    m_ok = m_port != 0;
}

VdoTerminalSimulator::~VdoTerminalSimulator()
{
    m_device.reset(); // its thread serves from the members below
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

// Shifts once per byte, not once per bit. The byte is added to the low half alone and its carry is
// dropped: FF 05 gives 0x00FF, then low (0x1FE + 5) & 0xFF = 0x03 and high 0x0100, so 0x0103 and
// not 0x0203.
quint16 VdoTerminalSimulator::Check(const QByteArray &bytes)
{
    quint16 c = 0;
    for (const char ch : bytes) {
        const bool top = (c & 0x8000) != 0;
        const quint16 low = quint16(((c << 1) + quint8(ch)) & 0xFF);
        c = quint16(((c << 1) & 0xFF00) | low);
        if (top)
            c ^= 0x8005;
    }
    return c;
}

// The length counts command and sequence too, hence the + 2, and the checksum covers the same
// bytes. Command 24, sequence 7 without payload is 02 01 02 18 07 00 37 in short form and 02 01 FF
// 02 00 18 07 37 00 in long form: the checksum's byte order differs. A short payload may have at
// most 252 bytes, since a length byte of FF marks the long form.
QByteArray VdoTerminalSimulator::Encode(bool longForm, quint8 command, quint8 sequence,
                                        const QByteArray &payload)
{
    QByteArray body;
    body.append(char(command)).append(char(sequence)).append(payload);
    const quint16 c = Check(body);
    QByteArray frame("\x02\x01", 2);
    if (longForm)
        frame += QByteArray(1, '\xFF') + Le16Of(int(payload.size()) + 2);
    else
        frame += char(payload.size() + 2);
    frame += body;
    if (longForm)
        frame += Le16Of(c);
    else
        frame.append(char(c >> 8)).append(char(c & 0xFF));
    return frame;
}

QByteArray VdoTerminalSimulator::Serve(QByteArray &buffer)
{
    QByteArray out;
    for (;;) {
        const qsizetype start = buffer.indexOf(QByteArray("\x02\x01", 2));
        if (start < 0) {
            // The last byte is kept because it may be the first half of a start marker split
            // between two reads.
            buffer = buffer.right(1);
            return out;
        }
        buffer.remove(0, start);
        if (buffer.size() < 3)
            return out;
        const bool longForm = quint8(buffer[2]) == 0xFF;
        const int head = longForm ? 5 : 3;
        if (buffer.size() < head)
            return out;
        const int length = longForm ? Le16At(buffer, 3) : quint8(buffer[2]);
        // The two extra bytes are the checksum. A short request with length 2 is whole at 3 + 2 +
        // 2 = 7 bytes; until then it stays in the buffer for the next call.
        const int total = head + length + 2;
        if (buffer.size() < total)
            return out;
        Request request;
        request.Long = longForm;
        request.Command = quint8(buffer[head]);
        request.Sequence = quint8(buffer[head + 1]);
        request.Payload = buffer.mid(head + 2, length - 2);
        const quint16 sent =
            longForm ? Le16At(buffer, total - 2)
                     : quint16((quint8(buffer[total - 2]) << 8) | quint8(buffer[total - 1]));
        const bool checkOk = sent == Check(buffer.mid(head, length));
        // The frame is removed even when its checksum is wrong; such a request gets no answer and
        // is not recorded.
        buffer.remove(0, total);
        bool silent = false;
        QByteArray answer = checkOk ? Answer(request, &silent) : QByteArray();
        if (!silent && !answer.isEmpty())
            out += answer;
    }
}

QByteArray VdoTerminalSimulator::Answer(const Request &request, bool *silent)
{
    QMutexLocker locker(&m_lock);
    // Recorded before any fault is applied, so silenced and replaced requests show in Requests()
    // as well. Silence goes before replacement, and neither uses up the sequence or spoil
    // counters.
    m_requests.append(request);
    if (m_silence > 0) {
        --m_silence;
        *silent = true;
        return {};
    }
    if (m_replaceCount > 0) {
        --m_replaceCount;
        return m_replace;
    }
    const QByteArray &p = request.Payload;
    // An answer carries the request's command plus one, 24 for 23. Commands without a case below
    // are answered the same way with an empty payload.
    quint8 command = quint8(request.Command + 1);
    QByteArray payload;
    if (m_refused.count(request.Command)) {
        command = 0;
    } else {
        switch (request.Command) {
        case 23:
            payload = Le16Of(int(m_deviceId.size()) + 1) + m_deviceId + QByteArray(1, '\0') +
                      Le16Of(m_version);
            break;
        case 11:
        case 13: {
            // 11 starts the listing over and 13 goes on with it, one file per answer in the map's
            // name order. Past the last file the payload stays empty, which marks the end.
            if (request.Command == 11)
                m_directoryIndex = 0;
            if (m_directoryIndex < m_files.size()) {
                const auto it = std::next(m_files.cbegin(), m_directoryIndex++);
                payload = Le32Of(quint32(it->Data.size())) + Le32Of(it->Value2) +
                          Le32Of(it->Value3) + Le16Of(int(it.key().size())) + it.key().toLatin1() +
                          QByteArray(1, '\0');
            }
            break;
        }
        case 15: {
            const quint32 offset = Le32At(p, 0);
            const int count = Le16At(p, 4);
            const int nameLength = Le16At(p, 6);
            const QString name = QString::fromLatin1(p.mid(8, nameLength - 1));
            // value() gives an empty file for an unknown name and does not add it. The max keeps
            // the length from going negative, which mid() would take as everything up to the end.
            const QByteArray data =
                m_files.value(name).Data.mid(offset, std::max(0, count - m_shorten));
            payload = Le16Of(int(data.size())) + data;
            break;
        }
        case 19: {
            const int nameLength = Le16At(p, 0);
            const quint32 offset = Le32At(p, 2);
            const int count = Le16At(p, 6);
            const QString name = QString::fromLatin1(p.mid(8, nameLength - 1));
            // The entry is created if missing. Offset 0 empties the data, other offsets are not
            // used as positions: chunks are appended in the order they arrive.
            File &file = m_files[name];
            if (offset == 0)
                file.Data.clear();
            file.Data.append(p.mid(8 + nameLength, count));
            break;
        }
        case 9: {
            const int nameLength = Le16At(p, 0);
            m_archived.append(QString::fromLatin1(p.mid(2, nameLength - 1)));
            break;
        }
        default:
            break;
        }
    }
    quint8 sequence = request.Sequence;
    if (m_wrongSequence > 0) {
        --m_wrongSequence;
        // Changed before Encode, so the checksum still fits and only the sequence number is wrong.
        sequence = quint8(sequence + 1);
    }
    QByteArray frame = Encode(request.Long, command, sequence, payload);
    if (m_spoil > 0) {
        --m_spoil;
        // XOR with a nonzero value is sure to change the byte: 37 becomes 6D.
        frame[frame.size() - 1] = char(frame[frame.size() - 1] ^ 0x5A);
    }
    return frame;
}

void VdoTerminalSimulator::SetDeviceId(const QByteArray &id, quint16 version)
{
    QMutexLocker locker(&m_lock);
    m_deviceId = id;
    m_version = version;
}

void VdoTerminalSimulator::AddFile(const QString &name, const File &file)
{
    QMutexLocker locker(&m_lock);
    m_files[name] = file;
}

QMap<QString, VdoTerminalSimulator::File> VdoTerminalSimulator::Files() const
{
    QMutexLocker locker(&m_lock);
    return m_files;
}

QList<QString> VdoTerminalSimulator::Archived() const
{
    QMutexLocker locker(&m_lock);
    return m_archived;
}

QList<VdoTerminalSimulator::Request> VdoTerminalSimulator::Requests() const
{
    QMutexLocker locker(&m_lock);
    return m_requests;
}

void VdoTerminalSimulator::ClearRequests()
{
    QMutexLocker locker(&m_lock);
    m_requests.clear();
}

// Sets the counter and does not add to it; 0 cancels what is left. The other Next methods work
// alike.
void VdoTerminalSimulator::SpoilNext(int n)
{
    QMutexLocker locker(&m_lock);
    m_spoil = n;
}

void VdoTerminalSimulator::SilenceNext(int n)
{
    QMutexLocker locker(&m_lock);
    m_silence = n;
}

void VdoTerminalSimulator::WrongSequenceNext(int n)
{
    QMutexLocker locker(&m_lock);
    m_wrongSequence = n;
}

void VdoTerminalSimulator::Refuse(quint8 command)
{
    QMutexLocker locker(&m_lock);
    m_refused.insert(command);
}

// Unlike the counters this stays in force until it is set again.
void VdoTerminalSimulator::ShortenChunks(int bytes)
{
    QMutexLocker locker(&m_lock);
    m_shorten = bytes;
}

// The bytes go out unframed. Empty bytes send nothing, as Serve skips empty answers.
void VdoTerminalSimulator::ReplaceNext(const QByteArray &bytes, int times)
{
    QMutexLocker locker(&m_lock);
    m_replace = bytes;
    m_replaceCount = times;
}
