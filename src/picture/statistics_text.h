#pragma once

#include "picture/flight_statistics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace flugweg {

// "14:05:09": the time of day of a time on the picture's clock, moved by `offsetMinutes`.
std::string timeOfDayText(std::int32_t seconds, std::int32_t offsetMinutes = 0);

// The figures in English, a line each: the flight, its altitudes, the climbs, the strongest
// climbs, the glides and the distances.
std::vector<std::string> statisticsLines(const FlightStatistics& stats);

} // namespace flugweg
