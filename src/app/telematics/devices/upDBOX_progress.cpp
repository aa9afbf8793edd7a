#include "upDBOX_progress.h"

#include <QString>

#include <algorithm>

int DBoxElementKind(std::uint8_t tag)
{
    if (tag >= 0xA1 && tag <= 0xA7)
        return tag - 0xA1 + 2;
    if (tag >= 0xAB && tag <= 0xAF)
        return tag - 0xAB + 9;
    return 0;
}

QString DBoxProgressText(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("Keine Daten erhalten. Bitte warten...");
    case 2:
        return QStringLiteral("Lade Übersicht");
    case 3:
        return QStringLiteral("Lade Aktivitäten");
    case 4:
        return QStringLiteral("Lade Ereignisse/Störungen");
    case 5:
        return QStringLiteral("Lade Geschwindigkeiten");
    case 6:
        return QStringLiteral("Lade technische Daten");
    case 7:
        return QStringLiteral("Lade Kartenauslesung FE");
    case 8:
        return QStringLiteral("Lade Kartenauslesung Kartenleser");
    case 9:
        return QStringLiteral("Lade Geschwindigkeitsprofil");
    case 10:
        return QStringLiteral("Lade 4Hz-Geschwindigkeitsaufzeichnung");
    case 11:
        return QStringLiteral("Lade Drehzahlprofil");
    case 12:
        return QStringLiteral("Lade Signalaufzeichnung");
    case 13:
        return QStringLiteral("Lade Logbuchaufzeichnung");
    default:
        return {};
    }
}

void DBoxProgressParser::Reset()
{
    m_progress = {};
    m_state = 0;
    m_pending = 0;
    m_value = 0;
}

void DBoxProgressParser::Report()
{
    if (m_callback)
        m_callback(m_progress);
}

void DBoxProgressParser::Fail()
{
    m_state = ErrorState;
    m_progress.Kind = 1;
}

// The first length byte: a short form completes at once, 0x80 + n (n at most 4) waits for n
// more bytes. Returns false for a form the stream cannot hold.
bool DBoxProgressParser::TakeLength(std::uint8_t byte, int shortNext, int longNext,
                                    std::int32_t &value, bool &complete)
{
    if (byte < 0x80) {
        value = byte;
        complete = true;
        m_state = shortNext;
        return true;
    }
    m_pending = byte - 0x80;
    if (m_pending > 4)
        return false;
    m_value = 0;
    complete = m_pending == 0;
    if (complete)
        value = 0;
    m_state = complete ? shortNext : longNext;
    return true;
}

void DBoxProgressParser::Feed(const char *data, qsizetype count)
{
    bool elementData = false;
    qsizetype i = 0;
    auto fixLength = [](std::int64_t v) {
        return std::int32_t(std::min<std::int64_t>(v, 0x7FFFFFFF));
    };
    while (i < count) {
        const auto b = std::uint8_t(data[i]);
        if (m_state >= 3 || m_state == ErrorState)
            ++m_progress.TotalPos;
        bool complete = false;
        switch (m_state) {
        case ErrorState:
            break;
        case 0:
            if (b == 0xF0)
                m_state = 1;
            else
                Fail();
            break;
        case 1:
            if (!TakeLength(b, 3, 2, m_progress.TotalSize, complete) ||
                (complete && m_progress.TotalSize == 0))
                Fail();
            break;
        case 2:
            m_value = (m_value << 8) | b;
            if (--m_pending == 0) {
                m_progress.TotalSize = fixLength(m_value);
                m_state = m_progress.TotalSize == 0 ? ErrorState : 3;
                if (m_state == ErrorState)
                    Fail();
            }
            break;
        case 3:
        case 6:
            if (m_state == 3 && b == 0xF1) {
                ++m_progress.FileCount;
                m_state = 4;
            } else if (const int kind = DBoxElementKind(b); kind != 0) {
                if (m_state == 6)
                    ++m_progress.FilePos;
                m_progress.Kind = kind;
                m_state = 7;
            } else {
                Fail();
            }
            break;
        case 4:
            if (!TakeLength(b, 3, 5, m_progress.FileSize, complete))
                Fail();
            else if (complete)
                m_progress.FilePos = 0;
            break;
        case 5:
            m_value = (m_value << 8) | b;
            if (--m_pending == 0) {
                m_progress.FileSize = fixLength(m_value);
                m_progress.FilePos = 0;
                m_state = m_progress.FileSize != 0 ? 6 : 3;
            }
            break;
        case 7:
            ++m_progress.FilePos;
            if (!TakeLength(b, 9, 8, m_progress.ElementSize, complete)) {
                Fail();
            } else if (complete) {
                m_progress.ElementPos = 0;
                if (m_progress.ElementSize == 0)
                    m_state = 3;
            }
            break;
        case 8:
            ++m_progress.FilePos;
            m_value = (m_value << 8) | b;
            if (--m_pending == 0) {
                m_progress.ElementSize = fixLength(m_value);
                m_progress.ElementPos = 0;
                m_state = m_progress.ElementSize == 0 ? 3 : 9;
            }
            break;
        case 9: {
            const qsizetype need = m_progress.ElementSize - m_progress.ElementPos;
            const auto take = std::int32_t(std::min(need, count - i));
            // this byte is counted above; the others of the run here
            m_progress.TotalPos += take - 1;
            m_progress.FilePos += take;
            m_progress.ElementPos += take;
            i += take;
            elementData = true;
            if (m_progress.ElementPos >= m_progress.ElementSize) {
                m_state = 3;
                Report();
                elementData = false;
            }
            continue;
        }
        default:
            break;
        }
        ++i;
    }
    if (m_state == ErrorState) {
        m_progress.Kind = 1;
        if (m_progress.TotalSize < m_progress.TotalPos)
            m_progress.TotalSize = m_progress.TotalPos;
        Report();
    } else if (elementData) {
        Report();
    }
}
