#pragma once

// Any thread, on a track nobody changes meanwhile; the caller owns the FlightSpan returned.

#include "flight/log_track.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace flugweg {

// One flight of a log, by the steps of its takeoff and its landing.
struct Flight {
    std::uint32_t takeoffStep = 0;
    std::uint32_t landingStep = 0;
};

// Takeoff and landing, found from the fixes alone, as recorders start and stop logging:
// - A fix is moving when, measured from the latest fix at least 10 s before it (or from the fix
//   before it where there is none), the ground speed is above 15 km/h or the height changes by
//   more than 1 m/s; measured over 10 s, the jitter of a recorder lying on the ground is not
//   taken for movement.
// - Takeoff is where moving begins (the fix the first moving measurement starts from), once
//   moving has lasted 30 s without a fix at rest.
// - Landing is the last moving fix before 180 s in which no fix moves; a log that ends moving,
//   or before its rest has lasted that long, lands on its last moving fix or its last fix.
// - A stretch that moves as a car does is no flight: it stops (20 s or more and 3 fixes at
//   rest), never rises
//   more than 30 m above the higher of where it began and where it ended, and goes faster than
//   30 km/h somewhere. Such is a logger riding along to the launch or home.
// A log may hold several flights; the span runs from the first takeoff to the last landing.
struct FlightSpan {
    static constexpr std::int32_t measuredOverSeconds = 10;
    static constexpr double movingSpeedMetresPerSecond = 15 / 3.6;
    static constexpr double movingClimbMetresPerSecond = 1;
    static constexpr std::int32_t takeoffAfterSeconds = 30;
    static constexpr std::int32_t landingAfterSeconds = 180;
    static constexpr std::int32_t stopSeconds = 20;
    static constexpr int stopFixes = 3; // logged at rest: a pause in the logging is no stop
    static constexpr double groundBandMetres = 30;
    static constexpr double drivingSpeedMetresPerSecond = 30 / 3.6;

    bool hasFixes = false;
    bool takeoffFound = false;
    // Steps of the track. Without a takeoff, the first and the last fix: the whole log counts.
    std::uint32_t takeoffStep = 0;
    std::uint32_t landingStep = 0;
    std::vector<Flight> flights; // in order; none without a takeoff
    std::size_t drives = 0;      // stretches that moved as a car, left out

    // Whether the step lies in a flight, or in the log where no takeoff was found.
    bool contains(std::uint32_t step) const noexcept;
};

FlightSpan detectFlight(const LogTrack& track);

// No step of a track, where one is still to be found.
inline constexpr std::uint32_t noTrackStep = std::numeric_limits<std::uint32_t>::max();

} // namespace flugweg
