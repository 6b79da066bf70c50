#pragma once

#include "flight/flight_statistics.h"
#include "scoring/score_text.h"

#include <optional>
#include <string>
#include <vector>

namespace flugweg::cli {

// How the logbook writes its fields: commas and decimal points, or as a German spreadsheet
// reads them, semicolons, decimal commas and a UTF-8 byte-order mark.
enum class TableFormat { English, German };

// A season's logbook: one row of figures per flight (a log without a takeoff one row for the
// whole log, which its `note` says), as a CSV text in UTF-8 with a header row, columns named with
// their units, times of day as HH:MM:SS. A figure that does not exist (no takeoff found, no
// height lost in the glides) is left empty.
// A flight's cross-country score with its route's points, for the xc_ columns.
struct ScoreFigures {
    scoring::FlightScore score;
    scoring::RouteDrawing route; // of score.best
};

class StatisticsTable {
public:
    explicit StatisticsTable(TableFormat format = TableFormat::English);

    // The rows of one log: its flights' figures, as eachFlightStatistics gives them, and their
    // scores in the same order (none, or fewer: the xc_ columns left empty).
    void add(const std::string& logPath, const std::string& overlayPath,
             const std::vector<FlightStatistics>& flights,
             const std::vector<std::optional<ScoreFigures>>& scores = {});
    // The header row and every row added, each line ended by CR LF as spreadsheets expect.
    const std::string& text() const noexcept { return text_; }

private:
    void addRow(const std::string& logPath, const std::string& overlayPath,
                const FlightStatistics& stats, std::size_t flights, const ScoreFigures* score);

    TableFormat format_;
    std::string text_;
};

// "2001-07-16": the date `days` after an ISO date; another text as it is.
std::string dateAfter(const std::string& isoDate, std::int32_t days);

} // namespace flugweg::cli
