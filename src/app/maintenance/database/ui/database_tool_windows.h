#pragma once

class WindowRegistry;

/**
 * Registers the database reorganisation, the reset, the selection and e-mail dispatch of
 * archive files, and the web backup's connection test of the tenant dialog.
 */
void RegisterDatabaseToolWindows(WindowRegistry &registry);
