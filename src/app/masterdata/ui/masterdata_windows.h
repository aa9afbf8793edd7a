#pragma once

class WindowRegistry;

/**
 * Registers the windows of the master data and makes the record selection the driver chooser
 * of every driver selection box.
 */
void RegisterMasterdataWindows(WindowRegistry &registry);
