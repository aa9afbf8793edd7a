#pragma once
// A scripted stand-in of the FleetBoard web service on the loopback, plain HTTP or HTTPS with a
// certificate of a CA the test makes. It keeps every request, serves a fleet of downloads per
// filter (driver card id or VIN, "" for the unfiltered query) in pages, and answers with faults,
// HTTP 500 or silence where a test scripts it.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace FleetboardTest {

/** One request as it arrived. */
struct Request
{
    QByteArray RequestLine; ///< "POST /path HTTP/1.1" (an absolute URL when sent to a proxy)
    QMap<QByteArray, QByteArray> Header; ///< names in lower case
    QByteArray Body;
    QByteArray Operation; ///< the SOAP action without quotes
    /** The text of the first element of that local name in the body. */
    QString Element(const QString &name) const
    {
        QXmlStreamReader r(Body);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == name)
                return r.readElementText();
        }
        return QString();
    }
    bool Has(const QString &name) const
    {
        QXmlStreamReader r(Body);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == name)
                return true;
        }
        return false;
    }
};

/** The answer to send; Silent sends nothing at all. */
struct Reply
{
    int Status = 200;
    QByteArray Body;
    bool Silent = false;
    QByteArray Headers = {}; ///< further header lines, each ending in CR LF
};

inline QByteArray Envelope(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:fb=\"http://www.fleetboard.com/data\"><env:Body>" +
           inner + "</env:Body></env:Envelope>";
}

inline Reply Fault(const QByteArray &text, const QByteArray &errorcode, int status = 500)
{
    return {status,
            Envelope("<env:Fault><faultcode>env:Server</faultcode><faultstring>" + text +
                     "</faultstring><detail><fb:FleetboardFault><fb:Errorcode>" + errorcode +
                     "</fb:Errorcode></fb:FleetboardFault></detail></env:Fault>")};
}

/** One file the service holds. */
struct File
{
    QByteArray DownloadType; ///< "DTCODriverCard" / "DTCOMassMemory"
    QByteArray DriverCardID;
    QByteArray VIN;
    QByteArray ServerTimestamp; ///< "yyyy-MM-dd hh:mm:ss"
    QByteArray Payload;         ///< the file; sent as Base64 with line breaks every 76
    QByteArray RawBase64;       ///< when set, sent instead of the encoded payload
};

inline QByteArray DownloadDataXml(const File &f, qint64 id)
{
    QByteArray b64 = f.RawBase64;
    if (b64.isEmpty()) {
        const QByteArray plain = f.Payload.toBase64();
        for (qsizetype i = 0; i < plain.size(); i += 76)
            b64 += plain.mid(i, 76) + "\r\n";
    }
    const bool card = f.DownloadType == "DTCODriverCard";
    return "<fb:DownloadData><fb:ID>" + QByteArray::number(id) + "</fb:ID><fb:DriverCardID>" +
           f.DriverCardID + "</fb:DriverCardID><fb:VehicleID>7</fb:VehicleID><fb:VIN>" + f.VIN +
           "</fb:VIN><fb:DCTPTimestamp>" + f.ServerTimestamp +
           "</fb:DCTPTimestamp><fb:ServerTimestamp>" + f.ServerTimestamp +
           "</fb:ServerTimestamp><fb:DownloadType>" + f.DownloadType +
           "</fb:DownloadType><fb:DriverCardData>" + (card ? b64 : QByteArray()) +
           "</fb:DriverCardData>" +
           (card ? QByteArray() : "<fb:MassMemoryData>" + b64 + "</fb:MassMemoryData>") +
           "</fb:DownloadData>";
}

inline QByteArray PageXml(const QList<File> &files, qint64 offset, qint64 limit)
{
    QByteArray inner = "<fb:GetDownloadDataResponse><fb:limit>" + QByteArray::number(limit) +
                       "</fb:limit><fb:offset>" + QByteArray::number(offset) +
                       "</fb:offset><fb:resultSize>" + QByteArray::number(files.size()) +
                       "</fb:resultSize>";
    if (limit > 0)
        for (qint64 i = offset; i < qMin<qint64>(files.size(), offset + limit); ++i)
            inner += DownloadDataXml(files[i], i + 1);
    return Envelope(inner + "</fb:GetDownloadDataResponse>");
}

/** The scripted service. */
class Server
{
public:
    /** HTTPS when a certificate and key are given. */
    explicit Server(const QSslCertificate &cert = QSslCertificate(), const QSslKey &key = QSslKey())
    {
        if (!cert.isNull()) {
            auto ssl = std::make_unique<QSslServer>();
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            c.setLocalCertificate(cert);
            c.setPrivateKey(key);
            c.setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->setSslConfiguration(c);
            m_server = std::move(ssl);
        } else {
            m_server = std::make_unique<QTcpServer>();
        }
        QObject::connect(
            m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
                while (QTcpSocket *s = m_server->nextPendingConnection()) {
                    s->setParent(m_server.get());
                    QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Read(s); });
                }
            });
        m_server->listen(QHostAddress::LocalHost, 0);
    }
    quint16 Port() const { return m_server->serverPort(); }

    // --- the service's content ---
    QByteArray SessionId = "S-4711";
    QByteArray LogoutOk; ///< text of the logout's OK element
    QByteArray Password = "geheim";
    /** Files per filter key: "C:" + driver card id, "V:" + VIN, "C:" / "V:" unfiltered. */
    QMap<QByteArray, QList<File>> Files;
    /** A fault code per filter key, answered to every request of that combination. */
    QMap<QByteArray, QByteArray> FaultCodes;
    /** When set, decides instead of the service (return nullopt-like Status 0 to fall back). */
    std::function<Reply(const Request &, int number)> Script;

    QList<Request> Requests;
    QList<Request> OfOperation(const QByteArray &op) const
    {
        QList<Request> l;
        for (const Request &r : Requests)
            if (r.Operation == op)
                l << r;
        return l;
    }

    static QByteArray Key(const Request &r)
    {
        const bool card = r.Element(QStringLiteral("DownloadType")) == u"DTCODriverCard";
        return (card ? "C:" + r.Element(QStringLiteral("DriverCardID")).toUtf8()
                     : "V:" + r.Element(QStringLiteral("VIN")).toUtf8());
    }

    Reply Serve(const Request &r)
    {
        if (r.Operation == "login") {
            if (r.Element(QStringLiteral("Password")).toUtf8() != Password)
                return Fault("Login failed", "7000100");
            return {200, Envelope("<fb:LoginResponse><fb:sessionid>" + SessionId +
                                  "</fb:sessionid></fb:LoginResponse>")};
        }
        if (r.Operation == "logout")
            return {200, Envelope("<fb:LogoutResponse><fb:OK>" + LogoutOk +
                                  "</fb:OK></fb:LogoutResponse>")};
        if (r.Operation == "getServerProperties")
            return {200, Envelope("<fb:GetServerPropertiesResponse><fb:Property><fb:Name>TIME"
                                  "</fb:Name><fb:Value>2026-12-18 10:11:12</fb:Value>"
                                  "</fb:Property><fb:Property><fb:Name>Version</fb:Name>"
                                  "<fb:Value>1.0.7</fb:Value></fb:Property>"
                                  "</fb:GetServerPropertiesResponse>")};
        if (r.Operation == "getDownloadData") {
            const QByteArray key = Key(r);
            if (FaultCodes.contains(key))
                return Fault("Master data not available", FaultCodes.value(key));
            return {200, PageXml(Files.value(key), r.Element(QStringLiteral("offset")).toLongLong(),
                                 r.Element(QStringLiteral("limit")).toLongLong())};
        }
        return {500, "no such operation"};
    }

private:
    void Read(QTcpSocket *s)
    {
        QByteArray &buf = m_buffer[s];
        buf += s->readAll();
        const qsizetype headEnd = buf.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request r;
        const QList<QByteArray> lines = buf.left(headEnd).split('\n');
        r.RequestLine = lines.value(0).trimmed();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype p = lines[i].indexOf(':');
            if (p > 0)
                r.Header[lines[i].left(p).trimmed().toLower()] = lines[i].mid(p + 1).trimmed();
        }
        const qint64 length = r.Header.value("content-length").toLongLong();
        if (buf.size() < headEnd + 4 + length)
            return;
        r.Body = buf.mid(headEnd + 4, length);
        buf.remove(0, headEnd + 4 + length);
        r.Operation = r.Header.value("soapaction");
        r.Operation.replace('"', "");
        Requests << r;
        Reply reply;
        if (Script)
            reply = Script(r, static_cast<int>(Requests.size()));
        if (!Script || reply.Status == 0)
            reply = Serve(r);
        if (reply.Silent)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(reply.Status) +
                 (reply.Status == 200 ? " OK" : " Error") +
                 "\r\nContent-Type: text/xml; charset=UTF-8\r\n" + reply.Headers +
                 "Content-Length: " + QByteArray::number(reply.Body.size()) +
                 "\r\nConnection: close\r\n\r\n" + reply.Body);
        s->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_server;
    QMap<QTcpSocket *, QByteArray> m_buffer;
};

} // namespace FleetboardTest
