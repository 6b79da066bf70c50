/*
 * Measures geodesics by iteration, places positions in space, and turns the chord between two such
 * points into an upper limit on their geodesic. That limit rests on WGS84 constants, so it belongs
 * to points made with the default ellipsoid. Angles arrive in degrees and are converted here.
 */
#include "scoring/geodesic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flugweg::scoring {
namespace {

constexpr double degree = std::numbers::pi / 180;
// The least radius of curvature of WGS84, b²/a (the meridian at the equator), rounded down.
constexpr double leastRadius = 6335000;
// Half the circumference through the poles rounded up: no geodesic on the earth is longer.
constexpr double longestGeodesic = 20004000;

} // namespace

double geodesicDistance(double latitude1, double longitude1, double latitude2, double longitude2,
                        const Ellipsoid& ellipsoid) noexcept {
    const double a = ellipsoid.equatorialRadius;
    const double f = ellipsoid.flattening;
    const double b = a * (1 - f);
    // Wrapped to the short way round: from 179 to -179 degrees the difference is 2 degrees, not
    // -358.
    const double lambdaStart =
        std::remainder((longitude2 - longitude1) * degree, 2 * std::numbers::pi);
    // The reduced latitudes put both points on the auxiliary sphere where the iteration runs.
    const double u1 = std::atan((1 - f) * std::tan(latitude1 * degree));
    const double u2 = std::atan((1 - f) * std::tan(latitude2 * degree));
    const double sinU1 = std::sin(u1);
    const double cosU1 = std::cos(u1);
    const double sinU2 = std::sin(u2);
    const double cosU2 = std::cos(u2);

    double lambda = lambdaStart;
    double sinSigma = 0;
    double cosSigma = 1;
    double sigma = 0;
    double cosSqAlpha = 1;
    double cos2SigmaM = 0;
    // Each round corrects the longitude difference on the sphere from the arc and azimuth it gave.
    // The cap ends the loop for nearly antipodal points, where lambda may never settle.
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double sinLambda = std::sin(lambda);
        const double cosLambda = std::cos(lambda);
        const double t1 = cosU2 * sinLambda;
        const double t2 = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(t1 * t1 + t2 * t2);
        // Leaving here also keeps sinSigma from being 0 in the division below.
        if (sinSigma == 0) {
            return 0; // the same point
        }
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1 - sinAlpha * sinAlpha;
        // Along the equator cosSqAlpha is 0 and the quotient has no value; 0 serves, since c and
        // later bigB are 0 too and cancel its terms.
        cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0; // equatorial
        const double c = f / 16 * cosSqAlpha * (4 + f * (4 - 3 * cosSqAlpha));
        const double previous = lambda;
        lambda = lambdaStart +
                 (1 - c) * f * sinAlpha *
                     (sigma + c * sinSigma *
                                  (cos2SigmaM + c * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
        if (std::abs(lambda - previous) < 1e-13) {
            break;
        }
    }
    // The series turn the arc on the sphere into metres: bigA scales it and deltaSigma corrects
    // it. On the equator uSq is 0, so bigA is 1 and the result is b * sigma.
    const double uSq = cosSqAlpha * (a * a - b * b) / (b * b);
    const double bigA = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
    const double bigB = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
    const double deltaSigma =
        bigB * sinSigma *
        (cos2SigmaM + bigB / 4 *
                          (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                           bigB / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) *
                               (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    return b * bigA * (sigma - deltaSigma);
}

SpacePoint spacePoint(double latitude, double longitude, const Ellipsoid& ellipsoid) noexcept {
    const double a = ellipsoid.equatorialRadius;
    const double eSq = ellipsoid.flattening * (2 - ellipsoid.flattening);
    const double sinLat = std::sin(latitude * degree);
    const double cosLat = std::cos(latitude * degree);
    const double n = a / std::sqrt(1 - eSq * sinLat * sinLat); // prime vertical radius
    // The factor on z flattens the poles: at latitude 90 it makes z equal to b, not a.
    return {n * cosLat * std::cos(longitude * degree), n * cosLat * std::sin(longitude * degree),
            n * (1 - eSq) * sinLat};
}

double geodesicAtMost(double chordMetres) noexcept {
    const double half = chordMetres / (2 * leastRadius);
    // asin takes at most 1. A chord above 12670 km, such as the equator's diameter of about 12756
    // km, gets the longest geodesic instead.
    if (half >= 1) {
        return longestGeodesic;
    }
    // a millimetre more than the arc: Vincenty's method is accurate to a tenth of that
    return std::min(2 * leastRadius * std::asin(half) * (1 + 1e-12) + 0.001, longestGeodesic);
}

} // namespace flugweg::scoring
