#pragma once

class WindowRegistry;

/**
 * Registers the download views with the entries that open them: the status-file evaluation and
 * the speed data of the held vehicle-unit download.
 */
void RegisterViewWindows(WindowRegistry &registry);
