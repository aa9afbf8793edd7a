/*
 * Reads FTP reply lines, passive-mode addresses and directory listings, and counts what passes
 * through a transfer. ListFormatForSystem picks a column format, ParseListing cuts the listing
 * into lines, and ZerlegeListenzeile walks format and line side by side to fill one entry. These
 * functions keep no state. FtpCounters does: its record flag and byte window live on between calls
 * of Add, so data may arrive in pieces of any size.
 */
#include "upftp_parse.h"

#include <QStringList>

#include <algorithm>

namespace {

/** Upper case of a Latin-1 byte. */
char UpperByte(char c)
{
    const auto b = static_cast<quint8>(c);
    // In Latin-1 the small letters 0xE0 to 0xFE lie 0x20 above their capitals. 0xF7 is the
    // division sign, not a letter, and 0xFF has no capital in this set, so both stay as they are.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return static_cast<char>(b - 0x20);
    return c;
}

bool IsGap(QChar c)
{
    return c == u' ' || c == QChar(0x08);
}

/** The width group after a letter at pos: n characters, -2 for "(*)"; -1 when there is none. */
int ReadWidth(const QString &format, qsizetype &pos)
{
    // Works on a copy of pos, which moves past the closing bracket only on success. After -1 the
    // caller goes on right behind the letter, as if no group had been tried.
    qsizetype p = pos;
    while (p < format.size() && IsGap(format[p]))
        ++p;
    if (p >= format.size() || format[p] != u'(')
        return -1;
    ++p;
    while (p < format.size() && IsGap(format[p]))
        ++p;
    int width = -1;
    if (p < format.size() && format[p] == u'*') {
        width = -2;
        ++p;
    } else {
        const qsizetype digits = p;
        while (p < format.size() && format[p].isDigit())
            ++p;
        // At most six digits are taken, so the conversion to int cannot overflow.
        if (p == digits || p - digits > 6)
            return -1;
        width = format.mid(digits, p - digits).toInt();
    }
    while (p < format.size() && IsGap(format[p]))
        ++p;
    if (p >= format.size() || format[p] != u')')
        return -1;
    pos = p + 1;
    return width;
}

// Skips leading gaps and returns the characters up to the next one, leaving pos behind them. At
// the end of the line it returns an empty string, so short lines give empty fields.
QString NextToken(const QString &line, qsizetype &pos)
{
    while (pos < line.size() && IsGap(line[pos]))
        ++pos;
    const qsizetype start = pos;
    while (pos < line.size() && !IsGap(line[pos]))
        ++pos;
    return line.mid(start, pos - start);
}

void Append(QString &field, const QString &text)
{
    field = field.isEmpty() ? text : field + u' ' + text;
}

qint32 ToInt(const QString &text)
{
    // Text that is not entirely a number within 32 bits becomes 0 rather than an error.
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

FtpReplyLine ZerlegeAntwort(const QString &line)
{
    FtpReplyLine reply;
    const QString head = line.left(3);
    bool ok = head.size() == 3 && head[0].isDigit() && head[1].isDigit() && head[2].isDigit();
    if (!ok) {
        reply.Text = line;
        return reply;
    }
    // "227 Entering" gives 227 and "Entering"; a continuation line such as "220-Hello" gives 220
    // and "-Hello", so the hyphen stays visible in the text.
    reply.Code = head.toInt(&ok);
    reply.Text = line.mid(3).trimmed();
    return reply;
}

bool ParsePassiveReply(const QString &text, QString *host, quint16 *port)
{
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')', open + 1);
    if (open < 0 || close < 0)
        return false;
    const QStringList parts = text.mid(open + 1, close - open - 1).split(u',');
    if (parts.size() != 6)
        return false;
    // All six numbers are checked before anything is stored, so a bad reply leaves host and port
    // untouched. Either pointer may be null when that part is not wanted.
    std::array<int, 6> numbers{};
    for (int k = 0; k < 6; ++k) {
        bool ok = false;
        numbers[size_t(k)] = parts[k].trimmed().toInt(&ok);
        if (!ok || numbers[size_t(k)] < 0 || numbers[size_t(k)] > 255)
            return false;
    }
    if (host)
        *host = QStringLiteral("%1.%2.%3.%4")
                    .arg(numbers[0])
                    .arg(numbers[1])
                    .arg(numbers[2])
                    .arg(numbers[3]);
    if (port)
        *port = static_cast<quint16>(numbers[4] * 256 + numbers[5]);
    return true;
}

QString ListFormatForSystem(const QString &systemType)
{
    QString word = systemType.trimmed().toUpper();
    qsizetype cut = word.indexOf(u' ');
    if (cut < 0)
        cut = word.indexOf(u'\t');
    if (cut >= 0)
        word.truncate(cut);
    // Only the first word counts, in any case: "Unix Type: L8" is cut to "UNIX". The three T
    // letters of its format collect month, day and time or year.
    if (word == QLatin1String("UNIX"))
        return QStringLiteral("REUGSTTTF(*)");
    // Any other system gets fixed columns: 17 characters of date, 12 of rights, then the size as a
    // token and the rest of the line as name.
    return QStringLiteral("T(17)R(12)SF(*)");
}

THFtpListeElem ZerlegeListenzeile(const QString &line, const QString &format)
{
    THFtpListeElem entry;
    qsizetype pos = 0;
    if (format.isEmpty()) {
        entry.Rights = NextToken(line, pos);
        entry.ElementCount = ToInt(NextToken(line, pos));
        entry.User = NextToken(line, pos);
        entry.Group = NextToken(line, pos);
        entry.Size = ToInt(NextToken(line, pos));
        for (int k = 0; k < 3; ++k)
            Append(entry.Date, NextToken(line, pos));
        entry.Name = NextToken(line, pos);
        return entry;
    }
    // One pass per format character. Characters that are not column letters are skipped, including
    // the remains of a width group that ReadWidth refused.
    for (qsizetype f = 0; f < format.size();) {
        const QChar letter = format[f].toUpper();
        ++f;
        if (!QStringLiteral("REUGSTF").contains(letter))
            continue;
        const int width = ReadWidth(format, f);
        QString text;
        // Taking the rest of the line is what keeps blanks inside a file name; a plain F would
        // stop at the first one.
        if (width == -2) {
            text = line.mid(pos);
            pos = line.size();
        } else if (width >= 0) {
            text = line.mid(pos, width);
            // A line shorter than its column leaves pos at the end, so the columns that follow
            // read as empty.
            pos = std::min<qsizetype>(pos + width, line.size());
        } else {
            text = NextToken(line, pos);
        }
        text = text.trimmed();
        switch (letter.unicode()) {
        case u'R':
            Append(entry.Rights, text);
            break;
        case u'E':
            entry.ElementCount = ToInt(text);
            break;
        case u'U':
            Append(entry.User, text);
            break;
        case u'G':
            Append(entry.Group, text);
            break;
        case u'S':
            entry.Size = ToInt(text);
            break;
        case u'T':
            // A repeated letter adds to its field with one blank between: TTT on "Jan 5 12:30"
            // gives the date "Jan 5 12:30". The number columns E and S are overwritten instead.
            Append(entry.Date, text);
            break;
        default:
            Append(entry.Name, text);
            break;
        }
    }
    return entry;
}

QList<THFtpListeElem> ParseListing(QByteArrayView text, const QString &format)
{
    QList<THFtpListeElem> entries;
    qsizetype start = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] != '\r' && text[k] != '\n')
            continue;
        // With CR LF the LF directly follows the new start, so the pair yields no empty entry.
        if (k > start)
            entries.append(
                ZerlegeListenzeile(QString::fromLatin1(text.sliced(start, k - start)), format));
        start = k + 1;
    }
    return entries;
}

// The patterns themselves stay set; only what was counted with them is cleared.
void FtpCounters::Reset()
{
    m_bytes = 0;
    m_records = 0;
    m_recordStart = true;
    m_counts.fill(0);
    m_window.clear();
}

// Replaces the patterns but leaves the counts alone, so Reset is needed before counting afresh.
void FtpCounters::SetPattern(const QString &text)
{
    m_patternText = text;
    m_patterns.clear();
    m_longest = 0;
    const QList<QByteArray> pieces = text.toLatin1().split('|');
    for (const QByteArray &piece : pieces) {
        // Skipped pieces use no index: "A||B" puts A at 0 and B at 1. The limit also keeps each
        // pattern's index inside m_counts.
        if (piece.isEmpty() || m_patterns.size() >= MaxPatterns)
            continue;
        QByteArray upper = piece;
        std::transform(upper.begin(), upper.end(), upper.begin(), UpperByte);
        m_patterns.append(upper);
        m_longest = std::max(m_longest, m_patterns.last().size());
    }
    m_window.clear();
}

void FtpCounters::Add(QByteArrayView data)
{
    m_bytes += data.size();
    for (const char c : data) {
        // A record counts at its first byte, not at its end: "ab\nc" makes two records, while
        // "ab\n" makes one until another byte follows.
        if (m_recordStart) {
            ++m_records;
            m_recordStart = false;
        }
        if (c == '\n')
            m_recordStart = true;
        if (m_patterns.isEmpty())
            continue;
        // Each pattern is compared with the bytes that end at this one; a match empties the
        // window, so that matches never overlap.
        m_window.append(UpperByte(c));
        // The longest pattern's length is all a match can need, and it bounds the memory however
        // much data passes.
        if (m_window.size() > m_longest)
            m_window.remove(0, m_window.size() - m_longest);
        // The first pattern in order wins when several end at the same byte: with "B|AB", the data
        // "ab" counts only for index 0. With "AA" alone, "aaaa" counts twice.
        for (qsizetype p = 0; p < m_patterns.size(); ++p) {
            if (m_window.endsWith(m_patterns[p])) {
                ++m_counts[size_t(p)];
                m_window.clear();
                break;
            }
        }
    }
}

qint32 FtpCounters::PatternCount(int index) const
{
    // The range is tested before the cast, since a negative index would turn into a huge one.
    return index >= 0 && index < MaxPatterns ? m_counts[size_t(index)] : 0;
}
