#pragma once

class WindowRegistry;

/**
 * Registers the download views with the entries that open them: the status-file evaluation and
 * the speed data of the held vehicle-unit download; and "foKarteLesen", the card-read window
 * over the preset's opener, which other windows open by name.
 */
void RegisterViewWindows(WindowRegistry &registry);
