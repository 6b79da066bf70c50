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

// The distance of each fix of the flight from the fix before it in the same flight, by step
// from the first takeoff; the segments take theirs from here, so that each is reckoned once.
struct FlightLegs {
    std::uint32_t firstStep = 0;
    std::vector<double> metres;

    double before(std::uint32_t step) const noexcept { return metres[step - firstStep]; }
};

// Gathers one segment (its records) fix by fix, as far as it lies in the flight. Its figures
// run from its first fix to the last one that qualified for its pass, as the conversion decided
// it: a segment goes on through the first fix that does not, which is already where the climb
// or glide ended.
class SegmentGatherer {
public:
    SegmentGatherer(const LogTrack& track, const FlightLegs& legs)
        : steps_(track.steps), legs_(legs) {}

    void start(PassMode pass) noexcept {
        pass_ = pass;
        last_ = noTrackStep;
        end_ = noTrackStep;
        distance_ = 0;
        endDistance_ = 0;
    }
    // `before`: the fix before `index` in the same flight, or noTrackStep.
    void add(std::uint32_t index, bool own, std::uint32_t before) {
        if (last_ == index) {
            return; // the point a split record starts with again
        }
        if (last_ == noTrackStep) {
            first_ = index;
            before_ = before;
            riseDistance_ =
                before_ != noTrackStep && pass_ == PassMode::Climb ? legs_.before(index) : 0;
        } else {
            distance_ += legs_.before(index);
        }
        last_ = index;
        if (end_ == noTrackStep || own) {
            end_ = index;
            endDistance_ = distance_;
        }
    }
    bool empty() const noexcept { return last_ == noTrackStep; }
    SegmentFigures figures() const {
        const bool rise = pass_ == PassMode::Climb && before_ != noTrackStep;
        const std::uint32_t from = rise ? before_ : first_;
        const TrackStep& first = steps_[from];
        const TrackStep& end = steps_[end_];
        return {pass_,
                first_,
                end_,
                from,
                first.seconds,
                end.seconds - first.seconds,
                static_cast<double>(end.altitude) - static_cast<double>(first.altitude),
                endDistance_ + (rise ? riseDistance_ : 0)};
    }

private:
    const std::vector<TrackStep>& steps_;
    const FlightLegs& legs_;
    PassMode pass_ = PassMode::Climb;
    std::uint32_t first_ = 0;
    std::uint32_t last_ = noTrackStep;
    std::uint32_t end_ = noTrackStep; // the last fix that qualified, or the first fix
    std::uint32_t before_ = noTrackStep;
    double riseDistance_ = 0; // from the fix before a climb to its first
    double distance_ = 0;
    double endDistance_ = 0;
};

void addClimb(FlightStatistics& stats, const SegmentFigures& climb) {
    ++stats.climbSegments;
    if (climb.heightChangeMetres <= 0) {
        ++stats.climbsWithoutGain; // neither its time nor among the strongest
        return;
    }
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
    // A glide that ends higher than it began (less than dZ a fix, but rising) lost nothing,
    // and its distance says nothing of a glide ratio.
    if (glide.heightChangeMetres < 0) {
        stats.glideHeightLostMetres -= glide.heightChangeMetres;
        stats.losingGlideDistanceMetres += glide.distanceMetres;
    }
    if (!stats.longestGlide || glide.distanceMetres > stats.longestGlide->distanceMetres) {
        stats.longestGlide = glide;
    }
}

// A segment ends at a flight's landing: the ground after it is not counted, and the next
// flight's part of it is a segment of that flight.
void addSegments(const LogTrack& track, const FlightLegs& legs, FlightStatistics& stats) {
    SegmentGatherer segment(track, legs);
    const TrackRecord* before = nullptr;
    const auto finish = [&] {
        if (before != nullptr && !segment.empty()) {
            const SegmentFigures figures = segment.figures();
            stats.segments.push_back(figures);
            before->pass == PassMode::Climb ? addClimb(stats, figures) : addGlide(stats, figures);
        }
    };
    const auto landingAt = [&](std::uint32_t index) {
        if (!stats.flight.takeoffFound) {
            return false;
        }
        for (const Flight& flight : stats.flight.flights) {
            if (flight.landingStep == index) {
                return true;
            }
        }
        return false;
    };
    // The fix before a step in the same flight, or noTrackStep.
    const auto fixBefore = [&](std::uint32_t index) {
        for (std::uint32_t i = index; i-- > 0;) {
            if (track.steps[i].isFix()) {
                return stats.flight.contains(i) && !landingAt(i) ? i : noTrackStep;
            }
        }
        return noTrackStep;
    };
    for (const TrackRecord& record : track.segments) {
        if (before == nullptr || !continuesRecord(*before, record)) {
            finish();
            segment.start(record.pass);
            ++(record.pass == PassMode::Climb ? stats.overlayClimbSegments
                                              : stats.overlayGlideSegments);
        }
        before = &record;
        for (std::uint32_t k = 0; k < record.steps.size(); ++k) {
            const std::uint32_t index = record.steps[k];
            if (!track.steps[index].isFix() || !stats.flight.contains(index)) {
                continue;
            }
            segment.add(index, track.climbs[index] == (record.pass == PassMode::Climb),
                        segment.empty() ? fixBefore(index) : noTrackStep);
            if (landingAt(index) && k + 1 < record.steps.size()) {
                finish();
                segment.start(record.pass);
            }
        }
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
    return losingGlideDistanceMetres / glideHeightLostMetres;
}

std::optional<double> FlightStatistics::implausibleGlideRatio() const noexcept {
    std::optional<double> largest;
    for (const std::optional<double>& ratio :
         {meanGlideRatio(), longestGlide ? longestGlide->glideRatio() : std::nullopt}) {
        if (ratio && *ratio > plausibleGlideRatio && (!largest || *ratio > *largest)) {
            largest = ratio;
        }
    }
    return largest;
}

namespace {

// The figures of the flights in `flight` (all of one log's, or one of them).
FlightStatistics statisticsOf(const LogTrack& track, const LogHeader& header,
                              const FlightSpan& flight, std::size_t number) {
    FlightStatistics stats;
    stats.altitudeSource = track.altitude;
    stats.dZ = track.dZ;
    stats.header = header;
    stats.fixes = track.fixCount;
    stats.fixInterval = track.fixInterval;
    stats.clockStepsBack = track.clockStepsBack;
    stats.clockSecondsBack = track.clockSecondsBack;
    const TrackStep* previous = nullptr;
    for (const TrackStep& step : track.steps) {
        if (!step.isFix()) {
            continue;
        }
        if (previous != nullptr && step.seconds == previous->seconds) {
            ++stats.frozenClockFixes;
            if (step.altitude == previous->altitude && step.point == previous->point) {
                ++stats.repeatedFixes;
            }
        }
        previous = &step;
    }
    stats.flight = flight;
    stats.flightNumber = number;
    if (!flight.hasFixes) {
        addSegments(track, {}, stats);
        return stats;
    }

    const std::vector<TrackStep>& steps = track.steps;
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
    stats.takeoffAltitudeMetres = takeoff.altitude;
    stats.landingAltitudeMetres = landing.altitude;
    stats.straightMetres = sphereDistance(takeoff.point, landing.point);
    if (flight.takeoffFound) {
        for (const Flight& one : flight.flights) {
            const FlightStatistics::Times times{steps[one.takeoffStep].seconds,
                                                steps[one.landingStep].seconds};
            stats.flightTimes.push_back(times);
            stats.flightSeconds += times.landingSeconds - times.takeoffSeconds;
        }
    } else {
        stats.flightSeconds = landing.seconds - takeoff.seconds;
    }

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
        if (!flight.contains(i)) {
            before = nullptr; // on the ground between two flights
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
        if (flight.takeoffFound &&
            std::any_of(flight.flights.begin(), flight.flights.end(),
                        [i](const Flight& one) { return one.landingStep == i; })) {
            before = nullptr; // the next flight's first leg starts at its takeoff
        }
    }
    stats.lowestMetres = lowest;
    stats.highestMetres = highest;
    addSegments(track, legs, stats);
    return stats;
}

} // namespace

FlightStatistics flightStatistics(const LogTrack& track, const LogHeader& header) {
    return statisticsOf(track, header, detectFlight(track), 0);
}

FlightStatistics flightStatistics(const LogTrack& track, const LogHeader& header,
                                  const FlightSpan& flights) {
    return statisticsOf(track, header, flights, 0);
}

std::vector<SegmentFigures> overlaySegments(const LogTrack& track) {
    FlightSpan whole;
    for (std::uint32_t i = 0; i < track.steps.size(); ++i) {
        if (track.steps[i].isFix()) {
            whole.landingStep = i;
            if (!whole.hasFixes) {
                whole.hasFixes = true;
                whole.takeoffStep = i;
            }
        }
    }
    return statisticsOf(track, {}, whole, 0).segments;
}

std::vector<FlightStatistics> eachFlightStatistics(const LogTrack& track, const LogHeader& header) {
    return eachFlightStatistics(track, header, detectFlight(track));
}

std::vector<FlightStatistics> eachFlightStatistics(const LogTrack& track, const LogHeader& header,
                                                   const FlightSpan& all) {
    if (!all.takeoffFound) {
        return {statisticsOf(track, header, all, 0)};
    }
    std::vector<FlightStatistics> each;
    for (std::size_t n = 0; n < all.flights.size(); ++n) {
        FlightSpan one = all;
        one.flights = {all.flights[n]};
        one.takeoffStep = all.flights[n].takeoffStep;
        one.landingStep = all.flights[n].landingStep;
        // Each stretch left out is told with the flight after it (the last flight: after it).
        const std::uint32_t after = n == 0 ? 0 : all.flights[n - 1].landingStep;
        const bool last = n + 1 == all.flights.size();
        one.leftOut.clear();
        for (const Stretch& stretch : all.leftOut) {
            if ((n == 0 || stretch.fromStep >= after) &&
                (last || stretch.fromStep < one.landingStep)) {
                one.leftOut.push_back(stretch);
            }
        }
        one.drives = static_cast<std::size_t>(
            std::count_if(one.leftOut.begin(), one.leftOut.end(),
                          [](const Stretch& s) { return s.kind == Stretch::Kind::Drive; }));
        one.gapsInFlight.clear();
        for (const Stretch& gap : all.gapsInFlight) {
            if (gap.fromStep >= one.takeoffStep && gap.toStep <= one.landingStep) {
                one.gapsInFlight.push_back(gap);
            }
        }
        each.push_back(statisticsOf(track, header, one, n + 1));
    }
    return each;
}

} // namespace flugweg
