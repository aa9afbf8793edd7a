#pragma once
// The start of the tracking monitor: one instance per installation, the data module, the
// configurator behind its tray icon and the message loop.

/**
 * Runs the program; its exit code: 0 after it ended, 4 when another instance runs, 5, 3 or 2
 * after a failed maintenance, database or login check, 1 without a display.
 */
int TMProgramMain(int argc, char **argv);
