#pragma once

// The language files: the program's texts are German; the files of a language code translate
// them. A file is a sorted sequence of fixed records of 72 bytes (see LngRecordSize); lookups
// search it on disk through a handle kept open and remember their answers in a two-level cache.
// Also the user's date and time display settings ([SYSTEM] of the settings file).

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>

#include <cstdint>

/** File kinds: message texts, form texts, dictionary, explanations, system texts. */
enum TLngArt : int {
    lngText = 0,
    lngForm = 1,
    lngDict = 2,
    lngExpl = 3,
    lngSyst = 4,
};

/** Size of one record of a language file. */
constexpr int LngRecordSize = 72;
/** Text characters one record holds. */
constexpr int LngRecordText = 64;

/** One entry of a language file: the key and its texts (kinds 01/02, 03/04, 05/06, 07/08). */
struct TLangRecord
{
    int Eintrag = 0;
    QByteArray Key;
    QByteArray Uebersetzung;
    QByteArray Text1;
    QByteArray Text3;
};

/**
 * Stores the language code (a numeric country code; empty: nothing is translated), closes the
 * open language files and empties the caches. A non-empty code makes the language files the
 * source of TranslateText.
 */
void SetLanguageCode(const QString &code);
QString LanguageCode();
/**
 * The program's locale for a language code (weekday and month names, number formats): German
 * for the empty code, else the language and country of the code's row in THLocalCountryTable;
 * German for a code the table does not know.
 */
QLocale LanguageLocale(const QString &code);
/**
 * The short weekday name ("ddd") of a date in the program's locale (the default QLocale, which
 * the language setting chooses; never the machine's locale); empty for a date without weekday.
 */
QString ShortDayName(TDateTime date);
/** Stores the folder of the language files (the program folder, "lng" and the code). */
void SetLanguageDir(const QString &folder);
QString LanguageDir();
/** Stores the settings file, closes files, empties caches and reads the display settings. */
void SetLanguageIni(const QString &iniFile);
/**
 * Reads the display settings and the test switch from [SYSTEM] of the stored settings file;
 * code and folder come from the family settings' folder table ("$(COUNTRY)", "$(LNG)").
 */
void ReadLngSettings();

/**
 * Looks key up in the file of the kind. True when found: text holds the translation (possibly
 * empty). False when not found, when no language is active or the file is missing or damaged;
 * text is then unchanged.
 */
bool GetLanguageText(int art, const QString &key, QString &text);

/** The file name of a kind for a code ("TEXT826.LNG"); empty for an unknown kind. */
QString LngFileName(int art, const QString &code);

/** The escaped form of keys and translations in language files, and back. */
QString EscapeLngText(const QString &text);
QString UnescapeLngText(const QString &text);

/** The letter (D, M or Y) at position 1..3 of the configured date order; a blank otherwise. */
QChar GetDatumFormatZeichen(int position);
/** The date separator: '.', '/' or '-'. */
QChar GetTrennerDatum();
/** The time separator: ':'. */
QChar GetTrennerZeit();
/** The separator between date and time: a blank. */
QChar GetTrennerDatumZeit();
/** The test switch: empty translations show their upper-case key. */
bool LngTestMode();

/**
 * Replaces the display settings (DATUMFORMAT 1..6, TRENNERDATUM 1..3) for the rest of the
 * process, as the language settings window does after writing them.
 */
void SetDatumFormat(int datumFormat, int trennerDatum);

/** Records read from language files so far (lets tests see what the caches spare). */
std::int64_t LngRecordReads();

/**
 * One lookup in a language file's content, without caches: the search of the file. Exposed
 * for the fuzz target and tests; returns the entry or nothing.
 */
bool FindLngEntryInBytes(const QByteArray &content, const QByteArray &key, TLangRecord &entry);
