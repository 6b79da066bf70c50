#pragma once

#include "picture/flight_statistics.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg {

// The figures in German for the track windows, a line each: the flight, its altitudes, the
// climbs, the strongest climbs, the glides and the distances. Numbers as German texts write
// them: "Steigen bei dZ 2 m: 38 Segmente, 24 % der Flugzeit, 2.840 m gewonnen, Ø 1,4 m/s".
std::vector<std::string> windowStatisticsLines(const FlightStatistics& stats);

// The windows' captions of the flight's marks on the barogram, in the order of
// PictureLayout::flightLabels.
inline constexpr std::array<std::string_view, 2> windowFlightCaptions{"Start", "Landung"};

} // namespace flugweg
