#pragma once

// The start of the database administration program: the application, the data module, the
// window and the message loop.

/** Runs the program; its exit code is 0 in every case (1 only without a display). */
int DBAdminMain(int argc, char **argv);
