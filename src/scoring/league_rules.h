#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// How a cross-country league counts a flight: its kinds of route, their multipliers and when a
// triangle is closed. Constant tables; any thread.

namespace flugweg::scoring {

enum class League { XContest, Ffvl };

// Distances are counted in hundredths of a kilometre, as the leagues round each leg; scores in
// thousandths of a point (hundredths of a kilometre times tenths of a multiplier).
using Centikm = std::int64_t;
using Millipoints = std::int64_t;

// One way a triangle scores: TP1 → TP2 → TP3 → TP1, closed when a fix before TP1 and one after
// TP3 lie no further apart than max(closingPercent of the perimeter, closingAtLeast).
struct TriangleClass {
    bool fai = false;         // every side at least faiSidePercent of the perimeter
    bool closedTight = false; // the league's "closed" triangle, a better multiplier
    int multiplierTenths = 10;
    int closingPercent = 20;
    Centikm closingAtLeast = 0;
    Centikm undeductedUpTo = -1; // a closing distance up to this is not deducted; -1: always is

    // The closing distance taken off the perimeter.
    Centikm deducted(Centikm closing) const noexcept {
        return closing <= undeductedUpTo ? 0 : closing;
    }
    bool closes(Centikm closing, Centikm perimeter) const noexcept {
        return closing * 100 <= closingPercent * perimeter || closing <= closingAtLeast;
    }
};

inline constexpr int faiSidePercent = 28;

struct LeagueRules {
    League league = League::XContest;
    std::string_view name;         // "xcontest", as the command line and the logbook write it
    int freeMultiplierTenths = 10; // free distance over up to three turnpoints
    std::vector<TriangleClass> triangles;
};

// XContest: flat ×1.2 and FAI ×1.4 closed within 20 % of the perimeter, ×1.4 and ×1.6 within
// 5 %; the closing distance always deducted. FFVL: flat ×1.2 and FAI ×1.4 closed within
// max(3 km, 5 %), a closing up to 3 km not deducted.
const LeagueRules& leagueRules(League league);

// The league of a name as the command line gives it ("xcontest", "ffvl"); nothing otherwise.
std::optional<League> leagueNamed(std::string_view name);

} // namespace flugweg::scoring
