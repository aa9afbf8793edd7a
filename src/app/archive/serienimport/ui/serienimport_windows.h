#pragma once

#include <QString>

class WindowHost;
class WindowRegistry;

class TfoAbsBasis;
class THvbConnection;

/**
 * Registers the interactive batch import of files, and "foSerienimport" that other windows
 * open on the files they name (RunBatchImportOfFiles with the preset's opener, folder
 * `Selection.Text` and files `Files`), and "foSerienimportAutomatisch" that the automatic
 * import's cycle runs (RunAutomaticBatchImport: hidden as the preset says, the claim's station
 * and kind in the selection's text and ID, the counts told to OnCounted; result 1).
 *
 * The automatic file import (AutoFileImport, kept beside the opener for the run) is registered
 * under its menu entry "mmDatenAutoDateiimport": without a preset, or in mode 0, the entry was
 * clicked and the import is switched on or off as its check state says. The opener tells it by
 * the preset's mode: 1 the settings were read (after a login, a user or tenant switch, the
 * settings window): the import is made on the first and takes the settings, and the check
 * that no maintenance runs when `Value` holds one (a std::function<bool()>, true while none
 * runs); 2 the start-up's automatic functions: switched on as set; 3 window message 0x13A8
 * with the wParam in `Selection.ID`, posted; 4 the run ends: the timer stops. Result 1, 0
 * before the import was made.
 */
void RegisterSerienimportWindows(WindowRegistry &registry);

/**
 * The batch import on the named files of a folder (";"-separated names), modal over the
 * opener with its session: the files are imported at once and the window shows the protocol.
 */
void RunBatchImportOfFiles(TfoAbsBasis &opener, THvbConnection *connection, const QString &folder,
                           const QString &files);

/** What one run of the batch import counted. */
struct BatchImportCounts
{
    int Archived = 0;       ///< files archived without error
    int Present = 0;        ///< of the files not archived: already present
    int Failed = 0;         ///< files not archived
    int NotInWhitelist = 0; ///< of the files not archived: refused by the whitelist
};

/**
 * The batch import window in its automatic mode, hidden when asked. The automatic import's
 * cycle holds the import claim (`lockStation`, `lockId`): the run renews it and leaves it to
 * the cycle to give up.
 */
BatchImportCounts RunAutomaticBatchImport(WindowHost &host, bool hidden, const QString &lockStation,
                                          int lockId);
