#pragma once

#include "scoring/route_search.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace flugweg::scoring::testing {

// Positions a few kilometres north and east of a point in the Alps, as fixes one second apart.
class MadeFlight {
public:
    void at(double northKm, double eastKm) {
        const double latitude = originLatitude + northKm / kmPerDegree;
        const double longitude =
            originLongitude +
            eastKm / (kmPerDegree * std::cos(originLatitude * std::numbers::pi / 180));
        fixes.push_back({latitude, longitude, static_cast<std::int32_t>(36000 + fixes.size())});
    }
    // Fixes every `stepKm` along the line to a point, the point itself the last.
    void to(double northKm, double eastKm, double stepKm = 0.1) {
        const double fromNorth = lastNorth_;
        const double fromEast = lastEast_;
        const double length = std::hypot(northKm - fromNorth, eastKm - fromEast);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / stepKm)));
        for (int s = 1; s <= steps; ++s) {
            at(fromNorth + (northKm - fromNorth) * s / steps,
               fromEast + (eastKm - fromEast) * s / steps);
        }
        lastNorth_ = northKm;
        lastEast_ = eastKm;
    }
    void start(double northKm, double eastKm) {
        at(northKm, eastKm);
        lastNorth_ = northKm;
        lastEast_ = eastKm;
    }

    std::vector<ScoringFix> fixes;

private:
    static constexpr double originLatitude = 46.5;
    static constexpr double originLongitude = 8.0;
    static constexpr double kmPerDegree = 111.2;
    double lastNorth_ = 0;
    double lastEast_ = 0;
};

} // namespace flugweg::scoring::testing
