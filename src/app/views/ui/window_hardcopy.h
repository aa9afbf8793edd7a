#pragma once

// The hard copy of a window: the window as it is shown, printed on one landscape page.

class QPagedPaintDevice;
class QWidget;

/**
 * Prints the picture of the window as it is shown onto one page of the device, turned to
 * landscape and scaled to fit the page with its proportions kept. False when the window has no
 * picture or the device cannot be painted on.
 */
bool PrintWindowHardcopy(QWidget &fenster, QPagedPaintDevice &device);
