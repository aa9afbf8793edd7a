/*
 * Collects each connection's request until its header is complete, answers it from Dateien and
 * closes the connection. Basis() gives the address to put in front of a path.
 */
#pragma once
// A small web server for the download tests, on the loopback, started by the test itself.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

/** A small web server on the loopback that serves fixed files (404 for the rest). */
class Webserver final
{
public:
    Webserver()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                s->setParent(&m_server);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Antworte(s); });
            }
        });
        // No port is given, so the system picks a free one, which Basis() reads back.
        m_server.listen(QHostAddress::LocalHost);
    }
    QString Basis() const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
    }
    QHash<QByteArray, QByteArray> Dateien;

private:
    void Antworte(QTcpSocket *s)
    {
        m_puffer[s] += s->readAll();
        // A request may arrive in pieces; the blank line marks the end of its header.
        if (!m_puffer[s].contains("\r\n\r\n"))
            return;
        // "GET /a/b.exe HTTP/1.1" gives the path "/a/b.exe" and the name "b.exe".
        const QByteArray pfad = m_puffer[s].split(' ').value(1);
        const QByteArray name = pfad.mid(pfad.lastIndexOf('/') + 1);
        QByteArray antwort;
        if (pfad.startsWith("/downloads/drovanasetupv32/") && Dateien.contains(name)) {
            const QByteArray &body = Dateien[name];
            antwort = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body;
        } else {
            antwort = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        s->write(antwort);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_puffer;
};
