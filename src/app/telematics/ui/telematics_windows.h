#pragma once

class WindowRegistry;

/** The devices, assignments and GPS windows the main window opens. */
void RegisterTelematicsWindows(WindowRegistry &registry);
