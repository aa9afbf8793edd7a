#include "transtexts.h"

#include "tu_hcomplib_text.h"

#include <QRegularExpression>

#include <iterator>

namespace {

/** The transfer error table: the code in four hexadecimal digits, "=", the message. */
constexpr const char *TransferFehlertabelle[] = {
    "0000=OK",
    "0005=Sendepuffer zu klein für Übertragung",
    "0006=Angeforderte Anzahl Datenbytes stimmt nicht mit den vom Terminal gelieferten überein",
    "0007=Fehler in internen Windowsroutinen aufgetreten",
    "0008=Terminal meldet: kann Funktion nicht ausführen",
    "0009=Prüfwert stimmt nicht mit Block überein",
    "0010=Funktionsnummer nicht korrekt",
    "0011=Telegrammnummer nicht korrekt",
    "0012=Timeout",
    "0013=kann Verbindung nicht aufbauen",
    "0014=Modem legt nicht auf",
    "0015=Leitung unsauber",
    "0016=Terminal zu beschäftigt",
    "0017=Satz nicht vollständig",
    "0100=Modem kann keine Verbindung zum Modem gegenüber aufbauen",
    "0101=Kann Modemparameter nicht vollständig laden",
    "0102=Terminaltabelle wurde nicht übergeben",
    "0103=Modemtyp nicht gefunden",
    "0104=Modembefehl wurde nicht positiv bestätigt",
    "0105=Modem antwortet nicht auf Befehle",
    "0106=Angesprochenes Terminal übergibt falsche Terminalnummer: ",
    "0107=RAS-Adresse nicht angegeben",
    "0108=RAS-Parameterbereich in VELMORA32.INI ist nicht aktuell. Alle Programme schließen und "
    "wieder starten.",
    "0109=Interner Programmfehler im RAS-Bereich aufgetreten. Alle Programme schließen und wieder "
    "starten.",
    "0110=RAS-Anwahl fehlgeschlagen",
    "0111=RAS-Steuerung beendet sich gerade. Bitte Terminal noch mal anwählen.",
    "0112=RAS-Steuerung hat bereits eine Leitung geöffnet. Bitte Terminal noch mal anwählen.",
    "0113=RAS-Adresse ist unbekannt. Bitte im Terminalstamm prüfen.",
    "0114=RAS-Steuerung ist nicht mehr aktiv. Bitte RAS kontrollieren. Eine Leitung könnte noch "
    "aktiv sein.",
    "0115=RAS-Steuerungsprogramm (MV0003) fehlt.",
    "0116=Steuerungsprogramm '%s' kann nicht gestartet werden: %s.",
    "0200=Anmeldung fehlgeschlagen: Benutzer oder Passwort unzulässig",
    "0201=Kann Verzeichnis nicht wechseln: %s",
    "0202=Kann Dateiliste nicht holen",
    "0203=Kann Datei '%s' im Terminal nicht löschen",
    "0204=Kann Datei '%s' nicht zum Terminal übertragen",
    "0205=Terminal exportiert keine Archivdateien",
    "0206=Kann keine Verbindung zum Terminal mit der Adresse %s aufbauen",
    "0207=Kann Schnittstelle Port %d nicht öffnen",
    "0208=Terminal kann Datei '%s' nicht archivieren",
    "0209=Kann Datei nicht öffnen",
    "0210=Kann LOG-Verzeichnis '%s' nicht erstellen",
    "0211=Kann kein LOG-Verzeichnis ermitteln",
    "0212=Kann Datei '%s' im Terminal nicht umbenennen",
    "0213=Autoimportverzeichnis nicht gesetzt",
    "0214=Autoimportverzeichnis '%s' nicht angelegt",
    "0215=Kann '%s' nicht erstellen.",
    "0216=Kann '%s' nicht in '%s' umbenennen. Bitte manuell umbenennen.",
    "0217=Kann '%s' nicht löschen. Bitte manuell löschen.",
    "0218=Kann '%s' nicht nach '%s' kopieren. Bitte manuell kopieren.",
    "0219=Fehler beim Konfigurieren der '%s'-Datei: %s",
    "0220=Weitere Benutzer sind mit Terminal verbunden",
    "0221=Fehler beim Export von Daten: $%8.8X",
    "0222=Fehler beim Import von Daten: $%8.8X",
    "0223=Fehler beim Setzen der Zeit: $%8.8X",
    "0224=Fehler beim Holen des Systemstati: $%8.8X",
    "0225=Fehler beim Holen des Systemkonfig: $%8.8X",
    "0226=Kann auf Datei nicht zugreifen",
    "0227=Konfiguration konnte nicht aktiviert werden: %s",
    "0228=Terminal konnte nicht neu gestartet werden: %s",
    "0229=Fehler beim Setzen der Zeit: %s",
    "7FFE=Keinen Fehlertext zum Fehler %d gefunden",
    "7FFF=Fehler bei Übertragung aufgetreten",
};
static_assert(std::size(TransferFehlertabelle) == 63);

QString Hex4(qint32 code)
{
    return QStringLiteral("%1").arg(quint32(code) & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

/** The translated entry's part behind its first "=". */
QString EntryText(const char *entry)
{
    const QString translated = TranslateText(QString::fromUtf8(entry));
    return translated.mid(translated.indexOf(u'=') + 1);
}

const QRegularExpression &Placeholder()
{
    static const QRegularExpression pattern(QStringLiteral("%(\\d*(\\.\\d+)?)?[sdxX]"));
    return pattern;
}

} // namespace

QString FehlerText(qint32 code)
{
    const QString key = Hex4(code);
    for (const char *entry : TransferFehlertabelle) {
        if (QLatin1String(entry, 4) == key)
            return EntryText(entry);
    }
    return FillPlaceholders(EntryText(TransferFehlertabelle[std::size(TransferFehlertabelle) - 2]),
                            {QString::number(code)});
}

QString SchrittText(const char *stepFormat, qint32 code)
{
    QString step = TranslateText(QString::fromUtf8(stepFormat));
    step.replace(QLatin1String("%04.4X"), Hex4(code));
    return step + QStringLiteral(": ") + FehlerText(code);
}

QString FillPlaceholders(const QString &text, const QStringList &args)
{
    QString out;
    qsizetype at = 0;
    int next = 0;
    auto it = Placeholder().globalMatch(text);
    while (it.hasNext() && next < args.size()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        out += args[next++];
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

QString StationCode(quint32 code)
{
    return QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')).toUpper();
}
