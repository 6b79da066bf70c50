/*
 * Checks how a scored flight is turned into a sentence and into a drawing. The helpers build
 * routes by hand, so the expected texts follow from plain arithmetic. Lengths are whole hundredths
 * of a kilometre and scores thousandths of a point, so a length times a multiplier in tenths is
 * already a score.
 */
#include "scoring/score_text.h"

#include <gtest/gtest.h>

namespace flugweg::scoring {
namespace {

// Whole division drops the remainder, so the last leg takes it and the four add up to the
// distance: 8742 gives 2185 three times, then 2187.
ScoredRoute freeRoute(Centikm distance) {
    ScoredRoute route;
    route.kind = RouteKind::FreeDistance;
    route.fixes = {0, 1, 2, 3, 4};
    route.legs = {distance / 4, distance / 4, distance / 4, distance - 3 * (distance / 4)};
    route.perimeter = route.distance = distance;
    route.score = distance * 10;
    return route;
}

// The closing gap comes off before the multiplier: 6200 - 80 = 6120, times 14 is 85680, shown as
// 85.68 points.
ScoredRoute faiRoute(Centikm perimeter, Centikm closing, int tenths, bool tight) {
    ScoredRoute route;
    route.kind = RouteKind::FaiTriangle;
    route.closedTight = tight;
    route.fixes = {1, 2, 3, 3, 3};
    route.closingStart = 0;
    route.closingEnd = 4;
    route.legs = {perimeter / 3, perimeter / 3, perimeter - 2 * (perimeter / 3), 0};
    route.perimeter = perimeter;
    route.closing = closing;
    route.distance = perimeter - closing;
    route.multiplierTenths = tenths;
    route.score = route.distance * tenths;
    return route;
}

TEST(ScoreText, SentencesInBothLanguages) {
    FlightScore score;
    score.freeDistance = freeRoute(8742);
    score.best = faiRoute(6200, 80, 14, false);
    EXPECT_EQ(scoreSentence(score, ScoreLanguage::German),
              "Freie Strecke 87,42 km \xC2\xB7 FAI-Dreieck 61,20 km \xC3\x97 1,4 = 85,68 Punkte");
    EXPECT_EQ(scoreSentence(score, ScoreLanguage::English),
              "Free distance 87.42 km \xC2\xB7 FAI triangle 61.20 km \xC3\x97 1.4 = 85.68 points");

    // 123456 * 16 = 1975296 thousandths, so the expected 1.975,30 also covers rounding and the
    // German thousands point.
    score.best = faiRoute(123456, 0, 16, true);
    score.complete = false;
    EXPECT_EQ(
        scoreSentence(score, ScoreLanguage::German),
        "Freie Strecke 87,42 km \xC2\xB7 Geschlossenes FAI-Dreieck 1.234,56 km \xC3\x97 1,6 = "
        "1.975,30 Punkte (vorl\xC3\xA4ufig)");

    // A free distance that is itself the best route is named once, without a multiplier.
    score.best = score.freeDistance;
    score.complete = true;
    EXPECT_EQ(scoreSentence(score, ScoreLanguage::German), "Freie Strecke 87,42 km = 87,42 Punkte");
    EXPECT_EQ(scoreSentence(FlightScore{}, ScoreLanguage::English), "");
}

TEST(ScoreText, RouteDrawingOfATriangleAndAFreeDistance) {
    std::vector<ScoringFix> fixes;
    for (int i = 0; i < 5; ++i) {
        // Latitude and seconds grow with the index, so they tell which fix a drawn point came
        // from.
        fixes.push_back({46.0 + i * 0.01, 8.0, 1000 + i});
    }
    const RouteDrawing triangle = routeDrawing(faiRoute(3000, 10, 14, false), fixes);
    // Fix 0 opens the closing line, fixes 1 to 3 are the turnpoints and fix 4 ends it.
    ASSERT_EQ(triangle.points.size(), 5u);
    EXPECT_EQ(triangle.points.front().role, RoutePointRole::ClosingStart);
    EXPECT_EQ(triangle.points[1].role, RoutePointRole::Turnpoint);
    EXPECT_EQ(triangle.points[3].number, 3);
    EXPECT_EQ(triangle.points[3].seconds, 1003);
    EXPECT_EQ(triangle.points.back().role, RoutePointRole::ClosingEnd);
    EXPECT_DOUBLE_EQ(triangle.points.back().latitude, 46.04);
    ASSERT_EQ(triangle.lines.size(), 4u);
    EXPECT_EQ(triangle.lines[2].from, 3u); // TP3 back to TP1
    EXPECT_EQ(triangle.lines[2].to, 1u);
    EXPECT_EQ(triangle.lines[3].role, RouteLineRole::Closing);
    EXPECT_EQ(triangle.lines[3].length, 10);

    const RouteDrawing free = routeDrawing(freeRoute(4000), fixes);
    ASSERT_EQ(free.points.size(), 5u);
    EXPECT_EQ(free.points.front().role, RoutePointRole::Start);
    EXPECT_EQ(free.points.back().role, RoutePointRole::End);
    EXPECT_EQ(free.lines.size(), 4u);
    EXPECT_EQ(kindKey(faiRoute(3000, 10, 16, true)), "closed_fai_triangle");
    EXPECT_EQ(kindKey(freeRoute(100)), "free_distance");
}

} // namespace
} // namespace flugweg::scoring
