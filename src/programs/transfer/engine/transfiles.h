#pragma once

// The files of a recall: which remote files are fetched, their local names and container file
// types, and the firmware file of the VDO terminals.

#include <QString>

/** Kinds of the file pattern table. */
enum class TransferDateiArt {
    Karte = 0,      ///< driver or company card
    Fahrzeug = 1,   ///< vehicle unit
    Sonstige = 2,   ///< other tachograph file
    KeinTacho = 3,  ///< not a tachograph file
    Unbekannt = -1, ///< matches no mask: neither fetched nor post-processed
};

/** Case-insensitive wildcard match: "*" any run (also none), "?" one character. */
bool PasstZuMaske(const QString &name, const QString &mask);
/** The kind of a file name by the pattern table, the first matching mask deciding. */
TransferDateiArt ArchivDateiArt(const QString &name);
/** Whether a recall fetches the file: known kinds, kind 2 only when the others are fetched. */
bool WirdGeholt(const QString &name, bool fetchOther);

/** True for a plain file name: no folder part, not "." or "..", not empty. */
bool IstBasisname(const QString &name);
/**
 * A name that is well-formed UTF-8 (arriving as its bytes) read as such, any other unchanged;
 * the name and the outcome go to the trace.
 */
QString Utf8NachAnsi(const QString &name);
/**
 * The local name of a fetched file: a name in UTF-8 is taken as such; the terminal number goes
 * before the extension (C_123.DDD of terminal T1 becomes C_123.T1.DDD, a name without extension
 * gets ".T1.DDD"). Empty for a name that is no base name: such a file is not fetched.
 */
QString LokalerDateiname(const QString &remoteName, const QString &terminal);
/** The container file type of a path: 1 "C_", 2 "M_", 3 "S_" (after a "%4.4d_" prefix), else 0. */
int DateiTyp(const QString &path);

struct TFirmwareDatei
{
    QString Path;
    int Version = -1;
};
/** The newest "VDODT_?????_NUTAPP.BIN" in the folder; version -1 when there is none. */
TFirmwareDatei SucheFirmwareDatei(const QString &folder);
/** The firmware folder beside the program: ETC/VDODTUPD. */
QString FirmwareVerzeichnis();
/** "3.02" for 302; "-" for a negative version. */
QString VersionText(int version);
