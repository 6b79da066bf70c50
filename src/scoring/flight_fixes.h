#pragma once

#include "flight/log_track.h"
#include "scoring/route_search.h"

#include <cstdint>
#include <vector>

namespace flugweg::scoring {

// The fixes a flight is scored over: those of the track's steps from `firstStep` to `lastStep`
// (a flight's takeoff and landing), task lines left out. Any thread; the caller owns the copy.
std::vector<ScoringFix> flightFixes(const LogTrack& track, std::uint32_t firstStep,
                                    std::uint32_t lastStep);

} // namespace flugweg::scoring
