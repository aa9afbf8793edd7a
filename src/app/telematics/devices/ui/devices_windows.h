#pragma once

class WindowRegistry;

/** Registers the windows of the download devices (the D-Box and PDA takeovers). */
void RegisterDevicesWindows(WindowRegistry &registry);
