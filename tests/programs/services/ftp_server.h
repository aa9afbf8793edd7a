#pragma once

// A real FTP server for the tests: pyftpdlib run by /usr/bin/python3 on 127.0.0.1 with an
// ephemeral port, a temporary root and one user, in a child process that ends with the object.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FtpServerProcess final
{
public:
    static constexpr const char *User = "tester";
    static constexpr const char *Password = "s3cret-Pw";

    FtpServerProcess()
    {
        const QString script =
            QStringLiteral("import sys\n"
                           "from pyftpdlib.authorizers import DummyAuthorizer\n"
                           "from pyftpdlib.handlers import FTPHandler\n"
                           "from pyftpdlib.servers import FTPServer\n"
                           "a = DummyAuthorizer()\n"
                           "a.add_user(sys.argv[1], sys.argv[2], sys.argv[3], perm='elradfmwMT')\n"
                           "h = FTPHandler\n"
                           "h.authorizer = a\n"
                           "h.permit_privileged_ports = True\n"
                           "s = FTPServer(('127.0.0.1', 0), h)\n"
                           "print(s.address[1], flush=True)\n"
                           "s.serve_forever()\n");
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // pyftpdlib logs every command: unread, the pipe would fill and stop the server while
        // the test's thread waits in a call.
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), script, QString::fromLatin1(User),
                         QString::fromLatin1(Password), m_root.path()});
        if (!m_process.waitForStarted(10000))
            return;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        m_port = m_process.readLine().trimmed().toUShort();
    }
    ~FtpServerProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    /** 0 when the server did not start (pyftpdlib missing). */
    quint16 Port() const { return m_port; }
    QString Root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QProcess m_process;
    quint16 m_port = 0;
};
