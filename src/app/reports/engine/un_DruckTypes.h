#pragma once

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct TRecUniEreignis;

/** One counter of a day value: number of events and their summed duration (days). */
struct TRecTageswertSumme
{
    std::int32_t Anzahl = 0;
    TDateTime Dauer = 0;
};

/**
 * Driver day value: one driver and one day, with the number and summed duration of the events
 * per activity kind (slots 0-5: rest, availability, work, driving, undetermined, other times;
 * slot 6 all events). The fields without a name here are kept for the evaluations that use them.
 */
struct TRecFahrerTageswert
{
    std::int32_t Kennung = 0;
    QString Kartennummer;
    QString Nachname;
    QString Vorname;
    QString Name;
    QString Gruppe1;
    QString Gruppe2;
    QString Gruppe3;
    QString PersonalNr;
    TDateTime Datum = 0;
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    TDateTime Spanne = 0;
    std::array<TRecTageswertSumme, 7> Summe{};
    std::array<std::int32_t, 3> Werte{}; ///< taken from the day's first event
    std::int32_t Zeitgruppe = 10;        ///< other-time group 0-9 of the day; 10 or more: none
    std::array<std::int32_t, 2> Zusatzwerte1{};
    QString Zusatztext1;
    std::array<std::int32_t, 3> Zusatzwerte2{};
    QString Zusatztext2;
    std::array<TDateTime, 4> Nacht{}; ///< night hours of kinds 0-3
    std::array<TDateTime, 2> Monatsdauern{};
    std::array<std::int32_t, 4> Zusatzwerte3{};
    std::array<TDateTime, 10> Zusatzdauern{};
    std::array<std::uint8_t, 2> Zusatzbytes{};
    QString Zusatztext3;
    std::array<std::int32_t, 2> Festwerte{}; ///< left by the driver Clear
    std::int32_t Zusatzwert4 = 0;
    std::array<QString, 2> Zusatztexte4;
    std::array<std::int32_t, 2> Zusatzwerte5{};
    QString Zusatztext5;
    std::int32_t Zusatzwert6 = 0;
    std::array<TDateTime, 2> Zusatzdauern2{};
    QString Zusatztext6;
    std::uint8_t Zusatzbyte = 0;
    std::uint8_t Quelle = 0; ///< 2 chart disc, 3 card, 9 other times
};

/** Holder of a driver day value; grid rows carry copies of it. */
class TObjFahrerTageswert
{
public:
    TObjFahrerTageswert() = default;
    virtual ~TObjFahrerTageswert() = default;
    /** Empties the texts and zeroes everything but the two values kept for the evaluations. */
    virtual void Clear();

    TRecFahrerTageswert Rec;
};

/** The export protocol's variant: slot 6 is availability + work + driving. */
class TObjFahrerTageswertKolmar final : public TObjFahrerTageswert
{
public:
    /** Resets also the two kept values; leaves Quelle and the byte before it. */
    void Clear() override;
};

/** Vehicle day value: slots 0-4 per kind, slot 5 the total duration (its count stays 0). */
struct TRecFahrzeugTageswert
{
    std::int32_t Kennung = 0;
    QString Fahrzeugkennung;
    std::int32_t Wert1 = 0;
    std::array<QString, 5> Texte;
    TDateTime Datum = 0;
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    TDateTime Spanne = 0;
    std::array<TRecTageswertSumme, 6> Summe{};
    std::int32_t KmAnfang = -1;
    std::int32_t KmEnde = 0;
    std::int32_t KmGefahren = 0;
    std::int32_t KmDifferenz = 0; ///< left by Clear
    std::array<QString, 2> Zusatztexte1;
    std::array<std::int32_t, 3> Zusatzwerte1{};
    std::array<std::int32_t, 2> Festwerte{}; ///< left by Clear
    std::array<QString, 2> Zusatztexte2;
    std::array<std::int32_t, 2> Zusatzwerte2{};
    QString Zusatztext3;
    std::int32_t Zusatzwert3 = 0;
    std::array<TDateTime, 2> Zusatzdauern{};
};

/** Holder of a vehicle day value. */
class TObjFahrzeugTageswert final
{
public:
    void Clear();
    TRecFahrzeugTageswert Rec;
};

/** The customer day value of other times: 15 kinds, 15 all other times, 16 working time. */
struct TRecFahrerTageswertTennfeld
{
    std::int32_t Kennung = 0;
    QString Kartennummer, Nachname, Vorname, Name, Gruppe1, Gruppe2, Gruppe3, PersonalNr;
    TDateTime Datum = 0;
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    TDateTime Spanne = 0;
    std::array<TRecTageswertSumme, 17> Summe{};
    std::int32_t KmBeginn = 0, KmEnde = 0, Km = 0, AusgewKm = 0;
    std::array<std::int32_t, 2> Werte{};
    QString Kennzeichen;
    std::int32_t Zeitgruppe = 0, Zeitklasse = 0, Art = 0; ///< of the row's first event
    TDateTime SonstigeArbeit = 0; ///< other times of types 2-4 added so far (working time)
    QString Zusatztext2;
    std::array<std::int32_t, 2> Zusatzwerte2{};
    QString Zusatztext3;
    std::int32_t Zusatzwert3 = 0;
    std::array<TDateTime, 2> Zusatzdauern{};
};

class TObjFahrerTageswertTennfeld final
{
public:
    void Clear() { Rec = TRecFahrerTageswertTennfeld(); }
    TRecFahrerTageswertTennfeld Rec;
};

/**
 * Expense day value: night, Sunday and holiday parts of the day's events. Kennung is the
 * driver group number of the workbook export; Texte holds personnel number, card number,
 * surname and first name. The totals and supplements are filled when a row is written.
 */
struct TRecSpesenTageswert
{
    std::int32_t Kennung = 0;
    std::array<QString, 4> Texte;
    TDateTime Datum = 0;
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    TDateTime Spanne = 0;
    TDateTime Ruhe = 0;
    TDateTime NachtArbeit = 0;
    TDateTime NachtLenken = 0;
    TDateTime NachtBereitschaft = 0;
    TDateTime NachtBereitschaftKurz = 0; ///< standby pieces with a night part under 2 h
    TDateTime NachtRuheKurz = 0;         ///< rest 15/30/45
    TDateTime NachtGesamt = 0;
    TDateTime NachtFortgesetzt = 0; ///< 0-4 hours: night parts of activities continued
    TDateTime NachtZuschlag = 0;
    TDateTime SonntagArbeit = 0;
    TDateTime SonntagLenken = 0;
    TDateTime SonntagBereitschaft1 = 0;
    TDateTime SonntagBereitschaft2 = 0; ///< under 2 h
    TDateTime SonntagRuhe = 0;
    TDateTime SonntagGesamt = 0;
    TDateTime SonntagZuschlag = 0;
    TDateTime FeiertagArbeit = 0;
    TDateTime FeiertagLenken = 0;
    TDateTime FeiertagBereitschaft1 = 0;
    TDateTime FeiertagBereitschaft2 = 0; ///< under 2 h
    TDateTime FeiertagRuhe = 0;
    TDateTime FeiertagGesamt = 0;
    TDateTime FeiertagZuschlag = 0;
    std::int32_t SonstZeitenFlag0 = 0; ///< vacation entries
    std::int32_t SonstZeitenFlag1 = 0; ///< sick entries
};

class TObjSpesenTageswert final
{
public:
    void Clear() { Rec = TRecSpesenTageswert(); }
    TRecSpesenTageswert Rec;
};

/** The other-time flag of an event (0, 1; 2-4 count as working time in the customer day value). */
std::int32_t SonstZeitFlag(const TRecUniEreignis &event);

/** Adds one event to a driver day value (kinds outside 0-5 count as undetermined). */
void AddTageswertEreignis(TRecFahrerTageswert &wert, const TRecUniEreignis &event);
/** As AddTageswertEreignis; slot 6 then holds availability + work + driving. */
void AddKolmarTageswertEreignis(TRecFahrerTageswert &wert, const TRecUniEreignis &event);
/** Adds one event to a vehicle day value and takes its odometer at the end when above 0. */
void AddFahrzeugTageswertEreignis(TRecFahrzeugTageswert &wert, const TRecUniEreignis &event);
/** Adds one event to the customer day value of other times. */
void AddTennfeldTageswertEreignis(TRecFahrerTageswertTennfeld &wert, const TRecUniEreignis &event);
/**
 * Adds one event piece to an expense day value. last carries the kind of a piece that ran to
 * the end of its day (-1 none) into the next call; holiday: the piece's day is a public
 * holiday. A piece cut at midnight ends at the next 00:00 (exclusive) or at 23:59:59: it ends
 * its day, it does not span midnight.
 */
void AddSpesenEreignis(TRecSpesenTageswert &wert, const TRecUniEreignis &event, int &last,
                       bool holiday);

/**
 * The part of an event (cut at midnight) inside the night hours 20:00-24:00 and 00:00-06:00.
 * An event that touches both windows counts both parts.
 */
TDateTime NachtAnteil(const TRecUniEreignis &event);
/**
 * The event ends on a later day than it begins; an end at exactly the next 00:00 is the end
 * of the begin's day, not a span.
 */
bool GehtUeberTag(const TRecUniEreignis &event);
/** The event ends with its day: at 23:59:59 of the begin's day or at exactly the next 00:00. */
bool EndetMitTag(const TRecUniEreignis &event);

/**
 * Day value of the customer monthly evaluation: the working record the evaluation computes with
 * and the print record that receives what the monthly reports print. In the print record the
 * evaluation keeps: the day-kind sub-code and code in Zusatzwerte2[1] and [2] and the work type
 * behind them in Zusatztext2; the working hours in Monatsdauern[1]; the durations of
 * MarvennaDauer in Zusatzdauern; the shift type in Zusatztext3; the working-day and the
 * actual-working-day counters in Festwerte; the holiday flag in Zusatzwert4.
 */
class TObjFahrerTageswertMarvenna final
{
public:
    /** Index into Zusatzdauern of the print record. */
    enum MarvennaDauer {
        Nachtstunden,
        Ueberstunden, ///< positive
        Unterstunden, ///< negative
        Amplitude,
        MehrzeitAmplitude,
        Lenkzeit, ///< driving time of the evaluation
        ErwMehrzeitAmplitude,
        DurchschnittAmplitude,
        Sonntagsstunden,
        Feiertagsstunden,
    };
    /** The extended additional-time amplitude that means none. */
    static constexpr TDateTime KeineErwMehrzeit = 99;

    TRecFahrerTageswert Rec;
    TRecFahrerTageswert DruckRec;
};

/** One accounting line of the customer monthly evaluation: one driver and month. */
class TObjFahrerBuchhaltungMarvenna final
{
public:
    QString Nachname;
    QString Vorname;
    QString Kartennummer;
    TDateTime Monat = 0; ///< the first day added
    double Basisgehalt = 0;
    TDateTime Ruhezeit = 0;
    TDateTime Urlaub = 0;
    TDateTime Ueberstunden = 0; ///< sum of the positive differences
    TDateTime Nachtstunden = 0;
    TDateTime Sonntagsstunden = 0;
    TDateTime Feiertagsstunden = 0;
    double Streckenkosten = 0;
    TDateTime Fehlstunden = 0; ///< sum of the negative differences
    TDateTime Amplitude = 0;   ///< average extended additional-time amplitude
    QStringList Texte;
    std::int32_t Wochentag = 0;
    std::int32_t BezahlterTag = 0;
    QString Kuerzel;
    std::int32_t StreckenkostenKZ = 0; ///< 1 = the driver gets route costs
    std::int32_t BonusKZ = 0;          ///< 1 = the driver gets the premium
    std::int32_t FahrerZuschlagKZ = 0;
    std::int32_t TourismusfahrtenKZ = 0;
};
