#pragma once

// The event list of the older time ray: one person's activities as a doubly linked list in
// begin order, with the clean-up steps of the evaluations (closing gaps, joining neighbours),
// the out-of-scope and ferry/train spans the ray draws, and one cursor per viewer.

#include "tu_hlibTy.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

/** The value of a position pair that means "no value". */
inline constexpr double HSNoPositionValue = -10000000000.0;

/** A pair of values carried with an event (first and second value). */
struct THSPosition
{
    double First = HSNoPositionValue;
    double Second = HSNoPositionValue;
    bool operator==(const THSPosition &) const = default;
};

/**
 * One event of the time ray (activity kinds 0..9; 10 speed violation only in records handed
 * out by the time bar's older interface). A plain record copied by value; the links belong to
 * the list that holds the event.
 */
struct THSEvent
{
    TDateTime StartTime = 0;
    TDateTime EndTime = 0;
    std::int32_t Kind = 0;
    double Kilometers = 0;
    std::int32_t Counter = 0;
    QString DigitMarks; // up to 255 digits, summed position by position when joined
    QString Vehicle;
    bool Team = false;
    std::int32_t SpecialCode = 0; // 1 out-of-scope begin, 2 out-of-scope end, 3 ferry/train
    TDateTime SpecialTime = 0;    // 0 or less: none
    THSEvent *Next = nullptr;
    THSEvent *Prior = nullptr;
    bool Joined = false;
    THSPosition Position1;
    THSPosition Position2;
    THSPosition Position3;
    std::int32_t Added = 0;
    std::int32_t Changed = 0;
};

/** A derived span of the list: out of scope (Kind 1) or ferry/train (Kind 3). */
struct THSSpan
{
    TDateTime StartTime = 0;
    TDateTime EndTime = 0;
    std::int32_t Kind = 0;
};

/** The handler a viewer is told with: 0 the list is being freed, 1 the events changed. */
using THSNotifyEvent = std::function<void(int code)>;

/** A viewer of the list with its own cursor. */
struct THSClient
{
    const void *Owner = nullptr; // the key the viewer is found by (may be none)
    THSEvent *Cursor = nullptr;
    THSNotifyEvent OnNotify;
};

/** The open end of an out-of-scope span without an end: 31.12.3999 23:59:59. */
TDateTime HSOpenEnd();

/** A 64-bit number from two successive 32-bit random values, the first as the high half. */
std::uint64_t RandomId64();

/**
 * Event list of the time ray: owns its events, spans and viewer records. Events are kept in
 * begin order as they are added (equal begins in the order of adding); overlaps are kept.
 */
class THEventListClass
{
public:
    explicit THEventListClass(const void *owner = nullptr);
    ~THEventListClass();
    THEventListClass(const THEventListClass &) = delete;
    THEventListClass &operator=(const THEventListClass &) = delete;

    /** The object that created the list; a time ray frees the list only when it owns it. */
    const void *Owner() const { return m_owner; }
    /** The first event, or none. */
    THSEvent *Head() const { return m_head; }
    /** The last number computed by GetCount. */
    int Count() const { return m_count; }
    /** The derived spans, newest first (BuildSpecialSpans). */
    const std::deque<THSSpan> &Spans() const { return m_spans; }

    /**
     * Inserts a new event behind every event with an earlier or equal begin; kind 10 or more
     * is dropped (nullptr then). Positions not given mean "no value".
     */
    THSEvent *AddEvent(int kind, int counter, TDateTime begin, TDateTime end, double kilometers,
                       const QString &digitMarks = {}, const QString &vehicle = {},
                       bool team = false, int specialCode = 0, TDateTime specialTime = 0,
                       bool join = false, const THSPosition *position1 = nullptr,
                       const THSPosition *position2 = nullptr,
                       const THSPosition *position3 = nullptr);
    /** Removes the first event with begin ≤ time ≤ end, if any. */
    void DeleteEventAt(TDateTime time);
    /** Removes that event (an event of this list; cursors on it move to its successor). */
    void DeleteEvent(THSEvent *event);
    /** The first event containing the time; by time of day the date parts are ignored. */
    THSEvent *FindEventAt(bool byTimeOfDay, TDateTime time) const;
    /**
     * Closes gaps below the threshold (days) by moving the earlier end, fills the others with
     * an event of the filler kind. A threshold of 0 or less is taken as one millisecond.
     */
    void FillGaps(int fillerKind, double threshold);
    /** Walks the list, stores and returns the number of events. */
    int GetCount();
    /**
     * Joins consecutive events of the same kind at most largestGap days apart; with sumValues
     * kilometres, counters and digit marks add up; with crewRule a piece of more than 5 minutes
     * without crew mark clears the joined crew mark.
     */
    void MergeEvents(bool sumValues, bool crewRule, double largestGap);
    /** Rebuilds the out-of-scope and ferry/train spans from the events' special codes. */
    void BuildSpecialSpans();
    /** Empties every cursor, then frees all events. */
    void ClearEvents();
    /** ClearEvents and frees all spans. */
    void Clear();

    /**
     * Begin or end times of events were changed in place (by a viewer dragging or editing an
     * event): the list then no longer trusts its order for the quick append.
     */
    void TimesChanged() { m_ordered = false; }

    // Viewers and their cursors.
    THSClient *AddClient(const void *owner, THSNotifyEvent onNotify);
    void RemoveClient(const void *owner);
    /** Calls every other viewer's handler with the code. */
    void Notify(const void *sender, int code);
    THSEvent *GetCursor(const void *owner) const;
    THSEvent *SetCursor(const void *owner, THSEvent *event);
    void First(const void *owner);
    void Last(const void *owner);
    /** Copies the event at the cursor and moves the cursor on; false without one. */
    bool Next(const void *owner, THSEvent &event);
    bool Prior(const void *owner, THSEvent &event);
    int ClientCount() const { return int(m_clients.size()); }

private:
    THSClient *FindClient(const void *owner) const;
    void Unlink(THSEvent *event);
    void CheckOrder();

    const void *m_owner = nullptr;
    THSEvent *m_head = nullptr;
    THSEvent *m_tail = nullptr;
    int m_count = 0;
    bool m_ordered = true; // the begins are non-decreasing along the links
    std::deque<THSSpan> m_spans;
    std::vector<std::unique_ptr<THSClient>> m_clients; // newest first
};
