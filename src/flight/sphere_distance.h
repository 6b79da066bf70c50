#pragma once

// Any thread may call this.

#include "conversion/track_fix.h"

namespace flugweg {

// Distances of the flight's figures are taken on a sphere of this radius, the mean radius of
// the earth; over a flight they differ from the ellipsoid's by well under one percent.
inline constexpr double earthRadiusMetres = 6371000;

// The great-circle distance between two positions, in metres (haversine, exact also for the
// few metres between two fixes).
double sphereDistance(const TrackPoint& from, const TrackPoint& to) noexcept;

} // namespace flugweg
