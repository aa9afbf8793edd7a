/*
 * Builds two throwaway certificate authorities, trusts only one of them process-wide, and runs the
 * FleetBoard connection test against a local HTTPS server for each. With the trusted CA the test
 * must succeed after two HTTP requests; with the unknown one it must fail with a TLS message
 * before any request arrives. The server lives in the test's own thread, so it can answer only
 * while the client call runs the event loop.
 */
#include "FleetBoardTools.h"
#include "FleetboardTestServer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace FleetboardTest;

namespace {

/** A CA and a server certificate for 127.0.0.1 signed by it, made with the openssl tool. */
struct TestPki
{
    // Working directory of every openssl call. It is deleted with the struct, but the certificates
    // and the key are held in memory by then.
    QTemporaryDir dir;
    QSslCertificate ca;
    QSslCertificate server;
    QSslKey key;

    bool Run(const QStringList &args)
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral("openssl"), args);
        // A missing openssl program also ends here as false, because waitForFinished fails for a
        // process that never started.
        return p.waitForFinished(30000) && p.exitCode() == 0;
    }
    QByteArray Read(const QString &name)
    {
        QFile f(dir.filePath(name));
        // An unreadable file gives empty data, hence a null certificate or key, which the last
        // line of Make reports.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool Make(const QString &caName)
    {
        const QStringList ec{
            QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        QFile ext(dir.filePath(QStringLiteral("ext.cnf")));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        // The client connects by IP address, so the certificate needs an IP entry among its
        // alternative names for the host check to match.
        ext.write("subjectAltName=IP:127.0.0.1\n");
        ext.close();
        // The order matters: the self-signed CA comes first, then the server's key and signing
        // request, and the third call signs that request with the CA's files. The first failure
        // skips the rest. -nodes leaves the keys unencrypted, so nothing asks for a passphrase.
        if (!Run(QStringList{"req", "-x509"} + ec +
                 QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-days", "2", "-subj",
                             "/CN=" + caName}) ||
            !Run(QStringList{"req"} + ec +
                 QStringList{"-keyout", "srv.key", "-out", "srv.csr", "-subj", "/CN=127.0.0.1"}) ||
            !Run({"x509", "-req", "-in", "srv.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                  "-CAcreateserial", "-out", "srv.crt", "-days", "2", "-extfile", "ext.cnf"}))
            return false;
        ca = QSslCertificate(Read(QStringLiteral("ca.crt")));
        server = QSslCertificate(Read(QStringLiteral("srv.crt")));
        key = QSslKey(Read(QStringLiteral("srv.key")), QSsl::Ec);
        return !ca.isNull() && !server.isNull() && !key.isNull();
    }
};

/** Trusts one more CA for the life of the object. */
class TrustedCa
{
public:
    explicit TrustedCa(const QSslCertificate &ca) : m_old(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration c = m_old;
        c.addCaCertificate(ca);
        QSslConfiguration::setDefaultConfiguration(c);
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~TrustedCa() { QSslConfiguration::setDefaultConfiguration(m_old); }

private:
    QSslConfiguration m_old;
};

} // namespace

TEST(FleetboardHttps, WorksWithTheTrustedCaAndFailsClearlyWithAnUnknownOne)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS back end";
    TestPki trusted, unknown;
    ASSERT_TRUE(trusted.Make(QStringLiteral("Drovana Test CA")));
    ASSERT_TRUE(unknown.Make(QStringLiteral("Unknown CA")));
    const TrustedCa trust(trusted.ca);

    TSoapNamespaces ns;
    ns.FleetBoardDaten = QStringLiteral("http://www.fleetboard.com/data");
    const struct
    {
        const char *why;
        TestPki *pki;
        bool ok;
    } cases[] = {{"trusted CA", &trusted, true}, {"unknown CA", &unknown, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new server per case, so the request counts start at zero.
        Server server(c.pki->server, c.pki->key);
        FBConnectionParam p;
        p.URL = QStringLiteral("127.0.0.1");
        p.Port = server.Port();
        p.Protocol = 1;
        p.Fleetname = QStringLiteral("Flotte Nord");
        p.User = QStringLiteral("dispo");
        p.Password = QStringLiteral("geheim");
        p.TimeoutMs = 5000;
        FleetBordDownloadData s(ns);
        const int rc = s.TestConnection(p);
        if (c.ok) {
            EXPECT_EQ(rc, 0) << s.ErrorText().toStdString();
            EXPECT_EQ(server.Requests.size(), 2);
        } else {
            EXPECT_GT(rc, 0);
            EXPECT_TRUE(s.ErrorText().contains(QLatin1String("SSL"), Qt::CaseInsensitive) ||
                        s.ErrorText().contains(QLatin1String("certificate"), Qt::CaseInsensitive))
                << s.ErrorText().toStdString();
            // The server records a request only once its HTTP header and body are complete, so an
            // empty list shows that no login data got through.
            EXPECT_TRUE(server.Requests.isEmpty()) << "nothing sent to an unchecked server";
        }
    }
}
