#pragma once

// The configuration record of a VDO download terminal ("/UPDATE/Nut.CFG"): 320 bytes,
// little-endian, of which the terminal's firmware version decides how many are sent.

#include "tu_Terminal.h"
#include "tu_hlibTy.h"

#include <QByteArray>

inline constexpr int VdoKonfigGroesse = 320;

/** What the record says about the terminal's future address and port. */
struct TVdoAdressWechsel
{
    bool Adresse = false; ///< IndoorIPAdresse is set and differs from IPAdresse
    bool Port = false;    ///< IndoorTCPDatenport is set and differs from CtrlPort
};

/** The whole record for the terminal row; utcNow goes in as seconds since 1.1.1970. */
QByteArray VdoKonfigurationssatz(const TRecTerminal &t, TDateTime utcNow,
                                 TVdoAdressWechsel *wechsel = nullptr);
/** The number of bytes a terminal of the firmware version takes. */
int VdoKonfigLaenge(int version);
