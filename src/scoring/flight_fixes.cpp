/*
 * Copies a track's fixes between two steps; other steps are skipped, so an index into the result
 * is not a step number.
 */
#include "scoring/flight_fixes.h"

#include <algorithm>

namespace flugweg::scoring {

std::vector<ScoringFix> flightFixes(const LogTrack& track, std::uint32_t firstStep,
                                    std::uint32_t lastStep) {
    std::vector<ScoringFix> fixes;
    if (track.steps.empty() || firstStep > lastStep) {
        return fixes;
    }
    // lastStep is inclusive and may lie past the end: of 10 steps, 4 to 50 becomes 4 to 9.
    const std::size_t last = std::min<std::size_t>(lastStep, track.steps.size() - 1);
    fixes.reserve(last - firstStep + 1);
    for (std::size_t step = firstStep; step <= last; ++step) {
        const TrackStep& s = track.steps[step];
        if (s.isFix()) {
            fixes.push_back({s.point.latitude, s.point.longitude, s.seconds});
        }
    }
    return fixes;
}

} // namespace flugweg::scoring
