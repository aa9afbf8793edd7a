#include "station_simulator.h"

#include "crc16modbus.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <future>
#include <memory>
#include <vector>

StationSimulator::StationSimulator()
{
    std::promise<quint16> started;
    auto port = started.get_future();
    m_thread = std::thread([this, &started] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        started.set_value(server.serverPort());
        // Every open connection is served; the test's client opens a fresh one at will.
        std::vector<std::pair<std::unique_ptr<QTcpSocket>, QByteArray>> links;
        while (!m_stop) {
            if (server.waitForNewConnection(links.empty() ? 20 : 1)) {
                while (server.hasPendingConnections())
                    links.emplace_back(server.nextPendingConnection(), QByteArray());
            }
            for (auto &[socket, buffer] : links) {
                socket->waitForReadyRead(links.size() == 1 ? 20 : 2);
                buffer += socket->readAll();
                Serve(*socket, buffer);
            }
            std::erase_if(links, [](const auto &link) {
                return link.first->state() != QAbstractSocket::ConnectedState;
            });
        }
    });
    m_port = port.get();
}

void StationSimulator::Serve(QTcpSocket &socket, QByteArray &buffer)
{
    while (buffer.size() >= 16) {
        const int total = 18 + qFromLittleEndian<quint16>(buffer.constData() + 14);
        if (buffer.size() < total)
            return;
        Reply reply;
        bool answer = false;
        {
            QMutexLocker locker(&m_lock);
            m_requests.append(buffer.left(total));
            if (!m_replies.empty()) {
                reply = m_replies.front();
                m_replies.pop_front();
                answer = true;
            }
        }
        buffer.remove(0, total);
        for (qsizetype k = 0; answer && k < reply.Pieces.size(); ++k) {
            if (k > 0 && reply.PauseMs > 0)
                QThread::msleep(reply.PauseMs);
            socket.write(reply.Pieces[k]);
            socket.waitForBytesWritten(1000);
        }
    }
}

StationSimulator::~StationSimulator()
{
    m_stop = true;
    m_thread.join();
}

void StationSimulator::Script(const QList<Reply> &replies)
{
    QMutexLocker locker(&m_lock);
    m_replies.insert(m_replies.end(), replies.begin(), replies.end());
}

QList<QByteArray> StationSimulator::Requests() const
{
    QMutexLocker locker(&m_lock);
    return m_requests;
}

QByteArray StationSimulator::Frame(quint8 status, const QByteArray &data, int length,
                                   quint16 crcDelta)
{
    QByteArray frame(16, '\0');
    frame[0] = 0x10;
    frame[6] = static_cast<char>(status);
    qToLittleEndian(static_cast<quint16>(length < 0 ? data.size() : length), frame.data() + 14);
    frame += data;
    const quint16 crc = static_cast<quint16>(Crc16Modbus(frame) + crcDelta);
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
    return frame;
}

QByteArray StationSimulator::ErrorFrame(quint32 number, const QByteArray &text)
{
    QByteArray data(4, '\0');
    qToLittleEndian(number, data.data());
    return Frame(255, data + text + QByteArray(1, '\0'));
}
