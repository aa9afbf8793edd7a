#pragma once

// The start of the driving-licence inspection program: one instance per user, the data module,
// the tray window and the message loop.

#include <memory>

class QDialog;

/** The single-instance name of the program, also the name of its "come to the front" call. */
extern const char FSInstanzName[];

/**
 * Runs the program; its exit code: 0 after the window closed, 4 when another instance runs
 * (which is asked to come to the front), 3 when the start-up failed, 1 without a display.
 */
int FSProgramMain(int argc, char **argv);

/**
 * The notice a second start shows before it ends: "Programm ist schon aktiv!" in a message box
 * captioned "Hinweis" with its OK button; built unshown.
 */
std::unique_ptr<QDialog> SchonAktivHinweis();
