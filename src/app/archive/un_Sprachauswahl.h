#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <vector>

/**
 * One entry of a language list: the language code (three digits, empty for German), its name,
 * a further text and five small numbers (date order 1-6, date separator 1-3, then three values
 * of which only 1, 1 and 1-2 are valid). A number out of its range is 1.
 */
struct TObjSprachauswahl
{
    QString Code;
    QString Name;
    QString Text;
    std::array<int, 5> Werte{1, 1, 1, 1, 1};
};

/**
 * Parses one ";"-separated line "code;name;text;n1;n2;n3;n4;n5". The code is left-padded with
 * "0" to three characters. False (and nothing in entry) for a line whose code is not empty and
 * not one to three digits, or that has no name field.
 */
bool ParseSprachauswahl(const QString &line, TObjSprachauswahl &entry);

/** The language codes that a print may choose. */
bool IstDruckSprache(const QString &code);

/**
 * The entries of a language list file (Windows-1252; "#" lines and empty lines skipped, bad
 * lines skipped). An entry is kept only when its code is a print language and available(code)
 * says its language files exist.
 */
std::vector<TObjSprachauswahl>
ParseSprachCfg(QByteArrayView content, const std::function<bool(const QString &)> &available);

/** True when lngDir/<code>/ holds "Form<code>.lng" and "Text<code>.lng" (letter case ignored). */
bool SprachdateienVorhanden(const QString &lngDir, const QString &code);

/**
 * The print languages: "Deutsch" (empty code) first, then the entries of lngDir/sprache.cfg
 * whose language files exist. A missing or unreadable file gives "Deutsch" only.
 */
std::vector<TObjSprachauswahl> LeseSprachauswahl(const QString &lngDir);

/**
 * Switches the program's language (code and folder lngDir/<code>) for a print and switches the
 * previous language and folder back when it goes out of scope, also when the print throws.
 */
class PrintLanguageGuard
{
public:
    PrintLanguageGuard(const QString &code, const QString &lngDir);
    ~PrintLanguageGuard();
    PrintLanguageGuard(const PrintLanguageGuard &) = delete;
    PrintLanguageGuard &operator=(const PrintLanguageGuard &) = delete;

private:
    QString m_code;
    QString m_dir;
};
