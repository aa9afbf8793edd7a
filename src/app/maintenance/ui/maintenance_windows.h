#pragma once

class WindowRegistry;

/** Registers the maintenance windows: making the database anew. */
void RegisterMaintenanceWindows(WindowRegistry &registry);
