/*
 * Turns a finished score into text and into drawable geometry, computing no scores of its own. The
 * sentence is built left to right from the free distance and the best route, taking its route
 * names from the same lookup callers can use alone and passing each figure through one
 * language-dependent formatter. The drawing copies positions out of the fixes by index, then joins
 * them with lines that refer to points by their place in the point list. That makes the order in
 * which points are added part of the result.
 */
#include "scoring/score_text.h"

#include "flight/figure_text.h"

namespace flugweg::scoring {
namespace {

std::string number(double value, int decimals, ScoreLanguage language) {
    return language == ScoreLanguage::German ? germanFigureText(value, decimals)
                                             : figureText(value, decimals, '.');
}

} // namespace

std::string_view kindName(const ScoredRoute& route, ScoreLanguage language) {
    const bool german = language == ScoreLanguage::German;
    switch (route.kind) {
    case RouteKind::FreeDistance:
        return german ? "Freie Strecke" : "Free distance";
    case RouteKind::FlatTriangle:
        if (route.closedTight) {
            return german ? "Geschlossenes flaches Dreieck" : "Closed flat triangle";
        }
        return german ? "Flaches Dreieck" : "Flat triangle";
    case RouteKind::FaiTriangle:
        if (route.closedTight) {
            return german ? "Geschlossenes FAI-Dreieck" : "Closed FAI triangle";
        }
        return german ? "FAI-Dreieck" : "FAI triangle";
    }
    // Reached only with a value outside the enumerators, since each one returns above.
    return {};
}

std::string_view kindKey(const ScoredRoute& route) {
    switch (route.kind) {
    case RouteKind::FreeDistance:
        return "free_distance";
    case RouteKind::FlatTriangle:
        return route.closedTight ? "closed_flat_triangle" : "flat_triangle";
    case RouteKind::FaiTriangle:
        return route.closedTight ? "closed_fai_triangle" : "fai_triangle";
    }
    return {};
}

std::string scoreSentence(const FlightScore& score, ScoreLanguage language) {
    // Both routes are dereferenced below, so one missing route is enough to give an empty
    // sentence.
    if (!score.freeDistance || !score.best) {
        return {};
    }
    const bool german = language == ScoreLanguage::German;
    const ScoredRoute& free = *score.freeDistance;
    const ScoredRoute& best = *score.best;
    std::string text;
    const auto add = [&text](std::string_view part) { text.append(part); };
    add(kindName(free, language));
    add(" ");
    add(number(free.kilometres(), 2, language));
    add(" km");
    // When the free distance itself scores most it has already been written, so it isn't named
    // twice.
    if (best.kind != RouteKind::FreeDistance) {
        add(" \xC2\xB7 "); // a middle dot
        add(kindName(best, language));
        add(" ");
        add(number(best.kilometres(), 2, language));
        add(" km");
    }
    // A triangle shows its multiplier even at 1.0; a free distance shows it only when it differs
    // from 1.0.
    if (best.kind != RouteKind::FreeDistance || best.multiplierTenths != 10) {
        add(" \xC3\x97 "); // a times sign
        // Dividing by 10.0 keeps the tenth: 14 becomes 1.4, where integer division would give 1.
        add(number(best.multiplierTenths / 10.0, 1, language));
    }
    add(" = ");
    add(number(best.scorePoints(), 2, language));
    add(german ? " Punkte" : " points");
    if (!score.complete) {
        add(german ? " (vorl\xC3\xA4ufig)" : " (provisional)");
    }
    return text;
}

RouteDrawing routeDrawing(const ScoredRoute& route, std::span<const ScoringFix> fixes) {
    RouteDrawing drawing;
    const auto point = [&](RoutePointRole role, int number, std::uint32_t fix) {
        // The index is not checked: the fixes must be the span the search ran over, or at least as
        // long.
        const ScoringFix& f = fixes[fix];
        drawing.points.push_back({role, number, f.latitude, f.longitude, f.seconds, fix});
        return drawing.points.size() - 1;
    };
    if (route.kind == RouteKind::FreeDistance) {
        point(RoutePointRole::Start, 0, route.fixes[0]);
        for (int t = 1; t <= 3; ++t) {
            point(RoutePointRole::Turnpoint, t, route.fixes[t]);
        }
        point(RoutePointRole::End, 0, route.fixes[4]);
        for (std::size_t leg = 0; leg < 4; ++leg) {
            drawing.lines.push_back({RouteLineRole::Leg, leg, leg + 1, route.legs[leg]});
        }
        return drawing;
    }
    const std::size_t start = point(RoutePointRole::ClosingStart, 0, route.closingStart);
    for (int t = 1; t <= 3; ++t) {
        // A triangle keeps TP1 to TP3 in slots 0 to 2, while a free distance has its start in slot
        // 0, hence the shift by one here.
        point(RoutePointRole::Turnpoint, t, route.fixes[t - 1]);
    }
    const std::size_t end = point(RoutePointRole::ClosingEnd, 0, route.closingEnd);
    // The closing start took index 0, so the turnpoints are points 1 to 3 and the closing end is
    // 4. The third side runs from 3 back to 1, matching the order of the legs.
    drawing.lines.push_back({RouteLineRole::Leg, 1, 2, route.legs[0]});
    drawing.lines.push_back({RouteLineRole::Leg, 2, 3, route.legs[1]});
    drawing.lines.push_back({RouteLineRole::Leg, 3, 1, route.legs[2]});
    drawing.lines.push_back({RouteLineRole::Closing, start, end, route.closing});
    return drawing;
}

} // namespace flugweg::scoring
