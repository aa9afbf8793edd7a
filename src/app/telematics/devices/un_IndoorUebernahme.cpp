#include "un_IndoorUebernahme.h"

#include "fo_EditTerminal_logic.h"
#include "tu_Terminal.h"
#include "un_KienzleTABTable.h"

#include <QTime>

#include <array>

namespace {

int Zahl(const QString &text, int ersatz)
{
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    return ok ? wert : ersatz;
}

bool Ja(const QString &text)
{
    return text.trimmed().compare(QLatin1String("JA"), Qt::CaseInsensitive) == 0;
}

double Uhrzeit(const QString &text)
{
    const QDateTime t = ParseTABDateTime(text);
    return t.isValid() ? t.time().msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

} // namespace

IndoorUebernahme takeIndoorEntry(const TDownloadTerminalDeviceItem &e, TRecTerminal &r)
{
    IndoorUebernahme u;
    const auto v = [&e](const char *name) { return e.Value(QString::fromUtf8(name)); };
    const QString mac = e.DeviceId.isEmpty() ? v("Geräte-ID") : e.DeviceId;
    r.IndoorMacAdresse = MacText(MacTeile(mac, QLatin1Char(':')));

    const int zone = -Zahl(v("Zeitzone [sek.]"), -3600) / 3600 + 12;
    u.Zeitzone = zone < 0 || zone >= ZeitzonenTexte().size() ? 12 : zone;
    r.ZeitzoneBias = ZeitzonenBias(u.Zeitzone);
    r.ZeitSchema = Ja(v("Mit Sommerzeit")) ? 1 : 0;
    u.SommerzeitDelta = -Zahl(v("Sommerzeit [sek.]"), -3600) / 3600 > 0 ? 1 : 0;
    r.ZeitzoneSommerzeit = u.SommerzeitDelta == 1 ? 60 : 0;

    r.IPAdresse = IpText(IpTeile(v("IP-Adresse")));
    r.IndoorSubnetMaske = IpText(IpTeile(v("Subnet-Maske")));
    r.IndoorGateway = IpText(IpTeile(v("Default-Gateway")));
    r.CtrlPort = Zahl(v("TCP-Datenport"), 0);
    r.IndoorMaxTageArchiv = Zahl(v("Archivdauer [Tage]"), 0);
    r.IndoorMinSpeicherFrei = Zahl(v("min. freier Speicherplatz [MBytes]"), 0);
    const QString art = v("Verbindungsart").trimmed();
    r.IndoorAbrufMethode = art == QLatin1String("0") ? 1 : art == QLatin1String("2") ? 2 : 0;
    r.IndoorSprachKz = v("Sprache").trimmed();
    r.TerminalBez = v("Bezeichnung");
    r.IndoorComPort = Zahl(v("COM-Port"), 0);
    r.IndoorGPRSAccessPoint = v("Access Point Name (APN)");
    r.IndoorGPRSBenutzer = v("Benutzername");
    r.IndoorGPRSPasswort = v("Passwort");
    r.IndoorGPRSHostAdresse = v("Server - IP-Adresse / Name");
    r.IndoorGPRSHostPort = Zahl(v("Server - Portnummer"), 0);
    r.IndoorGPRSDnsServer = v("DNS-Server");
    r.IndoorGPRSAccessVon = Uhrzeit(v("GPRS Verbindung 'von'"));
    r.IndoorGPRSAccessBis = Uhrzeit(v("GPRS Verbindung 'bis'"));
    static const std::array<const char *, 6> optionen = {
        "Letzte Aktivität",           "Summe des aktuellen Tages", "Summe der aktuellen Woche",
        "Summe des aktuellen Monats", "Nächster Download",         "restliche Lenkzeit"};
    int bits = r.IndoorDisplayOptions;
    for (std::size_t i = 0; i < optionen.size(); ++i)
        bits = MitBit(bits, 1 << i, Ja(v(optionen[i])));
    r.IndoorDisplayOptions = bits;
    r.IndoorDisplayNextDL = Zahl(v("Intervall f. N. Download [Tage]"), 28);
    r.IndoorDisplayDuration = Zahl(v("Anzeigedauer [s]"), 5);
    return u;
}
