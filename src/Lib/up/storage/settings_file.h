#pragma once

// The settings file of the suite, "drovana.ini" beside the program: one reader and writer for
// every program and layer. Section and key names are compared ignoring case, so [System] and
// [SYSTEM] are one section. The file may hold passwords: every write leaves it readable by its
// owner alone.

#include <QString>

class THVelmoraIni;

/**
 * Path of the settings file: the file set with SetIniFileName (tests), else an existing file
 * named by the switch /INI=, else "drovana.ini" in the program folder.
 */
QString GetIniFileName();
/** Replaces the settings file for this process; empty returns to the default. */
void SetIniFileName(const QString &fileName);
/**
 * The folder that holds the program's working folders (Import, AutoImport, backup, temp, export,
 * downloads), with a trailing separator: the folder of the settings file. That is the program
 * folder unless /INI= names a settings file elsewhere, as the start script does for the folder
 * it runs the program in.
 */
QString ProgramDataDir();

/** The settings file as an INI object whose writes keep it owner-only. */
THVelmoraIni SettingsIni();

/** The trimmed value of a key; def when the file or the key is missing. */
QString ReadIniString(const QString &section, const QString &key, const QString &def);
/** The value as a number; def when missing or not a number. */
int ReadIniInteger(const QString &section, const QString &key, int def);
/** The value as a flag ("1"/"0", "true"/"false"); def when missing. */
bool ReadIniBool(const QString &section, const QString &key, bool def);
bool WriteIniString(const QString &section, const QString &key, const QString &value);
bool WriteIniInteger(const QString &section, const QString &key, int value);
bool DeleteIniKey(const QString &section, const QString &key);

/** The key of the user's settings in the registry store. */
QString RegistryKeyDrovana();

/**
 * The user's language code: the registry value "Language"; when that is empty, [System]
 * "Language" (trimmed), else [System] "Country", which is then written to the registry ("276"
 * when both are empty). "276" (German) gives the empty text: nothing is translated.
 */
QString GetLanguageCode();
/** The language code as a number; 0 for German and for a code that is no number. */
int GetLanguageNumber();
/** [System] "LanguageUpdate": true once after a language change (the key is then removed). */
bool CheckLanguageUpdate();
