#pragma once

#include "scoring/route_search.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a flight's score says and shows: the sentence beside the figures, and the route as
// positions with their roles for whatever draws it (a track picture, a map's folder). Pure
// functions of a finished FlightScore; any thread. The caller owns what they return.

namespace flugweg::scoring {

enum class ScoreLanguage { German, English };

// "Freie Strecke 87,42 km · FAI-Dreieck 61,20 km × 1,4 = 85,68 Punkte": the longest free distance,
// then the route that scores, its distance, multiplier and points; where the free distance
// scores most, "Freie Strecke 87,42 km = 87,42 Punkte". A search that ran out of time or was
// stopped adds "(vorläufig)" / "(provisional)". Empty without a route.
std::string scoreSentence(const FlightScore& score, ScoreLanguage language);

// "FAI-Dreieck", "geschlossenes flaches Dreieck", "FAI triangle", … as pilots name the kinds.
std::string_view kindName(const ScoredRoute& route, ScoreLanguage language);
// "free_distance", "flat_triangle", "closed_flat_triangle", "fai_triangle",
// "closed_fai_triangle": the kind as the logbook writes it.
std::string_view kindKey(const ScoredRoute& route);

enum class RoutePointRole {
    Start,        // of a free distance
    Turnpoint,    // TP1 to TP3, numbered
    End,          // of a free distance
    ClosingStart, // a triangle's fix before TP1 that closes it
    ClosingEnd,   // its fix after TP3
};

struct RoutePoint {
    RoutePointRole role = RoutePointRole::Turnpoint;
    int number = 0; // 1 to 3 for a turnpoint, 0 otherwise
    double latitude = 0;
    double longitude = 0;
    std::int32_t seconds = 0; // the fix's time of day, as the flight analysis counts it
    std::uint32_t fix = 0;    // index into the fixes the flight was scored over
};

enum class RouteLineRole {
    Leg,     // a leg of the free distance or a side of the triangle
    Closing, // the closing line of a triangle, from its closing start to its closing end
};

struct RouteLine {
    RouteLineRole role = RouteLineRole::Leg;
    std::size_t from = 0; // indices into RouteDrawing::points
    std::size_t to = 0;
    Centikm length = 0; // rounded as the league counts it
};

// The route as it is drawn: its points in the order flown (a triangle's closing start first,
// its closing end last) and its lines, the legs first, then the closing line.
struct RouteDrawing {
    std::vector<RoutePoint> points;
    std::vector<RouteLine> lines;
};

// `fixes` are the ones the route was found in.
RouteDrawing routeDrawing(const ScoredRoute& route, std::span<const ScoringFix> fixes);

} // namespace flugweg::scoring
