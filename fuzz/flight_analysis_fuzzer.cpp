// Any bytes as a log through the flight analysis at any dZ: its steps, the flights, the figures
// of all of them together and of each one, and their sentences in both languages. Every figure
// must be finite, shares within 0 to 1, the time in the air within the log's span, and the
// figures' segments exactly the overlay's (as a plain second reading finds them).

#include "conversion/line_buffer.h"
#include "flight/flight_statistics.h"
#include "flight/log_header.h"
#include "flight/log_track.h"
#include "flight/statistics_text.h"
#include "fuzz_check.h"
#include "support/reference_segments.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using flugweg::FlightStatistics;
using flugweg::fuzz::check;

namespace {

// The altitude steps the first byte chooses from: the usual ones, ties and the extremes.
constexpr std::array<float, 8> steps{0.0f, 0.1f, 2.0f, 5.0f, -3.0f, 10000.0f, FLT_MAX, FLT_MIN};

bool finite(double value) {
    return std::isfinite(value);
}

void checkFigures(const FlightStatistics& s) {
    check(finite(s.lowestMetres) && finite(s.highestMetres) && finite(s.takeoffAltitudeMetres) &&
              finite(s.landingAltitudeMetres),
          "every altitude is finite");
    check(finite(s.heightGainedMetres) && s.heightGainedMetres >= 0,
          "the height gained is finite and never below 0");
    check(finite(s.glideDistanceMetres) && finite(s.glideHeightLostMetres) &&
              finite(s.trackMetres) && finite(s.straightMetres),
          "every distance is finite");
    check(s.climbTimeShare() >= 0 && s.climbTimeShare() <= 1, "the climbs' share is 0 to 1");
    check(finite(s.meanClimbRate()), "the mean climb rate is finite");
    check(!s.meanGlideRatio() || finite(*s.meanGlideRatio()), "the glide ratio is finite");
    if (s.flight.hasFixes) {
        check(s.flightSeconds >= 0 && s.flightSeconds <= s.lastFixSeconds - s.firstFixSeconds,
              "the time in the air lies within the log's span");
        check(s.climbSeconds >= 0 && s.climbSeconds <= s.flightSeconds,
              "the climbs last no longer than the flight");
        check(s.lowestMetres <= s.highestMetres, "the lowest altitude is not above the highest");
    }
    for (const flugweg::SegmentFigures& segment : s.segments) {
        check(s.flight.contains(segment.firstStep) && s.flight.contains(segment.lastStep),
              "a segment's figures lie in the flight");
        check(segment.durationSeconds >= 0 && finite(segment.heightChangeMetres) &&
                  finite(segment.distanceMetres),
              "a segment's figures are finite and its time runs forward");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const float dZ = steps[data[0] % steps.size()];
    const flugweg::LineBuffer lines{std::string(reinterpret_cast<const char*>(data) + 1, size - 1)};
    const flugweg::LogTrack track = flugweg::readLogTrack(lines, dZ);
    const flugweg::LogHeader header = flugweg::readLogHeader(lines);

    const FlightStatistics all = flugweg::flightStatistics(track, header);
    checkFigures(all);
    std::int32_t eachSeconds = 0;
    for (const FlightStatistics& one : flugweg::eachFlightStatistics(track, header)) {
        checkFigures(one);
        eachSeconds += one.flightSeconds;
    }
    check(eachSeconds == all.flightSeconds, "the flights' times add up to the time in the air");
    check(!flugweg::statisticsLines(all, flugweg::englishPhrases).empty() &&
              !flugweg::statisticsLines(all, flugweg::germanPhrases).empty(),
          "the figures are told in both languages");

    const auto expected = flugweg::testing::referenceSegments(lines, dZ);
    const auto segments = flugweg::overlaySegments(track);
    check(segments.size() == expected.size(), "as many segments as the overlay's");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        check(segments[i].pass == expected[i].pass &&
                  segments[i].firstStep == expected[i].firstFix &&
                  segments[i].lastStep == expected[i].lastOwnFix,
              "a segment's figures run over the overlay's own fixes");
    }
    return 0;
}
