#pragma once

// The day rules of the monthly evaluation of the customer firm Marvenna: the predicates on a
// day value, the night hours by the settings' night window, and the values of a row of the
// "Monatsliste" (amplitude, contractual hours, overtime, extra amplitude, first extended value
// and "R/O"). Durations are fractions of a day, compared in whole minutes.

#include "fo_TagesprotokollFahrerMarvenna_rules.h"

#include <array>
#include <span>
#include <vector>

struct TRecUniEreignis;

/** What the rules read of one driver's day. */
struct MarvennaTageswert
{
    QString Code; ///< the day code ("Arbeitstyp"); empty when none applies
    TDateTime Datum = 0;
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    TDateTime Spanne = 0;
    TDateTime Pause = 0, Bereitschaft = 0, Arbeit = 0, Lenk = 0, Unbekannt = 0, Sonstige = 0;
    int Tagesart = 0;            ///< kind of the events that set the end; 5 for other work
    int SonstigeKlasse = 4;      ///< work class of the day's other time (0..3, 4 none)
    bool Kombiniert = false;     ///< the combined-day flag of the follow-up pass
    TDateTime StundenProTag = 0; ///< the driver's `ArbeitsstundenTag`
};

/** The day holds other work of class 2 or 3. */
bool IstSonstigeArbeit(const MarvennaTageswert &w);
/** Driving time: the other-time duration for other work of class 3. */
TDateTime MarvennaLenkzeit(const MarvennaTageswert &w);
/** Work time, plus the other-time duration for other work of class 2. */
TDateTime MarvennaArbeitszeit(const MarvennaTageswert &w);
/** Break time, plus the other-time duration for an other time of class 0 on a kind-5 day. */
TDateTime MarvennaPausenzeit(const MarvennaTageswert &w);
/** Unknown time, plus the other-time duration for an other time of class 4 on a kind-5 day. */
TDateTime MarvennaKorrekturzeit(const MarvennaTageswert &w);

bool IstBezahlterTag(const TRecEinstellungenMarvenna &e, const MarvennaTageswert &w);
bool HatZeiten(const TRecEinstellungenMarvenna &e, const MarvennaTageswert &w);
/** The end's time of day is 23:59, or the end lies on a later date than the begin. */
bool GehtUeberMitternacht(const MarvennaTageswert &w);
bool ZaehltFuerUeberstunden(const TRecEinstellungenMarvenna &e, const QString &code);

/**
 * The part of [beginn, ende) that lies in the night window of the day: from the day's 00:00 to
 * `NachtBis` and from `NachtVon` to the next 00:00 (exclusive). `zuUTC` converts the window's
 * bounds when the events are stored in UTC and shown that way (left unset: no conversion).
 */
TDateTime MarvennaNachtAnteil(const TRecEinstellungenMarvenna &e, TDateTime tag, TDateTime beginn,
                              TDateTime ende, TDateTime (*zuUTC)(TDateTime) = nullptr);

/**
 * The night hours of one class (1 availability, 2 work, 3 driving, 5 other time; 5 counts only
 * for other work of class 2 or 3) of a driver's day, over every event of the card that begins
 * or ends on that day; `lokal` converts card times from UTC first (other times are local).
 * `fensterUTC`, when given, is MarvennaNachtfensterUTC of the day (computed once per day).
 */
TDateTime MarvennaNachtstunden(const TRecEinstellungenMarvenna &e,
                               std::span<const TRecUniEreignis> ereignisse,
                               const QString &kartennummer, const MarvennaTageswert &w, int klasse,
                               bool lokal, const std::array<TDateTime, 4> *fensterUTC = nullptr);

/** The night window of a day in UTC (00:00, end, start, next 00:00), for a UTC run. */
std::array<TDateTime, 4> MarvennaNachtfensterUTC(const TRecEinstellungenMarvenna &e, TDateTime tag);

/** The values of a "Monatsliste" row before the follow-up pass. */
struct MarvennaMonatsWerte
{
    QString Code;             ///< the holiday code on a holiday
    bool ZeigtZeiten = false; ///< columns 6 to 13 and 17 are filled
    TDateTime Amplitude = 0;
    bool MitArbeitsform = false; ///< column 14 shows the hours per day
    MarvennaUeberstunden Ueberstunden;
    TDateTime Mehrzeit = 0;  ///< "Mehrzeit Amplitude", 0 for none
    TDateTime Erweitert = 0; ///< first value of "Erw. Mehrzeit Amplitude"
    QString RO;
};
MarvennaMonatsWerte MarvennaMonatsZeile(const TRecEinstellungenMarvenna &e,
                                        const MarvennaTageswert &w, bool feiertag);
