#pragma once

// A scripted FTP peer for the tests, in the test's own thread (the client lets events run while
// it waits): it greets, answers commands from a table by their first word, and in passive mode
// serves RETR and LIST from its data listener with the bytes it was given, then closes the data
// link; after a PORT command it opens the data link to the client itself, from an address of
// the test's choice.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

#include <sys/socket.h>

class FtpPeer final
{
public:
    FtpPeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            QTcpSocket *control = m_server.nextPendingConnection();
            m_control = control;
            control->write(m_greeting);
            // Each control connection reads its own commands (a client that logs in anew
            // still says QUIT on the old one).
            QObject::connect(control, &QIODevice::readyRead, control, [this, control] {
                m_control = control;
                OnRead();
            });
        });
        m_data.listen(QHostAddress::LocalHost, 0);
    }

    quint16 Port() const { return m_server.serverPort(); }
    /** The reply to a command word (upper case), with CR LF line ends. */
    void Answer(const QByteArray &word, const QByteArray &reply) { m_answers[word] = reply; }
    void SetGreeting(const QByteArray &greeting) { m_greeting = greeting; }
    /** What a RETR or LIST sends over the data connection. */
    void SetRetrBytes(const QByteArray &bytes) { m_retr = bytes; }
    /** The passive reply names this host, not the peer's own address. */
    QByteArray PassiveReply(const QByteArray &host) const
    {
        const quint16 port = m_data.serverPort();
        return "227 Entering Passive Mode (" + host + "," + QByteArray::number(port / 256) + "," +
               QByteArray::number(port % 256) + ")\r\n";
    }
    QList<QByteArray> Commands() const { return m_commands; }
    /** In active mode the data link comes from this local address (another loopback one). */
    void SetActiveSource(const QHostAddress &source) { m_activeSource = source; }
    /**
     * The next RETRs send only the first bytes, then reset the data connection (as a router
     * that drops it would) and answer 426.
     */
    void ResetRetr(int bytes, int times)
    {
        m_resetBytes = bytes;
        m_resets = times;
    }

private:
    void OnRead()
    {
        QByteArray &buffer = m_buffers[m_control];
        buffer += m_control->readAll();
        for (qsizetype lf = buffer.indexOf('\n'); lf >= 0; lf = buffer.indexOf('\n')) {
            const QByteArray line = buffer.left(lf).trimmed();
            buffer.remove(0, lf + 1);
            m_commands.append(line);
            const QByteArray word = line.split(' ').value(0).toUpper();
            m_control->write(m_answers.value(word, "502 not here\r\n"));
            if (word == "PORT")
                ParsePort(line.mid(5));
            if (word == "RETR" || word == "LIST") {
                if (m_activePort != 0) {
                    m_dataLink = std::make_unique<QTcpSocket>();
                    m_dataLink->bind(m_activeSource);
                    m_dataLink->connectToHost(m_activeHost, m_activePort);
                    if (!m_dataLink->waitForConnected(5000))
                        m_dataLink.reset();
                    m_activePort = 0;
                } else {
                    if (!m_data.hasPendingConnections())
                        m_data.waitForNewConnection(5000);
                    m_dataLink.reset(m_data.nextPendingConnection());
                }
                if (m_dataLink && word == "RETR" && m_resets > 0) {
                    --m_resets;
                    m_dataLink->write(m_retr.left(m_resetBytes));
                    m_dataLink->waitForBytesWritten(5000);
                    const linger hard{1, 0};
                    ::setsockopt(int(m_dataLink->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard,
                                 sizeof hard);
                    m_dataLink->abort();
                    m_control->write("426 Connection closed; transfer aborted.\r\n");
                    continue;
                }
                if (m_dataLink) {
                    m_dataLink->write(m_retr);
                    m_dataLink->waitForBytesWritten(5000);
                    m_dataLink->disconnectFromHost(); // the client reads on, then sees the end
                }
                m_control->write("226 done\r\n");
            }
        }
    }

    void ParsePort(const QByteArray &argument)
    {
        const QList<QByteArray> n = argument.split(',');
        if (n.size() != 6)
            return;
        m_activeHost =
            QHostAddress(QString::fromLatin1(n[0] + '.' + n[1] + '.' + n[2] + '.' + n[3]));
        m_activePort = quint16(n[4].toUInt() * 256 + n[5].toUInt());
    }

    QTcpServer m_server;
    QHostAddress m_activeSource = QHostAddress::LocalHost;
    QHostAddress m_activeHost;
    quint16 m_activePort = 0;
    QTcpServer m_data;
    QTcpSocket *m_control = nullptr;
    std::unique_ptr<QTcpSocket> m_dataLink;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QByteArray m_greeting = "220 ready\r\n";
    QByteArray m_retr;
    int m_resetBytes = 0;
    int m_resets = 0;
    QHash<QByteArray, QByteArray> m_answers;
    QList<QByteArray> m_commands;
};
