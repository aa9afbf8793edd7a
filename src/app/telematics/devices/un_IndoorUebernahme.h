#pragma once

class TDownloadTerminalDeviceItem;
struct TRecTerminal;

/** The combo items the takeover chooses beside the record's columns. */
struct IndoorUebernahme
{
    int Zeitzone = 12;       ///< item of the indoor time zone list
    int SommerzeitDelta = 0; ///< 1 for "+1", else 0
};

/**
 * Takes the values of one terminal of the service's table over into the record: the MAC
 * address, network, GPRS, language, archive and display settings and the name. Missing
 * values read as empty text, numbers that cannot be read as 0 unless a fallback is given.
 */
IndoorUebernahme takeIndoorEntry(const TDownloadTerminalDeviceItem &eintrag, TRecTerminal &r);
