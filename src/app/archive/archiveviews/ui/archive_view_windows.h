#pragma once

class WindowRegistry;

/** Registers the archive overview of the vehicle units and of the driver cards. */
void RegisterArchiveViewWindows(WindowRegistry &registry);
