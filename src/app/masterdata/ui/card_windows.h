#pragma once

class WindowRegistry;

/**
 * Registers the card overviews of the four card kinds and makes the card overview the card
 * picker of every driver selection box.
 */
void RegisterCardWindows(WindowRegistry &registry);
