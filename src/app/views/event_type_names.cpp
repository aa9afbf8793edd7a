/*
 * Looks up the German name of a numeric code in a fixed table by scanning it from the top. The
 * names come back untranslated, as pointers to string literals that stay valid for the whole run
 * and must not be freed.
 */
#include "event_type_names.h"

#include <utility>

const char *EreignisTypName(int code)
{
    // Codes form blocks starting at 0, 16, 32, 48 and 64, with gaps between them. Keep each code
    // unique, because the first match wins. Names do repeat, as with 22 and 35, so a text can't be
    // mapped back to one code.
    static const std::pair<int, const char *> texte[] = {
        {0, "Allgemeine Ereignisse - na"},
        {1, "Einstecken einer ungültigen Karte"},
        {2, "Kartenkonflikt"},
        {3, "Zeitüberlappung"},
        {4, "Lenken ohne geeignete Karte"},
        {5, "Einstecken der Karte während des Lenkens"},
        {6, "Letzter Vorgang nicht korrekt abgeschlossen"},
        {7, "Geschwindigkeitsüberschreitung"},
        {8, "Unterbrechung der Stromversorgung"},
        {9, "Datenfehler Weg und Geschwindigkeit"},
        {16, "Sicherheitsverletzende Versuche an der Fahrzeugeinheit - na"},
        {17, "Fehlgeschlagene Authentisierung des Weg- und/oder Geschwindigkeitsgebers"},
        {18, "Authentisierungsfehler der Kontrollgerätkarte"},
        {19, "Unbefugte Veränderung des Weg- und/oder Geschwindigkeitsgebers"},
        {20, "Integritätsfehler der Kartendateneingabedaten"},
        {21, "Integritätsfehler der gespeicherten Benutzerdaten"},
        {22, "Interner Datenübertragungsfehler"},
        {23, "Unberechtigtes Öffnen des Gehäuses"},
        {24, "Hardwaremanipulation"},
        {32, "Sicherheitsverletzende Versuche Weg- und/oder Geschwindigkeitsgeber - na"},
        {33, "Fehlgeschlagene Authentisierung"},
        {34, "Integritätsfehler der Speicherdaten"},
        {35, "Interner Datenübertragungsfehler"},
        {36, "Unberechtigtes Öffnen des Gehäuses"},
        {37, "Hardwaremanipulation"},
        {48, "Störungen Kontrollgerät - na"},
        {49, "FE-interne Störung"},
        {50, "Druckerstörung"},
        {51, "Anzeigestörung"},
        {52, "Störung beim Herunterladen"},
        {53, "Sensorstörung"},
        {64, "Kartenstörungen - na"},
    };
    for (const auto &[c, name] : texte)
        if (c == code)
            return name;
    // Reached for negative codes and for gaps such as 10 to 15; callers must test for it before
    // building a string.
    return nullptr;
}
