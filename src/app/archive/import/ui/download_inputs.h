#pragma once

class TDTGDaten;
class TfoDatenArchivierung;
class THvbConnection;

/**
 * What a download window works on, handed to its constructor: the download holder it fills,
 * the archiving dialog it hands archiving to (made for the same holder; none: archiving stays
 * off) and the database.
 * The opener keeps all three alive while the window exists.
 */
struct DownloadWindowInputs
{
    TDTGDaten &DTGDaten;
    TfoDatenArchivierung *Archivierung = nullptr;
    THvbConnection *Verbindung = nullptr;
};
