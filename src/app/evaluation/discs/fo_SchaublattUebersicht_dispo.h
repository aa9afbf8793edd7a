#pragma once

// The disposition help of the disposition overview without widgets: the search for the last
// daily and weekly rests, the week sums and counts, and every value the page shows, computed
// from the driver's events and the latest day row.

#include "fo_SchaublattUebersicht_logic.h"

#include <QString>

#include <span>

/** A rest found by the search: begin and end, both 0 when none was found. */
struct FoundRest
{
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    bool Found() const { return Beginn != 0 || Ende != 0; }
    int Minutes() const;
};

/**
 * Searches the driver's events (begin order, not joined) from the last one backwards for the
 * latest rest of at least hours: a rest event of that length, or the gap between the last
 * activity of a day and the first activity of the day after it. The walk stops at the first
 * event that begins more than limitMinutes before the reference time. A rest of more than 3
 * and less than 9 hours met on the way is kept in restBlock (its begin).
 */
FoundRest SucheRuhezeit(std::span<const TimelineEvent> events, int hours, TDateTime reference,
                        int limitMinutes, TDateTime &restBlock);

/** The driving of all events that begin in the week (IsoWeekKey). */
TDateTime SummeWochenlenkzeit(std::span<const TimelineEvent> events, int weekKey);
/**
 * The reduced daily rests of the week: rest periods (consecutive rest pieces and the gaps
 * between activities) of 9 hours up to under 11 hours that begin in the week, at most maximum.
 */
int ZaehleVerkuerzungen(std::span<const TimelineEvent> events, int weekKey, int maximum);
/**
 * The extended driving days of the week: driving periods between rest periods of more than 9
 * hours whose driving in the week is more than 9 hours, at most maximum.
 */
int ZaehleVerlaengerungen(std::span<const TimelineEvent> events, int weekKey, int maximum);

/** The look of a value label of the page. */
struct LabelLook
{
    QString Text;
    bool Alarm = false;         // red and bold
    bool SymbolVisible = false; // the warning symbol beside it
    bool operator==(const LabelLook &) const = default;
};

/** "%d%%" of value / maximum, red and bold above the maximum; "0%" for a zero maximum. */
LabelLook ZeigeProzent(int value, int maximum);
/** A duration of 0 or more in black; a negative one "-h:mm" red and bold with the symbol. */
LabelLook ZeigeDifferenz(TDateTime duration);

/** One gauge with its percentage and the disposable rest of its maximum. */
struct GaugeValues
{
    int Progress = 0; // minutes
    int Maximum = 0;  // minutes
    LabelLook Prozent;
    LabelLook Differenz;
};

/** Every value of the disposition help page. */
struct DispositionHelpValues
{
    bool HasReference = false;
    TDateTime Referenzzeit = 0;
    TDateTime Tag = 0;
    TDateTime Arbeitsbeginn = 0;
    TDateTime Arbeitsende = 0;

    // Weekly rests.
    FoundRest Ruhe24; // shown when found and reduced (24 to under 45 hours)
    FoundRest Ruhe45; // shown when found and regular
    bool Bold24 = false;
    bool Bold45 = true;
    TDateTime NaechsteWochenruhe = 0; // 0: no weekly rest found
    LabelLook WochenruheDiff;

    // Daily rest.
    bool TagesruheGefunden = false;
    FoundRest LetzteTagesruhe;
    TDateTime Ruhezeit9 = 0, Ruhezeit11 = 0, Ruhezeit12 = 0;
    LabelLook Diff9, Diff11, Diff12;
    TDateTime Ruheblock = 0; // 0: none

    int Verkuerzungen = 0;
    int Verlaengerungen = 0;
    bool Verlaengerung10Aktiv = true;

    TDateTime WocheLZ = 0, VorwocheLZ = 0, TagLZ = 0, LenkzeitSeitUnterbrechung = 0;
    TDateTime WocheAZ = 0, TagAZ = 0;
    GaugeValues LZ9, LZ10, LZ4_5, AZ8, AZ10, LZ56, LZ90, AZ48, AZ60;
    bool PlusLenkzeit = true;
};

/** The inputs of one computation of the page. */
struct DispositionHelpInput
{
    std::span<const TimelineEvent> Ereignisse; // the driver's events, not joined
    std::span<const TimelineEvent> Joined;     // the master bar's list
    const DayRowValues *Row = nullptr;         // row 1 of the descending time line
    DispositionLimits Limits;
    TDateTime Referenzzeit = 0; // the reference day plus the time of day
    bool ArbeitszeitPlusLenkzeit = true;
};

/** The reference time of the first display: the end of the row's last event. */
TDateTime InitialReferenzzeit(std::span<const TimelineEvent> joined, const DayRowValues &row);

/** Computes every value of the page. */
DispositionHelpValues BerechneDispositionshilfe(const DispositionHelpInput &input);
