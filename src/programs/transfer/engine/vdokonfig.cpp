#include "vdokonfig.h"

#include "tu_hlib.h"

#include <QtEndian>

namespace {

class Satz
{
public:
    Satz() : m_bytes(VdoKonfigGroesse, '\0') {}

    void Text(int offset, int maxChars, const QString &text)
    {
        // Zero-terminated inside its field: the rest of the field stays 0.
        const QByteArray bytes = text.toLatin1().left(maxChars);
        m_bytes.replace(offset, bytes.size(), bytes);
    }
    void Int32(int offset, qint32 value)
    {
        qToLittleEndian<qint32>(value, m_bytes.data() + offset);
    }
    void Int16(int offset, qint16 value)
    {
        qToLittleEndian<qint16>(value, m_bytes.data() + offset);
    }
    void Flag(int offset, bool on) { Int32(offset, on ? -1 : 0); }
    QByteArray Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace

QByteArray VdoKonfigurationssatz(const TRecTerminal &t, TDateTime utcNow,
                                 TVdoAdressWechsel *wechsel)
{
    Satz s;
    s.Text(0, 17, QString(t.IndoorMacAdresse).replace(u'-', u':'));
    s.Int32(20, static_cast<qint32>(DateTimeToTimeReal(utcNow)));
    s.Int32(24, t.ZeitzoneBias * -60);
    s.Int32(28, t.ZeitzoneID);
    s.Int32(32, t.ZeitzoneSommerzeit * -60);
    const bool indoorGesetzt = !IstIPAdresseLeer(t.IndoorIPAdresse);
    s.Text(36, 15, indoorGesetzt ? t.IndoorIPAdresse : t.IPAdresse);
    s.Text(52, 15, t.IndoorSubnetMaske);
    s.Text(68, 15, t.IndoorGateway);
    s.Int32(84, t.IndoorTCPDatenport != 0 ? t.IndoorTCPDatenport : t.CtrlPort);
    s.Int32(88, t.IndoorMaxTageArchiv);
    s.Int32(92, t.IndoorMinSpeicherFrei);
    s.Text(96, 3, t.IndoorSprachKz);
    s.Text(104, 29, t.IndoorGPRSAccessPoint);
    s.Text(134, 29, t.IndoorGPRSBenutzer);
    s.Text(164, 29, t.IndoorGPRSPasswort);
    s.Text(194, 29, t.IndoorGPRSHostAdresse);
    s.Int32(224, t.IndoorGPRSHostPort);
    s.Text(228, 29, t.IndoorGPRSDnsServer);
    s.Flag(266, (t.TAFLAGS & 0x2) != 0);
    s.Text(274, 10, QStringLiteral("--DEFAULT-"));
    const int o = t.IndoorDisplayOptions;
    s.Flag(292, (o & 0x2) != 0);
    s.Flag(296, (o & 0x4) != 0);
    s.Flag(300, (o & 0x8) != 0);
    s.Flag(304, (o & 0x1) != 0);
    s.Flag(308, (o & 0x10) != 0);
    s.Int16(312, static_cast<qint16>(t.IndoorDisplayNextDL));
    s.Int16(314, static_cast<qint16>(t.IndoorDisplayDuration));
    s.Flag(316, (o & 0x20) != 0);
    if (wechsel) {
        wechsel->Adresse = indoorGesetzt && NormalisiereIPAdresse(t.IndoorIPAdresse) !=
                                                NormalisiereIPAdresse(t.IPAdresse);
        wechsel->Port = t.IndoorTCPDatenport != 0 && t.IndoorTCPDatenport != t.CtrlPort;
    }
    return s.Bytes();
}

int VdoKonfigLaenge(int version)
{
    if (version < 103)
        return 104;
    if (version < 202)
        return 266;
    if (version < 207)
        return 270;
    if (version < 303)
        return 284;
    if (version < 332)
        return 288;
    if (version < 335)
        return 316;
    return VdoKonfigGroesse;
}
