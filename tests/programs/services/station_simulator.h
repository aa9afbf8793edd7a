#pragma once

// A download-station simulator for the tests: a TCP server on 127.0.0.1 (ephemeral port) in a
// thread of its own, so that it answers also while the test's thread blocks in a call to a
// service program. It reads request frames by their length field, records them and answers
// each with the next scripted reply, piece by piece; without a scripted reply it stays silent.
// Every open connection is served.

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <atomic>
#include <deque>
#include <thread>

class QTcpSocket;

class StationSimulator final
{
public:
    struct Reply
    {
        QList<QByteArray> Pieces; ///< written one after another
        int PauseMs = 0;          ///< between two pieces
    };

    StationSimulator();
    ~StationSimulator();

    quint16 Port() const { return m_port; }
    void Script(const QList<Reply> &replies);
    /** The request frames received so far, whole. */
    QList<QByteArray> Requests() const;

    /**
     * A reply frame with status, data and the CRC-16/MODBUS trailer; length -1 writes the data
     * length, crcDelta is added to the right CRC (to spoil it).
     */
    static QByteArray Frame(quint8 status, const QByteArray &data, int length = -1,
                            quint16 crcDelta = 0);
    /** A station error reply: status 255, the 32-bit number, the text. */
    static QByteArray ErrorFrame(quint32 number, const QByteArray &text);

private:
    void Serve(QTcpSocket &socket, QByteArray &buffer);

    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    mutable QMutex m_lock;
    std::deque<Reply> m_replies;
    QList<QByteArray> m_requests;
    std::thread m_thread;
};
