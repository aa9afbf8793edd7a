#pragma once

// The day-by-day time line of the disposition overview without widgets: the limit values of a
// rule set, the day rows of the touched days, their day and week sums, targets, differences
// and colours, and the values the day row reads off the shared event list.

#include "tu_hlibTy.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class THvbConnection;
struct TRecUniEreignis;

/** The limit values of the time line and the disposition help, in minutes (two counts). */
struct DispositionLimits
{
    int DailyDriving = 540;            // 1000
    int ExtendedDailyDriving = 600;    // 1010
    int ExtensionsPerWeek = 2;         // 1020 (count)
    int ContinuousDriving = 270;       // 2000
    int DailyWorking = 480;            // 1100
    int ExtendedDailyWorking = 600;    // 1110
    int ShortBreak = 15;               // 2050
    int DailyRest = 660;               // 3000
    int ReducedDailyRest = 540;        // 3030
    int SplitDailyRestTotal = 720;     // 3020
    int ReductionsPerWeek = 3;         // 3040 (count)
    int WeeklyDriving = 3360;          // 5000
    int FortnightDriving = 5400;       // 5010
    int WeeklyWorking = 2880;          // 5100
    int ExtendedWeeklyWorking = 3600;  // 5110
    int WeeklyRest = 2700;             // 4000
    int ReducedWeeklyRest = 1440;      // 4010
    int TimeBetweenWeeklyRests = 8640; // 4030

    /**
     * Applies one rule-set parameter: a target value in hours with decimals becomes whole
     * minutes, a count its whole number. False when the parameter number is not one of ours.
     */
    bool Apply(int parameterNr, double sollwert);
    bool operator==(const DispositionLimits &) const = default;
};

/**
 * Fills the limit values: the defaults, then the parameters of the first rule set read, either
 * the one numbered uanr or (automatic start) the first of type 2. A statement that fails is
 * reported through error and returns false (the defaults stay); a rule set without parameter
 * rows keeps the defaults and is no failure.
 */
bool LeseGrenzwerte(THvbConnection *connection, const QString &uanr, bool automatischerStart,
                    DispositionLimits &limits, QString *error = nullptr);

/** One period of the driver as the time line holds it. */
struct TimelineEvent
{
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    int Typ = 0;            // 0 rest, 1 availability, 2 work, 3 driving, 4 unknown, ...
    std::uint8_t Flags = 0; // bit 0 manual entry, bit 1 second manual mark
    int Bedingung = 0;      // 1 out-of-scope begin, 2 out-of-scope end, 3 ferry/train
    TDateTime BedingungZeit = 0;
    bool Team = false;
    QString RegNr;
};

/** The time-line event of a universal event; manual marks the manual-entry flag bit 0. */
TimelineEvent ToTimelineEvent(const TRecUniEreignis &rec, bool manual = false);

/** Joins neighbouring events of equal kind that touch or overlap (the master bar's list). */
std::vector<TimelineEvent> JoinTimeline(std::span<const TimelineEvent> events);

/** The colour of a difference. */
enum class DiffColour { Green, Yellow, Red };

/** A difference as the day row shows it. */
struct DiffCell
{
    QString Text;
    DiffColour Colour = DiffColour::Green;
    bool operator==(const DiffCell &) const = default;
};

/** A duration as "%2.1d:%2.2d" of whole hours (also above 24) and minutes. */
QString FormatHM(TDateTime duration);

/**
 * Difference of an upper limit (driving, working): target - Ist in green while Ist <= target,
 * else Ist - target in red.
 */
DiffCell UpperLimitDiff(TDateTime ist, TDateTime soll);
/** Difference of a minimum (rest): Ist - target in green while Ist > target, else red. */
DiffCell MinimumDiff(TDateTime ist, TDateTime soll);
/** The working colour by the actual value: green below first, yellow below second, red. */
DiffColour WorkingColour(TDateTime ist, int firstMinutes, int secondMinutes);

/**
 * What one day row stores and shows (the frame's values): its day, Ist, Soll and Diff of
 * driving, working and rest for the day and the week, the working thresholds and the areas.
 */
struct DayRowValues
{
    int Tag = 0; // row number, 1 first created
    TDateTime Datum = 0;
    TDateTime WindowFrom = 0;
    TDateTime WindowTo = 0;
    TDateTime TagLZ = 0, TagAZ = 0, TagRZ = 0;
    TDateTime TagSollLZ = 0, TagSollAZ = 0, TagSollRZ = 0;
    TDateTime WocheLZ = 0, WocheAZ = 0, WocheRZ = 0;
    TDateTime WocheSollLZ = 0, WocheSollAZ = 0, WocheSollRZ = 0;
    bool WocheRuheGefunden = false;
    int TagSchwelle1 = 480, TagSchwelle2 = 600;
    int WocheSchwelle1 = 2880, WocheSchwelle2 = 3600;
    bool BereichManuell = false;
    bool BereichFaehreZug = false;
    DiffCell DiffLZ, DiffAZ, DiffRZ, WocheDiffLZ, WocheDiffAZ, WocheDiffRZ;

    /** Height of the row: base 76, +6 with the manual-entry area, +20 with the ferry area. */
    int Height() const { return 76 + (BereichManuell ? 6 : 0) + (BereichFaehreZug ? 20 : 0); }
    /** The day differences and their colours. */
    void BerechneTagesDifferenzen();
    /** The week differences and their colours. */
    void BerechneSummen();
};

/** The options and inputs of one build of the time line. */
struct TimelineOptions
{
    bool NurArbeitszeit = false; // "nur Arbeitszeit": working sums leave driving out
    bool Aufsteigend = false;    // "Datum aufsteigend"; otherwise descending
    TDateTime TagBeginn = 0;     // day begin as time of day
    int TageLimit = 365;         // maximum number of rows
    int KZAZG = 0;               // of the daily rule set: 2 = short availability is working
    DispositionLimits Limits;
};

/**
 * The day rows of one time line: rows in row-number order (row 1 first created: the latest day
 * in descending order, the earliest in ascending order), built from the joined event list.
 */
class DayTimeline
{
public:
    /** Builds every row and its sums from events in begin order (the master bar's list). */
    void Build(std::span<const TimelineEvent> joined, const TimelineOptions &options);
    /** Recomputes the windows and the sums for a new day begin without new rows. */
    void SetTagBeginn(TDateTime tagBeginn);

    const std::vector<DayRowValues> &Rows() const { return m_rows; }
    const TimelineOptions &Options() const { return m_options; }
    /** The begin day of the latest event (0 without events). */
    TDateTime ReferenceDay() const { return m_referenceDay; }

private:
    void ErzeugeTageszeilen();
    void setWindow();
    void MarkiereBereiche();
    void BerechneTagessummen();
    void BerechneSollwerte();
    void BerechneWochenruhe();
    std::vector<std::size_t> CalendarOrder() const;

    std::vector<TimelineEvent> m_events;
    std::vector<DayRowValues> m_rows;
    TimelineOptions m_options;
    TDateTime m_referenceDay = 0;
};

/** The (ISO year, ISO week) of a date as one comparable number: year * 100 + week. */
int IsoWeekKey(TDateTime date);

// The values a day row reads off the shared list (joined, begin order).

/**
 * Driving since the last qualifying break: driving adds; availability of 30 minutes or more
 * and rest of 45 minutes or more restart; a rest of 15 to under 30 minutes marks a first part,
 * a rest of 30 to under 45 minutes restarts after a first part.
 */
TDateTime GetLenkzeitSeitUnterbrechung(std::span<const TimelineEvent> events);
/** Begin of the first non-rest event within [from, to]; from when there is none. */
TDateTime GetErsterBeginn(std::span<const TimelineEvent> events, TDateTime from, TDateTime to);
/** End of the last non-rest event within [from, to]; fallback when there is none. */
TDateTime GetLetztesArbeitsende(std::span<const TimelineEvent> events, TDateTime from, TDateTime to,
                                TDateTime fallback);
/** End of the last event beginning within [from, to]; fallback when there is none. */
TDateTime GetLetztesEnde(std::span<const TimelineEvent> events, TDateTime from, TDateTime to,
                         TDateTime fallback);
