#include "flight/flight_detection.h"

#include "flight/sphere_distance.h"

#include <cmath>

namespace flugweg {
namespace {

// Whether the aircraft moved from one fix to a later one.
bool moved(const TrackStep& from, const TrackStep& to) noexcept {
    const double seconds = to.seconds - from.seconds;
    return sphereDistance(from.point, to.point) >
               FlightSpan::movingSpeedMetresPerSecond * seconds ||
           std::abs(static_cast<double>(to.altitude) - static_cast<double>(from.altitude)) >
               FlightSpan::movingClimbMetresPerSecond * seconds;
}

} // namespace

FlightSpan detectFlight(const LogTrack& picture) {
    FlightSpan span;
    const std::vector<TrackStep>& steps = picture.steps;
    const auto count = static_cast<std::uint32_t>(steps.size());
    const auto nextFix = [&](std::uint32_t after) {
        std::uint32_t k = after + 1;
        while (k < count && !steps[k].isFix()) {
            ++k;
        }
        return k;
    };
    const std::uint32_t first = nextFix(noTrackStep);
    if (first == count) {
        return span;
    }
    span.hasFixes = true;

    std::uint32_t reference = first; // the fix the measurement of the current fix starts from
    std::uint32_t previous = first;
    bool airborne = false;
    std::uint32_t movingSince = noTrackStep;  // on the ground: where moving began
    std::uint32_t restingSince = noTrackStep; // in the air: the last moving fix before rest
    std::uint32_t takeoff = noTrackStep;
    std::uint32_t landing = first;
    for (std::uint32_t i = nextFix(first); i < count; previous = i, i = nextFix(i)) {
        const std::int32_t now = steps[i].seconds;
        for (std::uint32_t k = nextFix(reference);
             k < i && steps[k].seconds <= now - FlightSpan::measuredOverSeconds; k = nextFix(k)) {
            reference = k;
        }
        if (now <= steps[reference].seconds) {
            continue; // no time has passed: nothing to measure
        }
        const bool moving = moved(steps[reference], steps[i]);
        if (!airborne) {
            if (!moving) {
                movingSince = noTrackStep;
                continue;
            }
            if (movingSince == noTrackStep) {
                movingSince = reference;
            }
            if (now - steps[movingSince].seconds >= FlightSpan::takeoffAfterSeconds) {
                airborne = true;
                ++span.flights;
                if (takeoff == noTrackStep) {
                    takeoff = movingSince;
                }
                restingSince = noTrackStep;
            }
        } else {
            if (moving) {
                restingSince = noTrackStep;
                continue;
            }
            if (restingSince == noTrackStep) {
                restingSince = previous;
            }
            if (now - steps[restingSince].seconds >= FlightSpan::landingAfterSeconds) {
                airborne = false;
                landing = restingSince;
                movingSince = noTrackStep;
            }
        }
    }
    if (takeoff == noTrackStep) {
        span.takeoffStep = first;
        span.landingStep = previous;
        return span;
    }
    if (airborne) {
        landing = restingSince != noTrackStep ? restingSince : previous;
    }
    span.takeoffFound = true;
    span.takeoffStep = takeoff;
    span.landingStep = landing;
    return span;
}

} // namespace flugweg
