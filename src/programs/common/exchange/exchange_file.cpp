/*
 * Reads exchange files line by line for an import and writes them for an export. ReadExchangeFile
 * decodes each line, insists on a "000" line before the first record and hands on what
 * DispatchType accepts for the variant. On the way out, fields are escaped and ended with ";", and
 * ExchangeFileWriter encodes the lines into a memory buffer that goes to disk in chunks. Whether
 * everything was written is known only from Close, since earlier calls may have merely filled the
 * buffer.
 */
#include "exchange_file.h"

#include "private_files.h"
#include "tu_hlib.h"
#include "upCodepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

QStringList ImportDateien(const QString &verzeichnis)
{
    const QDir dir(verzeichnis);
    QStringList out;
    const QFileInfoList files = dir.entryInfoList(
        {QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &f : files)
        if (f.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
            out << f.absoluteFilePath();
    return out;
}

// Compares only the first three characters, so a shorter line matches nothing. A "120" line gives
// an empty key in variant 0 and "120" in variants 1 and 2.
QString DispatchType(const QString &line, int variante)
{
    static const char *const always[] = {"005", "010", "011", "012", "020", "110", "111"};
    static const char *const movement[] = {"120", "125", "126", "130", "140",
                                           "141", "145", "146", "150"};
    const QString head = line.left(3);
    for (const char *t : always)
        if (head == QLatin1String(t))
            return head;
    if (variante == 1 || variante == 2)
        for (const char *t : movement)
            if (head == QLatin1String(t))
                return head;
    return QString();
}

// Variant 1 stands for all variants here, as it accepts both lists. ReadExchangeFile uses this to
// tell a record of another variant, passed over silently, from a line it reports through skipped.
bool IsKnownRecordType(const QString &line)
{
    return line.startsWith(QLatin1String(ExchangeHeaderType)) || !DispatchType(line, 1).isEmpty();
}

ExchangeFileOutcome
ReadExchangeFile(const QString &pfad, int variante, const std::function<bool()> &cancelled,
                 const std::function<void(const QString &, const QString &)> &handle,
                 QString *fehler, const std::function<void(int, const QString &)> &skipped,
                 int *zeile)
{
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = file.errorString();
        return ExchangeFileOutcome::Unreadable;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QStringDecoder cp1252("windows-1252");
    bool valid = false;
    int nummer = 0;
    while (!file.atEnd()) {
        if (cancelled && cancelled())
            return ExchangeFileOutcome::Cancelled;
        // At most the bound and its CR LF (readLine keeps one byte of its size for the end): a
        // line that fills them without its line feed is longer than the bound.
        const QByteArray raw = file.readLine(ExchangeMaxLineBytes + 3);
        ++nummer;
        if (raw.size() > ExchangeMaxLineBytes && !raw.endsWith('\n')) {
            if (fehler)
                *fehler = QStringLiteral("Zeile %1 ist länger als %2 Bytes")
                              .arg(nummer)
                              .arg(ExchangeMaxLineBytes);
            return ExchangeFileOutcome::TooLong;
        }
        QString line = utf8.decode(raw);
        // The encoding is chosen per line. A Windows-1252 "ü" is the byte 0xFC, which is never
        // valid in UTF-8; the reset keeps that error from spilling into later lines. Latin-1
        // stands in where Qt has no converter of that name.
        if (utf8.hasError()) {
            utf8.resetState();
            line = cp1252.isValid() ? cp1252.decode(raw) : QString::fromLatin1(raw);
        }
        const QString trimmed = line.trimmed();
        // Tested before the missing line end, so blanks at the end of the file do not count as a
        // cut record.
        if (trimmed.isEmpty())
            continue;
        // Must come before the line is handed on: a truncated record could otherwise be imported
        // as a complete one.
        if (!raw.endsWith('\n') && file.atEnd()) {
            if (fehler)
                *fehler = QStringLiteral("Zeile %1 ohne Zeilenende: die Datei endet mitten in "
                                         "einem Satz")
                              .arg(nummer);
            return ExchangeFileOutcome::Cut;
        }
        if (line.startsWith(QLatin1String("000"))) {
            valid = true;
            continue;
        }
        if (!valid)
            return ExchangeFileOutcome::NoHeader;
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        const QString satzart = DispatchType(line, variante);
        if (!satzart.isEmpty()) {
            if (zeile)
                *zeile = nummer;
            handle(satzart, line);
        } else if (skipped && !IsKnownRecordType(line))
            skipped(nummer, line);
    }
    return valid ? ExchangeFileOutcome::Valid : ExchangeFileOutcome::NoHeader;
}

bool IsExactInWindows1252(QStringView text)
{
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80 && Windows1252Code(ch) < 0)
            return false;
    return true;
}

QString GetProtokollDateiname(TDateTime jetzt)
{
    return QStringLiteral("DROVANA_IMP_%1.LOG").arg(DateTimeToStampStr(jetzt));
}

QString BenenneImportierteDateiUm(const QString &pfad, int variante, TDateTime jetzt)
{
    const QFileInfo info(pfad);
    // completeBaseName cuts at the last dot only, so "a.b.txt" becomes "a.b.AAA" in variants 0 and
    // 1.
    const QString basis = info.dir().filePath(info.completeBaseName());
    const QString ziel = variante == 2
                             ? basis + u'_' + DateTimeToStampStr(jetzt) + QStringLiteral(".AAA")
                             : basis + QStringLiteral(".AAA");
    if (MoveFileNoReplace(pfad, ziel) != 0)
        return QString();
    // The imported file keeps the data it brought: its owner's alone from now on.
    MakeFilePrivate(ziel);
    return ziel;
}

QString ExchangeInteger(qint64 value)
{
    return QString::number(value);
}

QString ExchangeText(const QString &value)
{
    bool umbruch = false;
    for (const QChar ch : value)
        umbruch = umbruch || ch == u'\r' || ch == u'\n';
    if (!umbruch)
        return value;
    QString t = value;
    // CR LF goes first; replacing the single characters before it would turn the pair into two
    // blanks.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

void AppendExchangeStamp(QString &line, TDateTime value)
{
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
    // NaN and infinity are written as day 0. If the value cannot be decoded, only the ";" is
    // appended, which keeps the field count.
    if (DecodeDateTime(std::isfinite(value) ? value : 0, y, m, d, h, n, s, z)) {
        // As DateTimeToStampStr writes it: yyyymmddhhnnss.
        char16_t text[14];
        const auto zwei = [&text](int at, int v) {
            text[at] = char16_t(u'0' + v / 10 % 10);
            text[at + 1] = char16_t(u'0' + v % 10);
        };
        zwei(0, y / 100);
        zwei(2, y % 100);
        zwei(4, m);
        zwei(6, d);
        zwei(8, h);
        zwei(10, n);
        zwei(12, s);
        line.append(reinterpret_cast<const QChar *>(text), 14);
    }
    line += u';';
}

QString ExchangeStamp(TDateTime value)
{
    QString s;
    AppendExchangeStamp(s, value);
    s.chop(1);
    return s;
}

void AppendExchangeInteger(QString &line, qint64 value)
{
    char16_t text[24];
    int at = 24;
    const bool minus = value < 0;
    // Negated as unsigned, since -2^63 has no positive counterpart in qint64; 24 characters are
    // ample for its 19 digits and sign.
    quint64 v = minus ? quint64(0) - quint64(value) : quint64(value);
    // Fills the buffer from its end, with one digit even for 0: -45 puts '5', '4' and '-' at 23,
    // 22 and 21, and three characters are appended.
    do {
        text[--at] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (minus)
        text[--at] = u'-';
    line.append(reinterpret_cast<const QChar *>(text + at), 24 - at);
    line += u';';
}

QString ExchangeDecimal(double value)
{
    return TJoinValue(std::isfinite(value) ? value : 0.0).Text();
}

// Since a ";" inside a field becomes "\~", every raw ";" in a line ends a field, and a reader can
// split before it unescapes: a;b gives a\~b; here.
void AppendExchangeField(QString &line, QStringView field)
{
    // EscapeChar with "\\", ";" and "~", line breaks as blanks.
    bool nachCR = false;
    for (const QChar ch : field) {
        if (ch == u'\\')
            line += QLatin1String("\\\\");
        else if (ch == u';')
            line += QLatin1String("\\~");
        else if (ch == u'\n' && nachCR)
            ; // CR LF is one blank, as a lone CR or LF is
        else if (ch == u'\r' || ch == u'\n')
            line += u' ';
        else
            line += ch;
        nachCR = ch == u'\r';
    }
    line += u';';
}

QString ExchangeLine(const QStringList &fields)
{
    QString line;
    qsizetype laenge = 0;
    for (const QString &f : fields)
        laenge += f.size() + 1;
    line.reserve(laenge + 8);
    for (const QString &f : fields)
        AppendExchangeField(line, f);
    return line;
}

ExchangeFileWriter::ExchangeFileWriter() = default;

// The result of Close is lost here, so a caller that must know of a failed write calls Close
// itself.
ExchangeFileWriter::~ExchangeFileWriter()
{
    if (m_file.isOpen())
        Close();
}

bool ExchangeFileWriter::Open(const QString &pfad, bool append, QString *fehler)
{
    if (m_file.isOpen())
        Close();
    m_file.setFileName(pfad);
    // An exchange file holds drivers, vehicles and their days: its owner's alone.
    m_ok = OpenPrivate(m_file, append ? QIODevice::WriteOnly | QIODevice::Append
                                      : QIODevice::WriteOnly | QIODevice::Truncate);
    m_lines = 0;
    m_buffer.clear();
    m_error = m_ok ? QString() : m_file.errorString();
    if (fehler)
        *fehler = m_error;
    return m_ok;
}

bool ExchangeFileWriter::WriteHeader()
{
    return WriteRecord({QString::fromLatin1(ExchangeHeaderType), QStringLiteral("DROVANA")});
}

bool ExchangeFileWriter::WriteRecord(const QStringList &fields)
{
    return WriteLine(ExchangeLine(fields));
}

// The CR LF enters the buffer after WriteText may have emptied it, and waits there for a later
// write or Close. m_lines therefore counts lines accepted, not lines on disk.
bool ExchangeFileWriter::WriteLine(const QString &line)
{
    if (!WriteText(line))
        return false;
    m_buffer += "\r\n";
    ++m_lines;
    return true;
}

bool ExchangeFileWriter::WriteText(const QString &line)
{
    if (!m_ok || !m_file.isOpen())
        return m_ok = false;
    bool ascii = true;
    for (const QChar ch : line)
        ascii = ascii && ch.unicode() < 0x80;
    if (!ascii && OnInexact && !IsExactInWindows1252(line))
        OnInexact(line);
    const QByteArray bytes = ascii ? line.toLatin1() : StrToWindows1252(line);
    m_buffer += bytes;
    // Collects at least 65536 bytes before writing. After a failure the buffer is dropped and m_ok
    // blocks later writes, so no text follows a gap.
    if (m_buffer.size() >= 1 << 16) {
        m_ok = m_file.write(m_buffer) == m_buffer.size();
        if (!m_ok)
            m_error = m_file.errorString();
        m_buffer.clear();
    }
    return m_ok;
}

// May be called again: with the file already closed it only repeats the earlier result and error
// text.
bool ExchangeFileWriter::Close(QString *fehler)
{
    if (m_file.isOpen()) {
        if (m_ok && !m_buffer.isEmpty()) {
            m_ok = m_file.write(m_buffer) == m_buffer.size();
            if (!m_ok)
                m_error = m_file.errorString();
        }
        m_buffer.clear();
        // Flushed explicitly because QFile::close ignores flush errors, which would hide a full
        // disk, for example.
        if (m_ok && !m_file.flush()) {
            m_ok = false;
            m_error = m_file.errorString();
        }
        m_file.close();
    }
    if (fehler)
        *fehler = m_error;
    return m_ok;
}
