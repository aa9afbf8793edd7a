#pragma once

/** The terminal data transfer program: joins the main program and runs its main window. */
int TransferMain(int argc, char **argv);
