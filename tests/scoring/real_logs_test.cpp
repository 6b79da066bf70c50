#include "scoring/flight_fixes.h"
#include "scoring/route_search.h"
#include "scoring/score_text.h"
#include "support/corpus.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace flugweg::scoring {
namespace {

// The scores of the project's logs over all their fixes (not only a detected flight, so that
// they stay what they are while the detection changes), in both leagues: the free distance,
// then the kind, distance and score of the route that scores. The logs of more than 12,000
// fixes are left to the benchmark.
struct PinnedScore {
    const char* log; // under the logs' folder
    Centikm freeDistance;
    const char* xcontestKind;
    Centikm xcontestDistance;
    Millipoints xcontestScore;
    const char* ffvlKind;
    Centikm ffvlDistance;
    Millipoints ffvlScore;
};

const PinnedScore pinned[] = {
    {"aerofiles/bad-line.igc", 12178, "free_distance", 12178, 121780, "free_distance", 12178,
     121780},
    {"aerofiles/example.igc", 34111, "free_distance", 34111, 341110, "free_distance", 34111,
     341110},
    {"aerofiles/skydrop-2019-04-15.igc", 210, "free_distance", 210, 2100, "flat_triangle", 298,
     3576},
    {"aerofiles/skytraxx21-2023-04-15.igc", 380, "free_distance", 380, 3800, "fai_triangle", 514,
     7196},
    {"aerofiles/xctrack-2020-09-04.igc", 284, "free_distance", 284, 2840, "flat_triangle", 438,
     5256},
    {"aerofiles/xctrack-2022-04-07.igc", 160, "free_distance", 160, 1600, "free_distance", 160,
     1600},
    {"aerofiles/xctrack-2023-04-28.igc", 869, "free_distance", 869, 8690, "flat_triangle", 791,
     9492},
    {"glidecomp/2025-01-05-Tushar-Corryong.igc", 3149, "fai_triangle", 3050, 42700, "free_distance",
     3149, 31490},
    {"glidecomp/mckirdy-wrong-day-nz.igc", 1604, "free_distance", 1604, 16040, "free_distance",
     1604, 16040},
    {"go-igc/0005.igc", 1230, "closed_flat_triangle", 966, 13524, "fai_triangle", 1146, 16044},
    {"go-igc/0021.igc", 528, "free_distance", 528, 5280, "flat_triangle", 702, 8424},
    {"go-igc/0026.igc", 428, "free_distance", 428, 4280, "flat_triangle", 655, 7860},
    {"go-igc/0038.igc", 253, "closed_flat_triangle", 194, 2716, "free_distance", 253, 2530},
    {"go-igc/0106.igc", 436, "free_distance", 436, 4360, "free_distance", 436, 4360},
    {"go-igc/0143.igc", 544, "closed_flat_triangle", 428, 5992, "free_distance", 544, 5440},
    {"go-igc/0159.igc", 868, "free_distance", 868, 8680, "fai_triangle", 717, 10038},
    {"go-igc/0206.igc", 382, "free_distance", 382, 3820, "flat_triangle", 637, 7644},
    {"go-igc/0237.igc", 82, "free_distance", 82, 820, "fai_triangle", 71, 994},
    {"go-igc/0240.igc", 705, "free_distance", 705, 7050, "free_distance", 705, 7050},
    {"go-igc/2003-05-31-0261-0.igc", 23132, "closed_fai_triangle", 22547, 360752, "fai_triangle",
     22735, 318290},
    {"go-igc/2008-05-02_Martin_Saleve-Tessin.igc", 22871, "free_distance", 22871, 228710,
     "free_distance", 22871, 228710},
    {"go-igc/2017_08_31_00_14_21_88GGB291.IGC", 59471, "closed_fai_triangle", 51270, 820320,
     "fai_triangle", 51326, 718564},
    {"go-igc/2024-06-16-Renato-Spaeni.igc.igc", 3971, "closed_flat_triangle", 3679, 51506,
     "flat_triangle", 4110, 49320},
    {"go-igc/2024-06-18 Renato Späni 420032.igc", 52937, "closed_flat_triangle", 51316, 718424,
     "flat_triangle", 51316, 615792},
    {"go-igc/2024-09-15_11.24_UETLIBERG_TOM-PAYNE_bg-8886_1001.igc", 1051, "fai_triangle", 855,
     11970, "fai_triangle", 1050, 14700},
    {"go-igc/2ALGB9D1.IGC", 2246, "closed_fai_triangle", 1414, 22624, "free_distance", 2246, 22460},
    // fixes strewn over half the globe: legs of thousands of km
    {"go-igc/igc-PkwnUq.igc", 3309917, "free_distance", 3309917, 33099170, "free_distance", 3309917,
     33099170},
    {"go-igc/PING.IGC", 27553, "free_distance", 27553, 275530, "free_distance", 27553, 275530},
};

TEST(RealLogs, ScoresPinned) {
    for (const PinnedScore& p : pinned) {
        const std::filesystem::path path = std::filesystem::path(FLUGWEG_CORPUS_DIR) / p.log;
        const LineBuffer lines(flugweg::testing::readBytes(path));
        const LogTrack track = readLogTrack(lines, 0);
        ASSERT_FALSE(track.steps.empty()) << p.log;
        const std::vector<ScoringFix> fixes =
            flightFixes(track, 0, static_cast<std::uint32_t>(track.steps.size() - 1));
        const FlightScore xcontest = scoreFlight(fixes, leagueRules(League::XContest));
        ASSERT_TRUE(xcontest.best && xcontest.freeDistance) << p.log;
        EXPECT_TRUE(xcontest.complete) << p.log;
        EXPECT_EQ(xcontest.freeDistance->distance, p.freeDistance) << p.log;
        EXPECT_EQ(kindKey(*xcontest.best), p.xcontestKind) << p.log;
        EXPECT_EQ(xcontest.best->distance, p.xcontestDistance) << p.log;
        EXPECT_EQ(xcontest.best->score, p.xcontestScore) << p.log;
        const FlightScore ffvl = scoreFlight(fixes, leagueRules(League::Ffvl));
        ASSERT_TRUE(ffvl.best) << p.log;
        EXPECT_EQ(kindKey(*ffvl.best), p.ffvlKind) << p.log;
        EXPECT_EQ(ffvl.best->distance, p.ffvlDistance) << p.log;
        EXPECT_EQ(ffvl.best->score, p.ffvlScore) << p.log;
    }
}

} // namespace
} // namespace flugweg::scoring
