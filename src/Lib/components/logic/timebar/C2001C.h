#pragma once

// The events of the activity time bar and the 24-hour circle, and the list that holds the events
// of one or more such views.

#include "tu_hlibTy.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/** A value pair carried with an event: the value at its begin and the value at its end. */
struct TTBValuePair
{
    double Begin = 0;
    double End = 0;
};

/**
 * One entry of the activity time bar: an activity period (EventType 0: rest, availability,
 * work, driving, unknown) or a special event (out of scope, ferry/train, shift, 24-hour period,
 * violation). Every object has its own non-zero identity, which copies never share.
 */
class TTBEvent
{
public:
    /** With setDefaults all fields take their defaults; the identity is drawn in any case. */
    explicit TTBEvent(bool setDefaults = true);

    /** All fields to their defaults, the identity to 0. */
    void Clear();
    /** Copies every field but the identity; the begin only with withStart. */
    void Assign(const TTBEvent &source, bool withStart);
    /** A copy with an identity of its own. */
    std::unique_ptr<TTBEvent> Clone() const;

    /** A fresh random identity, never 0. */
    static std::uint64_t NewId();

    TDateTime StartTime = -1.0;
    TDateTime EndTime = -1.0;    // equal to StartTime for a point marker
    std::int32_t EventType = -1; // 0 activity period, else special event type
    std::int32_t Activity = -1;  // 0 rest, 1 availability, 2 work, 3 driving, 4 unknown
    double Kilometers = 0;
    TTBValuePair Position1;
    TTBValuePair Position2;
    TTBValuePair Position3; // altitude at begin and end
    bool Team = false;
    std::int32_t InfoCode = 0;
    QString Info;
    QString Vehicle;
    QString Driver;
    TDateTime InfoTime = -1.0;
    std::int32_t Counter = 0;
    std::uint8_t Flags = 0; // 1 added on the card, 2 changed on the PC, 4 D8 marking
    std::uint64_t Id = 0;
};

/** Flag bits of TTBEvent::Flags. */
enum : std::uint8_t {
    TBFlagAdded = 1,
    TBFlagChanged = 2,
    TBFlagD8 = 4,
};

/** One record of the marker index: a marker time, its type and the period that contains it. */
struct TTBBlock
{
    double Time = 0;
    std::int32_t EventType = 0;
    std::uint64_t Id = 0;
};

/**
 * The events of one bar (shared by the bars and circles linked to it), ordered by begin time.
 * Every change only marks the list dirty; the next read sorts it and rebuilds the marker index.
 * The list owns its events.
 */
class tTBEventList
{
public:
    tTBEventList();
    ~tTBEventList();
    tTBEventList(const tTBEventList &) = delete;
    tTBEventList &operator=(const tTBEventList &) = delete;

    /**
     * Appends an event. An event whose begin or end is not a finite number is refused (it could
     * not be ordered); false then, and the event is dropped.
     */
    bool Add(std::unique_ptr<TTBEvent> event);
    /** Inserts at a position (clamped to the list); refuses non-finite times as Add does. */
    bool Insert(int index, std::unique_ptr<TTBEvent> event);
    /** Frees and removes the event at index; an index outside the list does nothing. */
    void Delete(int index);
    /** Frees all events. */
    void Clear();

    /** The event at index in time order; nullptr outside the list. */
    TTBEvent *GetItem(int index);
    int Count() const { return int(m_items.size()); }
    bool Dirty() const { return m_dirty; }
    /** Marks the list for sorting after an event's times were changed in place. */
    void MarkDirty() { m_dirty = true; }

    /** Sorts by begin time and rebuilds the marker index when the list is dirty. */
    void EnsureSorted();

    /** The first event that can be visible at t (an earlier long event counts); -1 when empty. */
    int FindFirstAt(TDateTime t);
    /** The first event starting at or after t, else the last event; -1 when empty. */
    int FindLastAt(TDateTime t);
    /** Index of the event with that identity, searched from the end; -1 when absent. */
    int FindById(std::uint64_t id);
    /** Index into Blocks of the record with that period identity, from the end; -1. */
    int FindBlockById(std::uint64_t id);
    /** The marker index: per activity period at most one marker, the first in time. */
    const std::vector<TTBBlock> &Blocks();

    /** The views that share this list. */
    void AddViewer(const void *viewer);
    /** Removes a view; returns how many are left. */
    int RemoveViewer(const void *viewer);
    int ViewerCount() const { return int(m_viewers.size()); }

    /**
     * Joins neighbouring activity periods of equal activity and flags at most maxGap days
     * apart; with sumValues the kilometres and counters add up; with teamRule a crew period
     * followed by more than 5 minutes without crew loses the crew mark for the rest of the day.
     */
    void JoinEvents(bool sumValues, bool teamRule, double maxGap);
    /** Joins each out-of-scope begin with the out-of-scope end that follows it. */
    void PairOutOfScope();

    /** Random numbers for the demonstration data: uniform in [0, 1). */
    using TRandom = std::function<double()>;
    /**
     * Replaces the content by random demonstration events over [from, to]: blockCount blocks of
     * activity periods, shifts, 24-hour periods, special events and violations.
     */
    void FillDemoData(TDateTime from, TDateTime to, int blockCount, int maxSlices,
                      const std::vector<int> &violationNumbers, int shiftCount, int violationCount,
                      const TRandom &random = {});

private:
    void RebuildBlocks();
    void AddBlock(double t, std::int32_t type);
    int LowerBound(TDateTime t) const;

    std::vector<std::unique_ptr<TTBEvent>> m_items;
    std::vector<double> m_maxEnd; // running maximum of EndTime in time order
    std::vector<TTBBlock> m_blocks;
    std::vector<const void *> m_viewers;
    bool m_dirty = true;
};
