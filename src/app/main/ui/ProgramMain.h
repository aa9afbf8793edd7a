#pragma once

// The main program's entry: application, splash, data module, main window, message loop.

/** The title of the application. */
extern const char ProgrammTitel[];

/**
 * Runs the main program and returns its exit code: the end code of a refused start (4 second
 * instance, 5 maintenance, 3 database check, 2 login, 0 restart), 1 when there is no display,
 * else the code of the message loop (0).
 */
int ProgramMain(int argc, char **argv);
