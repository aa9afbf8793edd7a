#pragma once

class WindowRegistry;

/** Registers the windows of every area the main program offers. */
void RegisterProgramWindows(WindowRegistry &registry);
