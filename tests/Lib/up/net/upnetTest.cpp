// The mail sender against real servers: aiosmtpd (parsing what arrived with Python's own e-mail
// parser), aiosmtpd with STARTTLS and AUTH behind certificates made here with openssl, and a
// scripted peer for every numbered failure. Expected texts are the messages as the sender
// documents them; base64 is checked against the RFC 4648 vectors and Qt's own encoder.
#include "upnet.h"

#include "MailTestSupport.h"
#include "TestSupport.h"
#include "un_winsocket.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// True when the file opened and took the whole array. An existing file is replaced, and an empty
// array succeeds too, since 0 bytes written equals its size of 0.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/** Runs openssl; false (with its output in the test log) when it fails. */
bool OpenSsl(const QString &folder, const QStringList &args)
{
    QProcess p;
    // The arguments name their files without a folder, so this is where openssl reads and writes
    // them.
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("openssl"), args);
    // waitForFinished also returns false when the program could not be started, so a missing
    // openssl ends here just like a run of over 60 s or a non-zero exit code.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        // ADD_FAILURE marks the test as failed without leaving the function. The caller still gets
        // its false and decides whether going on makes sense.
        ADD_FAILURE() << "openssl " << args.join(QLatin1Char(' ')).toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

/** A certificate authority, a server certificate for 127.0.0.1 it signed, and a second CA. */
struct Certificates
{
    // Deleted together with the object, keys included. A Certificates must therefore outlive every
    // sink and sender that was given one of its paths.
    QTemporaryDir Dir;
    // Stays false unless all four openssl runs succeed. A constructor cannot return a result and
    // cannot hold a fatal gtest assertion, so the test has to check this itself.
    bool Ok = false;

    Certificates()
    {
        const QString d = Dir.path();
        // Shared by the three calls that make a key. -nodes leaves the key without a passphrase,
        // so openssl does not stop to ask for one.
        const QStringList ec{
            QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        WriteFile(Dir.filePath(QStringLiteral("san.ext")),
                  "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
        // The order matters: the last call signs server.csr with ca.pem and ca.key, which the
        // first and third calls make. The && stops at the first failure. other.pem signs nothing,
        // so a sender that trusts it alone must reject the server.
        Ok =
            OpenSsl(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                           QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                       QStringLiteral("-out"), QStringLiteral("ca.pem"),
                                       QStringLiteral("-days"), QStringLiteral("2"),
                                       QStringLiteral("-subj"), QStringLiteral("/CN=Test CA")}) &&
            OpenSsl(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                           QStringList{QStringLiteral("-keyout"), QStringLiteral("other.key"),
                                       QStringLiteral("-out"), QStringLiteral("other.pem"),
                                       QStringLiteral("-days"), QStringLiteral("2"),
                                       QStringLiteral("-subj"), QStringLiteral("/CN=Other CA")}) &&
            OpenSsl(d, QStringList{QStringLiteral("req")} + ec +
                           QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                       QStringLiteral("-out"), QStringLiteral("server.csr"),
                                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}) &&
            OpenSsl(d,
                    {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                     QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                     QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                     QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                     QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("san.ext"),
                     QStringLiteral("-out"), QStringLiteral("server.pem")});
    }
    QString Path(const char *name) const { return Dir.filePath(QLatin1String(name)); }
    // The sink receives the server's certificate and key but not the authority. The sender is told
    // separately whom to trust, through CaCertificatesFile, which lets a test pair the same server
    // with the wrong authority.
    QStringList SinkOptions() const
    {
        return {QStringLiteral("--tls"), Path("server.pem"), Path("server.key")};
    }
};

/** A sender with one text body, ready for a server on loopback. */
void Prepare(TNetSendEMail &mail, const QString &port)
{
    // Call this once for each mail: it adds a content part every time, and a second part would
    // turn the message into a multipart one.
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = port;
    mail.From = QStringLiteral("archive@drovana.test");
    mail.To = QStringLiteral("office@drovana.test");
    mail.Subject = QStringLiteral("Test");
    mail.ReceiveTimeout = 20; // a reply may take 80 receives: 1.6 s
    auto *body = mail.AddContent();
    // Kind 1 is the message body; the delivery test uses 2 for a text attachment and 0 for a
    // binary one. Source is left alone here, so the bytes come from Data. With Source = 1 they are
    // read from FileName.
    body->Kind = 1;
    body->ContentType = QStringLiteral("text/plain");
    // Has no line end on purpose or not, it matters below: the delivered body is expected as
    // "Hello" followed by CR LF.
    body->Data = "Hello";
}

} // namespace

// Checks the encoder first against short fixed vectors, which cover the padding cases of one, two
// and no missing bytes, and then against Qt's output cut into lines of 72 characters.
TEST(TNetEncodeBaseOutputStringClass, EncodesInLinesOf72)
{
    // RFC 4648 section 10.
    const struct
    {
        QByteArray in;
        QByteArray out;
    } vectors[] = {{"", ""},
                   {"f", "Zg=="},
                   {"fo", "Zm8="},
                   {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="},
                   {"fooba", "Zm9vYmE="},
                   {"foobar", "Zm9vYmFy"}};
    for (const auto &v : vectors) {
        // A new encoder for each vector, so that no text or leftover bytes of the previous one can
        // get into the result.
        TNetEncodeBaseOutputStringClass enc;
        // The closing CR LF is expected even for empty input, where it is the whole output.
        EXPECT_EQ(enc.EncodeBuffer(v.in), v.out + "\r\n") << v.in.constData();
    }
    QByteArray bytes;
    // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats, zero and the
    // values above 127 included. 1000 bytes give 1336 base64 characters: 18 full lines of 72 and a
    // last one of 40.
    for (int i = 0; i < 1000; ++i)
        bytes.append(char(i * 7));
    const QByteArray whole = bytes.toBase64();
    QByteArray expected;
    for (qsizetype i = 0; i < whole.size(); i += 72)
        expected += whole.mid(i, 72) + "\r\n";
    TNetEncodeBaseOutputStringClass enc;
    EXPECT_EQ(enc.EncodeBuffer(bytes), expected);
    // Reset has to drop the finished text as well, so that the encoder can be used for another
    // part.
    enc.Reset();
    EXPECT_EQ(enc.Text(), QByteArray());
}

// Covers the small static helpers that the SMTP dialogue is built on: splitting a reply into code
// and text, telling whether a reply has arrived in full, and preparing addresses and header
// values.
TEST(TNetSendEMail, ReadsReplyCodesAndBracketsAddresses)
{
    const struct
    {
        // The separator after the code may be a space or a hyphen, and a bare "354" is valid with
        // an empty text. When the first word is no number the code is -1, but the text after the
        // separator is still returned: "Hello 250" gives "250".
        QByteArray reply;
        int code;
        QByteArray text;
    } cases[] = {{"250 OK", 250, "OK"},
                 {"250-PIPELINING", 250, "PIPELINING"},
                 {"354", 354, ""},
                 {"Hello 250", -1, "250"},
                 {"334 VXNlcm5hbWU6", 334, "VXNlcm5hbWU6"}};
    for (const auto &c : cases) {
        QByteArray text;
        EXPECT_EQ(TNetSendEMail::ReplyCode(c.reply, &text), c.code) << c.reply.constData();
        EXPECT_EQ(text, c.text) << c.reply.constData();
    }
    // A reply is complete when its last line ends in CR LF and has a space after the code. A
    // hyphen there announces another line, and "250 OK" without a line end may still be cut off,
    // so the sender has to keep receiving in both cases.
    EXPECT_TRUE(TNetSendEMail::ReplyComplete("250 OK\r\n"));
    EXPECT_FALSE(TNetSendEMail::ReplyComplete("250-one\r\n"));
    EXPECT_TRUE(TNetSendEMail::ReplyComplete("250-one\r\n250 two\r\n"));
    EXPECT_FALSE(TNetSendEMail::ReplyComplete("250 OK"));
    // Blanks around the address are trimmed and brackets are added just when they are missing, so
    // bracketing twice does no harm.
    EXPECT_EQ(TNetSendEMail::BracketAddress(QStringLiteral(" a@b ")), QStringLiteral("<a@b>"));
    EXPECT_EQ(TNetSendEMail::BracketAddress(QStringLiteral("<a@b>")), QStringLiteral("<a@b>"));
    // Line ends are taken out of a header value. Left in, the rest of the subject or address would
    // start a header line of its own, here a Bcc.
    EXPECT_EQ(TNetSendEMail::HeaderValue(QStringLiteral("a\r\nBcc: x")), QByteArray("aBcc: x"));
}

// In SMTP a line holding a single full stop ends the message, so the sender doubles a full stop at
// a line start and the receiver takes one off again. "..c" therefore goes out as "...c", and the
// stop in "a." stays single because it does not begin a line. A bare line feed counts as a line
// end too.
TEST(TNetSendEMail, DoublesLeadingFullStops)
{
    const struct
    {
        QByteArray in;
        QByteArray out;
    } cases[] = {{".", ".."}, {"a.\r\n.b\r\n..c", "a.\r\n..b\r\n...c"}, {"x\n.y", "x\n..y"}};
    for (const auto &c : cases) {
        // The beginning of the text counts as the start of a line, which is why "." alone becomes
        // "..".
        bool lineStart = true;
        QByteArray out;
        TNetSendEMail::EscapeText(c.in.constData(), c.in.size(), lineStart, out);
        EXPECT_EQ(out, c.out) << c.in.constData();
    }
    // The line start carries over from one block to the next.
    bool lineStart = true;
    QByteArray out;
    // The first call has to leave lineStart true after its CR LF. Otherwise the full stop that
    // opens the second block would go out single.
    TNetSendEMail::EscapeText("ab\r\n", 4, lineStart, out);
    TNetSendEMail::EscapeText(".c", 2, lineStart, out);
    EXPECT_EQ(out, QByteArray("ab\r\n..c"));
}

// The same wall-clock time in three zones, so the expected texts differ in the offset alone: one
// positive, one negative and one with half an hour in it. The day has no leading zero, and the
// names are English although the sender's messages are German.
TEST(TNetSendEMail, WritesTheDateAsRfc5322Asks)
{
    const struct
    {
        const char *zone;
        QString text;
    } cases[] = {{"Europe/Berlin", QStringLiteral("Mon, 5 Jan 2009 14:03:07 +0100")},
                 {"America/New_York", QStringLiteral("Mon, 5 Jan 2009 14:03:07 -0500")},
                 {"Asia/Kolkata", QStringLiteral("Mon, 5 Jan 2009 14:03:07 +0530")}};
    for (const auto &c : cases) {
        const TestSupport::TimeZoneGuard zone(c.zone);
        const QDateTime local(QDate(2009, 1, 5), QTime(14, 3, 7), QTimeZone(c.zone));
        EXPECT_EQ(TNetSendEMail::DateText(local), c.text) << c.zone;
    }
}

// Sends one message with three parts read from files, then compares envelope, headers and decoded
// parts with what went in. A second message through the same sink covers the plain, single-part
// form.
TEST(TNetSendEMail, DeliversBodyAndAttachmentsByteForByte)
{
    MailTest::SmtpSink sink;
    ASSERT_FALSE(sink.Port().isEmpty()) << sink.Error().toStdString();
    QTemporaryDir dir;
    // The fourth line is a lone full stop. Unescaped, it would end the message there and "Ende"
    // would be lost.
    const QByteArray body = "Sehr geehrte Damen und Herren,\r\nanbei die Dateien.\r\n.\r\nEnde\r\n";
    // Full stops in every awkward place, and a last line without a line end. The attachment must
    // arrive without one being added.
    const QByteArray text = ".erste Zeile\r\n..zweite\r\nmitten . drin\r\n.\r\n. \r\nletzte";
    QByteArray binary;
    // Without the i >> 8 the pattern would repeat every 256 bytes, and a block lost, doubled or
    // swapped on such a boundary could go unnoticed by position. 70000 bytes make the sender
    // handle many base64 lines.
    for (int i = 0; i < 70000; ++i)
        binary.append(char((i * 31) ^ (i >> 8)));
    const QString bodyFile = dir.filePath(QStringLiteral("body.txt"));
    const QString textFile = dir.filePath(QStringLiteral("punkte.txt"));
    // Umlauts and a space cannot stand bare in the header, so the name has to be encoded by the
    // sender and come back intact from the parser.
    const QString binaryFile = dir.filePath(QStringLiteral("Übersicht März.ddd"));
    ASSERT_TRUE(WriteFile(bodyFile, body) && WriteFile(textFile, text) &&
                WriteFile(binaryFile, binary));

    TNetSendEMail mail;
    // Set up by hand and not with Prepare, which would add its own "Hello" and make four parts out
    // of three.
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = sink.Port();
    mail.From = QStringLiteral("archive@drovana.test");
    // The blank entry between the commas must be skipped in the envelope as well as in the To
    // header.
    mail.To = QStringLiteral("a@drovana.test, ,b@drovana.test");
    mail.CC = QStringLiteral("c@drovana.test");
    mail.BCC = QStringLiteral("hidden@drovana.test");
    // The outer blanks are expected to be trimmed: the parsed subject below has none.
    mail.Subject = QStringLiteral("  Prüfbericht März  ");
    mail.Priority = 2;
    auto *part = mail.AddContent();
    part->Kind = 1;
    part->Source = 1;
    part->ContentType = QStringLiteral("text/plain");
    part->FileName = bodyFile;
    part = mail.AddContent();
    part->Kind = 2;
    part->Source = 1;
    part->ContentType = QStringLiteral("text/plain");
    part->FileName = textFile;
    part = mail.AddContent();
    part->Kind = 0;
    part->Source = 1;
    part->ContentType = QStringLiteral("application/octet-stream");
    part->FileName = binaryFile;
    ASSERT_TRUE(mail.Send()) << mail.LastError().toStdString();
    // A Send that returns true can still leave a warning here when the closing QUIT goes wrong, so
    // the empty text shows that the session also ended properly.
    EXPECT_EQ(mail.LastError(), QString());

    // The sink's file names begin with the number of the message it received: "1." for this one,
    // "2." for the one sent further down.
    const QJsonObject envelope = sink.Json(QStringLiteral("1.env.json"));
    EXPECT_EQ(envelope[QStringLiteral("from")].toString(), QStringLiteral("archive@drovana.test"));
    QStringList rcpt;
    for (const auto &v : envelope[QStringLiteral("to")].toArray())
        rcpt << v.toString();
    // One flat list in the order To, CC, BCC. The hidden recipient has to be in it, as the
    // envelope alone decides who gets the mail.
    EXPECT_EQ(rcpt, (QStringList{QStringLiteral("a@drovana.test"), QStringLiteral("b@drovana.test"),
                                 QStringLiteral("c@drovana.test"),
                                 QStringLiteral("hidden@drovana.test")}));
    const QJsonObject parsed = sink.Json(QStringLiteral("1.parts.json"));
    EXPECT_EQ(parsed[QStringLiteral("subject")].toString(), QStringLiteral("Prüfbericht März"));
    EXPECT_EQ(parsed[QStringLiteral("to")].toString(),
              QStringLiteral("a@drovana.test, b@drovana.test"));
    EXPECT_TRUE(parsed[QStringLiteral("date_valid")].toBool());
    const QJsonArray parts = parsed[QStringLiteral("parts")].toArray();
    // Fatal, because the checks below index the parts up to 2.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(sink.Read(QStringLiteral("1.part0")), body);
    EXPECT_EQ(sink.Read(QStringLiteral("1.part1")), text);
    EXPECT_EQ(sink.Read(QStringLiteral("1.part2")), binary);
    EXPECT_EQ(parts[2].toObject()[QStringLiteral("filename")].toString(),
              QStringLiteral("Übersicht März.ddd"));
    const QByteArray raw = sink.Read(QStringLiteral("1.eml"));
    EXPECT_TRUE(raw.contains("X-Priority: 2 (High)\r\n"));
    // The BCC address belongs in the envelope only; in the headers every other recipient could
    // read it.
    EXPECT_FALSE(raw.contains("hidden@"));
    EXPECT_TRUE(raw.contains("MIME-Version: 1.0\r\n"));

    // A single text part has no MIME-Version, only its content type.
    TNetSendEMail single;
    Prepare(single, sink.Port());
    // Prepare's 20 is meant for the scripted peer. With 80 receives of 250 ms a reply from the
    // real server may take 20 s.
    single.ReceiveTimeout = 250;
    ASSERT_TRUE(single.Send()) << single.LastError().toStdString();
    const QByteArray second = sink.Read(QStringLiteral("2.eml"));
    EXPECT_TRUE(second.contains("Content-Type: text/plain\r\n"));
    EXPECT_FALSE(second.contains("MIME-Version"));
    EXPECT_EQ(sink.Read(QStringLiteral("2.part0")), QByteArray("Hello\r\n"));
}

// One sink serves all cases in turn. It offers AUTH behind STARTTLS, and the last case shows that
// a certificate from an authority the sender does not trust stops the session before the
// credentials are used.
TEST(TNetSendEMail, AuthenticatesOnlyBehindVerifiedTls)
{
    const Certificates certs;
    ASSERT_TRUE(certs.Ok);
    MailTest::SmtpSink sink(certs.SinkOptions() << QStringLiteral("--auth"));
    ASSERT_FALSE(sink.Port().isEmpty()) << sink.Error().toStdString();
    const struct
    {
        const char *why;
        // 1 selects AUTH PLAIN and 2 selects AUTH LOGIN, as the log lines of the cases show.
        std::uint8_t authentication;
        const char *ca;
        bool ok;
        const char *log;
    } cases[] = {
        {"login", 2, "ca.pem", true, "LOGIN mailer ok\n"},
        {"plain", 1, "ca.pem", true, "LOGIN mailer ok\nPLAIN mailer ok\n"},
        {"another CA", 1, "other.pem", false, "LOGIN mailer ok\nPLAIN mailer ok\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TNetSendEMail mail;
        Prepare(mail, sink.Port());
        mail.ReceiveTimeout = 250;
        mail.Authentication = c.authentication;
        mail.User = QStringLiteral("mailer");
        // The é lies outside ASCII, so the "ok" in the log also depends on the password being
        // encoded the way the server expects.
        mail.Password = QStringLiteral("s3crét");
        mail.CaCertificatesFile = certs.Path(c.ca);
        EXPECT_EQ(mail.Send(), c.ok) << mail.LastError().toStdString();
        // For the failure only the beginning of the message is fixed; the reason after "STARTTLS:
        // " is left open.
        if (c.ok)
            EXPECT_TRUE(mail.UsedTls());
        else
            EXPECT_TRUE(mail.LastError().startsWith(
                QStringLiteral("(NE/012) Exception aufgetreten: STARTTLS: ")))
                << mail.LastError().toStdString();
        // The log grows over the cases, so each expected text repeats the earlier lines. In the
        // last case it must be unchanged: no login was even tried.
        EXPECT_EQ(sink.Read(QStringLiteral("auth.log")), QByteArray(c.log));
    }
}

// The sink accepts AUTH on an open connection, so the refusal can come from the sender alone. The
// same mail object is then sent again with the relay named, which also shows that a failed Send
// can be repeated.
TEST(TNetSendEMail, SendsNoCredentialsWithoutTlsUnlessTheRelayIsNamed)
{
    MailTest::SmtpSink sink({QStringLiteral("--auth-without-tls")});
    ASSERT_FALSE(sink.Port().isEmpty()) << sink.Error().toStdString();
    TNetSendEMail mail;
    Prepare(mail, sink.Port());
    mail.ReceiveTimeout = 250;
    mail.Authentication = 1;
    mail.User = QStringLiteral("mailer");
    mail.Password = QStringLiteral("s3crét");
    EXPECT_FALSE(mail.Send());
    EXPECT_EQ(mail.LastError(),
              QStringLiteral("(NE/012) Exception aufgetreten: AUTH without TLS refused: no "
                             "credentials sent"));
    // Nothing was logged and no message stored: the sender gives up altogether and does not go on
    // without logging in.
    EXPECT_EQ(sink.Read(QStringLiteral("auth.log")), QByteArray());
    EXPECT_EQ(sink.Read(QStringLiteral("1.eml")), QByteArray());

    // Equal to Host, this permits credentials without TLS for that one server. The log afterwards
    // holds a single line, from this second attempt.
    mail.PlainAuthHost = QStringLiteral("127.0.0.1");
    EXPECT_TRUE(mail.Send()) << mail.LastError().toStdString();
    EXPECT_FALSE(mail.UsedTls());
    EXPECT_EQ(sink.Read(QStringLiteral("auth.log")), QByteArray("PLAIN mailer ok\n"));
}

// Each case changes a peer that otherwise plays along, and names the result of Send and the text
// it must leave. The cases follow the course of the dialogue from greeting to QUIT, then go
// through the logins and the TLS handshake.
TEST(TNetSendEMail, EachFailureGivesItsNumberedText)
{
    using MailTest::Says;
    using MailTest::Silent;
    // %1 takes the number of the step and %2 the server's reply. Steps 1 to 6 are greeting,
    // EHLO/HELO, MAIL, RCPT, DATA and the end of the message; 7 is the AUTH command, 8 the PLAIN
    // answer, and 9 to 12 belong to LOGIN.
    const QString ne3 = QStringLiteral("(NE/003) Mailserver schickt unbekannten RC (%1): %2");
    const struct
    {
        const char *why;
        std::function<void(MailTest::ScriptedPeer &, TNetSendEMail &)> setUp;
        // True together with an error text in the two QUIT cases: the server has already confirmed
        // the message by then, so a bad farewell is just a warning.
        bool ok;
        QString error;
    } cases[] = {
        {"no greeting", [](auto &p, auto &) { p.Greeting = Silent(); }, false,
         QStringLiteral("(NE/002) Kein Begrüßungstext vom Mailserver")},
        {"greeting refused", [](auto &p, auto &) { p.Greeting = Says("554 go away"); }, false,
         ne3.arg(1).arg(QStringLiteral("554 go away"))},
        {"no answer to EHLO", [](auto &p, auto &) { p.Replies["EHLO"] = Silent(); }, false,
         QStringLiteral("(NE/011) Mailserver antwortet nicht auf Begrüßung")},
        {"EHLO and HELO refused",
         [](auto &p, auto &) {
             // A refused EHLO leads to a HELO, and the reply reported is that of the last attempt:
             // "501 bad", not "502 unknown".
             p.Replies["EHLO"] = Says("502 unknown");
             p.Replies["HELO"] = Says("501 bad");
         },
         false, ne3.arg(2).arg(QStringLiteral("501 bad"))},
        {"no answer to MAIL", [](auto &p, auto &) { p.Replies["MAIL FROM:"] = Silent(); }, false,
         QStringLiteral("(NE/004) Mailserver antwortet nicht auf Absendersetzung")},
        {"MAIL refused", [](auto &p, auto &) { p.Replies["MAIL FROM:"] = Says("550 no"); }, false,
         ne3.arg(3).arg(QStringLiteral("550 no"))},
        {"no answer to RCPT", [](auto &p, auto &) { p.Replies["RCPT TO:"] = Silent(); }, false,
         QStringLiteral("(NE/005) Mailserver antwortet nicht auf Empfängersetzung")},
        {"RCPT refused", [](auto &p, auto &) { p.Replies["RCPT TO:"] = Says("550 unknown"); },
         false, ne3.arg(4).arg(QStringLiteral("550 unknown"))},
        {"no recipient", [](auto &, auto &m) { m.To = QStringLiteral(" , ,"); }, false,
         QStringLiteral("(NE/010) Anscheinend keinen gültigen Empfänger angegeben")},
        {"no answer to DATA", [](auto &p, auto &) { p.Replies["DATA"] = Silent(); }, false,
         QStringLiteral("(NE/006) Mailserver antwortet nicht auf Textsetzung")},
        {"DATA refused", [](auto &p, auto &) { p.Replies["DATA"] = Says("451 later"); }, false,
         ne3.arg(5).arg(QStringLiteral("451 later"))},
        {"message not confirmed", [](auto &p, auto &) { p.Replies["."] = Silent(); }, false,
         QStringLiteral("(NE/007) Mailserver bestätigt nicht den Erhalt der Nachricht")},
        {"message refused", [](auto &p, auto &) { p.Replies["."] = Says("552 too big"); }, false,
         ne3.arg(6).arg(QStringLiteral("552 too big"))},
        {"no answer to QUIT", [](auto &p, auto &) { p.Replies["QUIT"] = Silent(); }, true,
         QStringLiteral("(NE/008) Warnung: Mailserver antwortet nicht auf Mailsessionabschluß")},
        {"QUIT answered 250", [](auto &p, auto &) { p.Replies["QUIT"] = Says("250 bye"); }, true,
         QStringLiteral("(NE/009) Warnung: Mailserver schickt unbekannten auf "
                        "Mailsessionabschluß RC: 250 bye")},
        {"no answer to AUTH",
         [](auto &p, auto &m) {
             // Silence after AUTH is reported with the same NE/006 text as silence after DATA.
             m.Authentication = 2;
             p.Replies["AUTH"] = Silent();
         },
         false, QStringLiteral("(NE/006) Mailserver antwortet nicht auf Textsetzung")},
        {"AUTH refused",
         [](auto &p, auto &m) {
             m.Authentication = 2;
             p.Replies["AUTH"] = Says("504 no");
         },
         false, ne3.arg(7).arg(QStringLiteral("504 no"))},
        {"PLAIN refused",
         [](auto &p, auto &m) {
             // For PLAIN a 334 with no text invites the credentials. The line carrying them is no
             // named command, so the peer answers it from Others, and its refusal is step 8.
             m.Authentication = 1;
             p.Replies["AUTH"] = Says("334 ");
             p.Others = {Says("535 bad")};
         },
         false, ne3.arg(8).arg(QStringLiteral("535 bad"))},
        {"LOGIN user prompt wrong",
         [](auto &p, auto &m) {
             // The code 334 alone is not enough. The prompt text is compared too, and "Zm9v",
             // which is "foo" in the vectors above, is not the one expected for the user name.
             m.Authentication = 2;
             p.Replies["AUTH"] = Says("334 Zm9v");
         },
         false, ne3.arg(9).arg(QStringLiteral("334 Zm9v"))},
        {"LOGIN user refused",
         [](auto &p, auto &m) {
             // The first prompt is the right one here, so the user name is sent and the refusal
             // counts as step 10.
             m.Authentication = 2;
             p.Replies["AUTH"] = Says("334 VXNlcm5hbWU6");
             p.Others = {Says("500 who")};
         },
         false, ne3.arg(10).arg(QStringLiteral("500 who"))},
        {"LOGIN password prompt wrong",
         [](auto &p, auto &m) {
             // The user name is accepted with a 334, but the prompt that follows is not the one
             // for the password, so the sender stops at step 11 without sending it.
             m.Authentication = 2;
             p.Replies["AUTH"] = Says("334 VXNlcm5hbWU6");
             p.Others = {Says("334 Zm9v")};
         },
         false, ne3.arg(11).arg(QStringLiteral("334 Zm9v"))},
        {"LOGIN password refused",
         [](auto &p, auto &m) {
             m.Authentication = 2;
             p.Replies["AUTH"] = Says("334 VXNlcm5hbWU6");
             // Others is used up in order: the first entry answers the user name, the second the
             // password.
             p.Others = {Says("334 UGFzc3dvcmQ6"), Says("535 wrong")};
         },
         false, ne3.arg(12).arg(QStringLiteral("535 wrong"))},
        {"TLS handshake fails",
         [](auto &p, auto &) {
             // A two-line reply whose last line offers STARTTLS, so the sender starts a handshake
             // that this peer cannot take part in. The Send must fail and not carry on in the
             // open, even though PlainAuthHost is set for every case.
             p.Replies["EHLO"] = Says("250-peer.test\r\n250 STARTTLS");
             p.Replies["STARTTLS"] = Says("220 go ahead", true);
         },
         false, QStringLiteral("(NE/012) Exception aufgetreten: STARTTLS: ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new peer and a new mail for each case, so that neither replies nor an earlier error
        // text carry over.
        MailTest::ScriptedPeer peer;
        TNetSendEMail mail;
        Prepare(mail, peer.Port());
        mail.User = QStringLiteral("mailer");
        mail.Password = QStringLiteral("secret");
        mail.PlainAuthHost = QStringLiteral("127.0.0.1"); // the peer speaks no TLS
        // Has to come after Prepare, whose To one case overwrites, and before Send, which starts
        // the dialogue.
        c.setUp(peer, mail);
        EXPECT_EQ(mail.Send(), c.ok);
        EXPECT_TRUE(mail.LastError().startsWith(c.error)) << mail.LastError().toStdString();
        // An expected text ending in ": " is a beginning after which some reason has to follow.
        // Every other text must match in full.
        if (c.error.endsWith(QStringLiteral(": ")))
            EXPECT_GT(mail.LastError().size(), c.error.size());
        else
            EXPECT_EQ(mail.LastError(), c.error);
    }
}

// Only EHLO is refused, so the message still goes through and the peer's record shows the order of
// the commands.
TEST(TNetSendEMail, GreetsWithTheAddressLiteralAndFallsBackToHelo)
{
    MailTest::ScriptedPeer peer;
    peer.Replies["EHLO"] = MailTest::Says("500 what");
    TNetSendEMail mail;
    Prepare(mail, peer.Port());
    ASSERT_TRUE(mail.Send()) << mail.LastError().toStdString();
    const QStringList commands = peer.Commands();
    ASSERT_GE(commands.size(), 2);
    // In SMTP a client that gives an address in place of a host name puts it in square brackets.
    EXPECT_EQ(commands[0], QStringLiteral("EHLO [127.0.0.1]"));
    EXPECT_EQ(commands[1], QStringLiteral("HELO [127.0.0.1]"));
    EXPECT_EQ(commands[2], QStringLiteral("MAIL FROM: <archive@drovana.test>"));
    EXPECT_EQ(commands[3], QStringLiteral("RCPT TO: <office@drovana.test>"));
}

// Three sends that never get as far as a dialogue: an attachment that cannot be read, a port where
// nobody listens, and a mail without content.
TEST(TNetSendEMail, RefusesUnreadableFilesAndUnreachableHosts)
{
    MailTest::ScriptedPeer peer;
    TNetSendEMail mail;
    Prepare(mail, peer.Port());
    auto *part = mail.AddContent();
    part->Kind = 0;
    part->Source = 1;
    part->ContentType = QStringLiteral("application/octet-stream");
    part->FileName = QStringLiteral("/nonexistent/archive.ddd");
    // The files are checked before the sender connects, so a missing attachment cannot leave a
    // server with half a message. The readable text part does not go out alone either.
    EXPECT_FALSE(mail.Send());
    EXPECT_EQ(
        mail.LastError(),
        QStringLiteral("(NE/012) Exception aufgetreten: cannot read '/nonexistent/archive.ddd'"));
    EXPECT_EQ(peer.Connections(), 0); // nothing went out

    std::uint16_t freePort;
    {
        // Port "0" lets the system choose a free one. The server is closed again at the end of the
        // block, which leaves a port number with no listener behind it.
        THWinSocketServerClass probe(QStringLiteral("0"), 1, false, QStringLiteral("127.0.0.1"));
        freePort = probe.LocalPort();
    }
    TNetSendEMail unreachable;
    Prepare(unreachable, QString::number(freePort));
    EXPECT_FALSE(unreachable.Send());
    EXPECT_EQ(unreachable.LastError(),
              QStringLiteral("(NE/001) Kein Connect zum Host '127.0.0.1'"));

    TNetSendEMail empty; // no content: nothing to send
    // This mail has no Host either, so the success shows that the missing content is noticed
    // before any connection is tried.
    EXPECT_TRUE(empty.Send());
}

// Replaces the mail program with a script that records its arguments, one to a line, and ends with
// code 3. Nothing is sent.
TEST(SendMailMAPI, HandsTheMessageToTheMailProgram)
{
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("args.txt"));
    const QString script = dir.filePath(QStringLiteral("mailer.sh"));
    ASSERT_TRUE(
        WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                              record.toUtf8() + "\"\nexit 3\n"));
    // Without the execute permission the script could not be started.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program is a setting of the whole process; it is put back at the end so that later tests
    // find it as it was.
    const QString before = SendMailProgram();
    SetSendMailProgram(script);
    // Reads the record anew on each call; the script overwrites it on every run. Empty lines are
    // skipped, so an empty argument would not show up in the comparison.
    const auto recorded = [&] {
        QFile f(record);
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    };
    // The result is the program's exit code. The attachment list ends at the empty entry between
    // the two semicolons, so c.ddd is not handed over, and the sender's address is not among the
    // arguments at all. Recipients are separated by semicolons here, not by commas.
    EXPECT_EQ(SendMailMAPI(QStringLiteral("Dateien"), QStringLiteral("Anbei"),
                           QStringLiteral("/tmp/a.ddd;/tmp/b.ddd;;/tmp/c.ddd"),
                           QStringLiteral("me@x.test"), QStringLiteral("to@x.test;two@x.test"),
                           QStringLiteral("cc@x.test")),
              3);
    EXPECT_EQ(recorded(), (QStringList{"--utf8", "--subject", "Dateien", "--body", "Anbei",
                                       "--attach", "/tmp/a.ddd", "--attach", "/tmp/b.ddd", "--cc",
                                       "cc@x.test", "to@x.test", "two@x.test"}));
    // Without a To, the copy recipients are dropped as well.
    SendMailMAPI(QStringLiteral(" "), QString(), QString(), QString(), QString(),
                 QStringLiteral("cc@x.test"));
    // A subject of blanks counts as none, so neither --subject nor any other optional argument is
    // passed.
    EXPECT_EQ(recorded(), QStringList{QStringLiteral("--utf8")});
    SetSendMailProgram(dir.filePath(QStringLiteral("missing")));
    // A program that cannot be found is told apart from one that ran by the system's error number.
    EXPECT_EQ(SendMailMAPI(QString(), QString(), QString(), QString(), QString(), QString()),
              ENOENT);
    SetSendMailProgram(before);
}
