#pragma once

// Sending e-mail: the own SMTP client (TNetSendEMail), which builds a MIME message from a list
// of content parts and talks to one SMTP server, the base64 encoders it uses, and the hand-over
// of a message to the desktop's mail program (SendMailMAPI).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QDateTime;
class QIODevice;
class TNetSmtpTransport;

/** One content part of a mail. */
class TNetSendEMailContent
{
public:
    /** 0 attachment in base64; 1 text of the body; 2 attachment sent as plain text. */
    std::uint8_t Kind = 0;
    /** 0 the data is Data; 1 the data is the file named in FileName. */
    std::uint8_t Source = 0;
    QString ContentType;
    QString FileName;
    QByteArray Data;
};

/** Base64 (RFC 2045) in lines of 72 characters, each ending with CR LF, handed to Write. */
class TNetEncodeBaseOutputClass
{
public:
    virtual ~TNetEncodeBaseOutputClass() = default;
    /** Takes encoded text: whole lines, each ending with CR LF. The base discards it. */
    virtual bool Write(const char *buffer, qint64 length) { return true; }
    virtual void Reset() {}
    /** Encodes the whole stream from position 0; false when Write or the reading fails. */
    bool EncodeStream(QIODevice &stream);
    /** Encodes bytes in one go. */
    bool EncodeBytes(const QByteArray &bytes);
};

/** Collects the encoded text. */
class TNetEncodeBaseOutputStringClass final : public TNetEncodeBaseOutputClass
{
public:
    bool Write(const char *buffer, qint64 length) override;
    void Reset() override { m_text.clear(); }
    /** Encodes the bytes and gives the collected text (no reset first). */
    QByteArray EncodeBuffer(const QByteArray &bytes);
    const QByteArray &Text() const { return m_text; }

private:
    QByteArray m_text;
};

/** Sends the encoded text on an SMTP connection (not owned). */
class TNetEncodeBaseOutputSocketClass final : public TNetEncodeBaseOutputClass
{
public:
    explicit TNetEncodeBaseOutputSocketClass(TNetSmtpTransport *connection)
        : m_connection(connection)
    {
    }
    bool Write(const char *buffer, qint64 length) override;

private:
    TNetSmtpTransport *m_connection;
};

/**
 * The SMTP client: fill the fields, add parts, Send, read LastError. One object, one thread.
 * The dialogue takes STARTTLS whenever the server offers it (certificate and host name checked)
 * and never sends credentials on a connection without TLS, unless the host is the one relay
 * named in PlainAuthHost.
 */
class TNetSendEMail
{
public:
    TNetSendEMail();
    ~TNetSendEMail();
    TNetSendEMail(const TNetSendEMail &) = delete;
    TNetSendEMail &operator=(const TNetSendEMail &) = delete;

    QString Host;
    /** Port number or service name. */
    QString Port = QStringLiteral("smtp");
    /** 0 none, 1 AUTH PLAIN, 2 AUTH LOGIN. */
    std::uint8_t Authentication = 0;
    QString UserPrompt = QStringLiteral("Username:");
    QString PasswordPrompt = QStringLiteral("Password:");
    QString User;
    QString Password;
    QString From;
    QString To;
    QString CC;
    QString BCC;
    /** 0 no priority header, 1 normal, 2 high, 3 highest. */
    std::uint8_t Priority = 0;
    QString Subject;
    /** PEM file of the certificate authorities to trust for STARTTLS; empty: the system's. */
    QString CaCertificatesFile;
    /** The one relay host to which credentials may go without TLS; empty: none. */
    QString PlainAuthHost;
    /** Wait of one receive call in ms; a reply may take 80 of them. */
    int ReceiveTimeout = 250;

    const QString &LastError() const { return m_lastError; }
    /** True when the last Send ran the dialogue on TLS. */
    bool UsedTls() const { return m_usedTls; }

    /** Appends an empty part for the caller to fill; the sender owns it. */
    TNetSendEMailContent *AddContent();
    void ClearContents();
    const std::vector<std::unique_ptr<TNetSendEMailContent>> &Contents() const
    {
        return m_contents;
    }

    /** Sends the message; false with the reason in LastError. True may leave a warning. */
    bool Send();

    /** The code before the first blank or hyphen (-1 when none converts); text after it. */
    static int ReplyCode(const QByteArray &reply, QByteArray *text = nullptr);
    /** True when the reply holds a last line: a line feed ends it, "NNN-" continues. */
    static bool ReplyComplete(const QByteArray &reply);
    /**
     * Collects one reply from up to 80 receive calls of at most 256 bytes, until a last line
     * has come or the peer closed; the reply without its final line break. False when empty.
     */
    static bool CollectReply(const std::function<int(char *, int)> &receive, QByteArray &reply);
    /** The trimmed address in "<" and ">". */
    static QString BracketAddress(const QString &address);
    /** Copies the bytes with a "." at a line start doubled; the line-start state carries on. */
    static void EscapeText(const char *data, qint64 length, bool &lineStart, QByteArray &out);
    /** RFC 5322 date: "Mon, 5 Jan 2009 14:03:07 +0100". */
    static QString DateText(const QDateTime &local);
    /** A header value: CR and LF removed; non-ASCII as RFC 2047 encoded words. */
    static QByteArray HeaderValue(const QString &value);
    /** A file name parameter ("name" or "filename"): quoted, or RFC 2231 for non-ASCII. */
    static QByteArray FileNameParameter(const char *parameter, const QString &fileName);

private:
    bool Fail(const QString &text);
    bool ReadReply(QByteArray &reply);
    bool SendText(const QByteArray &text);
    bool Command(const QByteArray &text, QByteArray &reply);
    bool OpenConnection();
    void CloseConnection();
    bool Greet(QByteArray &capabilities);
    bool StartTls();
    bool Authenticate(bool tlsOffered);
    bool SendEnvelope();
    bool SendHeader();
    bool SendBody();
    bool SendEscaped(const QByteArray &data, bool &lineStart);
    bool SendFile(const QString &path);
    bool FinishMessage();

    std::vector<std::unique_ptr<TNetSendEMailContent>> m_contents;
    std::unique_ptr<TNetSmtpTransport> m_connection;
    QString m_lastError;
    QString m_localLiteral;
    bool m_usedTls = false;
    char m_lastByte = 0;
};

/** The mail program SendMailMAPI starts; "xdg-email" unless set. */
QString SendMailProgram();
void SetSendMailProgram(const QString &path);

/** The mail program's arguments for SendMailMAPI's data. */
QStringList SendMailMAPIArguments(const QString &subject, const QString &body,
                                  const QString &attachments, const QString &from,
                                  const QString &to, const QString &cc);

/**
 * Hands subject, body, recipients (";"-separated) and attachment files (";"-separated) to the
 * desktop's mail program, which shows its compose window. The program's exit code (0 success),
 * or the platform's error number when it cannot be started.
 */
int SendMailMAPI(const QString &subject, const QString &body, const QString &attachments,
                 const QString &from, const QString &to, const QString &cc);
