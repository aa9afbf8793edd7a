#pragma once

class WindowRegistry;

/** Registers the maintenance windows: database tools, backup, restore and reorganisations. */
void RegisterMaintenanceWindows(WindowRegistry &registry);
