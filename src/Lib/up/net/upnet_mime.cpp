/*
 * Turns mail data into the forms that SMTP and MIME prescribe and reads the server's replies. The
 * base64 path runs from EncodeBytes or EncodeStream through EncodeLine to the virtual Write, whose
 * override decides whether the text is collected or sent on the connection. The TNetSendEMail
 * functions here work on their arguments alone and touch no connection. EscapeText is the one that
 * carries state from call to call, in the caller's lineStart flag.
 */
#include "upnet.h"

#include "upnet_p.h"

#include <QBuffer>
#include <QDateTime>

#include <algorithm>

namespace {

const char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/** Encodes up to 54 bytes as one line of at most 72 characters plus CR LF. */
void EncodeLine(const unsigned char *in, int length, QByteArray &out)
{
    // 54 bytes are 18 groups of 3, giving 72 characters; with CR LF 74 of the 76 places are used.
    char line[76];
    int n = 0;
    int i = 0;
    for (; i + 3 <= length; i += 3) {
        // Three bytes become 24 bits, read as four 6-bit indexes: "Man" is 0x4D616E, the indexes
        // are 19, 22, 5 and 46, the text is "TWFu".
        const unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | in[i + 2];
        line[n++] = Base64Alphabet[v >> 18];
        line[n++] = Base64Alphabet[(v >> 12) & 63];
        line[n++] = Base64Alphabet[(v >> 6) & 63];
        line[n++] = Base64Alphabet[v & 63];
    }
    // A rest of one or two bytes is filled with zero bits and padded with "=" to four characters:
    // "Ma" gives "TWE=", "M" gives "TQ==".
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
    // The size is a multiple of 54, so only the last line of the whole stream can be short. A
    // short line in between would put "=" padding into the middle of the text.
    QByteArray in(54 * LinesPerBlock, Qt::Uninitialized);
    QByteArray out;
    out.reserve(74 * LinesPerBlock);
    bool wroteAny = false;
    for (;;) {
        qint64 got = 0;
        // A read may give less than asked for, so the block is filled up until it is full or the
        // stream gives nothing more.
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
        // When the length is an exact multiple of the block size, the last round reads 0 bytes.
        // wroteAny then keeps an extra empty line from being added, and Write is not called.
        if (got == 0 && !wroteAny)
            out = "\r\n"; // an empty stream is one empty line
        if (!out.isEmpty() && !Write(out.constData(), out.size()))
            return false;
        wroteAny = true;
        // A block that is not full marks the end of the stream.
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
    // Without a connection the result is false, which ends EncodeStream.
    return m_connection && m_connection->SendAll(buffer, length);
}

// ---------------------------------------------------------------------------------------------
// Pure pieces of the dialogue
// ---------------------------------------------------------------------------------------------

int TNetSendEMail::ReplyCode(const QByteArray &reply, QByteArray *text)
{
    // The earlier of the two separators counts: "220 mail-1 ready" is cut at the blank and gives
    // 220 and "mail-1 ready", "250-SIZE" is cut at the hyphen. Without a separator the whole reply
    // is taken as the number and the text is empty.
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
    // A reply of nothing but line breaks does not count as complete, so a collector goes on
    // receiving.
    QByteArray stripped = reply;
    stripped.replace('\r', QByteArray()).replace('\n', QByteArray());
    if (stripped.isEmpty())
        return false;
    // The last complete line: "NNN-text" announces more lines (RFC 5321 4.2.1).
    const qsizetype start = reply.lastIndexOf('\n', end - 1) + 1;
    // After "250-A\r\n" this is "250-A\r" and more must come; once "250 B\r\n" has followed, it is
    // "250 B\r" and the reply is complete. Bytes behind the last line feed are not looked at.
    const QByteArray line = reply.mid(start, end - start);
    return !(line.size() >= 4 && line[3] == '-');
}

QString TNetSendEMail::BracketAddress(const QString &address)
{
    QString a = address.trimmed();
    // A line break inside the address would end the SMTP command early and turn the rest into a
    // command of its own.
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
        // The flag outlives the call, so a "." that opens the next piece is doubled when this
        // piece ended in a line break. For the first piece of a text the caller sets it to true.
        lineStart = c == '\r' || c == '\n';
    }
}

QString TNetSendEMail::DateText(const QDateTime &local)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The date must be valid: dayOfWeek and month count from 1, and the 0 of an invalid date would
    // index before the tables.
    const QDate d = local.date();
    const QTime t = local.time();
    const int offset = local.offsetFromUtc() / 60;
    // The sign is printed separately, so hours and minutes come from the absolute value: -12600
    // seconds are -210 minutes, printed as "-0330".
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
        // Words are separated by a folded line. Readers drop the white space between neighbouring
        // encoded words, so the pieces join without a gap.
        if (!out.isEmpty())
            out.append("\r\n ");
        out.append("=?UTF-8?B?" + chunk.toBase64() + "?=");
        chunk.clear();
    };
    for (qsizetype i = 0; i < clean.size(); ++i) {
        QString one = clean.mid(i, 1);
        // Both halves of a surrogate pair are taken together, because one half alone has no UTF-8
        // form.
        if (clean[i].isHighSurrogate() && i + 1 < clean.size())
            one = clean.mid(i++, 2);
        const QByteArray bytes = one.toUtf8();
        // 45 bytes give 60 base64 characters, with the 12 of the frame 72, which keeps below the
        // limit of 75. Flushing before the append leaves each character whole within one word.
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
    // For "filename", the name "ü.txt" takes the second form: filename*=UTF-8''%C3%BC.txt.
    if (IsAscii(clean)) {
        QByteArray quoted = clean.toLatin1();
        // The backslash goes first; otherwise the backslashes put before quotes would be doubled
        // again.
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return QByteArray(parameter) + "=\"" + quoted + '"';
    }
    // RFC 2231: charset, empty language, percent-encoded UTF-8.
    return QByteArray(parameter) + "*=UTF-8''" +
           clean.toUtf8().toPercentEncoding(QByteArray("!#$&+-.^_`|~"));
}
