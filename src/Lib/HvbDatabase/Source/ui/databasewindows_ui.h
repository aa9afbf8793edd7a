#pragma once

/**
 * Installs the database windows as the hooks of the database layer: the progress window, the
 * database selection dialog and the supervisor's waiting window. Each shows only while a
 * widget application runs. The application calls it once at start-up.
 */
void InstallDatabaseWindows();
