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
 * import's cycle runs when the batch import is to be shown (RunAutomaticBatchImport: the
 * claim's station and kind in the selection's text and ID, the counts told to OnCounted;
 * result 1).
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
 * The batch import window in its automatic mode, shown while it runs. The automatic import's
 * cycle holds the import claim (`lockStation`, `lockId`): the run renews it and leaves it to
 * the cycle to give up.
 */
BatchImportCounts RunAutomaticBatchImport(WindowHost &host, const QString &lockStation, int lockId);
