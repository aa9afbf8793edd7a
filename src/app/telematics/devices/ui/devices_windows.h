#pragma once

class WindowRegistry;

/** Registers the windows of the download devices (the D-Box takeover). */
void RegisterDevicesWindows(WindowRegistry &registry);
