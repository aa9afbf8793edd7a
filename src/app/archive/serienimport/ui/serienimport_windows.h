#pragma once

#include <QString>

class WindowHost;
class WindowRegistry;

/** Registers the interactive batch import of files. */
void RegisterSerienimportWindows(WindowRegistry &registry);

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
