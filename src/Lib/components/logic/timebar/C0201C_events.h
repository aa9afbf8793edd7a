#pragma once

// The older event interface of the time bar and the 24-hour circle, without a window: adding an
// event with the older argument order, walking the events as time-ray records and reading
// activity sums as one record. The chart-disc views (C0201C.h) and the evaluations use it.

#include "timeray_events.h"

#include <QString>

#include <cstdint>

class TTBEvent;
class TimeViewCore;

/** The time-ray record of a time-bar event (links empty, Joined set). */
THSEvent ToHSEvent(const TTBEvent &event);

/**
 * Adds an activity period with the older argument order and, when the special code is a type of
 * the special-event table, a marker at the special time. Returns the period's identity (0 when
 * it was refused). Nothing is redrawn.
 */
std::uint64_t AddEventEx(TimeViewCore &view, int activity, int counter, TDateTime begin,
                         TDateTime end, double kilometers, const QString &info = {},
                         const QString &vehicle = {}, bool team = false, int specialCode = 0,
                         TDateTime specialTime = 0, int infoCode = 0, std::uint8_t flags = 0,
                         const QString &driver = {});

/**
 * The next activity period or speed violation at or after the read cursor as a record (a speed
 * violation with Kind 10; a period carries the marker that lies inside it); false, with the
 * cursor at the end, when there is none.
 */
bool GetNextHSEvent(TimeViewCore &view, int &cursor, THSEvent &event);

/** The sums of an activity (−1 all) as a record: durations in EndTime, count in StartTime. */
void GetHSEvent(TimeViewCore &view, int activity, bool wholeRest, bool trimRest, THSEvent &event);
