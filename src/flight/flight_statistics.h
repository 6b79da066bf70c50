#pragma once

// Any thread, on a track nobody changes meanwhile; the caller owns the figures returned.

#include "conversion/altitude_source.h"
#include "flight/flight_detection.h"
#include "flight/log_header.h"
#include "flight/log_track.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace flugweg {

// Times are the picture's clock: seconds since midnight (UTC) before the first fix, running on
// across midnight.

// One climb or glide segment of the overlay, as far as it lies in the flight: from its first
// fix there to the last one that qualified for its pass (a climb at least dZ above the position
// before it, a glide less, as the conversion decided it), not through the one fix of the other
// kind that ends a segment. A climb's figures count the rise that made its first fix qualify:
// they run from the fix before it, where that lies in the same flight.
struct SegmentFigures {
    PassMode pass = PassMode::Climb;
    std::uint32_t firstStep = 0; // the overlay's fixes of the segment, steps of the track
    std::uint32_t lastStep = 0;
    std::uint32_t fromStep = 0; // where the figures begin: firstStep, or the fix before a climb
    std::int32_t startSeconds = 0;
    std::int32_t durationSeconds = 0;
    double heightChangeMetres = 0; // last altitude less the first: gained in a climb
    double distanceMetres = 0;     // along the track

    double climbRate() const noexcept; // m/s; 0 without duration
    // Distance over height lost; nothing where no height was lost.
    std::optional<double> glideRatio() const noexcept;
};

struct FlightStatistics {
    static constexpr std::size_t strongestClimbCount = 5;

    AltitudeSource altitudeSource = AltitudeSource::Pressure; // the altitude of the figures
    float dZ = 0;
    LogHeader header;

    // The log.
    std::size_t fixes = 0;
    std::int32_t fixInterval = 0; // median seconds between fixes; 0 when unknown
    std::int32_t firstFixSeconds = 0;
    std::int32_t lastFixSeconds = 0;
    // The overlay's segments in the whole log, a record split at the most points a record holds
    // counted once.
    std::size_t overlayClimbSegments = 0;
    std::size_t overlayGlideSegments = 0;

    // Where the recorder's clock went back (LogTrack), not counted as time.
    std::size_t clockStepsBack = 0;
    std::int32_t clockSecondsBack = 0;
    // Fixes logged at the time of the fix before them (a clock that stood still): they add no
    // time; and of them, fixes that repeat the one before in position and height as well.
    std::size_t frozenClockFixes = 0;
    std::size_t repeatedFixes = 0;

    // The flights found in the log. The figures below are of one of them (flightNumber from 1),
    // or of all of them together (0): the ground between flights is not counted, takeoff is the
    // first one's, landing the last one's. Without a takeoff, the whole log counts.
    FlightSpan flight;
    std::size_t flightNumber = 0;
    std::int32_t takeoffSeconds = 0;
    std::int32_t landingSeconds = 0;
    std::int32_t flightSeconds = 0; // in the air: from each takeoff to its landing, summed
    struct Times {
        std::int32_t takeoffSeconds = 0;
        std::int32_t landingSeconds = 0;
    };
    std::vector<Times> flightTimes; // each flight's, in order
    std::size_t flightFixes = 0;

    // Altitudes in the flight.
    double lowestMetres = 0;
    double highestMetres = 0;
    double takeoffAltitudeMetres = 0;
    double landingAltitudeMetres = 0;

    // Climb segments with a fix in the flight; their time and height of those that gained.
    std::size_t climbSegments = 0;
    std::int32_t climbSeconds = 0;
    double heightGainedMetres = 0; // by the climbs that gained height: never below 0
    // Climbs that end no higher than they began: at dZ 0 a level fix climbs, and a single fix
    // that sinks is let through.
    std::size_t climbsWithoutGain = 0;
    // Of the climbs that gained height, by height gained, the most first; up to five.
    std::vector<SegmentFigures> strongestClimbs;

    // Glide segments with a fix in the flight.
    std::size_t glideSegments = 0;
    double glideDistanceMetres = 0;
    // First altitude less the last, summed over the glides that lost height: never below 0.
    double glideHeightLostMetres = 0;
    double losingGlideDistanceMetres = 0; // of the glides that lost height
    std::optional<SegmentFigures> longestGlide;

    // Every climb and glide segment with a fix in the flight, in the overlay's order.
    std::vector<SegmentFigures> segments;

    // Distances.
    double trackMetres = 0;    // along every fix of the flight
    double straightMetres = 0; // from takeoff to landing

    double climbTimeShare() const noexcept; // of the flight time, 0 to 1
    double meanClimbRate() const noexcept;  // height gained over time in climbs, m/s
    // The distance of the glides that lost height over the height they lost.
    std::optional<double> meanGlideRatio() const noexcept;
    // A mean glide ratio above this says more about the height lost than about the glides.
    static constexpr double plausibleGlideRatio = 100;
    // A glide ratio above plausibleGlideRatio, the mean or the longest glide's: the largest.
    std::optional<double> implausibleGlideRatio() const noexcept;
};

// The figures of all the log's flights together: its segments are the overlay's, its altitudes
// those the conversion compared (the track's altitude, as the conversion chose it for the log).
FlightStatistics flightStatistics(const LogTrack& track, const LogHeader& header);
// The same with the flights detectFlight found in the track.
FlightStatistics flightStatistics(const LogTrack& track, const LogHeader& header,
                                  const FlightSpan& flights);
// The figures of every climb and glide segment of the whole log, flown or not, in the overlay's
// order (climbs first), a segment written as several records once.
std::vector<SegmentFigures> overlaySegments(const LogTrack& track);
// The same for each flight on its own, in order; one for the whole log without a takeoff.
std::vector<FlightStatistics> eachFlightStatistics(const LogTrack& track, const LogHeader& header);
std::vector<FlightStatistics> eachFlightStatistics(const LogTrack& track, const LogHeader& header,
                                                   const FlightSpan& flights);

} // namespace flugweg
