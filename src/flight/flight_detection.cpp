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
    bool gap = false;     // measured across a gap in the logging: neither moving nor at rest
    double speed = 0;     // metres per second over the ground, start to end
    double pathSpeed = 0; // metres per second along the fixes between
};

// The longest step between two fixes that is no gap in the logging.
std::int32_t gapAfterSeconds(const LogTrack& track) {
    return std::max(FlightSpan::gapSeconds, FlightSpan::gapFixIntervals * track.fixInterval);
}

// Every fix's measurement, by step; task lines and the first fix measure nothing.
std::vector<Measured> measure(const std::vector<TrackStep>& steps,
                              const std::vector<std::uint32_t>& fixes, std::int32_t gapAfter) {
    std::vector<Measured> measured(steps.size());
    std::vector<double> along(fixes.size(), 0); // metres along the fixes from the first
    for (std::size_t n = 1; n < fixes.size(); ++n) {
        along[n] = along[n - 1] + sphereDistance(steps[fixes[n - 1]].point, steps[fixes[n]].point);
    }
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
        m.pathSpeed = (along[n] - along[reference]) / seconds;
        m.gap = seconds > gapAfter;
        m.moving =
            !m.gap &&
            (metres > FlightSpan::movingSpeedMetresPerSecond * seconds ||
             std::abs(static_cast<double>(now.altitude) - static_cast<double>(from.altitude)) >
                 FlightSpan::movingClimbMetresPerSecond * seconds);
    }
    return measured;
}

// Whether the stretch from takeoff to landing moved as a car does (see FlightSpan).
bool drove(const std::vector<TrackStep>& steps, const std::vector<std::uint32_t>& fixes,
           const std::vector<Measured>& measured, const Flight& flight) {
    const double highEnd =
        std::max(steps[flight.takeoffStep].altitude, steps[flight.landingStep].altitude);
    double highest = highEnd;
    bool stopped = false;
    bool fast = false;
    std::uint32_t stopSince = noTrackStep;
    int stopFixes = 0; // a pause in the logging is no stop: the stop must be logged
    double stopLow = 0;
    double stopHigh = 0;
    const auto first = std::lower_bound(fixes.begin(), fixes.end(), flight.takeoffStep);
    for (auto at = first; at != fixes.end() && *at <= flight.landingStep; ++at) {
        const TrackStep& step = steps[*at];
        const Measured& m = measured[*at];
        const double altitude = step.altitude;
        highest = std::max(highest, altitude);
        if (m.reference == noTrackStep || m.reference < flight.takeoffStep || m.gap) {
            stopSince = noTrackStep;
            continue; // measured from before the stretch, or across a gap
        }
        fast = fast || m.speed > FlightSpan::drivingSpeedMetresPerSecond;
        if (m.pathSpeed > FlightSpan::stopSpeedMetresPerSecond) {
            stopSince = noTrackStep;
            continue;
        }
        if (stopSince == noTrackStep || std::max(stopHigh, altitude) - std::min(stopLow, altitude) >
                                            FlightSpan::stopHeightMetres) {
            stopSince = m.reference;
            stopFixes = 0;
            stopLow = stopHigh = altitude;
        }
        ++stopFixes;
        stopLow = std::min(stopLow, altitude);
        stopHigh = std::max(stopHigh, altitude);
        stopped = stopped || (stopFixes >= FlightSpan::stopFixes &&
                              step.seconds - steps[stopSince].seconds >= FlightSpan::stopSeconds);
    }
    return stopped && fast && highest - highEnd <= FlightSpan::groundBandMetres;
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
    const std::int32_t gapAfter = gapAfterSeconds(track);
    const std::vector<Measured> measured = measure(steps, fixes, gapAfter);

    std::vector<Flight> found;
    std::vector<Stretch> edgeGaps; // gaps that a flight landed before
    bool airborne = false;
    std::uint32_t movingSince = noTrackStep;  // on the ground: where moving began
    std::uint32_t restingSince = noTrackStep; // in the air: the last moving fix before rest
    double restLow = 0;
    double restHigh = 0;
    // In the air: the latest gap, when nothing moved after it, and where rest had begun before.
    std::uint32_t gapFrom = noTrackStep;
    std::uint32_t gapTo = noTrackStep;
    std::uint32_t restBeforeGap = noTrackStep;
    // On the ground: the latest run of rest with the height within a few metres, and the last
    // fix of one that lasted long enough to be the ground.
    std::uint32_t groundSince = noTrackStep;
    std::uint32_t groundEnd = noTrackStep;
    double groundLow = 0;
    double groundHigh = 0;
    std::uint32_t takeoff = noTrackStep;
    for (std::size_t n = 1; n < fixes.size(); ++n) {
        const std::uint32_t i = fixes[n];
        const Measured& m = measured[i];
        if (m.reference == noTrackStep) {
            continue;
        }
        const std::int32_t now = steps[i].seconds;
        const double altitude = steps[i].altitude;
        if (!airborne) {
            if (m.gap) {
                movingSince = groundSince = groundEnd = noTrackStep;
                continue;
            }
            if (!m.moving && m.pathSpeed <= FlightSpan::movingSpeedMetresPerSecond) {
                if (groundSince == noTrackStep ||
                    std::max(groundHigh, altitude) - std::min(groundLow, altitude) >
                        FlightSpan::stopHeightMetres) {
                    groundSince = m.reference;
                    groundLow = groundHigh = altitude;
                }
                groundLow = std::min(groundLow, altitude);
                groundHigh = std::max(groundHigh, altitude);
                if (now - steps[groundSince].seconds >= FlightSpan::takeoffAfterSeconds) {
                    groundEnd = i;
                }
            } else {
                groundSince = noTrackStep;
            }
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
                // Slow over the ground from the launch on (hovering, into a headwind): the
                // flight began where the fixes last rested on the ground.
                if (groundEnd != noTrackStep && groundEnd < movingSince &&
                    steps[movingSince].seconds - steps[groundEnd].seconds >
                        FlightSpan::takeoffAfterSeconds) {
                    takeoff = groundEnd;
                }
                restingSince = noTrackStep;
                gapFrom = noTrackStep;
                groundSince = groundEnd = noTrackStep;
            }
            continue;
        }
        if (m.gap) {
            if (gapFrom == noTrackStep &&
                steps[i].seconds - steps[fixes[n - 1]].seconds > gapAfter) {
                restBeforeGap = restingSince;
                gapFrom = fixes[n - 1];
                gapTo = i;
            }
            // At rest before it and where it was after it: a logger that sleeps on the ground.
            if (restingSince != noTrackStep && m.speed <= FlightSpan::stopSpeedMetresPerSecond) {
                restLow = restHigh = altitude;
            } else {
                restingSince = noTrackStep;
            }
            // Minutes later at the very place it was: no aircraft stays there in the air.
            if (gapFrom == fixes[n - 1] &&
                sphereDistance(steps[gapFrom].point, steps[i].point) <= FlightSpan::stillMetres) {
                edgeGaps.push_back({Stretch::Kind::Gap, gapFrom, gapTo});
                airborne = false;
                found.push_back(
                    {takeoff,
                     std::max(restBeforeGap != noTrackStep ? restBeforeGap : gapFrom, takeoff)});
                movingSince = groundSince = groundEnd = noTrackStep;
                gapFrom = noTrackStep;
            }
            continue;
        }
        // The path is judged where its measurement lies within the rest: the first fixes of a
        // rest are measured from the last of the flight.
        const bool rests = !m.moving &&
                           (restingSince == noTrackStep || m.reference < restingSince ||
                            m.pathSpeed <= FlightSpan::movingSpeedMetresPerSecond) &&
                           (restingSince == noTrackStep ||
                            std::max(restHigh, altitude) - std::min(restLow, altitude) <=
                                FlightSpan::restHeightMetres);
        const auto land = [&](std::uint32_t landing) {
            airborne = false;
            found.push_back({takeoff, std::max(landing, takeoff)});
            movingSince = groundSince = groundEnd = noTrackStep;
        };
        if (gapFrom != noTrackStep) {
            // The first measurement after a gap tells whether the aircraft was still in the air.
            if (rests) {
                // On the ground after it: the flight ends before it, where it was last seen
                // moving or had come to rest.
                edgeGaps.push_back({Stretch::Kind::Gap, gapFrom, gapTo});
                land(restBeforeGap != noTrackStep ? restBeforeGap : gapFrom);
                gapFrom = noTrackStep;
                continue;
            }
            gapFrom = noTrackStep; // in the air on both sides: flight time
        }
        if (!rests) {
            restingSince = noTrackStep;
            continue;
        }
        if (restingSince == noTrackStep) {
            restingSince = fixes[n - 1];
            restLow = restHigh = altitude;
        }
        restLow = std::min(restLow, altitude);
        restHigh = std::max(restHigh, altitude);
        if (now - steps[restingSince].seconds >= FlightSpan::landingAfterSeconds) {
            land(restingSince);
        }
    }
    if (airborne) {
        std::uint32_t landing = restingSince != noTrackStep ? restingSince : fixes.back();
        if (gapFrom != noTrackStep) {
            // Nothing moved after the gap: not seen in the air after it.
            landing = restBeforeGap != noTrackStep ? restBeforeGap : gapFrom;
            edgeGaps.push_back({Stretch::Kind::Gap, gapFrom, gapTo});
        }
        found.push_back({takeoff, std::max(landing, takeoff)});
    }
    for (const Flight& flight : found) {
        if (drove(steps, fixes, measured, flight)) {
            ++span.drives;
            span.leftOut.push_back({Stretch::Kind::Drive, flight.takeoffStep, flight.landingStep});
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
    for (std::size_t k = 0; k + 1 < span.flights.size(); ++k) {
        span.leftOut.push_back(
            {Stretch::Kind::Ground, span.flights[k].landingStep, span.flights[k + 1].takeoffStep});
    }
    for (const Stretch& gap : edgeGaps) {
        if (span.contains(gap.fromStep)) {
            span.leftOut.push_back(gap);
        }
    }
    std::sort(span.leftOut.begin(), span.leftOut.end(), [](const Stretch& a, const Stretch& b) {
        return a.fromStep != b.fromStep ? a.fromStep < b.fromStep : a.toStep < b.toStep;
    });
    for (Stretch& stretch : span.leftOut) {
        stretch.fromSeconds = steps[stretch.fromStep].seconds;
        stretch.toSeconds = steps[stretch.toStep].seconds;
    }
    for (const Flight& flight : span.flights) {
        const auto first = std::lower_bound(fixes.begin(), fixes.end(), flight.takeoffStep);
        for (auto at = first;
             at != fixes.end() && at + 1 != fixes.end() && *(at + 1) <= flight.landingStep; ++at) {
            if (steps[*(at + 1)].seconds - steps[*at].seconds > gapAfter) {
                span.gapsInFlight.push_back({Stretch::Kind::Gap, *at, *(at + 1), steps[*at].seconds,
                                             steps[*(at + 1)].seconds});
            }
        }
    }
    return span;
}

} // namespace flugweg
