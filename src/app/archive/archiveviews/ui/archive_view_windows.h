#pragma once

#include "archive_view_inputs.h"

class WindowHost;
class WindowRegistry;

/**
 * What a window that opens the archived data of a card or vehicle hands on: the host's held
 * download and the windows the archive views open with a preset, reached through their menu
 * entries.
 */
ArchiveViewInputs ArchiveViewInputsOf(WindowHost &host);

/** Registers the archive overview of the vehicle units and of the driver cards. */
void RegisterArchiveViewWindows(WindowRegistry &registry);
