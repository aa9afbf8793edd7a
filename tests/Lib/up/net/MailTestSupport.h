#pragma once

// The servers of the mail tests: aiosmtpd in a Python process, and a scripted SMTP peer on a
// QTcpServer in a thread of its own that answers each command as a test says.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace MailTest {

/** aiosmtpd, run by the system's Python, saving each message in a folder. */
class SmtpSink
{
public:
    explicit SmtpSink(const QStringList &options = {})
    {
        m_process.start(
            QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(NET_TEST_SOURCE_DIR "/smtp_sink.py"), m_folder.path()} +
                options);
        if (!m_process.waitForStarted(10000))
            return;
        // Waits for the port line: the server listens once it is written.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(15000)) {
        }
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("PORT "))
            m_port = QString::fromLatin1(line.mid(5));
        else
            m_error = QString::fromLocal8Bit(line + m_process.readAllStandardError());
    }
    ~SmtpSink()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    const QString &Port() const { return m_port; }
    const QString &Error() const { return m_error; }
    QString File(const QString &name) const { return m_folder.filePath(name); }
    QByteArray Read(const QString &name) const
    {
        QFile f(File(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QJsonObject Json(const QString &name) const
    {
        return QJsonDocument::fromJson(Read(name)).object();
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_port;
    QString m_error;
};

/** One answer of the scripted peer: the reply lines, or silence; optionally closing after. */
struct Answer
{
    std::optional<QByteArray> Reply;
    bool CloseAfter = false;
};

inline Answer Says(const char *reply, bool closeAfter = false)
{
    return Answer{QByteArray(reply) + "\r\n", closeAfter};
}
inline Answer Silent()
{
    return Answer{std::nullopt, false};
}

/**
 * An SMTP peer that answers by script: commands are matched by their longest known prefix,
 * lines matching none take the next of the Others answers. Message data ends at CR LF "." CR LF
 * and is answered as the command ".".
 */
class ScriptedPeer
{
public:
    std::map<QByteArray, Answer> Replies{
        {"EHLO", Says("250-peer.test\r\n250 HELP")},
        {"HELO", Says("250 peer.test")},
        {"MAIL FROM:", Says("250 ok")},
        {"RCPT TO:", Says("250 ok")},
        {"DATA", Says("354 go ahead")},
        {".", Says("250 queued")},
        {"QUIT", Says("221 bye")},
    };
    Answer Greeting = Says("220 peer.test ESMTP");
    std::vector<Answer> Others;

    ScriptedPeer()
    {
        m_thread.start();
        m_server = new QTcpServer; // owned below, lives in the thread
        m_server->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_server,
            [this] {
                m_server->listen(QHostAddress::LocalHost, 0);
                QObject::connect(m_server, &QTcpServer::newConnection, m_server,
                                 [this] { OnConnection(); });
            },
            Qt::BlockingQueuedConnection);
    }
    ~ScriptedPeer()
    {
        QMetaObject::invokeMethod(
            m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    QString Port() const { return QString::number(m_server->serverPort()); }
    QStringList Commands() const
    {
        const std::lock_guard lock(m_lock);
        return m_commands;
    }
    int Connections() const
    {
        const std::lock_guard lock(m_lock);
        return m_connections;
    }

private:
    void OnConnection()
    {
        QTcpSocket *socket = m_server->nextPendingConnection(); // child of the server
        {
            const std::lock_guard lock(m_lock);
            ++m_connections;
        }
        auto state = std::make_shared<std::pair<QByteArray, bool>>(); // input, in data
        auto others = std::make_shared<size_t>(0);
        Respond(socket, Greeting);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, state, others] {
            auto &[input, inData] = *state;
            input += socket->readAll();
            for (;;) {
                QByteArray command;
                if (inData) {
                    const qsizetype end = input.indexOf("\r\n.\r\n");
                    if (end < 0)
                        return;
                    input.remove(0, end + 5);
                    command = ".";
                    inData = false;
                } else {
                    const qsizetype end = input.indexOf("\r\n");
                    if (end < 0)
                        return;
                    command = input.left(end);
                    input.remove(0, end + 2);
                }
                {
                    const std::lock_guard lock(m_lock);
                    m_commands << QString::fromUtf8(command);
                }
                const QByteArray upper = command.toUpper();
                const MailTest::Answer *answer = nullptr;
                size_t best = 0;
                for (const auto &[prefix, a] : Replies) {
                    if (upper.startsWith(prefix) && size_t(prefix.size()) >= best) {
                        best = size_t(prefix.size());
                        answer = &a;
                    }
                }
                if (!answer && *others < Others.size())
                    answer = &Others[(*others)++];
                if (upper == "DATA" && answer && answer->Reply && answer->Reply->startsWith("354"))
                    inData = true;
                if (answer)
                    Respond(socket, *answer);
            }
        });
    }
    static void Respond(QTcpSocket *socket, const MailTest::Answer &answer)
    {
        if (answer.Reply)
            socket->write(*answer.Reply);
        socket->flush();
        if (answer.CloseAfter)
            socket->disconnectFromHost();
    }

    QThread m_thread;
    QTcpServer *m_server;
    mutable std::mutex m_lock;
    QStringList m_commands;
    int m_connections = 0;
};

} // namespace MailTest
