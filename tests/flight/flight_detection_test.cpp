// Takeoff and landing found in real logs, against what their barograms show, and in logs made
// for the cases no real log has.

#include "conversion/line_buffer.h"
#include "flight/flight_detection.h"
#include "flight/log_track.h"
#include "support/corpus.h"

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

} // namespace
} // namespace flugweg
