#pragma once

// Whether the suite's windowed programs can show their windows at all.

/** True when a graphical display can be reached (or another Qt platform was chosen). */
bool DisplayVorhanden();
/**
 * Whether the program can show its windows; without a display the reason goes to standard error
 * as "<program>: no display: <grund>" (`programm` when the command line names none).
 */
bool DisplayOrReason(int argc, char **argv, const char *programm, const char *grund);
