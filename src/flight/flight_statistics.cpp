#include "flight/flight_statistics.h"

#include "flight/sphere_distance.h"

#include <algorithm>

namespace flugweg {
namespace {

// A record that the conversion began only because the one before reached the most points a
// record holds: it goes on from that record's last point.
bool continuesRecord(const TrackRecord& before, const TrackRecord& record) noexcept {
    return before.pass == record.pass && before.steps.size() == maxRecordPoints &&
           !record.steps.empty() && record.steps.front() == before.steps.back();
}

// The distance of each fix of the flight from the fix before it, by step from takeoff; the
// segments take theirs from here, so that each is reckoned once.
struct FlightLegs {
    std::uint32_t firstStep = 0;
    std::vector<double> metres;

    double before(std::uint32_t step) const noexcept { return metres[step - firstStep]; }
};

// Gathers one segment (its records) fix by fix, as far as it lies in the flight. Its figures
// run from its first fix to the last one that qualified for its pass: a segment goes on through
// the first fix that does not, which is already where the climb or glide ended.
class SegmentGatherer {
public:
    SegmentGatherer(const LogTrack& picture, const FlightLegs& legs)
        : steps_(picture.steps), legs_(legs), dZ_(picture.dZ) {}

    void start(PassMode pass) noexcept {
        pass_ = pass;
        last_ = noTrackStep;
        end_ = noTrackStep;
        distance_ = 0;
        endDistance_ = 0;
    }
    void add(std::uint32_t index) {
        if (last_ == index) {
            return; // the point a split record starts with again
        }
        if (last_ == noTrackStep) {
            first_ = index;
        } else {
            distance_ += legs_.before(index);
        }
        last_ = index;
        if (end_ == noTrackStep || qualifies(index)) {
            end_ = index;
            endDistance_ = distance_;
        }
    }
    bool empty() const noexcept { return last_ == noTrackStep; }
    SegmentFigures figures() const {
        const TrackStep& first = steps_[first_];
        const TrackStep& end = steps_[end_];
        return {first.seconds, end.seconds - first.seconds,
                static_cast<double>(end.altitude) - static_cast<double>(first.altitude),
                endDistance_};
    }

private:
    // The conversion's test: the altitude less the one of the position before (0 for the
    // first, a task point's 0 after one) is at least dZ for a climb.
    bool qualifies(std::uint32_t index) const noexcept {
        const double before = index == 0 ? 0 : static_cast<double>(steps_[index - 1].altitude);
        const bool climbs =
            static_cast<double>(steps_[index].altitude) - before >= static_cast<double>(dZ_);
        return climbs == (pass_ == PassMode::Climb);
    }

    const std::vector<TrackStep>& steps_;
    const FlightLegs& legs_;
    float dZ_;
    PassMode pass_ = PassMode::Climb;
    std::uint32_t first_ = 0;
    std::uint32_t last_ = noTrackStep;
    std::uint32_t end_ = noTrackStep; // the last fix that qualified, or the first fix
    double distance_ = 0;
    double endDistance_ = 0;
};

void addClimb(FlightStatistics& stats, const SegmentFigures& climb) {
    ++stats.climbSegments;
    stats.climbSeconds += climb.durationSeconds;
    stats.heightGainedMetres += climb.heightChangeMetres;
    auto& strongest = stats.strongestClimbs;
    // Stays sorted, the most height first; of equal gains the earlier first.
    const auto at = std::upper_bound(strongest.begin(), strongest.end(), climb,
                                     [](const SegmentFigures& a, const SegmentFigures& b) {
                                         return a.heightChangeMetres > b.heightChangeMetres;
                                     });
    if (static_cast<std::size_t>(at - strongest.begin()) < FlightStatistics::strongestClimbCount) {
        strongest.insert(at, climb);
        if (strongest.size() > FlightStatistics::strongestClimbCount) {
            strongest.pop_back();
        }
    }
}

void addGlide(FlightStatistics& stats, const SegmentFigures& glide) {
    ++stats.glideSegments;
    stats.glideDistanceMetres += glide.distanceMetres;
    stats.glideHeightLostMetres -= glide.heightChangeMetres;
    if (!stats.longestGlide || glide.distanceMetres > stats.longestGlide->distanceMetres) {
        stats.longestGlide = glide;
    }
}

void addSegments(const LogTrack& picture, const FlightLegs& legs, FlightStatistics& stats) {
    SegmentGatherer segment(picture, legs);
    const TrackRecord* before = nullptr;
    const auto finish = [&] {
        if (before != nullptr && !segment.empty()) {
            before->pass == PassMode::Climb ? addClimb(stats, segment.figures())
                                            : addGlide(stats, segment.figures());
        }
    };
    for (const TrackRecord& record : picture.segments) {
        if (before == nullptr || !continuesRecord(*before, record)) {
            finish();
            segment.start(record.pass);
            ++(record.pass == PassMode::Climb ? stats.overlayClimbSegments
                                              : stats.overlayGlideSegments);
        }
        for (const std::uint32_t index : record.steps) {
            if (picture.steps[index].isFix() && stats.flight.contains(index)) {
                segment.add(index);
            }
        }
        before = &record;
    }
    finish();
}

} // namespace

double SegmentFigures::climbRate() const noexcept {
    return durationSeconds > 0 ? heightChangeMetres / durationSeconds : 0;
}

std::optional<double> SegmentFigures::glideRatio() const noexcept {
    if (heightChangeMetres >= 0) {
        return std::nullopt;
    }
    return distanceMetres / -heightChangeMetres;
}

double FlightStatistics::climbTimeShare() const noexcept {
    return flightSeconds > 0 ? static_cast<double>(climbSeconds) / flightSeconds : 0;
}

double FlightStatistics::meanClimbRate() const noexcept {
    return climbSeconds > 0 ? heightGainedMetres / climbSeconds : 0;
}

std::optional<double> FlightStatistics::meanGlideRatio() const noexcept {
    if (glideHeightLostMetres <= 0) {
        return std::nullopt;
    }
    return glideDistanceMetres / glideHeightLostMetres;
}

FlightStatistics flightStatistics(const LogTrack& picture, const LogHeader& header) {
    FlightStatistics stats;
    stats.altitudeSource = picture.altitude;
    stats.dZ = picture.dZ;
    stats.header = header;
    stats.fixes = picture.fixCount;
    stats.fixInterval = picture.fixInterval;
    stats.flight = detectFlight(picture);
    const FlightSpan& flight = stats.flight;
    if (!flight.hasFixes) {
        addSegments(picture, {}, stats);
        return stats;
    }

    const std::vector<TrackStep>& steps = picture.steps;
    for (const TrackStep& step : steps) {
        if (step.isFix()) {
            stats.firstFixSeconds = step.seconds;
            break;
        }
    }
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->isFix()) {
            stats.lastFixSeconds = step->seconds;
            break;
        }
    }
    const TrackStep& takeoff = steps[flight.takeoffStep];
    const TrackStep& landing = steps[flight.landingStep];
    stats.takeoffSeconds = takeoff.seconds;
    stats.landingSeconds = landing.seconds;
    stats.flightSeconds = landing.seconds - takeoff.seconds;
    stats.takeoffAltitudeMetres = takeoff.altitude;
    stats.landingAltitudeMetres = landing.altitude;
    stats.straightMetres = sphereDistance(takeoff.point, landing.point);

    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    FlightLegs legs{flight.takeoffStep,
                    std::vector<double>(flight.landingStep - flight.takeoffStep + 1)};
    const TrackStep* before = nullptr;
    for (std::uint32_t i = flight.takeoffStep; i <= flight.landingStep; ++i) {
        const TrackStep& step = steps[i];
        if (!step.isFix()) {
            continue;
        }
        ++stats.flightFixes;
        lowest = std::min(lowest, static_cast<double>(step.altitude));
        highest = std::max(highest, static_cast<double>(step.altitude));
        if (before != nullptr) {
            const double leg = sphereDistance(before->point, step.point);
            legs.metres[i - flight.takeoffStep] = leg;
            stats.trackMetres += leg;
        }
        before = &step;
    }
    stats.lowestMetres = lowest;
    stats.highestMetres = highest;
    addSegments(picture, legs, stats);
    return stats;
}

} // namespace flugweg
