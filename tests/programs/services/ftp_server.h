#pragma once

// A real FTP server for the tests: pyftpdlib run by /usr/bin/python3 on 127.0.0.1 with an
// ephemeral port, a temporary root and one user, in a child process that ends with the object.
// On request it misbehaves as a broken server would: it lists every file at half its size and
// then sends it whole, or it breaks off every download after its first kilobyte.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FtpServerProcess final
{
public:
    static constexpr const char *User = "tester";
    static constexpr const char *Password = "s3cret-Pw";

    enum class Fault { None, ListsHalfTheSize, BreaksOffDownloads };

    /** With dosListing the server lists folders as a Windows server does ("<DIR>", 12h time). */
    explicit FtpServerProcess(bool dosListing = false, Fault fault = Fault::None)
    {
        const QString script = QStringLiteral(
            "import os, sys, time\n"
            "from pyftpdlib.authorizers import DummyAuthorizer\n"
            "from pyftpdlib.filesystems import AbstractedFS\n"
            "from pyftpdlib.handlers import FTPHandler\n"
            "from pyftpdlib.servers import FTPServer\n"
            "class DosFS(AbstractedFS):\n"
            "    def format_list(self, basedir, listing, ignore_err=True):\n"
            "        for name in listing:\n"
            "            st = os.stat(os.path.join(basedir, name))\n"
            "            t = time.strftime('%m-%d-%y  %I:%M%p', "
            "time.localtime(st.st_mtime))\n"
            "            if os.path.isdir(os.path.join(basedir, name)):\n"
            "                mid = '       <DIR>         '\n"
            "            else:\n"
            "                mid = '%21d' % st.st_size\n"
            "            yield (t + mid + ' ' + name + '\\r\\n').encode('latin-1')\n"
            "class HalfFS(AbstractedFS):\n"
            "    def lstat(self, path):\n"
            "        st = list(os.lstat(path))\n"
            "        st[6] = st[6] // 2\n"
            "        return os.stat_result(st)\n"
            "class Broken:\n"
            "    def __init__(self, f):\n"
            "        self.f, self.sent, self.name, self.closed = f, 0, f.name, False\n"
            "    def read(self, n):\n"
            "        if self.sent >= 1024:\n"
            "            raise OSError('broken off')\n"
            "        d = self.f.read(min(n, 1024 - self.sent))\n"
            "        self.sent += len(d)\n"
            "        return d\n"
            "    def seek(self, *a):\n"
            "        return self.f.seek(*a)\n"
            "    def close(self):\n"
            "        self.closed = True\n"
            "        self.f.close()\n"
            "class BrokenFS(AbstractedFS):\n"
            "    def open(self, filename, mode):\n"
            "        return Broken(AbstractedFS.open(self, filename, mode))\n"
            "a = DummyAuthorizer()\n"
            "a.add_user(sys.argv[1], sys.argv[2], sys.argv[3], perm='elradfmwMT')\n"
            "h = FTPHandler\n"
            "h.authorizer = a\n"
            "if sys.argv[4] == 'dos':\n"
            "    h.abstracted_fs = DosFS\n"
            "if sys.argv[5] == 'half':\n"
            "    h.abstracted_fs = HalfFS\n"
            "if sys.argv[5] == 'broken':\n"
            "    h.abstracted_fs = BrokenFS\n"
            "    h.use_sendfile = False\n"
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
                         QString::fromLatin1(Password), m_root.path(),
                         dosListing ? QStringLiteral("dos") : QStringLiteral("unix"),
                         fault == Fault::ListsHalfTheSize     ? QStringLiteral("half")
                         : fault == Fault::BreaksOffDownloads ? QStringLiteral("broken")
                                                              : QStringLiteral("none")});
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
