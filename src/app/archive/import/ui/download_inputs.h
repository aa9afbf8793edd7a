#pragma once

#include <QString>

#include <functional>

class TDTGDaten;
class TfoAbsBasis;
class TfoDatenArchivierung;
class THvbConnection;

/**
 * What a download window works on, handed to its constructor: the download holder it fills,
 * the archiving dialog it hands archiving to (made for the same holder; none: archiving stays
 * off) and the database; for the windows that read a device, the way to the settings and the
 * device and working file to use.
 * The opener keeps the holder, the dialog and the database alive while the window exists.
 */
struct DownloadWindowInputs
{
    TDTGDaten &DTGDaten;
    TfoDatenArchivierung *Archivierung = nullptr;
    THvbConnection *Verbindung = nullptr;
    /**
     * Opens the settings window on the named page; the button that leads there is enabled
     * only when it is set.
     */
    std::function<void(const QString &page)> openSettings = {};
    /**
     * For the card windows: opens the disposition on the card's download file over the window
     * (the file's origin, the file, the card's last download); "Disposition..." is enabled only
     * when it is set.
     */
    std::function<void(TfoAbsBasis &window, int origin, const QString &file, double lastDownload)>
        openDisposition = {};
    /** A device opened by the reader in place of the numbered port (empty: the port). */
    QString devicePath = {};
    /** The working file (empty: the window's download file in the user's temporary folder). */
    QString workFile = {};
    /** For the card reader window: 0 driver and workshop cards, 1 control and company cards. */
    int Modus = 0;
    /**
     * For the card reader window in mode 1: the card row that a control or company card's
     * activities are stored for (0: chosen after the read) and the chooser of that row (a row
     * of the card kind read, picked or created over the window; 0 when none). Without a
     * chooser such a card is read but stored only for a row given.
     */
    int KartenID = 0;
    std::function<int(TfoAbsBasis &opener, int kartentyp)> KarteWaehlen = {};
};
