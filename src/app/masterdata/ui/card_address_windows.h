#pragma once

class WindowRegistry;

/**
 * Registers the card overviews of the four card kinds and the address book, and makes the card
 * overview the card picker of every driver selection box.
 */
void RegisterCardAndAddressWindows(WindowRegistry &registry);
