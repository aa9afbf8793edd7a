/*
 * Plays the server side of the upload client within the test's own process. A connection goes from
 * the listener, plain or with TLS, to the service, which gathers bytes per socket until one
 * request is complete, takes the SOAP operation and its fields from it, records it, builds the
 * answer from the scripted values and closes the connection. Tests can change those values between
 * calls, since they are read for each answer, and look at the records afterwards. The service has
 * no thread of its own: it answers only while the test's thread runs an event loop.
 */
#pragma once

// An upload web service for the tests on a QTcpServer: it answers the SOAP operations of the
// upload client over HTTP as a test scripts it (login status, Expires, stored names, upload
// outcome) and records every call.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

#include <functional>
#include <vector>

namespace TestKit {

/** A listener that speaks TLS with the given certificate when one is set. */
class UploadListener : public QTcpServer
{
public:
    QSslCertificate Certificate;
    QSslKey Key;

protected:
    // Without a certificate the base class does the work. With one, the socket is queued while its
    // handshake is still open; addPendingConnection is what lets nextPendingConnection find it.
    // readyRead reports decrypted bytes, so a client that breaks off the handshake leaves no
    // request.
    void incomingConnection(qintptr descriptor) override
    {
        if (Certificate.isNull()) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(Certificate);
        socket->setPrivateKey(Key);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }
};

class UploadService : public QObject
{
public:
    // What Read() took from one call. Fields maps the name of an XML element to its text without
    // regard to nesting, and the names are case-sensitive: "filename" and "fileName" are two
    // fields.
    struct Request
    {
        QString Method;
        QString Path;
        QString Operation;
        QString Agent;
        QHash<QString, QString> Fields;
    };

    // Script.
    QString LoginStatus = QStringLiteral("UserAuthenticated");
    QString ContextStatus = QStringLiteral("UserAuthenticated");
    QString LogoutStatus = QStringLiteral("UserUnknown");
    /** Expires of a session token: now plus these seconds (server clock). */
    int ExpiresInSeconds = 600;
    /** The server's clock (UTC). */
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTimeUtc(); };
    QSet<QString> Stored;
    /** Process outcome of an upload; empty: no Process element at all. */
    QString UploadOutcome = QStringLiteral("UploadFileOK");
    /** The HTTP status of every answer. */
    int HttpStatus = 200;

    // Record.
    std::vector<Request> Requests;
    /** Uploaded files: name and decoded content. */
    std::vector<std::pair<QString, QByteArray>> Uploads;

    /** certificate and key (PEM): the service speaks https. */
    explicit UploadService(const QByteArray &certificate = {}, const QByteArray &key = {})
    {
        // Certificate and key have to be in place before listen(), as the first connection already
        // chooses by them.
        if (!certificate.isEmpty()) {
            m_server.Certificate = QSslCertificate(certificate);
            m_server.Key = QSslKey(key, QSsl::Rsa);
        }
        // Port 0 lets the system pick a free port, which Port() then tells.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
            }
        });
    }
    quint16 Port() const { return m_server.serverPort(); }
    QStringList Operations() const
    {
        QStringList ops;
        for (const Request &r : Requests)
            ops << r.Operation;
        return ops;
    }
    int Count(const QString &operation) const { return int(Operations().count(operation)); }

private:
    // Runs again with every piece that arrives. Until the headers and the announced body are
    // complete it returns and leaves the bytes in the buffer.
    void Read(QTcpSocket *s)
    {
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        qsizetype length = 0;
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.Method = QString::fromLatin1(first.value(0));
        request.Path = QString::fromLatin1(first.value(1));
        // lines.mid(1) passes over the request line. Names are lowered because HTTP ignores their
        // case, and trimmed() takes off the carriage return that split() leaves. A quoted action
        // ending in "/Login" becomes Login.
        for (const QByteArray &l : lines.mid(1)) {
            const qsizetype colon = l.indexOf(':');
            const QByteArray name = l.left(colon).trimmed().toLower();
            const QByteArray value = l.mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toLongLong();
            else if (name == "soapaction")
                request.Operation =
                    QString::fromUtf8(value).remove(QLatin1Char('"')).section(QLatin1Char('/'), -1);
            else if (name == "user-agent")
                request.Agent = QString::fromUtf8(value);
        }
        // 4 is the length of the "\r\n\r\n" that ends the headers: headers of 200 bytes and a
        // length of 50 need 254 bytes.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        const QByteArray body = buffer.mid(headerEnd + 4, length);
        buffer.clear();
        QXmlStreamReader xml(body);
        // Name of the element whose text is being read. It is cleared at each end tag, so the
        // space between elements is dropped; text is appended because the reader may hand it out
        // in pieces.
        QString leaf;
        while (!xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::StartElement)
                leaf = xml.name().toString();
            else if (t == QXmlStreamReader::Characters && !leaf.isEmpty())
                request.Fields[leaf] += xml.text().toString();
            else if (t == QXmlStreamReader::EndElement)
                leaf.clear();
        }
        // Recorded before the answer is built, so that calls count even when HttpStatus reports a
        // failure.
        Requests.push_back(request);
        const QByteArray answer = Answer(request);
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(HttpStatus) +
                           " OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                           QByteArray::number(answer.size()) + "\r\nConnection: close\r\n\r\n" +
                           answer;
        s->write(reply);
        s->disconnectFromHost();
    }

    static QByteArray Token(const QString &session, const QString &status, const QDateTime &exp)
    {
        return "<SessionID>" + session.toUtf8() +
               "</SessionID><IPAddr>127.0.0.1</IPAddr>"
               "<Expires>" +
               exp.toString(Qt::ISODate).toUtf8() +
               "</Expires>"
               "<Language>de</Language><Customer>4711</Customer><Status>" +
               status.toUtf8() + "</Status><AppRefresh>false</AppRefresh>";
    }

    // Has effects beyond the text: a login takes the next session number whatever its status, and
    // an upload is stored in Uploads whatever its outcome. An operation without a branch gets an
    // empty result.
    QByteArray Answer(const Request &r)
    {
        const QDateTime server = Clock();
        const QDateTime expires = server.addSecs(ExpiresInSeconds);
        QByteArray result;
        const QString op = r.Operation;
        if (op == QLatin1String("GetClientVersion"))
            result = "4.2.0.17";
        else if (op == QLatin1String("GetClientDownloadURL"))
            result = "https://download.invalid/client";
        else if (op == QLatin1String("GetServerTime"))
            result = server.toString(Qt::ISODate).toUtf8();
        else if (op == QLatin1String("Login"))
            result = Token(QStringLiteral("S-%1").arg(++m_sessions), LoginStatus, expires);
        else if (op == QLatin1String("SessionContext"))
            result = Token(r.Fields.value(QStringLiteral("sessionID")), ContextStatus, expires);
        else if (op == QLatin1String("Logout"))
            result = Token(r.Fields.value(QStringLiteral("sessionID")), LogoutStatus, expires);
        else if (op == QLatin1String("IsFileTransfered"))
            result = Stored.contains(r.Fields.value(QStringLiteral("fileName"))) ? "true" : "false";
        else if (op == QLatin1String("UploadFile") || op == QLatin1String("StoreFile")) {
            // fromBase64 skips characters outside its alphabet, so content broken into lines
            // decodes as well.
            Uploads.emplace_back(
                r.Fields.value(QStringLiteral("filename")),
                QByteArray::fromBase64(r.Fields.value(QStringLiteral("base64content")).toLatin1()));
            result = "<FileInfo><FileName>" + r.Fields.value(QStringLiteral("filename")).toUtf8() +
                     "</FileName></FileInfo>";
            // The outcome stands in the second inner Process, after one that says "Queued"; a
            // client that took the first would miss it.
            if (!UploadOutcome.isEmpty())
                result += "<Process><Process><ProcessName>Upload</ProcessName><LastExecError>"
                          "Queued</LastExecError></Process><Process><LastExecError>" +
                          UploadOutcome.toUtf8() + "</LastExecError></Process></Process>";
        }
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\""
               "http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
               op.toUtf8() + "Response xmlns=\"http://tempuri.org/\"><" + op.toUtf8() + "Result>" +
               result + "</" + op.toUtf8() + "Result></" + op.toUtf8() +
               "Response></soap:Body></soap:Envelope>";
    }

    UploadListener m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    int m_sessions = 0;
};

} // namespace TestKit
