#include "flight/flight_detection.h"

#include "flight/sphere_distance.h"

#include <algorithm>
#include <cmath>

namespace flugweg {
namespace {

// One fix measured from the fix its measurement starts at.
struct Measured {
    std::uint32_t reference = noTrackStep; // noTrackStep: no time passed, nothing measured
    bool moving = false;
    double speed = 0; // metres per second over the ground
};

// Every fix's measurement, by step; task lines and the first fix measure nothing.
std::vector<Measured> measure(const std::vector<TrackStep>& steps,
                              const std::vector<std::uint32_t>& fixes) {
    std::vector<Measured> measured(steps.size());
    std::size_t reference = 0; // index into `fixes`
    for (std::size_t n = 1; n < fixes.size(); ++n) {
        const TrackStep& now = steps[fixes[n]];
        while (reference + 1 < n && steps[fixes[reference + 1]].seconds <=
                                        now.seconds - FlightSpan::measuredOverSeconds) {
            ++reference;
        }
        const TrackStep& from = steps[fixes[reference]];
        const double seconds = now.seconds - from.seconds;
        if (seconds <= 0) {
            continue; // no time has passed: nothing to measure
        }
        const double metres = sphereDistance(from.point, now.point);
        Measured& m = measured[fixes[n]];
        m.reference = fixes[reference];
        m.speed = metres / seconds;
        m.moving =
            metres > FlightSpan::movingSpeedMetresPerSecond * seconds ||
            std::abs(static_cast<double>(now.altitude) - static_cast<double>(from.altitude)) >
                FlightSpan::movingClimbMetresPerSecond * seconds;
    }
    return measured;
}

// Whether the stretch from takeoff to landing moved as a car does (see FlightSpan).
bool drove(const std::vector<TrackStep>& steps, const std::vector<std::uint32_t>& fixes,
           const std::vector<Measured>& measured, const Flight& flight) {
    const double ends =
        std::max(steps[flight.takeoffStep].altitude, steps[flight.landingStep].altitude);
    double highest = ends;
    bool stopped = false;
    bool fast = false;
    std::uint32_t restSince = noTrackStep;
    int restFixes = 0; // a pause in the logging is no stop: the rest must be logged
    const auto first = std::lower_bound(fixes.begin(), fixes.end(), flight.takeoffStep);
    for (auto at = first; at != fixes.end() && *at <= flight.landingStep; ++at) {
        const TrackStep& step = steps[*at];
        const Measured& m = measured[*at];
        highest = std::max(highest, static_cast<double>(step.altitude));
        if (m.reference == noTrackStep || m.reference < flight.takeoffStep) {
            continue; // measured from before the stretch
        }
        fast = fast || m.speed > FlightSpan::drivingSpeedMetresPerSecond;
        if (m.moving) {
            restSince = noTrackStep;
            restFixes = 0;
            continue;
        }
        if (restSince == noTrackStep) {
            restSince = m.reference;
        }
        ++restFixes;
        stopped = stopped || (restFixes >= FlightSpan::stopFixes &&
                              step.seconds - steps[restSince].seconds >= FlightSpan::stopSeconds);
    }
    return stopped && fast && highest - ends <= FlightSpan::groundBandMetres;
}

} // namespace

bool FlightSpan::contains(std::uint32_t step) const noexcept {
    if (!hasFixes || step < takeoffStep || step > landingStep) {
        return false;
    }
    if (!takeoffFound) {
        return true;
    }
    const auto after = std::upper_bound(
        flights.begin(), flights.end(), step,
        [](std::uint32_t s, const Flight& flight) { return s < flight.takeoffStep; });
    return after != flights.begin() && step <= std::prev(after)->landingStep;
}

FlightSpan detectFlight(const LogTrack& track) {
    FlightSpan span;
    const std::vector<TrackStep>& steps = track.steps;
    std::vector<std::uint32_t> fixes;
    for (std::uint32_t i = 0; i < steps.size(); ++i) {
        if (steps[i].isFix()) {
            fixes.push_back(i);
        }
    }
    if (fixes.empty()) {
        return span;
    }
    span.hasFixes = true;
    const std::vector<Measured> measured = measure(steps, fixes);

    std::vector<Flight> found;
    bool airborne = false;
    std::uint32_t movingSince = noTrackStep;  // on the ground: where moving began
    std::uint32_t restingSince = noTrackStep; // in the air: the last moving fix before rest
    std::uint32_t takeoff = noTrackStep;
    for (std::size_t n = 1; n < fixes.size(); ++n) {
        const std::uint32_t i = fixes[n];
        const Measured& m = measured[i];
        if (m.reference == noTrackStep) {
            continue;
        }
        const std::int32_t now = steps[i].seconds;
        if (!airborne) {
            if (!m.moving) {
                movingSince = noTrackStep;
                continue;
            }
            if (movingSince == noTrackStep) {
                movingSince = m.reference;
            }
            if (now - steps[movingSince].seconds >= FlightSpan::takeoffAfterSeconds) {
                airborne = true;
                takeoff = movingSince;
                restingSince = noTrackStep;
            }
        } else {
            if (m.moving) {
                restingSince = noTrackStep;
                continue;
            }
            if (restingSince == noTrackStep) {
                restingSince = fixes[n - 1];
            }
            if (now - steps[restingSince].seconds >= FlightSpan::landingAfterSeconds) {
                airborne = false;
                found.push_back({takeoff, restingSince});
                movingSince = noTrackStep;
            }
        }
    }
    if (airborne) {
        found.push_back({takeoff, restingSince != noTrackStep ? restingSince : fixes.back()});
    }
    for (const Flight& flight : found) {
        if (drove(steps, fixes, measured, flight)) {
            ++span.drives;
        } else {
            span.flights.push_back(flight);
        }
    }
    if (span.flights.empty()) {
        span.takeoffStep = fixes.front();
        span.landingStep = fixes.back();
        return span;
    }
    span.takeoffFound = true;
    span.takeoffStep = span.flights.front().takeoffStep;
    span.landingStep = span.flights.back().landingStep;
    return span;
}

} // namespace flugweg
