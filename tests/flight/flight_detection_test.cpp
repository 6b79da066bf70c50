// Takeoff and landing found in real logs, against what their barograms show, and in logs made
// for the cases no real log has.

#include "conversion/line_buffer.h"
#include "flight/flight_detection.h"
#include "flight/flight_statistics.h"
#include "flight/log_track.h"
#include "flight/statistics_text.h"
#include "support/corpus.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace flugweg {
namespace {

constexpr std::int32_t secondsPerDay = 86400;

std::int32_t clockSeconds(const char* text) {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::sscanf(text, "%d:%d:%d", &hours, &minutes, &seconds);
    return hours * 3600 + minutes * 60 + seconds;
}

// The difference of two times of day, the shorter way round midnight.
std::int32_t dayDifference(std::int32_t a, std::int32_t b) {
    const std::int32_t d = ((a - b) % secondsPerDay + secondsPerDay) % secondsPerDay;
    return d > secondsPerDay / 2 ? d - secondsPerDay : d;
}

struct LoggedFlight {
    const char* log; // under tests/data/igc
    const char* takeoff;
    const char* landing;
    std::size_t flights;
    std::int32_t flightSeconds; // roughly, landing less takeoff
};

// Read off each log's barogram and track: where the altitude and the position begin to change
// for good, and where they stop.
const LoggedFlight loggedFlights[] = {
    {"aerofiles/skytraxx21-2023-04-15.igc", "07:39:49", "08:10:49", 1, 1860},
    {"igc_lib/olsztyn.igc", "10:16:53", "15:12:17", 1, 17724},
    {"igc-parser/654G6NG1.IGC", "08:12:26", "18:59:42", 1, 38836},
    {"opensoar/race_task_completed.igc", "11:33:58", "13:23:30", 1, 6572},
    // Landed at 14:23 and took off again five minutes later.
    {"igc_lib/flight_with_middle_landing.igc", "11:23:34", "15:35:15", 2, 15101},
    // Across midnight UTC, 23:48 to 04:08.
    {"igc_lib/new_zealand.igc", "23:48:17", "04:08:04", 1, 15587},
};

void PrintTo(const LoggedFlight& flight, std::ostream* out) {
    *out << flight.log;
}

class LoggedFlightTest : public ::testing::TestWithParam<LoggedFlight> {};

TEST_P(LoggedFlightTest, TakeoffAndLandingWithinAFewFixesOfTheBarogram) {
    const LoggedFlight& expected = GetParam();
    const std::string bytes =
        testing::readBytes(std::filesystem::path(FLUGWEG_CORPUS_DIR) / expected.log);
    ASSERT_FALSE(bytes.empty()) << expected.log;
    const LogTrack picture = readLogTrack(LineBuffer(bytes), 0);
    const FlightSpan span = detectFlight(picture);
    ASSERT_TRUE(span.takeoffFound);
    EXPECT_EQ(span.flights.size(), expected.flights);
    const std::int32_t tolerance = 3 * picture.fixInterval;
    const std::int32_t takeoff = picture.steps[span.takeoffStep].seconds;
    const std::int32_t landing = picture.steps[span.landingStep].seconds;
    EXPECT_LE(std::abs(dayDifference(takeoff, clockSeconds(expected.takeoff))), tolerance)
        << "takeoff at " << takeoff % secondsPerDay;
    EXPECT_LE(std::abs(dayDifference(landing, clockSeconds(expected.landing))), tolerance)
        << "landing at " << landing % secondsPerDay;
    EXPECT_LE(std::abs(landing - takeoff - expected.flightSeconds), 2 * tolerance);
}

INSTANTIATE_TEST_SUITE_P(RealLogs, LoggedFlightTest, ::testing::ValuesIn(loggedFlights));

// A fix every `interval` seconds from 12:00:00, moving north by `stride` thousandths of a minute
// from fix `from` to fix `to`, at rest otherwise; altitude 800 m throughout.
std::string logMoving(int fixes, int interval, int from, int to, int stride) {
    std::string log;
    int north = 0;
    for (int i = 0; i < fixes; ++i) {
        if (i > from && i <= to) {
            north += stride;
        }
        const int seconds = 12 * 3600 + i * interval;
        char line[64];
        std::snprintf(line, sizeof line, "B%02d%02d%02d46%05dN00700000EA0080000800\r\n",
                      seconds / 3600, seconds / 60 % 60, seconds % 60, north);
        log += line;
    }
    return log;
}

struct MadeCase {
    const char* name;
    std::string log;
    bool takeoffFound;
    std::uint32_t takeoffStep;
    std::uint32_t landingStep;
    std::size_t flights;
};

void PrintTo(const MadeCase& made, std::ostream* out) {
    *out << made.name;
}

class MadeFlightTest : public ::testing::TestWithParam<MadeCase> {};

TEST_P(MadeFlightTest, FindsTheSpanItWasMadeWith) {
    const MadeCase& c = GetParam();
    const FlightSpan span = detectFlight(readLogTrack(LineBuffer(c.log), 0));
    EXPECT_TRUE(span.hasFixes);
    EXPECT_EQ(span.takeoffFound, c.takeoffFound);
    EXPECT_EQ(span.takeoffStep, c.takeoffStep);
    EXPECT_EQ(span.landingStep, c.landingStep);
    EXPECT_EQ(span.flights.size(), c.flights);
}

// 0.030' a fix at 10 s is 20 km/h; 0.020' is 13 km/h, below the speed of moving.
INSTANTIATE_TEST_SUITE_P(
    Cases, MadeFlightTest,
    ::testing::Values(MadeCase{"RestMovingRest", logMoving(100, 10, 20, 60, 30), true, 20, 60, 1},
                      MadeCase{"NoMovementAtAll", logMoving(100, 10, 0, 0, 30), false, 0, 99, 0},
                      MadeCase{"TooSlowToFly", logMoving(100, 10, 20, 60, 20), false, 0, 99, 0},
                      // 20 s of moving is not a takeoff; 30 s is.
                      MadeCase{"TooShortToFly", logMoving(100, 10, 20, 22, 30), false, 0, 99, 0},
                      MadeCase{"JustLongEnough", logMoving(100, 10, 20, 23, 30), true, 20, 23, 1},
                      // A log that ends in the air lands on its last fix.
                      MadeCase{"EndsMoving", logMoving(50, 10, 10, 49, 30), true, 10, 49, 1},
                      // Less than three minutes at rest before the end: landed all the same.
                      MadeCase{"EndsSoonAfterLanding", logMoving(50, 10, 10, 40, 30), true, 10, 40,
                               1},
                      // Moving from the first fix: takeoff on it.
                      MadeCase{"StartsMoving", logMoving(50, 10, 0, 30, 30), true, 0, 30, 1},
                      // At 1 s the measurement spans 10 s: moving shows once 8 of its 10 steps
                      // moved (44 m), so takeoff is found 2 s early and landing 2 s late.
                      MadeCase{"OneSecondFixes", logMoving(600, 1, 100, 400, 3), true, 98, 402, 1}),
    [](const ::testing::TestParamInfo<MadeCase>& info) { return std::string(info.param.name); });

TEST(FlightDetection, LogWithoutFixesHasNone) {
    const FlightSpan span = detectFlight(readLogTrack(LineBuffer("AXXX\r\nHFDTE010715\r\n"), 0));
    EXPECT_FALSE(span.hasFixes);
    EXPECT_FALSE(span.takeoffFound);
    EXPECT_FALSE(span.contains(0));
}

// A log made of legs, a fix every `interval` seconds from `start`: each leg lasts its seconds,
// goes north at its speed and rises at its rate. Altitudes are written in whole metres.
struct Leg {
    int seconds;
    double northMetresPerSecond;
    double climbMetresPerSecond;
};

std::string logOfLegs(std::initializer_list<Leg> legs, int interval = 2, int start = 10 * 3600,
                      double altitude = 500) {
    std::string log = "AXXX001 made of legs\r\nHFDTE150701\r\n";
    double north = 0; // metres
    int clock = start;
    const auto write = [&] {
        const double minutes = north / 1852.0 * 1000; // thousandths of a minute of latitude
        char line[64];
        const int time = clock % 86400;
        std::snprintf(line, sizeof line, "B%02d%02d%02d46%05dN00700000EA%05d%05d\r\n", time / 3600,
                      time / 60 % 60, time % 60, static_cast<int>(minutes),
                      static_cast<int>(altitude), static_cast<int>(altitude));
        log += line;
    };
    write();
    for (const Leg& leg : legs) {
        for (int t = 0; t < leg.seconds; t += interval) {
            clock += interval;
            north += leg.northMetresPerSecond * interval;
            altitude += leg.climbMetresPerSecond * interval;
            write();
        }
    }
    return log;
}

// 50 km/h on a road, with a stop at a crossing.
constexpr double carSpeed = 50 / 3.6;
const std::initializer_list<Leg> drive = {
    {240, carSpeed, 0}, {60, 0, 0}, {240, carSpeed, 0}, {40, 0, 0}, {120, carSpeed, 0}};

FlightStatistics statisticsOf(const std::string& log, float dZ = 0) {
    const LineBuffer lines(log);
    return flightStatistics(readLogTrack(lines, dZ), readLogHeader(lines));
}

TEST(FlightDetection, ADriveAtGroundLevelWithStopsIsNoFlight) {
    // Ten minutes' drive, half an hour at the launch, a flight of 40 minutes that climbs away
    // and glides back down, then the drive home.
    std::initializer_list<Leg> day = {
        {120, 0, 0},        {240, carSpeed, 0}, {60, 0, 0},         {240, carSpeed, 0}, {40, 0, 0},
        {120, carSpeed, 0}, {1800, 0, 0},       {1200, 8, 1.5},     {1200, 10, -1.5},   {600, 0, 0},
        {240, carSpeed, 0}, {60, 0, 0},         {240, carSpeed, 0}, {300, 0, 0}};
    const LogTrack track = readLogTrack(LineBuffer(logOfLegs(day)), 0);
    const FlightSpan span = detectFlight(track);
    ASSERT_TRUE(span.takeoffFound);
    ASSERT_EQ(span.flights.size(), 1u);
    EXPECT_EQ(span.drives, 2u);
    // The flight from 10:00 + 2 + 13:40 + 30 minutes, 40 minutes long, within a few fixes.
    const std::int32_t takeoff = track.steps[span.takeoffStep].seconds;
    const std::int32_t landing = track.steps[span.landingStep].seconds;
    EXPECT_NEAR(takeoff, 10 * 3600 + 2620, 6);
    EXPECT_NEAR(landing, 10 * 3600 + 2620 + 2400, 6);

    // A flight that rests above the ground a moment is still one: a paraglider hanging in the
    // wind at 1,000 m above where it took off.
    const FlightSpan soaring = detectFlight(
        readLogTrack(LineBuffer(logOfLegs(
                         {{120, 0, 0}, {600, 8, 2}, {60, 0, 0.2}, {600, 10, -1.5}, {300, 0, 0}})),
                     0));
    EXPECT_EQ(soaring.flights.size(), 1u);
    EXPECT_EQ(soaring.drives, 0u);
}

TEST(FlightDetection, EachFlightItsOwnTimeAndTheGroundBetweenNotCounted) {
    // Two flights of 20 and 30 minutes with 36 minutes on the ground between them.
    const std::string log =
        logOfLegs({{120, 0, 0}, {1200, 8, 0.5}, {2160, 0, 0}, {1800, 8, 0.5}, {300, 0, 0}}, 4);
    const LineBuffer lines(log);
    const LogTrack track = readLogTrack(lines, 0);
    const FlightStatistics all = flightStatistics(track, readLogHeader(lines));
    ASSERT_EQ(all.flight.flights.size(), 2u);
    EXPECT_NEAR(all.flightSeconds, 3000, 16);
    const std::vector<FlightStatistics> each = eachFlightStatistics(track, readLogHeader(lines));
    ASSERT_EQ(each.size(), 2u);
    EXPECT_EQ(each[0].flightNumber, 1u);
    EXPECT_EQ(each[1].flightNumber, 2u);
    EXPECT_NEAR(each[0].flightSeconds, 1200, 8);
    EXPECT_NEAR(each[1].flightSeconds, 1800, 8);
    EXPECT_EQ(each[0].flightSeconds + each[1].flightSeconds, all.flightSeconds);
    // Track along the flights only: 8 m/s for 50 minutes.
    EXPECT_NEAR(all.trackMetres, 8 * 3000, 8 * 20);
    EXPECT_NEAR(each[0].trackMetres + each[1].trackMetres, all.trackMetres, 1e-6);

    const std::vector<std::string> lines_ = statisticsLines(all, germanPhrases);
    ASSERT_GE(lines_.size(), 3u);
    EXPECT_NE(lines_[0].find("in der Luft (2 Flüge, der Boden dazwischen zählt nicht)"),
              std::string::npos)
        << lines_[0];
    EXPECT_TRUE(lines_[1].starts_with("Flug 1: Start 10:0")) << lines_[1];
    EXPECT_TRUE(lines_[2].starts_with("Flug 2: Start 10:5")) << lines_[2];
}

// A clock that goes back is a fault of the log: not a new day, not counted as time, and said.
TEST(FlightDetection, AClockThatGoesBackIsNotCountedAsTime) {
    // A flight of an hour whose clock jumps back two hours after 30 minutes.
    std::string log = logOfLegs({{120, 0, 0}, {1800, 8, 0.5}}, 4);
    log += logOfLegs({{1800, 8, -0.5}, {300, 0, 0}}, 4, 10 * 3600 + 1920 - 7200 + 4, 1400)
               .substr(std::string("AXXX001 made of legs\r\nHFDTE150701\r\n").size());
    const LineBuffer lines(log);
    const LogTrack track = readLogTrack(lines, 0);
    EXPECT_EQ(track.clockStepsBack, 1u);
    EXPECT_EQ(track.clockSecondsBack, 7200 - 4);
    const FlightStatistics s = flightStatistics(track, readLogHeader(lines));
    ASSERT_TRUE(s.flight.takeoffFound);
    EXPECT_NEAR(s.flightSeconds, 3600, 20);
    const std::vector<std::string> english = statisticsLines(s, englishPhrases);
    ASSERT_GE(english.size(), 2u);
    EXPECT_EQ(english[1], "The recorder's clock went back once by 7196 s in all: a fault of the "
                          "log, not counted as time");
    EXPECT_EQ(statisticsLines(s, germanPhrases)[1],
              "Die Uhr des Loggers ging einmal zurück, um 7.196 s: ein Fehler des Logs, nicht als "
              "Zeit gezählt");

    // Across midnight the clock runs on: no fault.
    const LogTrack night = readLogTrack(
        LineBuffer(logOfLegs({{120, 0, 0}, {1800, 8, 0.5}, {300, 0, 0}}, 4, 86400 - 900)), 0);
    EXPECT_EQ(night.clockStepsBack, 0u);
    const FlightStatistics n = flightStatistics(night, {});
    EXPECT_NEAR(n.flightSeconds, 1800, 12);
}

// The notes' counts in the singular and the plural, with thousands grouped in German.
TEST(FlightStatistics, NotesCountInTheSingularAndThePlural) {
    FlightStatistics s = statisticsOf(logOfLegs({{60, 0, 0}, {600, 8, 1}, {120, 0, 0}}));
    const auto noteOf = [&](const StatisticsPhrases& phrases) {
        const std::vector<std::string> lines = statisticsLines(s, phrases);
        return lines.size() > 1 ? lines[1] : std::string();
    };
    s.frozenClockFixes = 1;
    EXPECT_EQ(noteOf(germanPhrases), "1 Fix mit der Zeit des Fixes davor: er zählt keine Zeit");
    EXPECT_EQ(noteOf(englishPhrases),
              "1 fix logged at the time of the fix before it: it adds no time");
    s.frozenClockFixes = 2;
    EXPECT_EQ(noteOf(germanPhrases), "2 Fixes mit der Zeit des Fixes davor: sie zählen keine Zeit");
    s.frozenClockFixes = 0;
    s.clockStepsBack = 1200;
    s.clockSecondsBack = 86400;
    EXPECT_EQ(noteOf(germanPhrases), "Die Uhr des Loggers ging 1.200-mal zurück, um insgesamt "
                                     "86.400 s: ein Fehler des Logs, nicht als Zeit gezählt");
    EXPECT_EQ(noteOf(englishPhrases), "The recorder's clock went back 1200 times by 86400 s in "
                                      "all: a fault of the log, not counted as time");
}

// At 1 s, dZ 5 m asks a climb of 5 m/s of every fix: the figures say so and name a dZ that fits.
TEST(FlightStatistics, DzTooLargeForTheFixIntervalIsSaid) {
    const std::string log = logOfLegs({{60, 0, 0}, {600, 8, 1}, {120, 0, 0}}, 1);
    const std::vector<std::string> german = statisticsLines(statisticsOf(log, 5), germanPhrases);
    ASSERT_GE(german.size(), 2u);
    // The advice names whole metres, as the dZ field shows them.
    EXPECT_EQ(german[1],
              "dZ 5 m bei 1 s sind 5,0 m/s: fast jeder Fix zählt als Gleiten; mit dZ 1 m "
              "zählt Steigen ab 1 m/s");
    const std::string slower = logOfLegs({{60, 0, 0}, {600, 8, 1}, {120, 0, 0}}, 4);
    EXPECT_EQ(statisticsLines(statisticsOf(slower, 20), germanPhrases)[1],
              "dZ 20 m bei 4 s sind 5,0 m/s: fast jeder Fix zählt als Gleiten; mit dZ 2 m zählt "
              "Steigen ab 0,5 m/s, mit dZ 4 m ab 1 m/s");
    for (const std::string& line : statisticsLines(statisticsOf(log, 1), germanPhrases)) {
        EXPECT_EQ(line.find("Gleiten;"), std::string::npos) << line;
    }
    // A long glide that loses 0.05 m a second at 10 m/s: a mean glide ratio near 200, said so.
    const FlightStatistics flat =
        statisticsOf(logOfLegs({{60, 0, 0}, {1200, 10, -0.05}, {300, 0, 0}}), 2);
    ASSERT_TRUE(flat.meanGlideRatio().has_value());
    EXPECT_GT(*flat.meanGlideRatio(), FlightStatistics::plausibleGlideRatio);
    const std::vector<std::string> flatLines = statisticsLines(flat, germanPhrases);
    EXPECT_TRUE(std::any_of(flatLines.begin(), flatLines.end(), [](const std::string& line) {
        return line.starts_with("Ø Gleitzahl ") && line.ends_with("die Zahl sagt wenig");
    }));
}

} // namespace
} // namespace flugweg
