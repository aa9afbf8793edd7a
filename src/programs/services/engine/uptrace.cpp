/*
 * Collects traced bytes in a memory block in readable form and appends the block to a file when
 * the direction changes or Finish is called. Trace sets the direction before AddData runs, because
 * AddData writes the header from it when the buffer is empty. SaveToFile does not empty the
 * buffer, so its callers here follow it with Clear. Everything added goes through AddChar, which
 * keeps the column for wrapping.
 */
#include "uptrace.h"

#include <QFile>

namespace {

constexpr int LineWidth = 80;
constexpr int OpenAttempts = 3;

/** Bytes written as they are: the printable ASCII set without blank, "[" and "_". */
bool IsPlain(quint8 b)
{
    // Blank is written as "_" and "[" opens an escape, so a real "_" or "[" must itself be
    // escaped, as "[5F]" and "[5B]", to stay distinguishable.
    return (b >= 0x21 && b <= 0x5A) || (b >= 0x5C && b <= 0x5E) || (b >= 0x60 && b <= 0x7E);
}

} // namespace

void THTrace::Trace(QByteArrayView data, bool received, bool keepControl)
{
    if (!m_enabled)
        return;
    const Direction next = received ? Received : Transmitted;
    // Only a switch between two set directions ends a block. Text recorded before the first
    // direction stays buffered, and the bytes that follow join it.
    if ((m_direction == Received && next == Transmitted) ||
        (m_direction == Transmitted && next == Received)) {
        SaveToFile();
        // The block is dropped even when it could not be written, so the buffer does not pile up
        // across direction changes.
        Clear();
    }
    m_direction = next;
    AddData(data, keepControl);
}

void THTrace::TraceText(const QString &text, bool keepControl)
{
    if (!m_enabled)
        return;
    AddData(text.toLatin1(), keepControl);
}

void THTrace::Finish()
{
    if ((m_direction == Received || m_direction == Transmitted) && !m_buffer.isEmpty()) {
        SaveToFile();
        Clear();
    }
}

void THTrace::SaveToFile()
{
    if (!m_enabled || m_fileName.isEmpty())
        return;
    QFile file(m_fileName);
    bool open = false;
    if (file.exists()) {
        // A file held by another writer for a moment is tried again; any other failure is final.
        for (int attempt = 0; attempt < OpenAttempts && !open; ++attempt) {
            // ReadWrite keeps the existing content, where WriteOnly alone would truncate it; the
            // seek below then makes the write an append.
            open = file.open(QIODevice::ReadWrite);
            if (!open && file.error() != QFileDevice::OpenError &&
                file.error() != QFileDevice::PermissionsError)
                break;
        }
        if (open)
            open = file.seek(file.size());
    } else {
        open = file.open(QIODevice::WriteOnly);
    }
    if (open)
        file.write(m_buffer);
}

void THTrace::Clear()
{
    m_buffer.clear();
    m_column = 0;
}

void THTrace::AddData(QByteArrayView data, bool keepControl)
{
    // An empty buffer marks the start of a block, so the header comes once per block and again
    // after each Clear.
    if (m_buffer.isEmpty()) {
        AddAscii("\r\n\r\n");
        const char *head = m_direction == Received      ? "Received"
                           : m_direction == Transmitted ? "Transmit"
                                                        : "NeitherNor";
        AddAscii(head);
        AddAscii(m_nameSuffix.toLatin1());
        AddAscii(":\r\n");
    }
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : data) {
        const auto b = static_cast<quint8>(c);
        // These control bytes go out raw on request, so line ends in the data break the trace line
        // too. Without keepControl a CR appears as "[0D]".
        if (keepControl && (b == 0x08 || b == 0x0A || b == 0x0D)) {
            AddChar(c);
        } else if (b == 0x20) {
            AddChar('_');
        } else if (IsPlain(b)) {
            AddChar(c);
        } else {
            AddChar('[');
            AddChar(hex[b >> 4]);
            AddChar(hex[b & 0x0F]);
            AddChar(']');
        }
    }
}

void THTrace::AddAscii(QByteArrayView text)
{
    for (const char c : text)
        AddChar(c);
}

void THTrace::AddChar(char c)
{
    if (c == '\r' || c == '\n') {
        m_column = 0;
    } else if (m_column >= LineWidth) {
        // The break goes straight into the buffer, and the column becomes 1 because the character
        // appended below already stands on the new line. An escape such as "[0D]" can therefore be
        // split between two lines.
        m_buffer.append("\r\n");
        m_column = 1;
    } else {
        ++m_column;
    }
    m_buffer.append(c);
}
