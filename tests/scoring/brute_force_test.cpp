#include "scoring/flight_fixes.h"
#include "scoring/route_search.h"
#include "support/corpus.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace flugweg::scoring {
namespace {

// Every choice of fixes tried, from a table of every leg: the rules as they read, with nothing
// of the search's bounds.
class BruteForce {
public:
    explicit BruteForce(const std::vector<ScoringFix>& fixes) : n_(fixes.size()), legs_(n_ * n_) {
        for (std::size_t a = 0; a < n_; ++a) {
            for (std::size_t b = 0; b < n_; ++b) {
                legs_[a * n_ + b] = legCentikm(fixes[a], fixes[b]);
            }
        }
    }

    Centikm leg(std::size_t a, std::size_t b) const { return legs_[a * n_ + b]; }

    Millipoints freeDistance(int tenths) const {
        Centikm best = 0;
        for (std::size_t a = 0; a < n_; ++a) {
            for (std::size_t b = a; b < n_; ++b) {
                for (std::size_t c = b; c < n_; ++c) {
                    for (std::size_t d = c; d < n_; ++d) {
                        const Centikm three = leg(a, b) + leg(b, c) + leg(c, d);
                        for (std::size_t e = d; e < n_; ++e) {
                            best = std::max(best, three + leg(d, e));
                        }
                    }
                }
            }
        }
        return best * tenths;
    }

    // The best triangle under `classes`, or -1 where none closes.
    Millipoints triangle(const std::vector<TriangleClass>& classes) const {
        Millipoints best = -1;
        for (std::size_t a = 0; a < n_; ++a) {
            for (std::size_t c = a; c < n_; ++c) {
                Centikm closing = leg(a, c);
                for (std::size_t s = 0; s <= a; ++s) {
                    for (std::size_t e = c; e < n_; ++e) {
                        closing = std::min(closing, leg(s, e));
                    }
                }
                for (std::size_t b = a; b <= c; ++b) {
                    const Centikm sides[3] = {leg(a, b), leg(b, c), leg(c, a)};
                    const Centikm perimeter = sides[0] + sides[1] + sides[2];
                    const bool fai = std::min({sides[0], sides[1], sides[2]}) * 100 >=
                                     faiSidePercent * perimeter;
                    for (const TriangleClass& k : classes) {
                        if ((k.fai && !fai) || !k.closes(closing, perimeter)) {
                            continue;
                        }
                        const Centikm distance = perimeter - k.deducted(closing);
                        if (perimeter > 0 && distance > 0) {
                            best = std::max(best, distance * k.multiplierTenths);
                        }
                    }
                }
            }
        }
        return best;
    }

private:
    std::size_t n_;
    std::vector<Centikm> legs_;
};

std::vector<TriangleClass> classes(const LeagueRules& rules, bool fai) {
    std::vector<TriangleClass> chosen;
    for (const TriangleClass& c : rules.triangles) {
        if (c.fai == fai) {
            chosen.push_back(c);
        }
    }
    return chosen;
}

struct SmallLog {
    std::string name;
    std::vector<ScoringFix> fixes;
};

// Random wanderings: some in a few hundred metres (rounding decides), some over tens of km,
// some that come back near their start.
std::vector<SmallLog> randomLogs() {
    std::vector<SmallLog> logs;
    std::mt19937 random(40);
    std::normal_distribution<double> step(0, 1);
    for (int log = 0; log < 24; ++log) {
        const double scale = log % 3 == 0 ? 0.0005 : log % 3 == 1 ? 0.02 : 0.1; // degrees a step
        const std::size_t count = 20 + static_cast<std::size_t>(log) * 40 / 23; // 20 to 60 fixes
        SmallLog small{"random_" + std::to_string(log), {}};
        double latitude = 45 + log;
        double longitude = 6 + log * 0.5;
        for (std::size_t i = 0; i < count; ++i) {
            small.fixes.push_back({latitude, longitude, static_cast<std::int32_t>(i)});
            latitude += scale * step(random);
            longitude += scale * step(random);
            if (log % 4 == 3 && i == count - 5) { // home again
                latitude = small.fixes.front().latitude + scale * 0.3;
                longitude = small.fixes.front().longitude;
            }
        }
        logs.push_back(std::move(small));
    }
    return logs;
}

// Real flights thinned to at most 60 fixes, evenly over the log.
std::vector<SmallLog> realLogs() {
    std::vector<SmallLog> logs;
    for (const std::filesystem::path& path : flugweg::testing::corpusLogs()) {
        const LineBuffer lines(flugweg::testing::readBytes(path));
        const LogTrack track = readLogTrack(lines, 0);
        if (track.steps.empty()) {
            continue;
        }
        const std::vector<ScoringFix> all = flightFixes(track, 0, track.steps.size() - 1);
        if (all.size() < 4) {
            continue;
        }
        SmallLog small{path.filename().string(), {}};
        const std::size_t count = std::min<std::size_t>(all.size(), 60);
        for (std::size_t i = 0; i < count; ++i) {
            small.fixes.push_back(all[i * (all.size() - 1) / std::max<std::size_t>(count - 1, 1)]);
        }
        logs.push_back(std::move(small));
    }
    return logs;
}

void expectAgreement(const std::vector<SmallLog>& logs) {
    for (const SmallLog& log : logs) {
        const BruteForce brute(log.fixes);
        for (const League league : {League::XContest, League::Ffvl}) {
            const LeagueRules& rules = leagueRules(league);
            const std::string what = log.name + " " + std::string(rules.name);
            bool complete = false;
            const auto free = bestRoute(log.fixes, rules, KindFilter::FreeDistance, complete);
            const Millipoints bruteFree = brute.freeDistance(rules.freeMultiplierTenths);
            ASSERT_TRUE(free) << what;
            EXPECT_TRUE(complete);
            EXPECT_EQ(free->score, bruteFree) << what << " free distance";
            Millipoints bruteEvery = bruteFree;
            for (const bool fai : {false, true}) {
                const auto kind = fai ? KindFilter::FaiTriangle : KindFilter::FlatTriangle;
                const auto route = bestRoute(log.fixes, rules, kind, complete);
                const Millipoints expected = brute.triangle(classes(rules, fai));
                bruteEvery = std::max(bruteEvery, expected);
                EXPECT_EQ(route ? route->score : -1, expected) << what << (fai ? " FAI" : " flat");
                if (route) { // the route is what it claims
                    EXPECT_EQ(route->legs[0], brute.leg(route->fixes[0], route->fixes[1]));
                    EXPECT_EQ(route->closing, brute.leg(route->closingStart, route->closingEnd));
                    EXPECT_LE(route->closingStart, route->fixes[0]);
                    EXPECT_GE(route->closingEnd, route->fixes[2]);
                }
            }
            const FlightScore score = scoreFlight(log.fixes, rules);
            ASSERT_TRUE(score.best);
            EXPECT_EQ(score.best->score, bruteEvery) << what << " every kind";
        }
    }
}

TEST(BruteForce, AgreesOnRandomSmallLogs) {
    expectAgreement(randomLogs());
}

// A logger that repeats its last position while it waits for the next: the random logs with
// runs of one to three fixes at each position, at most 60 fixes. The routes found name fixes of
// the whole log.
TEST(BruteForce, AgreesWherePositionsRepeat) {
    std::vector<SmallLog> logs;
    for (const SmallLog& log : randomLogs()) {
        SmallLog repeated{log.name + "_repeated", {}};
        for (std::size_t i = 0; i < log.fixes.size() && repeated.fixes.size() < 58; ++i) {
            for (std::size_t r = 0; r <= i % 3; ++r) {
                repeated.fixes.push_back(log.fixes[i]);
                repeated.fixes.back().seconds = static_cast<std::int32_t>(repeated.fixes.size());
            }
        }
        logs.push_back(std::move(repeated));
    }
    expectAgreement(logs);
}

TEST(BruteForce, AgreesOnRealLogsThinnedTo60Fixes) {
    expectAgreement(realLogs());
}

} // namespace
} // namespace flugweg::scoring
