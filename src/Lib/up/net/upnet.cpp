#include "upnet.h"

#include "un_winsocket.h"
#include "upnet_p.h"
#include "upnetft.h"
#include "upnetty.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimeZone>

#include <cerrno>
#include <mutex>

namespace {

const char Boundary[] = "----=_HaLvIkUnDpArTnEr_MiMe_bOuNdArY";
const char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int MaxReplyBytes = 64 * 1024;

/** Encodes up to 54 bytes as one line of at most 72 characters plus CR LF. */
void EncodeLine(const unsigned char *in, int length, QByteArray &out)
{
    char line[76];
    int n = 0;
    int i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | in[i + 2];
        line[n++] = Base64Alphabet[v >> 18];
        line[n++] = Base64Alphabet[(v >> 12) & 63];
        line[n++] = Base64Alphabet[(v >> 6) & 63];
        line[n++] = Base64Alphabet[v & 63];
    }
    if (length - i == 2) {
        const unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8);
        line[n++] = Base64Alphabet[v >> 18];
        line[n++] = Base64Alphabet[(v >> 12) & 63];
        line[n++] = Base64Alphabet[(v >> 6) & 63];
        line[n++] = '=';
    } else if (length - i == 1) {
        const unsigned v = unsigned(in[i]) << 16;
        line[n++] = Base64Alphabet[v >> 18];
        line[n++] = Base64Alphabet[(v >> 12) & 63];
        line[n++] = '=';
        line[n++] = '=';
    }
    line[n++] = '\r';
    line[n++] = '\n';
    out.append(line, n);
}

std::mutex g_programLock;
QString g_program = QStringLiteral("xdg-email");

/** The items of a ";"-list up to the first one that is empty after trimming. */
QStringList ListUntilEmpty(const QString &list)
{
    QStringList items;
    for (const QString &item : list.split(QLatin1Char(';'))) {
        if (item.trimmed().isEmpty())
            break;
        items << item.trimmed();
    }
    return items;
}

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

bool IsAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 128)
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Base64 output
// ---------------------------------------------------------------------------------------------

bool TNetEncodeBaseOutputClass::EncodeStream(QIODevice &stream)
{
    if (!stream.seek(0))
        return false;
    // Whole lines go to Write in blocks, so that a socket sees few large sends.
    constexpr qint64 LinesPerBlock = 1024;
    QByteArray in(54 * LinesPerBlock, Qt::Uninitialized);
    QByteArray out;
    out.reserve(74 * LinesPerBlock);
    bool wroteAny = false;
    for (;;) {
        qint64 got = 0;
        while (got < in.size()) {
            const qint64 n = stream.read(in.data() + got, in.size() - got);
            if (n < 0)
                return false;
            if (n == 0)
                break;
            got += n;
        }
        out.clear();
        const auto *bytes = reinterpret_cast<const unsigned char *>(in.constData());
        for (qint64 pos = 0; pos < got; pos += 54)
            EncodeLine(bytes + pos, int(std::min<qint64>(54, got - pos)), out);
        if (got == 0 && !wroteAny)
            out = "\r\n"; // an empty stream is one empty line
        if (!out.isEmpty() && !Write(out.constData(), out.size()))
            return false;
        wroteAny = true;
        if (got < in.size())
            return true;
    }
}

bool TNetEncodeBaseOutputClass::EncodeBytes(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    return buffer.open(QIODevice::ReadOnly) && EncodeStream(buffer);
}

bool TNetEncodeBaseOutputStringClass::Write(const char *buffer, qint64 length)
{
    m_text.append(buffer, length);
    return true;
}

QByteArray TNetEncodeBaseOutputStringClass::EncodeBuffer(const QByteArray &bytes)
{
    EncodeBytes(bytes);
    return m_text;
}

bool TNetEncodeBaseOutputSocketClass::Write(const char *buffer, qint64 length)
{
    return m_connection && m_connection->SendAll(buffer, length);
}

// ---------------------------------------------------------------------------------------------
// Pure pieces of the dialogue
// ---------------------------------------------------------------------------------------------

int TNetSendEMail::ReplyCode(const QByteArray &reply, QByteArray *text)
{
    const qsizetype blank = reply.indexOf(' ');
    const qsizetype hyphen = reply.indexOf('-');
    qsizetype cut = blank < 0 ? hyphen : (hyphen < 0 ? blank : std::min(blank, hyphen));
    QByteArray number = cut < 0 ? reply : reply.left(cut);
    if (text)
        *text = cut < 0 ? QByteArray() : reply.mid(cut + 1).trimmed();
    bool ok = false;
    const int code = number.trimmed().toInt(&ok);
    return ok ? code : -1;
}

bool TNetSendEMail::ReplyComplete(const QByteArray &reply)
{
    const qsizetype end = reply.lastIndexOf('\n');
    if (end < 0)
        return false;
    QByteArray stripped = reply;
    stripped.replace('\r', QByteArray()).replace('\n', QByteArray());
    if (stripped.isEmpty())
        return false;
    // The last complete line: "NNN-text" announces more lines (RFC 5321 4.2.1).
    const qsizetype start = reply.lastIndexOf('\n', end - 1) + 1;
    const QByteArray line = reply.mid(start, end - start);
    return !(line.size() >= 4 && line[3] == '-');
}

QString TNetSendEMail::BracketAddress(const QString &address)
{
    QString a = address.trimmed();
    a.remove(QLatin1Char('\r'));
    a.remove(QLatin1Char('\n'));
    if (a.startsWith(QLatin1Char('<')) && a.endsWith(QLatin1Char('>')))
        return a;
    return QLatin1Char('<') + a + QLatin1Char('>');
}

void TNetSendEMail::EscapeText(const char *data, qint64 length, bool &lineStart, QByteArray &out)
{
    // RFC 5321 4.5.2: a line that starts with "." gets a second one; the server removes it.
    for (qint64 i = 0; i < length; ++i) {
        const char c = data[i];
        if (lineStart && c == '.')
            out.append('.');
        out.append(c);
        lineStart = c == '\r' || c == '\n';
    }
}

QString TNetSendEMail::DateText(const QDateTime &local)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = local.date();
    const QTime t = local.time();
    const int offset = local.offsetFromUtc() / 60;
    const int absolute = offset < 0 ? -offset : offset;
    return QString::asprintf("%s, %d %s %04d %02d:%02d:%02d %c%02d%02d", days[d.dayOfWeek() - 1],
                             d.day(), months[d.month() - 1], d.year(), t.hour(), t.minute(),
                             t.second(), offset < 0 ? '-' : '+', absolute / 60, absolute % 60);
}

QByteArray TNetSendEMail::HeaderValue(const QString &value)
{
    QString clean = value;
    clean.remove(QLatin1Char('\r'));
    clean.remove(QLatin1Char('\n'));
    if (IsAscii(clean))
        return clean.toLatin1();
    // RFC 2047: encoded words of at most 75 characters, split between characters.
    QByteArray out;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out.append("\r\n ");
        out.append("=?UTF-8?B?" + chunk.toBase64() + "?=");
        chunk.clear();
    };
    for (qsizetype i = 0; i < clean.size(); ++i) {
        QString one = clean.mid(i, 1);
        if (clean[i].isHighSurrogate() && i + 1 < clean.size())
            one = clean.mid(i++, 2);
        const QByteArray bytes = one.toUtf8();
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk.append(bytes);
    }
    flush();
    return out;
}

QByteArray TNetSendEMail::FileNameParameter(const char *parameter, const QString &fileName)
{
    QString clean = fileName;
    clean.remove(QLatin1Char('\r'));
    clean.remove(QLatin1Char('\n'));
    if (IsAscii(clean)) {
        QByteArray quoted = clean.toLatin1();
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return QByteArray(parameter) + "=\"" + quoted + '"';
    }
    // RFC 2231: charset, empty language, percent-encoded UTF-8.
    return QByteArray(parameter) + "*=UTF-8''" +
           clean.toUtf8().toPercentEncoding(QByteArray("!#$&+-.^_`|~"));
}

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
    QString lastMessage;
    for (int attempt = 0; attempt < 6; ++attempt) {
        try {
            auto socket = std::make_unique<THWinSocketClientClass>(Host, Port, ReceiveTimeout);
            m_connection = std::make_unique<TNetSmtpTransport>(std::move(socket), ReceiveTimeout);
            return true;
        } catch (const EHWinSocket &e) {
            lastMessage = e.Message();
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

// ---------------------------------------------------------------------------------------------
// Hand-over to the mail program
// ---------------------------------------------------------------------------------------------

QString SendMailProgram()
{
    const std::lock_guard lock(g_programLock);
    return g_program;
}

void SetSendMailProgram(const QString &path)
{
    const std::lock_guard lock(g_programLock);
    g_program = path;
}

QStringList SendMailMAPIArguments(const QString &subject, const QString &body,
                                  const QString &attachments, const QString &from,
                                  const QString &to, const QString &cc)
{
    // The sender is the mail program's own account: a compose window takes no "from".
    Q_UNUSED(from);
    QStringList args{QStringLiteral("--utf8")};
    if (!subject.trimmed().isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!body.trimmed().isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString &file : ListUntilEmpty(attachments))
        args << QStringLiteral("--attach") << file;
    QStringList recipients;
    if (!to.trimmed().isEmpty()) {
        for (const QString &address : ListUntilEmpty(cc))
            args << QStringLiteral("--cc") << address;
        recipients = ListUntilEmpty(to);
    }
    return args + recipients;
}

int SendMailMAPI(const QString &subject, const QString &body, const QString &attachments,
                 const QString &from, const QString &to, const QString &cc)
{
    QProcess process;
    process.start(SendMailProgram(),
                  SendMailMAPIArguments(subject, body, attachments, from, to, cc));
    if (!process.waitForStarted(10000))
        return ENOENT;
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return EINTR;
    return process.exitCode();
}
