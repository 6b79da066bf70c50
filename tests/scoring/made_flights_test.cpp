#include "made_flights.h"
#include "scoring/route_search.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace flugweg::scoring {
namespace {

using testing::MadeFlight;

// A flight whose best route is known from how it was made: `expected` scores it from the fixes
// that make that route. Other routes on the same straight lines may gain a hundredth of a
// kilometre or two by the rounding of their legs, never more.
struct MadeCase {
    std::string name;
    League league;
    std::function<MadeFlight()> make;
    RouteKind kind;
    bool closedTight;
    std::function<Millipoints(const std::vector<ScoringFix>&)> expected;
};

Centikm legOf(const std::vector<ScoringFix>& f, std::size_t a, std::size_t b) {
    return legCentikm(f[a], f[b]);
}

// An equilateral triangle of 10 km sides: A, B, then densely on to C and back towards A,
// ending `gapKm` short of A on the side CA. Only A and B on the first side, so that no fix
// there offers a shorter closing.
MadeFlight equilateral(double gapKm) {
    MadeFlight f;
    const double h = 10 * std::sqrt(3.0) / 2;
    f.start(0, 0);
    f.at(0, 10); // B, 10 km east
    f.start(0, 10);
    f.to(h, 5); // C
    const double share = gapKm / 10;
    f.to(h * share, 5 * share); // on CA, gapKm from A
    return f;
}

// Its triangle A, B, C closed from A to the last fix.
Millipoints triangleScore(const std::vector<ScoringFix>& f, std::size_t c, int tenths,
                          bool deducted) {
    const Centikm perimeter = legOf(f, 0, 1) + legOf(f, 1, c) + legOf(f, c, 0);
    const Centikm closing = legOf(f, 0, f.size() - 1);
    return (perimeter - (deducted ? closing : 0)) * tenths;
}

std::size_t cornerC(const std::vector<ScoringFix>& f) {
    // the fix farthest north
    std::size_t c = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        c = f[i].latitude > f[c].latitude ? i : c;
    }
    return c;
}

// An isosceles triangle of 30 km whose base AB is `basePercent` of the perimeter, flown A, B, C
// and back to A: four fixes.
MadeFlight isosceles(double basePercent) {
    const double base = 30 * basePercent / 100;
    const double side = (30 - base) / 2;
    const double h = std::sqrt(side * side - base * base / 4);
    MadeFlight f;
    f.at(0, 0);
    f.at(0, base);
    f.at(h, base / 2);
    f.at(0, 0);
    return f;
}

Millipoints isoscelesScore(const std::vector<ScoringFix>& f, int tenths) {
    return (legOf(f, 0, 1) + legOf(f, 1, 2) + legOf(f, 2, 0)) * tenths;
}

std::vector<MadeCase> madeCases() {
    std::vector<MadeCase> cases;
    cases.push_back({"straight_line", League::XContest,
                     [] {
                         MadeFlight f;
                         f.start(0, 0);
                         f.to(0, 30);
                         return f;
                     },
                     RouteKind::FreeDistance, false,
                     [](const auto& f) { return legOf(f, 0, f.size() - 1) * 10; }});
    cases.push_back({"out_and_return_closed_flat", League::XContest,
                     [] {
                         MadeFlight f;
                         f.start(0, 0);
                         f.to(0, 15);
                         f.to(0, 0);
                         return f;
                     },
                     RouteKind::FlatTriangle, true,
                     [](const auto& f) {
                         const std::size_t turn = f.size() / 2;
                         return (legOf(f, 0, turn) + legOf(f, turn, f.size() - 1)) * 14;
                     }});
    cases.push_back({"out_and_return_ffvl", League::Ffvl,
                     [] {
                         MadeFlight f;
                         f.start(0, 0);
                         f.to(0, 15);
                         f.to(0, 0);
                         return f;
                     },
                     RouteKind::FlatTriangle, false,
                     [](const auto& f) {
                         const std::size_t turn = f.size() / 2;
                         return (legOf(f, 0, turn) + legOf(f, turn, f.size() - 1)) * 12;
                     }});
    // 30 km: 5 % is 1.5 km, 20 % 6 km.
    for (const auto& [gap, kind, tight, tenths] :
         {std::tuple{1.47, RouteKind::FaiTriangle, true, 16},
          std::tuple{1.53, RouteKind::FaiTriangle, false, 14},
          std::tuple{5.97, RouteKind::FaiTriangle, false, 14}}) {
        cases.push_back({"equilateral_gap_" + std::to_string(gap), League::XContest,
                         [gap = gap] { return equilateral(gap); }, kind, tight,
                         [tenths = tenths](const auto& f) {
                             return triangleScore(f, cornerC(f), tenths, true);
                         }});
    }
    cases.push_back({"equilateral_open_beyond_20_percent", League::XContest,
                     [] { return equilateral(6.03); }, RouteKind::FreeDistance, false,
                     [](const auto& f) {
                         const std::size_t c = cornerC(f);
                         return (legOf(f, 0, 1) + legOf(f, 1, c) + legOf(f, c, f.size() - 1)) * 10;
                     }});
    // FFVL: closed within 3 km (more than 5 % of 30 km), and nothing deducted.
    cases.push_back({"ffvl_equilateral_within_3_km", League::Ffvl, [] { return equilateral(2.97); },
                     RouteKind::FaiTriangle, false,
                     [](const auto& f) { return triangleScore(f, cornerC(f), 14, false); }});
    cases.push_back({"ffvl_equilateral_open_beyond_3_km", League::Ffvl,
                     [] { return equilateral(3.03); }, RouteKind::FreeDistance, false,
                     [](const auto& f) {
                         const std::size_t c = cornerC(f);
                         return (legOf(f, 0, 1) + legOf(f, 1, c) + legOf(f, c, f.size() - 1)) * 10;
                     }});
    cases.push_back({"fai_side_28_1_percent", League::XContest, [] { return isosceles(28.1); },
                     RouteKind::FaiTriangle, true,
                     [](const auto& f) { return isoscelesScore(f, 16); }});
    cases.push_back({"flat_side_27_9_percent", League::XContest, [] { return isosceles(27.9); },
                     RouteKind::FlatTriangle, true,
                     [](const auto& f) { return isoscelesScore(f, 14); }});
    cases.push_back({"best_start_after_a_long_wait", League::XContest,
                     [] {
                         // 5 minutes circling 150 m around the launch, drifting with the
                         // wind by a metre a circle, then 20 km north
                         MadeFlight f;
                         for (int s = 0; s < 300; ++s) {
                             const double angle = s * 2 * std::numbers::pi / 23.3;
                             f.at(0.15 * std::cos(angle),
                                  0.15 * std::sin(angle) + s * 0.001 / 23.3);
                         }
                         f.start(0.15, 0);
                         f.to(20, 0);
                         return f;
                     },
                     RouteKind::FreeDistance, false,
                     [](const auto& f) {
                         // across the circle three times, from its north to its south and back,
                         // the last time from its southernmost fix, then away north
                         const auto extreme = [&f](std::size_t from, bool north) {
                             std::size_t found = from;
                             for (std::size_t i = from; i < 300; ++i) {
                                 const bool further = north ? f[i].latitude > f[found].latitude
                                                            : f[i].latitude < f[found].latitude;
                                 found = further ? i : found;
                             }
                             return found;
                         };
                         const std::size_t tp3 = extreme(150, false);
                         const std::size_t tp2 = extreme(100, true);
                         const std::size_t tp1 = extreme(50, false);
                         const std::size_t start = extreme(0, true);
                         return (legOf(f, start, tp1) + legOf(f, tp1, tp2) + legOf(f, tp2, tp3) +
                                 legOf(f, tp3, f.size() - 1)) *
                                10;
                     }});
    return cases;
}

TEST(MadeFlights, BestRouteAsConstructed) {
    for (const MadeCase& c : madeCases()) {
        const std::vector<ScoringFix> fixes = c.make().fixes;
        const FlightScore score = scoreFlight(fixes, leagueRules(c.league));
        ASSERT_TRUE(score.best) << c.name;
        EXPECT_TRUE(score.complete) << c.name;
        EXPECT_EQ(score.best->kind, c.kind) << c.name;
        EXPECT_EQ(score.best->closedTight, c.closedTight) << c.name;
        const Millipoints expected = c.expected(fixes);
        EXPECT_GE(score.best->score, expected) << c.name;
        // the circles drift by a metre each: another choice of them may gain a few metres more
        const Centikm slack = c.name == "best_start_after_a_long_wait" ? 6 : 3;
        EXPECT_LE(score.best->score, expected + slack * score.best->multiplierTenths) << c.name;
    }
}

TEST(MadeFlights, NoFixesNoRouteOneFixNothingFlown) {
    EXPECT_FALSE(scoreFlight({}, leagueRules(League::XContest)).best);
    const std::vector<ScoringFix> one{{46, 8, 0}};
    const FlightScore score = scoreFlight(one, leagueRules(League::XContest));
    ASSERT_TRUE(score.best);
    EXPECT_EQ(score.best->score, 0);
    EXPECT_EQ(score.best->kind, RouteKind::FreeDistance);
}

TEST(MadeFlights, StoppedSearchSaysSoAndKeepsWhatItFound) {
    MadeFlight f;
    f.start(0, 0);
    f.to(0, 30);
    const std::atomic<bool> stop{true};
    const FlightScore score = scoreFlight(f.fixes, leagueRules(League::XContest), {{}, &stop});
    EXPECT_FALSE(score.complete);
    ASSERT_TRUE(score.best); // the first guess, over fixes spread over the flight
    EXPECT_GT(score.best->score, 0);
}

} // namespace
} // namespace flugweg::scoring
