#pragma once

#include "list_preset.h"

#include <QString>

#include <functional>

class TDTGDaten;
class TfoAbsBasis;

/**
 * What the opener hands the archive overview and the calendar of one card or vehicle, in their
 * constructors: its download holder (not owned; "Laden" needs it) and the windows they open with
 * a preset, which only the opener knows. A missing callback leaves its menu item disabled.
 */
struct ArchiveViewInputs
{
    TDTGDaten *DTGDaten = nullptr;
    /** Opens the disposition of a card for a period (card number, from, to). */
    std::function<void(const QString &, double, double)> OnDisposition;
    /**
     * Opens the activity protocol of a card with a preset (card ID, from, to); the flag is true
     * for "Digitale Daten ändern" (edit mode).
     */
    std::function<void(const TRecVorgabenListenauswahl &, bool)> OnTaetigkeitsprotokoll;
    /** The same for the activity protocol of a vehicle (vehicle ID, from, to). */
    std::function<void(const TRecVorgabenListenauswahl &, bool)> OnFahrzeugTaetigkeitsprotokoll;
    /**
     * Opens the other times of a card on one day (card ID, the day as from and to); the
     * callback is told after a copy run. Returns the window's result: 1 after changes were
     * saved.
     */
    std::function<int(const TRecVorgabenListenauswahl &, const std::function<void()> &)>
        OnSonstigeZeiten;
    /** Opens the status-file evaluation with a preset (vehicle ID, from, to). */
    std::function<void(const TRecVorgabenListenauswahl &)> OnAuswertungSDateien;
    /**
     * Opens the GPS route evaluation of a day: the card or vehicle ID and the day (from and
     * to), the archive file (Text, empty for none) with its origin, the GPS device (-1: none).
     */
    std::function<void(const TRecVorgabenListenauswahl &, int herkunft, int geraet, bool fahrzeug)>
        OnGPSRoutendaten;
    /**
     * "Laden": shows an archived file modally over the window and loads it into the download
     * holder (the window, the holder, the tenant's archive directory, the file's origin, the
     * file). Unset, "Laden" does nothing.
     */
    std::function<void(TfoAbsBasis &, TDTGDaten *, const QString &verzeichnis, int herkunft,
                       const QString &datei)>
        OnLadeArchivdatei;
};
