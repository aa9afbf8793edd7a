/*
 * Drives the geocoder from a point to address lines against servers on this machine, and checks
 * that failures give false, an emptied list and an error text. The servers live in the test's own
 * thread, so they can only answer while FindAddress keeps the event loop running during its wait.
 * The reply reader is also tested alone, without any network. The last test replaces the plain
 * server with a TLS one whose certificate nobody vouches for.
 */
#include "upWBGoogleMaps_geocode.h"

#include "local_http_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace MapPage;

namespace {

// Only p1 and p2 are usable. p2 has no Point, so coordinates are not required; p3 lacks the
// accuracy and p4 the address. p5 has both, but its element name is in lower case, which shows
// that names are matched with their case.
const QByteArray Reply = R"(<?xml version="1.0" encoding="UTF-8" ?>
<kml xmlns="http://earth.google.com/kml/2.0"><Response>
  <name>50.1115,8.6805</name>
  <Status><code>200</code><request>geocode</request></Status>
  <Placemark id="p1">
    <address>Römerberg 23, 60311 Frankfurt am Main, Deutschland</address>
    <AddressDetails Accuracy="8" xmlns="urn:oasis:names:tc:ciq:xsdschema:xAL:2.0"><Country/></AddressDetails>
    <Point><coordinates>8.6818,50.1106,0</coordinates></Point>
  </Placemark>
  <Placemark id="p2">
    <address>Frankfurt &amp; Umgebung</address>
    <AddressDetails Accuracy="4"/>
  </Placemark>
  <Placemark id="p3"><address>without accuracy</address></Placemark>
  <Placemark id="p4"><AddressDetails Accuracy="6"/></Placemark>
  <placemark id="p5"><address>lower-case element</address><AddressDetails Accuracy="3"/></placemark>
</Response></kml>)";

// The server must already be listening, because its port is picked by the system and becomes part
// of the host. The key is a distinctive text, so that the tests can look for it in the query and
// in error texts.
TMapSettings settingsFor(const LocalHttpServer &server)
{
    TMapSettings s;
    s.GeocodeHost = server.Address();
    s.GeocodeKey = QStringLiteral("SECRET-KEY-0123456789");
    s.GeocodeTimeoutMs = 3000;
    return s;
}

} // namespace

TEST(Geocoding, AddressesWithAccuracyFromTheService)
{
    LocalHttpServer server(Reply);
    std::vector<TAddressLine> lines;
    QString error;
    ASSERT_TRUE(FindAddress(settingsFor(server), {50.1115, 8.6805}, lines, &error))
        << error.toStdString();
    // The lines keep the order of the reply, and the entity in p2 arrives decoded as a plain
    // ampersand.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, QStringLiteral("Römerberg 23, 60311 Frankfurt am Main, Deutschland"));
    EXPECT_EQ(lines[0].Accuracy, 8);
    EXPECT_EQ(lines[1].Text, QStringLiteral("Frankfurt & Umgebung"));
    EXPECT_EQ(lines[1].Accuracy, 4);

    ASSERT_EQ(server.Requests.size(), 1);
    // The recorded line has the form "GET /path?query HTTP/1.1", so the part after the first blank
    // is the path with its query.
    const QUrl asked(QString::fromLatin1(server.Requests[0].split(' ').value(1)));
    EXPECT_EQ(asked.path(), QStringLiteral("/maps/geo"));
    const QUrlQuery query(asked);
    // The request puts latitude before longitude, the reverse of the coordinates element in the
    // reply, and writes both with a fixed number of decimals.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("q")),
              QStringLiteral("50.1115000000000,8.6805000000000"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("output")), QStringLiteral("xml"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("key")), QStringLiteral("SECRET-KEY-0123456789"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("hl")), QStringLiteral("de"));
}

TEST(Geocoding, BrokenSilentOrRefusedServicesGiveNotFound)
{
    // Each body arrives with status 200, so the refusal must come from reading it. The cut-off
    // body ends 12 bytes after the start of the address tag; the tag takes 9, which leaves three
    // bytes of text. The nested one opens 5000 elements and closes none.
    const struct
    {
        const char *why;
        QByteArray body;
    } bodies[] = {
        {"no XML", "Internal trouble"},
        {"no Response", "<kml><Other/></kml>"},
        {"no usable Placemark", "<kml><Response><Placemark><address>x</address></Placemark>"
                                "</Response></kml>"},
        {"accuracy not a number",
         "<kml><Response><Placemark><address>x</address>"
         "<AddressDetails Accuracy=\"high\"/></Placemark></Response></kml>"},
        {"cut off", Reply.left(Reply.indexOf("<address>") + 12)},
        {"deeply nested",
         QByteArray("<kml><Response>") + QByteArray(5000, 'x').replace("x", "<a>")},
    };
    for (const auto &b : bodies) {
        SCOPED_TRACE(b.why);
        LocalHttpServer server(b.body);
        // Starts with an old entry, so that the empty list afterwards proves that a failed call
        // clears it.
        std::vector<TAddressLine> lines{{QStringLiteral("old"), 1}};
        EXPECT_FALSE(FindAddress(settingsFor(server), {50, 8}, lines));
        EXPECT_TRUE(lines.empty());
    }

    // A silent service: false within the time-out, the key in no error text.
    LocalHttpServer silent(Reply, "text/xml", true);
    TMapSettings s = settingsFor(silent);
    s.GeocodeTimeoutMs = 400;
    std::vector<TAddressLine> lines;
    QString error;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(FindAddress(s, {50, 8}, lines, &error));
    EXPECT_LT(clock.elapsed(), 2000);
    // With a time-out of 400 ms, at least 350 ms shows that the call really waited instead of
    // failing at once; the upper bound leaves room for a slow machine.
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_FALSE(error.isEmpty());
    // The request did arrive, so the failure is the missing answer and not the connection; it was
    // also sent just once.
    EXPECT_EQ(silent.Requests.size(), 1);

    // No service at all; plain HTTP to another machine is refused before any request.
    for (const QString &host : {QStringLiteral("http://127.0.0.1:1"),
                                QStringLiteral("http://example.invalid"), QString()}) {
        SCOPED_TRACE(host.toStdString());
        s.GeocodeHost = host;
        EXPECT_FALSE(FindAddress(s, {50, 8}, lines, &error));
        EXPECT_FALSE(error.contains(s.GeocodeKey)) << error.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(FindAddress(s, NoGeoPoint(), lines, &error));
}

TEST(Geocoding, ReplyReaderTakesOnlyPlacemarksWithAccuracyAndAddress)
{
    std::vector<TAddressLine> lines;
    EXPECT_TRUE(ReadGeocodeReply(Reply, lines));
    EXPECT_EQ(lines.size(), 2u);
    // The list still holds the two lines of the read before, so this also checks that an empty
    // reply clears it.
    EXPECT_FALSE(ReadGeocodeReply(QByteArray(), lines));
    EXPECT_TRUE(lines.empty());
}

TEST(Geocoding, AnUntrustedCertificateIsRefused)
{
    if (!QSslSocket::supportsSsl() ||
        QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "no TLS support or openssl";
    // A service on this machine with a certificate no authority signed.
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   key, QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile keyFile(key), certFile(cert);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    QSslServer server;
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    int served = 0;
    // QSslServer queues a connection here only once its TLS handshake is complete, so the count
    // below rises only for requests sent over an accepted connection.
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [&] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, &served] {
                s->readAll();
                ++served;
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                s->disconnectFromHost();
            });
        }
    });

    TMapSettings s;
    s.GeocodeHost = QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort());
    s.GeocodeKey = QStringLiteral("SECRET-KEY-0123456789");
    s.GeocodeTimeoutMs = 5000;
    std::vector<TAddressLine> lines;
    QString error;
    EXPECT_FALSE(FindAddress(s, {50, 8}, lines, &error));
    // The key travels in the request's address, so the connection has to be given up before any
    // request is written.
    EXPECT_EQ(served, 0) << "no request reaches a service whose certificate fails";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(s.GeocodeKey)) << error.toStdString();
}
