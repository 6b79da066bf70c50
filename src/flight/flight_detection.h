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

// A stretch of the log that is no flight time, or a hole in the logging inside a flight.
struct Stretch {
    enum class Kind {
        Ground, // at rest on the ground between two flights
        Drive,  // moved as a car does
        Gap,    // nothing logged
    };
    Kind kind = Kind::Ground;
    std::uint32_t fromStep = 0; // the fixes it lies between, steps of the track
    std::uint32_t toStep = 0;
    std::int32_t fromSeconds = 0; // their times
    std::int32_t toSeconds = 0;
};

// Takeoff and landing, found from the fixes alone, as recorders start and stop logging:
// - A fix is moving when, measured from the latest fix at least 10 s before it (or from the fix
//   before it where there is none), the ground speed is above 15 km/h or the height changes by
//   more than 1 m/s; measured over 10 s, the jitter of a recorder lying on the ground is not
//   taken for movement.
// - Takeoff is where moving begins (the fix the first moving measurement starts from), once
//   moving has lasted 30 s without a fix at rest. Where more than 30 s lie between the last
//   30 s of rest with the height within 5 m and that fix, the aircraft was slow over the ground
//   from its launch on (hovering, into a headwind): takeoff is at the end of that rest.
// - On the ground means at rest on the ground, not slow over it: facing the wind, a glider
//   hovers or crabs at walking pace, and circling logged every 8 s comes back to where it was.
//   A fix rests when it is not moving, the path along the fixes of its measurement is slower
//   than 15 km/h and the height stays within 15 m since the rest began. Landing is the last
//   fix before 180 s of rest; a log that ends in the air, or before its rest has lasted that
//   long, lands on its last moving fix or its last fix.
// - A gap in the logging (longer than 60 s and four fix intervals) neither rests nor moves:
//   with the aircraft in the air on both sides it is flight time; where the first measurement
//   after it rests, or the position after it is within 30 m of the one before, the flight
//   lands before it (on the fix before it, or where it had come to rest); a takeoff is looked
//   for after it.
// - A stretch that moves as a car does is no flight: it stops (20 s or more and 3 fixes slower
//   than 3.6 km/h with the height within 5 m: a glider in the air cannot), goes faster than
//   30 km/h somewhere, and never rises more than 30 m above the higher of where it began and
//   where it ended (a climb-out is flying). Such is a logger riding along to the launch or
//   home.
// A log may hold several flights; the span runs from the first takeoff to the last landing.
struct FlightSpan {
    static constexpr std::int32_t measuredOverSeconds = 10;
    static constexpr double movingSpeedMetresPerSecond = 15 / 3.6;
    static constexpr double movingClimbMetresPerSecond = 1;
    static constexpr std::int32_t takeoffAfterSeconds = 30;
    static constexpr std::int32_t landingAfterSeconds = 180;
    static constexpr double restHeightMetres = 15;
    static constexpr std::int32_t gapSeconds = 60;
    static constexpr std::int32_t gapFixIntervals = 4;
    static constexpr double stillMetres = 30;
    static constexpr std::int32_t stopSeconds = 20;
    static constexpr int stopFixes = 3; // logged at rest: a pause in the logging is no stop
    static constexpr double stopSpeedMetresPerSecond = 1;
    static constexpr double stopHeightMetres = 5;
    static constexpr double groundBandMetres = 30;
    static constexpr double drivingSpeedMetresPerSecond = 30 / 3.6;

    bool hasFixes = false;
    bool takeoffFound = false;
    // Steps of the track. Without a takeoff, the first and the last fix: the whole log counts.
    std::uint32_t takeoffStep = 0;
    std::uint32_t landingStep = 0;
    std::vector<Flight> flights; // in order; none without a takeoff
    std::size_t drives = 0;      // stretches that moved as a car, left out
    // What lies between the first takeoff and the last landing and is no flight time (the
    // ground between flights, drives, gaps where the aircraft was not in the air on both
    // sides), and drives outside it, in order.
    std::vector<Stretch> leftOut;
    // Gaps in the logging inside a flight, counted as flight time, in order.
    std::vector<Stretch> gapsInFlight;

    // Whether the step lies in a flight, or in the log where no takeoff was found.
    bool contains(std::uint32_t step) const noexcept;
};

FlightSpan detectFlight(const LogTrack& track);

// No step of a track, where one is still to be found.
inline constexpr std::uint32_t noTrackStep = std::numeric_limits<std::uint32_t>::max();

} // namespace flugweg
