#include "upnet.h"

#include "un_winsocket.h"
#include "upnet_p.h"
#include "upnetft.h"
#include "upnetty.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

const char Boundary[] = "----=_HaLvIkUnDpArTnEr_MiMe_bOuNdArY";
constexpr int MaxReplyBytes = 64 * 1024;

/** The trimmed, non-empty items of a ","-list. */
QStringList Recipients(const QString &list)
{
    QStringList items;
    for (const QString &item : list.split(QLatin1Char(','))) {
        QString address = item.trimmed();
        address.remove(QLatin1Char('\r'));
        address.remove(QLatin1Char('\n'));
        if (!address.isEmpty())
            items << address;
    }
    return items;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The sender
// ---------------------------------------------------------------------------------------------

TNetSendEMail::TNetSendEMail() = default;
TNetSendEMail::~TNetSendEMail() = default;

TNetSendEMailContent *TNetSendEMail::AddContent()
{
    m_contents.push_back(std::make_unique<TNetSendEMailContent>());
    return m_contents.back().get();
}

void TNetSendEMail::ClearContents()
{
    m_contents.clear();
}

bool TNetSendEMail::Fail(const QString &text)
{
    m_lastError = text;
    return false;
}

bool TNetSendEMail::CollectReply(const std::function<int(char *, int)> &receive, QByteArray &reply)
{
    reply.clear();
    char buffer[256];
    for (int call = 0; call < 80; ++call) {
        const int n = receive(buffer, int(sizeof buffer));
        if (n > 0) {
            reply.append(buffer, std::min(n, int(sizeof buffer)));
            if (ReplyComplete(reply) || reply.size() > MaxReplyBytes)
                break;
        } else if (n == 0) {
            break; // the server closed the connection: nothing more will come
        }
    }
    while (reply.endsWith('\n') || reply.endsWith('\r'))
        reply.chop(1);
    return !reply.isEmpty();
}

bool TNetSendEMail::ReadReply(QByteArray &reply)
{
    return CollectReply(
        [this](char *buffer, int size) {
            return m_connection ? m_connection->Receive(buffer, size) : 0;
        },
        reply);
}

bool TNetSendEMail::SendText(const QByteArray &text)
{
    if (m_connection && m_connection->SendAll(text.constData(), text.size())) {
        if (!text.isEmpty())
            m_lastByte = text.back();
        return true;
    }
    return Fail(NetErrorText(
        NE012Exception, {QStringLiteral("send fails: ") + SocketErrorText(LastSocketError())}));
}

bool TNetSendEMail::Command(const QByteArray &text, QByteArray &reply)
{
    if (!SendText(text + "\r\n"))
        return false;
    ReadReply(reply);
    return true;
}

bool TNetSendEMail::OpenConnection()
{
    CloseConnection();
    for (int attempt = 0; attempt < 6; ++attempt) {
        try {
            auto socket = std::make_unique<THWinSocketClientClass>(Host, Port, ReceiveTimeout);
            m_connection = std::make_unique<TNetSmtpTransport>(std::move(socket), ReceiveTimeout);
            return true;
        } catch (const EHWinSocket &) {
            // the next attempt follows at once; after the last one the host is named
        }
    }
    return Fail(NetErrorText(NE001NoConnect, {Host}));
}

void TNetSendEMail::CloseConnection()
{
    if (m_connection) {
        m_connection->Close();
        m_connection.reset();
    }
}

bool TNetSendEMail::Greet(QByteArray &capabilities)
{
    QByteArray reply;
    if (!Command("EHLO " + m_localLiteral.toLatin1(), reply))
        return false;
    if (reply.isEmpty())
        return Fail(NetErrorText(NE011NoGreetingReply));
    if (ReplyCode(reply) == 250) {
        capabilities = reply;
        return true;
    }
    // A server that does not know EHLO gets HELO (RFC 5321 3.2).
    if (!Command("HELO " + m_localLiteral.toLatin1(), reply))
        return false;
    if (reply.isEmpty())
        return Fail(NetErrorText(NE011NoGreetingReply));
    if (ReplyCode(reply) != 250)
        return Fail(
            NetErrorText(NE003UnknownReply, {QStringLiteral("2"), QString::fromLatin1(reply)}));
    capabilities.clear();
    return true;
}

namespace {

/** True when an EHLO reply lists the keyword (RFC 5321 4.1.1.1). */
bool Offers(const QByteArray &capabilities, const char *keyword)
{
    for (const QByteArray &line : capabilities.split('\n')) {
        const QByteArray item = line.trimmed().mid(4).toUpper();
        if (item == keyword || item.startsWith(QByteArray(keyword) + ' '))
            return true;
    }
    return false;
}

} // namespace

bool TNetSendEMail::StartTls()
{
    QByteArray reply;
    if (!Command("STARTTLS", reply))
        return false;
    if (ReplyCode(reply) != 220)
        return Fail(NetErrorText(NE012Exception,
                                 {QStringLiteral("STARTTLS: ") + QString::fromLatin1(reply)}));
    QString error;
    if (!m_connection->StartTls(Host, CaCertificatesFile, error))
        return Fail(NetErrorText(NE012Exception, {error}));
    m_usedTls = true;
    return true;
}

bool TNetSendEMail::Authenticate(bool tls)
{
    if (Authentication != 1 && Authentication != 2)
        return true;
    const bool namedRelay =
        !PlainAuthHost.trimmed().isEmpty() &&
        PlainAuthHost.trimmed().compare(Host.trimmed(), Qt::CaseInsensitive) == 0;
    if (!tls && !namedRelay)
        return Fail(NetErrorText(
            NE012Exception, {QStringLiteral("AUTH without TLS refused: no credentials sent")}));
    const auto base64 = [](const QByteArray &bytes) { return bytes.toBase64(); };
    QByteArray reply;
    QByteArray text;
    const auto expect = [&](int code, int step) {
        if (reply.isEmpty())
            return Fail(NetErrorText(NE006NoTextReply));
        if (ReplyCode(reply, &text) != code)
            return Fail(NetErrorText(NE003UnknownReply,
                                     {QString::number(step), QString::fromLatin1(reply)}));
        return true;
    };
    if (!Command(Authentication == 1 ? "AUTH PLAIN" : "AUTH LOGIN", reply) || !expect(334, 7))
        return false;
    if (Authentication == 1) {
        const QByteArray token = '\0' + User.toUtf8() + '\0' + Password.toUtf8();
        return Command(base64(token), reply) && expect(235, 8);
    }
    if (text != base64(UserPrompt.toUtf8()))
        return Fail(
            NetErrorText(NE003UnknownReply, {QStringLiteral("9"), QString::fromLatin1(reply)}));
    if (!Command(base64(User.toUtf8()), reply) || !expect(334, 10))
        return false;
    if (text != base64(PasswordPrompt.toUtf8()))
        return Fail(
            NetErrorText(NE003UnknownReply, {QStringLiteral("11"), QString::fromLatin1(reply)}));
    return Command(base64(Password.toUtf8()), reply) && expect(235, 12);
}

bool TNetSendEMail::SendEnvelope()
{
    QByteArray reply;
    if (!Command("MAIL FROM: " + BracketAddress(From).toUtf8(), reply))
        return false;
    if (reply.isEmpty())
        return Fail(NetErrorText(NE004NoSenderReply));
    if (ReplyCode(reply) != 250)
        return Fail(
            NetErrorText(NE003UnknownReply, {QStringLiteral("3"), QString::fromLatin1(reply)}));
    int sent = 0;
    for (const QString *list : {&To, &CC, &BCC}) {
        for (const QString &address : Recipients(*list)) {
            if (!Command("RCPT TO: " + BracketAddress(address).toUtf8(), reply))
                return false;
            if (reply.isEmpty())
                return Fail(NetErrorText(NE005NoRecipientReply));
            if (ReplyCode(reply) != 250)
                return Fail(NetErrorText(NE003UnknownReply,
                                         {QStringLiteral("4"), QString::fromLatin1(reply)}));
            ++sent;
        }
    }
    if (sent == 0)
        return Fail(NetErrorText(NE010NoRecipient));
    return true;
}

bool TNetSendEMail::SendHeader()
{
    QByteArray reply;
    if (!Command("DATA", reply))
        return false;
    if (reply.isEmpty())
        return Fail(NetErrorText(NE006NoTextReply));
    if (ReplyCode(reply) != 354)
        return Fail(
            NetErrorText(NE003UnknownReply, {QStringLiteral("5"), QString::fromLatin1(reply)}));
    QByteArray h;
    h += "From: " + HeaderValue(From) + "\r\n";
    const QStringList to = Recipients(To);
    if (!to.isEmpty())
        h += "To: " + HeaderValue(to.join(QStringLiteral(", "))) + "\r\n";
    const QStringList cc = Recipients(CC);
    if (!cc.isEmpty())
        h += "CC: " + HeaderValue(cc.join(QStringLiteral(", "))) + "\r\n";
    const QString subject = Subject.trimmed();
    if (!subject.isEmpty())
        h += "Subject: " + HeaderValue(subject) + "\r\n";
    h += "Date: " + DateText(QDateTime::currentDateTime()).toLatin1() + "\r\n";
    if (Priority != 0) {
        const char *text = Priority == 2   ? "2 (High)"
                           : Priority == 3 ? "1 (Highest)"
                                           : "3 (Normal)";
        h += QByteArray("X-Priority: ") + text + "\r\n";
    }
    const bool single = m_contents.empty() || (m_contents.size() == 1 && m_contents[0]->Kind == 1);
    if (single) {
        const QString type = m_contents.empty() ? QString() : m_contents[0]->ContentType;
        h += "Content-Type: " +
             HeaderValue(type.isEmpty() ? QLatin1String(NetMimeType(NetMimeTextPlain).MimeType)
                                        : type) +
             "\r\n";
    } else {
        h += "MIME-Version: 1.0\r\n";
        h += QByteArray("Content-Type: ") + NetMimeType(NetMimeMultipartMixed).MimeType + ";\r\n";
        h += QByteArray("      boundary=\"") + Boundary + "\"\r\n";
        h += "\r\n";
        h += "This is a multi-part message in MIME format.\r\n";
    }
    h += "\r\n";
    return SendText(h);
}

bool TNetSendEMail::SendEscaped(const QByteArray &data, bool &lineStart)
{
    QByteArray out;
    out.reserve(data.size() + 16);
    EscapeText(data.constData(), data.size(), lineStart, out);
    return SendText(out);
}

bool TNetSendEMail::SendFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(NetErrorText(NE012Exception, {QStringLiteral("cannot read '%1'").arg(path)}));
    bool lineStart = true;
    QByteArray block(8192, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0)
            return Fail(
                NetErrorText(NE012Exception, {QStringLiteral("cannot read '%1'").arg(path)}));
        if (n == 0)
            return true;
        if (!SendEscaped(block.left(n), lineStart))
            return false;
    }
}

bool TNetSendEMail::SendBody()
{
    const bool multi =
        !(m_contents.empty() || (m_contents.size() == 1 && m_contents[0]->Kind == 1));
    bool first = true;
    for (const auto &part : m_contents) {
        QByteArray h;
        if (multi) {
            // The line break before a delimiter belongs to it (RFC 2046 5.1.1), so that a
            // part's own last bytes reach the reader unchanged.
            h += first ? "--" : "\r\n--";
            h += QByteArray(Boundary) + "\r\n";
        }
        first = false;
        const QByteArray type = HeaderValue(part->ContentType);
        if (part->Kind == 1 || part->Kind == 2) {
            if (part->Kind == 2)
                h += "Content-Type: " + type + "\r\nContent-Disposition: attachment\r\n\r\n";
            else if (multi)
                h += "Content-Type: " + type + "\r\n\r\n";
            if (!SendText(h))
                return false;
            bool lineStart = true;
            if (part->Source == 1) {
                if (!SendFile(part->FileName))
                    return false;
            } else if (!SendEscaped(part->Data + "\r\n", lineStart)) {
                return false;
            }
        } else if (part->Kind == 0) {
            if (part->Source == 1) {
                const QString name = QFileInfo(part->FileName).fileName();
                h += "Content-Type: " + type + ";\r\n " + FileNameParameter("name", name) + "\r\n";
                h += "Content-Disposition: attachment;\r\n " + FileNameParameter("filename", name) +
                     "\r\n";
            } else {
                h += "Content-Type: " + type + "\r\nContent-Disposition: attachment\r\n";
            }
            h += "Content-Transfer-Encoding: base64\r\n\r\n";
            if (!SendText(h))
                return false;
            TNetEncodeBaseOutputSocketClass output(m_connection.get());
            if (part->Source == 1) {
                QFile file(part->FileName);
                if (!file.open(QIODevice::ReadOnly))
                    return Fail(NetErrorText(
                        NE012Exception, {QStringLiteral("cannot read '%1'").arg(part->FileName)}));
                if (!output.EncodeStream(file))
                    return Fail(NetErrorText(
                        NE012Exception, {QStringLiteral("cannot send '%1'").arg(part->FileName)}));
            } else if (!output.EncodeBytes(part->Data)) {
                return Fail(NetErrorText(NE012Exception, {QStringLiteral("send fails")}));
            }
        } else if (multi && !SendText(h)) {
            return false;
        }
    }
    if (multi)
        return SendText("\r\n--" + QByteArray(Boundary) + "--\r\n");
    return true;
}

bool TNetSendEMail::FinishMessage()
{
    QByteArray reply;
    // The line break before "." ends the last line of the message (RFC 5321 4.1.1.4): a
    // message that ends with one gets no empty line added.
    if (!SendText(m_lastByte == '\n' ? QByteArray(".\r\n") : QByteArray("\r\n.\r\n")))
        return false;
    ReadReply(reply);
    if (reply.isEmpty())
        return Fail(NetErrorText(NE007NotConfirmed));
    if (ReplyCode(reply) != 250)
        return Fail(
            NetErrorText(NE003UnknownReply, {QStringLiteral("6"), QString::fromLatin1(reply)}));
    if (!SendText("QUIT\r\n")) {
        m_lastError = NetErrorText(NE008NoQuitReply);
        return true;
    }
    ReadReply(reply);
    if (reply.isEmpty())
        m_lastError = NetErrorText(NE008NoQuitReply);
    else if (ReplyCode(reply) != 221)
        m_lastError = NetErrorText(NE009UnknownQuitReply, {QString::fromLatin1(reply)});
    return true;
}

bool TNetSendEMail::Send()
{
    m_lastError.clear();
    m_usedTls = false;
    if (m_contents.empty())
        return true;
    // Every file must be readable before anything is sent: a mail never goes out without one.
    for (const auto &part : m_contents) {
        if (part->Source == 1 && (part->Kind <= 2)) {
            QFile file(part->FileName);
            if (!file.open(QIODevice::ReadOnly))
                return Fail(NetErrorText(NE012Exception,
                                         {QStringLiteral("cannot read '%1'").arg(part->FileName)}));
        }
    }
    if (!OpenConnection())
        return false;
    const auto ok = [this]() {
        QByteArray reply;
        ReadReply(reply);
        if (reply.isEmpty())
            return Fail(NetErrorText(NE002NoGreeting));
        if (ReplyCode(reply) != 220)
            return Fail(
                NetErrorText(NE003UnknownReply, {QStringLiteral("1"), QString::fromLatin1(reply)}));
        // EHLO takes the address literal of the connection's own address (RFC 5321 4.1.3).
        m_localLiteral = QLatin1Char('[') + m_connection->LocalAddress() + QLatin1Char(']');
        QByteArray capabilities;
        if (!Greet(capabilities))
            return false;
        if (Offers(capabilities, "STARTTLS")) {
            if (!StartTls() || !Greet(capabilities))
                return false;
        }
        return Authenticate(m_connection->IsTls()) && SendEnvelope() && SendHeader() &&
               SendBody() && FinishMessage();
    }();
    CloseConnection();
    return ok;
}
