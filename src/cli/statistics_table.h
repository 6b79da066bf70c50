#pragma once

#include "flight/flight_statistics.h"

#include <string>

namespace flugweg::cli {

// A season's logbook: one row of figures per log, as a CSV text in UTF-8 with a header row,
// columns named with their units, numbers with a decimal point, times of day as HH:MM:SS.
// A figure that does not exist (no takeoff found, no height lost in the glides) is left empty.
class StatisticsTable {
public:
    StatisticsTable();

    void add(const std::string& logPath, const std::string& overlayPath,
             const FlightStatistics& stats);
    // The header row and every row added, each line ended by CR LF as spreadsheets expect.
    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

} // namespace flugweg::cli
