#pragma once

#include <QString>

/** The numbered messages of the XML parser (German keys, translated before use). */
namespace UpPXMLTx {

inline constexpr const char *Messages[] = {
    "",
    "(XML/001) Ungültiges Zeichen am Anfang des Tags",
    "(XML/002) Ungültiges Zeichen der Nähe der Properties",
    "(XML/003) Ungültiges Zeichen in der Nähe eines Property-Werts",
    "(XML/004) Am Ende eines Tags '>' erwartet",
    "(XML/005) Kommentar falsch eingeleitet",
    "(XML/006) Im Tag Tagende, vollständiges Tagende oder Property erwartet",
    "(XML/007) Fehler im Tagnamen",
    "(XML/008) Nach Propertynamen \"=\" erwartet",
    "(XML/009) Name des Tags für Gruppenabschluß fehlt",
    "(XML/010) Unzulässiger Gruppenabschluß",
    "(XML/011) Feld doppelt: %s (%s)",
    "(XML/012) Gruppenabschluß mit unterschiedlichen Tag-Namen: %s <> %s",
    "(XML/013) Daten wurden wahrscheinlich nicht berücksichtigt",
    "(XML/014) Fehler im XML-Kommando",
};

inline constexpr const char *FieldNotFound = "Das Feld '%s' wurde nicht gefunden";

/**
 * The text translation used for the messages. The base library cannot reach the component
 * library's translation, so a program installs it here at start-up; unset, texts stay German.
 */
using TTranslateFunc = QString (*)(const QString &);
void SetTranslateFunc(TTranslateFunc func);
QString Translate(const char *germanText);

} // namespace UpPXMLTx
