#pragma once

// What every program of the suite needs to find its configuration besides the settings file
// itself (settings_file.h, db_params.h): the plausibility of the database parameters, the
// program's sub-folders, and whether the database folder holds a newer program version.

#include <QString>

struct TRecSystemEinstellungen;

/**
 * Whether the database parameters of the settings can work: kind 1 when its database file lies
 * in the folder (or the folder is a network path with "//"); kind 2 when a server is named and
 * it is another machine or the database file exists; kinds 3 to 5 always; other kinds never.
 */
bool CheckDBParam(const TRecSystemEinstellungen &einstellungen);

/** The file name of the embedded database in its folder ("drovana." and the engine's suffix). */
QString EmbeddedDatabaseFileName();

/** A path that is neither a network path nor holds a drive is taken relative to the program. */
QString ExpandProgramPath(const QString &path);
/** The program folder, the name and a separator. */
QString GetProgramSubDir(const QString &name);
/** The folder of the backups: the program folder's "backup" (defined with the archive's paths). */
QString GetBackupDir();
/** The folder of the language files: the program folder's "lng". */
QString GetLngDir();
/**
 * The root of a path: the drive ("D:") when the second character is ":", the server part
 * ("\\server") of a network path; empty otherwise. With mitBackslash a separator follows a
 * non-empty root.
 */
QString GetPathRoot(const QString &path, bool mitBackslash);
/** "(0001) Name": tenant number in four digits and name. */
QString GetMandantText(int mandant, const QString &name);

/**
 * Plays the wave file of that name from the program's "res" folder without waiting, through the
 * sound module (res_sound.h), which the first sound loads; without the module nothing plays and
 * a warning says so once. When the file is not there, the name without its extension is what the
 * sound call is given: a named system sound, of which this platform has none, so nothing plays.
 * Returns the file played, or that bare name.
 */
QString PlayResSound(const QString &fileName);

/**
 * A version text made comparable as text: " beta" removed, cut at a NUL, each part between
 * points padded to three characters with leading zeros (longer parts cut to three), parts
 * joined: "2.1.10" gives "002001010".
 */
QString ComparableVersion(const QString &version);
/** Whether candidate names a newer version than current (after ComparableVersion). */
bool IsNewerVersion(const QString &candidate, const QString &current);

/**
 * The newer program found in the database folder, to be copied in at start-up: the file of the
 * running program's name in the folder of [System] DBPfad, when that folder is not the program
 * folder, aktiv is set, the file exists and its file version is newer than version. Empty when
 * there is none.
 */
QString NewerProgramInDBDir(const QString &version, bool aktiv);
