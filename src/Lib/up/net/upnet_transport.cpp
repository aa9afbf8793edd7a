/*
 * Carries the bytes of the SMTP dialogue over one connection, at first on the plain socket and
 * after StartTls on a TLS socket. Whether m_tls is set decides the path of each Send and Receive.
 * Both sockets share one connection through a duplicated descriptor, so m_socket stays alive under
 * TLS and still answers LocalAddress. Close ends both and may be called again, as the destructor
 * does.
 */
#include "upnet_p.h"

#include "un_winsocket.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>

#include <unistd.h>

TNetSmtpTransport::TNetSmtpTransport(std::unique_ptr<THWinSocketClientClass> socket, int timeoutMs)
    : m_socket(std::move(socket)), m_timeoutMs(timeoutMs)
{
}

TNetSmtpTransport::~TNetSmtpTransport()
{
    Close();
}

int TNetSmtpTransport::Send(const char *data, int length)
{
    if (!m_tls)
        return m_socket ? m_socket->Send(data, length) : -1;
    const qint64 n = m_tls->write(data, length);
    if (n < 0)
        return -1;
    // The TLS socket's write only buffers, so the loop waits until everything has gone out. Each
    // wait lasts up to 80 time-outs: 250 ms give 20 seconds.
    while (m_tls->bytesToWrite() > 0) {
        if (!m_tls->waitForBytesWritten(m_timeoutMs * 80))
            return -1;
    }
    return int(n);
}

bool TNetSmtpTransport::SendAll(const char *data, qint64 length)
{
    while (length > 0) {
        const int n = Send(data, int(std::min<qint64>(length, 1 << 20)));
        // 0 counts as an error too, otherwise the loop might never end.
        if (n <= 0)
            return false;
        data += n;
        length -= n;
        if (length > 0)
            QThread::yieldCurrentThread(); // after a partial send, as the platform asks
    }
    return true;
}

int TNetSmtpTransport::Receive(char *buffer, int size)
{
    if (!m_tls)
        return m_socket ? m_socket->Receive(buffer, size) : 0;
    // Data already decrypted is given at once. After a vain wait the state tells a time-out (-1)
    // from a closed connection (0).
    if (m_tls->bytesAvailable() == 0 && !m_tls->waitForReadyRead(m_timeoutMs))
        return m_tls->state() == QAbstractSocket::ConnectedState ? -1 : 0;
    return int(m_tls->read(buffer, size));
}

bool TNetSmtpTransport::StartTls(const QString &host, const QString &caFile, QString &error)
{
    // The TLS socket closes the descriptor it is given, so it gets a copy and m_socket keeps its
    // own.
    const int handle = m_socket ? ::dup(m_socket->Handle()) : -1;
    if (handle < 0) {
        error = QStringLiteral("STARTTLS: no connection");
        return false;
    }
    auto tls = std::make_unique<QSslSocket>();
    if (!tls->setSocketDescriptor(handle, QAbstractSocket::ConnectedState)) {
        ::close(handle);
        error = QStringLiteral("STARTTLS: ") + tls->errorString();
        return false;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    if (!caFile.isEmpty()) {
        const QList<QSslCertificate> authorities = QSslCertificate::fromPath(caFile);
        // A file without certificates ends the attempt instead of falling back to the system's
        // authorities.
        if (authorities.isEmpty()) {
            error = QStringLiteral("STARTTLS: no certificates in '%1'").arg(caFile);
            return false;
        }
        config.setCaCertificates(authorities);
    }
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls->setSslConfiguration(config);
    // The socket was built from a descriptor and knows no host name, so the name to check against
    // the certificate is set before the handshake starts.
    tls->setPeerVerifyName(host.trimmed());
    tls->startClientEncryption();
    if (!tls->waitForEncrypted(std::max(m_timeoutMs * 80, 5000))) {
        QStringList reasons;
        for (const QSslError &e : tls->sslHandshakeErrors())
            reasons << e.errorString();
        if (reasons.isEmpty())
            reasons << tls->errorString();
        error = QStringLiteral("STARTTLS: ") + reasons.join(QStringLiteral("; "));
        return false;
    }
    // Set only after a successful handshake, so IsTls stays false on every failure above.
    m_tls = std::move(tls);
    return true;
}

QString TNetSmtpTransport::LocalAddress() const
{
    return m_socket ? m_socket->LocalAddress() : QStringLiteral("0.0.0.0");
}

void TNetSmtpTransport::Close()
{
    if (m_tls) {
        m_tls->abort();
        m_tls.reset();
    }
    if (m_socket) {
        try {
            m_socket->Shutdown();
            m_socket->Release();
        } catch (const EHWinSocket &) {
            // an orderly end that fails leaves nothing to do
        }
        m_socket.reset();
    }
}
