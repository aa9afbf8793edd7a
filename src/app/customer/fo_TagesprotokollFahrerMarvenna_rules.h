#pragma once

// The rules of the monthly evaluation of the customer firm Marvenna that complete its lists:
// the driver supplements, overtime per day, the shortened extra amplitude of tourism trips, the
// monthly average, route costs and the bonus marks. Durations are fractions of a day and are
// compared in whole minutes.

#include "tu_hlibTy.h"

#include <QString>

#include <optional>
#include <vector>

struct TRecEinstellungenMarvenna;

/** What a day code stands for by the settings (codes compare exactly, case-sensitive). */
enum class MarvennaCode { Normal, Ruhe, Urlaub, Krank, Feiertag, Anderer };
MarvennaCode MarvennaCodeArt(const TRecEinstellungenMarvenna &e, const QString &code);

/** A duration in whole minutes (the binary error of a stored value absorbed). */
int MarvennaMinuten(TDateTime dauer);

/**
 * The long-amplitude supplement: with an amplitude in [12:00, 24:00) the work time is raised so
 * that driving + work reach 8:00, with one in [11:00, 12:00) so that they reach 7:00. Gives the
 * top-up (0 when none).
 */
TDateTime LangeAmplitudeZuschlag(TDateTime amplitude, TDateTime lenkzeit, TDateTime &arbeitszeit);

/**
 * The minimum-amplitude supplement of a working day: below the minimum amplitude the work time
 * gets the shortfall to it, at most the largest top-up. Gives the top-up t (0 when none).
 */
TDateTime MindestAmplitudeZuschlag(const TRecEinstellungenMarvenna &e, TDateTime amplitude,
                                   TDateTime lenkzeit, TDateTime &arbeitszeit);

/** Overtime (positive) or missing time (negative) of a day. */
struct MarvennaUeberstunden
{
    TDateTime Ueberstunden = 0;
    TDateTime Fehlzeit = 0;
};
/** Driving + work against the hours per day; a rest day counts all, a holiday misses nothing. */
MarvennaUeberstunden computeOvertime(const TRecEinstellungenMarvenna &e, const QString &code,
                                     TDateTime lenkUndArbeit, TDateTime stundenProTag);

/** A day of the shortening step: what it is and what the week has used so far. */
struct MarvennaKuerzungsTag
{
    QString Code;
    TDateTime Amplitude = 0;     ///< the working amplitude
    bool Tourismus = false;      ///< `TourismusfahrtenKZ` = 1
    bool Arbeitstag = false;     ///< evaluation kind 2 or 3, a working code, or other time 2/3
    bool SonstigeArbeit = false; ///< day kind 5 with class 2 or 3
    TDateTime Erweitert = 0;     ///< the extended value the day has so far
};
/** The extended extra amplitude of a day and its "R"/"O" text. */
struct MarvennaErweitert
{
    TDateTime Wert = 0;
    QString RO; ///< "O" shortened, "R" regular, empty
};
/**
 * The shortening step: a tourism driver's working day above the floor is shortened (at most
 * `AnzWoche` times per ISO week, counted in `kuerzungenDerWoche`) to the floor or by the
 * largest shortening; any other day takes its credited hours or its amplitude.
 */
MarvennaErweitert ErwMehrzeitTag(const TRecEinstellungenMarvenna &e,
                                 const MarvennaKuerzungsTag &tag, int &kuerzungenDerWoche);

/** One entry of a driver's week list: the day's value and its row. */
struct MarvennaWochenEintrag
{
    TDateTime Wert = 0;
    int Zeile = 0;
};
/** The monthly closing of a driver. */
struct MarvennaAbschluss
{
    /** The average over the counted entries; none when no entry counts (divisor 0). */
    std::optional<TDateTime> Durchschnitt;
    /** The rows left out of the average (the smallest values, one per surplus paid day). */
    std::vector<int> Ausgeschlossen;
};
/**
 * Sorts the week list by value (rows break ties), leaves out the smallest entries where the
 * driver has more paid days than weekdays, and averages the rest over paid days minus surplus.
 */
MarvennaAbschluss AbschlussFahrer(std::vector<MarvennaWochenEintrag> eintraege, int bezahlteTage,
                                  int wochentage);

/** Whether a day earns route costs (span at least the threshold, a working day). */
bool IstStreckenkostenTag(const TRecEinstellungenMarvenna &e, bool streckenkostenKZ,
                          TDateTime spanne, const QString &code, int tagesart, int sonstigeKlasse);

/** The bonus column: "x" in the second place above bonus 2's threshold, else in the first. */
QString PraemienText(const TRecEinstellungenMarvenna &e, bool bonusKZ, TDateTime amplitude);
