// The time the cross-country score takes: of each log given (its fixes from the first to the
// last, every league), and of a made 10-hour flight at one fix a second. A timing program, not a
// test: run it by hand on the logs to measure,
//   scoring_benchmark [--synthetic] [LOG...]
#include "flight/log_track.h"
#include "scoring/flight_fixes.h"
#include "scoring/route_search.h"
#include "scoring/score_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace flugweg;
using Clock = std::chrono::steady_clock;

// Ten hours at a fix a second: thermals of a few minutes, each circled with the wind's drift,
// and glides of a few km between them, round a wide course.
std::vector<scoring::ScoringFix> tenHourFlight() {
    std::vector<scoring::ScoringFix> fixes;
    std::mt19937 random(10);
    std::uniform_real_distribution<double> unit(0, 1);
    double north = 0;
    double east = 0;
    double heading = 0;
    const auto add = [&] {
        fixes.push_back({46.5 + north / 111.2,
                         8 + east / (111.2 * std::cos(46.5 * std::numbers::pi / 180)),
                         static_cast<std::int32_t>(36000 + fixes.size())});
    };
    while (fixes.size() < 36000) {
        const int circling = 120 + static_cast<int>(unit(random) * 400);
        const double radius = 0.08 + 0.05 * unit(random);
        for (int s = 0; s < circling && fixes.size() < 36000; ++s) {
            const double angle = s * 2 * std::numbers::pi / 25;
            add();
            north += radius * 2 * std::numbers::pi / 25 * std::cos(angle) + 0.001;
            east += radius * 2 * std::numbers::pi / 25 * std::sin(angle) + 0.002;
        }
        heading += (unit(random) - 0.3) * 1.2;
        const int gliding = 150 + static_cast<int>(unit(random) * 300);
        for (int s = 0; s < gliding && fixes.size() < 36000; ++s) {
            add();
            north += 0.011 * std::cos(heading) + 0.002 * (unit(random) - 0.5);
            east += 0.011 * std::sin(heading) + 0.002 * (unit(random) - 0.5);
        }
    }
    return fixes;
}

double score(const std::vector<scoring::ScoringFix>& fixes, scoring::League league,
             std::string& sentence) {
    const Clock::time_point start = Clock::now();
    const scoring::FlightScore result = scoring::scoreFlight(fixes, scoring::leagueRules(league));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sentence = scoring::scoreSentence(result, scoring::ScoreLanguage::English);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    double total = 0;
    for (int a = 1; a < argc; ++a) {
        const std::string argument = argv[a];
        std::vector<scoring::ScoringFix> fixes;
        if (argument == "--synthetic") {
            fixes = tenHourFlight();
        } else {
            std::ifstream in(argument, std::ios::binary);
            const LineBuffer lines(std::string(std::istreambuf_iterator<char>(in), {}));
            const LogTrack track = readLogTrack(lines, 0);
            if (!track.steps.empty()) {
                fixes = scoring::flightFixes(track, 0,
                                             static_cast<std::uint32_t>(track.steps.size() - 1));
            }
        }
        for (const scoring::League league : {scoring::League::XContest, scoring::League::Ffvl}) {
            std::string sentence;
            const double seconds = score(fixes, league, sentence);
            total += seconds;
            std::printf("%8.3f s  %6zu fixes  %-8s %s  %s\n", seconds, fixes.size(),
                        std::string(scoring::leagueRules(league).name).c_str(), argument.c_str(),
                        sentence.c_str());
            std::fflush(stdout);
        }
    }
    std::printf("%8.3f s  in all\n", total);
}
