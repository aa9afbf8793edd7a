/*
 * Builds a language file in memory from entries held in a map, whose key order becomes the file
 * order. Bytes() numbers the entries and passes each one's key, explanation and translation to
 * AppendText(), which cuts them into pieces for Record(); Write() stores the result.
 */
#include "LngWriter.h"

#include <QFile>

namespace {

/** Appends the records of one text: first kind, then continuation kind per further piece. */
void AppendText(QByteArray &out, int &position, int first, int further, int entry,
                const QByteArray &text, bool always)
{
    if (text.isEmpty() && !always)
        return;
    qsizetype at = 0;
    // The body runs once even for an empty text, giving a record of length 00; 100 bytes give
    // pieces of 64 and 36.
    do {
        out += LngWriter::Record(at == 0 ? first : further, position++, entry, text.mid(at, 64));
        at += 64;
    } while (at < text.size());
}

} // namespace

void LngWriter::Add(const QByteArray &key, const QByteArray &translation,
                    const QByteArray &explanation)
{
    m_entries[key] = Texts{translation, explanation};
}

void LngWriter::Add(const QString &key, const QString &translation)
{
    Add(key.toLatin1(), translation.toLatin1());
}

QByteArray LngWriter::Record(int kind, int position, int entry, const QByteArray &text)
{
    const QByteArray piece = text.left(64);
    // Four two-digit fields make 8 characters, and 64 of text fill the record to 72; position and
    // entry wrap to 00 at 100, which keeps the columns fixed.
    QByteArray r = QByteArray::number(kind).rightJustified(2, '0') +
                   QByteArray::number(position % 100).rightJustified(2, '0') +
                   QByteArray::number(entry % 100).rightJustified(2, '0') +
                   QByteArray::number(piece.size()).rightJustified(2, '0') + piece;
    return r.leftJustified(72, ' ');
}

QByteArray LngWriter::Bytes() const
{
    QByteArray out;
    int entry = 0;
    for (const auto &[key, texts] : m_entries) {
        int position = 1;
        ++entry;
        AppendText(out, position, 1, 2, entry, key, true);
        AppendText(out, position, 3, 4, entry, texts.explanation, false);
        AppendText(out, position, 5, 6, entry, texts.translation, true);
    }
    return out;
}

bool LngWriter::Write(const QString &fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = Bytes();
    return f.write(bytes) == bytes.size();
}
