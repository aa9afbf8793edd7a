/*
 * Reads and writes the line-based exchange files of the import and lists, names and renames the
 * files around it. ReadExchangeFile decodes line by line, insists on a header before the first
 * record and hands each record type the variant allows to a callback. ExchangeFileWriter goes the
 * other way: fields become one escaped line, which is encoded, buffered and written in blocks. A
 * write error sticks until the next Open, so a caller may write on and look at the result of
 * Close.
 */
#include "exchange_file.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

QStringList ImportDateien(const QString &verzeichnis)
{
    const QDir dir(verzeichnis);
    QStringList out;
    // Hidden and system files are listed too, and the files come in name order.
    const QFileInfoList files = dir.entryInfoList(
        {QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &f : files)
        if (f.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
            out << f.absoluteFilePath();
    return out;
}

QString DispatchType(const QString &line, int variante)
{
    static const char *const always[] = {"005", "010", "011", "012", "020", "110", "111"};
    static const char *const movement[] = {"120", "125", "126", "130", "140",
                                           "141", "145", "146", "150"};
    const QString head = line.left(3);
    for (const char *t : always)
        if (head == QLatin1String(t))
            return head;
    // The movement types pass in variants 1 and 2 only: a "120" line gives "120" there and an
    // empty text in variant 0.
    if (variante == 1 || variante == 2)
        for (const char *t : movement)
            if (head == QLatin1String(t))
                return head;
    return QString();
}

bool IsKnownRecordType(const QString &line)
{
    // Asks with variant 1, which lets both lists through, so a type merely left out by the current
    // variant still counts as known.
    return line.startsWith(QLatin1String(ExchangeHeaderType)) || !DispatchType(line, 1).isEmpty();
}

ExchangeFileOutcome
ReadExchangeFile(const QString &pfad, int variante, const std::function<bool()> &cancelled,
                 const std::function<void(const QString &, const QString &)> &handle,
                 QString *fehler, const std::function<void(int, const QString &)> &skipped)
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
        // Asked before each line; records handed over before a cancellation stay handled.
        if (cancelled && cancelled())
            return ExchangeFileOutcome::Cancelled;
        const QByteArray raw = file.readLine();
        // Blank and header lines count as well, so the number matches the line in the file.
        ++nummer;
        QString line = utf8.decode(raw);
        // Decided for each line: a byte E4 followed by a plain letter is not valid UTF-8, so that
        // line is read as Windows-1252. Without the reset the error would stick to the lines that
        // follow.
        if (utf8.hasError()) {
            utf8.resetState();
            line = cp1252.isValid() ? cp1252.decode(raw) : QString::fromLatin1(raw);
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Further header lines later in the file are skipped as well.
        if (line.startsWith(QLatin1String("000"))) {
            valid = true;
            continue;
        }
        // Reached by the first non-blank line if it is no header, so NoHeader means that no record
        // was handed over.
        if (!valid)
            return ExchangeFileOutcome::NoHeader;
        // Only the line end goes; blanks at the end may belong to a field.
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        const QString satzart = DispatchType(line, variante);
        if (!satzart.isEmpty())
            handle(satzart, line);
        else if (skipped && !IsKnownRecordType(line))
            skipped(nummer, line);
    }
    // A file that is empty or holds only blank lines ends as NoHeader.
    return valid ? ExchangeFileOutcome::Valid : ExchangeFileOutcome::NoHeader;
}

QString GetProtokollDateiname(TDateTime jetzt)
{
    return QStringLiteral("DROVANA_IMP_%1.LOG").arg(DateTimeToStampStr(jetzt));
}

QString BenenneImportierteDateiUm(const QString &pfad, int variante, TDateTime jetzt)
{
    const QFileInfo info(pfad);
    // Only the last extension is dropped: "a.b.txt" becomes "a.b.AAA".
    const QString basis = info.dir().filePath(info.completeBaseName());
    const QString ziel = variante == 2
                             ? basis + u'_' + DateTimeToStampStr(jetzt) + QStringLiteral(".AAA")
                             : basis + QStringLiteral(".AAA");
    return MoveFileNoReplace(pfad, ziel) == 0 ? ziel : QString();
}

QString ExchangeInteger(qint64 value)
{
    return QString::number(value);
}

QString ExchangeText(const QString &value)
{
    QString t = value;
    // The pair goes first, so a Windows line break turns into one blank and not two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

QString ExchangeStamp(TDateTime value)
{
    return DateTimeToStampStr(std::isfinite(value) ? value : 0);
}

QString ExchangeDecimal(double value)
{
    return TJoinValue(std::isfinite(value) ? value : 0.0).Text();
}

// Each field is closed by a semicolon, the last one included: {"000", "DROVANA"} gives
// "000;DROVANA;". Line breaks are removed before escaping, because a record has to stay on one
// line.
QString ExchangeLine(const QStringList &fields)
{
    QString line;
    for (const QString &f : fields) {
        line += EscapeChar(ExchangeText(f), u'\\', u';', u'~');
        line += u';';
    }
    return line;
}

ExchangeFileWriter::ExchangeFileWriter() : m_encoder("windows-1252") {}

// Writes out what is still buffered, but an error goes unreported here; call Close to learn the
// outcome.
ExchangeFileWriter::~ExchangeFileWriter()
{
    if (m_file.isOpen())
        Close();
}

bool ExchangeFileWriter::Open(const QString &pfad, bool append, QString *fehler)
{
    // A file still open is completed first. The line count then starts at 0, also when appending.
    if (m_file.isOpen())
        Close();
    m_file.setFileName(pfad);
    m_ok = m_file.open(append ? QIODevice::WriteOnly | QIODevice::Append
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

bool ExchangeFileWriter::WriteLine(const QString &line)
{
    if (!WriteText(line))
        return false;
    // Added after WriteText may have emptied the buffer, so the line end can reach the file with
    // the next block or on Close.
    m_buffer += "\r\n";
    ++m_lines;
    return true;
}

bool ExchangeFileWriter::WriteText(const QString &line)
{
    if (!m_ok || !m_file.isOpen())
        return m_ok = false;
    // The conversion to QByteArray makes the encoder run here, so hasError below speaks of this
    // line.
    QByteArray bytes = m_encoder.isValid() ? QByteArray(m_encoder.encode(line)) : line.toLatin1();
    if (m_encoder.hasError()) {
        // A character outside the code page: the line is written again character by character.
        m_encoder.resetState();
        bytes.clear();
        // Only the characters that cannot be encoded become "?", the rest of the line is kept. The
        // reset stops one failure from spoiling the next character.
        for (const QChar c : line) {
            const QByteArray one = m_encoder.encode(QStringView(&c, 1));
            if (m_encoder.hasError() || one.isEmpty()) {
                m_encoder.resetState();
                bytes += '?';
            } else
                bytes += one;
        }
    }
    m_buffer += bytes;
    // Written in blocks from 65536 bytes on. The buffer is emptied after a failed write too, as
    // nothing more is written once m_ok is false.
    if (m_buffer.size() >= 1 << 16) {
        m_ok = m_file.write(m_buffer) == m_buffer.size();
        if (!m_ok)
            m_error = m_file.errorString();
        m_buffer.clear();
    }
    return m_ok;
}

bool ExchangeFileWriter::Close(QString *fehler)
{
    if (m_file.isOpen()) {
        if (m_ok && !m_buffer.isEmpty()) {
            m_ok = m_file.write(m_buffer) == m_buffer.size();
            if (!m_ok)
                m_error = m_file.errorString();
        }
        m_buffer.clear();
        // QFile has a buffer of its own, so a full disk may show only at this flush.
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
