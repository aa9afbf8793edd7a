#pragma once

/** Exit code of a start that found no running main program to link to. */
inline constexpr int TransferExitNotLinked = 8;

/** The terminal data transfer program: joins the main program and runs its main window. */
int TransferMain(int argc, char **argv);
