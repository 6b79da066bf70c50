#pragma once

#include "scoring/league_rules.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

// The best cross-country route through the fixes of one flight, exactly: no other choice of
// fixes scores more under the league's rules. A branch and bound over the turnpoints (blocks of
// consecutive fixes, bounded by their boxes in space) with the closing points found by a search
// over the same blocks.
//
// Threads: scoreFlight is a pure function of its arguments and may run on any thread, several at
// once; it owns nothing it is given. Whoever wants to stop it early (a window whose selection
// moved on) sets the `stop` flag of its limits from any thread; the search looks at it every few
// thousand steps and returns what it has, with `complete` false.

namespace flugweg::scoring {

// A fix of the flight: its position in degrees (north and east positive) and its time of day
// in seconds, as the flight analysis gives it.
struct ScoringFix {
    double latitude = 0;
    double longitude = 0;
    std::int32_t seconds = 0;
};

enum class RouteKind { FreeDistance, FlatTriangle, FaiTriangle };

// A route and what it scores. Indices are into the fixes given to the search.
struct ScoredRoute {
    RouteKind kind = RouteKind::FreeDistance;
    bool closedTight = false; // a triangle of the league's better "closed" class
    // Free distance: start, TP1, TP2, TP3, end. A triangle: TP1, TP2, TP3, and the two fixes of
    // its closing, the one before TP1 and the one after TP3, in `closingStart`, `closingEnd`.
    std::array<std::uint32_t, 5> fixes{};
    std::uint32_t closingStart = 0;
    std::uint32_t closingEnd = 0;
    // Legs in hundredths of a kilometre, each rounded half up: the free distance's four, a
    // triangle's three sides (TP1–TP2, TP2–TP3, TP3–TP1).
    std::array<Centikm, 4> legs{};
    Centikm perimeter = 0; // the legs summed
    Centikm closing = 0;   // a triangle's closing distance, rounded alike
    Centikm distance = 0;  // what scores: the free distance, or the perimeter less what is deducted
    int multiplierTenths = 10;
    Millipoints score = 0; // distance × multiplier

    double kilometres() const noexcept { return static_cast<double>(distance) / 100; }
    double scorePoints() const noexcept { return static_cast<double>(score) / 1000; }
};

struct SearchLimits {
    // The longest the search may take; zero for no limit.
    std::chrono::steady_clock::duration budget{};
    const std::atomic<bool>* stop = nullptr; // set from anywhere to end the search early
};

// Which routes a search looks at: every kind, or one kind alone (the flat triangles count every
// triangle at the flat multipliers, the FAI ones only FAI triangles).
enum class KindFilter { Every, FreeDistance, FlatTriangle, FaiTriangle };

struct FlightScore {
    League league = League::XContest;
    std::optional<ScoredRoute> freeDistance; // the longest free distance; none without fixes
    std::optional<ScoredRoute> best;         // the route that scores most; none without fixes
    // Whether both are proven best. False when the time ran out or the search was stopped: they
    // are then the best found so far.
    bool complete = true;
};

// The score of one flight: its fixes from takeoff to landing, in the order flown.
FlightScore scoreFlight(std::span<const ScoringFix> fixes, const LeagueRules& rules,
                        const SearchLimits& limits = {});

// The best route of one kind alone; none when no route of the kind exists (a triangle that
// never closes). `complete` as above.
std::optional<ScoredRoute> bestRoute(std::span<const ScoringFix> fixes, const LeagueRules& rules,
                                     KindFilter kinds, bool& complete,
                                     const SearchLimits& limits = {});

// The distance between two fixes in hundredths of a kilometre, rounded half up, as the leagues
// count a leg.
Centikm legCentikm(const ScoringFix& from, const ScoringFix& to) noexcept;

} // namespace flugweg::scoring
