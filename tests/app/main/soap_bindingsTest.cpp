/*
 * Checks the registered SOAP bindings and the way a request travels from them to a server.
 * WriteSoapEnvelope builds the envelope, PostSoapRequest sends it over loopback, and
 * LocalSoapServer keeps the headers and body for comparison with the expected action, charset and
 * element names. The server lives in the test's own thread, so it can answer only while that
 * thread processes events during the call. A last test posts to a port without a listener and
 * expects an error in the answer.
 */
#include "soap_bindings.h"

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

/** A local HTTP server that keeps each request and answers with an empty SOAP envelope. */
class LocalSoapServer : public QObject
{
public:
    LocalSoapServer()
    {
        // Port 0 lets the system pick a free port, which Url() reads back.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = m_server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // TCP may deliver a request in several pieces, so each readyRead appends here and
                // parsing starts again from the beginning until the request is complete. The
                // buffer belongs to the server, not to the socket, so requests must come one after
                // another.
                m_puffer += s->readAll();
                const qsizetype kopfEnde = m_puffer.indexOf("\r\n\r\n");
                if (kopfEnde < 0)
                    return;
                const QByteArray kopf = m_puffer.left(kopfEnde);
                qsizetype laenge = 0;
                for (const QByteArray &zeile : kopf.split('\n')) {
                    // Splitting at the line feed leaves a carriage return at the end, which
                    // trimming removes.
                    const QByteArray z = zeile.trimmed();
                    const qsizetype p = z.indexOf(':');
                    if (p > 0)
                        Header[z.left(p).trimmed().toLower()] = z.mid(p + 1).trimmed();
                }
                // Without a content-length header the value is empty and converts to 0, so the
                // request then counts as complete with an empty body.
                laenge = Header.value("content-length").toLongLong();
                // The 4 is the blank-line separator: with the head ending at 200 and a length of
                // 50, 254 bytes must have arrived.
                if (m_puffer.size() < kopfEnde + 4 + laenge)
                    return;
                Body = m_puffer.mid(kopfEnde + 4, laenge);
                m_puffer.clear();
                const QByteArray antwort =
                    "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap."
                    "org/soap/envelope/\"><soap:Body/></soap:Envelope>";
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                         QByteArray::number(antwort.size()) + "\r\nConnection: close\r\n\r\n" +
                         antwort);
                // Qt sends the bytes still waiting to be written before it closes the connection.
                s->disconnectFromHost();
            });
        });
    }
    QString Url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/soap").arg(m_server.serverPort());
    }

    QMap<QByteArray, QByteArray> Header;
    QByteArray Body;

private:
    QTcpServer m_server;
    QByteArray m_puffer;
};

/** Namespace URI and local name of every element of a document, in document order. */
QList<QPair<QString, QString>> Elemente(const QByteArray &xml)
{
    QList<QPair<QString, QString>> e;
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            e.append({r.namespaceUri().toString(), r.name().toString()});
    // Malformed XML also ends the loop, so the error has to be checked here or a shortened list
    // would pass unnoticed.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return e;
}

} // namespace

TEST(SoapBindings, RegistersTheFourInterfacesWithTheirTypes)
{
    // The XML type names each service's schema defines (BasicService: 114 names; seven of them
    // are registered twice, for an element type and its array or alias).
    const struct
    {
        const char *name;
        qsizetype typen;
        qsizetype registrations;
    } expected[] = {{"vanWebServiceUploadSoap", 17, 17},
                    {"BasicService", 114, 121},
                    {"DownloadServiceInterface", 23, 23},
                    {"ServicesServiceInterface", 50, 50}};
    // Stops the test on a wrong count, since the loop indexes both lists by the same position.
    ASSERT_EQ(SoapBindings().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const TSoapBinding &b = SoapBindings().at(i);
        EXPECT_EQ(b.Interface, QLatin1String(expected[i].name)); // registration order
        EXPECT_EQ(b.Typen.size(), expected[i].typen);
        // Works on a copy because removeDuplicates changes the list; a result of 0 means that no
        // name occurs twice.
        QStringList names = b.Typen;
        EXPECT_EQ(names.removeDuplicates(), 0);
        EXPECT_EQ(registrationCount(b), expected[i].registrations);
        for (const QString &second : b.secondTypes)
            EXPECT_TRUE(b.Typen.contains(second)) << second.toStdString();
        EXPECT_EQ(b.Stil, QStringLiteral("document"));
    }
    EXPECT_EQ(findSoapBinding(QStringLiteral("BasicService"))->SchemaTypen,
              (QStringList{QStringLiteral("Array_Of_integer"), QStringLiteral("Array_Of_string")}));
}

TEST(SoapBindings, EachRequestReachesTheServerWithItsActionAndRenamedMembers)
{
    // Three different URIs, so an element written in the wrong namespace shows up.
    TSoapNamespaces ns;
    ns.WebBackup = QStringLiteral("http://backup.example/upload/");
    ns.FleetBoardDaten = QStringLiteral("http://fleet.example/data");
    ns.FleetBoardServices = QStringLiteral("http://fleet.example/services");
    const struct
    {
        const char *interfaceName;
        const char *operation;
        const char *typ;
        const char *member;
        // The action follows a different rule per interface: namespace plus operation for the
        // upload, the bare operation for BasicService, and "getDownloadData" for the download even
        // though the operation passed is "anyOperation".
        const char *action;
        // The member name as sent, without its trailing underscore: "NAME_" becomes "NAME".
        const char *xmlMember;
        const char *encoding;
        QString elementNamespace;
    } cases[] = {
        {"vanWebServiceUploadSoap", "UploadFile", "EquipmentType", "Stored_",
         "http://backup.example/upload/UploadFile", "Stored", "utf-8", ns.WebBackup},
        {"BasicService", "getFleet", "RIGHT", "NAME_", "getFleet", "NAME", "UTF-8",
         ns.FleetBoardDaten},
        {"DownloadServiceInterface", "anyOperation", "TPDate", "Begin_", "getDownloadData", "Begin",
         "UTF-8", ns.FleetBoardDaten},
        {"ServicesServiceInterface", "getVehicleStatusData", "airFilterType", "OK_",
         "getVehicleStatusData", "OK", "UTF-8", ns.FleetBoardDaten},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.interfaceName);
        const TSoapBinding *b = findSoapBinding(QLatin1String(c.interfaceName));
        ASSERT_NE(b, nullptr);
        // A new server for each case, so headers and body of an earlier case cannot satisfy the
        // checks.
        LocalSoapServer server;
        const QByteArray envelope =
            WriteSoapEnvelope(*b, ns, QLatin1String(c.typ),
                              {{QLatin1String(c.member), QStringLiteral("Wert <&>")},
                               {QStringLiteral("Plain"), QStringLiteral("x")}});
        const TSoapAntwort antwort =
            PostSoapRequest(server.Url(), *b, ns, QLatin1String(c.operation), envelope, 10000);
        EXPECT_TRUE(antwort.Ok()) << antwort.Fehler.toStdString();
        EXPECT_EQ(server.Header.value("soapaction"), '"' + QByteArray(c.action) + '"');
        EXPECT_EQ(server.Header.value("content-type"),
                  QByteArray("text/xml; charset=") + c.encoding);
        EXPECT_TRUE(server.Body.startsWith(QByteArray("<?xml version=\"1.0\" encoding=\"") +
                                           c.encoding + "\"?>"));
        const auto e = Elemente(server.Body);
        const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
        // Envelope, Body, the type element and its two members; the indexed checks below need all
        // five.
        ASSERT_EQ(e.size(), 5);
        EXPECT_EQ(e.at(0), qMakePair(soap, QStringLiteral("Envelope")));
        EXPECT_EQ(e.at(1), qMakePair(soap, QStringLiteral("Body")));
        EXPECT_EQ(e.at(2), qMakePair(c.elementNamespace, QString::fromLatin1(c.typ)));
        EXPECT_EQ(e.at(3), qMakePair(c.elementNamespace, QString::fromLatin1(c.xmlMember)));
        EXPECT_EQ(e.at(4), qMakePair(c.elementNamespace, QStringLiteral("Plain")));
        // Looks at the raw bytes, because an XML reader would already have decoded the escapes.
        EXPECT_TRUE(server.Body.contains("Wert &lt;&amp;&gt;"));
    }
}

TEST(SoapBindings, AnUnreachableEndPointIsAnAnswerNotACrash)
{
    const TSoapBinding *b = findSoapBinding(QStringLiteral("BasicService"));
    QTcpServer frei;
    frei.listen(QHostAddress::LocalHost, 0);
    const quint16 port = frei.serverPort();
    // Closing the listener leaves a port number that was free a moment ago, so the connection
    // should be refused.
    frei.close();
    const TSoapAntwort antwort =
        PostSoapRequest(QStringLiteral("http://127.0.0.1:%1/").arg(port), *b, TSoapNamespaces(),
                        QStringLiteral("login"), QByteArray("<x/>"), 5000);
    EXPECT_FALSE(antwort.Ok());
    EXPECT_FALSE(antwort.Fehler.isEmpty());
}
