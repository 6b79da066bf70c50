#pragma once

// Distances on an ellipsoid of revolution, as the cross-country leagues measure a flight: the
// geodesic by Vincenty's inverse method, and the positions as points in space for the bounds of
// the route search. Pure functions; any thread.

namespace flugweg::scoring {

struct Ellipsoid {
    double equatorialRadius = 6378137;     // metres
    double flattening = 1 / 298.257223563; // WGS84 unless another is given
};

inline constexpr Ellipsoid wgs84{};

// The length in metres of the shortest path on the ellipsoid between two positions (degrees,
// north and east positive), accurate to well under a millimetre. Nearly antipodal points, where
// the iteration does not settle, get the length of its last step: no flight comes near them.
double geodesicDistance(double latitude1, double longitude1, double latitude2, double longitude2,
                        const Ellipsoid& ellipsoid = wgs84) noexcept;

// A position on the ellipsoid's surface as a point in space (earth-centred, metres).
struct SpacePoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

SpacePoint spacePoint(double latitude, double longitude,
                      const Ellipsoid& ellipsoid = wgs84) noexcept;

// The straight line through the earth between two surface points never exceeds the geodesic
// between them, and the geodesic is at most this long (metres in, metres out): a curve whose
// curvature nowhere exceeds that of the ellipsoid's most curved normal section, 1/R with R = b²/a,
// is no longer than the arc of radius R over the same chord (Schur's comparison theorem).
double geodesicAtMost(double chordMetres) noexcept;

} // namespace flugweg::scoring
