#pragma once

// The reduced reader's program block: the application, the help window, the main window and
// the message loop.

#include <QString>

/**
 * The folder the reader keeps its settings, archive, pictures and help pages in: the program's
 * own folder when it can be written, else the user's data folder.
 */
QString ReaderProgrammOrdner();

/** Runs the reduced reader; the exit code of the program. */
int ReaderMain(int argc, char **argv);
