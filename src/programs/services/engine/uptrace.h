#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/**
 * Readable trace of the bytes a service exchanges with its remote device, block by block: a
 * block of transmitted bytes, then a block of received bytes, and so on. Each block starts with
 * a header naming its direction and the owner's name suffix; bytes outside the plain printable
 * set are written as "[XX]" and lines are wrapped at 80 columns. Off by default; file errors
 * are silent.
 */
class THTrace final
{
public:
    enum Direction : quint8 { None = 0, Received = 1, Transmitted = 2 };

    THTrace() = default;
    /** Drops what is still buffered without writing it. */
    ~THTrace() = default;
    THTrace(const THTrace &) = delete;
    THTrace &operator=(const THTrace &) = delete;

    /** Records bytes of one direction; a change of direction writes out the block before. */
    void Trace(QByteArrayView data, bool received, bool keepControl);
    /** Records text into the current block without changing its direction. */
    void TraceText(const QString &text, bool keepControl);
    /** Writes out the current block when it has a direction and holds text. */
    void Finish();
    /** Appends the buffered block to the file (only when enabled). */
    void SaveToFile();
    /** Forgets the buffered block; the column starts again at 0. */
    void Clear();

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    void SetNameSuffix(const QString &suffix) { m_nameSuffix = suffix; }

    /** The text of the current block, as it would be written. */
    QByteArray Buffered() const { return m_buffer; }

private:
    void AddData(QByteArrayView data, bool keepControl);
    void AddChar(char c);
    void AddAscii(QByteArrayView text);

    bool m_enabled = false;
    QString m_fileName;
    Direction m_direction = None;
    int m_column = 0;
    QByteArray m_buffer;
    QString m_nameSuffix;
};
