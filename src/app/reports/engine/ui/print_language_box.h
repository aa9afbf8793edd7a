#pragma once

// The box of the print language in the windows that print in a language of their own choice.

class QComboBox;
class QString;

/**
 * Fills `box` with the print languages of `lngDir` (readLanguageChoice), each with its flag and
 * its code as data, and selects the program's current language (else the first, German).
 */
void FillPrintLanguages(QComboBox *box, const QString &lngDir);
