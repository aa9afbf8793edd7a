#pragma once

class WindowRegistry;

/**
 * Registers the FleetBoard takeover under "acDatenFleetboardImport": without a preset (or mode
 * 0) it opens by hand; with a fleet row's ID as the preset's mode it downloads that row
 * automatically in the kept window and returns the number of files archived.
 */
void RegisterFleetboardWindows(WindowRegistry &registry);
