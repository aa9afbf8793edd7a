#pragma once

class WindowHost;
class WindowRegistry;
struct TRecVorgabenListenauswahl;

/**
 * The devices, assignments, data-source and GPS windows the main window opens, and
 * "foAuswertungNMEA" that the archive views open: OpenGPSRoutendaten with the preset's
 * selection, file origin, device and vehicle flag.
 */
void RegisterTelematicsWindows(WindowRegistry &registry);

/**
 * The GPS evaluation of a day, modal, from the archive views: the card or vehicle ID and the
 * day of the selection, its archive file (Text, empty for none) with the file's origin, the
 * device of the day's GPS data (-1: none).
 */
void OpenGPSRoutendaten(WindowHost &host, const TRecVorgabenListenauswahl &day, int herkunft,
                        int geraet, bool fahrzeug);
