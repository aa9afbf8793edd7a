#pragma once
// A small HTTP server on this machine for the tests: answers every GET with the given body and
// records the request lines, or stays silent when asked.

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

class LocalHttpServer final : public QObject
{
public:
    explicit LocalHttpServer(QByteArray body, QByteArray contentType = "text/xml; charset=UTF-8",
                             bool silent = false)
        : m_body(std::move(body)), m_type(std::move(contentType)), m_silent(silent)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
            }
        });
    }

    QString Address() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    /** The first line of each request ("GET /path?query HTTP/1.1"). */
    QList<QByteArray> Requests;
    /** Bodies by path; paths not listed get the body given at construction. */
    QList<QPair<QByteArray, QByteArray>> Routes;

private:
    void serve(QTcpSocket *s)
    {
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray line = buffer.left(buffer.indexOf("\r\n"));
        Requests << line;
        buffer.clear();
        if (m_silent)
            return;
        QByteArray body = m_body;
        QByteArray type = m_type;
        const QByteArray path = line.split(' ').value(1);
        for (const auto &r : Routes)
            if (path.startsWith(r.first)) {
                body = r.second;
                type = path.endsWith(".png") ? "image/png" : "text/html";
            }
        s->write("HTTP/1.1 200 OK\r\nContent-Type: " + type +
                 "\r\nAccess-Control-Allow-Origin: *\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_type;
    bool m_silent = false;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
