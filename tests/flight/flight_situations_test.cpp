// Everyday flying that is slow over the ground, circles tightly or loses its logging for a
// while, made to measure: each log with the flights a pilot would name. And over every real
// log: the flights' figures add up to the log's and say what they cannot count.

#include "conversion/line_buffer.h"
#include "flight/flight_detection.h"
#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "flight/statistics_text.h"
#include "support/corpus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace flugweg {
namespace {

// A log flown leg by leg from 10:00:00 at 46°30' N 7°30' E, a fix every `interval` seconds.
class MadeLog {
public:
    explicit MadeLog(int interval, double altitude) : interval_(interval), altitude_(altitude) {
        text_ = "AXXX001 made flight\r\nHFDTE150701\r\n";
        write();
    }

    // `seconds` at a ground speed (km/h) along a heading (degrees from north), rising at
    // `climb` m/s; with `turnSeconds` the heading turns a full circle in that time.
    MadeLog& fly(int seconds, double kmh, double heading, double climb, double turnSeconds = 0) {
        for (int t = 0; t < seconds; t += interval_) {
            if (turnSeconds > 0) {
                heading += 360.0 * interval_ / turnSeconds;
            }
            step(kmh, heading, climb);
        }
        return *this;
    }
    // At rest on the ground.
    MadeLog& rest(int seconds) { return fly(seconds, 0, 0, 0); }
    // Hovering into the wind: the ground speed swings between 0 and `kmh` every 20 s, forwards
    // and back, the height up and down by a metre or two.
    MadeLog& hover(int seconds, double kmh) {
        for (int t = 0; t < seconds; t += interval_) {
            const double phase = 2 * std::numbers::pi * (clock_ % 20) / 20.0;
            step(kmh * (0.5 + 0.5 * std::sin(phase)), 0, 0.3 * std::cos(phase));
        }
        return *this;
    }
    // Nothing logged for `seconds`, the aircraft going on as given meanwhile.
    MadeLog& gap(int seconds, double kmh = 0, double heading = 0, double climb = 0) {
        const int interval = interval_;
        interval_ = seconds;
        step(kmh, heading, climb, false);
        interval_ = interval;
        return *this;
    }
    // `count` fixes, each at the time of the one before, moving on as given.
    MadeLog& frozen(int count, double kmh, double heading) {
        for (int k = 0; k < count; ++k) {
            north_ += kmh / 3.6 * interval_ * std::cos(heading * std::numbers::pi / 180);
            east_ += kmh / 3.6 * interval_ * std::sin(heading * std::numbers::pi / 180);
            write();
        }
        return *this;
    }
    // A fix at the position of the last one, at `altitude`, `seconds` later.
    MadeLog& jump(int seconds, double altitude) {
        clock_ += seconds;
        altitude_ = altitude;
        write();
        return *this;
    }

    int clock() const noexcept { return clock_; }
    const std::string& text() const noexcept { return text_; }

private:
    void step(double kmh, double heading, double climb, bool fixes = true) {
        const double radians = heading * std::numbers::pi / 180;
        north_ += kmh / 3.6 * interval_ * std::cos(radians);
        east_ += kmh / 3.6 * interval_ * std::sin(radians);
        altitude_ += climb * interval_;
        clock_ += interval_;
        if (fixes) {
            write();
        }
    }
    void write() {
        const double north = 30 + north_ / 1852; // minutes
        const double east = 30 + east_ / (1852 * std::cos(46.5 * std::numbers::pi / 180));
        const int time = (10 * 3600 + clock_) % 86400;
        const int alt = static_cast<int>(std::lround(altitude_));
        char line[80];
        std::snprintf(line, sizeof line, "B%02d%02d%02d46%05dN007%05dEA%05d%05d\r\n", time / 3600,
                      time / 60 % 60, time % 60, static_cast<int>(std::lround(north * 1000)),
                      static_cast<int>(std::lround(east * 1000)), alt, alt);
        text_ += line;
    }

    int interval_;
    double altitude_;
    double north_ = 0;
    double east_ = 0;
    int clock_ = 0;
    std::string text_;
};

// A flight a pilot would name: takeoff and landing, seconds after the first fix.
struct Named {
    int takeoff;
    int landing;
};

struct Situation {
    const char* name;
    std::function<MadeLog()> make;
    std::vector<Named> flights;
    int tolerance;                  // seconds either way
    std::vector<std::string> notes; // parts of the German text's lines
};

void PrintTo(const Situation& s, std::ostream* out) {
    *out << s.name;
}

const int start = 10 * 3600; // the first fix, 10:00:00

const Situation situations[] = {
    // A paraglider soaring a dune 20 to 28 m above its takeoff: hovering 40 s at a time at up to
    // 10 km/h, beating along the ridge at 35 km/h between, then top-landing.
    {"DuneHover",
     [] {
         MadeLog log(1, 20);
         log.rest(120).fly(40, 30, 90, 0.5);
         for (int k = 0; k < 6; ++k) {
             log.hover(40, 10).fly(60, 35, k % 2 == 0 ? 270 : 90, k % 2 == 0 ? 0.05 : -0.05);
         }
         log.fly(20, 15, 0, -0.4).rest(300);
         return log;
     },
     {{120, 780}},
     6,
     {}},
    // A hang glider crabbing into the wind at 0 to 10 km/h while rising slowly, then gliding on.
    {"CrabIntoWind",
     [] {
         MadeLog log(1, 200);
         log.rest(120).fly(60, 40, 200, -0.3).fly(300, 6, 200, 0.12).fly(600, 50, 200, -0.4);
         log.fly(460, 8, 125, 0.5).fly(1200, 60, 200, -0.5).rest(300);
         return log;
     },
     {{120, 2740}},
     10,
     {}},
    // A paraglider gliding down into a 25 km/h headwind at 10 km/h over the ground, one leg
    // downwind at 55 km/h.
    {"HeadwindGlide",
     [] {
         MadeLog log(2, 1000);
         log.rest(120).fly(400, 10, 0, -0.9).fly(120, 55, 180, -0.9).fly(300, 10, 0, -0.9);
         log.rest(300);
         return log;
     },
     {{120, 940}},
     14, // the last 14 m of sinking at walking pace are within the height of a rest
     {}},
    // Thermalling at +0.6 m/s in 16-s turns, logged every 8 s.
    {"TightCirclesEvery8s",
     [] {
         MadeLog log(8, 500);
         log.rest(120).fly(64, 36, 0, -0.5).fly(640, 36, 0, 0.6, 16).fly(600, 40, 90, -1);
         log.rest(320);
         return log;
     },
     {{120, 1424}},
     16,
     {}},
    // The logger stops for 4 minutes in a thermal, circling at the same height on both sides,
    // drifting with the wind at 8 km/h.
    {"GapInAThermal",
     [] {
         MadeLog log(2, 600);
         log.rest(120).fly(120, 40, 0, -0.5).fly(300, 30, 0, 1, 20).gap(240, 8, 90);
         log.fly(300, 30, 0, 1, 20).fly(900, 40, 90, -0.8).rest(300);
         return log;
     },
     {{120, 1980}},
     6,
     {"Aufzeichnungslücke 10:09\u201310:13: davor und danach in der Luft"}},
    // Driven to the airfield with a stop at a crossing, half an hour there, an aero-tow at
    // 110 km/h, a flight, landing back on the field.
    {"CarTowThenAeroTow",
     [] {
         MadeLog log(2, 400);
         log.rest(120).fly(240, 50, 0, 0).rest(60).fly(240, 50, 0, 0).rest(1800);
         log.fly(40, 60, 90, 0).fly(600, 110, 90, 2.5).fly(1800, 90, 270, -0.8).rest(300);
         return log;
     },
     {{2460, 4900}},
     8,
     {"Fahrt wie mit dem Auto am Boden 10:01\u201310:11"}},
    // A top-landing at the launch, ten minutes there, a relaunch and a flight down to the
    // valley.
    {"TopLandingAndRelaunch",
     [] {
         MadeLog log(2, 1000);
         log.rest(120).fly(900, 30, 0, 0, 60).fly(60, 15, 180, 0).rest(600);
         log.fly(900, 30, 0, 0, 60).fly(600, 35, 90, -1).rest(300);
         return log;
     },
     {{120, 1080}, {1680, 3180}},
     10,
     {"Am Boden 10:18\u201310:27 zwischen zwei Flügen, nicht gezählt"}},
    // A clock that stands still for 51 fixes in the middle of a flight.
    {"FrozenClock",
     [] {
         MadeLog log(1, 800);
         log.rest(120).fly(900, 35, 0, 0.3, 30).frozen(51, 35, 0).fly(900, 40, 90, -0.3);
         log.rest(300);
         return log;
     },
     {{120, 1920}},
     6,
     {"51 Fixes mit der Zeit des Fixes davor: sie zählen keine Zeit"}},
    // After landing, three fixes at one position 15 minutes later: 1,624 m, 387 m, 383 m.
    {"PhantomOfThreeFixes",
     [] {
         MadeLog log(10, 400);
         log.rest(120).fly(1800, 30, 0, 0, 120).rest(600);
         log.jump(900, 1624).jump(10, 387).jump(10, 383);
         return log;
     },
     {{120, 1920}},
     20,
     {}},
};

class SituationTest : public ::testing::TestWithParam<Situation> {};

TEST_P(SituationTest, FindsTheFlightsAPilotWouldName) {
    const Situation& s = GetParam();
    const MadeLog made = s.make();
    const LineBuffer lines(made.text());
    const LogTrack track = readLogTrack(lines, 0);
    const FlightSpan span = detectFlight(track);
    ASSERT_EQ(span.flights.size(), s.flights.size());
    for (std::size_t k = 0; k < s.flights.size(); ++k) {
        SCOPED_TRACE("flight " + std::to_string(k + 1));
        EXPECT_NEAR(track.steps[span.flights[k].takeoffStep].seconds - start, s.flights[k].takeoff,
                    s.tolerance);
        EXPECT_NEAR(track.steps[span.flights[k].landingStep].seconds - start, s.flights[k].landing,
                    s.tolerance);
    }
    const std::vector<std::string> text =
        statisticsLines(flightStatistics(track, readLogHeader(lines), span), germanPhrases);
    for (const std::string& note : s.notes) {
        EXPECT_TRUE(std::any_of(text.begin(), text.end(),
                                [&](const std::string& line) { return line.starts_with(note); }))
            << "no line begins with: " << note << "\n"
            << ::testing::PrintToString(text);
    }
}

INSTANTIATE_TEST_SUITE_P(Made, SituationTest, ::testing::ValuesIn(situations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                             return std::string(info.param.name);
                         });

// The real logs: what their fixes show, flight by flight (takeoff and landing UTC, within a
// few fixes), and the stretches named.
TEST(RealSituations, SlowOverTheGroundCirclingAndGapsInTheLog) {
    struct Case {
        const char* log;
        std::vector<std::pair<const char*, const char*>> flights;
        std::size_t gapsInFlight;
        std::size_t leftOut;
    };
    const Case cases[] = {
        // A hang glider rising at 0-10 km/h at 05:09-05:14 and crabbing into the wind at
        // 05:32-05:39: one flight, nothing left out.
        {"glidecomp/2026-03-08-Tushar-bells-to-apollo.IGC", {{"03:24:27", "06:34:42"}}, 0, 0},
        // Three hours without a fix between two stretches in the air, 14 km apart.
        {"glidecomp/mckirdy-wrong-day-nz.igc", {{"00:01:29", "03:07:26"}}, 1, 0},
        // 8-s fixes hovering and circling tightly at 14:33-14:53: one flight.
        {"go-igc/0237.igc", {{"14:32:08", "14:55:04"}}, 0, 0},
        // A logger switched off on the ground between flights, once overnight: each gap ends
        // the flight before it and is named.
        {"go-igc/PING.IGC",
         {{"15:41:48", "15:47:58"},
          {"16:56:58", "17:03:41"},
          {"17:32:37", "17:42:09"},
          {"06:04:44", "06:16:40"},
          {"06:50:01", "07:00:18"},
          {"09:47:03", "09:49:07"},
          {"09:59:19", "10:10:45"}},
         0,
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        const std::string bytes =
            testing::readBytes(std::filesystem::path(FLUGWEG_CORPUS_DIR) / c.log);
        ASSERT_FALSE(bytes.empty());
        const LogTrack track = readLogTrack(LineBuffer(bytes), 0);
        const FlightSpan span = detectFlight(track);
        ASSERT_EQ(span.flights.size(), c.flights.size());
        const std::int32_t tolerance = 3 * std::max(track.fixInterval, 1);
        for (std::size_t k = 0; k < c.flights.size(); ++k) {
            const auto clock = [&](std::uint32_t step) {
                return timeOfDayText(track.steps[step].seconds);
            };
            const auto seconds = [](const std::string& text) {
                return std::stoi(text.substr(0, 2)) * 3600 + std::stoi(text.substr(3, 2)) * 60 +
                       std::stoi(text.substr(6, 2));
            };
            EXPECT_LE(
                std::abs(seconds(clock(span.flights[k].takeoffStep)) - seconds(c.flights[k].first)),
                tolerance)
                << "flight " << k + 1 << " takes off at " << clock(span.flights[k].takeoffStep);
            EXPECT_LE(std::abs(seconds(clock(span.flights[k].landingStep)) -
                               seconds(c.flights[k].second)),
                      tolerance)
                << "flight " << k + 1 << " lands at " << clock(span.flights[k].landingStep);
        }
        EXPECT_EQ(span.gapsInFlight.size(), c.gapsInFlight);
        EXPECT_EQ(span.leftOut.size(), c.leftOut);
    }
}

// Every real log at one dZ: the flights' figures add up to those of all its flights together,
// no height gain or loss is negative, every glide ratio above 100 carries its note.
TEST(RealLogFigures, FlightsAddUpAndSayWhatTheyCannotCount) {
    const auto logs = testing::corpusLogs();
    ASSERT_GE(logs.size(), testing::minimumCorpusLogs);
    for (const auto& path : logs) {
        SCOPED_TRACE(path.string());
        const std::string bytes = testing::readBytes(path);
        const LineBuffer lines(bytes);
        const LogTrack track = readLogTrack(lines, 2);
        const LogHeader header = readLogHeader(lines);
        const FlightSpan span = detectFlight(track);
        const FlightStatistics all = flightStatistics(track, header, span);
        const std::vector<FlightStatistics> each = eachFlightStatistics(track, header, span);
        FlightStatistics sum;
        std::size_t leftOut = 0;
        std::size_t gaps = 0;
        std::int32_t lastLanding = -1;
        for (const FlightStatistics& one : each) {
            EXPECT_GE(one.takeoffSeconds, lastLanding) << "flights in time order";
            lastLanding = one.landingSeconds;
            sum.flightSeconds += one.flightSeconds;
            sum.flightFixes += one.flightFixes;
            sum.trackMetres += one.trackMetres;
            sum.climbSegments += one.climbSegments;
            sum.climbSeconds += one.climbSeconds;
            sum.heightGainedMetres += one.heightGainedMetres;
            sum.glideSegments += one.glideSegments;
            sum.glideDistanceMetres += one.glideDistanceMetres;
            sum.glideHeightLostMetres += one.glideHeightLostMetres;
            leftOut += one.flight.leftOut.size();
            gaps += one.flight.gapsInFlight.size();
            for (const FlightStatistics* stats : {&one, &all}) {
                EXPECT_GE(stats->heightGainedMetres, 0);
                EXPECT_GE(stats->glideHeightLostMetres, 0);
                const std::vector<std::string> text = statisticsLines(*stats, englishPhrases);
                const bool noted = std::any_of(text.begin(), text.end(), [](const std::string& l) {
                    return l.ends_with("so the ratio says little");
                });
                EXPECT_EQ(noted, stats->implausibleGlideRatio().has_value());
            }
        }
        EXPECT_EQ(sum.flightSeconds, all.flightSeconds);
        EXPECT_EQ(sum.flightFixes, all.flightFixes);
        EXPECT_NEAR(sum.trackMetres, all.trackMetres, 1e-6 * (1 + all.trackMetres));
        EXPECT_EQ(sum.climbSegments, all.climbSegments);
        EXPECT_EQ(sum.climbSeconds, all.climbSeconds);
        EXPECT_NEAR(sum.heightGainedMetres, all.heightGainedMetres, 1e-6);
        EXPECT_EQ(sum.glideSegments, all.glideSegments);
        EXPECT_NEAR(sum.glideDistanceMetres, all.glideDistanceMetres,
                    1e-6 * (1 + all.glideDistanceMetres));
        EXPECT_NEAR(sum.glideHeightLostMetres, all.glideHeightLostMetres, 1e-6);
        EXPECT_EQ(leftOut, all.flight.leftOut.size()) << "every stretch left out told once";
        EXPECT_EQ(gaps, all.flight.gapsInFlight.size());
    }
}

} // namespace
} // namespace flugweg
