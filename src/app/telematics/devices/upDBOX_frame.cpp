/*
 * Packs commands into frames, takes replies apart byte by byte and turns error codes into text.
 * Both directions share the layout 02 61 00, a two-byte length, the content, an XOR checksum and
 * 03. DBoxReplyReader keeps its position in m_state between calls, so a reply may arrive in chunks
 * of any size.
 */
#include "upDBOX_frame.h"

#include "Errcode.h"

QByteArray DBoxCommandFrame(std::uint8_t command, const QByteArray &data)
{
    QByteArray f;
    f.reserve(int(data.size()) + 8);
    // The length counts the command byte as well as the data, so a command without data has length
    // 1.
    const int length = int(data.size()) + 1;
    f.append(char(0x02)).append(char(0x61)).append(char(0x00));
    f.append(char((length >> 8) & 0xFF)).append(char(length & 0xFF));
    f.append(char(command)).append(data);
    std::uint8_t x = 0;
    // Starts at index 1 because the leading 0x02 is not part of the checksum. Command 0x10 without
    // data becomes 02 61 00 00 01 10 70 03, as 61 ^ 00 ^ 00 ^ 01 ^ 10 = 70.
    for (qsizetype i = 1; i < f.size(); ++i)
        x ^= std::uint8_t(f.at(i));
    f.append(char(x)).append(char(0x03));
    return f;
}

void DBoxReplyReader::Reset()
{
    m_state = 0;
    m_xor = 0;
    m_received = 0;
    m_length = 0;
    m_error = 0;
    m_payload.clear();
}

DBoxReplyReader::Step DBoxReplyReader::Feed(std::uint8_t byte)
{
    switch (m_state) {
    case 0:
        // Bytes ahead of a start byte are skipped, so noise before a frame does no harm.
        if (byte == 0x02)
            m_state = 1;
        return Step::More;
    case 1:
        if (byte == 0x61) {
            // Assigned rather than XORed in, which drops the sum of any earlier frame.
            m_xor = byte;
            m_state = 2;
        } else {
            m_state = 0;
        }
        return Step::More;
    case 2:
        if (byte != 0x00) {
            m_state = 0;
            return Step::More;
        }
        m_xor ^= byte;
        m_state = 3;
        return Step::Renewed;
    case 3:
        m_xor ^= byte;
        // The high byte comes first: 01 and then 2C give 0x012C, or 300 bytes.
        m_length = int(byte) << 8;
        m_state = 4;
        return Step::More;
    case 4:
        m_xor ^= byte;
        m_length |= byte;
        m_payload.clear();
        m_payload.reserve(m_length);
        // An empty payload has to bypass state 5, which compares the size only after appending a
        // byte and so would never find it equal to 0.
        m_state = m_length == 0 ? 6 : 5;
        return Step::More;
    case 5:
        m_xor ^= byte;
        m_payload.append(char(byte));
        if (m_payload.size() == m_length)
            m_state = 6;
        return Step::More;
    case 6:
        // Kept out of m_xor, because the sum covers only the bytes before it.
        m_received = byte;
        m_state = 7;
        return Step::More;
    default:
        // Set before the checks, so the reader waits for a new frame whether this one passes or
        // fails. A frame with both a wrong end byte and a wrong checksum reports the end byte.
        m_state = 0;
        if (byte != 0x03) {
            m_error = DBoxCode::EndByte;
            return Step::Failed;
        }
        if (m_received != m_xor) {
            m_error = DBoxCode::Checksum;
            return Step::Failed;
        }
        return Step::Done;
    }
}

// Covers the statuses the box itself reports; an unknown one gives an empty text.
QString DBoxStatusText(int status)
{
    switch (status) {
    case 0x70:
        return QStringLiteral("Run of configuration not completed");
    case 0x71:
        return QStringLiteral("The language parameter is not supported");
    case 0x72:
        return QStringLiteral("Problem in the mode");
    case 0x73:
        return QStringLiteral("One of the parameters of the menu is not valid : invalid option "
                              "number");
    case 0x80:
        return QStringLiteral("Transfer demand refused by the D-Box (D-Box not ready, not "
                              "expected demand, etc.)");
    case 0x81:
        return QStringLiteral("Data length not compatible");
    case 0x82:
        return QStringLiteral("Impossible transfer by the D-Box (data not available, etc.)");
    case 0x83:
        return QStringLiteral("No more data to transfer");
    default:
        return {};
    }
}

// The transfer's own codes and the box's statuses share one number range here. The own codes are
// matched first, so a new one must not equal a box status, or it would hide that status's text.
// The system error's text is used only for the four file errors.
QString FehlerText(int errorCode, std::uint32_t osError)
{
    const QString os = ErrorCodeText(std::int32_t(osError));
    switch (errorCode) {
    case DBoxCode::ReadFile:
        return QStringLiteral("Fehler beim Lesen der Datei: ") + os;
    case DBoxCode::WriteFile:
        return QStringLiteral("Fehler beim Schreiben der Datei: ") + os;
    case DBoxCode::CreateFile:
        return QStringLiteral("Fehler beim Erstellen der Datei: ") + os;
    case DBoxCode::DeleteFile:
        return QStringLiteral("Fehler beim Löschen der Datei: ") + os;
    case DBoxCode::NoAnswer:
        return QStringLiteral("Keine Antwort von DBOX. DBOX entweder aus oder nicht korrekt mit "
                              "PC verbunden");
    case DBoxCode::EndByte:
    case DBoxCode::Checksum:
        return QStringLiteral("Übertragungsfehler. Transfer nochmal starten");
    case DBoxCode::OpenPort:
        return QStringLiteral("Kann Schnittstelle nicht öffnen");
    case DBoxCode::BadTlv:
        return QStringLiteral("Heruntergeladene TLV-Datei ist fehlerhaft");
    case DBoxCode::NoMemory:
        return QStringLiteral("Kein Speicher mehr zur Verfügung");
    default:
        return DBoxStatusText(errorCode);
    }
}
