#pragma once
// What the map draws of a track, computed without a map: the points one per distance and the
// places and bearings of the direction arrows.

#include "upBasisNMEA.h"

#include <vector>

namespace HvbMapLogic {

/**
 * The points thinned to about one per distance: the first point, the end point of every
 * segment where the running length reached the distance, and the last point. Fewer than two
 * points give none.
 */
TGeoPointArray SamplePoints(const TGeoPointArray &points, double distance);

/** One arrow: where, and its bearing in whole degrees 0 to 359. */
struct TArrow
{
    TGeoPoint Point;
    int Bearing = 0;
};

/**
 * Arrows along the points: at the start of the first segment, at the end of each segment where
 * the running length exceeds the spacing, and at the end of the last segment.
 */
std::vector<TArrow> DirectionArrows(const TGeoPointArray &points, double spacing);

} // namespace HvbMapLogic
