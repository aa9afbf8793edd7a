#pragma once

// Writes language files for the tests and benchmarks: entries of fixed 72-byte records, sorted
// by key, each key and text split into pieces of at most 64 characters.

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

class LngWriter
{
public:
    /** Adds an entry; key and translation are given as they stand in the file (escaped form). */
    void Add(const QByteArray &key, const QByteArray &translation,
             const QByteArray &explanation = QByteArray());
    void Add(const QString &key, const QString &translation);

    /** The file content, entries sorted by key. */
    QByteArray Bytes() const;
    /** Writes the file; false when it cannot be written. */
    bool Write(const QString &fileName) const;

    /** One record: kind, position, entry number, text (cut to 64 characters). */
    static QByteArray Record(int kind, int position, int entry, const QByteArray &text);

private:
    struct Texts
    {
        QByteArray translation;
        QByteArray explanation;
    };
    std::map<QByteArray, Texts> m_entries;
};
