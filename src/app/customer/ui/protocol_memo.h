#pragma once

// The protocol memo of the customer windows: its popup "Speichern unter..." saves the lines as
// a plain text file.

#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

/** Gives the memo the popup item "Speichern unter..." (pmProtokollSpeichernUnter). */
void AddProtokollSpeichernPopup(QPlainTextEdit *memo, const std::function<void()> &speichern);

/**
 * Writes the memo's lines to `datei`; with an empty name a save dialog (title, filter, ".log"
 * by default) opens in the program folder first. Gives false with `fehler` set when the file
 * cannot be written; a cancelled dialog writes nothing and gives true.
 */
bool SpeichereProtokoll(QWidget *parent, const QPlainTextEdit &memo, QString datei,
                        const QString &titel, const QString &filter, QString *fehler = nullptr);
