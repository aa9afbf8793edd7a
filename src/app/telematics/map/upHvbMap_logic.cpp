/*
 * Walks a track segment by segment, adding up the running length and restarting it at zero at the
 * points where that length makes it emit one.
 */
#include "upHvbMap_logic.h"

#include <cmath>

namespace HvbMapLogic {

TGeoPointArray SamplePoints(const TGeoPointArray &points, double distance)
{
    TGeoPointArray result;
    if (points.size() < 2)
        return result;
    result.reserve(points.size());
    double sum = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        sum += GeoDistance(points[i], points[i + 1]);
        if (i == 0)
            result.push_back(points[i]);
        // The excess over the distance is not carried on: three segments of 40 with distance 70
        // give points 0, 2 and 3.
        if (sum >= distance || i + 2 == points.size()) {
            result.push_back(points[i + 1]);
            sum = 0;
        }
    }
    return result;
}

std::vector<TArrow> DirectionArrows(const TGeoPointArray &points, double spacing)
{
    std::vector<TArrow> arrows;
    double sum = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const TGeoPoint &a = points[i], &b = points[i + 1];
        // Adding 360 before the remainder makes negative bearings positive: -90 gives 270, and a
        // rounded 360 gives 0.
        const int bearing = (int(std::lround(GeoBearing(a, b))) + 360) % 360;
        sum += GeoDistance(a, b);
        if (i == 0)
            arrows.push_back({a, bearing});
        if (sum > spacing) {
            arrows.push_back({b, bearing});
            sum = 0;
        }
        if (i + 2 == points.size())
            arrows.push_back({b, bearing});
    }
    return arrows;
}

} // namespace HvbMapLogic
