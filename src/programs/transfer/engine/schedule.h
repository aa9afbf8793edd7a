#pragma once

// The schedule of the timed recalls and of the retries of failed recalls: fixed times of day on
// chosen weekdays per terminal, and at most one interval entry per terminal that falls due a
// number of seconds after it was armed, without limit (periodic recall) or for a number of times
// (retries). Times are local date-times (days and fractions of a day).

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

/** A time-of-day entry. */
struct THTimeItemClass
{
    QString Terminal;
    TDateTime Time = 0;                           ///< fraction of a day, 0 <= Time < 1
    QString Weekdays = QStringLiteral("NNNNNNN"); ///< "Y"/"N", Monday first
    int Kind = 0;
};

/** An interval entry. */
struct THSchedItemClass
{
    QString Terminal;
    int Kind = 0; ///< 0 periodic recall, 1 retry after a transfer error
    TDateTime Due = 0;
    int Count = 0; ///< -1: repeats without limit
    int Remaining = 0;
};

/** Reasons of the entries: 0 normal recall, 1 transfer error, 2 repeated transfer, 3 modem. */
QString ScheduleKindText(int kind);

class THSchedule
{
public:
    using TClock = std::function<TDateTime()>;
    /** clock: the current local time; the system clock when empty. */
    explicit THSchedule(TClock clock = {});

    /** The outermost call freezes "now" for the operations up to the matching EndUpdate. */
    void BeginUpdate();
    void EndUpdate();

    /** Only for a mask > 0: bit i of the mask is weekday i (0 Monday ... 6 Sunday). */
    void AddTime(const QString &terminal, int weekdayMask, int kind, TDateTime time);
    /**
     * Arms the terminal's interval entry: false when a time-of-day recall comes within the
     * seconds (the entry is dropped) or when a limited entry has used up its re-armings.
     */
    bool AddInterval(const QString &terminal, int kind, int count, int seconds);
    void RemoveInterval(const QString &terminal);
    bool HasPeriodicInterval(const QString &terminal) const;

    /** The check window starts now unless it was set before. */
    void Start();
    /** Collects the entries due since the last check; their number. */
    int CheckDue();
    /** The next due entry not yet handed out; false (terminal empty) when none is left. */
    bool GetNextDue(int &kind, QString &terminal);

    /** The next coming time of day of the terminal within a week; 0 when none (kind of it). */
    TDateTime NextTimeOfDay(const QString &terminal, int *kind = nullptr);
    bool TimeOfDayWithin(const QString &terminal, int seconds);
    /** The next recall: an armed interval entry after now wins over a time of day. */
    TDateTime NextDueTime(const QString &terminal, int *kind = nullptr);

    bool IsScheduled(const QString &terminal) const;
    /** Time items plus interval items. */
    int Count() const;
    /** The scheduled terminals in sorted order; empty when none is left. */
    QString FirstName();
    QString NextName();

    const THTimeItemClass *GetTimeItem(const QString &terminal, int n) const;
    const THSchedItemClass *FindInterval(const QString &terminal) const;
    TDateTime LastCheck() const { return m_lastCheck; }
    /** The current time of the clock (not frozen). */
    TDateTime CurrentTime() const;

private:
    class Update;
    struct TBreakInfo
    {
        QString Terminal;
        int Kind = 0;
        bool Fetched = false;
    };
    THSchedItemClass *Interval(const QString &terminal);
    TDateTime NextTimeOfDayAt(const QString &terminal, int *kind) const;

    TClock m_clock;
    QStringList m_names;
    std::vector<THTimeItemClass> m_timeItems;
    std::vector<TBreakInfo> m_due;
    QStringList m_sortedNames;
    std::vector<THSchedItemClass> m_intervals;
    int m_updateNesting = 0;
    TDateTime m_now = 0;
    TDateTime m_lastCheck = 0;
};
