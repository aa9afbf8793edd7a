#pragma once

// The driving and rest time disposition: how much driving time one driver has left and when
// the next rests are due, evaluated from the recorded activities against the limits of
// regulation (EC) 561/2006 as of the end of the recorded data.

#include "un_ZeitdispoTy.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

class THEventListClass;
struct THSEvent;

/** The limits holder: limits, warning thresholds, the activity list and the driver. */
class TObjZeitDispositionInfos : public QObject
{
public:
    explicit TObjZeitDispositionInfos(QObject *owner = nullptr);
    ~TObjZeitDispositionInfos() override;

    /** Clears the events and the driver, writes the default limits and warning thresholds. */
    void Reset();
    void SetStandardwerte();
    void SetWarnschwellen();

    /**
     * Appends an activity (kind 0 rest, 1 availability, 2 work, 3 driving, 4 undetermined);
     * false and nothing added unless end is later than begin. Source 1 signed archive data,
     * 2 unsigned telematics data, 0 synthetic.
     */
    bool AddEvent(int kind, std::uint8_t team, TDateTime begin, TDateTime end, std::uint8_t source);
    /** The event list, created on first use. */
    THEventListClass *GetEventList();
    /** The end of the latest event of a kind below 5; 0 without one. */
    TDateTime GetLetztesAktivitaetsende() const;

    bool LimitsSet = false;
    TRecUAWerte Werte;
    TRecFahrerInfo FahrerInfo;
    TDateTime SigniertBis = 0;
    TDateTime UnsigniertBis = 0;
    // Warning thresholds of the status rating.
    TDateTime WarnLenkabschnitt = 0;
    TDateTime WarnTageslenkzeit = 0;
    TDateTime WarnTagesruhezeit = 0;
    TDateTime WarnWochenruhezeit = 0;
    TDateTime WarnWochenlenkzeit = 0;

private:
    std::unique_ptr<THEventListClass> m_events;
};

/** Result group: the open driving block. */
struct ZeitdispoBlock
{
    bool Present = false;
    TDateTime Begin = 0;
    TDateTime LatestEnd = 0;
    TDateTime Span = 0;
    TDateTime Driving = 0;
    TDateTime Remaining = 0;
    TDateTime AdjustedRemaining = 0;
    TDateTime LongestPartialBreak = 0;
    TDateTime LeastBreakNeeded = 0;
    bool FirstPart = false;
    bool NegativeRemaining = false;
    bool NegativeAdjustedRemaining = false;
};

/** What the daily and the weekly rest tell alike: the last rest and the next one due. */
struct ZeitdispoRest
{
    TDateTime Begin = 0;
    TDateTime End = 0;
    TDateTime Duration = 0;
    TDateTime Elapsed = 0;
    TDateTime Remaining = 0;
    TDateTime LatestBegin = 0;
    TDateTime LeastNext = 0;
};

/** Result group: the last daily rest and the next one. */
struct ZeitdispoDailyRest : ZeitdispoRest
{
    bool Present = false;
    TDateTime LongestForSplit = 0;
    bool SplitPossible = false;
    bool Overdue = false;
    bool Team = false;
};

/** Result group: the driving time of the open day. */
struct ZeitdispoDailyDriving
{
    bool Present = false;
    TDateTime Begin = 0;
    TDateTime Driving = 0;
    TDateTime Allowed = 0;
    TDateTime Remaining = 0;
    TDateTime AdjustedRemaining = 0;
    bool NegativeRemaining = false;
    bool NegativeAdjustedRemaining = false;
};

/** Result group: the last weekly rest and the next one. */
struct ZeitdispoWeeklyRest : ZeitdispoRest
{
    bool Reduced = false;
    TDateTime Compensation = 0;
    TDateTime Deadline = 0;
    bool Overdue = false;
};

/** Result group: driving of the calendar week and of two calendar weeks. */
struct ZeitdispoWeeklyDriving
{
    bool Present = false;
    TDateTime Week = 0;
    TDateTime TwoWeeks = 0;
    TDateTime Remaining = 0;
    bool WeekExceeded = false;
    bool TwoWeeksExceeded = false;
};

/** One open reduction of the weekly rest. */
struct ZeitdispoReduction
{
    bool Valid = false;
    TDateTime Begin = 0;
    TDateTime End = 0;
    TDateTime Duration = 0;
    TDateTime Compensation = 0;
    TDateTime Deadline = 0;
};

/** The result of one evaluation. */
struct ZeitdispoResult
{
    TDateTime Bezugszeit = 0; // data present up to
    ZeitdispoBlock Block;
    ZeitdispoDailyRest DailyRest;
    ZeitdispoDailyDriving DailyDriving;
    ZeitdispoWeeklyRest WeeklyRest;
    int Reductions = 0; // daily rest reductions taken since the last weekly rest
    int Extensions = 0; // daily driving extensions taken since the last weekly rest
    ZeitdispoWeeklyDriving WeeklyDriving;
    int ReductionCount = 0;
    std::array<ZeitdispoReduction, 6> ReductionSlots{};
    TVerstossArray Verstoesse;
};

/** The evaluator of a limits holder's event list. */
class TObjZeitdisposition
{
public:
    TObjZeitdisposition();
    virtual ~TObjZeitdisposition();
    TObjZeitdisposition(const TObjZeitdisposition &) = delete;
    TObjZeitdisposition &operator=(const TObjZeitdisposition &) = delete;

    /**
     * Prepares and evaluates the event list; returns the status: 0 not evaluated, 1 no limits
     * holder, 2 limits not set, 3 no event, 4 within limits, 5 warning, 6 limit exceeded.
     */
    std::uint8_t Berechne(bool processMessages);

    /** The limits holder evaluated (not owned). */
    TObjZeitDispositionInfos *Infos = nullptr;
    std::uint8_t Status = 0;
    ZeitdispoResult Ergebnis;

    /** The weekly rests found, in begin order, after the pruning of the last run. */
    std::vector<TObjWRZ> Wochenruhezeiten() const;

    /** The clock the evaluation reads the current UTC time from (tests set a fixed one). */
    void SetClock(std::function<TDateTime()> clock);

private:
    struct Day;
    struct Period;
    void ErgaenzeWochenruhezeit();
    void Auswerten();
    void ClearResult();
    void SucheWochenruhezeiten();
    void AddWRZ(const THSEvent &event);
    void BerechneLenkabschnitt();
    void BerechneWochenruhezeit();
    void BerechneTage();
    void SetNaechsteTRZ(const Period &p);
    void SetTageslenkzeit(const Day &d);
    void BerechneWochenlenkzeit();
    void UebernehmeVerkuerzungen();
    void BereinigeVerkuerzungen();
    std::uint8_t BewerteStatus() const;
    bool IstTagesruhezeit(const Period &p);
    void PruefeTageslenkzeit(const Day &d);
    void AddVerstossTRZ(const Period &p);
    void PruefeTeambetrieb(Period &p, const THSEvent &e) const;
    void SetLetzteTRZ(const THSEvent &e);
    void AktualisiereTag(Day &d, const THSEvent &e) const;
    void AktualisiereZeitraum(Period &p, const THSEvent &e) const;
    TDateTime SummiereZeitraum(TDateTime from, TDateTime to, bool &activity) const;
    void AddVerstoss(int code, TDateTime begin, TDateTime end, TDateTime at, TDateTime soll,
                     TDateTime ist);
    TDateTime Limit(int slot) const;
    TDateTime CurrentTime() const;

    TDateTime m_bezugszeit = 0;
    std::map<QString, TObjWRZ> m_wrz; // keyed by the rest's begin as "yyyymmddhhnnss"
    THSEvent *m_blockStart = nullptr;
    bool m_blockStartFound = false;
    THSEvent *m_lastWrzEvent = nullptr;
    std::function<TDateTime()> m_clock;
};
