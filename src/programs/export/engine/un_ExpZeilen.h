#pragma once

// The rows of the export data grid built from the events of a reading run: the event rows of
// the time-recording protocol, of the activities by personnel number and of the driver
// activity protocol, with the helpers they share (duration texts, remarks wrapped for their
// cell, events cut at midnight).

#include "tu_hlibTy.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class THStringGrid;
class TObjUniEreignis;

namespace DrovanaExp {

/** A duration as total hours and minutes, "%2.1d:%2.2d": 27:05, " 0:05". */
QString DauerText(TDateTime dauer);

/** A remark wrapped for its cell: the pieces joined by "~" and how many there are. */
struct Umbruch
{
    QString text;
    int teile = 1;
};

/**
 * Wraps a text longer than the limit into pieces of at most 45 characters, cut at a blank
 * between the 26th character and the cut position where there is one, else after 25.
 */
Umbruch UmbrecheText(const QString &text, int limit);

/** The width limit of a variant's remark column: 30 for variants 1 to 4, 0 for variant 6. */
int BemerkungBreite(int variante);

/**
 * An event cut into day parts at midnight: a part ends at 00:00 of the next day (exclusive),
 * the next one starts there; parts without length are left out.
 */
std::vector<std::pair<TDateTime, TDateTime>> splitByDays(TDateTime beginn, TDateTime ende);

/** What an event-row builder needs besides the events. */
struct EreignisZeilenOptionen
{
    int variante = 3; ///< 3, 4 or 6
    bool lokaleZeit = false;
    /** The date filter of the page: only events whose day lies within from and to. */
    bool datumFilter = false;
    TDateTime datumVon = 0, datumBis = 0;
    /** True stops the builder after the current event. */
    std::function<bool()> abbruch;
    /** Called once per event. */
    std::function<void()> schritt;
};

/**
 * Writes one grid row per event (variant 4: per event of at least a minute) from row 1 on,
 * cells with their column's alignment and kind on white, the event as the row object. Gives
 * the number of rows; hoehen receives each row's height as a multiple of the default height.
 */
int buildEventRows(const EreignisZeilenOptionen &o,
                   const std::vector<TObjUniEreignis *> &ereignisse, THStringGrid &grid,
                   std::vector<int> *hoehen = nullptr);

} // namespace DrovanaExp
