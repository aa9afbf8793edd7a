#pragma once

// The marks of the firmware check: which VDO download terminals get the newest firmware file.

#include <QString>

#include <vector>

/** One VDO download terminal of the firmware check. */
struct TFirmwareTerminal
{
    int Zeile = 0;
    QString Terminal;
    QString TerminalBez;
    int Auswahl = 0;  ///< 1 = marked for the upload
    int Version = -1; ///< read from the terminal; -1 = not read yet
};

/** Marks exactly the terminals whose read version is older than the newest file's. */
void setFirmwareMarks(std::vector<TFirmwareTerminal> &terminals, int neueste);

/**
 * A double click on the terminal's mark: toggles it unless no file exists, the version was not
 * read or is current; then the mark stays off and the message of the refusal comes back.
 */
QString WechsleFirmwareMarkierung(TFirmwareTerminal &terminal, int neueste);
