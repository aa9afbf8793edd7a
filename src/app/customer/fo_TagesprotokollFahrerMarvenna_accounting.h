#pragma once

// The accounting list of the monthly evaluation of the customer firm Marvenna: one line per
// driver and month with rest time, vacation, overtime and missing hours, night, Sunday and
// holiday hours, route costs, the average extended extra amplitude and the bonus marks.

#include "fo_TagesprotokollFahrerMarvenna_month.h"

#include <functional>
#include <optional>
#include <vector>

/** One line of the "Buchhaltungsliste". */
struct MarvennaBuchung
{
    QString Nachname, Vorname, Kartennummer;
    TDateTime Monat = 0; ///< the first day added
    double Basisgehalt = 0;
    TDateTime Ruhezeit = 0, Urlaub = 0, Ueberstunden = 0, Nachtstunden = 0;
    TDateTime Sonntagsstunden = 0, Feiertagsstunden = 0, Fehlstunden = 0;
    double Streckenkosten = 0;
    /** The average extended extra amplitude; none when no day counts. */
    std::optional<TDateTime> Amplitude;
    QString Praemie; ///< the bonus column, empty without `BonusKZ`
    /** The rows of the month left out of the average. */
    std::vector<int> Ausgeschlossen;
    /** Per row of the driver (index into the rows): the extended value shown and "R"/"O". */
    struct Tag
    {
        int Zeile = 0;
        MarvennaErweitert Erweitert;
    };
    std::vector<Tag> Tage;
};

/**
 * The lines of the month's rows (driver after driver, as MarvennaMonat writes them): the sums
 * of each driver's days, the shortened extended extra amplitude per ISO week and its monthly
 * average over the paid days without the surplus ones.
 */
std::vector<MarvennaBuchung> MarvennaBuchhaltung(const TRecEinstellungenMarvenna &e,
                                                 const std::vector<MarvennaZeile> &zeilen,
                                                 const std::function<bool(TDateTime)> &istFeiertag);
