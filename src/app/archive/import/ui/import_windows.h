#pragma once

class WindowHost;
class WindowRegistry;

/**
 * Registers the download windows (a card file, a vehicle-unit file, a card in the reader, a
 * vehicle unit and the card in it), which share one archiving dialog, and the archive
 * maintenance; offers the reading of control cards to the control-card windows. The
 * automatic import shows its counts by the name "foArchivierungInfo" (ShowArchivingNotice with
 * the preset's counts).
 */
void RegisterImportWindows(WindowRegistry &registry);

/**
 * Shows the archiving notice, kept for the whole run, with the counters of an automatic
 * import.
 */
void ShowArchivingNotice(WindowHost &host, int archived, int present, int failed,
                         int notInWhitelist);
