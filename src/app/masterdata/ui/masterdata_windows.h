#pragma once

#include <functional>

class WindowHost;
class WindowRegistry;
struct TRecVorgabenListenauswahl;

/**
 * Registers the windows of the master data and makes the record selection the driver chooser
 * of every driver selection box.
 */
void RegisterMasterdataWindows(WindowRegistry &registry);

/**
 * The other times of a card's day (card ID and day of the selection), from the archive views:
 * `geaendert` is told after a copy run; the result is the window's (1 after "Übernehmen").
 */
int OpenSonstigeZeiten(WindowHost &host, const TRecVorgabenListenauswahl &selection,
                       const std::function<void()> &geaendert = {});
