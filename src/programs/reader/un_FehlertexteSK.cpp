/*
 * Gives each message number of the reduced reader its German text, which also serves as the key
 * for translation. A number is looked up in a small table of own wordings first and falls back to
 * the main program's table when it has no entry there. The other two functions build on that key:
 * one returns the translated and filled text, the other hands the message to the shared message
 * window. Numbers outside 1 to 226 give an empty key.
 */
#include "un_FehlertexteSK.h"

#include "un_Fehlertexte.h"

#include <map>

namespace {

// The table is built on the first call and then shared by reference, so a lookup copies nothing
// but the text it finds.
const std::map<int, QString> &Eigene()
{
    // The lookup goes by the map key alone; the number in brackets is part of the shown text, so a
    // new entry needs both to agree.
    static const std::map<int, QString> texte = {
        {1, QStringLiteral("(001) Ungültiger Benutzer")},
        {2, QStringLiteral("(002) Ungültiges Passwort")},
        {8, QStringLiteral("(008) Daten wurden eingelesen und im lokalen Archiv gespeichert, aber "
                           "noch nicht ins Server-Verzeichnis kopiert ! \\r\\nWollen Sie "
                           "fortfahren?")},
        {30, QStringLiteral("(030) Karte bereits mehrfach ausgegeben (z.B. Ersatzindex: %d; "
                            "Erneuerungsindex: %d)")},
        {39, QStringLiteral("(039) Fehler bei Anpassung der Datenbank: Scriptdatei \"%s\"")},
        {65, QStringLiteral("(065) Fehler! Die Karte \"%s\" konnte nicht anglegt/geändert "
                            "werden!")},
        {66, QStringLiteral("(066) Fehler! Die Fahrzeugeinheit \"%s\" konnte nicht "
                            "anglegt/geändert werden!")},
        {159, QStringLiteral("(159) Verarbeitung abgeschlosseen")},
        {212, QStringLiteral("(212) Der Mandant nicht gelöscht werden! Es sind noch "
                             "Kartenstammdaten vorhanden!")},
        {213, QStringLiteral("(213) Der Mandant nicht gelöscht werden! Es sind noch "
                             "Fahrzeugstammdaten vorhanden!")},
        {214, QStringLiteral("(214) Der Mandant nicht gelöscht werden! Es sind noch Karten- und "
                             "Fahrzeugstammdaten vorhanden!")},
        {215, QStringLiteral("(215) Server-Verzeichnis leer")},
        {216, QStringLiteral("(216) Server-Verzeichnis nicht vorhanden")},
        {217, QStringLiteral("(217) Server-Verzeichnis nicht verfügbar")},
        {218, QStringLiteral("(218) Keine Dateien an eMail angehängt")},
        {219, QStringLiteral("(219) Fehler beim Aufruf der Homepage über installierten Browser: "
                             "%s")},
        {220, QStringLiteral("(220) Download-Verzeichnis leer")},
        {221, QStringLiteral("(221) Download-Verzeichnis nicht vorhanden")},
        {222, QStringLiteral("(222) Download abbrechen ?")},
        {223, QStringLiteral("(223) Passwort und Bestätigungs-Passwort nicht identisch")},
        {224, QStringLiteral("(224) ACHTUNG! Die angegebene Schnittstelle ist dem System nicht "
                             "bekannt oder wurde nicht registriert.")},
        {225, QStringLiteral("(225) SmarTach DBox wurde an COM%d gefunden")},
        {226, QStringLiteral("(226) Die neuen Spracheinstellungen werden im Hauptformular und in "
                             "evtl. bereits genutzten Funktionen erst nach Neustart von "
                             "DRO|VANA-WebClient verwendet!")},
    };
    return texte;
}

} // namespace

QString MessageKeySK(int number)
{
    // The range is tested before either table is asked. Number 3 has no own entry and takes the
    // main program's text, while 227 ends here with an empty string.
    if (number < 1 || number > MessageCountSK)
        return QString();
    const auto it = Eigene().find(number);
    return it != Eigene().end() ? it->second : MessageKey(number);
}

QString MessageTextSK(int number, const QStringList &args)
{
    const QString key = MessageKeySK(number);
    if (key.isEmpty())
        return QString();
    const QString text = TranslateText(key);
    // Without arguments the places stay in the text as they are: 225 then still reads "COM%d".
    return args.isEmpty() ? text : FillMessage(text, args);
}

int ShowUserMessageSK(int number, int kind, const TMsgDlgButtons &buttons, const QStringList &args)
{
    const QString key = MessageKeySK(number);
    // A message without arguments goes on as its German key. With arguments it has to be
    // translated before the places are filled, because a filled text no longer matches the key.
    if (args.isEmpty())
        return ShowUserMessage(key, kind, buttons);
    // Backslashes in the arguments are doubled because the window's texts write line breaks as
    // backslash sequences, as text 8 does. A folder name such as C:\neu would otherwise bring in a
    // sequence of its own.
    QStringList escaped;
    escaped.reserve(args.size());
    for (const QString &a : args)
        escaped.append(QString(a).replace(QLatin1Char('\\'), QStringLiteral("\\\\")));
    return ShowUserMessage(FillMessage(TranslateText(key), escaped), kind, buttons);
}
