#pragma once

class QString;
class TDTGDaten;
class TfoAbsBasis;
class WindowRegistry;

/**
 * Registers the download views with the entries that open them: the status-file evaluation and
 * the speed data of the held vehicle-unit download; and, which other windows open by name,
 * "foKarteLesen", the card-read window over the preset's opener (in preset mode 1 in take-over
 * mode for the tenant number of the preset's selection ID, the card taken over told to the
 * preset's OnCardTaken), and "foLadeArchivdatei", an archived file (`Files`, of origin
 * `FileOrigin`, in the tenant's archive directory `Selection.Text`) in the file viewer over the
 * preset's opener, loaded into the preset's download holder or else the host's.
 */
void RegisterViewWindows(WindowRegistry &registry);

/**
 * Shows the archived file `datei` of origin `herkunft` from the tenant's archive directory
 * `verzeichnis` modally over `opener` and loads it into the download holder `daten`.
 */
void ShowArchiveFile(TfoAbsBasis &opener, TDTGDaten *daten, const QString &verzeichnis,
                     int herkunft, const QString &datei);
