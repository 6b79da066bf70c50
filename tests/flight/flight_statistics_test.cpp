// The flight's figures on a log made to measure, where each one is known from how it was made.

#include "conversion/line_buffer.h"
#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "flight/sphere_distance.h"
#include "flight/statistics_text.h"
#include "picture/window_picture.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace flugweg {
namespace {

constexpr int startSeconds = 10 * 3600; // 10:00:00 UTC
constexpr int interval = 10;            // seconds between fixes
constexpr int stride = 30;              // thousandths of a minute north per moving fix

// One step north along the meridian, 0.030' of latitude.
const double strideMetres = earthRadiusMetres * (stride / 60000.0) * std::numbers::pi / 180;

// A log along the meridian of 11 E, a fix every 10 s: 15 fixes at rest at 500 m, then flying
// north 0.030' a fix (20 km/h): a glide of 10 fixes sinking 3 m each, a climb of 10 rising
// 5 m each, a glide of 10 sinking 2 m, a climb of 5 rising 4 m, a glide of 20 sinking 3 m, and
// 20 fixes at rest where it ended. At dZ 2 the passes give (fix numbers from 0):
//   climbs [0 1] [25..35] [45..50], glides [0..25] [35..45] [50..89], each ending on the one
//   fix of the other kind it goes on through (but the last).
// Takeoff is fix 14 (the last at rest), landing fix 69 (the last moving).
// `ground` moves every altitude; without `pressureAltitude` the log has the altitudes in its GNSS
// field only, as a phone writes it.
std::string madeFlight(const char* timeZoneLine = nullptr, int ground = 500,
                       bool pressureAltitude = true) {
    std::vector<int> altitudes(15, ground);
    const auto run = [&altitudes](int count, int step) {
        for (int i = 0; i < count; ++i) {
            altitudes.push_back(altitudes.back() + step);
        }
    };
    run(10, -3);
    run(10, +5);
    run(10, -2);
    run(5, +4);
    run(20, -3);
    run(20, 0);
    std::string log = "AXXX001 made to measure\r\nHFDTE150701\r\n";
    if (timeZoneLine != nullptr) {
        log += std::string(timeZoneLine) + "\r\n";
    }
    int north = 0;
    for (std::size_t i = 0; i < altitudes.size(); ++i) {
        if (i >= 15 && i <= 69) {
            north += stride;
        }
        const int seconds = startSeconds + static_cast<int>(i) * interval;
        char line[64];
        std::snprintf(line, sizeof line, "B%02d%02d%02d47%05dN01100000EA%05d%05d\r\n",
                      seconds / 3600, seconds / 60 % 60, seconds % 60, north,
                      pressureAltitude ? altitudes[i] : 0, altitudes[i]);
        log += line;
    }
    return log;
}

FlightStatistics statisticsOf(const std::string& log, float dZ) {
    const LineBuffer lines(log);
    return flightStatistics(readLogTrack(lines, dZ), readLogHeader(lines));
}

TEST(FlightStatistics, EveryFigureOfALogMadeToMeasure) {
    const FlightStatistics s = statisticsOf(madeFlight(), 2);
    constexpr double near = 1e-6;

    EXPECT_EQ(s.header.date, "2001-07-15");
    EXPECT_FALSE(s.header.utcOffsetMinutes.has_value());
    EXPECT_EQ(s.fixes, 90u);
    EXPECT_EQ(s.fixInterval, interval);
    EXPECT_EQ(s.firstFixSeconds, startSeconds);
    EXPECT_EQ(s.lastFixSeconds, startSeconds + 89 * interval);
    EXPECT_EQ(s.overlayClimbSegments, 3u);
    EXPECT_EQ(s.overlayGlideSegments, 3u);

    EXPECT_TRUE(s.flight.takeoffFound);
    EXPECT_EQ(s.flight.flights.size(), 1u);
    EXPECT_EQ(s.flight.takeoffStep, 14u);
    EXPECT_EQ(s.flight.landingStep, 69u);
    EXPECT_EQ(s.takeoffSeconds, startSeconds + 140);
    EXPECT_EQ(s.landingSeconds, startSeconds + 690);
    EXPECT_EQ(s.flightSeconds, 550);
    EXPECT_EQ(s.flightFixes, 56u);

    EXPECT_EQ(s.lowestMetres, 460);
    EXPECT_EQ(s.highestMetres, 520);
    EXPECT_EQ(s.takeoffAltitudeMetres, 500);
    EXPECT_EQ(s.landingAltitudeMetres, 460);

    // Climb [0 1] lies before takeoff. Each segment counts to its last fix of its own kind,
    // from the fix before its first, whose rise made that one a climb: [25..34] from fix 24,
    // 470 to 520 m in 100 s, [45..49] from fix 44, 500 to 520 m in 50 s.
    EXPECT_EQ(s.climbSegments, 2u);
    EXPECT_EQ(s.climbSeconds, 150);
    EXPECT_EQ(s.heightGainedMetres, 70);
    EXPECT_NEAR(s.climbTimeShare(), 150.0 / 550, near);
    EXPECT_NEAR(s.meanClimbRate(), 70.0 / 150, near);
    ASSERT_EQ(s.strongestClimbs.size(), 2u);
    EXPECT_EQ(s.strongestClimbs[0].firstStep, 25u); // the overlay's line starts there
    EXPECT_EQ(s.strongestClimbs[0].fromStep, 24u);
    EXPECT_EQ(s.strongestClimbs[0].startSeconds, startSeconds + 240);
    EXPECT_EQ(s.strongestClimbs[0].heightChangeMetres, 50);
    EXPECT_EQ(s.strongestClimbs[0].durationSeconds, 100);
    EXPECT_NEAR(s.strongestClimbs[0].climbRate(), 0.5, near);
    EXPECT_EQ(s.strongestClimbs[1].startSeconds, startSeconds + 440);
    EXPECT_EQ(s.strongestClimbs[1].heightChangeMetres, 20);

    // Glides from takeoff: [14..24] 500 to 470 m over 10 strides, [35..44] 518 to 500 m over 9,
    // [50..69] 517 to 460 m over 19 (the rest after landing is not counted).
    EXPECT_EQ(s.glideSegments, 3u);
    EXPECT_NEAR(s.glideDistanceMetres, 38 * strideMetres, near);
    EXPECT_EQ(s.glideHeightLostMetres, 105);
    ASSERT_TRUE(s.meanGlideRatio().has_value());
    EXPECT_NEAR(*s.meanGlideRatio(), 38 * strideMetres / 105, near);
    ASSERT_TRUE(s.longestGlide.has_value());
    EXPECT_NEAR(s.longestGlide->distanceMetres, 19 * strideMetres, near);
    EXPECT_EQ(s.longestGlide->startSeconds, startSeconds + 500);
    ASSERT_TRUE(s.longestGlide->glideRatio().has_value());
    EXPECT_NEAR(*s.longestGlide->glideRatio(), 19 * strideMetres / 57, near);

    EXPECT_NEAR(s.trackMetres, 55 * strideMetres, near);
    EXPECT_NEAR(s.straightMetres, 55 * strideMetres, near);
}

TEST(FlightStatistics, LinesInEnglishWithLocalTimeFromTheTimeZoneLine) {
    const FlightStatistics s = statisticsOf(madeFlight("HFTZNTIMEZONE:+2.0"), 2);
    ASSERT_EQ(s.header.utcOffsetMinutes, 120);
    const std::vector<std::string> lines = statisticsLines(s, englishPhrases);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Flight 2001-07-15: takeoff 10:02:20 UTC (12:02:20 local), landing "
                        "10:11:30 UTC (12:11:30 local), 9 min 10 s; 56 fixes in flight (90 in the "
                        "log), every 10 s");
    EXPECT_EQ(lines[1], "Altitude (pressure): lowest 460 m, highest 520 m, at takeoff 500 m, at "
                        "landing 460 m");
    EXPECT_EQ(lines[2],
              "Climbs at dZ 2 m: 2 segments in flight, 27 % of the flight time, 70 m gained, "
              "mean 0.5 m/s");
    EXPECT_EQ(lines[3],
              "Strongest climbs: 10:04 +50 m in 1:40 (0.5 m/s), 10:07 +20 m in 0:50 (0.4 m/s)");
    EXPECT_EQ(lines[4],
              "Glides at dZ 2 m: 3 segments in flight, 2.1 km, mean glide ratio 20:1, longest "
              "1.1 km at 19:1");
    EXPECT_EQ(lines[5],
              "Distance: track 3.1 km, takeoff to landing 3.1 km (on a sphere of 6371 km)");
}

// The windows' lines: German words, a decimal comma, thousands grouped by points; the altitude
// the log was read with.
TEST(FlightStatistics, LinesInGermanForTheWindows) {
    const FlightStatistics s = statisticsOf(madeFlight("HFTZNTIMEZONE:+2.0", 1500, false), 2);
    ASSERT_EQ(s.altitudeSource, AltitudeSource::Gnss);
    const std::vector<std::string> lines = statisticsLines(s, germanPhrases);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Flug am 15.07.2001: Start 10:02:20 UTC (12:02:20 Ortszeit), Landung "
                        "10:11:30 UTC (12:11:30 Ortszeit), 9 min 10 s; 56 Fixes im Flug (90 im "
                        "Log), Fixabstand 10 s");
    EXPECT_EQ(lines[1], "Höhe (GNSS-Höhe): tiefste 1.460 m, höchste 1.520 m, beim Start 1.500 m, "
                        "bei der Landung 1.460 m");
    EXPECT_EQ(lines[2], "Steigen bei dZ 2 m: 2 Segmente im Flug, 27 % der Flugzeit, 70 m gewonnen, "
                        "Ø 0,5 m/s");
    EXPECT_EQ(lines[3],
              "Stärkste Steigen: 10:04 +50 m in 1:40 (0,5 m/s), 10:07 +20 m in 0:50 (0,4 m/s)");
    EXPECT_EQ(lines[4], "Gleiten bei dZ 2 m: 3 Segmente im Flug, 2,1 km, Ø Gleitzahl 20, längstes "
                        "Segment 1,1 km mit Gleitzahl 19");
    EXPECT_EQ(lines[5], "Strecke: Track 3,1 km, Luftlinie Start\u2013Landung 3,1 km");

    // A dZ with places, one segment, a log without date or takeoff, and no height lost.
    const std::string flat = "B1000004700000N01100000EA0050000500\r\n"
                             "B1000104700100N01100000EA0050000500\r\n";
    const std::vector<std::string> still = statisticsLines(statisticsOf(flat, 2.5f), germanPhrases);
    // No line of strongest climbs: the one climb gained nothing.
    ASSERT_EQ(still.size(), 5u);
    EXPECT_EQ(still[0], "Flug: kein Start gefunden, das ganze Log zählt, 10:00:00 UTC bis "
                        "10:00:10 UTC; 2 Fixes, Fixabstand 10 s");
    EXPECT_EQ(still[1], "Höhe (Druckhöhe): tiefste 500 m, höchste 500 m, beim Start 500 m, bei "
                        "der Landung 500 m");
    EXPECT_EQ(still[3], "Gleiten bei dZ 2,5 m: 1 Segment, 0,2 km, Ø Gleitzahl \u2014, längstes "
                        "Segment 0,2 km mit Gleitzahl \u2014");
    EXPECT_EQ(statisticsLines(statisticsOf("AXXX001\r\nHFDTE150701\r\n", 2), germanPhrases),
              std::vector<std::string>{"Flug am 15.07.2001: keine Fixes im Log"});
}

// What a track window gets, made in one call on its worker: the records, the flight found in the
// log read with its GNSS altitude, and the German figures of the same dZ.
TEST(WindowPicture, HoldsTheRecordsTheFlightAndItsGermanFigures) {
    const std::string log = madeFlight(nullptr, 500, false);
    for (const float dZ : {0.0f, 2.0f}) {
        SCOPED_TRACE(dZ);
        const PreparedPicture prepared = windowPicture(LineBuffer(log), dZ);
        const LogTrack picture = readLogTrack(LineBuffer(log), dZ);
        EXPECT_EQ(prepared.altitude, AltitudeSource::Gnss);
        EXPECT_EQ(prepared.climbCount, picture.count(PassMode::Climb));
        EXPECT_EQ(prepared.glideCount, picture.count(PassMode::Glide));
        EXPECT_TRUE(prepared.hasFlight);
        EXPECT_EQ(prepared.takeoffStep, 14u);
        EXPECT_EQ(prepared.landingStep, 69u);
        EXPECT_FALSE(prepared.groundLines.empty());
        EXPECT_EQ(prepared.figures, statisticsLines(statisticsOf(log, dZ), germanPhrases));
    }
    EXPECT_TRUE(windowPicture(LineBuffer(log), 2).figures[2].starts_with("Steigen bei dZ 2 m: "));
}

// Glides that lose no height have no ratio, and the whole log counts when nothing moved.
TEST(FlightStatistics, LogWithoutTakeoffCountsEverythingAndShowsNoRatioWithoutHeightLost) {
    std::string log = "AXXX001 on the ground\r\n";
    for (int i = 0; i < 600; ++i) {
        const int seconds = startSeconds + i;
        const int altitude = 700 + i % 2; // the sensor's last digit flickers
        char line[64];
        std::snprintf(line, sizeof line, "B%02d%02d%02d4700%03dN01100000EA%05d%05d\r\n",
                      seconds / 3600, seconds / 60 % 60, seconds % 60, i % 3, altitude, altitude);
        log += line;
    }
    const FlightStatistics s = statisticsOf(log, 0);
    EXPECT_FALSE(s.flight.takeoffFound);
    EXPECT_EQ(s.flight.flights.size(), 0u);
    EXPECT_EQ(s.flight.takeoffStep, 0u);
    EXPECT_EQ(s.flight.landingStep, 599u);
    EXPECT_EQ(s.flightSeconds, 599);
    EXPECT_EQ(s.flightFixes, 600u);
    EXPECT_EQ(s.header.date, "");
    // At dZ 0 every other fix climbs 1 m and the next sinks 1 m: one climb segment holds all.
    // and the glide pass one from the third fix on.
    EXPECT_EQ(s.climbSegments, 1u);
    EXPECT_EQ(s.glideSegments, 1u);
    EXPECT_EQ(s.climbSeconds, 599);
    EXPECT_EQ(statisticsLines(s, englishPhrases)[0],
              "Flight: no takeoff found, the whole log counted, 10:00:00 "
              "UTC to 10:09:59 UTC; 600 fixes, every 1 s");

    const FlightStatistics level = statisticsOf(madeFlight(), 10000);
    EXPECT_EQ(level.climbSegments, 0u);
    EXPECT_EQ(level.glideSegments, 1u);
    EXPECT_NEAR(level.glideHeightLostMetres, 40, 1e-9); // 500 m at takeoff, 460 m at landing

    const std::string flat = "B1000004700000N01100000EA0050000500\r\n"
                             "B1000104700100N01100000EA0050000500\r\n";
    const FlightStatistics noLoss = statisticsOf(flat, 0);
    EXPECT_FALSE(noLoss.meanGlideRatio().has_value());
    const std::vector<std::string> lines = statisticsLines(noLoss, englishPhrases);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[3].find("mean glide ratio \u2014"), std::string::npos) << lines[3];
}

// A segment longer than a record holds is written as two records; it is still one segment.
TEST(FlightStatistics, RecordSplitAtTheMostPointsCountsAsOneSegment) {
    std::string log;
    constexpr int fixes = 70000;
    for (int i = 0; i < fixes; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "B%02d%02d%02d47%05dN01100000EA%05d%05d\r\n",
                      i / 3600 % 24, i / 60 % 60, i % 60, i % 60000, 1000, 1000);
        log += line;
    }
    const LineBuffer lines(log);
    const LogTrack picture = readLogTrack(lines, 0);
    ASSERT_EQ(picture.count(PassMode::Climb), 2u);
    const FlightStatistics s = flightStatistics(picture, {});
    EXPECT_EQ(s.overlayClimbSegments, 1u);
    EXPECT_EQ(s.climbSegments, 1u);
    ASSERT_FALSE(s.segments.empty());
    EXPECT_EQ(s.segments[0].durationSeconds, s.flightSeconds);
    // Level all along: a climb at dZ 0 that gained nothing, no time climbing.
    EXPECT_EQ(s.climbsWithoutGain, 1u);
    EXPECT_EQ(s.climbSeconds, 0);
    EXPECT_EQ(s.heightGainedMetres, 0);
}

TEST(LogHeader, TimeZoneLinesAsRecordersWriteThem) {
    struct Case {
        const char* line;
        std::optional<std::int32_t> minutes;
    };
    for (const Case& c :
         {Case{"HFTZNTIMEZONE:+1.0", 60}, Case{"HFTZNTIMEZONE:2", 120},
          Case{"HFTZNUTCOFFSET:  1.00h", 60}, Case{"HFTZNTIMEZONE:+5.50", 330},
          Case{"HFTZNTIMEZONE:-3.5", -210}, Case{"HFTZNTIMEZONE:11.0", 660},
          Case{"HFTZNTIMEZONE:", std::nullopt}, Case{"HFTZNTIMEZONE:UTC", std::nullopt},
          Case{"HFTZNTIMEZONE:25", std::nullopt}}) {
        EXPECT_EQ(utcOffsetOf(c.line), c.minutes) << c.line;
    }
}

} // namespace
} // namespace flugweg

namespace flugweg {
namespace {

// An altitude text that reads beyond a float ("4E329") keeps every figure a number.
TEST(FlightStatistics, AltitudeBeyondAFloatKeepsEveryFigureANumber) {
    const std::string log = "B1200004700000N01100000EA0050000500\r\n"
                            "B1200104700100N01100000EA4E32900500\r\n"
                            "B1200204700200N01100000EA0050000500\r\n";
    const FlightStatistics s = statisticsOf(log, 0);
    EXPECT_TRUE(std::isfinite(s.highestMetres));
    EXPECT_TRUE(std::isfinite(s.heightGainedMetres));
    EXPECT_TRUE(std::isfinite(s.meanClimbRate()));
    for (const std::string& line : statisticsLines(s, englishPhrases)) {
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
    }
}

} // namespace
} // namespace flugweg
