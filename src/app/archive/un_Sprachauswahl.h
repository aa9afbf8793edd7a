#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

/**
 * One entry of the language list: the language code (three digits, empty for German), its name,
 * a further text (the country) and five small numbers: date order 1-6, date separator 1-3, time
 * separator 1, date-time separator 1, decimal separator 1-2. A number that is missing, not a
 * number or out of its range is 1.
 */
struct TObjSprachauswahl
{
    QString Code;
    QString Name;
    QString Land;
    int DatumFormat = 1;
    int TrennerDatum = 1;
    int TrennerZeit = 1;
    int TrennerDatumZeit = 1;
    int TrennerDezimal = 1;
};

/**
 * Parses one line "code;name;text;n1;n2;n3;n4;n5" of the language list. The code is left-padded
 * with "0" to three characters. False (and entry untouched) for an empty line, a line that
 * begins with "#", a line without a name field, or a code that is not empty and not one to
 * three digits.
 */
bool ParseSprachauswahl(const QString &line, TObjSprachauswahl &entry);

/** The language codes that a print may choose. */
bool IstDruckSprache(const QString &code);

/**
 * The entries of a language list file in file order: UTF-8 when the content is valid UTF-8,
 * Windows-1252 otherwise; lines that do not parse are skipped. An entry is kept only when
 * offered(code) says so.
 */
std::vector<TObjSprachauswahl> ParseSprachCfg(QByteArrayView content,
                                              const std::function<bool(const QString &)> &offered);

/** True when lngDir/<code>/ holds "Form<code>.lng" and "Text<code>.lng" (letter case ignored). */
bool SprachdateienVorhanden(const QString &lngDir, const QString &code);

/**
 * The language list: German (the empty code, named deutsch) first, then the entries of
 * lngDir/sprache.cfg that offered(code) accepts. A missing or unreadable file gives German only.
 */
std::vector<TObjSprachauswahl> readLanguageList(const QString &lngDir,
                                                const std::function<bool(const QString &)> &offered,
                                                const QString &deutsch);

/**
 * The print languages: "Deutsch" first, then the entries of lngDir/sprache.cfg whose code is a
 * print language and whose language files exist.
 */
std::vector<TObjSprachauswahl> readLanguageChoice(const QString &lngDir);

/** The folder of the language files: `lngDir` when given, else "lng" beside the program. */
QString PrintLanguageFolder(const QString &lngDir);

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
