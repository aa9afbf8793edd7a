#pragma once

class WindowRegistry;

/**
 * Registers the windows of the download devices (the D-Box and PDA takeovers) and
 * of the download terminals.
 */
void RegisterDevicesWindows(WindowRegistry &registry);
