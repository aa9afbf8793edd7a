#pragma once

class WindowRegistry;

/** Registers the batch download of vehicle units over the air. */
void RegisterDownloadWindows(WindowRegistry &registry);
