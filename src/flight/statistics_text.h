#pragma once

// Any thread may call these; the caller owns the strings returned.

#include "flight/flight_statistics.h"
#include "flight/statistics_phrases.h"

#include <cstdint>
#include <string>
#include <vector>

namespace flugweg {

// "14:05:09": the time of day of a time on the log's clock, moved by `offsetMinutes`.
std::string timeOfDayText(std::int32_t seconds, std::int32_t offsetMinutes = 0);
// "4 h 38 min", "6 min 10 s", "40 s": the same in English and German.
std::string durationText(std::int32_t seconds);
// "3:05" (minutes and seconds), short enough for five climbs on a line.
std::string minutesText(std::int32_t seconds);

// The figures in the words of `phrases`, a line each: the flight, its altitudes, the climbs, the
// strongest climbs, the glides and the distances ("Steigen bei dZ 2 m: 38 Segmente, 24 % der
// Flugzeit, 2.840 m gewonnen, Ø 1,4 m/s").
std::vector<std::string> statisticsLines(const FlightStatistics& stats,
                                         const StatisticsPhrases& phrases);

} // namespace flugweg
