/*
 * Turns two positions in degrees into metres along a great circle by the haversine formula.
 */
#include "flight/sphere_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flugweg {

double sphereDistance(const TrackPoint& from, const TrackPoint& to) noexcept {
    constexpr double radians = std::numbers::pi / 180;
    const double latitude1 = from.latitude * radians;
    const double latitude2 = to.latitude * radians;
    const double halfNorth = std::sin((latitude2 - latitude1) / 2);
    const double halfEast = std::sin((to.longitude - from.longitude) * radians / 2);
    const double h =
        halfNorth * halfNorth + std::cos(latitude1) * std::cos(latitude2) * halfEast * halfEast;
    // Rounding can lift the root just above 1 for nearly opposite points, where asin would return
    // NaN.
    return 2 * earthRadiusMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace flugweg
