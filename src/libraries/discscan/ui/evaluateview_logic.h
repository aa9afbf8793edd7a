#pragma once

#include "discclock.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

#include <vector>

/**
 * What the disc view of the evaluation window decides without widgets: the time under the
 * pointer, the selection dragged along the clock and its insertion as an activity row, the
 * record under the pointer, the zoom steps, the automatic scrolling and the click mode of each
 * page.
 */
namespace DiscEval {

/**
 * Time of day under `pointer` (view coordinates) on a disc whose centre is shown at
 * `centreInView` and turned by `discAngle` radians.
 */
double PointerTime(QPointF pointer, QPointF centreInView, double discAngle);

/**
 * The selection of one disc. Besides its ends it keeps the signed way the pointer travelled
 * while dragging (in days, each step taken the short way round the clock), so that a drag
 * backwards and a drag forwards over midnight are told apart.
 */
struct Selection
{
    double Begin = 0.0; ///< time of day
    double End = 0.0;
    double Travel = 0.0; ///< signed, days
    bool Selecting = false;
    bool Present = false;

    /** Mouse down at time t: a new empty selection, selecting. */
    void Start(double t);
    /** Mouse move while selecting. */
    void MoveTo(double t);
    /** Mouse up at time t: the selection is present. */
    void Finish(double t);
    /** Removes the selection. */
    void Clear();
    /** Begin and end in the order of the clock (the end may lie past 1.0 over midnight). */
    double From() const;
    double To() const;
};

/** Result of an insertion: the row added, or why none was. */
struct InsertResult
{
    bool Ok = false;
    QString Error;
};

/**
 * Inserts the selection as an activity of `code`: a drag backwards is taken in the order of
 * the clock; each end gets its own day offset from the sections; the rows the new one covers
 * are removed, rows it partly covers are cut back (a row around it is split in two); the rows
 * are sorted on their begin. On success the selection is consumed. An empty selection or one
 * without length is refused with a message and changes nothing.
 */
InsertResult InsertSelection(std::vector<Activity> &rows, const QString &code, Selection &selection,
                             const std::vector<Section> &sections, double discDate);

/**
 * The record under the pointer time t: `current` when it contains t or t + 1; else the first
 * row that does, or the last row when none does; -1 without rows.
 */
int FindRecord(const std::vector<Activity> &rows, int current, double t);

/** Zoom steps of 0.1: in only below 5, out only above 0.4. */
double ZoomIn(double scale);
double ZoomOut(double scale);

/** The scale at which a picture fits the view; 0 for an empty picture. */
double OptimalScale(QSize view, QSize picture);

/**
 * The automatic scroll steps (pixels a tick) for a pointer moving from `previous` to
 * `current` within the view's visible rectangle; zero when the pointer is not near an edge.
 */
QPoint AutoScrollSteps(QPoint previous, QPoint current, const QRect &visible);

/** What a click on the disc does on each page of the evaluation window. */
struct PageModes
{
    bool AutoScroll = false;
    bool SpeedPeakMode = false;
    bool LimitMode = false;
};

/** Page 0 "Bereiche" limits, page 1 "Auswertung" selects, page 2 "Geschwindigkeit" peaks. */
PageModes ModesForPage(int page);

} // namespace DiscEval
