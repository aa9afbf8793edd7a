#pragma once

// The SMTP connection of the mail sender: the blocking socket, upgraded in place to TLS when
// the server offers STARTTLS.

#include <QString>

#include <memory>

class QSslSocket;
class THWinSocketClientClass;

class TNetSmtpTransport
{
public:
    TNetSmtpTransport(std::unique_ptr<THWinSocketClientClass> socket, int timeoutMs);
    ~TNetSmtpTransport();

    /** One send: bytes taken, negative on error. */
    int Send(const char *data, int length);
    /** Sends everything; false on the first error. */
    bool SendAll(const char *data, qint64 length);
    /** One receive: bytes, 0 at the peer's close, negative on error or time-out. */
    int Receive(char *buffer, int size);
    /** TLS handshake on the open connection, verifying the certificate for host. */
    bool StartTls(const QString &host, const QString &caFile, QString &error);
    bool IsTls() const { return m_tls != nullptr; }
    QString LocalAddress() const;
    /** Orderly end of the connection; errors are ignored. */
    void Close();

private:
    std::unique_ptr<THWinSocketClientClass> m_socket;
    std::unique_ptr<QSslSocket> m_tls;
    int m_timeoutMs;
};
