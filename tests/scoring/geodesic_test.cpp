#include "scoring/geodesic.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace flugweg::scoring {
namespace {

double degrees(int d, int m, double s) {
    const double value = std::abs(d) + m / 60.0 + s / 3600;
    return d < 0 ? -value : value;
}

struct TestLine {
    const char* name;
    Ellipsoid ellipsoid;
    double latitude1;
    double latitude2;
    double longitudeDifference;
    double metres;
};

// Vincenty's test lines (Survey Review, 1975, table II), on the ellipsoids he gave them, and the
// line from Flinders Peak to Buninyong of the Geoscience Australia examples (GRS80).
const TestLine testLines[] = {
    {"a_bessel",
     {6377397.155, 1 / 299.1528128},
     degrees(55, 45, 0),
     degrees(-33, 26, 0),
     degrees(108, 13, 0),
     14110526.170},
    {"b_international",
     {6378388, 1.0 / 297},
     degrees(37, 19, 54.95367),
     degrees(26, 7, 42.83946),
     degrees(41, 28, 35.50729),
     4085966.703},
    {"c_international",
     {6378388, 1.0 / 297},
     degrees(35, 16, 11.24862),
     degrees(67, 22, 14.77638),
     degrees(137, 47, 28.31435),
     8084823.839},
    {"d_international",
     {6378388, 1.0 / 297},
     degrees(1, 0, 0),
     -degrees(0, 59, 53.83076),
     degrees(179, 17, 48.02997),
     19960000.000},
    {"e_international",
     {6378388, 1.0 / 297},
     degrees(1, 0, 0),
     degrees(1, 1, 15.18952),
     degrees(179, 46, 17.84244),
     19780006.558},
};

TEST(Geodesic, VincentysTestLines) {
    for (const TestLine& line : testLines) {
        EXPECT_NEAR(geodesicDistance(line.latitude1, 0, line.latitude2, line.longitudeDifference,
                                     line.ellipsoid),
                    line.metres, 0.002)
            << line.name;
    }
}

TEST(Geodesic, FlindersPeakToBuninyong) {
    const Ellipsoid grs80{6378137, 1 / 298.257222101};
    const double metres =
        geodesicDistance(-degrees(37, 57, 3.72030), degrees(144, 25, 29.52440),
                         -degrees(37, 39, 10.15610), degrees(143, 55, 35.38390), grs80);
    EXPECT_NEAR(metres, 54972.271, 0.001);
}

TEST(Geodesic, SymmetricZeroForOnePointAndAcrossTheDateLine) {
    EXPECT_EQ(geodesicDistance(47.1, 11.2, 47.1, 11.2), 0);
    EXPECT_NEAR(geodesicDistance(46, 7, 47, 8), geodesicDistance(47, 8, 46, 7), 1e-6);
    EXPECT_NEAR(geodesicDistance(-40, 179.9, -40, -179.9), geodesicDistance(-40, -0.1, -40, 0.1),
                1e-6);
}

// The search's bounds rest on chord ≤ geodesic ≤ geodesicAtMost(chord).
TEST(Geodesic, ChordBoundsTheGeodesicOnBothSides) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> latitude(-80, 80);
    std::uniform_real_distribution<double> longitude(-180, 180);
    std::uniform_real_distribution<double> offset(-4, 4);
    for (int i = 0; i < 20000; ++i) {
        const double lat1 = latitude(random);
        const double lon1 = longitude(random);
        const double spread = i % 2 == 0 ? 0.01 : 1; // a few hundred metres and a few hundred km
        const double lat2 = std::clamp(lat1 + spread * offset(random), -89.0, 89.0);
        const double lon2 = lon1 + spread * offset(random);
        const SpacePoint a = spacePoint(lat1, lon1);
        const SpacePoint b = spacePoint(lat2, lon2);
        const double chord = std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
        const double geodesic = geodesicDistance(lat1, lon1, lat2, lon2);
        ASSERT_LE(chord, geodesic + 1e-6) << lat1 << " " << lon1 << " " << lat2 << " " << lon2;
        ASSERT_GE(geodesicAtMost(chord), geodesic)
            << lat1 << " " << lon1 << " " << lat2 << " " << lon2;
    }
}

} // namespace
} // namespace flugweg::scoring
