#pragma once

#include <QString>

/** The operating-system versions the programs tell apart; everything else is osUnknown. */
enum TOSVersion : int {
    osUnknown = 0,
    osWin95 = 1,
    osWin98 = 2,
    osWin98SE = 3,
    osWinNT = 4,
    osWinME = 5,
    osWin2000 = 6,
    osWinXP = 7,
    osWin2003 = 8,
    osWinVista = 9,
    osWin7 = 10,
};

/** The name of an enumeration value ("unbekannte OS-Version" for 0 and unknown values). */
QString OSVersionName(int version);
/** The running system's enumeration value; 0 for every system the list does not name. */
TOSVersion GetOSVersion();
/** The same as a number. */
int GetOSVersionCode();
/**
 * The name of GetOSVersion, a blank and the system's own description when it has one, and
 * " (major.minor.build)" of the kernel version when that can be read.
 */
QString GetOSVersionText();
